// The reset of the shared state for a new study.
#include "common/new_study.h"

#include "common/fluid_library.h"
#include "common/work_files.h"

namespace flumen {

// The sequence matters: the working files are deleted before the fluid file is written, so the new
// file is not swept away with the old ones, and the values are reset before the write because
// ReplaceAll stores the LiquidRec that ResetStudyValues has just filled with water.
FileStatus ResetStudyData(StudyState& state, const std::function<void()>& playMenuSound) {
  // Calling an empty std::function throws, so the callback is tested as well as SoundOn.
  if (state.SoundOn && playMenuSound) playMenuSound();
  DeleteWorkFiles(state);
  // The values include a whole water record, not a half-filled buffer.
  ResetStudyValues(state);
  return StudyFluid(state).ReplaceAll({state.LiquidRec});
}

void ResetStudyValues(StudyState& state) {
  state.CriticalCircuit.clear();
  state.WorkText.clear();
  state.Answer.clear();
  state.StudyFileName.clear();
  state.StudyPath.clear();
  state.StudyFileTitle.clear();
  state.SavedStudyPath.clear();
  state.StudyTitle.clear();
  state.LiquidName = kWaterName;
  state.SectionCount = state.CurrentSection = state.UnitCount = state.BoilerSection = state.StatusCode = 0;
  state.PumpFlow = state.PumpHead = state.MeanTemperature = state.MeanVelocity = 0;
  state.ReviveStudy = state.UnitsRecheckNeeded = state.SingleBranch = state.ResultsValid = false;
  state.NamesCheckPending = state.DataChanged = state.ReviewMode = state.DiameterFormOpen = false;
  state.SectionsEntered = state.ContinueEntryMode = state.SectionDeleted = state.InsertMode = false;
  state.UnitTable.clear();
  state.SectionTable.clear();
  state.SizeLabels.clear();
  state.LiquidRec = WaterRecord();
  state.SectionRec = SectionRecord{};
  state.SectionRec2 = state.SectionRec;
  state.StatRec = StatRecord{};
  // Assigning through the base-class reference returns every UnitEntryValues member to its default
  // and leaves the rest of the state alone.
  static_cast<UnitEntryValues&>(state) = UnitEntryValues{};
}

}  // namespace flumen
