// The current-file box: name, folder, date and time of the study file being edited, and the
// section-name check.
#pragma once

#include "entry/entry_form.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

class EntryWindows;

class FrmCurFL : public EntryForm {
  Q_OBJECT
 public:
  explicit FrmCurFL(EntryWindows& windows);

  // At the top left corner of the screen, the study file's values filled in.
  void Form_Load();
  // The section-name check; its findings open in the error list.
  void Cmd_Names_Click();
  void Unload();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 public:
  QMenuBar* menuBar;
  QMenu* mnuActs;
  QAction *mnuActs_CheckNames, *mnuActs_Close;
  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
  QPushButton *Cmd_Names, *SSCommand1;

 private:
  EntryWindows& windows_;
};

}  // namespace flumen
