// The start of Flumen and the windows it keeps: title, frame, start form and main menu, and
// the registry through which every other window is reached.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/frame_services.h"
#include "app/window_registry.h"
#include "common/instance_lock.h"
#include "common/study_file_ui.h"
#include "common/ui/viewer_launch.h"
#include "shell/FrmBsMnu.h"
#include "shell/FrmStart.h"
#include "shell/FrmTitle.h"
#include "shell/MDIForm1.h"

class QMdiSubWindow;

namespace flumen {

struct AppContext;
class FrmFF;
class FrmIntro;
class FrmLiquid;
class FrmVers;

struct ShellSettings {
  double splashSeconds = 4.0;  // how long the title stays without a click
  double calculationWaitSeconds = 5.0;  // how long a start waits for a flumen-calc run on the folder
  Viewers viewers;  // the manual's and the text reports' outside programs
};

class FlumenShell : public QObject, public StudyFileUi {
  Q_OBJECT
 public:
  FlumenShell(AppContext& context, ShellSettings settings);
  ~FlumenShell() override;

  // The start procedure: the title form. False when another copy runs on this program folder
  // (the refusal has been shown); the program then ends.
  bool Main();
  // The title's wait is over: the frame and the start form.
  void LoadFrame();
  void ShowMainMenu();
  // ExitStudy is done: back to the start form.
  void ReturnToStart();
  // Closing the frame: false keeps the program open.
  bool CanClose();
  // The one road out of the program, whoever asks: with a study, its save question (Cancel
  // keeps everything and brings back the window worked in), its windows closed and its working
  // files deleted; then the lock is freed and the event loop ends. False keeps the program.
  bool EndProgram();

  MDIForm1* frame() const { return frame_.get(); }
  FrmTitle* title() const { return title_; }
  FrmStart* startForm() const { return start_; }
  FrmBsMnu* mainMenu() const { return menu_; }
  WindowRegistry& windows() { return windows_; }
  AppContext& context() { return context_; }
  // What the other window areas ask of the frame and the main menu.
  FrameServices frameServices();

  // What saving and opening ask of the windows.
  void ShowStudyFileDialog(StudyState& state, MessagePresenter& presenter) override;
  void PlayMenuSound() override;
  void ShowFluidCaption(const std::string& caption) override;
  void SelectPipeKind(int libraryNumber) override;
  void ShowSectionGridAndRetrieve() override;
  // How the section grid is shown and reloaded from its own saved edit, set by the program.
  void SetSectionGridRetrieve(std::function<void()> retrieve) { sectionGridRetrieve_ = std::move(retrieve); }

 signals:
  void programEnds();

 private:
  void RegisterOwnWindows();
  // Brings an open window forward; false when there is none.
  static bool RaiseIfOpen(QWidget* window);
  void ShowGeneralData();
  QMdiSubWindow* AddToFrame(QWidget* form);
  // Hides a form of the frame, leaving the keys where they are.
  static void HideInFrame(QWidget* form);
  // The window the user worked in last comes back in front of the frame.
  void BringBackFrontWindow();

  AppContext& context_;
  ShellSettings settings_;
  WindowRegistry windows_;
  InstanceLock lock_;
  std::unique_ptr<MDIForm1> frame_;
  QPointer<FrmTitle> title_;
  QPointer<FrmStart> start_;
  QPointer<FrmBsMnu> menu_;
  QPointer<FrmIntro> intro_;
  QPointer<FrmLiquid> liquid_;
  QPointer<FrmFF> folder_;
  QPointer<FrmVers> version_;
  std::function<void()> sectionGridRetrieve_;
  bool ending_ = false;
};

}  // namespace flumen
