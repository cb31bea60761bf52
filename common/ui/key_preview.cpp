// Key preview of a form.
#include "common/ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace flumen {

KeyPreview::KeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler)
    : QObject(form), form_(form), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
  if (qApp) qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // Only keys inside this form count, not those of a dialog the form opened. A key the handler
  // leaves alone may come by again as it propagates to the parent controls.
  if (widget->window() != form_->window() || (widget != form_ && !form_->isAncestorOf(widget))) return false;
  return handler_(static_cast<QKeyEvent*>(event));
}

}  // namespace flumen
