// The values of record files that a calculation cannot use.
#include "common/record_checks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "common/common_texts.h"
#include "common/entry_limits.h"
#include "common/pipe_library.h"
#include "common/study_state.h"
#include "common/tee_cases.h"
#include "common/text_util.h"

namespace flumen {

namespace {

using common_text::kWarningTitle;

enum class Allowed { Finite, NotNegative, Positive, Between };

// No bound but the value's own kind.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct FieldRule {
  const char* name;
  double value;
  Allowed allowed;
  // The largest value the entry takes; for a value that may be negative, the largest either way.
  double limit = kNoLimit;
  double lowest = 0;  // the smallest, for a value Between
};

// Stands for the decimal point of a value until the problem's text is whole, so that its place
// is known when a window writes the locale's character there.
constexpr char kValuePoint = '\x1f';

std::string MarkedNumber(const char* begin, const char* end) {
  std::string text(begin, end);
  if (size_t point = text.find('.'); point != std::string::npos) text[point] = kValuePoint;
  return text;
}

std::string LimitText(double limit) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, limit, std::chars_format::fixed).ptr;
  return MarkedNumber(buffer, end);
}

// Whether the value is allowed: the test Refusal makes, without its words, for the many values
// that pass.
inline bool Accepted(const FieldRule& rule) {
  const double value = rule.value;
  return std::isfinite(value) && !(rule.allowed == Allowed::NotNegative && value < 0) &&
         !(rule.allowed == Allowed::Positive && !(value > 0)) &&
         !(rule.allowed == Allowed::Finite && std::fabs(value) > rule.limit) &&
         !(rule.allowed == Allowed::Between && value < rule.lowest) && !(value > rule.limit);
}

// Why the value is refused, none when it is allowed.
std::optional<std::string> Refusal(const FieldRule& rule) {
  const double value = rule.value;
  if (!std::isfinite(value)) return common_text::kNotFiniteWhy;
  if (rule.allowed == Allowed::NotNegative && value < 0) return common_text::kNegativeWhy;
  if (rule.allowed == Allowed::Positive && !(value > 0)) return common_text::kNotPositiveWhy;
  if (rule.allowed == Allowed::Finite && std::fabs(value) > rule.limit)
    return common_text::OutsideRangeWhy(LimitText(rule.limit));
  if (rule.allowed == Allowed::Between && (value < rule.lowest || value > rule.limit))
    return common_text::OutsideLiquidRangeWhy(LimitText(rule.lowest), LimitText(rule.limit));
  if (value > rule.limit) return common_text::AboveLimitWhy(LimitText(rule.limit));
  return std::nullopt;
}

std::string ValueText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+∞" : "-∞";
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr;
  return MarkedNumber(buffer, end);
}

RecordProblem Problem(const std::string& fileName, const std::string& where, const std::string& field,
                      const std::string& value, const std::string& why) {
  RecordProblem problem{JoinLines({common_text::UnusableFileLine(fileName),
                                   "... " + where + " : " + field + " = " + value + " (" + why + ") ..."}),
                        {}};
  for (size_t at = problem.text.find(kValuePoint); at != std::string::npos;
       at = problem.text.find(kValuePoint, at + 1)) {
    problem.text[at] = '.';
    problem.decimalPoints.push_back(at);
  }
  return problem;
}

RecordProblem Problem(const std::string& fileName, const std::string& where, const std::string& field, double value,
                      const std::string& why) {
  return Problem(fileName, where, field, ValueText(value), why);
}

// The first rule the values break, in the rules' order; `where` names the record and is only
// made for a refusal.
template <class Where>
std::optional<RecordProblem> FirstRefused(std::span<const FieldRule> rules, const std::string& fileName,
                                          const Where& where) {
  for (const FieldRule& rule : rules) {
    if (Accepted(rule)) continue;
    if (std::optional<std::string> why = Refusal(rule)) return Problem(fileName, where(), rule.name, rule.value, *why);
  }
  return std::nullopt;
}

