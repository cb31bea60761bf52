// The values of record files that a calculation cannot use.
#include "common/record_checks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "common/study_state.h"
#include "common/text_util.h"

namespace flumen {

namespace {

const std::string kProblemTitle = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";

enum class Allowed { Finite, NotNegative, Positive };

// Why the value is refused, none (null) when it is allowed.
const char* Refusal(double value, Allowed allowed) {
  if (!std::isfinite(value)) return "μη πεπερασμένη τιμή";
  if (allowed == Allowed::NotNegative && value < 0) return "αρνητική τιμή";
  if (allowed == Allowed::Positive && !(value > 0)) return "μη θετική τιμή";
  return nullptr;
}

std::string ValueText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+∞" : "-∞";
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr;
  return std::string(buffer, end);
}

RecordProblem Problem(const std::string& fileName, const std::string& where, const std::string& field, double value,
                      const std::string& why) {
  return {JoinLines({"!! Το Αρχείο < " + fileName + " > ΔΕΝ μπορεί να χρησιμοποιηθεί !!",
                     "... " + where + " : " + field + " = " + ValueText(value) + " (" + why + ") ..."})};
}

struct FieldRule {
  const char* name;
  double value;
  Allowed allowed;
};

// The values of a section record with what each may hold: the entered values cannot be negative
// (the entry forms take digits only), the study values and results must be numbers.
constexpr size_t kSectionRuleCount = 29;
std::array<FieldRule, kSectionRuleCount> SectionRules(const SectionRecord& r) {
  return {{
      {"Μήκος Τμήματος [m]", r.Length, Allowed::NotNegative},
      {"Παροχή [l/h]", r.WaterFlow, Allowed::NotNegative},
      {"Πλήθος Γωνιών", r.AnglePOP, Allowed::NotNegative},
      {"Πλήθος Καμπυλών 90°", r.Elbow90, Allowed::NotNegative},
      {"Πλήθος Βαννών", static_cast<double>(r.GateValve), Allowed::NotNegative},
      {"Πλήθος Ευθέων Ρυθμιστικών Διακοπτών", static_cast<double>(r.StrSwitch), Allowed::NotNegative},
      {"Πλήθος Γωνιακών Ρυθμιστικών Διακοπτών", static_cast<double>(r.AngSwitch), Allowed::NotNegative},
      {"Πλήθος Διακλαδώσεων σε < ΤΑΥ >", static_cast<double>(r.DiaTee), Allowed::NotNegative},
      {"Πλήθος Διελεύσεων από < ΤΑΥ >", static_cast<double>(r.DieTee), Allowed::NotNegative},
      {"Πλήθος Αντιρροών σε < ΤΑΥ >", static_cast<double>(r.AntiTee), Allowed::NotNegative},
      {"Πλήθος Συμβολών σε < ΤΑΥ >", static_cast<double>(r.SymboTee), Allowed::NotNegative},
      {"Πλήθος Βαλβίδων Αντεπιστροφής", static_cast<double>(r.CheckValve), Allowed::NotNegative},
      {"Άλλη Πτώση Πίεσης [mm w.g.]", r.OtherDrop_mm, Allowed::NotNegative},
      {"Άλλη Πτώση Πίεσης σε Ισοδύναμα [m] Σωλήνος", r.OtherDrop_m, Allowed::NotNegative},
      {"Πτώση Πίεσης Σώματος ή Πίεση Ροής Υποδοχέα", r.SomaDrop, Allowed::NotNegative},
      {"Υψομετρική Διαφορά [m]", r.HeightDiff, Allowed::NotNegative},
      {"Μέση Θερμοκρασία [°C]", r.MeanTemp, Allowed::Finite},
      {"Μέση Ταχύτητα [m/s]", r.MeanVel, Allowed::Finite},
      {"Παροχή Αντλίας [m³/h]", r.PAR, Allowed::Finite},
      {"Μανομετρικό Αντλίας [mm w.g.]", r.DP, Allowed::Finite},
      {"Τρόπος Υπολογισμού", r.INILAMDA, Allowed::Finite},
      {"Ταχύτητα [m/s]", r.Velocity, Allowed::Finite},
      {"Διατομή [m²]", r.Area, Allowed::Finite},
      {"Εσωτερική Διάμετρος [mm]", r.InDiameter, Allowed::Finite},
      {"Αριθμός Reynolds", r.Reynolds, Allowed::Finite},
      {"Συντελεστής Τριβής", r.Lamda, Allowed::Finite},
      {"Απώλειες Τριβής [mm w.g./m]", r.FrictionRate, Allowed::Finite},
      {"Πτώση Πίεσης Τμήματος [mm w.g.]", r.TotalDrop, Allowed::Finite},
      {"Διαθέσιμη Πίεση [mm w.g.]", r.AvaiPres, Allowed::Finite},
  }};
}

// The first rule the values break, in the rules' order; `where` names the record and is only
// made for a refusal.
template <class Where>
std::optional<RecordProblem> FirstRefused(std::span<const FieldRule> rules, const std::string& fileName,
                                          const Where& where) {
  for (const FieldRule& rule : rules)
    if (const char* why = Refusal(rule.value, rule.allowed))
      return Problem(fileName, where(), rule.name, rule.value, why);
  return std::nullopt;
}

}  // namespace

