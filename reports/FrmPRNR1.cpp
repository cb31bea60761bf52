// The print dialog of the data and of the results.
#include "reports/FrmPRNR1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "app/app_context.h"
#include "common/study_files.h"
#include "common/text_util.h"
#include "common/ui/DLOpbar.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/greek_qt_texts.h"
#include "common/working_study.h"
#include "report/paint/print_via_excel.h"
#include "report/report_run.h"
#include "reports/actions_menu.h"
#include "reports/print_command.h"
#include "reports/reports_texts.h"
#include "reports/reports_windows.h"

namespace flumen {

namespace {

namespace fs = std::filesystem;

const QString kWaitText = QStringLiteral("... Παρακαλώ, Περιμένετε ...");
const QString kWorkbookWaitText =
    QStringLiteral("... Παρακαλώ, Περιμένετε ... Δημιουργείται Αρχείο Φύλλου Εργασίας (.xlsx) ...");
const std::string& kMessageTitle = reports_text::kPrintTitle;

// The file types of the program route, in the order of the list, with their extensions.
struct FileType {
  // The position in kFileTypes is also the row in Cmb21 and the fileType handed to the program
  // route, so the order must match kTextFileType and kTableFileType below.
  QString caption;
  std::string extension;
};
const FileType kFileTypes[] = {{QStringLiteral(" Αρχείο τύπου RECORD "), ".REC"},
                               {QStringLiteral(" Αρχείο τύπου ASCII "), ".TXT"},
                               {QStringLiteral(" Αρχείο μορφής ΠΙΝΑΚΑ "), ".xlsx"}};
constexpr int kTextFileType = 1;
// Also the upper bound of the index clamp in ProgramRouteOK, so it has to stay the last row of
// kFileTypes.
constexpr int kTableFileType = 2;

constexpr int kMaxCopies = 99;
// The scratch files of the print database, removed when the dialog closes.
const std::string kPrintScratch = "PRNFILE.TMP";
const std::string kPrintScratchCopy = "PRNFILE.@@@";

constexpr int kPictureSize = 48;     // pixels
constexpr int kCaptionMargin = 160;  // pixels beside the caption for the title bar's buttons

// The size test comes first because the subtraction is unsigned: for "ab" against ".TXT" it would
// wrap round and substr would throw. Both sides are lowered, so "plan.txt" ends with ".TXT".
bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && LowerAscii(text.substr(text.size() - end.size())) == LowerAscii(end);
}

}  // namespace

// printKind_ is a copy taken at opening, so a later change of the shared PrintKind does not alter
// which report this dialog prints; it is written back to the state before each output. The
// constructor only builds the controls, and Form_Load must follow to fill them.
FrmPRNR1::FrmPRNR1(ReportsWindows& windows, QWidget* parent)
    : QDialog(parent, Qt::Window), windows_(windows), printKind_(windows.context().state.PrintKind) {
  setObjectName(QStringLiteral("FrmPRNR1"));
  setModal(false);
  BuildControls();
}

StudyState& FrmPRNR1::state() { return windows_.context().state; }