// The values of a section record with what each may hold: the entered values are those of the
// entry boxes (digits only, within the boxes' limits; a height may lie below the pump), the study
// values and results must be numbers. Units carry one unit's flow; sections the flows beyond them.
// A closed section keeps in the height's place its unit's own flow, when it carries more.
struct SectionField {
  const char* name;
  float SectionRecord::*single = nullptr;
  int16_t SectionRecord::*count = nullptr;
  Allowed allowed;
  double limit = kNoLimit;
  // The single values Accepted takes, low to high; set by SectionFields.
  float low = 0, high = 0;

  double Value(const SectionRecord& r) const { return single ? r.*single : r.*count; }
  // A count may not be negative and has no other bound.
  bool Holds(const SectionRecord& r) const {
    if (!single) return r.*count >= 0;
    const float value = r.*single;
    return value >= low && value <= high;
  }
};

constexpr SectionField Single(const char* name, float SectionRecord::*field, Allowed allowed, double limit = kNoLimit) {
  return {name, field, nullptr, allowed, limit};
}
constexpr SectionField Count(const char* name, int16_t SectionRecord::*field) {
  return {name, nullptr, field, Allowed::NotNegative};
}

constexpr size_t kSectionFieldCount = 29;
constexpr std::array<SectionField, kSectionFieldCount> SectionFields(double flowLimit, bool closed) {
  using R = SectionRecord;
  std::array<SectionField, kSectionFieldCount> fields = {{
      Single("Μήκος Τμήματος [m]", &R::Length, Allowed::NotNegative, kMaxSectionLength),
      Single("Παροχή [l/h]", &R::WaterFlow, Allowed::NotNegative, flowLimit),
      Single("Πλήθος Γωνιών", &R::AnglePOP, Allowed::NotNegative, kMaxFittingCount),
      Single("Πλήθος Καμπυλών 90°", &R::Elbow90, Allowed::NotNegative, kMaxFittingCount),
      Count("Πλήθος Βαννών", &R::GateValve),
      Count("Πλήθος Ευθέων Ρυθμιστικών Διακοπτών", &R::StrSwitch),
      Count("Πλήθος Γωνιακών Ρυθμιστικών Διακοπτών", &R::AngSwitch),
      Count("Πλήθος Διακλαδώσεων σε < ΤΑΥ >", &R::DiaTee),
      Count("Πλήθος Διελεύσεων από < ΤΑΥ >", &R::DieTee),
      Count("Πλήθος Αντιρροών σε < ΤΑΥ >", &R::AntiTee),
      Count("Πλήθος Συμβολών σε < ΤΑΥ >", &R::SymboTee),
      Count("Πλήθος Βαλβίδων Αντεπιστροφής", &R::CheckValve),
      Single("Άλλη Πτώση Πίεσης [mm w.g.]", &R::OtherDrop_mm, Allowed::NotNegative, kMaxDrop),
      Single("Άλλη Πτώση Πίεσης σε Ισοδύναμα [m] Σωλήνος", &R::OtherDrop_m, Allowed::NotNegative, kMaxSectionLength),
      Single("Πτώση Πίεσης Σώματος ή Πίεση Ροής Υποδοχέα", &R::SomaDrop, Allowed::NotNegative, kMaxDrop),
      closed ? Single(common_text::kUnitOwnFlowField, &R::HeightDiff, Allowed::NotNegative, kMaxUnitFlow)
             : Single("Υψομετρική Διαφορά [m]", &R::HeightDiff, Allowed::Finite, kMaxOutletHeight),
      Single("Μέση Θερμοκρασία [°C]", &R::MeanTemp, Allowed::Finite),
      Single("Μέση Ταχύτητα [m/s]", &R::MeanVel, Allowed::NotNegative, kMaxStoredMeanVelocity),
      Single("Παροχή Αντλίας [m³/h]", &R::PAR, Allowed::NotNegative, kMaxPumpFlow),
      Single("Μανομετρικό Αντλίας [mm w.g.]", &R::DP, Allowed::Finite),
      Single("Τρόπος Υπολογισμού", &R::INILAMDA, Allowed::Finite),
      Single("Ταχύτητα [m/s]", &R::Velocity, Allowed::Finite),
      Single("Διατομή [m²]", &R::Area, Allowed::Finite),
      Single("Εσωτερική Διάμετρος [mm]", &R::InDiameter, Allowed::Finite),
      Single("Αριθμός Reynolds", &R::Reynolds, Allowed::Finite),
      Single("Συντελεστής Τριβής", &R::Lamda, Allowed::Finite),
      Single("Απώλειες Τριβής [mm w.g./m]", &R::FrictionRate, Allowed::Finite),
      Single("Πτώση Πίεσης Τμήματος [mm w.g.]", &R::TotalDrop, Allowed::Finite),
      Single("Διαθέσιμη Πίεση [mm w.g.]", &R::AvaiPres, Allowed::Finite),
  }};
  // What Accepted takes of a single as one closed range, so that a record of values that pass
  // (nearly all) costs two comparisons a value; NaN lies in no range, and an infinity beyond the
  // largest single. A limit is a single itself (checked below), so the ranges are exact.
  for (SectionField& f : fields) {
    f.high = f.limit >= std::numeric_limits<float>::max() ? std::numeric_limits<float>::max() : static_cast<float>(f.limit);
    f.low = f.allowed == Allowed::Finite    ? -f.high
            : f.allowed == Allowed::Positive ? std::numeric_limits<float>::denorm_min()
                                             : 0.0f;
  }
  return fields;
}
constexpr bool LimitsAreSingles(double flowLimit) {
  for (bool closed : {false, true})
    for (const SectionField& f : SectionFields(flowLimit, closed))
      if (f.limit < std::numeric_limits<float>::max() && static_cast<double>(static_cast<float>(f.limit)) != f.limit)
        return false;
  return true;
}
static_assert(LimitsAreSingles(kMaxSectionFlow) && LimitsAreSingles(kMaxUnitFlow));
constexpr std::array<SectionField, kSectionFieldCount> kSectionFields = SectionFields(kMaxSectionFlow, false);
constexpr std::array<SectionField, kSectionFieldCount> kUnitFields = SectionFields(kMaxUnitFlow, false);
constexpr std::array<SectionField, kSectionFieldCount> kClosedSectionFields = SectionFields(kMaxSectionFlow, true);
constexpr std::array<SectionField, kSectionFieldCount> kClosedUnitFields = SectionFields(kMaxUnitFlow, true);

