// What every family of windows does alike.
#include "app/window_family.h"

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

// show() goes first, since raise and activateWindow bring nothing forward while the window is
// still hidden.
void RaiseWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void RequestCurrentFileInfo(AppContext& context) {
  const StudyState& s = context.state;
  // Returns ahead of the sound, so a refused request stays silent.
  if (s.StudyFileName.empty() || !HasWorkFile(s, workfile::kSections)) return;
  context.PlayMenuSound();
  if (context.windows) context.windows->Show(QStringLiteral("FrmCurFL"));
}

}  // namespace flumen
