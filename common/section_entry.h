// The section form's boxes and the section record: the texts a record shows, the texts of a
// new section, the checks a section must pass before it is stored and the record the texts
// make. No windows here; the section editors use it.
#pragma once

#include <array>
#include <string>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"
#include "common/tee_cases.h"

namespace flumen {

// The fifteen data boxes of the section form, in tab order: the two parts of the name, the
// length, elbows, bends, valves, straight and angle regulating valves, the four tee kinds,
// check valves and the two other drops.
enum class SectionBox { Txt0, Txt1, Txt2, Txt6, Txt7, Txt8, Txt9, Txt10, Txt11, Txt12, Txt13, Txt14, Txt15, Txt16, Txt17 };
constexpr int kSectionBoxes = 15;
using SectionTexts = std::array<std::string, kSectionBoxes>;

inline std::string& At(SectionTexts& texts, SectionBox box) { return texts[static_cast<size_t>(box)]; }
inline const std::string& At(const SectionTexts& texts, SectionBox box) { return texts[static_cast<size_t>(box)]; }

// The boxes that take the decimal character: length, elbows, bends and the two other drops.
constexpr std::array<SectionBox, 5> kDecimalBoxes = {SectionBox::Txt2, SectionBox::Txt6, SectionBox::Txt7,
                                                     SectionBox::Txt16, SectionBox::Txt17};
// The count boxes, 16-bit fields: valves, regulating valves, tees and check valves.
constexpr SectionBox kFirstCountBox = SectionBox::Txt8;
constexpr SectionBox kLastCountBox = SectionBox::Txt15;
constexpr SectionBox kFirstTeeBox = SectionBox::Txt11;

// The largest number each of the thirteen value boxes takes (entry_limits.h), with the name a
// finding of the section grid gives its column.
struct SectionValueLimit {
  SectionBox box;
  const char* name;
  double limit;
};
constexpr int kFirstValueBox = 2;
const std::array<SectionValueLimit, kSectionBoxes - kFirstValueBox>& SectionValueLimits();

// The thirteen value boxes (everything but the name) take the record's values.
void PutSectionValues(const LocaleSeparators& separators, const SectionRecord& record, SectionTexts& texts);
// The name parts and the values of a stored section.
SectionTexts SectionTextsOf(const LocaleSeparators& separators, const SectionRecord& record);
// A new section `number` continues the chain from the one before it: closed, from node n - 1
// (the pump for the first) to node n; open, section n fed by n - 1 (the pump for the first).
// Length, elbows, bends and valves repeat `previous`; tees, check valves and drops are 0.
SectionTexts NewSectionTexts(const LocaleSeparators& separators, bool closedSystem, int number,
                             const SectionRecord& previous);

// What keeps a section from being stored, and the box to correct.
enum class SectionFault { None, ManyDecimalChars, BadStart, BadFeeder, ZeroLength };
struct SectionCheck {
  SectionFault fault = SectionFault::None;
  SectionBox box = SectionBox::Txt0;
};
// The name and length checks of section `number`: on every section but the first the first
// name part must be a node or section (not blank or 0) and the second neither 0 nor the first
// part's number, unless it is the pump; the length must not be 0.
SectionCheck CheckSectionNameAndLength(const LocaleSeparators& separators, const SectionTexts& texts, int number);
// One decimal character at most in each decimal box, then the name and length checks.
SectionCheck CheckSectionTexts(const LocaleSeparators& separators, const SectionTexts& texts, int number);

// A count box's number as the 16-bit field holds it: to the nearest, halves to the even
// neighbour, within 0..32767.
int16_t CountOfText(const LocaleSeparators& separators, const std::string& text);

// A tee case added to the four tee counts as a section's boxes (or grid cells) hold them: the
// counts the case adds to take their new texts, the others stay as they are. False, and nothing
// changed, when a count would pass kMaxFittingCount.
using TeeTexts = std::array<std::string, kTeeKinds>;
bool AddTeeCaseToTexts(const LocaleSeparators& separators, const TeeCase& teeCase, TeeTexts& texts);
// The refusal of a tee case that would pass kMaxFittingCount.
void ShowTooManyTees(MessagePresenter& presenter);

// Record `number` takes the boxes and the study's values: its number, title, material,
// temperature, boiler section and marker, kind flags, pipe table, velocity, section count
// (TOT), pump flow and head, unit count, name, length and fittings. Fields the form does not
// show keep their values.
void FillSectionRecord(const StudyState& state, const SectionTexts& texts, int number, SectionRecord& record);

// Whether the values the user enters for a section (name, length, fittings, other drops)
// differ between two records.
bool SectionInputsDiffer(const SectionRecord& a, const SectionRecord& b);

}  // namespace flumen
