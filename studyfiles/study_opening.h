// What the study-file windows share: the questions asked before another study is opened, and
// the open itself, which keeps the study being edited whole until the chosen one has been read.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace flumen {

struct AppContext;
class StudyFileUi;

class StudyOpening {
 public:
  StudyOpening(AppContext& context, StudyFileUi& ui) : context_(context), ui_(ui) {}

  AppContext& context() { return context_; }
  StudyFileUi& ui() { return ui_; }

  // The main menu's side, wired by the program: its study-title entry hidden, and the opened
  // study shown (title, pipe kind, fluid, captions).
  std::function<void()> hideTitleEntry;
  std::function<void()> studyOpened;
  // The version box, for the file dialog's picture.
  std::function<void()> showVersionBox;

  // The save-before-open prompt of the main menu's open commands: unsaved changes are saved
  // (message 130, Yes), dropped (No) or kept (Cancel); then, once a run, message 135 asks
  // whether another study is wanted while one is loaded. False (Answer "CANCEL" or "NO") when
  // the user keeps the study, a cancelled or failed save included.
  bool AskSaveBeforeOpen();
  // The question of the file-list switch of the open-by-title window: message 130 as above
  // (No keeps the flag, so 135 is not asked), then 135 once a run. False when the user keeps
  // the study. On true the main menu's title entry is hidden and DataChanged cleared, for the
  // study-file dialog's recall mode.
  bool OpenStudyWithSaveQuestion();
  // Message 135, when a study is loaded and it was not asked in this run; false on "No".
  bool AskOpenAnotherOnce();

  // Opens the study whose main file is `path` in place of the one being edited. A set that
  // cannot be opened is refused with its reason and changes nothing. True when opened; the
  // main menu then shows it.
  bool Open(const std::string& path);

  // Unsaved changes the user chose to drop stay marked as unsaved when no other study was
  // opened after all: they are still in the working files.
  void EndWithoutOpening();

  // Message 130 while data changed: Yes saves, No drops the changes (clearing DataChanged when
  // asked to), Cancel keeps them. False when the study is kept (Cancel, or a save that did not
  // happen), with Answer "CANCEL".
  bool SettleUnsavedChanges(bool clearFlagOnNo);

 private:

  AppContext& context_;
  StudyFileUi& ui_;
  bool changesDropped_ = false;
};

}  // namespace flumen
