// The winter circuit of a closed study: the network exactly as the summer calculation sized it,
// with the units' winter flows and drops, the winter lengths of their sections and the winter
// mean temperature, in the winter file WINTCIRC.TMP; the summer results stay untouched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

// The winter mean water temperatures the calculation accepts, both ends included (°C).
constexpr double kWinterTemperatureLowest = 30;
constexpr double kWinterTemperatureHighest = 100;
inline bool WinterTemperatureAccepted(double temperature) {
  return temperature >= kWinterTemperatureLowest && temperature <= kWinterTemperatureHighest;
}

// One unit's winter values as the winter form holds them, at full precision.
struct WinterUnit {
  int section = 0;   // number of the section that carries the unit
  float length = 0;  // m, the length of that section in winter
  float flow = 0;    // l/h, the unit's own winter flow
  float drop = 0;    // mm w.g., the unit's winter pressure drop

  bool operator==(const WinterUnit&) const = default;
};

// Clears the winter fields of the copied sections (SomaDrop, WaterFlow, HeightDiff, PAR, DP and
// the hydraulic results) and stamps MeanTemp = MeanTemperature, FileNumber = PipeTableNo and
// MeanVel = 0.
void ResetWinterCircuits(const StudyValues& values, std::vector<SectionRecord>& sections);

// A unit's own winter flow as its section's record of the winter file keeps it. WaterFlow there
// is the section's flow, which also carries the units fed through that section; the unit's own
// flow is kept in HeightDiff, which a closed network never uses. A file that lacks it (0) gives
// WaterFlow.
float UnitWinterFlow(const SectionRecord& winterSection);

// The units of a winter file: every section that carries a winter drop, in record order, with
// its length, own flow and drop.
std::vector<WinterUnit> WinterUnitsOf(const std::vector<SectionRecord>& winter);

// The first section (1-based) where the winter file no longer belongs to the summer sections:
// another number of sections, or a section of another number, name, size, fittings or other
// drops, a unit added or taken away, or, for a section without a unit, another length (a unit's
// section may have its own winter length). None when it still belongs: its results hold for
// that network.
std::optional<int> WinterFileMismatch(const std::vector<SectionRecord>& summer, const std::vector<SectionRecord>& winter);

// The winter sections of WINTCIRC.TMP as a calculation or the winter form may take them.
enum class WinterFileRead {
  Usable,   // read whole, every value usable
  Missing,  // there is no winter file (not reported: whether that matters is the caller's)
  Refused,  // damaged or holding values no calculation could have left (reported)
};
WinterFileRead ReadUsableWinterSections(const CalculationState& state, MessagePresenter& presenter,
                                        std::vector<SectionRecord>& winter);

enum class WinterOutcome {
  Written,      // WINTCIRC.TMP holds the winter results
  Stopped,      // a check, a refusal or a fault stopped it (reported); nothing was written
  WriteFailed,  // the results could not be written (reported); WINTCIRC.TMP is as it was
};

// The winter calculation, for the winter form once it has checked its inputs. Expects the
// summer results in DATARES.TMP (or the winter copy a calculation put there: the same network
// and sizes), the units' winter values and MeanTemperature set to the winter mean temperature.
// Fills WinterTable and UnitCount from the units, gives every unit's section its winter length,
// flow and drop, distributes the winter flows (DistributeWinterFlows), computes every section
// with its summer diameter at the whole degree of the winter temperature and balances the
// winter circuits; the shared pump and circuit values then hold the winter ones. WINTCIRC.TMP
// is written only when all of it succeeded. A unit value that is negative or not a number
// (StatusCode -1), a failed distribution (message 2004, StatusCode -1), a fluid that does not
// suit the temperature (-13) or a fault (-32) stops it and writes nothing.
WinterOutcome CalculateWinter(CalculationState& state, MessagePresenter& presenter,
                              const std::vector<WinterUnit>& units);

// The shared circuit values of winter results already in a winter file (critical circuit, unit
// circuits, pump flow and head), for showing them without calculating again. False, with the
// values as they were, when the file's network cannot be walked (reported).
bool TakeWinterCircuitValues(CalculationState& state, MessagePresenter& presenter,
                             const std::vector<SectionRecord>& winter, const std::vector<WinterUnit>& units);

}  // namespace flumen
