// The reports windows as one family.
#include "reports/reports_windows.h"

#include <QApplication>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "reports/FrmPRNR1.h"
#include "reports/FrmStatS.h"
#include "reports/FrmXLorNOT.h"
#include "reports/print_command.h"

namespace flumen {

namespace {
// Where the author register answers until it is built.
const QString kAuthorRegisterWindow = QStringLiteral("FrmCLient");

template <class Form>
void Raise(Form* form) {
  form->show();
  form->raise();
  form->activateWindow();
}
}  // namespace

ReportsWindows::ReportsWindows(AppContext& context, WindowRegistry& registry, FrameServices frame)
    : context_(context), registry_(registry), frame_(std::move(frame)) {}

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
    Raise(open);
    return;
  }
  // A dialog still open from another print is closed first: the new one is for this kind.
  UnloadPrintDialog();
  auto* dialog = new FrmPRNR1(*this, owner());
  printDialog_ = dialog;
  dialog->Form_Load();
  Raise(dialog);
}

FrmStatS* ReportsWindows::ShowQuantities() {
  if (FrmStatS* loaded = quantities_.data()) {
    loaded->Form_Load();  // every opening reads the quantities afresh
    Raise(loaded);
    return loaded;
  }
  auto* form = new FrmStatS(*this, owner());
  quantities_ = form;
  form->Form_Load();
  Raise(form);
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
  if (authorRegister_.checkRegisterAccess) return authorRegister_.checkRegisterAccess(over);
  registry_.Show(kAuthorRegisterWindow, true);
  return false;
}

bool ReportsWindows::CheckAuthorPassword(QWidget* over) {
  return authorRegister_.checkPassword && authorRegister_.checkPassword(over);
}

void ReportsWindows::ChooseAuthor(QWidget* over) {
  if (!authorRegister_.chooseAuthor) {
    registry_.Show(kAuthorRegisterWindow, true);
    return;
  }
  if (CheckAuthorPassword(over)) authorRegister_.chooseAuthor(over);
}

bool ReportsWindows::FillPrintDatabase() {
  if (programRoute_.fillPrintDatabase) return programRoute_.fillPrintDatabase();
  registry_.Show(kAuthorRegisterWindow, true);
  return false;
}

void ReportsWindows::OutputProgramRoute(const ProgramRouteOutput& output) {
  if (programRoute_.output) programRoute_.output(output);
}

void ReportsWindows::ShowCurrentFileInfo() {
  const StudyState& s = context_.state;
  if (s.StudyFileName.empty() || !HasWorkFile(s, workfile::kSections)) return;
  context_.PlayMenuSound();
  registry_.Show(QStringLiteral("FrmCurFL"));
}

std::unique_ptr<ReportsWindows> RegisterReportsWindows(WindowRegistry& registry, AppContext& context,
                                                       FrameServices frame) {
  auto windows = std::make_unique<ReportsWindows>(context, registry, std::move(frame));
  windows->RegisterWindows();
  return windows;
}

}  // namespace flumen
