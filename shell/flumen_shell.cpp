// The start of Flumen and the windows it keeps.
#include "shell/flumen_shell.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "app/app_context.h"
#include "app/window_family.h"
#include "common/ui/form_services.h"
#include "common/working_study.h"
#include "shell/FrmBsMnu.h"
#include "shell/FrmEditor.h"
#include "shell/FrmError.h"
#include "shell/FrmFF.h"
#include "shell/FrmIntro.h"
#include "shell/FrmLiquid.h"
#include "shell/FrmStart.h"
#include "shell/FrmTitle.h"
#include "shell/FrmVers.h"
#include "shell/MDIForm1.h"

namespace flumen {

FlumenShell::FlumenShell(AppContext& context, ShellSettings settings)
    : context_(context),
      settings_(std::move(settings)),
      windows_(context.presenter) {
  context_.windows = &windows_;
  RegisterOwnWindows();
}

FlumenShell::~FlumenShell() {
  delete title_;
  context_.windows = nullptr;
}

bool FlumenShell::Main() {
  title_ = new FrmTitle(context_, lock_, settings_.splashSeconds, settings_.calculationWaitSeconds);
  if (!title_->Form_Load()) {
    delete title_;
    return false;
  }
  connect(title_, &FrmTitle::splashDone, this, &FlumenShell::LoadFrame);
  title_->Form_Activate();
  return true;
}

QMdiSubWindow* FlumenShell::AddToFrame(QWidget* form) {
  QMdiSubWindow* sub = frame_->mdiArea()->addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
  return sub;
}

void FlumenShell::LoadFrame() {
  // What an interrupted program left half replaced is settled before the start form shows, its
  // scratch files gone, even for a user who leaves from the start form.
  TidyInterruptedSaves(context_.state.ProgramFolder);
  frame_ = std::make_unique<MDIForm1>(context_);
  frame_->canClose = [this] { return CanClose(); };
  frame_->FillScreen();
  frame_->show();
  start_ = new FrmStart(context_, *this);
  connect(start_, &FrmStart::mainMenuRequested, this, &FlumenShell::ShowMainMenu);
  // The start form ends the program at once; with no study open the working files stay for
  // the next start.
  connect(start_, &FrmStart::exitRequested, this, [this] {
    if (EndProgram()) frame_->close();
  });
  AddToFrame(start_)->show();
  CenterForm(start_);
  start_->Form_Activate();
  if (title_) title_->close();
  delete title_;
  // The start form went into a frame already shown: the frame's first paint draws it once.
  TakeQueuedRepaints();
}

void FlumenShell::ShowMainMenu() {
  menu_ = new FrmBsMnu(context_, *this);
  menu_->setViewers(settings_.viewers);
  connect(menu_, &FrmBsMnu::studyClosed, this, &FlumenShell::ReturnToStart);
  connect(menu_, &FrmBsMnu::studyKept, this, &FlumenShell::BringBackFrontWindow);
  connect(menu_, &FrmBsMnu::versionBoxRequested, this, [this] { windows_.Show(QStringLiteral("FrmVers")); });
  connect(menu_, &FrmBsMnu::fluidLibraryRequested, this, [this] { windows_.Show(QStringLiteral("FrmLiquid"), true); });
  connect(menu_, &FrmBsMnu::studyFolderRequested, this, [this] { windows_.Show(QStringLiteral("FrmFF"), true); });
  connect(menu_, &FrmBsMnu::currentFileBoxRequested, this, [this] { RequestCurrentFileInfo(context_); });
  connect(frame_->mdiArea(), &QMdiArea::subWindowActivated, menu_, [this](QMdiSubWindow* sub) {
    if (menu_ && sub && sub->widget() == menu_) menu_->Form_Activate();
  });
  QMdiSubWindow* sub = AddToFrame(menu_);
  sub->show();
  CenterForm(menu_);
  if (start_) start_->parentWidget()->hide();
  menu_->Form_Activate();
}

void FlumenShell::ReturnToStart() {
  // The study is gone: its general data are closed without storing anything.
  if (intro_) intro_->close();
  if (menu_) {
    menu_->parentWidget()->close();
    menu_ = nullptr;
  }
  if (start_) {
    start_->parentWidget()->show();
    start_->Form_Activate();
  }
}

bool FlumenShell::CanClose() { return EndProgram(); }

bool FlumenShell::EndProgram() {
  if (ending_) return true;
  if (menu_ && !menu_->Exiting()) return false;
  ending_ = true;
  windows_.UnloadAll();
  lock_.Release();
  emit programEnds();
  // The loop ends here rather than when the last window closes: Qt's closing of the windows
  // left would run their own closing steps (the end of an entry, a question, a write) over a
  // study already gone, and one that refuses to close would keep the loop and the lock alive
  // behind a closed frame. (A test that drives the windows without the loop has none to end.)
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
  return true;
}

void FlumenShell::BringBackFrontWindow() {
  // A question or a modal dialog is never the window worked in: the one under it is.
  QWidget* window = WindowWorkedIn();
  if (!window) window = frame_.get();
  if (!window) return;
  RaiseWindow(window);
  // The closed question box hands the activation back to its own parent once it has gone.
  QTimer::singleShot(0, window, [window] { RaiseWindow(window); });
}

void FlumenShell::RegisterOwnWindows() {
  // Each of these windows exists once: a second request brings the open one forward.
  windows_.Register(QStringLiteral("FrmIntro"), {[this](bool) { ShowGeneralData(); },
                                                 [this] { return !intro_.isNull(); },
                                                 [this] { if (intro_) intro_->close(); }});
  windows_.Register(QStringLiteral("FrmLiquid"), {[this](bool) {
                      if (RaiseIfOpen(liquid_)) return;
                      liquid_ = new FrmLiquid(context_, menu_);
                      liquid_->setAttribute(Qt::WA_DeleteOnClose);
                      if (menu_) connect(liquid_, &FrmLiquid::fluidChosen, menu_, &FrmBsMnu::ShowFluidCaption);
                      liquid_->open();
                    }});
  windows_.Register(QStringLiteral("FrmFF"), {[this](bool) {
                      if (RaiseIfOpen(folder_)) return;
                      folder_ = new FrmFF(context_, menu_);
                      folder_->setAttribute(Qt::WA_DeleteOnClose);
                      if (menu_) folder_->PlaceOver(menu_);
                      folder_->open();
                    }});
  // The error list of the name checks, for the windows of other areas.
  windows_.Register(QStringLiteral("FrmError"), {[this](bool) {
                      FrmError::ShowErrors(context_, menu_ ? static_cast<QWidget*>(menu_) : frame_.get());
                    }});
  windows_.Register(QStringLiteral("FrmVers"), {[this](bool) {
                      if (RaiseIfOpen(version_)) return;
                      version_ = new FrmVers(context_, menu_ ? static_cast<QWidget*>(menu_) : frame_.get());
                      version_->show();
                    }});
}

void FlumenShell::HideInFrame(QWidget* form) {
  // Qt would hand the keys of a hidden form to the next box of the frame and ask the window
  // manager for the frame with them, taking them from a window that opens now.
  if (QWidget* focused = QApplication::focusWidget(); focused && form->isAncestorOf(focused)) focused->clearFocus();
  form->parentWidget()->hide();
}

bool FlumenShell::RaiseIfOpen(QWidget* window) {
  if (!window) return false;
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

void FlumenShell::ShowGeneralData() {
  if (!menu_ || RaiseIfOpen(intro_)) return;
  // A window of its own over the frame, not a piece of the main menu.
  intro_ = new FrmIntro(context_, menu_->shownPipeKind(), frame_.get());
  intro_->setAttribute(Qt::WA_DeleteOnClose);
  intro_->setMenuSound(context_.sound);
  connect(intro_, &FrmIntro::pipeKindChosen, menu_, &FrmBsMnu::SelectPipeKind);
  connect(intro_, &FrmIntro::currentFileInfoRequested, menu_, &FrmBsMnu::currentFileBoxRequested);
  intro_->show();
  intro_->raise();
  intro_->activateWindow();
}

FrameServices FlumenShell::frameServices() {
  FrameServices frame;
  frame.owner = [this]() -> QWidget* { return frame_.get(); };
  frame.hideMainMenu = [this] {
    if (menu_) HideInFrame(menu_);
  };
  frame.showMainMenu = [this] {
    if (!menu_ || ending_) return;
    menu_->parentWidget()->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(menu_->parentWidget())) frame_->mdiArea()->setActiveSubWindow(sub);
    menu_->Form_Activate();
  };
  frame.showWait = [this] {
    if (menu_) menu_->ShowWait();
  };
  frame.hideWait = [this] {
    if (menu_) menu_->HideWait();
  };
  frame.hideStartForm = [this] {
    if (start_) HideInFrame(start_);
  };
  frame.openTextReport = [this](const QString& file, QWidget* over) {
    FrmEditor::OpenTextReport(context_, file, over, settings_.viewers.textFile);
  };
  frame.openDocument = [this](const QString& file) { return settings_.viewers.document && settings_.viewers.document(file); };
  frame.dataInGrids = [this] { return menu_ && menu_->gridMode(); };
  return frame;
}

void FlumenShell::ShowStudyFileDialog(StudyState&, MessagePresenter&) {
  windows_.Show(QStringLiteral("FrmFileOS"), true);
}

void FlumenShell::PlayMenuSound() { context_.PlayMenuSound(); }

void FlumenShell::ShowFluidCaption(const std::string& caption) {
  if (menu_) menu_->ShowFluidCaption(QString::fromStdString(caption));
}

void FlumenShell::SelectPipeKind(int libraryNumber) {
  if (menu_) menu_->SelectPipeKind(libraryNumber);
}

void FlumenShell::ShowSectionGridAndRetrieve() {
  if (sectionGridRetrieve_) sectionGridRetrieve_();
  else windows_.Show(QStringLiteral("FrmData_Sheet"));
}

}  // namespace flumen