void FrmPRNR1::BuildControls() {
  ControlBuilder make(this);
  // Built before the buttons, because CmdOK, CmdPreview and CmdCancel take their texts from these
  // menu actions. Each such pair is connected to the same handler further down.
  const ActionsMenu acts = BuildActionsMenu(this, "mnuActs_Cancel", QStringLiteral("Ακύρωση και Επιστροφή"));
  mnuActs = acts.menu, mnuActs_Preview = acts.preview, mnuActs_Print = acts.print, mnuActs_Cancel = acts.leave;

  Label6 = make.Label("Label6", QStringLiteral("ΘΕΜΑ - ΤΙΤΛΟΣ ΤΗΣ ΜΕΛΕΤΗΣ"));
  TxtThema = make.Text("TxtThema");
  TxtThema->setReadOnly(true);

  Frame2 = make.Frame("Frame2", QStringLiteral("< ΚΑΤΕΥΘΥΝΣΗ > ΤΗΣ ΕΚΤΥΠΩΣΗΣ"));
  ControlBuilder inFrame(Frame2);
  OptPRN = inFrame.Option("OptPRN", QString());
  Label1 = inFrame.Label("Label1", QStringLiteral("Εκτύπωση σε Εκτυπωτή"));
  Label7 = inFrame.Label("Label7", QStringLiteral("Εκτυπωτής"));
  Cbo_Printers = inFrame.Combo("Cbo_Printers");
  Label2 = inFrame.Label("Label2", QStringLiteral("Πλήθος Αντιγράφων Εκτύπωσης"));
  VScroll1 = inFrame.Make<QScrollBar>("VScroll1", Qt::Vertical);
  // Starting the range at 1 means the copy count read from the bar can never be zero.
  VScroll1->setRange(1, kMaxCopies);
  VScroll1->setInvertedAppearance(true);  // the upper arrow adds a copy
  VScroll1->setInvertedControls(true);
  VScroll1->setFixedHeight(2 * VScroll1->sizeHint().width());
  Lbl21 = inFrame.Label("Lbl21", QStringLiteral("1"));
  OptFile = inFrame.Option("OptFile", QString());
  Label3 = inFrame.Label("Label3", QStringLiteral("Εκτύπωση σε Αρχείο"));
  Label4 = inFrame.Label("Label4", QStringLiteral("Είδος Αρχείου"));
  Cmb21 = inFrame.Combo("Cmb21");
  Label5 = inFrame.Label("Label5", QStringLiteral("Όνομα Αρχείου"));
  Txt21 = inFrame.Text("Txt21");
  Cmd3 = inFrame.Button("Cmd3", QStringLiteral("..."));
  auto* grid = new QGridLayout(Frame2);
  grid->addWidget(OptPRN, 0, 0);
  grid->addWidget(Label1, 0, 1, 1, 3);
  grid->addWidget(Label7, 1, 1);
  grid->addWidget(Cbo_Printers, 1, 2, 1, 2);
  grid->addWidget(Label2, 2, 1);
  grid->addWidget(VScroll1, 2, 2, Qt::AlignLeft);
  grid->addWidget(Lbl21, 2, 3);
  grid->addWidget(OptFile, 3, 0);
  grid->addWidget(Label3, 3, 1, 1, 3);
  grid->addWidget(Label4, 4, 1);
  grid->addWidget(Cmb21, 4, 2, 1, 2);
  grid->addWidget(Label5, 5, 1);
  grid->addWidget(Txt21, 5, 2);
  grid->addWidget(Cmd3, 5, 3);
  grid->setColumnStretch(2, 1);

  Chk_XL = make.Check("Chk_XL", QStringLiteral("Δημιουργία Αρχείου Φύλλου Εργασίας (.xlsx), αντί για Εκτύπωση"));
  CmdOK = PictureButton(this, QStringLiteral("CmdOK"), QStyle::SP_DialogOkButton, mnuActs_Print->text());
  CmdPreview = PictureButton(this, QStringLiteral("CmdPreview"), QStyle::SP_FileDialogContentsView,
                             mnuActs_Preview->text());
  CmdCancel = PictureButton(this, QStringLiteral("CmdCancel"), QStyle::SP_DialogCancelButton, mnuActs_Cancel->text());
  Cmd_Client = PictureButton(this, QStringLiteral("Cmd_Client"), QStyle::SP_DirHomeIcon,
                             QStringLiteral(" Επιλογή Ονόματος Μελετητή "));
  Image1 = make.Label("Image1", QString());
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(kPictureSize));
  LblWait = make.Label("LblWait", kWaitText);
  LblCount = make.Label("LblCount", QString());
  DLOpbar1 = make.Make<DLOpbar>("DLOpbar1");
  DLOpbar1->setMinimumHeight(LblCount->sizeHint().height());
  // The progress keeps its place while hidden, so the dialog does not change size as a report runs.
  for (QWidget* w : std::initializer_list<QWidget*>{LblWait, LblCount, DLOpbar1}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  Line1 = make.Make<QFrame>("Line1");
  Line1->setFrameShape(QFrame::HLine);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Image1);
  buttons->addWidget(Cmd_Client);
  buttons->addStretch(1);
  for (QPushButton* b : {CmdOK, CmdPreview, CmdCancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(acts.bar);
  layout->addWidget(Label6);
  layout->addWidget(TxtThema);
  layout->addWidget(Frame2);
  layout->addWidget(Chk_XL);
  layout->addWidget(Line1);
  layout->addWidget(LblWait);
  layout->addWidget(LblCount);
  layout->addWidget(DLOpbar1);
  layout->addLayout(buttons);

  // Labels have no clicked signal, so their mouse events are caught in eventFilter.
  for (QLabel* label : {Label1, Label3, Image1}) label->installEventFilter(this);
  // The option buttons and Chk_XL are connected through clicked, which setChecked does not emit.
  // Code may therefore set them without running the handlers, and must call a handler itself when
  // it wants its effect.
  connect(OptPRN, &QRadioButton::clicked, this, &FrmPRNR1::OptPRN_Click);
  connect(OptFile, &QRadioButton::clicked, this, &FrmPRNR1::OptFile_Click);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) { Lbl21->setText(QString::number(value)); });
  // Unlike clicked, this signal also fires when code fills or clears the list, which is why the
  // handler tests formLoading_ and the index.
  connect(Cbo_Printers, &QComboBox::currentIndexChanged, this, &FrmPRNR1::Cbo_Printers_Click);
  connect(Chk_XL, &QCheckBox::clicked, this, &FrmPRNR1::Chk_XL_Click);
  connect(Cmd3, &QPushButton::clicked, this, &FrmPRNR1::Cmd3_Click);
  connect(Cmd_Client, &QPushButton::clicked, this, &FrmPRNR1::Cmd_Client_Click);
  connect(CmdOK, &QPushButton::clicked, this, &FrmPRNR1::CmdOK_Click);
  connect(CmdPreview, &QPushButton::clicked, this, &FrmPRNR1::CmdPreview_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &FrmPRNR1::Unload);
  connect(mnuActs_Preview, &QAction::triggered, this, &FrmPRNR1::CmdPreview_Click);
  connect(mnuActs_Print, &QAction::triggered, this, &FrmPRNR1::CmdOK_Click);
  connect(mnuActs_Cancel, &QAction::triggered, this, &FrmPRNR1::Unload);
}

