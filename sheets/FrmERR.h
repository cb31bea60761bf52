// The list of what the section grid's completeness check found: one entry per finding of the
// error-list file, which the list takes up; a text copy opens in the desktop's text viewer.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace flumen {

class SheetsWindows;

class FrmERR : public QDialog {
  Q_OBJECT
 public:
  FrmERR(SheetsWindows& windows, QWidget* owner);

  // The findings of ERRORS.TMP into the list and into the text copy; ERRORS.TMP goes.
  void Form_Load();
  // The text copy in the desktop's text viewer; the list stays open.
  void Cmd_Print_Click();

  // The text copy of this showing.
  const QString& copyFile() const { return copyFile_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 public:
  QListWidget* LstERR;
  QPushButton *Cmd_Exit, *Cmd_Print;

 private:
  SheetsWindows& windows_;
  QString copyFile_;
};

}  // namespace flumen
