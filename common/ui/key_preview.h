// A form that sees every key pressed in it before its controls do.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace flumen {

// Calls `handler` for every key pressed while the focus is on the form or one of its controls
// (those added later too); a handler that returns true consumes the key.
class KeyPreview : public QObject {
  Q_OBJECT
 public:
  KeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler);
  ~KeyPreview() override;

  // The control the key being handled was sent to.
  QWidget* receiver() const { return receiver_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  std::function<bool(QKeyEvent*)> handler_;
  QWidget* receiver_ = nullptr;
};

// The key's character: the letter of a letter key on any layout (by its key code), else the
// first character of its text; 0 for a key without either.
char32_t KeyCharacter(const QKeyEvent* event);
// A key that is not only Shift, Ctrl, Alt, AltGr or Meta.
bool IsRealKey(const QKeyEvent* event);

// Enter as a form expects it: a button that has the key is pressed; any other control that
// does not take Enter itself (a text box, list or combo box does) passes it to the form's
// default button, when there is one. True when a button was pressed.
bool PressButtonForEnter(const QKeyEvent* event, QWidget* receiver, QPushButton* defaultButton);

}  // namespace flumen
