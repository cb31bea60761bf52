// The study's general data: limits of the mean temperature and velocity, the "INTRO.TMP"
// snapshot taken when the general-data form opens, and the acceptance that stores the values
// and, for a study with sections, stamps a real change into every section record.
#pragma once

#include <string>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

// Water is refused outside its liquid range at normal pressure; brines may run below 0 °C.
constexpr double kWaterMinTemperature = 0.0;  // °C
constexpr double kMaxMeanTemperature = 100.0;  // °C
// Design mean velocity: above 4 m/s pipes become noisy and erode (0 < v <= 4 m/s).
constexpr double kMaxMeanVelocity = 4.0;  // m/s

// Message codes of the general-data checks.
namespace generalmsg {
constexpr int kNoTemperature = 3;
constexpr int kNoVelocity = 4;
constexpr int kNoBoilerSection = 5;
constexpr int kBoilerPastLastSection = 400;
constexpr int kTemperatureOutOfRange = 20;
constexpr int kVelocityOutOfRange = 21;
}  // namespace generalmsg

bool TemperatureAllowed(double temperature, bool water);
bool VelocityAllowed(double velocity);

// The five values the snapshot holds.
struct GeneralData {
  float PumpFlow = 0;         // m³/h
  float MeanTemperature = 0;  // °C
  float MeanVelocity = 0;     // m/s
  int BoilerSection = 0;      // 0 = none
  int PipeTableNo = 0;        // 0 = none
  bool operator==(const GeneralData&) const = default;
};

GeneralData CurrentGeneralData(const StudyState& state);

// The value of a box the general data show rounded ("#,##0.0"): while the user leaves it at the
// value shown, the study keeps the value it holds (1.27 m/s, shown 1,3, stays 1.27); a value
// typed otherwise is the one typed.
float ValueAsEntered(double entered, double shown, float held);

// One line of five comma-separated values, numbers with "." and as few digits as read back to
// the same single-precision value: "12.5,80,1.2,3,11".
std::string IntroSnapshotLine(const GeneralData& data);
// Writes the snapshot of the current values, unless flow, temperature, velocity and boiler
// section are all 0 (nothing entered yet; a stale snapshot is then removed).
FileStatus WriteIntroSnapshot(const StudyState& state);
// Missing, or ReadFailed for a line that is not five numbers.
FileStatus ReadIntroSnapshot(const StudyState& state, GeneralData& data);

// What the user entered, as the acceptance checks it.
struct GeneralDataEntry {
  bool temperatureBlank = true;
  double temperature = 0;  // °C
  double velocity = 0;     // m/s
  bool boilerTicked = false;
  double boilerSection = 0;
  bool water = true;
  int sectionCount = 0;  // sections entered; 0 when there are none yet
};

// The first refusal, as a message code (3, 20, 4, 21, 5, 400 in that order), 0 when accepted.
// The boiler must sit on an entered section: 400 names the last one.
int GeneralDataRefusal(const GeneralDataEntry& entry);

struct GeneralDataStored {
  bool changed = false;  // a study with sections saw a change: records stamped, results invalid
  FileStatus status = FileStatus::Ok;  // of the section file's rewrite
};

// Stores the accepted values. For a study with sections (ReviewMode) compares them with the
// snapshot (a missing snapshot counts as a change; the total flow, which is shown and never
// entered, is no change) and on a change stamps every record, sets DataChanged and clears
// ResultsValid. A stamp that could not be written leaves the values, the
// flags and ReviewMode as they were.
GeneralDataStored StoreGeneralData(StudyState& state, const GeneralData& accepted);

}  // namespace flumen
