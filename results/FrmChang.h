// The change of diameters of selected sections: the network's sections beside the sizes of
// the pipe table; one size applied to every selected section, recalculated on return.
#pragma once

#include "common/records.h"
#include "results/results_form.h"

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

class SpreadGrid;

class FrmChang : public ResultsForm {
  Q_OBJECT
 public:
  static constexpr int kMinimumSectionRows = 21;
  static constexpr int kMinimumSizeRows = 22;

  FrmChang(ResultsWindows& windows, QWidget* owner);

  void Form_Load() override;
  // The size of the table list's active row into every selected section.
  void CmdChange_Click();
  // Back to the results: the view refilled, the changes recalculated, the form unloaded.
  void CmdBack_Click();

 protected:
  void CloseBoxPressed() override { CmdBack_Click(); }
  // Shown, both lists take the width of their columns: a changed size's bore ("[ -21,6 ]") is
  // never clipped.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void FillSections();
  void FillSizes();

  std::vector<SectionRecord> sections_;
  std::vector<TubeRecord> sizes_;
  bool changed_ = false;  // a size was written since the form opened

 public:
  // Controls, named as the form names them.
  QMenuBar* menuBar;
  QMenu* mnuActs;
  QAction *mnuActs_Change, *mnuActs_Back;
  QLineEdit* TxtProgram;
  QLabel* Image1;
  QLineEdit* Text1;
  QLineEdit* Text2;
  SpreadGrid* fpSpread1;
  SpreadGrid* fpSpread2;
  QLabel* LblWait;
  QPushButton* CmdChange;
  QPushButton* CmdBack;
};

}  // namespace flumen