// Any kind other than kResults is captioned as data. With kResults, an open system and
// programRoute false, the bracket holds the worksheet wording followed by the open system; with
// programRoute true it holds the system alone.
QString FrmPRNR1::CaptionFor(int printKind, bool openSystem, bool programRoute) {
  const QString what = printKind == print_kind::kResults ? QStringLiteral("ΕΚΤΥΠΩΣΗ ΑΠΟΤΕΛΕΣΜΑΤΩΝ")
                                                         : QStringLiteral("ΕΚΤΥΠΩΣΗ ΔΕΔΟΜΕΝΩΝ");
  const QString system = openSystem ? QStringLiteral("Ανοικτό Σύστημα") : QStringLiteral("Κλειστό Σύστημα");
  const QString route = programRoute ? system : QStringLiteral("σε μορφή Φύλλου Εργασίας - ") + system;
  return QStringLiteral("ΠΡΟΓΡΑΜΜΑ < Rheoflux > - ") + what + QStringLiteral(" (") + route + QStringLiteral(")");
}

void FrmPRNR1::Form_Load() {
  StudyState& s = state();
  // Filling Cbo_Printers below changes its current index. While this flag is set
  // Cbo_Printers_Click ignores that, so loading does not count as the user picking a printer.
  formLoading_ = true;
  const bool workbookRoute = s.UseExcelPrinting;
  // The workbook route has no output file to pick here. Label3 stays enabled, so OptFile_Click
  // must itself refuse when OptFile is disabled.
  for (QWidget* w : std::initializer_list<QWidget*>{OptFile, Cmb21, Txt21, Cmd3}) w->setEnabled(!workbookRoute);
  if (workbookRoute) Txt21->clear();
  setWindowTitle(CaptionFor(printKind_, s.IsOpenSystem, s.UseProgramPrinting));
  TxtThema->setText(QString::fromStdString(TrimBlanks(s.StudyTitle)));

  // The proposed output file: the study's title in the folder of saved copies.
  if (s.StudyPath != kCancelledStudyPath) s.SavedStudyPath = s.StudyPath;
  SplitStudyPath(s);
  // After SplitStudyPath, StudyPath serves as the title of the proposed file, which is why the
  // full path had to be saved first. With no title the box stays empty.
  const std::string title = s.StudyPath == kCancelledStudyPath ? "" : TrimBlanks(s.StudyPath);
  Txt21->setText(title.empty() ? QString()
                               : QString::fromStdString((report::SavedCopyFolder(s) / title).string()));
  s.StudyPath = s.SavedStudyPath;

  VScroll1->setValue(1);
  // Set directly because setValue emits nothing when the bar already stands at 1, and the label
  // would then not be refreshed.
  Lbl21->setText(QStringLiteral("1"));
  OptPRN->setChecked(true);
  Txt21->setReadOnly(true);
  Cmb21->clear();
  for (const FileType& type : kFileTypes) Cmb21->addItem(type.caption);
  Cmb21->setCurrentIndex(kTextFileType);
  Cbo_Printers->clear();
  windows_.printers().FillPrinterList(Cbo_Printers);
  Chk_XL->setChecked(false);
  // Hidden at every load; only Shift+Escape in keyPressEvent brings it up.
  Chk_XL->hide();
  LblWait->hide();
  HideProgress();
  // Wide enough for its caption, which names the report and the route.
  setMinimumWidth(std::max(fontMetrics().horizontalAdvance(windowTitle()) + kCaptionMargin, TitleBarWidth(windowTitle())));
  adjustSize();
  CenterForm(this);
  formLoading_ = false;
}

