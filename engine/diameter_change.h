// The bookkeeping of pipe sizes changed by hand in the results views: the two snapshots of the
// section file (DATARES.PRV before the change being applied, FIRSTONE.TMP before the first
// change not yet confirmed), the test whether a size differs from one, the recalculation and
// redisplay after a change, and the hand-set mark taken off sizes that are back at their first
// value.
#pragma once

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

// What the bookkeeping asks of the results windows; every step does nothing by default.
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

// Whether some section of DATARES.TMP has another size (NomiDiam without surrounding blanks)
// than the same record of the baseline: FIRSTONE.TMP with `againstFirstResults`, else
// DATARES.PRV. A missing or empty baseline differs in nothing. Sets SectionCount.
bool CompareWithSavedResults(StudyState& state, bool againstFirstResults);

// After a size was changed by hand in DATARES.TMP: when some size differs from DATARES.PRV,
// recalculates the network with the sizes the file holds (sections, circuit stage of the system
// kind, quantities), takes the hand-set mark off sizes that are back at their first results,
// writes the results, sets ResultsValid and DataChanged, shows them in the view in use and makes
// DATARES.TMP the new DATARES.PRV. A recalculation that stops puts DATARES.PRV back in place of
// DATARES.TMP and the study values as they were, says so, and shows the restored results.
// Returns true when the change was applied.
bool ApplyDiameterChange(StudyState& state, MessagePresenter& presenter, DiameterChangeUi& ui);

}  // namespace flumen