// Whether every value of the record lies in its range: the fields known when this is compiled,
// so that each value is a load and one or two comparisons.
template <const std::array<SectionField, kSectionFieldCount>& fields>
bool AllInRange(const SectionRecord& r) {
  return [&]<size_t... i>(std::index_sequence<i...>) {
    return (fields[i].Holds(r) & ...);
  }(std::make_index_sequence<kSectionFieldCount>{});
}

// The first value of the record that is refused, in the fields' order; `where` names the record
// and is only made for a refusal.
template <class Where>
std::optional<RecordProblem> FirstRefusedField(const std::array<SectionField, kSectionFieldCount>& fields,
                                               const SectionRecord& r, const std::string& fileName,
                                               const Where& where) {
  for (const SectionField& f : fields) {
    if (f.Holds(r)) continue;
    const double value = f.Value(r);
    const FieldRule rule{f.name, value, f.allowed, f.limit};
    if (std::optional<std::string> why = Refusal(rule)) return Problem(fileName, where(), rule.name, value, *why);
  }
  return std::nullopt;
}

// The method stamp and the kind flags as this program writes them: no stamp before a
// calculation, else the method's; one kind flag set, as -1 or 1, or none in a study begun
// before the kind was chosen.
template <class Where>
std::optional<RecordProblem> MarksProblem(const SectionRecord& r, const std::string& fileName, const Where& where) {
  if (r.INILAMDA != 0 && r.INILAMDA != kMethodAStamp && r.INILAMDA != kMethodBStamp)
    return Problem(fileName, where(), common_text::kMethodStampField, r.INILAMDA, common_text::kMethodStampWhy);
  auto flag = [](int16_t f) { return f >= -1 && f <= 1; };
  if (!flag(r.ANOIK) || !flag(r.KLEIS) || (r.ANOIK != 0 && r.KLEIS != 0))
    return Problem(fileName, where(), common_text::kSystemKindField,
                   std::to_string(r.ANOIK) + ", " + std::to_string(r.KLEIS), common_text::kSystemKindWhy);
  return std::nullopt;
}

