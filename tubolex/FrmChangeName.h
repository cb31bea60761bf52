// The rename dialog: any kind of the folder gets a new name in every one of its entries. Several
// renames can be made before it is closed.
#pragma once

#include "tubolex/tubolex_dialog.h"

#include <set>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

struct TubolexContext;
class PipeLibraryModel;

class FrmChangeName : public TubolexDialog {
  Q_OBJECT
 public:
  // `savedKind`: the number of the editor's kind, shown first; 0 for none.
  FrmChangeName(TubolexContext& context, int savedKind, QWidget* editor);

  void Form_Load() override;
  void FindThisTubeFiles();
  void CboKind_Click(int row);
  void CmdOK_Click();

  // The numbers of the kinds renamed while the dialog was open.
  const std::set<int>& RenamedKinds() const { return renamed_; }

 public:
  QComboBox* CboKind;
  QLineEdit* TxtOldName;
  QLineEdit* TxtNewName;
  QLabel* LblWhat;
  QPushButton* CmdOK;

 private:
  // Shows entry 1's name of the kind as the old name.
  void ShowOldName(int number);

  TubolexContext& context_;
  QWidget* editor_;
  PipeLibraryModel* kinds_;
  int savedKind_;
  int oldNameKind_ = 0;  // the kind whose old name is shown, which the command rewrites
  std::set<int> renamed_;
};

}  // namespace flumen
