// Checks of the section names before a calculation: every node or feeding section must exist,
// no two sections may share a code, the pump must feed the first section and the names must
// not form a loop. Findings of the name checks go to the error list ERRORS.TMP.
#pragma once

#include <functional>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

struct CalcWorkspace;

// Closed system, on the section table: every end node must start another section and every
// start node must end another one. Findings: the end-node lines, then the start-node lines.
// StatusCode -1 with findings, else 0 and NamesCheckPending cleared; a one-section network is
// not checked and keeps its status. Returns true when nothing was found.
bool CheckSectionNodes(CalculationState& state, MessagePresenter& presenter);

// Open system, on the section table: no two sections with the same own code, and every
// section after the first fed by an existing section (not by the pump). Status and return as
// CheckSectionNodes.
bool CheckNameDuplicates(CalculationState& state, MessagePresenter& presenter);

// The name check on request: nothing unless DATARES.TMP exists.
// Rebuilds the section table from DATARES.TMP, plays the menu sound when SoundOn, runs the
// check of the system kind and confirms with message 23 when it found nothing. True when it
// wrote findings to the error list.
bool CheckSectionNames(CalculationState& state, MessagePresenter& presenter,
                       const std::function<void()>& playMenuSound = {});

// Open system: every section from the second on must be fed by a section number not above the
// section count. StatusCode -11 with findings, else 0; the error list is renewed either way.
bool CheckMissingFeeders(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace);

// Open system: no section may feed exactly one other section (two sections in series are one
// section). StatusCode -11 when it found such pairs, else 0; the error list is renewed.
bool CheckDifferentNames(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace);

// The shape every calculation relies on, checked on the section table before any flow is
// distributed: closed system, section 1 starts at the pump and no other section does; open
// system, section 1 is fed by the pump; and no loop of sections. A failure shows a message that
// names the section, sets StatusCode -1 and returns false.
bool CheckNetworkShape(CalculationState& state, MessagePresenter& presenter);

// Closed system, after the flows were distributed: the walks reach only the first of two
// sections between the same two nodes, so a second one without a unit of its own is left
// without flow. Such a section is named with the other one (StatusCode -1, false) before the
// calculation would stop on it as a section without flow; parallel units, each with its own
// flow, pass.
bool CheckSectionsEnteredTwice(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace);

}  // namespace flumen
