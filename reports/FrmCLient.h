// The author register's window: the authors in the user's order, the choice of the author
// printed on every report, new names, corrections, deletions, copies of the current author,
// reordering by dragging, and the change of the register's password.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "report/author_register.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace flumen {

struct AppContext;

class FrmCLient : public QDialog {
  Q_OBJECT
 public:
  // `authors` as the register holds it; `password` the one the user opened it with (empty for
  // a register without one), forgotten when the window closes.
  FrmCLient(AppContext& context, report::AuthorRegister authors, std::string password, QWidget* parent);
  ~FrmCLient() override;

  void Cmd_OK_Click();
  void Cmd_New_Click();
  void Cmd_COR_Click();
  void Cmd_Del_Click();
  void Cmd_Copy_Click();
  void Cmd_Lock_Click();
  void Lst_Names_Click();

  // The names of the list, in its order.
  std::vector<std::string> Names() const;

  QGroupBox* SSFrame2;
  QLabel* SSPanel1;
  QPushButton* Cmd_Copy;
  QGroupBox* SSFrame1;
  QLabel* Lbl_Client;
  QLineEdit* Txt_Client;
  QLabel* LblNoChars;
  QListWidget* Lst_Names;
  QLabel* Label1;
  QLineEdit* Txt_Pass;
  QPushButton* Cmd_New;
  QPushButton* Cmd_COR;
  QPushButton* Cmd_Del;
  QPushButton* Cmd_Lock;
  QPushButton* Cmd_OK;
  QPushButton* Cmd_Exit;
  QFrame* Shape1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void Form_Load();
  void Form_Unload();
  // The pending new name or correction, once Accept confirms it; false when Accept stops.
  bool FinishEdit();
  void ChooseAuthor();
  void ReturnToIdle();
  void SetNameBoxEditable(bool editable);
  void ShowCharacterCount();
  void ToggleCharacterCount();
  // The register written with the list as it stands; a failure is reported.
  bool SaveRegister();
  std::string PanelName() const;

  AppContext& context_;
  report::AuthorRegister authors_;
  std::vector<std::string> savedNames_;  // the names as the file holds them
  bool NewMode = false;
  bool CorrectMode = false;
  bool DeleteMode = false;
  int CorrectIndex = 0;
  int DragIndex = -1;
  int DropIndex = -1;
  QString DragText;
  bool unloaded_ = false;
};

}  // namespace flumen
