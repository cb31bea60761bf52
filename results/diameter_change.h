// A pipe size changed by hand in a results view: the view not in use unloaded, the network
// recalculated with the sizes the section file holds, and the results shown again.
#pragma once

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

// What the change asks of the results windows; every step does nothing by default.
class DiameterChangeUi {
 public:
  virtual ~DiameterChangeUi() = default;
  // The results view not in use is unloaded before the recalculation: the section-by-section
  // form FrmRes, or the results grid FrmRes_Sheet.
  virtual void UnloadSectionResultsForm() {}
  virtual void UnloadResultsGrid() {}
  // Lets pending window events run once.
  virtual void ProcessPendingEvents() {}
  // FrmRes shows section CurrentSection of DATARES.TMP (ShowSectionResults).
  virtual void ShowSectionResults(StudyState& state) {}
  // FrmRes_Sheet: PumpFlow and PumpHead into its pump boxes ("#,##0.00"), then its grid refilled
  // from DATARES.TMP (PutResultsOnSpread).
  virtual void ShowGridResults(StudyState& state) {}
};

// After a size was changed by hand in DATARES.TMP: when some size differs from DATARES.PRV,
// unloads the view not in use, recalculates (RecalculateDiameterChange), shows the results in
// the view in use and makes DATARES.TMP the new DATARES.PRV. A recalculation that stops puts
// DATARES.PRV back in place of DATARES.TMP and the study values as they were, says so, and
// shows the restored results. CurrentSection stays the section the user was at. Returns true
// when the change was applied.
bool ApplyDiameterChange(StudyState& state, MessagePresenter& presenter, DiameterChangeUi& ui);

}  // namespace flumen
