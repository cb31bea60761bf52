// The pump and network summary: the pump's flow and head, the kind of system, the pipe kind,
// the fluid's mean temperature and velocity and the calculation method.
#pragma once

#include "results/results_form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

class FrmResGn : public ResultsForm {
  Q_OBJECT
 public:
  FrmResGn(ResultsWindows& windows, QWidget* owner);

  void Form_Load() override;
  void Form_Activate() override;
  // Every opening reads the section file afresh.
  void ShowAgain() override { Form_Load(); }

  // The detailed results.
  void SSCommand1_Click();
  void Cmd_Nodes_Click();
  void ChkSoundRG_Click();

 protected:
  // The summary has no return command: its close box only closes it.
  void CloseBoxPressed() override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();

 public:
  // Controls, named as the form names them.
  QLineEdit* TxtProgram;
  QLabel* Image1;
  QLineEdit* TxtEpik;
  QLineEdit* TxtThema;
  QLineEdit* TxtKind;
  QLineEdit* TxtPipes;
  QLabel* LblWay;
  QGroupBox* Frame1;
  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
  QCheckBox* ChkSoundRG;
  QPushButton* SSCommand1;
  QPushButton* Cmd_Nodes;
};

}  // namespace flumen