// --- Output choices -------------------------------------------------------------------------

void FrmPRNR1::OptPRN_Click() {
  // The checks are set by hand because this also runs for a click on Label1, which does not touch
  // the radio button.
  OptPRN->setChecked(true);
  OptFile->setChecked(false);
  Txt21->setReadOnly(true);
}

void FrmPRNR1::OptFile_Click() {
  // A click on Label3 comes here even when the workbook route has disabled the option itself.
  if (!OptFile->isEnabled()) return;
  OptFile->setChecked(true);
  OptPRN->setChecked(false);
}

// The printer picked becomes the one the printer dialog opens on; the system's default printer
// stays as it is.
void FrmPRNR1::Cbo_Printers_Click(int index) {
  // Index -1 is what the combo box reports when it is cleared or has no selection.
  if (formLoading_ || index < 0) return;
  windows_.printers().ChoosePrinter(Cbo_Printers->itemText(index));
}

// Ticking turns the dialog from printing to saving a workbook copy: the printer controls go off,
// the file name controls come on and the type is fixed to the table. Unticking gives the printer
// controls back and disables the file controls, as Form_Load leaves them on the workbook route,
// the only one on which the box can be shown.
void FrmPRNR1::Chk_XL_Click() {
  StudyState& s = state();
  const bool ticked = Chk_XL->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label6, Cbo_Printers, Label1, OptPRN, Label2, Lbl21, VScroll1})
    w->setEnabled(!ticked);
  if (ticked) {
    // OptFile has to be enabled before OptFile_Click is called, since that method returns at once
    // on a disabled option.
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, OptFile, Label4, Label5, Txt21}) w->setEnabled(true);
    OptFile_Click();
    Cmb21->setCurrentIndex(kTableFileType);
    Cmb21->setEnabled(false);
    Txt21->setReadOnly(true);
    if (s.StudyFileName.empty()) {
      // A study without a file names its copy in the chooser; no name, no copy.
      if (!WhichFile(2)) {
        Chk_XL->setChecked(false);
        // setChecked emits no clicked signal, so the handler is called again by hand. It goes one
        // level deep only, because the box is now unticked and the lower branch runs.
        Chk_XL_Click();
      }
    } else {
      // Only the stem is shown: a study file "plan.abc" gives "plan".
      Txt21->setText(QString::fromStdString(fs::path(s.StudyFileName).stem().string()));
    }
    return;
  }
  Frame2->setEnabled(true);
  OptPRN->setChecked(true);
  OptFile->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, OptFile, Label4, Cmb21, Label5, Txt21, Cmd3})
    w->setEnabled(false);
}

// Mode 2 names a workbook copy and mode 1 picks a text or record file.
void FrmPRNR1::Cmd3_Click() { WhichFile(Chk_XL->isChecked() ? 2 : 1); }

void FrmPRNR1::Cmd_Client_Click() { windows_.ChooseAuthor(this); }

