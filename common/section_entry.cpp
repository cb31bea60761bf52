// The section form's boxes and the section record.
#include "common/section_entry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/common_texts.h"
#include "common/entry_limits.h"
#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/units.h"

namespace flumen {

namespace {

// The count fields of the record, in the order of the boxes Txt8 to Txt15.
template <class Record>
auto CountFields(Record& r) {
  // The result holds pointers into `r`, so it must not outlive the record. A const record yields
  // pointers to const, which lets one list serve both the reading in PutSectionValues and the
  // writing in FillSectionRecord.
  return std::array{&r.GateValve, &r.StrSwitch, &r.AngSwitch, &r.DiaTee, &r.DieTee, &r.AntiTee, &r.SymboTee, &r.CheckValve};
}

size_t Index(SectionBox box) { return static_cast<size_t>(box); }

double NumberOf(const LocaleSeparators& separators, const SectionTexts& texts, SectionBox box) {
  return ParseNumber(separators, TrimBlanks(At(texts, box)));
}

// The value boxes that a new section repeats from the one before it.
constexpr std::array<SectionBox, 6> kRepeatedBoxes = {SectionBox::Txt2, SectionBox::Txt6,  SectionBox::Txt7,
                                                      SectionBox::Txt8, SectionBox::Txt9, SectionBox::Txt10};

}  // namespace

// Built once, on the first call, and shared by reference afterwards. The array size is tied to the
// number of value boxes, so a surplus row does not compile, while a missing one would leave an
// empty entry at the end.
const std::array<SectionValueLimit, kSectionBoxes - kFirstValueBox>& SectionValueLimits() {
  static const std::array<SectionValueLimit, kSectionBoxes - kFirstValueBox> limits = {{
      {SectionBox::Txt2, "ΜΗΚΟΣ [m]", kMaxSectionLength},
      {SectionBox::Txt6, "ΓΩΝΙΕΣ", kMaxFittingCount},
      {SectionBox::Txt7, "ΚΑΜΠΥΛΕΣ 90°", kMaxFittingCount},
      {SectionBox::Txt8, "ΒΑΝΝΕΣ", kMaxFittingCount},
      {SectionBox::Txt9, "ΕΥΘΕΙΣ ΡΥΘΜ. ΔΙΑΚΟΠΤΕΣ", kMaxFittingCount},
      {SectionBox::Txt10, "ΓΩΝΙΑΚΟΙ ΡΥΘΜ. ΔΙΑΚΟΠΤΕΣ", kMaxFittingCount},
      {SectionBox::Txt11, "<ΤΑΥ> ΣΕ ΔΙΑΚΛΑΔΩΣΗ", kMaxFittingCount},
      {SectionBox::Txt12, "<ΤΑΥ> ΣΕ ΔΙΕΛΕΥΣΗ", kMaxFittingCount},
      {SectionBox::Txt13, "<ΤΑΥ> ΣΕ ΑΝΤΙΡΡΟΗ", kMaxFittingCount},
      {SectionBox::Txt14, "<ΤΑΥ> ΣΕ ΣΥΜΒΟΛΗ", kMaxFittingCount},
      {SectionBox::Txt15, "ΒΑΛΒΙΔΕΣ ΑΝΤΕΠΙΣΤΡΟΦΗΣ", kMaxFittingCount},
      {SectionBox::Txt16, "ΑΛΛΗ ΠΤΩΣΗ [mm Υ.Σ]", kMaxDrop},
      {SectionBox::Txt17, "ΑΛΛΗ ΠΤΩΣΗ [Ισοδ. m]", kMaxSectionLength},
  }};
  return limits;
}

// Writes the value boxes alone. The two code boxes Txt0 and Txt1 are left as they were, and each
// caller fills them in its own way.
void PutSectionValues(const LocaleSeparators& separators, const SectionRecord& r, SectionTexts& texts) {
  At(texts, SectionBox::Txt2) = NumberToText(separators, r.Length);
  At(texts, SectionBox::Txt6) = NumberToText(separators, r.AnglePOP);
  At(texts, SectionBox::Txt7) = NumberToText(separators, r.Elbow90);
  auto counts = CountFields(r);
  // The k-th field belongs to the k-th box from kFirstCountBox on: k = 0 is GateValve in Txt8, k =
  // 7 is CheckValve in Txt15. Reordering CountFields would put counts in the wrong boxes.
  for (size_t k = 0; k < counts.size(); ++k)
    texts[Index(kFirstCountBox) + k] = NumberToText(separators, static_cast<int>(*counts[k]));
  At(texts, SectionBox::Txt16) = NumberToText(separators, r.OtherDrop_mm);
  At(texts, SectionBox::Txt17) = NumberToText(separators, r.OtherDrop_m);
}

SectionTexts SectionTextsOf(const LocaleSeparators& separators, const SectionRecord& record) {
  SectionTexts texts;
  At(texts, SectionBox::Txt0) = FirstSectionCode(record.Name);
  At(texts, SectionBox::Txt1) = SecondSectionCode(record.Name);
  PutSectionValues(separators, record, texts);
  return texts;
}

// The order of the two codes depends on the system. Section 5 gets 4 in Txt0 and 5 in Txt1 when
// closed, but 5 and then 4 when open. Section 1 has no predecessor, so the pump code stands in for
// it.
SectionTexts NewSectionTexts(const LocaleSeparators& separators, bool closedSystem, int number,
                             const SectionRecord& previous) {
  SectionTexts previousTexts;
  PutSectionValues(separators, previous, previousTexts);
  SectionTexts texts;
  // Zeros go in first and the repeated boxes are laid over them, so Txt11 to Txt17 start at zero
  // whatever the previous section held.
  texts.fill(NumberToText(separators, 0));
  for (SectionBox box : kRepeatedBoxes) At(texts, box) = At(previousTexts, box);
  const std::string own = NumberToText(separators, number);
  const std::string before = number == 1 ? kPumpCode : NumberToText(separators, number - 1);
  At(texts, SectionBox::Txt0) = closedSystem ? before : own;
  At(texts, SectionBox::Txt1) = closedSystem ? own : before;
  return texts;
}

// Reports the first fault found, with its box. Decimal separators are counted before any box is
// read as a number, so the later checks work on texts with at most one.
SectionCheck CheckSectionTexts(const LocaleSeparators& separators, const SectionTexts& texts, int number) {
  for (SectionBox box : kDecimalBoxes)
    if (CountDecimalSeparators(separators, At(texts, box)) > 1) return {SectionFault::ManyDecimalChars, box};
  return CheckSectionNameAndLength(separators, texts, number);
}

SectionCheck CheckSectionNameAndLength(const LocaleSeparators& separators, const SectionTexts& texts, int number) {
  const std::string first = TrimBlanks(At(texts, SectionBox::Txt0));
  const std::string second = TrimBlanks(At(texts, SectionBox::Txt1));
  const double a = NumberOf(separators, texts, SectionBox::Txt0);
  const double b = NumberOf(separators, texts, SectionBox::Txt1);
  // The first section's name is fixed by its boxes (the pump and node 1, or section 1 fed by
  // the pump); every other needs a real start node or own code, and a feeder that is not
  // itself.
  if (number != 1) {
    if (first != kPumpCode && a == 0) return {SectionFault::BadStart, SectionBox::Txt0};
    // The codes are compared as numbers, so 4 fed by 4 is refused. The pump code is accepted as it
    // stands, before its numeric value matters.
    if (second != kPumpCode && (a == b || b == 0)) return {SectionFault::BadFeeder, SectionBox::Txt1};
  }
  // Section 1 skips the name checks above but still needs a length.
  if (NumberOf(separators, texts, SectionBox::Txt2) == 0) return {SectionFault::ZeroLength, SectionBox::Txt2};
  return {};
}

// Rounds to a whole count, in the default rounding mode with halves going to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
int16_t CountOfText(const LocaleSeparators& separators, const std::string& text) {
  double n = std::nearbyint(ParseNumber(separators, TrimBlanks(text)));
  // Written as a negated test so that NaN also ends up as 0, along with zero and negative numbers.
  if (!(n > 0)) return 0;
  // The cap comes before the cast, because converting a double outside the 16-bit range is
  // undefined: 40000 becomes 32767.
  return static_cast<int16_t>(std::min(n, 32767.0));
}

// All the counts are read and the case is tried on them before any text is written, so a refused
// case returns false with `texts` unchanged.
bool AddTeeCaseToTexts(const LocaleSeparators& separators, const TeeCase& teeCase, TeeTexts& texts) {
  TeeCounts counts;
  for (int k = 0; k < kTeeKinds; ++k) counts[k] = CountOfText(separators, texts[size_t(k)]);
  if (!AddTeeCase(teeCase, counts)) return false;
  // Kinds the case adds nothing to keep their text exactly as typed, even where it would read as a
  // different count.
  for (int k = 0; k < kTeeKinds; ++k)
    if (teeCase.added[k] != 0) texts[size_t(k)] = NumberToText(separators, counts[k]);
  return true;
}

void ShowTooManyTees(MessagePresenter& presenter) {
  DoubleBeep(presenter);
  ShowNotice(presenter, common_text::kRefusedEntryTitle, JoinLines({common_text::TooManyTeesLine(kMaxFittingCount)}));
}

// Combines the study's common values with the form's boxes. Fields not assigned here, such as
// Client, WaterFlow and the calculated results, keep what `r` already held. The texts are not
// checked, so CheckSectionTexts belongs before this call.
void FillSectionRecord(const StudyState& state, const SectionTexts& texts, int number, SectionRecord& r) {
  r.RecordNumber = r.SectionNo = static_cast<int16_t>(number);
  r.Thema = TrimBlanks(state.StudyTitle);
  r.Material = state.MaterialClass;
  r.MeanTemp = state.MeanTemperature;
  r.BurChil = static_cast<int16_t>(state.BoilerSection);
  // Exactly one of ANOIK and KLEIS is -1, the other 0.
  r.ANOIK = state.IsOpenSystem ? -1 : 0;
  r.KLEIS = state.IsOpenSystem ? 0 : -1;
  r.FileNumber = static_cast<int16_t>(state.PipeTableNo);
  r.MeanVel = state.MeanVelocity;
  r.TOT = static_cast<int16_t>(state.SectionCount);
  r.PAR = state.PumpFlow;
  r.Outlets = static_cast<int16_t>(state.UnitCount);
  r.DP = static_cast<float>(static_cast<double>(state.PumpHead) * kMmPerM);
  r.Name = MakeSectionName(TrimBlanks(At(texts, SectionBox::Txt0)), TrimBlanks(At(texts, SectionBox::Txt1)));
  r.Length = static_cast<float>(NumberOf(state, texts, SectionBox::Txt2));
  r.AnglePOP = static_cast<float>(NumberOf(state, texts, SectionBox::Txt6));
  r.Elbow90 = static_cast<float>(NumberOf(state, texts, SectionBox::Txt7));
  auto counts = CountFields(r);
  for (size_t k = 0; k < counts.size(); ++k) *counts[k] = CountOfText(state, texts[Index(kFirstCountBox) + k]);
  r.OtherDrop_mm = static_cast<float>(NumberOf(state, texts, SectionBox::Txt16));
  r.OtherDrop_m = static_cast<float>(NumberOf(state, texts, SectionBox::Txt17));
  // The marker is written just for the boiler's own section; another section keeps the Auxi it
  // came with.
  if (number == state.BoilerSection) r.Auxi = BoilerMarker(number, state.BoilerSection);
}

// Compares what the form's boxes supply and ignores study-wide values and results. Floats are
// compared exactly. A new input field must be added to this tuple, or a change to it would go
// unnoticed.
bool SectionInputsDiffer(const SectionRecord& a, const SectionRecord& b) {
  auto inputs = [](const SectionRecord& r) {
    return std::tuple(StoredSectionName(r.Name), r.Length, r.AnglePOP, r.Elbow90, r.GateValve, r.StrSwitch, r.AngSwitch,
                      r.DiaTee, r.DieTee, r.AntiTee, r.SymboTee, r.CheckValve, r.OtherDrop_mm, r.OtherDrop_m);
  };
  return inputs(a) != inputs(b);
}

}  // namespace flumen
