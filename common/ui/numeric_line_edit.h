// The numeric box of every form: a key filter that takes only the characters the box allows,
// a validator that holds pasted or dropped text to the same characters, Enter moving to the
// next field, and the whole text selected when the box gets the focus.
#pragma once

#include <QLineEdit>

#include <functional>
#include <optional>

namespace flumen {

struct LocaleSeparators;

class NumericLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Digits are always allowed; these add the decimal keys ("." and ",", shown as the locale's
  // decimal character once the number is entered) or the minus sign.
  enum Key { DigitsOnly = 0x0, DecimalChar = 0x1, MinusSign = 0x2 };
  Q_DECLARE_FLAGS(Keys, Key)

  // The decimal and thousands characters are read at each key.
  NumericLineEdit(const LocaleSeparators& separators, Keys keys, QWidget* parent = nullptr);

  // Where Enter sends the focus; without one, the next control in the tab order.
  void setNextField(QWidget* next);
  // The field is chosen when Enter is pressed (a field that may be disabled, say).
  void setNextField(std::function<QWidget*()> chooser);

  // The largest number the box takes (a 16-bit count, say); a key or a paste that would pass
  // it is not taken.
  void setMaximum(double maximum) { maximum_ = maximum; }
  // The smallest, for a box that takes the minus sign.
  void setMinimum(double minimum) { minimum_ = minimum; }

  // Whether a typed character is taken.
  bool accepts(QChar c) const;
  // Whether a whole text (pasted, dropped) may stand in the box: the characters a key may type,
  // and the thousands character of a number shown grouped.
  bool acceptsText(const QString& text) const;

 signals:
  // A character key was swallowed (the box has beeped, as every refused key does).
  void keyRefused();
  void enterPressed();
  void focusEntered();
  // The focus moved to another control of the window (not to another window or a pop-up).
  void focusLeft();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QChar thousandsChar() const;
  void showLocaleDecimal();
  // Another text of the same number: the flag of a typed change stays as it was.
  void rewriteText(const QString& shown);

  const LocaleSeparators& separators_;
  Keys keys_;
  std::function<QWidget*()> next_;
  std::optional<double> maximum_;
  std::optional<double> minimum_;
};

}  // namespace flumen

Q_DECLARE_OPERATORS_FOR_FLAGS(flumen::NumericLineEdit::Keys)