// WhichFile: the chooser starts in the folder of saved copies with the study's title. A text
// or record file keeps its whole path; a workbook copy keeps only its name, since every copy is
// saved in that folder. Cancelled, nothing changes.
bool FrmPRNR1::WhichFile(int mode) {
  StudyState& s = state();
  // SplitStudyPath is wanted here only for StudyFileTitle, which the chooser proposes below.
  // StudyPath is put straight back, so a cancelled chooser leaves it as it was.
  const std::string kept = s.StudyPath;
  SplitStudyPath(s);
  s.StudyPath = kept;
  QFileDialog chooser(this);
  UseGreekFileKinds(chooser);
  chooser.setObjectName(QStringLiteral("Dlog1"));
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setOption(QFileDialog::DontConfirmOverwrite);  // the dialog asks itself
  chooser.setNameFilters(mode == 1 ? QStringList{QStringLiteral("Αρχεία Κειμένου (*.TXT *.txt)"),
                                                 QStringLiteral("Αρχεία Εγγραφών (*.REC *.rec)"),
                                                 QStringLiteral("Όλα τα Αρχεία (*)")}
                                   : QStringList{QStringLiteral("Αρχεία Φύλλου Εργασίας (*.xlsx)")});
  chooser.setDirectory(QString::fromStdString(report::SavedCopyFolder(s).string()));
  chooser.selectFile(QString::fromStdString(s.StudyFileTitle));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return false;
  const QString chosen = chooser.selectedFiles().first();
  s.Answer = chosen.toStdString();
  if (mode == 1) {
    Txt21->setText(chosen);
  } else {
    // For "/out/Plan.xlsx" name is "Plan.xlsx": the box then shows "Plan" and StudyPath holds
    // "Plan.xlsx" until the dialog unloads.
    const fs::path name = fs::path(chosen.toStdString()).filename();
    Txt21->setText(QString::fromStdString(name.stem().string()));
    s.StudyPath = name.string();  // the copy's base name; the study's path comes back at unload
  }
  return true;
}

// Shift+Escape shows or hides the workbook-copy box. Every other key, plain Escape included, goes
// to QDialog, where Escape rejects the dialog and so reaches done().
void FrmPRNR1::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape || !(event->modifiers() & Qt::ShiftModifier)) {
    QDialog::keyPressEvent(event);
    return;
  }
  // Outside the workbook route the combination is swallowed: it neither shows the box nor closes
  // the dialog.
  if (!state().UseExcelPrinting) return;
  if (Chk_XL->isVisible()) {
    if (Chk_XL->isChecked()) {
      Chk_XL->setChecked(false);
      // Unticked through its handler before it is hidden, so that the printer controls come back;
      // otherwise they would stay disabled with no visible way to restore them.
      Chk_XL_Click();
    }
    Chk_XL->hide();
  } else if (windows_.CheckAuthorPassword(this)) {
    // Each showing asks for the author password again; hiding the box does not.
    Chk_XL->show();
  }
}

bool FrmPRNR1::eventFilter(QObject* watched, QEvent* event) {
  // The enabled test matters because Chk_XL_Click disables Label1 while a workbook copy is chosen,
  // and a click on it must not switch the output back to the printer. The event still goes on to
  // the base class.
  if (event->type() == QEvent::MouseButtonRelease && watched == Label1 && Label1->isEnabled()) OptPRN_Click();
  if (event->type() == QEvent::MouseButtonRelease && watched == Label3 && Label3->isEnabled()) OptFile_Click();
  if (event->type() == QEvent::MouseButtonDblClick && watched == Image1) windows_.ShowCurrentFileInfo();
  return QDialog::eventFilter(watched, event);
}

// --- Print and preview ------------------------------------------------------------------------

bool FrmPRNR1::WorkbookCopySet() const { return Chk_XL->isVisible() && Chk_XL->isChecked(); }

int FrmPRNR1::OutputMode(bool preview) const {
  // Saving comes before the choice of button, so with the box ticked CmdPreview writes the
  // workbook file just as CmdOK does.
  if (WorkbookCopySet()) return report::output::kSave;
  return preview ? report::output::kPreview : report::output::kPrint;
}

// Code 1 takes the file's path from the shared Answer, so the caller must store it there first.
// Codes 1 and 3 are questions whose reply decides what follows, while ProgramRouteOK ignores the
// reply to code 4. An unlisted code beeps and returns an empty string.
std::string FrmPRNR1::PRNMessages(int code) {
  MessagePresenter& presenter = windows_.context().messages();
  DoubleBeep(presenter);
  switch (code) {
    case 1:
      return ShowNotice(presenter, kMessageTitle,
                        JoinLines({reports_text::FileThereLine(state().Answer), reports_text::kReplaceItLine}),
                        box::kYesNoCritical);
    case 3:
      return ShowNotice(presenter, kMessageTitle,
                        JoinLines({reports_text::kWorkbookToMakeLine, WorkbookCopyPath().string()}),
                        4 + box::kOkInformation + 256);
    case 4:
      return ShowNotice(presenter, kMessageTitle, JoinLines({reports_text::kNoFileNameLine}),
                        1 + box::kOkCritical);
    default: return "";
  }
}

