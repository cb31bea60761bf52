// The bill of quantities of the calculated network: pipe length and fittings per size of the
// study's pipe library, the water content of a closed network, and its print and preview
// through the workbook reports.
#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace flumen {

class ReportsWindows;
class SpreadGrid;
struct StudyState;

class FrmStatS : public QWidget {
  Q_OBJECT
 public:
  FrmStatS(ReportsWindows& windows, QWidget* owner);

  // Reads the quantities the last calculation left (STATIST.TMP) and the study's library, and
  // fills the grid and the printer list.
  void Form_Load();
  // Closes and releases the form. Callers go through ReportsWindows.
  void Unload();

  void CmdWater_Click();
  void CmdOK_Click();
  void CmdPreview_Click();
  void Cbo_Printers_Click(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void FillGrid();
  // The refusal when no quantities were loaded; true when there are some.
  bool HasQuantities();
  void RunReport(int dispatcherCode);
  StudyState& state();

  ReportsWindows& windows_;
  bool formLoading_ = false;

 public:
  // Controls, named as the form names them.
  SpreadGrid* fpSpread1;
  QPushButton* CmdWater;
  QPushButton* CmdOK;
  QPushButton* CmdPreview;
  QPushButton* Cmd_Close;
  QLabel* Label1;
  QComboBox* Cbo_Printers;
  QMenu* mnuActs;
  QAction *mnuActs_Preview, *mnuActs_Print, *mnuActs_Close;
};

}  // namespace flumen
