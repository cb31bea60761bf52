// The values of a section file that a calculation refuses: every field at its bounds, the first
// refused value of the first record that holds one, and the words that name it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/common_texts.h"
#include "common/entry_limits.h"
#include "common/record_checks.h"
#include "common/tee_cases.h"

namespace flumen {
namespace {

// Marks a field without a limit of its own. Infinity equals itself, so the marker can be tested
// with ==, which a NaN could not.
constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sections numbered by their places, every value one a calculation takes.
std::vector<SectionRecord> Sections(size_t count) {
  std::vector<SectionRecord> records(count);
  // The numbers must match the places counted from 1, because a number out of place is itself
  // refused and would hide the value under test.
  for (size_t i = 0; i < count; ++i) records[i].RecordNumber = static_cast<int16_t>(i + 1);
  return records;
}

// The largest single not above the limit, and the next single up.
float SingleAtMost(double limit) {
  // The cast rounds to the nearest single, which may lie above the limit: 0.1 becomes about
  // 0.1000000015 and has to step down one. A limit of 10000 is exact and stays.
  float at = static_cast<float>(limit);
  return static_cast<double>(at) > limit ? std::nextafter(at, 0.0f) : at;
}

// An empty text means that no value was refused.
std::string ProblemText(const std::vector<SectionRecord>& records, SectionNumbering numbering = SectionNumbering::Positions) {
  std::optional<RecordProblem> problem = SectionRecordsProblem(records, "DATARES.TMP", numbering);
  return problem ? problem->Text(LocaleSeparators{}) : "";
}

// NotNegative takes 0 up to the limit; Finite takes either sign, as far from zero as the limit
// allows.
enum class Kind { NotNegative, Finite };

struct Field {
  const char* name;
  // The setters carry the member they write to, so a plain function pointer would not do.
  std::function<void(SectionRecord&, double)> set;
  Kind kind;
  double limit;     // kNone: the value's own kind bounds it
  bool count;       // a 16-bit count
};

void SetSingle(float SectionRecord::*field, SectionRecord& r, double v) { r.*field = static_cast<float>(v); }

// A closed section keeps its unit's own flow where an open one keeps its outlet's height.
std::vector<Field> SectionFields(double flowLimit, bool closed) {
  using R = SectionRecord;
  // The member pointer is captured by value, since the setter outlives the call that made it.
  // Values travel as doubles and are narrowed only on being stored.
  auto single = [](float R::*field) { return [field](R& r, double v) { SetSingle(field, r, v); }; };
  auto count = [](int16_t R::*field) { return [field](R& r, double v) { r.*field = static_cast<int16_t>(v); }; };
  // The names must match the wording of the message letter for letter, as the test searches for
  // them there. A name changed in the program has to be changed here too.
  return {
      {"Μήκος Τμήματος [m]", single(&R::Length), Kind::NotNegative, kMaxSectionLength, false},
      {"Παροχή [l/h]", single(&R::WaterFlow), Kind::NotNegative, flowLimit, false},
      {"Πλήθος Γωνιών", single(&R::AnglePOP), Kind::NotNegative, kMaxFittingCount, false},
      {"Πλήθος Καμπυλών 90°", single(&R::Elbow90), Kind::NotNegative, kMaxFittingCount, false},
      {"Πλήθος Βαννών", count(&R::GateValve), Kind::NotNegative, kNone, true},
      {"Πλήθος Ευθέων Ρυθμιστικών Διακοπτών", count(&R::StrSwitch), Kind::NotNegative, kNone, true},
      {"Πλήθος Γωνιακών Ρυθμιστικών Διακοπτών", count(&R::AngSwitch), Kind::NotNegative, kNone, true},
      {"Πλήθος Διακλαδώσεων σε < ΤΑΥ >", count(&R::DiaTee), Kind::NotNegative, kNone, true},
      {"Πλήθος Διελεύσεων από < ΤΑΥ >", count(&R::DieTee), Kind::NotNegative, kNone, true},
      {"Πλήθος Αντιρροών σε < ΤΑΥ >", count(&R::AntiTee), Kind::NotNegative, kNone, true},
      {"Πλήθος Συμβολών σε < ΤΑΥ >", count(&R::SymboTee), Kind::NotNegative, kNone, true},
      {"Πλήθος Βαλβίδων Αντεπιστροφής", count(&R::CheckValve), Kind::NotNegative, kNone, true},
      {"Άλλη Πτώση Πίεσης [mm w.g.]", single(&R::OtherDrop_mm), Kind::NotNegative, kMaxDrop, false},
      {"Άλλη Πτώση Πίεσης σε Ισοδύναμα [m] Σωλήνος", single(&R::OtherDrop_m), Kind::NotNegative, kMaxSectionLength, false},
      {"Πτώση Πίεσης Σώματος ή Πίεση Ροής Υποδοχέα", single(&R::SomaDrop), Kind::NotNegative, kMaxDrop, false},
      closed ? Field{"Παροχή Σώματος [l/h]", single(&R::HeightDiff), Kind::NotNegative, kMaxUnitFlow, false}
             : Field{"Υψομετρική Διαφορά [m]", single(&R::HeightDiff), Kind::Finite, kMaxOutletHeight, false},
      {"Μέση Θερμοκρασία [°C]", single(&R::MeanTemp), Kind::Finite, kNone, false},
      {"Μέση Ταχύτητα [m/s]", single(&R::MeanVel), Kind::NotNegative, kMaxStoredMeanVelocity, false},
      {"Παροχή Αντλίας [m³/h]", single(&R::PAR), Kind::NotNegative, kMaxPumpFlow, false},
      {"Μανομετρικό Αντλίας [mm w.g.]", single(&R::DP), Kind::Finite, kNone, false},
      {"Ταχύτητα [m/s]", single(&R::Velocity), Kind::Finite, kNone, false},
      {"Διατομή [m²]", single(&R::Area), Kind::Finite, kNone, false},
      {"Εσωτερική Διάμετρος [mm]", single(&R::InDiameter), Kind::Finite, kNone, false},
      {"Αριθμός Reynolds", single(&R::Reynolds), Kind::Finite, kNone, false},
      {"Συντελεστής Τριβής", single(&R::Lamda), Kind::Finite, kNone, false},
      {"Απώλειες Τριβής [mm w.g./m]", single(&R::FrictionRate), Kind::Finite, kNone, false},
      {"Πτώση Πίεσης Τμήματος [mm w.g.]", single(&R::TotalDrop), Kind::Finite, kNone, false},
      {"Διαθέσιμη Πίεση [mm w.g.]", single(&R::AvaiPres), Kind::Finite, kNone, false},
  };
}

// Each value at the edges of what it may hold, in the second of three sections of an open and of
// a closed study: the value on the edge passes, the one beyond it is refused naming the section,
// the field and why.
TEST(SectionRecordChecks, EveryValueIsTakenUpToItsBoundsAndRefusedBeyondThem) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    struct Numbering {
      SectionNumbering numbering;
      double flowLimit;
      const char* where;
    };
    // The numbering decides two things besides the words that name the place: by position the
    // water flow is held to the limit of a section, by section number to that of a unit.
    for (const Numbering& n : {Numbering{SectionNumbering::Positions, kMaxSectionFlow, "Τμήμα 2 : "},
                               Numbering{SectionNumbering::SectionNumbers, kMaxUnitFlow, "Εγγραφή 2 (Τμήμα 2) : "}}) {
      for (const Field& f : SectionFields(n.flowLimit, closed)) {
        SCOPED_TRACE(f.name);
        struct Value {
          double value;
          const char* why;  // none: taken
        };
        std::vector<Value> values;
        if (f.count) {
          // Both ends of the 16-bit range. A count has no upper limit, so just the negative side
          // can be refused.
          values = {{0, nullptr}, {32767, nullptr}, {-1, "αρνητική τιμή"}, {-32768, "αρνητική τιμή"}};
        } else {
          // An unlimited field is tried with the largest finite single, a limited one with the
          // last single its limit admits.
          const float top = f.limit == kNone ? std::numeric_limits<float>::max() : SingleAtMost(f.limit);
          const bool bounded = f.limit != kNone;
          // Negative zero must pass even where negatives are refused, so the check has to compare
          // with zero and not look at the sign bit.
          values = {{0, nullptr}, {-0.0, nullptr}, {top, nullptr}, {kNaN, "μη πεπερασμένη τιμή"},
                    {kInf, "μη πεπερασμένη τιμή"}, {-kInf, "μη πεπερασμένη τιμή"}};
          // The next single above the top is the smallest value that must fail. For an unlimited
          // field that step would reach infinity, which is already in the list. The reason given
          // differs, because a Finite field is bounded on both sides.
          if (bounded) values.push_back({std::nextafter(top, kInf), f.kind == Kind::Finite ? "εκτός των ορίων" : "πάνω από το όριο"});
          if (f.kind == Kind::NotNegative) {
            // The negative number closest to zero shows that no tolerance is allowed below it.
            values.push_back({-std::numeric_limits<float>::denorm_min(), "αρνητική τιμή"});
            values.push_back({-1, "αρνητική τιμή"});
          } else {
            // For a field of either sign the lower bound mirrors the upper one: the negative top
            // passes and the next single beyond it fails.
            values.push_back({-top, nullptr});
            if (bounded) values.push_back({-std::nextafter(top, kInf), "εκτός των ορίων"});
          }
        }
        for (const Value& v : values) {
          SCOPED_TRACE(v.value);
          std::vector<SectionRecord> records = Sections(3);
          // KLEIS decides how HeightDiff is judged, as a unit's flow when 1 and as a height when
          // 0. It is set on all three records so that they agree on the kind of study.
          for (SectionRecord& r : records) r.KLEIS = closed ? 1 : 0;
          // Only the middle record is touched, so a message that names section 2 has really found
          // the right one.
          f.set(records[1], v.value);
          const std::string text = ProblemText(records, n.numbering);
          if (!v.why) {
            EXPECT_EQ(text, "");
            continue;
          }
          EXPECT_NE(text.find("< DATARES.TMP >"), std::string::npos) << text;
          // Place, name and equals sign are searched as one piece, so a right name beside a wrong
          // section would not pass.
          EXPECT_NE(text.find(std::string(n.where) + f.name + " = "), std::string::npos) << text;
          EXPECT_NE(text.find(v.why), std::string::npos) << text;
        }
      }
    }
  }
}

