// The numeric box.
#include "common/ui/numeric_line_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include "common/locale_numbers.h"
#include "common/study_state.h"

namespace flumen {

namespace {

// Paste and drop bypass the key filter: the validator holds them to the same characters.
class NumericTextValidator : public QValidator {
 public:
  explicit NumericTextValidator(NumericLineEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& text, int&) const override { return edit_->acceptsText(text) ? Acceptable : Invalid; }

 private:
  const NumericLineEdit* edit_;
};

}  // namespace

NumericLineEdit::NumericLineEdit(const LocaleSeparators& separators, Keys keys, QWidget* parent)
    : QLineEdit(parent), separators_(separators), keys_(keys) {
  setValidator(new NumericTextValidator(this));
}

void NumericLineEdit::setNextField(QWidget* next) {
  QPointer<QWidget> target(next);
  next_ = [target] { return target.data(); };
}

void NumericLineEdit::setNextField(std::function<QWidget*()> chooser) { next_ = std::move(chooser); }

QChar NumericLineEdit::thousandsChar() const {
  return separators_.ThousandsChar > 0 ? QChar(separators_.ThousandsChar) : QLatin1Char(',');
}

bool NumericLineEdit::accepts(QChar c) const {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
  // Either decimal key: a keypad gives "." or "," whatever the desktop.
  if ((keys_ & DecimalChar) && IsDecimalKey(separators_, c.unicode())) return true;
  return (keys_ & MinusSign) && c == QLatin1Char('-');
}

bool NumericLineEdit::acceptsText(const QString& text) const {
  for (QChar c : text)
    if (!accepts(c) && !((keys_ & DecimalChar) && c == thousandsChar())) return false;
  if (!maximum_ && !minimum_) return true;
  const double value = ParseNumber(separators_, text.toStdString());
  return (!maximum_ || value <= *maximum_) && (!minimum_ || value >= *minimum_);
}

// The number as the locale writes it once it is entered: "3.5" typed on a Greek desktop shows
// "3,5".
void NumericLineEdit::showLocaleDecimal() {
  if (keys_ & DecimalChar) rewriteText(QString::fromStdString(WithLocaleDecimal(separators_, text().toStdString())));
}

void NumericLineEdit::rewriteText(const QString& shown) {
  if (shown == text()) return;
  const bool modified = isModified();
  setText(shown);
  setModified(modified);
}

void NumericLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Taken here, so that a dialog's default button does not fire.
    event->accept();
    showLocaleDecimal();
    emit enterPressed();
    QWidget* next = next_ ? next_() : nullptr;
    if (next) next->setFocus(Qt::TabFocusReason);
    else if (!next_) focusNextChild();
    return;
  }
  const QString text = event->text();
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool typesCharacter = !shortcut && !text.isEmpty() && text.at(0).isPrint();
  if (typesCharacter) {
    for (QChar c : text) {
      if (!accepts(c)) {
        event->accept();
        // Said, not only swallowed: a decimal key dropped from a count makes 12,75 into 1275.
        QApplication::beep();
        emit keyRefused();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void NumericLineEdit::focusInEvent(QFocusEvent* event) {
  // A value the form showed grouped is edited without its grouping, so that no edit leaves a
  // "1.815" to be read as 1.815.
  if (keys_ & DecimalChar) rewriteText(QString::fromStdString(UngroupedNumberText(separators_, text().toStdString())));
  QLineEdit::focusInEvent(event);
  emit focusEntered();
  // After the click that brought the focus has placed the cursor.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) selectAll();
  });
}

void NumericLineEdit::focusOutEvent(QFocusEvent* event) {
  showLocaleDecimal();
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) emit focusLeft();
}

}  // namespace flumen
