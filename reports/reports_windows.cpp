// The reports windows as one family.
#include "reports/reports_windows.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>

#include "app/window_family.h"
#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/program_settings.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "report/author_register.h"
#include "report/paint/print_via_excel.h"
#include "report/print_database.h"
#include "report/program_route_report.h"
#include "report/report_run.h"
#include "reports/FrmCLPass.h"
#include "reports/FrmCLient.h"
#include "reports/FrmPRNR1.h"
#include "reports/FrmStatS.h"
#include "reports/FrmXLorNOT.h"
#include "reports/print_command.h"

namespace flumen {

namespace {

namespace fs = std::filesystem;

// The file a print to a file is proposed under: the study's name (its file's, else its title) as
// a PDF in the folder of saved copies, made when missing; none when that folder cannot be made.
QString ProposedPrintFile(const StudyState& s) {
  const std::string path = s.StudyPath == kCancelledStudyPath ? s.SavedStudyPath : s.StudyPath;
  std::string name = path.empty() ? TrimBlanks(s.StudyTitle) : fs::path(path).stem().string();
  std::replace(name.begin(), name.end(), '/', '-');
  if (name.empty() || name == "." || name == "..") name = "Μελέτη";
  const fs::path folder = report::SavedCopyFolder(s);
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) return {};
  return QString::fromStdString((folder / (name + ".pdf")).string());
}

}  // namespace

// The register as an access check found it: allowed, and the password typed (empty for a
// register without one), which the caller forgets after use.
struct ReportsWindows::RegisterAccess {
  bool allowed = false;
  report::AuthorRegister authors;
  std::string password;
};

ReportsWindows::ReportsWindows(AppContext& context, WindowRegistry& registry, FrameServices frame)
    : context_(context), registry_(registry), frame_(std::move(frame)) {
  authorRegister_.checkRegisterAccess = [this](QWidget* over) {
    RegisterAccess access = OpenRegister(over, true);
    report::ForgetPassword(access.password);
    return access.allowed;
  };
  authorRegister_.checkPassword = [this](QWidget* over) {
    RegisterAccess access = OpenRegister(over, false);
    report::ForgetPassword(access.password);
    return access.allowed;
  };
  authorRegister_.chooseAuthor = [this](QWidget* over) { ShowAuthorRegister(over); };
  programRoute_.fillPrintDatabase = [this] { return report::FillPrintDatabase(context_.state, context_.messages()); };
  programRoute_.output = [this](const ProgramRouteOutput& output, QWidget* over) {
    return MakeProgramRouteOutput(output, over);
  };
  printers_.ProposedFile = [this] { return ProposedPrintFile(context_.state); };
}

ReportsWindows::~ReportsWindows() {
  delete printDialog_.data();
  delete quantities_.data();
}

FrmPRNR1* ReportsWindows::printDialog() const { return printDialog_; }

FrmStatS* ReportsWindows::quantities() const { return quantities_; }

void ReportsWindows::RegisterWindows() {
  registry_.Register(QStringLiteral("FrmXLorNOT"), {[this](bool) { ChooseRouteAndPrint(); }});
  // Callers that offer no choice of route print through the workbooks.
  registry_.Register(QStringLiteral("FrmPRNR1"), {[this](bool) {
                                                    context_.state.UseExcelPrinting = true;
                                                    PrintCommand();
                                                  },
                                                  [this] { return printDialog_ != nullptr; },
                                                  [this] { UnloadPrintDialog(); }});
  registry_.Register(QStringLiteral("FrmStatS"), {[this](bool) { ShowQuantities(); },
                                                  [this] { return quantities_ != nullptr; },
                                                  [this] { UnloadQuantities(); }});
  registry_.Register(QStringLiteral("FrmCLient"), {[this](bool) {
    ChooseAuthor(QApplication::activeWindow() ? QApplication::activeWindow() : owner());
  }});
}

void ReportsWindows::ChooseRouteAndPrint() {
  QWidget* over = QApplication::activeWindow() ? QApplication::activeWindow() : owner();
  FrmXLorNOT route(*this, over);
  route.exec();
  const StudyState& s = context_.state;
  if (s.UseExcelPrinting || s.UseProgramPrinting) PrintCommand();
}

void ReportsWindows::PrintCommand() {
  if (!PreparePrint(context_, context_.state.PrintKind)) return;
  // The same print asked for again brings its open dialog forward: one dialog per print.
  const StudyState& s = context_.state;
  if (FrmPRNR1* open = printDialog_.data();
      open && open->printKind() == s.PrintKind &&
      open->windowTitle() == FrmPRNR1::CaptionFor(s.PrintKind, s.IsOpenSystem, s.UseProgramPrinting)) {
    RaiseWindow(open);
    return;
  }
  // A dialog still open from another print is closed first: the new one is for this kind.
  UnloadPrintDialog();
  auto* dialog = new FrmPRNR1(*this, owner());
  printDialog_ = dialog;
  dialog->Form_Load();
  RaiseWindow(dialog);
}

FrmStatS* ReportsWindows::ShowQuantities() {
  if (FrmStatS* loaded = quantities_.data()) {
    loaded->Form_Load();  // every opening reads the quantities afresh
    RaiseWindow(loaded);
    return loaded;
  }
  auto* form = new FrmStatS(*this, owner());
  quantities_ = form;
  form->Form_Load();
  RaiseWindow(form);
  return form;
}

