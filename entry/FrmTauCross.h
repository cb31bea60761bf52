// The tee and cross picker beside the section editor: the usual tees and crosses drawn with
// their flows, and beside every leg the letter of its case; a letter adds that case's tees to
// the section the editor shows.
#pragma once

#include "entry/entry_form.h"

#include <map>

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

class EntryWindows;

class FrmTauCross : public EntryForm {
  Q_OBJECT
 public:
  explicit FrmTauCross(EntryWindows& windows);

  // The picker and the section editor side by side, centred on the screen as a pair.
  void Form_Load();
  // Closes the picker; the editor is centred again with the focus on its check valves.
  void Unload();
  // Case A..T for the section the editor shows now.
  void ChooseCase(char letter);

  // The letter button and the menu item of a case.
  QPushButton* CaseButton(char letter) const;
  QAction* CaseItem(char letter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 public:
  QMenuBar* menuBar;
  QMenu *mnuTau, *mnuCross, *mnuClose;
  QAction *mnuNothing1, *mnuNothing2, *mnuClose_Close;
  QGroupBox *SSFrame1, *SSFrame2, *SSFrame3, *SSFrame4;
  QPushButton* Cmd_Close;

 private:
  void BuildControls();

  EntryWindows& windows_;
  std::map<char, QPushButton*> buttons_;
  std::map<char, QAction*> items_;
};

}  // namespace flumen
