// General data: limits, snapshot and acceptance.
#include "common/general_data.h"

#include "common/text_util.h"

#include <array>
#include <cmath>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/file_services.h"
#include "common/sections.h"
#include "common/working_study.h"
#include "common/work_files.h"

namespace flumen {

namespace {

constexpr size_t kSnapshotValues = 5;

// Without a precision argument to_chars writes the fewest digits that read back to the same float,
// always with "." as the decimal point. StoreGeneralData depends on this: it compares values read
// back from the snapshot for exact equality.
std::string ShortestText(float value) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

template <class Number>
bool ReadValue(std::string_view text, Number& value) {
  // The whole field must be consumed, so "12x" and an empty field both fail. For "12x" the value
  // has already been set to 12 by then, so a caller must not use it after a false return.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Only water has a lower limit: -5 is refused for water and accepted for a brine. Both limits
// themselves are allowed.
bool TemperatureAllowed(double temperature, bool water) {
  if (temperature > kMaxMeanTemperature) return false;
  return !water || temperature >= kWaterMinTemperature;
}

bool VelocityAllowed(double velocity) { return velocity > 0 && velocity <= kMaxMeanVelocity; }

GeneralData CurrentGeneralData(const StudyState& state) {
  return {state.PumpFlow, state.MeanTemperature, state.MeanVelocity, state.BoilerSection, state.PipeTableNo};
}

float ValueAsEntered(double entered, double shown, float held) {
  return entered == shown ? held : static_cast<float>(entered);
}

std::string IntroSnapshotLine(const GeneralData& data) {
  return ShortestText(data.PumpFlow) + "," + ShortestText(data.MeanTemperature) + "," +
         ShortestText(data.MeanVelocity) + "," + std::to_string(data.BoilerSection) + "," +
         std::to_string(data.PipeTableNo);
}

FileStatus WriteIntroSnapshot(const StudyState& state) {
  const GeneralData data = CurrentGeneralData(state);
  // The pipe table number is not tested, so a study with only that chosen still gets no snapshot.
  if (data.PumpFlow == 0 && data.MeanTemperature == 0 && data.MeanVelocity == 0 && data.BoilerSection == 0) {
    std::error_code ignored;
    std::filesystem::remove(state.WorkFile(workfile::kIntro), ignored);
    return FileStatus::Ok;
  }
  return WriteFileAtomically(state.WorkFile(workfile::kIntro), IntroSnapshotLine(data) + "\n");
}

FileStatus ReadIntroSnapshot(const StudyState& state, GeneralData& data) {
  Bytes bytes;
  FileStatus status = ReadWholeFile(state.WorkFile(workfile::kIntro), bytes);
  if (status != FileStatus::Ok) return status;
  std::string_view line(bytes);
  line = line.substr(0, line.find_first_of("\r\n"));
  std::vector<std::string> fields;
  // Empty fields are kept, so "1,,3" gives three fields and a trailing comma adds an empty one. An
  // empty line gives one empty field, which the count check below refuses.
  for (size_t start = 0;;) {
    size_t comma = line.find(',', start);
    fields.push_back(TrimBlanks(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Parsed into a local first, so the caller's data stays untouched when a later field fails.
  GeneralData read;
  bool ok = fields.size() == kSnapshotValues && ReadValue(fields[0], read.PumpFlow) &&
            ReadValue(fields[1], read.MeanTemperature) && ReadValue(fields[2], read.MeanVelocity) &&
            ReadValue(fields[3], read.BoilerSection) && ReadValue(fields[4], read.PipeTableNo);
  if (!ok) return FileStatus::ReadFailed;
  data = read;
  return FileStatus::Ok;
}

int GeneralDataRefusal(const GeneralDataEntry& entry) {
  if (entry.temperatureBlank) return generalmsg::kNoTemperature;
  if (!TemperatureAllowed(entry.temperature, entry.water)) return generalmsg::kTemperatureOutOfRange;
  // Tested ahead of VelocityAllowed, which refuses 0 as well, so that a missing velocity gets its
  // own message.
  if (entry.velocity == 0) return generalmsg::kNoVelocity;
  if (!VelocityAllowed(entry.velocity)) return generalmsg::kVelocityOutOfRange;
  if (entry.boilerTicked && entry.boilerSection == 0) return generalmsg::kNoBoilerSection;
  // Compared after rounding to a whole section: with 3 sections, 3.4 rounds to 3 and passes, while
  // 3.6 rounds to 4 and is refused. With no sections entered yet there is nothing to compare
  // against.
  if (entry.boilerTicked && entry.sectionCount > 0 && std::nearbyint(entry.boilerSection) > entry.sectionCount)
    return generalmsg::kBoilerPastLastSection;
  return 0;
}

namespace {
void PutGeneralData(StudyState& state, const GeneralData& data) {
  state.PumpFlow = data.PumpFlow;
  state.MeanTemperature = data.MeanTemperature;
  state.MeanVelocity = data.MeanVelocity;
  state.BoilerSection = data.BoilerSection;
  state.PipeTableNo = data.PipeTableNo;
}
}  // namespace

GeneralDataStored StoreGeneralData(StudyState& state, const GeneralData& accepted) {
  // Taken before the new values go in, as the rollback below needs it.
  const GeneralData before = CurrentGeneralData(state);
  // Must precede StampGeneralData, which is handed only the state and so finds the accepted values
  // there.
  PutGeneralData(state, accepted);
  GeneralDataStored result;
  if (!state.ReviewMode) return result;
  GeneralData snapshot;
  const bool snapshotRead = ReadIntroSnapshot(state, snapshot) == FileStatus::Ok;
  // Copying the accepted flow makes the equality test depend on the other four values alone.
  snapshot.PumpFlow = accepted.PumpFlow;
  if (snapshotRead && snapshot == accepted) {
    state.ReviewMode = false;
    return result;
  }
  result.changed = true;
  result.status = StampGeneralData(state);
  if (result.status != FileStatus::Ok) {
    // The records keep the old values, so the study does too: nothing was accepted, and the
    // acceptance may be tried again.
    PutGeneralData(state, before);
    return result;
  }
  // Set only once the stamp has succeeded, so a failed one leaves ReviewMode on and a retry
  // compares with the snapshot again.
  state.DataChanged = true;
  state.ResultsValid = false;
  state.ReviewMode = false;
  return result;
}

}  // namespace flumen