// Any reply other than yes, an empty one included, stops the copy.
bool FrmPRNR1::ConfirmWorkbookCopy() { return PRNMessages(3) == answer::kYes; }

std::filesystem::path FrmPRNR1::WorkbookCopyPath() {
  StudyState& s = state();
  // A separate copy of the flags, so the report can be looked up for this dialog's kind without
  // changing the shared state. If no report fits, the folder alone is shown in place of a file
  // path.
  WindowFlags flags = s;
  flags.PrintKind = printKind_;
  int mode = report::output::kSave;
  const std::optional<report::ReportKind> kind = report::ChooseReport(mode, flags, s);
  return kind ? report::SavedCopyPath(s, *kind) : report::SavedCopyFolder(s);
}

void FrmPRNR1::ShowWait(const QString& text) {
  LblWait->setText(text);
  LblWait->show();
  // Painted at once: update() would only queue the painting until control returns to the event
  // loop, and the callers go on straight into the report.
  LblWait->repaint();
}

void FrmPRNR1::HideProgress() {
  LblWait->hide();
  LblCount->hide();
  DLOpbar1->hide();
}

// The report of the kind this dialog opened for, with its progress on the dialog. A print goes
// to the printer the printer dialog set up.
void FrmPRNR1::RunWorkbookReport(int mode) {
  StudyState& s = state();
  PrinterChoice& printers = windows_.printers();
  report::ReportDisplay display;
  display.progress = [this, &s](int record, int recordCount) {
    // The first record opens the display and sets the bar's range from recordCount. Later calls
    // only move it, so the records have to be reported starting from 1.
    if (record == 1) {
      LblCount->show();
      DLOpbar1->show();
      DLOpbar1->setMin(0);
      DLOpbar1->setMax(recordCount);
    }
    LblCount->setText(QString::fromStdString(report::SectionProgressCaption(s, record, s.SectionCount)));
    LblCount->repaint();
    DLOpbar1->setValue(record);
  };
  display.finished = [this] { HideProgress(); };
  display.previewParent = this;
  // Only a real print names a printer; for a preview or a saved workbook the field keeps its
  // default.
  if (mode == report::output::kPrint) display.printer = &printers.current();
  // The state is shared and its PrintKind may have changed since this dialog opened, so the
  // dialog's own kind is put back just before the report reads it.
  s.PrintKind = printKind_;
  report::PrintViaExcel(s, windows_.context().messages(), mode, printers.ReportPrinterName, printers.ReportCopyCount,
                        display);
  // Repeated after the call so that the wait text and the bar go away even if the finished
  // callback was not called.
  HideProgress();
}

// Order matters here: the copy is confirmed before anything is shown, and the printer is chosen
// before the report runs. With both route flags set the workbook route is taken, because it is
// tested first.
void FrmPRNR1::CmdOK_Click() {
  StudyState& s = state();
  if (WorkbookCopySet() && !ConfirmWorkbookCopy()) return;
  if (s.UseExcelPrinting) {
    const int mode = OutputMode(false);
    ShowWait(mode == report::output::kSave ? kWorkbookWaitText : kWaitText);
    // A workbook file is written, not printed: no printer to choose.
    if (mode != report::output::kSave && !windows_.printers().ShowPrinterDialog(this, VScroll1->value())) {
      // Cancelling the printer dialog starts no report. The status is reset, the wait text goes
      // and this dialog stays open for another try.
      s.StatusCode = status::kNone;
      LblWait->hide();
      return;
    }
    // The text is unchanged; the call repaints the label after the printer dialog has closed over
    // it and before the report starts.
    ShowWait(LblWait->text());
    RunWorkbookReport(mode);
  } else if (s.UseProgramPrinting) {
    ProgramRouteOK();
  }
}

