// Key preview of a form.
#include "common/ui/key_preview.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace flumen {

// An event filter on the whole application hands key presses aimed at one form to a handler before
// the target control sees them, noting that control in receiver_. The free functions serve such
// handlers: KeyCharacter and IsRealKey classify a key, and PressButtonForEnter decides from the
// receiver whether Enter clicks a button.
KeyPreview::KeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler)
    : QObject(form), form_(form), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
  // qApp is null once the application object is gone, which a form can outlive.
  if (qApp) qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  // Qt also sends key presses to the window object, which is no widget; the type check drops those
  // and makes the cast below valid.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // Only keys inside this form count, not those of a dialog the form opened. A key the handler
  // leaves alone may come by again as it propagates to the parent controls.
  if (widget->window() != form_->window() || (widget != form_ && !form_->isAncestorOf(widget))) return false;
  // Set before the call, so that the handler can already ask receiver().
  receiver_ = widget;
  return handler_(static_cast<QKeyEvent*>(event));
}

char32_t KeyCharacter(const QKeyEvent* event) {
  const int key = event->key();
  // Codes below Key_Escape are Unicode values, with letters in upper case: "a" and "A" both give
  // 'A'.
  if (key > 0 && key < Qt::Key_Escape) return static_cast<char32_t>(key);
  const QString text = event->text();
  return text.isEmpty() ? 0 : static_cast<char32_t>(text.at(0).unicode());
}

bool IsRealKey(const QKeyEvent* event) {
  switch (event->key()) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return false;
    default: return true;
  }
}

bool PressButtonForEnter(const QKeyEvent* event, QWidget* receiver, QPushButton* defaultButton) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  // The keypad modifier is not in the mask, so the keypad's Enter counts too.
  if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  QWidget* focus = receiver;
  QPushButton* button = qobject_cast<QPushButton*>(focus);
  if (!button) {
    const bool takesEnter = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
                            qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
                            qobject_cast<QComboBox*>(focus) || qobject_cast<QAbstractItemView*>(focus);
    if (takesEnter) return false;
    button = defaultButton;
  }
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

}  // namespace flumen
