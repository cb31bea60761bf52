// The study-file dialog: in create mode the user names the file under which the study is saved
// and the dialog saves the set; in recall mode the user picks a main file and the dialog opens
// it. Drive, folder and file lists stand in a window of the program's own.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace flumen {

class DriveList;
class FolderList;
class StudyFileList;
class StudyOpening;

class FrmFileOS : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Create, Recall };

  // The mode is given by the caller (it follows DataChanged when the dialog is asked for).
  FrmFileOS(StudyOpening& opening, Mode mode, QWidget* parent = nullptr);
  ~FrmFileOS() override;

  Mode mode() const { return mode_; }
  // Recall mode closed through the switch to the open-by-title window.
  bool titleListRequested() const { return titleListRequested_; }

  // Handlers, public as the form's procedures are.
  void CmdOK_Click();
  void CmdExit_Click();
  void CmdClassic_Click();
  void CmdPrePath_Click();
  void Cmd_DefaultPath_Click();

  // The name box's rule for one typed character: what a file name may hold.
  static bool IsNameCharacter(QChar c, int decimalChar);

  QLineEdit* TxtFileName;
  DriveList* DrvList;
  FolderList* DirList;
  StudyFileList* FilList;
  QLabel* LblPathName;
  QLabel* LblNameNote;  // a word on a character left out of the name, or a name cut
  QLabel* LblThema;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QPushButton* Cmd_DefaultPath;
  QPushButton* CmdPrePath;
  QPushButton* CmdOK;  // "CmdΟΚ" as its objectName
  QPushButton* CmdExit;
  QPushButton* CmdClassic;
  QFrame* Frame3D1;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The close box is Cancel.
  void reject() override;
  void done(int result) override;

 private:
  void BuildControls();
  void Form_Load();
  void DirList_Change(const QString& folder);
  void DrvList_Change(const QString& root);
  void TxtFileName_Change(const QString& text);
  void FilList_Click();
  // A name the dialog puts in the name box (the mask, the study's title, a file picked): no word
  // on what the box would refuse typed.
  void ShowName(const QString& name);
  // The folder shown, with a trailing separator.
  QString ShownFolder() const;
  QString Mask() const;
  // The file name typed or picked, checked as a whole; empty with the refusal shown when it
  // cannot name a file.
  QString CheckedName();
  void SaveInto(const QString& name);

  StudyOpening& opening_;
  const Mode mode_;
  QString defaultFolder_;
  QString currentTitle_;  // the current study's file title
  bool titleListRequested_ = false;
  bool showingName_ = false;
};

}  // namespace flumen
