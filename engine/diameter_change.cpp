// Diameter-change bookkeeping of the results views.
#include "engine/diameter_change.h"

#include <cmath>
#include <vector>

#include "common/file_io.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/dispatcher.h"
#include "engine/engine_texts.h"
#include "engine/workspace.h"

namespace flumen {
namespace {


bool IsFormView(View view) { return view == View::None || view == View::Form; }

// A section set by hand back to the size of the first results is no longer marked as set by
// hand. Sections without a first result keep their mark.
void RestoreDiameterSigns(const StudyState& state, std::vector<SectionRecord>& sections) {
  std::vector<SectionRecord> first;
  if (SectionFile(state.WorkFile(workfile::kFirstResults)).ReadAll(first) != FileStatus::Ok) return;
  for (size_t i = 0; i < sections.size() && i < first.size(); ++i) ClearHandSetMarkAtFirstSize(sections[i], first[i]);
}

bool RecalculateAfterChange(StudyState& state, MessagePresenter& presenter) {
  CalcWorkspace workspace;
  using namespace workspace_part;
  if (!LoadWorkspace(state, presenter, workspace, kSections | kFluid | kPipeTable)) return false;
  if (!RecalculateWithGivenDiameters(state, presenter, workspace)) return false;
  RestoreDiameterSigns(state, workspace.sections);
  workspace.sectionsChanged = true;
  if (!SaveCalculationResults(state, presenter, workspace)) return false;
  state.ResultsValid = true;
  state.DataChanged = true;
  return true;
}

// The results before the change come back: the section file from DATARES.PRV and the study
// values as they were.
void RollBack(StudyState& state, MessagePresenter& presenter, const StudyState& before) {
  state = before;
  FileStatus restored =
      CopyFileAtomically(state.WorkFile(workfile::kSectionsBeforeChange), state.WorkFile(workfile::kSections));
  if (restored != FileStatus::Ok) ReportFileProblem(presenter, restored, workfile::kSections);
  ShowNotice(presenter, engine_text::kWarningTitle,
             JoinLines({engine_text::kChangeNotAppliedLine, engine_text::kEarlierSizesStandLine}),
             box::kOkExclamation);
}

}  // namespace

bool CompareWithSavedResults(StudyState& state, bool againstFirstResults) {
  const std::string& baselineName = againstFirstResults ? workfile::kFirstResults : workfile::kSectionsBeforeChange;
  std::vector<SectionRecord> baseline, current;
  if (SectionFile(state.WorkFile(baselineName)).ReadAll(baseline) != FileStatus::Ok || baseline.empty()) return false;
  if (WorkingSections(state).ReadAll(current) != FileStatus::Ok) return false;
  state.SectionCount = static_cast<int>(current.size());
  static const SectionRecord kNoRecord;
  for (size_t i = 0; i < current.size(); ++i) {
    const SectionRecord& saved = i < baseline.size() ? baseline[i] : kNoRecord;
    if (TrimBlanks(saved.NomiDiam) != TrimBlanks(current[i].NomiDiam)) return true;
  }
  return false;
}

bool ApplyDiameterChange(StudyState& state, MessagePresenter& presenter, DiameterChangeUi& ui) {
  if (!CompareWithSavedResults(state, false)) return false;
  const StudyState before = state;
  const int shownSection = state.CurrentSection;
  state.StatusCode = status::kNone;
  state.DataChanged = true;
  if (state.ViewMode == View::Grid)
    ui.UnloadSectionResultsForm();
  else if (IsFormView(state.ViewMode))
    ui.UnloadResultsGrid();
  ui.ProcessPendingEvents();

  const bool applied = RecalculateAfterChange(state, presenter);
  if (!applied) RollBack(state, presenter, before);

  if (IsFormView(state.ViewMode)) {
    state.CurrentSection = shownSection;
    ui.ShowSectionResults(state);
  } else if (state.ViewMode == View::Grid) {
    ui.ShowGridResults(state);
  } else {
    return applied;
  }
  // The next change is compared with the results of this one.
  if (applied) {
    FileStatus copied =
        CopyFileAtomically(state.WorkFile(workfile::kSections), state.WorkFile(workfile::kSectionsBeforeChange));
    if (copied != FileStatus::Ok) ReportFileProblem(presenter, copied, workfile::kSectionsBeforeChange);
  }
  return applied;
}

}  // namespace flumen
