// The main menu's study commands: pipe kind, title, new, save, open, exit, the data and results
// commands, printing, the node report, the manual and the recent files.
#include "shell/FrmBsMnu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/message_codes.h"
#include "common/messages.h"
#include "common/new_study.h"
#include "common/recent_files.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/text_util.h"
#include "common/ui/form_services.h"
#include "common/ui/pipe_library_model.h"
#include "common/ui/program_folder.h"
#include "common/ui/viewer_launch.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/flow_distribution.h"
#include "shell/FrmEditor.h"
#include "shell/shell_texts.h"

namespace flumen {

namespace {
const QString kManualFile = QString::fromStdString(kManualFileName);
const std::string& kNoticeTitle = shell_text::kWarningTitle;
}  // namespace

// --- Pipe kind, sound, title --------------------------------------------------------------

void FrmBsMnu::Cbo_PipeKind_Click(int row) {
  if (formLoading_) return;
  StudyState& s = context_.state;
  int old = s.PipeTableNo;
  int number = pipeKinds_->numberAt(row);
  if (LoadPipeLibraryHead(s, number, &context_.messages()) != FileStatus::Ok) {
    SelectPipeKind(old);
    return;
  }
  s.PipeTableNo = number;
  if (number == old) return;
  s.DataChanged = true;
  s.ResultsValid = false;
  // Only an existing section file takes the new library; none is created.
  FileStatus status = StampPipeLibrary(s, number);
  if (status != FileStatus::Missing) ReportFileProblem(context_.messages(), status, workfile::kSections);
}

void FrmBsMnu::ChkSound_Click() { context_.state.SoundOn = ChkSound->isChecked(); }

void FrmBsMnu::StudyThema_Local() {
  TxtEpik->show();
  // The edit takes the label's place while the title is edited.
  LblThema->hide();
  TxtThema->show();
  TxtThema->setText(QString::fromStdString(TrimBlanks(context_.state.StudyTitle)));
  CmdThemaOK->show();
  TxtThema->setFocus();
  TxtThema->selectAll();
}

void FrmBsMnu::Cmd_Thema_Click() {
  TxtThema->show();
  StudyThema_Local();
}

void FrmBsMnu::CmdThemaOK_Click() {
  if (TrimBlanks(TxtThema->text().toStdString()).empty()) {
    TxtThema->setFocus();
    return;
  }
  AcceptTitle();
  TxtThema->hide();
  LblThema->setText(QString::fromStdString(TrimBlanks(context_.state.StudyTitle)));
  LblThema->show();
}

void FrmBsMnu::AcceptTitle() {
  StudyState& s = context_.state;
  context_.PlayMenuSound();
  std::string old = s.StudyTitle;
  s.StudyTitle = TrimBlanks(TxtThema->text().toStdString());
  TxtEpik->show();
  TxtThema->show();
  CmdThemaOK->hide();
  Cmd_Thema->setFocus();
  if (s.StudyTitle == old) return;
  const std::string title = s.StudyTitle;
  FileStatus status = StampEverySection(s, [&title](SectionRecord& r, int) { r.Thema = title; });
  if (status == FileStatus::Ok) s.DataChanged = true;
  if (status != FileStatus::Missing) ReportFileProblem(context_.messages(), status, workfile::kSections);
}

void FrmBsMnu::OpenTitleEntry() {
  context_.PlayMenuSound();
  StudyThema_Local();
}

// --- New study, save, open, exit ----------------------------------------------------------

// The one test of unsaved work, for the new study and the exits alike: the study's own changes
// and the edits its windows hold (a grid's rows, the section shown, units stored before the end
// of entries). "YES" takes the windows' edits into the working files and saves the study.
bool FrmBsMnu::SettleUnsavedChanges() {
  StudyState& s = context_.state;
  if (!s.DataChanged && !context_.windows->HoldsEdits()) return true;
  std::string reply = context_.Message(msg::kSaveChanges);
  s.Answer.clear();
  if (reply == answer::kYes) return context_.windows->StoreEdits() && SaveStudy(s, context_.messages(), ui_);
  if (reply == answer::kNo) {
    s.DataChanged = false;
    return true;
  }
  return false;
}

bool FrmBsMnu::LeaveStudy() {
  if (!SettleUnsavedChanges()) {
    emit studyKept();
    return false;
  }
  // Settled: the windows close without their own closing steps, so none asks again or writes
  // into the files of a study that is gone.
  context_.windows->UnloadAll();
  return true;
}

void FrmBsMnu::Cmd_New_Click() {
  if (!LeaveStudy()) return;
  ResetStudyData(context_.state, [this] { context_.PlayMenuSound(); });
  LblThema->clear();
  OpenTitleEntry();
}

void FrmBsMnu::Mnu_New_Click() {
  if (!LeaveStudy()) return;
  ResetStudyData(context_.state);
  LblThema->clear();
  StudyThema_Local();
}

void FrmBsMnu::Cmd_Save_Click() {
  if (LookIfNoPipeSystem()) {
    context_.Message(msg::kNoPipeKind);
    return;
  }
  SaveStudy(context_.state, context_.messages(), ui_);
}

// The open commands: the save-before-open prompt and the open-by-title window, both of the
// study-file windows.
void FrmBsMnu::Cmd_Open_Click() { context_.windows->Show(QStringLiteral("FrmOpenSave"), true); }

bool FrmBsMnu::ExitStudy() {
  StudyState& s = context_.state;
  if (leaving_) return true;
  context_.PlayMenuSound();
  if (!LeaveStudy()) return false;
  ShowWait();
  ResetStudyData(s);
  RemoveWorkFile(s, workfile::kLiquid);
  HideWait();
  leaving_ = true;
  emit studyClosed();
  return true;
}

bool FrmBsMnu::Exiting() {
  if (leaving_) return true;
  if (!LeaveStudy()) return false;
  DeleteWorkFiles(context_.state);
  leaving_ = true;
  return true;
}

// --- Data and results commands ------------------------------------------------------------

bool FrmBsMnu::SectionsExist() {
  SectionFileState found = ProbeSectionFile(context_.state);
  if (found == SectionFileState::Damaged)
    ReportFileProblem(context_.messages(), FileStatus::BadLength, workfile::kSections);
  return found == SectionFileState::Present;
}

void FrmBsMnu::OpenTerminalUnitsData() {
  StudyState& s = context_.state;
  context_.PlayMenuSound();
  if (!HasWorkFile(s, workfile::kSections)) {
    context_.Message(msg::kNoData);
    return;
  }
  s.ReviewMode = true;
  context_.windows->Show(s.IsOpenSystem ? QStringLiteral("FrmYpodo") : QStringLiteral("FrmSoma"));
}

void FrmBsMnu::OpenGeneralData() {
  StudyState& s = context_.state;
  context_.PlayMenuSound();
  s.SectionsEntered = SectionsExist();
  if (s.SectionsEntered && s.StudyTitle.empty()) {
    context_.Message(msg::kNoTitle);
    return;
  }
  s.ReviewMode = s.SectionsEntered;
  context_.windows->Show(QStringLiteral("FrmIntro"));
}

void FrmBsMnu::OpenSectionsData() {
  StudyState& s = context_.state;
  context_.PlayMenuSound();
  if (s.SectionsEntered) {
    context_.windows->Show(QStringLiteral("FrmWhat"));
    return;
  }
  if (s.StudyTitle.empty()) {
    context_.Message(msg::kNoTitle);
    return;
  }
  if (s.MeanVelocity == 0 || s.MeanTemperature == 0) {
    context_.Message(msg::kNoGeneralData);
    return;
  }
  if (s.IsClosedSystem || s.IsOpenSystem) context_.windows->Show(QStringLiteral("FrmData"));
}

void FrmBsMnu::Cmd_Sect_Click() {
  StudyState& s = context_.state;
  if (s.StudyTitle.empty()) {
    context_.Message(msg::kNoTitle);
    return;
  }
  s.SectionsEntered = SectionsExist();
  if (!gridMode()) {
    OpenSectionsData();
    return;
  }
  if (!s.SectionsEntered && (s.MeanVelocity == 0 || s.MeanTemperature == 0)) {
    context_.Message(msg::kNoGeneralData);
    return;
  }
  s.ReviewMode = s.SectionsEntered;
  context_.windows->Show(QStringLiteral("FrmData_Sheet"));
}

void FrmBsMnu::OpenResults() {
  StudyState& s = context_.state;
  if (!JudgeResults(s)) {
    context_.Message(msg::kNoResults);
    return;
  }
  context_.PlayMenuSound();
  s.ViewMode = View::Grid;
  context_.windows->Show(QStringLiteral("FrmRes_Sheet"));
}

// Sections without results of their data as it stands (never calculated, or changed since):
// message 305 asks for the calculation; 301 would claim changed diameters, which are settled
// before the results are left.
void FrmBsMnu::ResultsCommand() {
  if (!JudgeResults(context_.state)) {
    context_.Message(SectionsExist() ? msg::kNotCalculated : msg::kNoResults);
    return;
  }
  if (LookIfNoPipeSystem()) {
    context_.Message(msg::kNoPipeKind);
    return;
  }
  OpenResults();
}

void FrmBsMnu::Cmd_Res_Click() { ResultsCommand(); }

void FrmBsMnu::Mnu_Results_Click() { ResultsCommand(); }

void FrmBsMnu::Cmd_Winter_Click() {
  StudyState& s = context_.state;
  if (LookIfNoPipeSystem()) {
    context_.Message(msg::kNoPipeKind);
    return;
  }
  if (!HasWorkFile(s, workfile::kUnits)) return;
  if (JudgeResults(s)) context_.windows->Show(QStringLiteral("FrmWinter"), true);
  else context_.Message(msg::kWinterNeedsSummer);
}

// Every print entry needs a section file with sections (a missing or empty one is refused).
bool FrmBsMnu::PrintPreconditions(int noDataCode, bool needResults, bool testPipeKind) {
  if (!SectionsExist()) {
    context_.Message(noDataCode);
    return false;
  }
  if (needResults && !JudgeResults(context_.state)) {
    context_.Message(msg::kNoResults);
    return false;
  }
  if (testPipeKind && LookIfNoPipeSystem()) {
    context_.Message(msg::kNoPipeKind);
    return false;
  }
  return true;
}

void FrmBsMnu::PrintData(bool askRoute, bool testPipeKind) {
  if (!PrintPreconditions(msg::kNoData, false, testPipeKind)) return;
  context_.state.PrintKind = 1;
  context_.windows->Show(askRoute ? QStringLiteral("FrmXLorNOT") : QStringLiteral("FrmPRNR1"), true);
}

void FrmBsMnu::PrintResults(bool askRoute, bool testPipeKind) {
  if (!PrintPreconditions(msg::kNoResults, true, testPipeKind)) return;
  context_.state.PrintKind = 2;
  context_.windows->Show(askRoute ? QStringLiteral("FrmXLorNOT") : QStringLiteral("FrmPRNR1"), true);
}

void FrmBsMnu::Cmd_Nodes_Click() {
  StudyState& s = context_.state;
  WriteSectionsFlows(s, context_.messages());
  if (!HasWorkFile(s, workfile::kSectionsFlows)) return;
  FrmEditor::OpenTextReport(context_, QString::fromStdString(s.WorkFile(workfile::kSectionsFlows).string()), this,
                            viewers_.textFile);
}

// The manual of the program folder, else the one shipped with the program (a program folder
// seeded by an older version has none); a missing manual or viewer is said, not kept silent.
void FrmBsMnu::CmdManual_Click() {
  const StudyState& s = context_.state;
  QString manual = QString::fromStdString(s.WorkFile(kManualFileName).string());
  const QString shipped = ShippedDataFolder();
  if (!QFileInfo::exists(manual) && !shipped.isEmpty() && QFileInfo::exists(shipped + QLatin1Char('/') + kManualFile))
    manual = shipped + QLatin1Char('/') + kManualFile;
  if (!QFileInfo::exists(manual)) {
    ShowNotice(context_.messages(), kNoticeTitle, NoManualText(manual), box::kOkExclamation);
    return;
  }
  if (!viewers_.document || !viewers_.document(manual))
    ShowNotice(context_.messages(), kNoticeTitle, NoDocumentViewerText(manual), box::kOkExclamation);
}

// --- Recent files ------------------------------------------------------------------------

void FrmBsMnu::ShowRecentFiles() {
  switch (ProbeRecentFiles(context_.state)) {
    case RecentListState::Missing:
      ShowNotice(context_.messages(), shell_text::kRecentFilesTitle, JoinLines({shell_text::kNoRecentFilesLine}),
                 box::kOkInformation);
      return;
    case RecentListState::Empty: return;
    case RecentListState::Present: context_.windows->Show(QStringLiteral("FrmRecFiles_S"), true); return;
  }
}

}  // namespace flumen
