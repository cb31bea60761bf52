// The section results form: one section's results at a time under the pump and network values;
// the form twin of the results grid.
#pragma once

#include "results/results_form.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

class KeyPreview;

class FrmRes : public ResultsForm {
  Q_OBJECT
 public:
  FrmRes(ResultsWindows& windows, QWidget* owner);

  void Form_Load() override;
  void Form_Activate() override;
  void ShowAgain() override { ShowSectionResults(); }

  // Public methods other windows call.
  // Shows record CurrentSection of DATARES.TMP.
  void ShowSectionResults();
  // Code 1: the key help; any other code only beeps twice.
  void MessagesResults(int code);
  void SwapModes();
  // PumpFlow and PumpHead into Text2 and Text4.
  void ShowPumpValues();

  // Navigation.
  void CmdFirst_Click();
  void CmdPrev_Click();
  void CmdNext_Click();
  void CmdLast_Click();
  void CmdGoTo_Click();
  // Buttons that settle pending changes first.
  void CmdPump_Click();
  void CmdDiff_Click();
  void CmdExar_Click();
  void CmdPrn_Click();
  // Diameter changes.
  void CmdChD_Click();
  void CmdNewD_Click();
  void MenuChangeOne();
  void MenuChangeMass();
  // Menu commands that act at once.
  void MenuPump();
  void MenuWorstBranch();
  void MenuQuantities();
  void MenuPrint();
  void MenuSound();
  void Cmd_Nodes_Click();
  void SSCommand1_Click();
  void CmdBack_Click();

 protected:
  void Form_Unload() override;
  void CloseBoxPressed() override { CmdBack_Click(); }
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void ConnectCommands();
  bool KeyDown(QKeyEvent* event);
  void MoveTo(int section);

 public:
  // Controls, named as the form names them.
  QMenuBar* menuBar;
  QMenu *mnuResPres, *mnuPrinting, *mnuChangeDiam, *mnuPUForm;
  QAction *mnuResPres_First, *mnuResPres_Prev, *mnuResPres_Next, *mnuResPres_Last, *mnuResPres_GoTo;
  QAction *mnuResPres_Pump, *mnuResPresd_Dif, *mnuResPres_Prom, *mnuResPres_Sound, *mnuResPres_Back;
  QAction *mnuPrinting_Res, *mnuChangeDiam_One, *mnuChangeDiam_Mass;
  QAction *mnuPUForm_First, *mnuPUForm_Prev, *mnuPUForm_Next, *mnuPUForm_Last, *mnuPUForm_GoTo, *mnuPUForm_Pump;
  QAction *mnuPUForm_Diff, *mnuPUForm_Prom, *mnuPUForm_PrintR, *mnuPUForm_ChCur, *mnuPUForm_ChMass;
  QLineEdit* TxtThema;
  QLabel* LblProgram;
  QGroupBox* SSFrame1;
  QGroupBox* SSFrame2;
  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
  QLineEdit *Text11, *Text12, *Text13, *Text14, *Text15, *Text16, *Text17, *Text18, *Text19, *Text20;
  QLineEdit *Text21, *Text22, *Text23, *Text24;
  QLabel *Label, *Lbl_aa, *Label1, *Lbl_Total, *LblLIQUID;
  QCheckBox* ChkSoundR;
  QPushButton *CmdFirst, *CmdPrev, *CmdNext, *CmdLast, *CmdGoTo, *CmdPump, *CmdDiff, *CmdExar, *CmdPrn;
  QPushButton *CmdChD, *CmdNewD, *Cmd_Nodes, *SSCommand1, *CmdBack;

 private:
  KeyPreview* keys_;
};

}  // namespace flumen
