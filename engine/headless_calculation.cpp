// A study's working files calculated without windows.
#include "engine/headless_calculation.h"

#include "common/file_io.h"
#include "common/sections.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/calculate_command.h"

namespace flumen {

namespace {

// The total flow the unit and outlet entry leave in the study values, m³/h: the flows of the
// records of the unit file as given.
float EnteredTotalFlow(const StudyState& state) {
  std::vector<SectionRecord> units;
  RecordFile<SectionRecord>(state.WorkFile(workfile::kUnits)).ReadAll(units);
  float total = 0;
  for (const SectionRecord& u : units) total += u.WaterFlow;
  return static_cast<float>(total / kLitresPerM3);
}

}  // namespace

void SetSystemKindFromRecords(StudyState& state, const SectionRecord& first) {
  StudyKind kind = KindFromFlags(first);
  if (kind == StudyKind::Unknown) kind = KindFromName(first);
  SetSystemKind(state, kind == StudyKind::Unknown ? StudyKind::Open : kind);
}

bool CalculateWorkingStudy(StudyState& state, MessagePresenter& presenter, bool methodA) {
  SectionRecord first;
  if (ReadFirstSection(state, first) != FileStatus::Ok) return false;
  SetSystemKindFromRecords(state, first);
  const float enteredFlow = EnteredTotalFlow(state);
  state.ReviveStudy = true;
  state.FromRecentList = true;  // a run without windows adds nothing to the recent-files list
  StudyFileUi noWindows;
  if (LoadStudyIntoWorkFiles(state, presenter, noWindows) != LoadOutcome::Loaded) return false;
  state.ReviveStudy = false;
  state.SimpleMethod = methodA;
  // A study not yet calculated carries no pump flow in its records; the capacity check needs
  // the total the data entry left.
  if (state.PumpFlow == 0) state.PumpFlow = enteredFlow;
  HeadlessCalculationUi ui(methodA);
  CalculateCommand(state, presenter, ui);
  return ui.resultsShown;
}

}  // namespace flumen
