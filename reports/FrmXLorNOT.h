// The choice of print route: the workbook reports, or the program's own print database (open
// only to those the author register lets in).
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace flumen {

class ReportsWindows;

class FrmXLorNOT : public QDialog {
  Q_OBJECT
 public:
  FrmXLorNOT(ReportsWindows& windows, QWidget* parent);

  // Sets one route flag and closes; the program route only when the register lets the user
  // in, otherwise the form stays open.
  void CmdOK_Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ReportsWindows& windows_;

 public:
  QGroupBox* SSFrame1;
  QRadioButton* OptXL;
  QRadioButton* OptCRW;
  QPushButton* CmdOK;
  QLabel* LblWait;
};

}  // namespace flumen
