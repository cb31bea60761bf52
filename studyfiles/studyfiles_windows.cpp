// The study-file windows and their registration.
#include "studyfiles/studyfiles_windows.h"

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/ui/form_services.h"
#include "common/study_state.h"
#include "studyfiles/FrmCopy.h"
#include "studyfiles/FrmFileOS.h"
#include "studyfiles/FrmOpenSave.h"
#include "studyfiles/FrmRecFiles_S.h"

namespace flumen {

namespace {

// Brings an open window forward; false when there is none.
bool RaiseIfOpen(QWidget* window) {
  // Callers pass a QPointer, which turns to null once its window has been deleted, so a closed
  // window counts as not open and the caller builds a new one.
  if (!window) return false;
  window->show();
  window->raise();
  // raise() changes only the stacking order; the keyboard focus has to be asked for separately.
  window->activateWindow();
  return true;
}

}  // namespace

// The version box is looked up in the registry when it is asked for, so "FrmVers" may be
// registered after this constructor has run. hideTitleEntry and studyOpened are left empty here,
// for the program to set through opening().
StudyFileWindows::StudyFileWindows(AppContext& context, WindowRegistry& registry, FrameServices frame, StudyFileUi& ui)
    : context_(context), registry_(registry), frame_(std::move(frame)), opening_(context, ui) {
  opening_.showVersionBox = [this] { registry_.Show(QStringLiteral("FrmVers")); };
}

StudyFileWindows::~StudyFileWindows() {
  // A window still open here must go before the members do, since the recent files hold a
  // reference to opening_. One already closed has left its QPointer null, and deleting null does
  // nothing.
  delete recent_;
  delete copy_;
}

void StudyFileWindows::RegisterWindows() {
  // The first two commands run modal windows and return once these are closed, so they register no
  // "is open" or "close" function; the other two windows outlive the call and need both. Every
  // function captures `this`.
  registry_.Register(QStringLiteral("FrmFileOS"), {[this](bool) { ShowStudyFileDialog(); }});
  registry_.Register(QStringLiteral("FrmOpenSave"), {[this](bool) { OpenCommand(); }});
  registry_.Register(QStringLiteral("FrmRecFiles_S"), {[this](bool) { ShowRecentFiles(); },
                                                       [this] { return !recent_.isNull(); },
                                                       [this] { if (recent_) recent_->close(); }});
  registry_.Register(QStringLiteral("FrmCopy"), {[this](bool) { ShowCopyTool(); }, [this] { return !copy_.isNull(); },
                                                 [this] { if (copy_) copy_->close(); }});
}

void StudyFileWindows::ShowStudyFileDialog() {
  // With nothing unsaved there is no question to ask first, so the recall side starts at once.
  if (!context_.state.DataChanged) {
    RunOpenWindows(OpenWindow::ByFile);
    return;
  }
  FrmFileOS dialog(opening_, FrmFileOS::Mode::Create, owner());
  dialog.exec();
}

void StudyFileWindows::OpenCommand() {
  StudyState& s = context_.state;
  const bool goOn = opening_.AskSaveBeforeOpen();
  // The result is already held in goOn, so the "CANCEL" or "NO" left by the prompt is cleared on
  // both paths and cannot be taken for the answer to a later question.
  s.Answer.clear();
  if (!goOn) {
    opening_.EndWithoutOpening();
    return;
  }
  RunOpenWindows(OpenWindow::ByTitle);
}

// Each pass builds one window and destroys it before the next is shown. Accepted means a study was
// opened and returns directly; every other way out breaks to EndWithoutOpening, so that changes
// dropped on the way are marked unsaved again. For example: by title, switch to the file list,
// then close gives two passes and that call.
void StudyFileWindows::RunOpenWindows(OpenWindow first) {
  OpenWindow next = first;
  for (;;) {
    if (next == OpenWindow::ByTitle) {
      FrmOpenSave window(opening_, owner());
      if (window.exec() == QDialog::Accepted) return;
      // The order matters: the save question is asked only when the switch was requested, never on
      // a plain close.
      if (!window.fileListRequested() || !opening_.OpenStudyWithSaveQuestion()) break;
      next = OpenWindow::ByFile;
    } else {
      FrmFileOS dialog(opening_, FrmFileOS::Mode::Recall, owner());
      if (dialog.exec() == QDialog::Accepted) return;
      if (!dialog.titleListRequested()) break;
      // Recall mode is reached only with DataChanged clear, so message 135 alone is enough here.
      const bool goOn = opening_.AskOpenAnotherOnce();
      context_.state.Answer.clear();
      if (!goOn) break;
      next = OpenWindow::ByTitle;
    }
  }
  opening_.EndWithoutOpening();
}

FrmRecFiles_S* StudyFileWindows::ShowRecentFiles() {
  if (RaiseIfOpen(recent_)) return recent_;
  recent_ = new FrmRecFiles_S(opening_, owner());
  // Closing deletes the window and so empties recent_, which is what the registry's "is open" test
  // relies on.
  recent_->setAttribute(Qt::WA_DeleteOnClose);
  // open() is modal to the owner but returns at once, unlike exec(), so the pointer can be handed
  // back while the window is showing.
  recent_->open();
  return recent_;
}

FrmCopy* StudyFileWindows::ShowCopyTool() {
  if (RaiseIfOpen(copy_)) return copy_;
  copy_ = new FrmCopy(context_, owner());
  copy_->setAttribute(Qt::WA_DeleteOnClose);
  copy_->show();
  CenterFormOnce(copy_);
  return copy_;
}

std::unique_ptr<StudyFileWindows> RegisterStudyFileWindows(WindowRegistry& registry, AppContext& context,
                                                           FrameServices frame, StudyFileUi& ui) {
  // The registered functions keep the object's address; returning the unique_ptr moves only the
  // ownership, so that address stays valid.
  auto windows = std::make_unique<StudyFileWindows>(context, registry, std::move(frame), ui);
  windows->RegisterWindows();
  return windows;
}

}  // namespace flumen
