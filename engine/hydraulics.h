// Section hydraulics: sizing by the design mean velocity, velocity, Reynolds number,
// Colebrook-White friction factor, friction rate, local losses from fitting coefficients and
// the section drop. The core is shared by every section pass (sizing, recalculation with given
// diameters, diameter adjustment, winter).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"
#include "common/units.h"
#include "engine/calc_faults.h"

namespace flumen {

struct CalcWorkspace;

inline const std::string kSteelClass = "STEEL";
inline const std::string kNotSteelClass = "NOT_STEEL";

// "STEEL" when the material, without surrounding blanks, is exactly "STEEL"; else "NOT_STEEL".
std::string MaterialClassOf(std::string_view materialName);

// Loss coefficients of the fittings whose coefficient depends on the material and the bore.
struct FittingZetas {
  double elbow = 0;          // AnglePOP
  double bend = 0;           // Elbow90
  double gateValve = 0;      // GateValve
  double straightValve = 0;  // StrSwitch
  double angleValve = 0;     // AngSwitch
};
FittingZetas ZetasFor(const std::string& materialClass, float innerDiameter);

// The friction factors a pass has found, by Reynolds number and relative roughness: sections of
// the same flow and size meet them again, and the iteration is most of a section's work. A factor
// found again is the one FrictionFactor gives, and so is a fault.
class FrictionFactors {
 public:
  std::optional<int> Find(float reynolds, double relativeRoughness, float& lambda);

 private:
  struct Key {
    uint32_t reynolds;   // the bits of the values, so that every value is its own key
    uint64_t roughness;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return static_cast<size_t>((k.roughness ^ k.reynolds) * 0x9E3779B97F4A7C15ULL);
    }
  };
  struct Found {
    std::optional<int> fault;
    float lambda = 0;
  };
  std::unordered_map<Key, Found, KeyHash> found_;
};

// What every section of a pass shares.
struct HydraulicInputs {
  double roughness = 0;           // mm, of the pipe table's first size
  float kinematicViscosity = 0;   // m²/s
  float density = 0;              // kg/m³
  bool openSystem = false;        // the outlet's flow pressure is not part of the section drop
  FrictionFactors* frictionFactors = nullptr;  // those found so far in the pass; none: each is iterated
};

// The computed results of one section.
struct SectionHydraulics {
  float Velocity = 0;      // m/s, 2 decimals
  float Reynolds = 0;      // whole number
  float Lamda = 0;         // friction factor
  float FrictionRate = 0;  // mm w.g./m, 3 decimals
  float TotalDrop = 0;     // mm w.g., 2 decimals
};

// Writes the computed results into the section's fields.
void PutHydraulics(SectionRecord& section, const SectionHydraulics& results);

// Friction factor λ: 64/Re up to Re 2000, above it Colebrook-White iterated on x = 1/√λ from
// x = 0 (x = 1 on smooth pipe), each iterate kept as a float, until two iterates differ by less
// than 0.0001 (at most 100 steps). A fault number when it cannot be computed.
std::optional<int> FrictionFactor(float reynolds, double relativeRoughness, float& lambda);

// The hydraulics of one section: `diameter` (mm) is the bore of the velocity and friction
// steps, the zeta rows are chosen by `materialClass` and `zetaDiameter`. `otherDropRate`
// (mm w.g./m) turns OtherDrop_mm into an equivalent length; unset, the section's own friction
// rate serves, and a rate of 0 adds 1.1 · OtherDrop_mm to the drop directly. A section without
// flow, one whose velocity rounds to 0.00 m/s or a bore of 0 is refused with a text naming
// section `sectionNumber`.
std::optional<CalcStop> CalcSectionHydraulics(const SectionRecord& section, int sectionNumber, float diameter,
                                              const std::string& materialClass, float zetaDiameter,
                                              const HydraulicInputs& inputs, SectionHydraulics& out,
                                              std::optional<float> otherDropRate = std::nullopt);

// A size label as SizeLabels holds it: the section's NomiDiam in its 15 characters (stored
// characters: a Greek letter counts one).
std::string SizeLabel(const std::string& nomiDiam);

// Puts a size of the pipe table into the section: NomiDiam (the label without surrounding blanks,
// at most 15 characters), Area (m²) and InDiameter (mm, positive).
void PutSize(SectionRecord& section, const TubeRecord& size);

// A pipe table that does not list its sizes from the smallest up (bore area and inner diameter
// never falling), or one without sizes, as the lines of a refusal; none when it is fine.
std::optional<std::string> PipeTableOrderProblem(const std::vector<TubeRecord>& pipes, int pipeTableNo);

// The refusal of a section whose flow is zero, as the lines of a message.
std::string NoFlowRefusal(int sectionNumber);

// Method A: every section takes the first size of the pipe table that keeps the design mean
// velocity (the largest size, raising MeanVelocity to its velocity, when none does), then its
// hydraulics; results go into the sections of the workspace, SizeLabels, MaterialClass and the
// quantities totals. StatusCode -13 after the fluid check (nothing changed), -32 after a fault
// or a refusal (reported; the workspace sections and MeanVelocity are not changed). Returns true
// on success.
bool SizeAndCalcSections(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);
// The same pass, stamping `methodStamp` into INILAMDA (method B stamps 2.0).
bool SizeAndCalcSectionsStamped(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                                float methodStamp);

// Refuses (message 300, StatusCode -1, Answer "NO") a pipe table whose largest size carries the
// total flow faster than 1.03 times the design mean velocity; a table not ordered from the
// smallest size up is refused with its own message and StatusCode -1. Sets SectionCount.
bool CheckPipeTableCapacity(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace);

}  // namespace flumen
