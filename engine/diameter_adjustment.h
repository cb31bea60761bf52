// Method B's re-sizing: every circuit other than the critical one gets smaller pipes where they
// keep it within the pressure available at the point where it leaves the critical circuit, so
// less excess pressure is left to throttle. Sections of the critical circuit never change.
#pragma once

#include <string>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

struct CalcWorkspace;

// Closed system, after BuildClosedCircuits on the method-B sizing: for every unit whose circuit
// is not the critical one, the target is the AvaiPres of the branch section (the last section
// it shares with the critical circuit from the pump on) less the drops of the return sections
// it shares with it; its own sections, from the return end back to the branch, each one size
// smaller when the new friction rate keeps the target rate, no circuit through the section
// exceeds the pump head and the circuit stays within the target. A section is tried once per
// run. Accepted sizes move the section in the quantities. A fault is reported (StatusCode -32,
// false).
bool AdjustClosedDiameters(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// Open system, after CalcOpenCircuits by method B: for every outlet whose circuit is not the
// critical one, its sections after the branch section, from the outlet back, each one size
// smaller when the new friction rate keeps the target rate, the sum of the drops and lifts so
// far stays within the branch's AvaiPres less the outlet's flow pressure, and the feeding
// section's pressure still covers the section's flow pressure. The last section tried gets its
// AvaiPres again. Accepted sizes move the section in the quantities. Faults as above.
bool AdjustOpenDiameters(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

}  // namespace flumen
