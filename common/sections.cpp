// Record-level operations on the working section file.
#include "sections.h"

#include "work_files.h"

namespace flumen {

SectionFile WorkingSections(const StudyState& state) { return SectionFile(state.WorkFile(workfile::kSections)); }

FileStatus ApplyGeneralDataToSections(StudyState& state) {
  SectionFile file = WorkingSections(state);
  std::vector<SectionRecord> records;
  FileStatus status = file.ReadAll(records);
  if (status != FileStatus::Ok) return status;
  state.SectionCount = static_cast<int>(records.size());
  for (SectionRecord& r : records) {
    r.MeanTemp = state.MeanTemperature;
    r.FileNumber = static_cast<int16_t>(state.PipeTableNo);
    r.MeanVel = state.MeanVelocity;
    r.PAR = 0;
    r.DP = 0;
    r.NomiDiam.clear();
    r.Velocity = r.Area = r.InDiameter = r.Reynolds = r.Lamda = r.FrictionRate = r.TotalDrop = r.AvaiPres = 0;
  }
  return file.ReplaceAll(records);
}

FileStatus TotalTerminalFlow(StudyState& state, float& total) {
  total = 0;
  std::vector<SectionRecord> records;
  FileStatus status = WorkingSections(state).ReadAll(records);
  if (status == FileStatus::Missing) return FileStatus::Ok;
  if (status != FileStatus::Ok) return status;
  state.SectionCount = static_cast<int>(records.size());
  for (const SectionRecord& r : records)
    if (r.SomaDrop != 0) total += r.WaterFlow;  // single arithmetic, as stored
  total /= 1000.0f;  // l/h to m³/h
  return FileStatus::Ok;
}

}  // namespace flumen
