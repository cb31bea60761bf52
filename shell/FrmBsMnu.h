// The main menu: the hub from which every command of the work on a study starts.
#pragma once

#include <QStyle>
#include <QWidget>
#include <memory>

#include "common/ui/viewer_launch.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

struct AppContext;
class KeyPreview;
class MenuSound;
class PipeLibraryModel;
class StudyFileUi;

class FrmBsMnu : public QWidget {
  Q_OBJECT
 public:
  FrmBsMnu(AppContext& context, StudyFileUi& ui, QWidget* parent = nullptr);
  ~FrmBsMnu() override;

  void Form_Load();
  void Form_Activate();

  // Public methods other windows call.
  void AcceptTitle();
  bool LookIfNoPipeSystem();
  void StudyThema_Local();

  // The command bodies shared by the buttons, menu items and pop-up items.
  void OpenTerminalUnitsData();
  void OpenGeneralData();
  void OpenSectionsData();
  void OpenResults();
  // False when the user kept the study (Cancel, or a save that did not happen).
  bool ExitStudy();
  void OpenTitleEntry();
  // Before the program ends: the study settled, its windows closed and its working files
  // deleted. False keeps the program open (Cancel, or a save that did not happen).
  bool Exiting();

  // The controls other windows switch.
  void ShowWait();
  void HideWait();
  void ShowFluidCaption(const QString& caption);
  void SelectPipeKind(int libraryNumber);
  void HideTitleEntry();
  // After another study was opened: its title, pipe kind, fluid and kind captions.
  void ShowOpenedStudy();
  bool gridMode() const;
  // The outside programs of the manual and the node report.
  void setViewers(Viewers viewers) { viewers_ = std::move(viewers); }
  // The library number of the kind the list shows, 0 for none.
  int shownPipeKind() const;

  // Command handlers.
  void Cmd_New_Click();
  void Mnu_New_Click();
  void Cmd_Thema_Click();
  void CmdThemaOK_Click();
  void Cmd_Sect_Click();
  void Cmd_Res_Click();
  void Mnu_Results_Click();
  void Cmd_Winter_Click();
  void PrintData(bool askRoute, bool testPipeKind);
  void PrintResults(bool askRoute, bool testPipeKind);
  void Cmd_Save_Click();
  void Cmd_Open_Click();
  void Cmd_Nodes_Click();
  void CmdManual_Click();
  void Cbo_PipeKind_Click(int row);
  void ChkSound_Click();
  // The calculate command.
  void Cmd_Calc_Click();

 signals:
  void studyClosed();  // ExitStudy finished: back to the start form
  void studyKept();    // the user kept the study at the save question
  void versionBoxRequested();
  void currentFileBoxRequested();
  void fluidLibraryRequested();
  void studyFolderRequested();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // The close box takes the exit road.
  void closeEvent(QCloseEvent* event) override;

 private:
  bool Form_KeyDown(QKeyEvent* event);
  void BuildControls();
  void BuildMenus();
  QPushButton* CommandButton(const QString& name, const QString& caption, const QString& hint,
                             QStyle::StandardPixmap icon = QStyle::SP_CustomBase);
  void ConnectCommands();
  void SetKindCaptions();
  void FillPipeKinds();
  // The pipe kinds read again from the folder, the kind shown kept (a vanished one is said so).
  void RelistPipeKinds();
  // Asks message 130 when anything is unsaved; false when the user keeps the study.
  bool SettleUnsavedChanges();
  // Settles the study and closes its windows; false when the user keeps it.
  bool LeaveStudy();
  bool PrintPreconditions(int noDataCode, bool needResults, bool testPipeKind);
  // The section file: missing or empty (an empty one is deleted) gives false.
  bool SectionsExist();
  void ShowPopup(const QPoint& globalPos);
  void ShowRecentFiles();
  void ResultsCommand();

  AppContext& context_;
  StudyFileUi& ui_;
  std::unique_ptr<MenuSound> sound_;
  PipeLibraryModel* pipeKinds_;
  bool noPipeSystem_ = false;
  bool formLoading_ = false;
  Viewers viewers_;
  KeyPreview* keys_ = nullptr;
  bool leaving_ = false;  // the exit road has settled the study; the menu may close
  int imageMouseButton_ = 0;

 public:
  // Controls, named as the form names them (tests find them by objectName too).
  QLineEdit* TxtProgram;
  QLabel* Label1;
  QLabel* Image1;
  QLineEdit* Text3;
  QLineEdit* Txt_System;
  QLineEdit* Txt_Ixod;
  QComboBox* Cbo_PipeKind;
  QCheckBox* ChkSound;
  QCheckBox* ChkDataKind;
  QLineEdit* TxtEpik;
  QLineEdit* TxtThema;
  QLabel* LblThema;
  QPushButton* CmdThemaOK;
  QLineEdit* TxtWait;
  QGroupBox* SSFrame1;
  QPushButton* Cmd_Ixod;
  QPushButton *Cmd_New, *Cmd_Thema, *Cmd_GenData, *Cmd_Sect, *Cmd_Somata, *Cmd_Calc, *Cmd_Winter, *Cmd_Res;
  QPushButton *Cmd_PrnData, *Cmd_PrnRes, *Cmd_Save, *Cmd_Open, *Cmd_Exit, *CmdFF, *CmdCopyFiles, *CmdLiquid;
  QPushButton *CmdManual, *Cmd_Nodes;
  QMenuBar* menuBar;
  QMenu *Mnu_File, *Mnu_PresCor, *Mnu_Print, *Mnu_Calc, *mnuPUForm;
  QAction *Mnu_Thema, *Mnu_DataG, *Mnu_DataS, *Mnu_Open, *Mnu_Save, *Mnu_New, *Mnu_RecentFiles, *Mnu_Exit;
  QAction *Mnu_General, *Mnu_Sections, *Mnu_Grilles, *Mnu_Results, *Mnu_PrintD, *Mnu_PrintR, *Mnu_Mean, *Mnu_Avail;
  QAction *mnuPUForm_Open, *mnuPUForm_Save, *mnuPUForm_Thema, *mnuPUForm_Gen, *mnuPUForm_Sect, *mnuPUForm_Som;
  QAction *mnuPUForm_PrintD, *mnuPUForm_PrintR, *mnuPUForm_PresR, *mnuPUForm_Calc;
};

}  // namespace flumen
