// What every window of Flumen reaches: the study state, the message presenter and the program
// folder. The program owns one; a test builds its own.
#pragma once

#include <QString>

#include "messages.h"
#include "study_state.h"

namespace flumen {

struct AppContext {
  StudyState state;
  MessagePresenter* presenter = nullptr;
  QString programFolder;  // without trailing separator

  MessagePresenter& messages() { return *presenter; }
};

}  // namespace flumen
