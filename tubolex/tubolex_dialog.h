// The frame of Tubolex's dialogs: named for the tests, captioned, loaded when first shown, and
// painted with the sunken edge of the editor.
#pragma once

#include <QDialog>

namespace flumen {

class TubolexDialog : public QDialog {
  Q_OBJECT
 public:
  // Without `closeBox` only the dialog's own buttons close it.
  TubolexDialog(QWidget* parent, const char* name, const QString& caption, bool closeBox);

  virtual void Form_Load() = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool loaded_ = false;
};

}  // namespace flumen
