// Which calculation steps run, in which order, for the system kind and the chosen method; the
// single-section network; the recalculation with the sizes the records hold; and the one write
// of the results when a run has succeeded.
#pragma once

#include <vector>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

struct CalcWorkspace;

// The calculation of the network in the workspace, in memory: the general data into every
// section, then by system kind and SimpleMethod (a closed study is always method A):
// closed A: sizing, then the balancing unless SingleBranch;
// closed B: method-B sizing, the closed circuits and their re-sizing;
// open A: sizing, the open circuits;
// open B: method-B sizing, the open circuits and their re-sizing.
// Method B ends with a pass over the final sizes: every section recalculated with its size, the
// circuit stage again, the quantities and size labels of the final sizes.
// A stop leaves StatusCode -13 (fluid) or -32 (reported fault) and false.
bool RunCalculation(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// A network of the single record "ANT/ANT": the pump values are that section's own (its flow,
// its drop, nothing left over, itself the critical circuit). False, and nothing changed, for any
// other network. The summer and the winter circuits alike.
bool SetSingleSectionPump(CalculationValues& values, std::vector<SectionRecord>& sections);
void SetSingleSectionPump(CalculationState& state, CalcWorkspace& workspace);

// The single-section calculation: the capacity check (a refusal ends it: message 300,
// StatusCode -1), the calculation, the pump values of the section.
bool CalcNetwork(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// The recalculation after sizes were changed by hand, in memory: every section with the size it
// holds, then the circuit stage of the system kind (the single-section pump values for a closed
// SingleBranch network, the open circuits by method A), whatever method produced the results.
// The section table is rebuilt from the sections; the unit table is the one in the state.
// CurrentSection is left as it was.
bool RecalculateWithGivenDiameters(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// The same on the working files: loads them, recalculates and saves the results. On success
// ResultsValid and DataChanged are set; a stop writes nothing.
bool RecalculateStudy(CalculationState& state, MessagePresenter& presenter);

// No result that is not a finite number is written or shown: the pump values, every number of
// the sections and of the quantities. Otherwise the run stops as a fault (fault 6, StatusCode
// -32) and gives false.
bool ResultsFinite(CalculationState& state, MessagePresenter& presenter, const std::vector<SectionRecord>& sections);

// Writes the results of a successful run as one replacement: SOMATA.TMP when the units were
// rebuilt, STATIST.TMP when there are quantities, and with the sections the critical circuit
// SEQUENT.TMP (removed when there is none), DATARES.TMP last. Results that are not finite stop
// the run first (see ResultsFinite) and nothing is written. A failed write is reported, leaves
// every file as it was, StatusCode -1 and false.
bool SaveCalculationResults(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

}  // namespace flumen
