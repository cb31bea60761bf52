// The action choice before the section editor of a study that has sections: present and
// correct them, or go on entering new ones.
#pragma once

#include "entry/entry_form.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace flumen {

class EntryWindows;

class FrmWhat : public EntryForm {
  Q_OBJECT
 public:
  FrmWhat(EntryWindows& windows, QWidget* owner);

  // Centred, the first option chosen silently.
  void Form_Load();
  // The choice sets the entry mode and opens the section editor.
  void SSCommand1_Click();
  // Back to the main menu without a choice.
  void mnuActs_Unload_Click();
  // Closes the form; back to the main menu unless the section editor took over.
  void Unload(bool backToMainMenu);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  QMenuBar* menuBar;
  QMenu* mnuActs;
  QAction *mnuActs_PresCOR, *mnuActs_Cont, *mnuActs_OK, *mnuActs_Unload;
  QRadioButton *SSOption1, *SSOption2;
  QPushButton* SSCommand1;
  QLineEdit* TxtWait;
  QLabel* Image1;

 private:
  void OptionClicked();

  EntryWindows& windows_;
  bool active_ = false;  // from activation until the choice: the options sound only then
};

}  // namespace flumen
