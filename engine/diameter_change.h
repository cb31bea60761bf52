// The calculation's side of pipe sizes changed by hand in the results views: the two snapshots
// of the section file (DATARES.PRV before the change being applied, FIRSTONE.TMP before the
// first change not yet confirmed), the test whether a size differs from one, the recalculation
// after a change, and the hand-set mark taken off sizes that are back at their first value.
#pragma once

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

// Whether some section of DATARES.TMP has another size (NomiDiam without surrounding blanks)
// than the same record of the baseline: FIRSTONE.TMP with `againstFirstResults`, else
// DATARES.PRV. A missing or empty baseline differs in nothing. Sets SectionCount.
bool CompareWithSavedResults(CalculationState& state, bool againstFirstResults);

// After a size was changed by hand in DATARES.TMP: recalculates the network with the sizes the
// file holds (sections, circuit stage of the system kind, quantities), takes the hand-set mark
// off sizes that are back at their first results, writes the results and sets ResultsValid and
// DataChanged. False when the recalculation stopped (reported; nothing written).
bool RecalculateDiameterChange(CalculationState& state, MessagePresenter& presenter);

// A recalculation after a change stopped: DATARES.PRV is put back in place of DATARES.TMP and
// the user is told that the sizes before the change hold.
void PutBackResultsBeforeChange(const ProgramSession& session, MessagePresenter& presenter);

// The change stands: DATARES.TMP becomes DATARES.PRV, so the next change is compared with it.
void KeepChangeAsBaseline(const ProgramSession& session, MessagePresenter& presenter);

}  // namespace flumen
