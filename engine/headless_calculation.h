// A study's working files calculated without windows: the study values are taken from the
// records as when an interrupted run is revived, then the calculate command runs with its
// questions answered. Shared by the headless driver and the build of the example studies.
#pragma once

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

// The system kind from the records' flags, else from the first section's name; a first section
// that does not start at the pump is an open network's.
void SetSystemKindFromRecords(StudyState& state, const SectionRecord& first);

// True when the results were written into the working files.
bool CalculateWorkingStudy(StudyState& state, MessagePresenter& presenter, bool methodA);

}  // namespace flumen