// A preview never opens the printer dialog, and this dialog stays open afterwards on either route.
void FrmPRNR1::CmdPreview_Click() {
  StudyState& s = state();
  if (WorkbookCopySet() && !ConfirmWorkbookCopy()) return;
  if (s.UseExcelPrinting) {
    const int mode = OutputMode(true);
    ShowWait(mode == report::output::kSave ? kWorkbookWaitText : kWaitText);
    RunWorkbookReport(mode);
  } else if (s.UseProgramPrinting && windows_.FillPrintDatabase()) {
    s.PrintKind = printKind_;
    // Only the preview flag is set; the printer, copies and file choices keep their defaults.
    ProgramRouteOutput output;
    output.preview = true;
    windows_.OutputProgramRoute(output, this);
  }
}

// The program route: the print database filled, then the printer or a file named with the
// extension of its type. The file asked about is the one that will be written, and only the
// writing replaces it; the dialog closes once the output is made.
void FrmPRNR1::ProgramRouteOK() {
  StudyState& s = state();
  // Nothing is asked about the file unless the print database could be filled. The refusals below
  // therefore remove the scratch file it may have left.
  if (!windows_.FillPrintDatabase()) return;
  ProgramRouteOutput output;
  output.toPrinter = OptPRN->isChecked();
  output.copies = VScroll1->value();
  output.fileType = Cmb21->currentIndex();
  if (!output.toPrinter) {
    const std::string name = TrimBlanks(Txt21->text().toStdString());
    if (name.empty()) {
      PRNMessages(4);
      return;
    }
    // The clamp keeps the array access in range: a combo box without a selection gives -1, which
    // becomes row 0.
    const std::string& extension = kFileTypes[std::clamp(output.fileType, 0, kTableFileType)].extension;
    // The extension is added only when it is missing. With the text type chosen, "plan" becomes
    // "plan.TXT", "plan.txt" stays as it is and "plan.REC" becomes "plan.REC.TXT".
    s.WorkText = EndsWithIgnoringCase(name, extension) ? name : name + extension;
    // A target that would replace a kept file is refused outright, with a notice and no offer to
    // overwrite, so this test has to come before the ordinary replace question.
    if (std::optional<std::string> kept = report::KeptFileReplacedBy(s, s.WorkText)) {
      ShowNotice(windows_.context().messages(), reports_text::kPrintTitle, JoinLines({reports_text::OverKeptFileLine(*kept)}),
                 box::kOkExclamation);
      RemoveWorkFile(s, kPrintScratch);
      return;
    }
    // Selects the overload of exists that reports errors through this object instead of throwing.
    std::error_code ignored;
    if (fs::exists(s.WorkText, ignored)) {
      // PRNMessages(1) reads the path from Answer. It is cleared straight after the question so
      // that the path does not linger in the shared state.
      s.Answer = s.WorkText;
      const std::string reply = PRNMessages(1);
      s.Answer.clear();
      if (reply != answer::kYes) {
        RemoveWorkFile(s, kPrintScratch);
        return;
      }
    }
    output.file = s.WorkText;
    // The folder of saved copies, where the file is proposed, is made on first use.
    if (fs::path(s.WorkText).parent_path() == report::SavedCopyFolder(s) &&
        !report::MakeSavedCopyFolder(s, windows_.context().messages()))
      return;
  }
  RemoveWorkFile(s, kPrintScratch);
  s.PrintKind = printKind_;
  // If the output fails the dialog stays open with its choices intact, so the user can try again.
  if (!windows_.OutputProgramRoute(output, this)) return;
  windows_.UnloadPrintDialog();
}

// --- Unload -----------------------------------------------------------------------------------

void FrmPRNR1::Unload() { done(QDialog::Rejected); }

void FrmPRNR1::done(int result) {
  // done() can be reached more than once, and the guard makes Form_Unload restore the shared state
  // a single time.
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(result);
  // The dialog disposes of itself, so it must live on the heap and nobody may use it after
  // closing. The deletion waits for the event loop, which lets the button or menu handler that led
  // here return first.
  deleteLater();
}

// The study's path comes back (a workbook copy may have borrowed it for its name), and the main
// menu learns that a dialog of its own closed. The system's default printer was never changed.
void FrmPRNR1::Form_Unload() {
  StudyState& s = state();
  RemoveWorkFile(s, kPrintScratch);
  RemoveWorkFile(s, kPrintScratchCopy);
  // Relies on SavedStudyPath as Form_Load set it, so Form_Load must have run before the dialog
  // closes.
  s.StudyPath = s.SavedStudyPath;
  s.BackFromDataForm = true;
}

void FrmPRNR1::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmPRNR1::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A full repaint, so that PaintSunkenEdge runs again for the new size.
  update();
}

}  // namespace flumen
