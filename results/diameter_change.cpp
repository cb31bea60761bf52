// A pipe size changed by hand, as the results views see it.
#include "results/diameter_change.h"

#include "engine/diameter_change.h"

namespace flumen {
namespace {

bool IsFormView(View view) { return view == View::None || view == View::Form; }

}  // namespace

bool ApplyDiameterChange(StudyState& state, MessagePresenter& presenter, DiameterChangeUi& ui) {
  if (!CompareWithSavedResults(state, false)) return false;
  const StudyState before = state;
  state.StatusCode = status::kNone;
  state.DataChanged = true;
  if (state.ViewMode == View::Grid)
    ui.UnloadSectionResultsForm();
  else if (IsFormView(state.ViewMode))
    ui.UnloadResultsGrid();
  ui.ProcessPendingEvents();

  const bool applied = RecalculateDiameterChange(state, presenter);
  if (!applied) {
    // The results before the change come back, with the study values as they were.
    state = before;
    PutBackResultsBeforeChange(state, presenter);
  }

  if (IsFormView(state.ViewMode)) {
    ui.ShowSectionResults(state);
  } else if (state.ViewMode == View::Grid) {
    ui.ShowGridResults(state);
  } else {
    return applied;
  }
  if (applied) KeepChangeAsBaseline(state, presenter);
  return applied;
}

}  // namespace flumen
