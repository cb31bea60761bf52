// Section passes that keep the diameters the records hold: the recalculation after the user
// changed sizes, the winter sections, and the method-B sizing pass.
#pragma once

#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

struct CalcWorkspace;

// Method B sizes every section as method A does and stamps INILAMDA 2.0.
bool SizeAndCalcSectionsB(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// Every section of the workspace recalculated with the magnitude of its InDiameter (a negative
// one is a size set by hand and stays negative), the zeta rows chosen by the record's Material
// class and that diameter; NomiDiam, Area, InDiameter, INILAMDA, SizeLabels and MeanVelocity are
// kept. The quantities are gathered again, each section under the first size of the table with
// exactly its bore (the largest size when none has it). StatusCode -13 after the fluid check,
// -32 after a fault (reported); the sections and the quantities are then unchanged.
bool RecalcSections(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// The winter sections: as RecalcSections on `sections`, at the whole degree of MeanTemperature
// + 0.45 (45.5 °C is taken as 45, 45.6 °C as 46), without quantities.
bool CalcWinterSections(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace,
                        std::vector<SectionRecord>& sections);

}  // namespace flumen