// The records checked against one set of fields.
template <const std::array<SectionField, kSectionFieldCount>& fields>
std::optional<RecordProblem> RecordsProblem(const std::vector<SectionRecord>& records, const std::string& fileName,
                                            SectionNumbering numbering) {
  for (size_t i = 0; i < records.size(); ++i) {
    const SectionRecord& r = records[i];
    const int position = static_cast<int>(i) + 1;
    if (numbering == SectionNumbering::Positions && r.RecordNumber != position)
      return Problem(fileName, common_text::RecordWhere(position), common_text::kSectionNumberField,
                     r.RecordNumber, common_text::kSectionNumberWhy);
    auto where = [&] {
      if (numbering == SectionNumbering::Positions) return common_text::SectionWhere(position);
      return common_text::RecordOfSectionWhere(position, r.RecordNumber);
    };
    if (!AllInRange<fields>(r)) [[unlikely]]
      if (auto problem = FirstRefusedField(fields, r, fileName, where)) return problem;
    if (auto problem = MarksProblem(r, fileName, where)) return problem;
  }
  return std::nullopt;
}

}  // namespace

std::optional<RecordProblem> SectionRecordsProblem(const std::vector<SectionRecord>& records,
                                                   const std::string& fileName, SectionNumbering numbering) {
  // A file holds one kind of study, its first record's: a closed one (its kind flag set) keeps a
  // unit's own flow where an open one keeps its height.
  const bool closed = !records.empty() && records.front().KLEIS != 0;
  if (numbering == SectionNumbering::SectionNumbers)
    return closed ? RecordsProblem<kClosedUnitFields>(records, fileName, numbering)
                  : RecordsProblem<kUnitFields>(records, fileName, numbering);
  return closed ? RecordsProblem<kClosedSectionFields>(records, fileName, numbering)
                : RecordsProblem<kSectionFields>(records, fileName, numbering);
}

std::optional<RecordProblem> WinterRecordsProblem(const std::vector<SectionRecord>& records,
                                                  const std::string& fileName) {
  // A winter record keeps its unit's winter flow where a section keeps its height: that field is
  // held to a flow's limits below, not to a height's.
  std::vector<SectionRecord> sections = records;
  for (SectionRecord& r : sections) r.HeightDiff = 0;
  if (auto problem = SectionRecordsProblem(sections, fileName, SectionNumbering::Positions)) return problem;
  for (size_t i = 0; i < records.size(); ++i) {
    const FieldRule flow{common_text::kWinterFlowField, records[i].HeightDiff, Allowed::NotNegative, kMaxUnitFlow};
    auto where = [&] { return common_text::SectionWhere(i + 1); };
    if (auto problem = FirstRefused(std::span(&flow, 1), fileName, where)) return problem;
  }
  return std::nullopt;
}

bool FluidViscosityUsed(const LiquidRecord& fluid) { return TrimBlanks(fluid.FluidName) != kWaterName; }

// What a liquid can be, wider than what the fluid form takes, so that a fluid an earlier program
// stored is still calculated: from liquid hydrogen (about 70 kg/m³) to mercury (13 546 kg/m³) and
// the molten metals, and from liquid helium (about 0.03 cSt) to the thickest oils that still flow.
constexpr double kLightestLiquid = 50.0;       // kg/m³
constexpr double kHeaviestLiquid = 25000.0;    // kg/m³
constexpr double kThinnestLiquid = 0.01;       // cSt
constexpr double kThickestLiquid = 1000000.0;  // cSt, 1 m²/s

std::optional<RecordProblem> FluidRecordProblem(const LiquidRecord& fluid, const std::string& fileName,
                                                bool viscosityUsed) {
  std::vector<FieldRule> rules = {
      {"Πυκνότητα [kg/m³]", fluid.Density, Allowed::Between, kHeaviestLiquid, kLightestLiquid}};
  if (viscosityUsed) {
    rules.push_back({"Κινηματικό Ιξώδες [cSt]", fluid.Viscosity, Allowed::Between, kThickestLiquid, kThinnestLiquid});
    rules.push_back({"Θερμοκρασία [°C]", fluid.FluidTemp, Allowed::Finite});
  }
  return FirstRefused(rules, fileName, [&] { return common_text::FluidWhere(TrimBlanks(fluid.FluidName)); });
}

