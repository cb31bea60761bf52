// The print dialog of the data and of the results: on the workbook route the printer, a
// preview or a saved workbook copy; on the program's own route the printer or a file. It keeps
// the kind of report it opened for, whatever another window does meanwhile.
#pragma once

#include <QDialog>
#include <QString>

#include <filesystem>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace flumen {

class DLOpbar;
class ReportsWindows;
struct StudyState;

class FrmPRNR1 : public QDialog {
  Q_OBJECT
 public:
  FrmPRNR1(ReportsWindows& windows, QWidget* parent);

  void Form_Load();
  // Runs the unload steps once, then closes and releases the dialog. Callers go through
  // ReportsWindows, which forgets the instance first.
  void Unload();

  // The form's caption for a kind of report, a system kind and the route flags: the program
  // route is tested first.
  static QString CaptionFor(int printKind, bool openSystem, bool programRoute);

  void OptPRN_Click();
  void OptFile_Click();
  void Cbo_Printers_Click(int index);
  void Chk_XL_Click();
  void Cmd3_Click();
  void Cmd_Client_Click();
  void CmdOK_Click();
  void CmdPreview_Click();

  // The dispatcher code of the workbook route: print or preview, or a saved copy when the
  // workbook option is shown and ticked.
  int OutputMode(bool preview) const;
  int printKind() const { return printKind_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Shift+Escape: the workbook-copy option
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void Form_Unload();
  StudyState& state();
  bool WorkbookCopySet() const;
  // Asks before a workbook copy is written, naming it; false when the user declined.
  bool ConfirmWorkbookCopy();
  std::filesystem::path WorkbookCopyPath();
  void RunWorkbookReport(int mode);
  void ProgramRouteOK();
  // The save-file chooser (1: a text or record file, 2: a workbook copy); false when cancelled,
  // which changes nothing.
  bool WhichFile(int mode);
  // The dialog's own boxes: 1 overwrite, 3 workbook copy, 4 no file name. Returns the answer.
  std::string PRNMessages(int code);
  void ShowWait(const QString& text);
  void HideProgress();

  ReportsWindows& windows_;
  int printKind_ = 0;
  bool formLoading_ = false;
  bool unloaded_ = false;

 public:
  // Controls, named as the form names them.
  QLineEdit* TxtThema;
  QLabel* Label6;
  QGroupBox* Frame2;
  QRadioButton* OptPRN;
  QLabel* Label1;
  QLabel* Label7;
  QComboBox* Cbo_Printers;
  QLabel* Label2;
  QScrollBar* VScroll1;
  QLabel* Lbl21;
  QRadioButton* OptFile;
  QLabel* Label3;
  QLabel* Label4;
  QComboBox* Cmb21;
  QLabel* Label5;
  QLineEdit* Txt21;
  QPushButton* Cmd3;
  QCheckBox* Chk_XL;
  QPushButton* CmdOK;
  QPushButton* CmdPreview;
  QPushButton* CmdCancel;
  QPushButton* Cmd_Client;
  QLabel* Image1;
  QLabel* LblWait;
  QLabel* LblCount;
  DLOpbar* DLOpbar1;
  QFrame* Line1;
  QMenu* mnuActs;
  QAction *mnuActs_Preview, *mnuActs_Print, *mnuActs_Cancel;
};

}  // namespace flumen
