// The copy run of the copy tool: the chosen studies with their companions measured, the target
// checked, and every set copied into the target folder with the progress shown.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/app_context.h"
#include "common/file_services.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/study_copy.h"
#include "common/working_study.h"
#include "common/ui/DLOpbar.h"
#include "common/ui/wait.h"
#include "studyfiles/FrmCopy.h"
#include "studyfiles/folder_lists.h"
#include "studyfiles/studyfiles_texts.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

using studyfiles_text::kCopyTitle;
// Each file shows in the progress for a moment before it is copied, and the full bar stays a
// moment before the progress is cleared; seconds.
constexpr double kPauseBeforeEachFile = 0.1;
constexpr double kPauseAtTheEnd = 0.3;

void Yield() { QCoreApplication::processEvents(); }

}  // namespace

std::int64_t FrmCopy::SizeOfRest(const std::string& mainPath) {
  std::int64_t rest = 0;
  std::vector<CopyMember> members = StudySetMembers(mainPath);
  for (size_t i = 1; i < members.size(); ++i) rest += static_cast<std::int64_t>(members[i].size);
  return rest;
}

void FrmCopy::CmdGo_Click() {
  if (copying_) return;
  if (CboTitles->count() == 0) {
    CopyMessages(5);
    return;
  }
  LblWait->show();
  // A save there that was interrupted is completed first, as every opener of the folder does; a
  // folder whose set cannot be made whole is refused (said) and nothing is copied.
  const QString source = WithSeparator(DirList1->path());
  if (!CompleteInterruptedSaves(source.toStdString(), context_.messages())) {
    LblWait->hide();
    return;
  }
  // Collecting: every chosen main file with the companions it has now.
  std::vector<RunEntry> run;
  std::vector<std::string> failures;
  double total = 0;
  for (const QString& name : FileList->selectedNames()) {
    const std::string main = (source + name).toStdString();
    std::uintmax_t size = 0;
    if (FileLength(main, size) != FileStatus::Ok) {
      failures.push_back(FileProblemText(FileStatus::Missing, name.toStdString()));
      continue;
    }
    total += static_cast<double>(size) + static_cast<double>(SizeOfRest(main));
    run.push_back({main, name.toStdString()});
  }
  setWindowTitle(kCopyToolCaption + QStringLiteral("  (%1  Bytes)").arg(QString::fromStdString(FormatNumber(context_.state, total, 0))));

  auto stop = [&] {
    LblWait->hide();
    ReportFailures(failures);
  };
  if (run.empty()) return stop();
  // A set copied onto itself would be lost half-way: refused.
  if (SameFolder(DirList1->path().toStdString(), targetFolder_.toStdString())) {
    LblWait->hide();
    ShowNotice(context_.messages(), kCopyTitle,
               JoinLines({studyfiles_text::kSameFolderLine, studyfiles_text::kOtherTargetLine}),
               box::kOkCritical);
    return;
  }
  // The target is a folder a save writes into: what was left half-written there is made whole first.
  std::error_code error;
  if (fs::is_directory(targetFolder_.toStdString(), error) &&
      !CompleteInterruptedSaves(targetFolder_.toStdString(), context_.messages())) {
    LblWait->hide();
    return;
  }
  // The room on the volume of the folder chosen (the target folder may not exist yet).
  const std::string volume = DirList2->path().toStdString();
  if (static_cast<double>(DiskTotalBytes(volume)) < total) {
    LblWait->hide();
    CopyMessages(1);
    return;
  }
  if (static_cast<double>(DiskFreeBytes(volume)) < total) {
    LblWait->hide();
    CopyMessages(2);
    return;
  }
  LblWait->hide();
  if (!KeepOnlyReplacedSets(run)) return stop();
  CopyMessages(3);
  const bool go = context_.state.Answer == answer::kYes;
  context_.state.Answer.clear();
  if (!go) {
    Yield();
    CmdCancel->setEnabled(true);
    CmdGo->setEnabled(true);
    return stop();
  }
  LblWait->show();
  const std::vector<fs::path> copied = CopyRun(run, total, failures);
  ShowFilesWritten(context_.messages(), studyfiles_text::kCopiedTitle, studyfiles_text::kCopiedLine, copied);
  ReportFailures(failures);
}

