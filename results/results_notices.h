// Refusals of the results windows that have no number of their own.
#pragma once

#include "common/messages.h"

namespace flumen {

// A row of a list or grid below the last section was chosen for a change.
void ShowNoSectionInRow(MessagePresenter& presenter);
// A row of a size list below the last size of the pipe table was chosen.
void ShowNoSizeInRow(MessagePresenter& presenter);

}  // namespace flumen
