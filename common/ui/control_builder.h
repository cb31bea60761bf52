// Builds a form's controls from short tables: every control carries its given name as its
// objectName (tests find it by that name), captions and tips as the form gives them.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <initializer_list>

#include "common/ui/numeric_line_edit.h"

namespace flumen {

struct LocaleSeparators;

class ControlBuilder {
 public:
  explicit ControlBuilder(QWidget* parent) : parent_(parent) {}

  // Any control made by its constructor (the parent last), then named.
  template <class Control, class... Args>
  Control* Make(const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent_);
    control->setObjectName(QString::fromLatin1(name));
    return control;
  }

  QPushButton* Button(const char* name, const QString& caption, const QString& tip = QString());
  QLabel* Label(const char* name, const QString& caption);
  QLineEdit* Text(const char* name, int maxLength = 0);
  NumericLineEdit* Number(const char* name, const LocaleSeparators& separators, NumericLineEdit::Keys keys);
  QCheckBox* Check(const char* name, const QString& caption);
  QRadioButton* Option(const char* name, const QString& caption);
  QComboBox* Combo(const char* name);
  QListWidget* List(const char* name);
  QGroupBox* Frame(const char* name, const QString& caption = QString());

  // Menu items from a table of names and captions, in order; an empty name is a separator.
  struct MenuItem {
    const char* name;
    QString caption;
  };
  static QList<QAction*> MenuItems(QMenu* menu, std::initializer_list<MenuItem> items);

 private:
  QWidget* parent_;
};

}  // namespace flumen
