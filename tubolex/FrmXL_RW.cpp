// The workbook exchange dialog. An import is checked whole before any kind file is touched, and
// the kind file is then replaced in one step.
#include "tubolex/FrmXL_RW.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/pipe_library.h"
#include "common/program_settings.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/greek_qt_texts.h"
#include "tubolex/kind_workbook.h"
#include "tubolex/tubolex_context.h"
#include "tubolex/tubolex_texts.h"

namespace flumen {

namespace {
// The folder sits under the program folder. CmdGo_Click creates it, and the dialogs of both
// directions start in it.
const char kExchangeFolder[] = "XLFiles";
const char kWorkbookFilter[] = "Αρχεία Φύλλου Εργασίας (*.xlsx)";
const char kWorkbookSuffix[] = ".xlsx";
const char kNewKindItem[] = "< Νέος Τύπος Σωλήνων >";
}  // namespace

// The replacement row starts hidden and is shown only while the import option is chosen. The
// buttons are connected through clicked, which Qt emits for a user's click but not for setChecked,
// so code that sets an option must also call its handler.
FrmXL_RW::FrmXL_RW(TubolexContext& context, int chosenKind, QWidget* parent)
    : TubolexDialog(parent, "FrmXL_RW", QStringLiteral("ΔΕΔΟΜΕΝΑ ΣΩΛΗΝΩΝ"), true), context_(context), chosenKind_(chosenKind) {
  ControlBuilder make(this);
  Opt1 = make.Option("Opt1", QStringLiteral("ΔΗΜΙΟΥΡΓΙΑ ΑΡΧΕΙΟΥ MS EXCEL, ΜΕ ΤΑ ΔΕΔΟΜΕΝΑ"));
  Opt2 = make.Option("Opt2", QStringLiteral("ΑΝΑΓΝΩΣΗ ΑΡΧΕΙΟΥ MS EXCEL ΜΕ ΔΕΔΟΜΕΝΑ"));
  LblReplace = make.Label("Label1", QStringLiteral("Σε Αντικατάσταση του Αρχείου Σωλήνων : "));
  Combo1 = make.Combo("Combo1");
  CmdGo = PictureButton(this, QStringLiteral("CmdGo"), QStyle::SP_DialogApplyButton, QStringLiteral(" Go On ..."));
  LblWait = make.Label("LblWait", QStringLiteral("... Παρακαλώ, Περιμένετε ..."));
  LblWait->setAlignment(Qt::AlignCenter);
  LblWait->hide();
  LblReplace->hide();
  Combo1->hide();
  auto* replace = new QHBoxLayout;
  replace->addWidget(LblReplace);
  replace->addWidget(Combo1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Opt1);
  layout->addWidget(Opt2);
  layout->addLayout(replace);
  layout->addWidget(CmdGo, 0, Qt::AlignCenter);
  layout->addWidget(LblWait);
  connect(Opt1, &QRadioButton::clicked, this, &FrmXL_RW::Opt1_Click);
  connect(Opt2, &QRadioButton::clicked, this, &FrmXL_RW::Opt2_Click);
  connect(CmdGo, &QPushButton::clicked, this, &FrmXL_RW::CmdGo_Click);
  setFixedSize(520, 200);
}

// Chooses the direction from the kind the editor passed in: with a kind on screen the export is
// preselected, with 0 there is nothing to export and only the import remains. Each branch calls
// the click handler itself, because setChecked does not trigger it and the replacement row would
// keep its former state.
void FrmXL_RW::Form_Load() {
  CenterForm(this);
  if (chosenKind_ != 0) {
    Opt1->setChecked(true);
    Opt1_Click();
  } else {
    Opt1->setEnabled(false);
    Opt2->setChecked(true);
    Opt2_Click();
  }
}

void FrmXL_RW::Opt1_Click() {
  LblReplace->hide();
  Combo1->hide();
}

void FrmXL_RW::Opt2_Click() {
  LblReplace->show();
  Combo1->show();
  // Emptied first, since each click on the option fills the list again from the folder and the
  // names would otherwise repeat. The refill also returns the choice to row 0, so a file is
  // replaced only if the user picks it after the last click.
  Combo1->clear();
  // The first line stands for a new kind, the others for the kind file it replaces.
  Combo1->addItem(QString::fromUtf8(kNewKindItem));
  for (const std::string& name : PipeLibraryFileNames(context_.folder())) Combo1->addItem(QString::fromStdString(name));
  Combo1->setCurrentIndex(0);
}

QString FrmXL_RW::ExchangeFolder() const {
  return QString::fromStdString((context_.folder() / kExchangeFolder).string());
}

// The file dialog, asking before it replaces a workbook; empty when cancelled.
QString FrmXL_RW::ChooseWorkbook(bool save, const QString& start) {
  // A chooser set in the settings takes the place of the file dialog and gets the same two
  // arguments. An empty answer from it counts as cancelled, just as from the dialog.
  if (context_.settings.chooseWorkbook) return context_.settings.chooseWorkbook(save, start);
  QFileDialog dialog(this, windowTitle());
  UseGreekFileKinds(dialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromUtf8(kWorkbookFilter));
  const QFileInfo at(start);
  // The start may be a folder, as for opening, or a file, as for saving. For a file such as
  // XLFiles/0012.xlsx the dialog opens in XLFiles with 0012.xlsx filled in. The folder has to
  // exist by now: otherwise isDir is false and its own name would be proposed as a file.
  dialog.setDirectory(at.isDir() ? start : at.path());
  if (!at.isDir()) dialog.selectFile(at.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

QString FrmXL_RW::XLFile_Save() {
  // The proposed name is the kind file's name up to its first dot plus the workbook suffix: kind
  // 12, stored as 0012.ftb, gives 0012.xlsx.
  const QString start = ExchangeFolder() + QLatin1Char('/') +
                        QString::fromStdString(PipeLibraryFileName(chosenKind_)).section(QLatin1Char('.'), 0, 0) +
                        QString::fromLatin1(kWorkbookSuffix);
  QString chosen = ChooseWorkbook(true, start);
  // A cancelled choice must stay empty, because CmdGo_Click recognises it by that. The comparison
  // ignores case, so a name ending in .XLSX is left as it is.
  if (!chosen.isEmpty() && !chosen.endsWith(QString::fromLatin1(kWorkbookSuffix), Qt::CaseInsensitive))
    chosen += QString::fromLatin1(kWorkbookSuffix);
  return chosen;
}

QString FrmXL_RW::XLFile_Open() { return ChooseWorkbook(false, ExchangeFolder()); }

void FrmXL_RW::ShowWait(bool on) {
  LblWait->setVisible(on);
  // Painted at once: the reading or writing that follows holds up the event loop, and an ordinary
  // update would appear only after the work is over.
  LblWait->repaint();
}

// The dialog closes only when the exchange succeeded. After a cancelled choice, a refusal or a
// failure it stays open, and the user can try again or change the option.
void FrmXL_RW::CmdGo_Click() {
  QDir().mkpath(ExchangeFolder());
  if (Opt1->isChecked()) {
    const QString workbook = XLFile_Save();
    if (workbook.isEmpty() || !Write_To_XL(workbook)) return;
  } else {
    const QString workbook = XLFile_Open();
    if (workbook.isEmpty() || !Read_From_XL(workbook)) return;
  }
  accept();
}

bool FrmXL_RW::Write_To_XL(const QString& workbook) {
  // The kind comes from its file, not from the editor's boxes. CmdMakeXL_Click runs the store step
  // before opening this dialog, so changes the user agreed to store are in the workbook and
  // ignored ones are not.
  const std::filesystem::path path = PipeLibraryPath(context_.folder(), chosenKind_);
  PipeKind kind;
  FileStatus status = PipeKind::Load(path, kind);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, path.filename().string());
    return false;
  }
  ShowWait(true);
  const QString problem = WriteKindWorkbook(workbook, kind, WorkbookPassword(context_.session));
  // Taken down before the result is looked at, so the waiting line does not stand behind a
  // message.
  ShowWait(false);
  if (!problem.isEmpty()) {
    ShowNotice(context_.messages(), tubolex_text::kWorkbookNotMadeTitle, JoinLines({problem.toStdString()}),
               box::kOkExclamation);
    return false;
  }
  ShowFilesWritten(context_.messages(), windowTitle().toStdString(), tubolex_text::kKindWrittenLine,
                   {workbook.toStdString()});
  return true;
}

bool FrmXL_RW::Read_From_XL(const QString& workbook) {
  ShowWait(true);
  PipeKind kind;
  QString problem;
  QStringList remarks;
  // The workbook is read into a kind held in memory, and the target is settled only afterwards. A
  // failed read or an answer other than yes therefore returns with the kind files as they were.
  const bool read = ReadKindWorkbook(workbook, kind, problem, remarks);
  ShowWait(false);
  if (!read) {
    ShowNotice(context_.messages(), tubolex_text::kShortWarningTitle, problem.toStdString(), box::kOkExclamation);
    return false;
  }
  // The target: the kind file chosen in the list, or the first free number.
  int number = 0;
  // Row 0 is the new-kind line, so only a higher row names a file, whose number is taken from its
  // name. Only this branch asks first, as the other one writes to a number not in use.
  if (Combo1->currentIndex() > 0) {
    number = PipeLibraryNumber(Combo1->currentText().toStdString());
    const std::string question =
        JoinLines({tubolex_text::KindReplacedLine(Combo1->currentText().toStdString()), tubolex_text::kGoOnLine});
    if (ShowNotice(context_.messages(), tubolex_text::kWarningTitle, question, box::kYesNoCritical) != "YES") return false;
  } else {
    // Looked up now rather than when the list was filled, so kind files added in between are taken
    // into account. 0 means that no number is free.
    number = FirstFreePipeLibraryNumber(context_.folder());
    if (number == 0) {
      ShowNotice(context_.messages(), tubolex_text::kShortWarningTitle, JoinLines({tubolex_text::kNoFreeNumberLine}),
                 box::kOkCritical);
      return false;
    }
  }
  const std::filesystem::path target = PipeLibraryPath(context_.folder(), number);
  const FileStatus status = kind.Save(target);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, target.filename().string());
    return false;
  }
  // Set only after the save succeeded. CmdMakeXL_Click compares it with the kind on screen and
  // loads that kind again when the two are equal.
  importedKind_ = number;
  // Which file the kind went to, and what it holds that the workbook's cells did not say.
  std::vector<std::string> lines = {tubolex_text::KindWrittenToLine(target.filename().string())};
  for (const QString& remark : remarks) lines.push_back(remark.toStdString());
  ShowNotice(context_.messages(), tubolex_text::kWorkbookReadTitle, JoinLines(lines), box::kOkInformation);
  return true;
}

}  // namespace flumen
