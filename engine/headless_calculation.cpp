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
#include "engine/error_list.h"

namespace flumen {

namespace {

// The caption of the error-list window, which the findings take here.
const std::string kErrorListTitle = "ΣΦΑΛΜΑΤΑ ΚΑΤΑΧΩΡΗΣΕΩΝ ΤΜΗΜΑΤΩΝ";
const std::string kErrorListHeading = "... Πρέπει να ελέγξετε τις Ονομασίες των Τμημάτων ...";

// The total flow the unit and outlet entry leave in the study values, m³/h: the flows of the
// unit records as given.
float EnteredTotalFlow(const std::vector<SectionRecord>& units) {
  float total = 0;
  for (const SectionRecord& u : units) total += u.WaterFlow;
  return static_cast<float>(total / kLitresPerM3);
}

void ShowErrorListFindings(const StudyState& state, MessagePresenter& presenter) {
  std::vector<std::string> lines{kErrorListHeading};
  for (const std::string& finding : ReadErrorList(state.WorkFile(workfile::kErrors))) lines.push_back(finding);
  ShowNotice(presenter, kErrorListTitle, JoinLines(lines), box::kOkCritical);
}

}  // namespace

void SetSystemKindFromRecords(StudyState& state, const SectionRecord& first) {
  StudyKind kind = KindFromFlags(first);
  if (kind == StudyKind::Unknown) kind = KindFromName(first);
  SetSystemKind(state, kind == StudyKind::Unknown ? StudyKind::Open : kind);
}

HeadlessOutcome CalculateWorkingStudy(StudyState& state, MessagePresenter& presenter, bool methodA,
                                      std::vector<SectionRecord>* written) {
  RemoveScratchFiles(state.ProgramFolder);
  SectionRecord first;
  FileStatus read = ReadFirstSection(state, first);
  if (read != FileStatus::Ok) {
    ReportFileProblem(presenter, read, workfile::kSections);
    return HeadlessOutcome::Stopped;
  }
  SetSystemKindFromRecords(state, first);
  state.FromRecentList = true;  // a run without windows adds nothing to the recent-files list
  StudyFileUi noWindows;
  HeadlessCalculationUi ui(methodA);
  std::vector<SectionRecord> units, sections;
  if (ReviveStudyForCalculation(state, presenter, noWindows, units, &sections) != LoadOutcome::Loaded)
    return HeadlessOutcome::Stopped;
  ui.revivedUnits = std::move(units);
  ui.revivedSections = std::move(sections);
  state.SimpleMethod = methodA;
  // A study not yet calculated carries no pump flow in its records; the capacity check needs
  // the total the data entry left.
  if (state.PumpFlow == 0) state.PumpFlow = EnteredTotalFlow(*ui.revivedUnits);
  CalculateCommand(state, presenter, ui);
  if (ui.errorListShown) ShowErrorListFindings(state, presenter);
  if (ui.writeFailed) return HeadlessOutcome::WriteFailed;
  if (!ui.resultsShown) return HeadlessOutcome::Stopped;
  if (written) *written = std::move(ui.writtenResults);
  return HeadlessOutcome::Written;
}

}  // namespace flumen