std::optional<RecordProblem> SectionRecordsProblem(const std::vector<SectionRecord>& records,
                                                   const std::string& fileName, SectionNumbering numbering) {
  for (size_t i = 0; i < records.size(); ++i) {
    const SectionRecord& r = records[i];
    const int position = static_cast<int>(i) + 1;
    if (numbering == SectionNumbering::Positions && r.RecordNumber != position)
      return Problem(fileName, "Εγγραφή " + std::to_string(position), "Αριθμός Τμήματος", r.RecordNumber,
                     "διαφέρει από τη θέση της εγγραφής");
    auto where = [&] {
      if (numbering == SectionNumbering::Positions) return "Τμήμα " + std::to_string(position);
      return "Εγγραφή " + std::to_string(position) + " (Τμήμα " + std::to_string(r.RecordNumber) + ")";
    };
    if (auto problem = FirstRefused(SectionRules(r), fileName, where)) return problem;
  }
  return std::nullopt;
}

bool FluidViscosityUsed(const LiquidRecord& fluid) { return TrimBlanks(fluid.FluidName) != kWaterName; }

std::optional<RecordProblem> FluidRecordProblem(const LiquidRecord& fluid, const std::string& fileName,
                                                bool viscosityUsed) {
  std::vector<FieldRule> rules = {{"Πυκνότητα [kg/m³]", fluid.Density, Allowed::Positive}};
  if (viscosityUsed) {
    rules.push_back({"Κινηματικό Ιξώδες [cSt]", fluid.Viscosity, Allowed::Positive});
    rules.push_back({"Θερμοκρασία [°C]", fluid.FluidTemp, Allowed::Finite});
  }
  return FirstRefused(rules, fileName, [&] { return "Υγρό « " + TrimBlanks(fluid.FluidName) + " »"; });
}

std::optional<RecordProblem> PipeTableProblem(const std::vector<TubeRecord>& sizes, const std::string& fileName) {
  for (size_t i = 0; i < sizes.size(); ++i) {
    const TubeRecord& t = sizes[i];
    const std::array<FieldRule, 3> rules = {{{"Εσωτερική Διάμετρος [mm]", t.InnerDiam, Allowed::Finite},
                                             {"Διατομή [mm²]", t.BoreArea, Allowed::Finite},
                                             {"Τραχύτητα [mm]", t.Roughness, Allowed::NotNegative}}};
    auto where = [&] { return "Εγγραφή " + std::to_string(i + 1) + " (" + TrimBlanks(t.NominalSize) + ")"; };
    if (auto problem = FirstRefused(rules, fileName, where)) return problem;
  }
  return std::nullopt;
}

std::optional<RecordProblem> QuantityRecordsProblem(const std::vector<StatRecord>& records, const std::string& fileName) {
  for (size_t i = 0; i < records.size(); ++i) {
    const StatRecord& r = records[i];
    const std::array<FieldRule, 9> rules = {{
        {"Εσωτερική Διάμετρος [mm]", r.InDiameter, Allowed::Finite}, {"Μήκος [m]", r.Length, Allowed::Finite},
        {"Όγκος Υγρού [m³]", r.FluidVolume, Allowed::Finite},        {"Γωνίες", r.Corners, Allowed::Finite},
        {"Καμπύλες", r.Elbows, Allowed::Finite},                     {"Βάννες", r.GlobeV, Allowed::Finite},
        {"Ευθείς Ρυθμιστικοί", r.StraightV, Allowed::Finite},       {"Γωνιακοί Ρυθμιστικοί", r.CornerV, Allowed::Finite},
        {"Βαλβίδες Αντεπιστροφής", r.CheckV, Allowed::Finite}}};
    if (auto problem = FirstRefused(rules, fileName, [&] { return "Εγγραφή " + std::to_string(i + 1); })) return problem;
  }
  return std::nullopt;
}

void ReportRecordProblem(MessagePresenter& presenter, const RecordProblem& problem) {
  ShowNotice(presenter, kProblemTitle, problem.text, box::kOkCritical);
}

}  // namespace flumen