void ReportsWindows::UnloadPrintDialog() {
  if (FrmPRNR1* loaded = printDialog_.data()) {
    printDialog_ = nullptr;
    loaded->Unload();
  }
}

void ReportsWindows::UnloadQuantities() {
  if (FrmStatS* loaded = quantities_.data()) {
    quantities_ = nullptr;
    loaded->Unload();
  }
}

// --- Seams ------------------------------------------------------------------------------------

bool ReportsWindows::CheckRegisterAccess(QWidget* over) {
  return authorRegister_.checkRegisterAccess && authorRegister_.checkRegisterAccess(over);
}

bool ReportsWindows::CheckAuthorPassword(QWidget* over) {
  return authorRegister_.checkPassword && authorRegister_.checkPassword(over);
}

void ReportsWindows::ChooseAuthor(QWidget* over) {
  if (authorRegister_.chooseAuthor) authorRegister_.chooseAuthor(over);
}

bool ReportsWindows::FillPrintDatabase() { return programRoute_.fillPrintDatabase && programRoute_.fillPrintDatabase(); }

bool ReportsWindows::OutputProgramRoute(const ProgramRouteOutput& output, QWidget* over) {
  return programRoute_.output && programRoute_.output(output, over);
}

// --- The author register -------------------------------------------------------------------------

// CheckRegisterAccess and the register's password: the register (made on demand, with the
// designer line as its one name and no password; without a designer line it is made when the
// first name is typed in), then its password when it has one. A register
// that cannot be used is reported; a wrong password is refused with its message; a cancelled
// password dialog refuses quietly.
ReportsWindows::RegisterAccess ReportsWindows::OpenRegister(QWidget* over, bool authorisation) {
  StudyState& s = context_.state;
  MessagePresenter& presenter = context_.messages();
  RegisterAccess access;
  const std::string firstName = TrimBlanks(s.DesignerName).empty() ? DesignerHeading(s) : s.DesignerName;
  const report::RegisterStatus status = report::OpenAuthorRegister(s, firstName, access.authors);
  if (status == report::RegisterStatus::Missing) {
    // No name to start it with: nothing to protect yet; the register form asks for the first one.
    access.allowed = true;
    return access;
  }
  if (status != report::RegisterStatus::Ok) {
    report::ReportRegisterProblem(presenter, status);
    return access;
  }
  if (!access.authors.IsProtected()) {
    access.allowed = true;
    return access;
  }
  const auto mode = authorisation ? FrmCLPass::Mode::Authorisation : FrmCLPass::Mode::Password;
  std::optional<std::string> typed = FrmCLPass::Ask(presenter, s, over, mode, false);
  if (!typed) return access;
  if (!report::PasswordMatches(access.authors.password, *typed)) {
    report::ForgetPassword(*typed);
    report::MessagesClients(s, presenter, 3);
    return access;
  }
  access.allowed = true;
  access.password = std::move(*typed);
  return access;
}

void ReportsWindows::ShowAuthorRegister(QWidget* over) {
  RegisterAccess access = OpenRegister(over, false);
  if (!access.allowed) return;
  FrmCLient form(context_, std::move(access.authors), std::move(access.password), over);
  report::ForgetPassword(access.password);
  form.exec();
}

// --- The program route's output ------------------------------------------------------------------

// From the rows of the print database: the report previewed, or printed on the printer the
// printer dialog sets up, or the rows written to the file of the chosen type.
bool ReportsWindows::MakeProgramRouteOutput(const ProgramRouteOutput& output, QWidget* over) {
  StudyState& s = context_.state;
  MessagePresenter& presenter = context_.messages();
  std::vector<report::PrintRow> rows;
  if (!report::ReadPrintDatabase(s, presenter, rows)) return false;
  if (!output.preview && !output.toPrinter) {
    if (!report::WriteProgramRouteFile(s, presenter, rows, static_cast<report::ProgramRouteFile>(output.fileType),
                                       output.file))
      return false;
    report::ConfirmPrintFile(presenter, output.file);
    return true;
  }
  const report::ReportWorkbook workbook = report::ProgramRouteReport(s, rows);
  std::string error;
  if (output.preview) {
    if (report::PreviewWorkbook(workbook, over, error)) return true;
    report::ReportOutputFailure(presenter, "... Η Προεπισκόπηση της Εκτύπωσης ΔΕΝ ήταν δυνατή ...", error);
    return false;
  }
  if (!printers_.ShowPrinterDialog(over, output.copies)) return false;
  if (report::PrintWorkbook(workbook, printers_.current(), error)) {
    report::ConfirmPrintedToFile(presenter, printers_.current());
    return true;
  }
  report::ReportOutputFailure(presenter, "... Η Εκτύπωση ΔΕΝ ήταν δυνατή ...", error);
  return false;
}

void ReportsWindows::ShowCurrentFileInfo() { RequestCurrentFileInfo(context_); }

std::unique_ptr<ReportsWindows> RegisterReportsWindows(WindowRegistry& registry, AppContext& context,
                                                       FrameServices frame) {
  auto windows = std::make_unique<ReportsWindows>(context, registry, std::move(frame));
  windows->RegisterWindows();
  return windows;
}

}  // namespace flumen
