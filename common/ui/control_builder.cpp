// Builds a form's controls from short tables.
#include "common/ui/control_builder.h"

#include "common/ui/form_services.h"

namespace flumen {

QPushButton* ControlBuilder::Button(const char* name, const QString& caption, const QString& tip) {
  auto* button = Make<QPushButton>(name, caption);
  if (!tip.isEmpty()) button->setToolTip(tip);
  // Enter in a field moves to the next field; it never presses a button by default. Enter on
  // the button presses it.
  button->setAutoDefault(false);
  // The event filter installed here belongs to the button and swallows plain Enter and Return even
  // while the button is disabled, so neither key reaches the form from it.
  PressOnEnter(button);
  return button;
}

QLabel* ControlBuilder::Label(const char* name, const QString& caption) { return Make<QLabel>(name, caption); }

QLineEdit* ControlBuilder::Text(const char* name, int maxLength) {
  auto* box = Make<QLineEdit>(name);
  // Zero or less keeps the line edit's own limit; passing 0 on would leave a box that takes no
  // text.
  if (maxLength > 0) box->setMaxLength(maxLength);
  return box;
}

NumericLineEdit* ControlBuilder::Number(const char* name, const LocaleSeparators& separators,
                                        NumericLineEdit::Keys keys) {
  // Make adds the parent after these arguments, so their order must match the control's
  // constructor.
  return Make<NumericLineEdit>(name, separators, keys);
}

QCheckBox* ControlBuilder::Check(const char* name, const QString& caption) { return Make<QCheckBox>(name, caption); }

QRadioButton* ControlBuilder::Option(const char* name, const QString& caption) {
  return Make<QRadioButton>(name, caption);
}

QComboBox* ControlBuilder::Combo(const char* name) { return Make<QComboBox>(name); }

QListWidget* ControlBuilder::List(const char* name) { return Make<QListWidget>(name); }

QGroupBox* ControlBuilder::Frame(const char* name, const QString& caption) { return Make<QGroupBox>(name, caption); }

// The list returned leaves separators out, so its indexes can differ from the table's: names "a",
// "", "b" give two actions, with "b" at index 1.
QList<QAction*> ControlBuilder::MenuItems(QMenu* menu, std::initializer_list<MenuItem> items) {
  QList<QAction*> actions;
  for (const MenuItem& item : items) {
    // The null test must come before the name is read; a separator's caption is ignored.
    if (!item.name || !*item.name) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(QString::fromLatin1(item.name));
    actions.append(action);
  }
  return actions;
}

}  // namespace flumen
