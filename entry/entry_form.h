// What the entry windows share: the menu bar over the form's column, and an unload that tells
// the family at once and deletes the window once its handlers have returned.
#pragma once

#include <QWidget>

class QMenuBar;
class QVBoxLayout;

namespace flumen {

class EntryForm : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

 signals:
  // The unload has begun: the family forgets the window.
  void unloaded();

 protected:
  // The form's column, with a menu bar named "menuBar" over it.
  QVBoxLayout* ColumnWithMenuBar(QMenuBar*& menuBar);
  // True the first time only: the unload begins.
  bool BeginUnload();
  // The window closes and goes.
  void EndUnload();
  bool unloading() const { return unloading_; }

 private:
  bool unloading_ = false;
};

}  // namespace flumen
