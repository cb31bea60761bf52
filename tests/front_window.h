// Whether a window stays in front of the window it was opened from on a desktop with a stacking
// window manager, as far as the program decides it (what its native window tells the window
// manager), and a watch over a window as it opens, modal or not.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace flumen::testing {

// Empty when `window` stays above `opener`: its native window is transient for the opener's
// window and of a type that Qt's X11 plug-in marks as transient for the window manager (it marks
// no window of the plain Qt::Window type, whatever its parent). Otherwise what is wrong.
inline QString StackingFault(const QWidget* window, const QWidget* opener) {
  const QString name = window->objectName();
  const QWindow* handle = window->windowHandle();
  if (!window->isWindow() || !handle) return name + QStringLiteral(": no window of its own");
  const QWindow* expected = opener->window()->windowHandle();
  if (handle->transientParent() != expected)
    return name + QStringLiteral(": transient for %1, not %2")
                      .arg(handle->transientParent() ? handle->transientParent()->objectName() : QStringLiteral("none"),
                           expected ? expected->objectName() : QStringLiteral("none"));
  switch (handle->type()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::Drawer:
      return {};
    default:
      return name + QStringLiteral(": of window type %1, which the window manager is not told stays over its owner")
                        .arg(int(handle->type()), 0, 16);
  }
}

constexpr int kActivationWaitMs = 3000;  // a window not active by then never becomes so

// The visible window, or form, of that name; none when there is no such.
inline QWidget* Shown(const QString& name) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// Waits for the window of that name to show, however it opens (modal or not), and notes whether
// it stays over its opener and whether it becomes the active window; a modal window is then
// closed (by `close`, else as its close box does), so that the command that opened it comes back.
class FrontCheck {
 public:
  FrontCheck(QString window, QString opener, std::function<void(QWidget*)> close = {})
      : window_(std::move(window)), opener_(std::move(opener)), close_(std::move(close)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  bool done() const { return done_; }
  bool active() const { return active_; }
  const QString& fault() const { return fault_; }

 private:
  void Poll() {
    QWidget* window = done_ ? nullptr : Shown(window_);
    if (!window) return;
    if (!clock_.isValid()) {
      clock_.start();
      QWidget* opener = Shown(opener_);
      fault_ = opener ? StackingFault(window, opener) : opener_ + QStringLiteral(" is not shown");
    }
    active_ = QApplication::activeWindow() == window;
    if (!active_ && clock_.elapsed() < kActivationWaitMs) return;
    done_ = true;
    if (!window->isModal()) return;
    if (close_) close_(window);
    else if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
    else window->close();
  }

  QString window_, opener_;
  std::function<void(QWidget*)> close_;
  QTimer timer_;
  QElapsedTimer clock_;
  QString fault_;
  bool active_ = false, done_ = false;
};

}  // namespace flumen::testing
