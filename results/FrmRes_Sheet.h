// The results grid: every section's results in one row, under the pump and network values;
// the grid twin of the section results form.
#pragma once

#include "results/results_form.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

class KeyPreview;
class SpreadGrid;

class FrmRes_Sheet : public ResultsForm {
  Q_OBJECT
 public:
  // Grid columns.
  enum Column { kName = 1, kLength, kSize, kFlow, kVelocity, kDrop, kAvailable, kColumns = kAvailable };
  static constexpr int kMinimumRows = 20;

  FrmRes_Sheet(ResultsWindows& windows, QWidget* owner);

  void Form_Load() override;
  void Form_Activate() override;
  // Shown again while loaded: the values of the section file as they are now.
  void ShowAgain() override;

  // Public methods other windows call.
  void MakeSpreadHeaders();
  void PutResultsOnSpread();
  void SwapModes();
  // PumpFlow and PumpHead into Text2 and Text4.
  void ShowPumpValues();
  // The section of the active row, 0 when the row holds none.
  int activeSection() const;

  // Commands.
  void Cmd_Back_Click();
  void CmdChD_Click();
  void CmdNewD_Click();
  void CmdDiff_Click();
  void CmdExar_Click();
  void CmdPrn_Click();
  void Cmd_Nodes_Click();
  void SSCommand1_Click();

 protected:
  void CloseBoxPressed() override { Cmd_Back_Click(); }

 private:
  void BuildControls();
  bool KeyDown(QKeyEvent* event);
  void ActiveRowChanged(int row, int previousRow);

 public:
  // Controls, named as the form names them.
  QMenuBar* menuBar;
  QMenu* mnuPrinting;
  QAction* mnuPrinting_Res;
  QLineEdit* TxtThema;
  QGroupBox* SSFrame1;
  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
  QPushButton *Cmd_Back, *CmdPrn, *CmdChD, *CmdNewD, *CmdDiff, *CmdExar, *Cmd_Nodes, *Cmd_Headers, *SSCommand1;
  QLabel* Label2;
  QLabel* Lbl_Total;
  QLabel* LblLIQUID;
  SpreadGrid* fpSpread1;

 private:
  KeyPreview* keys_;
};

}  // namespace flumen
