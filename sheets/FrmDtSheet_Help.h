// The key help of the section grid: the grid's keys, one line each.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace flumen {

class FrmDtSheet_Help : public QDialog {
  Q_OBJECT
 public:
  explicit FrmDtSheet_Help(QWidget* owner);

  // The 32 lines of the list.
  static QStringList HelpLines();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 public:
  QListWidget* LstHelp;
  QLabel* Image1;
  QPushButton* Cmd_OK;
};

}  // namespace flumen
