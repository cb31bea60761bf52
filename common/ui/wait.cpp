// Timed pauses.
#include "common/ui/wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace flumen {

// Handles pending events once, then waits in a local event loop until a single-shot timer, rounded
// to milliseconds, quits it.
void WaitSeconds(double seconds) {
  QCoreApplication::processEvents();
  if (seconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000.0 + 0.5), &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace flumen