std::optional<RecordProblem> PipeTableProblem(const std::vector<TubeRecord>& sizes, const std::string& fileName) {
  for (size_t i = 0; i < sizes.size(); ++i) {
    const TubeRecord& t = sizes[i];
    const std::array<FieldRule, 4> rules = {{{"Εσωτερική Διάμετρος [mm]", t.InnerDiam, Allowed::Positive},
                                             {"Διατομή [mm²]", t.BoreArea, Allowed::Positive},
                                             {"Εξωτερική Διάμετρος [mm]", t.OuterDiam, Allowed::Finite},
                                             {"Τραχύτητα [mm]", t.Roughness, Allowed::NotNegative}}};
    auto where = [&] { return common_text::RecordWhere(i + 1) + " (" + TrimBlanks(t.NominalSize) + ")"; };
    if (auto problem = FirstRefused(rules, fileName, where)) return problem;
    // A pipe has a wall: the pipe-library editor stores no bore that is not inside its outside.
    if (!(t.InnerDiam < t.OuterDiam))
      return Problem(fileName, where(), common_text::kBoreField, t.InnerDiam,
                     common_text::BoreNotInsideWhy(ValueText(t.OuterDiam)));
  }
  return std::nullopt;
}

std::optional<RecordProblem> ReadUsablePipeTable(const std::filesystem::path& folder, int number,
                                                 std::vector<TubeRecord>& sizes) {
  const std::string fileName = PipeLibraryFileName(number);
  FileStatus status = LoadPipeTable(folder, number, sizes);
  if (status == FileStatus::Ok && sizes.empty())
    return RecordProblem{JoinLines({common_text::EmptyPipeLibraryLine(fileName)}), {}};
  if (status != FileStatus::Ok) return RecordProblem{JoinLines({FileProblemText(status, fileName)}), {}};
  return PipeTableProblem(sizes, fileName);
}

std::optional<RecordProblem> QuantityRecordsProblem(const std::vector<StatRecord>& records, const std::string& fileName) {
  // Totals over every section; a removed section may leave a rounding remainder below 0.
  constexpr double kLengths = kMaxSectionLength * SectionRecord::kMaxRecords;
  constexpr double kCounts = double(kMaxFittingCount) * SectionRecord::kMaxRecords;
  for (size_t i = 0; i < records.size(); ++i) {
    const StatRecord& r = records[i];
    const std::array<FieldRule, 9> rules = {{
        {"Εσωτερική Διάμετρος [mm]", r.InDiameter, Allowed::NotNegative},
        {"Μήκος [m]", r.Length, Allowed::Finite, kLengths},
        {"Όγκος Υγρού [m³]", r.FluidVolume, Allowed::Finite},
        {"Γωνίες", r.Corners, Allowed::Finite, kCounts},
        {"Καμπύλες", r.Elbows, Allowed::Finite, kCounts},
        {"Βάννες", r.GlobeV, Allowed::Finite, kCounts},
        {"Ευθείς Ρυθμιστικοί", r.StraightV, Allowed::Finite, kCounts},
        {"Γωνιακοί Ρυθμιστικοί", r.CornerV, Allowed::Finite, kCounts},
        {"Βαλβίδες Αντεπιστροφής", r.CheckV, Allowed::Finite, kCounts}}};
    if (auto problem = FirstRefused(rules, fileName, [&] { return common_text::RecordWhere(i + 1); })) return problem;
  }
  return std::nullopt;
}

std::string RecordProblem::Text(const LocaleSeparators& separators) const {
  std::string shown = text;
  if (separators.DecimalChar > 0 && separators.DecimalChar < 128)
    for (size_t at : decimalPoints) shown[at] = static_cast<char>(separators.DecimalChar);
  return shown;
}

void ReportRecordProblem(MessagePresenter& presenter, const LocaleSeparators& separators, const RecordProblem& problem) {
  ShowNotice(presenter, kWarningTitle, problem.Text(separators), box::kOkCritical);
}

}  // namespace flumen
