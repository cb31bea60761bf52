// The results windows as one family: the results grid and form, the pump summary, the two
// diameter dialogs and the go-to list; their single instances, their registration in the
// program's registry of windows, the commands the two views share and the diameter-change
// cycle of the current visit.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "app/frame_services.h"
#include "results/diameter_change.h"
#include "results/diameter_cycle.h"

class QWidget;

namespace flumen {

struct AppContext;
class WindowRegistry;
class FrmAvaiD;
class FrmChang;
class FrmGoTo;
class FrmRes;
class FrmResGn;
class FrmRes_Sheet;
class FrmWinter;

// What the winter form keeps for the whole run of the program, not for one opening: whether the
// grid was found changed since the last winter calculation, and the summer state it puts back
// when it closes: the mean temperature and velocity, the pump flow and head and the critical
// circuit, and with them every other value the winter calculation changes (the fluid's
// viscosity, the unit circuits and the engine's tables), so that nothing of the winter stays
// in the summer results.
struct WinterMemory {
  bool WinterValuesChanged = false;
  StudyValues Summer;
  CalculationValues SummerResults;
};

class ResultsWindows : public QObject, public DiameterChangeUi {
  Q_OBJECT
 public:
  ResultsWindows(AppContext& context, WindowRegistry& registry, FrameServices frame);
  ~ResultsWindows() override;

  // The results windows by their form names: "FrmRes_Sheet", "FrmRes", "FrmResGn", "FrmAvaiD",
  // "FrmChang", "FrmGoTo", "FrmWinter".
  void RegisterWindows();

  AppContext& context() { return context_; }
  WindowRegistry& registry() { return registry_; }
  const FrameServices& frame() const { return frame_; }
  DiameterCycle& cycle() { return cycle_; }

  // The loaded instances, none when not loaded.
  FrmRes_Sheet* grid() const;
  FrmRes* form() const;
  FrmResGn* summary() const;
  FrmAvaiD* availableDiameters() const;
  FrmChang* change() const;
  FrmGoTo* goTo() const;
  FrmWinter* winter() const;

  // Loads (when not loaded) and shows a window, modeless.
  FrmRes_Sheet* ShowGrid();
  FrmRes* ShowForm();
  FrmResGn* ShowSummary();
  FrmAvaiD* ShowAvailableDiameters();
  FrmChang* ShowChange();
  // The winter form, modal.
  FrmWinter* ShowWinter();
  // The go-to list, modal over `over`.
  FrmGoTo* ShowGoTo(QWidget* over);
  // The section editor's side of the go-to list, wired by the program: `putDataOnForm` stores
  // the section shown and shows the chosen one; `editor` is the window the list is modal over
  // while it serves the editor.
  void SetSectionEditorGoTo(std::function<void(int oldSection, int newSection)> putDataOnForm,
                            std::function<QWidget*()> editor);

  void UnloadGrid();
  void UnloadForm();
  void UnloadSummary();
  void UnloadAvailableDiameters();
  void UnloadChange();
  void UnloadWinter();

  WinterMemory& winterMemory() { return winterMemory_; }
  // The study's save command (the study-file dialog, then the set), wired by the program; true
  // when the set was written. Without it nothing is saved.
  void SetStudySave(std::function<bool()> save) { saveStudy_ = std::move(save); }
  bool SaveStudy() { return saveStudy_ && saveStudy_(); }

  // The results view in use: the grid while ViewMode is 2, the form otherwise.
  QWidget* viewInUse() const;
  // The available-diameters list follows the section now shown, while it is open.
  void FillAvailableDiameters(const SectionRecord& section);

  // The first steps of leaving the results from either view: the change dialog closed, sizes
  // kept or the baseline put back (question 307), the view redisplayed, the closing notice,
  // ViewMode 0. False when the baseline could not be put back: the view stays.
  bool SettleOnLeaving();

  // Before a button of a results view that shows or prints results: sizes set by hand that wait
  // for their recalculation are settled first (SettlePendingChanges). True when the command goes
  // on. Otherwise, when they were settled, the mass change closes and the view shows what now
  // stands: the section put back, or the recalculated results (the grid refilled; the form
  // gives way to the pump summary); the command waits to be given again.
  bool SettleWaitingSizes();

  // Commands both views share.
  void ShowWorstBranch();
  void SectionFlowsReport(QWidget* over);
  void ShowQuantities();
  // The print dialog of the results, or first the choice of route.
  void PrintResults(bool askRoute);
  void ShowVersionBox();
  void ShowCurrentFileInfo();

  // DiameterChangeUi: what the recalculation after a change asks of the views.
  void UnloadSectionResultsForm() override { UnloadForm(); }
  void UnloadResultsGrid() override { UnloadGrid(); }
  void ProcessPendingEvents() override;
  void ShowSectionResults(StudyState& state) override;
  void ShowGridResults(StudyState& state) override;

  // The frame's steps, each doing nothing when the frame leaves it empty.
  void HideMainMenu() const { frame_.HideMainMenu(); }
  void ShowMainMenu() const { frame_.ShowMainMenu(); }
  void ShowWait() const { frame_.ShowWait(); }
  void HideWait() const { frame_.HideWait(); }
  void HideStartForm() const { frame_.HideStartForm(); }

 private:
  QWidget* owner() const { return frame_.Owner(); }
  // Loads the window into its slot, or shows the loaded one again.
  template <class Form>
  Form* Show(QPointer<Form>& slot);
  // Forgets the window, then unloads it.
  template <class Form>
  void Unload(QPointer<Form>& slot);
  void RedisplayViewInUse();
  // The window the go-to list is modal over: the section editor or the results form it serves.
  QWidget* GoToOwner() const;

  AppContext& context_;
  WindowRegistry& registry_;
  FrameServices frame_;
  DiameterCycle cycle_;
  QPointer<FrmRes_Sheet> grid_;
  QPointer<FrmRes> form_;
  QPointer<FrmResGn> summary_;
  QPointer<FrmAvaiD> availableDiameters_;
  QPointer<FrmChang> change_;
  QPointer<FrmGoTo> goTo_;
  QPointer<FrmWinter> winter_;
  WinterMemory winterMemory_;
  std::function<bool()> saveStudy_;
  std::function<void(int, int)> putDataOnForm_;
  std::function<QWidget*()> sectionEditor_;
};

// Builds the results windows and registers them; the caller keeps the returned object as long
// as the registry.
std::unique_ptr<ResultsWindows> RegisterResultsWindows(WindowRegistry& registry, AppContext& context,
                                                       FrameServices frame);

}  // namespace flumen
