// The study-file windows as one family: the study-file dialog, open by title, the recent files
// and the copy tool, registered in the program's registry of windows.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "app/frame_services.h"
#include "studyfiles/study_opening.h"

namespace flumen {

struct AppContext;
class FrmCopy;
class FrmRecFiles_S;
class StudyFileUi;
class WindowRegistry;

class StudyFileWindows : public QObject {
  Q_OBJECT
 public:
  StudyFileWindows(AppContext& context, WindowRegistry& registry, FrameServices frame, StudyFileUi& ui);
  ~StudyFileWindows() override;

  // "FrmFileOS": the study-file dialog, in create mode while DataChanged is set, else in recall
  // mode; "FrmOpenSave": the main menu's open command (the save-before-open prompt, then the
  // open-by-title window); "FrmRecFiles_S": the recent files; "FrmCopy": the copy tool.
  void RegisterWindows();

  // What the windows share, with the main menu's side the program wires in.
  StudyOpening& opening() { return opening_; }

  // The study-file dialog as its callers show it: modal, its mode from DataChanged.
  void ShowStudyFileDialog();
  // The main menu's open commands.
  void OpenCommand();
  FrmRecFiles_S* ShowRecentFiles();
  FrmCopy* ShowCopyTool();

 private:
  enum class OpenWindow { ByTitle, ByFile };
  // The open-by-title window and the study-file dialog in recall mode, one after the other as
  // their switches ask, until one opens a study or is closed.
  void RunOpenWindows(OpenWindow first);
  QWidget* owner() const { return frame_.Owner(); }

  AppContext& context_;
  WindowRegistry& registry_;
  FrameServices frame_;
  StudyOpening opening_;
  QPointer<FrmRecFiles_S> recent_;
  QPointer<FrmCopy> copy_;
};

// Builds the study-file windows and registers them; the caller keeps the returned object as
// long as the registry.
std::unique_ptr<StudyFileWindows> RegisterStudyFileWindows(WindowRegistry& registry, AppContext& context,
                                                           FrameServices frame, StudyFileUi& ui);

}  // namespace flumen