// A set the target already holds is replaced only after the user said so.
bool FrmCopy::KeepOnlyReplacedSets(std::vector<RunEntry>& run) {
  std::vector<RunEntry> kept;
  for (const RunEntry& entry : run) {
    if (StudySetPresentIn(entry.main, targetFolder_.toStdString())) {
      DoubleBeep(context_.messages());
      std::string reply = ShowNotice(context_.messages(), kCopyTitle,
                                     JoinLines({studyfiles_text::AlreadyThereLine(entry.name),
                                                targetFolder_.toStdString(), studyfiles_text::kReplaceQuestionLine}),
                                     box::kYesNoCritical);
      if (reply != answer::kYes) continue;
    }
    kept.push_back(entry);
  }
  run = std::move(kept);
  return !run.empty();
}

std::vector<fs::path> FrmCopy::CopyRun(const std::vector<RunEntry>& run, double total,
                                       std::vector<std::string>& failures) {
  std::vector<fs::path> copied;
  copying_ = true;
  Yield();
  CmdCancel->setEnabled(false);
  CmdGo->setEnabled(false);
  LblWait->setText(QStringLiteral("... Παρακαλώ, Περιμένετε ..."));
  DLOpbar1->setMin(0);
  DLOpbar1->setMax(total);
  DLOpbar1->setValue(0);
  for (QLabel* label : {LblBarValue, LblPerCent, LblCopyWhat}) label->show();
  LblBarValue->clear();
  const fs::path target = targetFolder_.toStdString();
  double done = 0;
  for (const RunEntry& entry : run) {
    Yield();
    DLOpbar1->show();
    Yield();
    if (!fs::is_directory(target) && !CreateFolderPath(target)) {
      ShowNotice(context_.messages(), studyfiles_text::kProgramName, JoinLines({studyfiles_text::kPathNotMadeLine}), 0);
      LblWait->hide();
      CmdCancel->setEnabled(true);
      CmdGo->setEnabled(true);
      copying_ = false;
      return copied;
    }
    // The members as they stand now, read whole: a companion gone since the measuring is not
    // copied. A folder whose set can no longer be made whole (said) ends the run.
    StudySetCopy set;
    fs::path failed;
    const std::optional<FileStatus> read = ReadStudySetWhole(entry.main, context_.messages(), set, failed);
    if (!read) break;
    if (*read != FileStatus::Ok) {
      failures.push_back(FileProblemText(*read, failed.filename().string()));
      continue;
    }
    FileStatus status = CopyStudySet(set, target, [&](const CopyMember& member) {
      done += static_cast<double>(member.size);
      ShowProgress(done, total, member.path.filename().string());
      WaitSeconds(kPauseBeforeEachFile);
    }, failed);
    if (status != FileStatus::Ok) failures.push_back(FileProblemText(status, failed.filename().string()));
    else copied.push_back(target / set.members.front().path.filename());
  }
  EndProgress(total);
  return copied;
}

// A file counts as done when its copy begins.
void FrmCopy::ShowProgress(double done, double total, const std::string& file) {
  const LocaleSeparators& separators = context_.state;
  Yield();
  DLOpbar1->setValue(done);
  Yield();
  const double percent = total > 0 ? std::round(std::min(done, total) / total * 100 * 100) / 100 : 100;
  LblBarValue->setText(QString::fromStdString(FormatNumber(separators, DLOpbar1->Value(), 0) + " από < " +
                                              FormatNumber(separators, total, 0) + " >"));
  LblPerCent->setText(QString::fromStdString(NumberToText(separators, static_cast<float>(percent)) + " %"));
  LblCopyWhat->setText(QStringLiteral("Αντιγραφή του : ") + QString::fromStdString(file));
  for (QLabel* label : {LblBarValue, LblPerCent, LblCopyWhat}) label->repaint();
}

void FrmCopy::EndProgress(double total) {
  Yield();
  Yield();
  DLOpbar1->setValue(total);
  Yield();
  WaitSeconds(kPauseAtTheEnd);
  for (QWidget* w : {static_cast<QWidget*>(DLOpbar1), static_cast<QWidget*>(LblBarValue),
                     static_cast<QWidget*>(LblPerCent), static_cast<QWidget*>(LblWait),
                     static_cast<QWidget*>(LblCopyWhat)})
    w->hide();
  CmdCancel->setEnabled(true);
  CmdGo->setEnabled(true);
  copying_ = false;
  Yield();
  DirList2->Refresh();
}

// Nothing fails silently: every file that was not copied is named.
void FrmCopy::ReportFailures(const std::vector<std::string>& failures) {
  if (failures.empty()) return;
  std::vector<std::string> lines{studyfiles_text::kNotCopiedLine};
  lines.insert(lines.end(), failures.begin(), failures.end());
  ShowNotice(context_.messages(), kCopyTitle, JoinLines(lines), box::kOkCritical);
}

}  // namespace flumen
