// What every window of Flumen reaches: the study state, the message presenter, the program
// folder, the registry of windows and the menu sound. The program owns one; a test builds its
// own.
#pragma once

#include <QString>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

class MenuSound;
class WindowRegistry;

struct AppContext {
  StudyState state;
  MessagePresenter* presenter = nullptr;
  QString programFolder;  // without trailing separator
  WindowRegistry* windows = nullptr;
  MenuSound* sound = nullptr;

  MessagePresenter& messages() { return *presenter; }
  // The click sound, when sound is on.
  void PlayMenuSound();
  // Shows a numbered message and returns its answer.
  std::string Message(int code) { return Messages(state, *presenter, code); }
};

}  // namespace flumen
