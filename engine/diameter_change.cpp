// The calculation after a pipe size was changed by hand in the results views.
#include "engine/diameter_change.h"

#include <cmath>
#include <vector>

#include "common/file_io.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/dispatcher.h"
#include "engine/engine_texts.h"
#include "engine/workspace.h"

namespace flumen {
namespace {


// A section whose bore is back at the one the first results gave it takes their value: a size
// the calculation chose loses the hand-set mark, one the first results already held as set by
// hand (a negative bore, which no magnitude equals) keeps its own. Sections without a first
// result keep their mark.
void RestoreDiameterSigns(const ProgramSession& session, std::vector<SectionRecord>& sections) {
  std::vector<SectionRecord> first;
  if (SectionFile(session.WorkFile(workfile::kFirstResults)).ReadAll(first) != FileStatus::Ok) return;
  for (size_t i = 0; i < sections.size() && i < first.size(); ++i)
    if (std::fabs(sections[i].InDiameter) == first[i].InDiameter) sections[i].InDiameter = first[i].InDiameter;
}

}  // namespace

bool RecalculateDiameterChange(CalculationState& state, MessagePresenter& presenter) {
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

void PutBackResultsBeforeChange(const ProgramSession& session, MessagePresenter& presenter) {
  FileStatus restored =
      CopyFileAtomically(session.WorkFile(workfile::kSectionsBeforeChange), session.WorkFile(workfile::kSections));
  if (restored != FileStatus::Ok) ReportFileProblem(presenter, restored, workfile::kSections);
  ShowNotice(presenter, engine_text::kWarningTitle,
             JoinLines({engine_text::kChangeNotAppliedLine, engine_text::kEarlierSizesStandLine}),
             box::kOkExclamation);
}

bool CompareWithSavedResults(CalculationState& state, bool againstFirstResults) {
  const std::string& baselineName = againstFirstResults ? workfile::kFirstResults : workfile::kSectionsBeforeChange;
  std::vector<SectionRecord> baseline, current;
  if (SectionFile(state.WorkFile(baselineName)).ReadAll(baseline) != FileStatus::Ok || baseline.empty()) return false;
  if (WorkingSections(state).ReadAll(current) != FileStatus::Ok) return false;
  state.SectionCount = static_cast<int>(current.size());
  return SizesDiffer(baseline, current);
}

void KeepChangeAsBaseline(const ProgramSession& session, MessagePresenter& presenter) {
  FileStatus copied =
      CopyFileAtomically(session.WorkFile(workfile::kSections), session.WorkFile(workfile::kSectionsBeforeChange));
  if (copied != FileStatus::Ok) ReportFileProblem(presenter, copied, workfile::kSectionsBeforeChange);
}

}  // namespace flumen
