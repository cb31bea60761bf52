// The results windows as one family.
#include "results/results_windows.h"

#include <QApplication>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "app/window_family.h"
#include "common/message_codes.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/flow_distribution.h"
#include "results/FrmAvaiD.h"
#include "results/FrmChang.h"
#include "results/FrmGoTo.h"
#include "results/FrmRes.h"
#include "results/FrmResGn.h"
#include "results/FrmRes_Sheet.h"
#include "results/FrmWinter.h"
#include "results/results_values.h"

namespace flumen {

namespace {

// Keeps at most one live instance of each results window and is the place where they are opened,
// refreshed and closed. The slots are guarded pointers, so an empty slot means that the window is
// not loaded, and the registry entries and commands decide by that. ViewMode in the shared state
// selects which view is redrawn. Leaving the results, or using a command while changed sizes wait,
// goes first through the diameter cycle, whose outcome decides which windows close and what is
// shown again.
constexpr int kResultsPrintKind = 2;
// The worst branch of a network of one section is that section.
const std::string kSingleBranchCircuit = "1";

}  // namespace

// The context and the registry are held by reference and must outlive this object; the frame
// services are moved into it.
ResultsWindows::ResultsWindows(AppContext& context, WindowRegistry& registry, FrameServices frame)
    : context_(context), registry_(registry), frame_(std::move(frame)) {}

ResultsWindows::~ResultsWindows() {
  // A window that is already gone has left its guarded pointer null, and deleting null does
  // nothing.
  for (QWidget* w :
       std::initializer_list<QWidget*>{grid_, form_, summary_, availableDiameters_, change_, goTo_, winter_})
    delete w;
}

FrmRes_Sheet* ResultsWindows::grid() const { return grid_; }
FrmRes* ResultsWindows::form() const { return form_; }
FrmResGn* ResultsWindows::summary() const { return summary_; }
FrmAvaiD* ResultsWindows::availableDiameters() const { return availableDiameters_; }
FrmChang* ResultsWindows::change() const { return change_; }
FrmGoTo* ResultsWindows::goTo() const { return goTo_; }
FrmWinter* ResultsWindows::winter() const { return winter_; }

// An empty slot skips the refresh and goes straight to ShowSingleForm, which gets a factory for
// the window; the factory passes this object and the frame's owner window to the new form.
template <class Form>
Form* ResultsWindows::Show(QPointer<Form>& slot) {
  // A loaded results form refreshes what it shows before it is brought forward again.
  if (Form* loaded = slot.data()) loaded->ShowAgain();
  return ShowSingleForm(slot, [this] { return new Form(*this, owner()); });
}

template <class Form>
void ResultsWindows::Unload(QPointer<Form>& slot) {
  if (Form* loaded = slot.data()) {
    // The slot is emptied before the window unloads, so code that runs during the unload already
    // sees it as not loaded, and a second unload request finds nothing to do.
    slot = nullptr;
    loaded->Unload();
  }
}

void ResultsWindows::RegisterWindows() {
  auto entry = [](std::function<void()> show, std::function<bool()> loaded, std::function<void()> unload) {
    // The registry passes a flag to its show function; these windows take none, so the wrapper
    // drops it.
    return WindowRegistry::Entry{[show](bool) { show(); }, std::move(loaded), std::move(unload)};
  };
  registry_.Register(QStringLiteral("FrmRes_Sheet"), entry([this] { ShowGrid(); }, [this] { return grid_ != nullptr; },
                                                           [this] { UnloadGrid(); }));
  registry_.Register(QStringLiteral("FrmRes"),
                     entry([this] { ShowForm(); }, [this] { return form_ != nullptr; }, [this] { UnloadForm(); }));
  registry_.Register(QStringLiteral("FrmResGn"), entry([this] { ShowSummary(); },
                                                       [this] { return summary_ != nullptr; },
                                                       [this] { UnloadSummary(); }));
  registry_.Register(QStringLiteral("FrmAvaiD"), entry([this] { ShowAvailableDiameters(); },
                                                       [this] { return availableDiameters_ != nullptr; },
                                                       [this] { UnloadAvailableDiameters(); }));
  registry_.Register(QStringLiteral("FrmChang"), entry([this] { ShowChange(); }, [this] { return change_ != nullptr; },
                                                       [this] { UnloadChange(); }));
  // The owner is worked out each time the list is shown, not at registration, because it depends
  // on the state and on which windows are open then. The entry has no unload function.
  registry_.Register(QStringLiteral("FrmGoTo"), entry([this] { ShowGoTo(GoToOwner()); },
                                                      [this] { return goTo_ != nullptr; }, {}));
  WindowRegistry::Entry winter = entry([this] { ShowWinter(); }, [this] { return winter_ != nullptr; },
                                       [this] { UnloadWinter(); });
  winter.holdsEdits = [this] { return winter_ && winter_->HoldsEdits(); };
  // A winter form that is not loaded counts as stored, so the result is false only when a loaded
  // form fails to store its edits.
  winter.storeEdits = [this] { return !winter_ || winter_->StoreEdits(); };
  registry_.Register(QStringLiteral("FrmWinter"), winter);
}

// --- Showing and unloading ----------------------------------------------------------------

FrmRes_Sheet* ResultsWindows::ShowGrid() { return Show(grid_); }

FrmRes* ResultsWindows::ShowForm() { return Show(form_); }

FrmResGn* ResultsWindows::ShowSummary() { return Show(summary_); }

FrmAvaiD* ResultsWindows::ShowAvailableDiameters() { return Show(availableDiameters_); }

FrmChang* ResultsWindows::ShowChange() { return Show(change_); }

FrmWinter* ResultsWindows::ShowWinter() { return Show(winter_); }

FrmGoTo* ResultsWindows::ShowGoTo(QWidget* over) {
  // A list that is already open is returned unchanged: it keeps its first owner and targets, and
  // `over` is ignored.
  if (goTo_) return goTo_;
  FrmGoTo::Targets targets;
  // The form is looked up when the choice is made, since it may have closed after the list opened.
  targets.showSectionResults = [this] {
    if (form_) form_->ShowSectionResults();
  };
  // The callback is copied here, so a later SetSectionEditorGoTo takes effect with the next list,
  // not the one now open.
  targets.putDataOnForm = putDataOnForm_;
  goTo_ = new FrmGoTo(context_, std::move(targets), over);
  // Closing the list deletes it, which empties the guarded slot; the next call then builds a fresh
  // list.
  goTo_->setAttribute(Qt::WA_DeleteOnClose);
  // Loaded before it is opened. The call to open() does not wait for the user's choice, so the
  // pointer returned belongs to a list still on screen.
  goTo_->Form_Load();
  goTo_->open();
  return goTo_;
}

void ResultsWindows::SetSectionEditorGoTo(std::function<void(int, int)> putDataOnForm,
                                          std::function<QWidget*()> editor) {
  putDataOnForm_ = std::move(putDataOnForm);
  sectionEditor_ = std::move(editor);
}

QWidget* ResultsWindows::GoToOwner() const {
  // The editor is taken only while the list serves data entry and the editor's window exists;
  // otherwise the results form is used, and without that the frame's owner.
  if (context_.state.GoToFromData && sectionEditor_)
    if (QWidget* editor = sectionEditor_()) return editor;
  return form_ ? static_cast<QWidget*>(form_) : owner();
}

void ResultsWindows::UnloadGrid() { Unload(grid_); }

void ResultsWindows::UnloadForm() { Unload(form_); }

void ResultsWindows::UnloadSummary() { Unload(summary_); }

void ResultsWindows::UnloadAvailableDiameters() { Unload(availableDiameters_); }

void ResultsWindows::UnloadChange() { Unload(change_); }

void ResultsWindows::UnloadWinter() { Unload(winter_); }

QWidget* ResultsWindows::viewInUse() const {
  // May be null: ViewMode can name a view whose window is not loaded.
  if (context_.state.ViewMode == View::Grid) return grid_;
  return form_;
}

void ResultsWindows::FillAvailableDiameters(const SectionRecord& section) {
  if (availableDiameters_) availableDiameters_->FillAvailableDiameters(section);
}

void ResultsWindows::RedisplayViewInUse() {
  // The form is tested here because ShowSectionResults would load it when missing; ShowGridResults
  // makes its own test and leaves an absent grid alone.
  if (context_.state.ViewMode == View::Grid)
    ShowGridResults(context_.state);
  else if (form_)
    ShowSectionResults(context_.state);
}

bool ResultsWindows::SettleOnLeaving() {
  StudyState& s = context_.state;
  UnloadChange();
  const DiameterCycle::Leave outcome = cycle_.ConfirmOrCancelChanges(s, context_.messages());
  // The change dialog is already closed at this point, but ViewMode is untouched, so the view
  // stays in use.
  if (outcome == DiameterCycle::Leave::Failed) return false;
  // Redrawn before the notice, so that the view behind it already shows the diameters that hold.
  // When nothing changed there is no redraw.
  if (outcome != DiameterCycle::Leave::Unchanged) RedisplayViewInUse();
  DiameterCycle::ShowLeaveNotice(context_.messages(), outcome);
  // Cleared last, because RedisplayViewInUse chooses the view by this value.
  s.ViewMode = View::None;
  return true;
}

bool ResultsWindows::SettleWaitingSizes() {
  StudyState& s = context_.state;
  // Queued events run first, so that any effect they have on the sizes is there when the cycle
  // checks for waiting changes.
  QCoreApplication::processEvents();
  const DiameterCycle::Settle settled = cycle_.SettlePendingChanges(s, context_.messages());
  if (settled == DiameterCycle::Settle::GoOn) return true;
  // Nothing is closed or redrawn here; the change dialog stays open for the user to go on.
  if (settled == DiameterCycle::Settle::Stay) return false;
  UnloadChange();
  if (settled == DiameterCycle::Settle::Restored) {
    RedisplayViewInUse();
    return false;
  }
  ShowWait();
  // Reached when the sizes were neither put back nor left waiting. If the recalculation fails, the
  // wait notice goes and the view is not refilled.
  if (!cycle_.RecalculatePending(s, context_.messages())) {
    HideWait();
    return false;
  }
  if (s.ViewMode == View::Grid) {
    ShowGridResults(s);
    HideWait();
    return false;
  }
  // The recalculated sizes stand; the summary shows the new pump.
  UnloadForm();
  // Events run between the form's unloading and the summary's opening, so that the screen can
  // catch up with the closed form first.
  ProcessPendingEvents();
  ShowSummary();
  return false;
}

// --- Shared commands ----------------------------------------------------------------------

void ResultsWindows::ShowWorstBranch() {
  StudyState& s = context_.state;
  if (!s.SingleBranch) {
    Messages(s, context_.messages(), msg::kCriticalCircuit);
    return;
  }
  // One section: the box names it, and the study's own circuit stays as the calculation left it.
  std::optional<MessageBoxSpec> box = MessageFor(s, msg::kCriticalCircuit);
  // Without a box for this message number nothing is shown.
  if (!box) return;
  // Only this copy of the box is altered: its text becomes "1", while the circuit held in the
  // study state is not written.
  box->text = JoinLines({kSingleBranchCircuit});
  DoubleBeep(context_.messages());
  context_.messages().Show(*box);
}

void ResultsWindows::SectionFlowsReport(QWidget* over) {
  StudyState& s = context_.state;
  WriteSectionsFlows(s, context_.messages());
  // The writer's outcome is judged by whether the file exists; without it no report window opens.
  if (!HasWorkFile(s, workfile::kSectionsFlows)) return;
  s.Answer.clear();
  frame_.OpenTextReport(QString::fromStdString(s.WorkFile(workfile::kSectionsFlows).string()), over);
}

void ResultsWindows::ShowQuantities() { registry_.Show(QStringLiteral("FrmStatS")); }

void ResultsWindows::PrintResults(bool askRoute) {
  StudyState& s = context_.state;
  // Set before the dialog opens, since the print windows are reached by name and get no kind from
  // this call.
  s.PrintKind = kResultsPrintKind;
  context_.PlayMenuSound();
  registry_.Show(askRoute ? QStringLiteral("FrmXLorNOT") : QStringLiteral("FrmPRNR1"), true);
}

void ResultsWindows::ShowVersionBox() { registry_.Show(QStringLiteral("FrmVers")); }

void ResultsWindows::ShowCurrentFileInfo() { RequestCurrentFileInfo(context_); }

// --- What the recalculation asks of the views ---------------------------------------------

void ResultsWindows::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void ResultsWindows::ShowSectionResults(StudyState& state) {
  // Unlike the grid's counterpart, this loads the form when it is missing. The pump values are
  // refreshed before the form is asked to show them.
  FrmRes* form = form_ ? form_.data() : ShowForm();
  RefreshPumpValues(state);
  form->ShowPumpValues();
  form->ShowSectionResults();
}

void ResultsWindows::ShowGridResults(StudyState& state) {
  // Without a loaded grid nothing happens at all, not even the refresh of the pump values.
  if (!grid_) return;
  RefreshPumpValues(state);
  grid_->ShowPumpValues();
  grid_->PutResultsOnSpread();
}

std::unique_ptr<ResultsWindows> RegisterResultsWindows(WindowRegistry& registry, AppContext& context,
                                                       FrameServices frame) {
  auto windows = std::make_unique<ResultsWindows>(context, registry, std::move(frame));
  // The registered functions hold the object's address. Handing over the unique_ptr does not move
  // the object, but destroying it while the registry can still call them would leave them
  // dangling.
  windows->RegisterWindows();
  return windows;
}

}  // namespace flumen