// The message names the first record that holds a refused value, and in it the first such value
// in the order of the fields, whatever else follows.
TEST(SectionRecordChecks, TheFirstRefusedValueOfTheFirstRecordIsNamed) {
  struct Case {
    const char* what;
    std::function<void(std::vector<SectionRecord>&)> spoil;
    std::string named;
  };
  // Record order outweighs field order: the last field of section 3 is named before the first
  // field of section 4. Within a record, CheckValve comes before AvaiPres, and a refused value
  // before the method stamp. A number out of place is reported under its record's place, 2, since
  // the number itself is wrong. The length 10000.5 must be printed with its fraction, or it would
  // read as equal to the limit.
  const Case cases[] = {
      {"two records", [](auto& r) { r[3].Length = -1, r[2].AvaiPres = kNaN; }, "Τμήμα 3 : Διαθέσιμη Πίεση [mm w.g.] = NaN"},
      {"two fields", [](auto& r) { r[1].AvaiPres = kInf, r[1].CheckValve = -3; },
       "Τμήμα 2 : Πλήθος Βαλβίδων Αντεπιστροφής = -3 (αρνητική τιμή)"},
      {"a value and a method stamp", [](auto& r) { r[0].INILAMDA = 3, r[0].HeightDiff = -1001; },
       "Τμήμα 1 : Υψομετρική Διαφορά [m] = -1001 (εκτός των ορίων από -1000 έως 1000)"},
      {"a method stamp alone", [](auto& r) { r[0].INILAMDA = 3; }, "Τμήμα 1 : Τρόπος Υπολογισμού = 3"},
      {"a number out of place before a value", [](auto& r) { r[2].Length = -1, r[1].RecordNumber = 7; },
       "Εγγραφή 2 : Αριθμός Τμήματος = 7"},
      {"a fractional length beyond the limit", [](auto& r) { r[3].Length = 10000.5f; },
       "Τμήμα 4 : Μήκος Τμήματος [m] = 10000.5 (πάνω από το όριο των 10000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SectionRecord> records = Sections(5);
    c.spoil(records);
    // ProblemText is left at its default numbering, by position, so the expected texts start with
    // the section alone.
    const std::string text = ProblemText(records);
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace flumen
