// The reset of the shared state for a new study.
#pragma once

#include <functional>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

// Deletes the working files, clears the study's values and writes a fresh LIQUID.TMP with
// water. `playMenuSound` is called first when sound is on. Returns the status of the fluid
// file's write.
FileStatus ResetStudyData(StudyState& state, const std::function<void()>& playMenuSound = {});

// The values of the reset alone, leaving the working files as they are: for opening another
// study, whose files replace the working files only once it has been read.
void ResetStudyValues(StudyState& state);

}  // namespace flumen
