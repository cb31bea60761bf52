// The diameter-change cycle of a visit to the results.
#include "results/diameter_cycle.h"

#include "common/message_codes.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/diameter_change.h"
#include "engine/dispatcher.h"
#include "results/results_texts.h"
#include "results/results_values.h"

namespace flumen {

namespace {


using results_text::kKeptNotice;
using results_text::kLeaveNoticeTitle;
using results_text::kRestoredNotice;

// A snapshot of the section file; a copy that fails is reported.
bool Snapshot(StudyState& state, MessagePresenter& presenter, const std::string& name) {
  FileStatus copied = CopySectionsTo(state, name);
  if (copied == FileStatus::Ok) return true;
  ReportFileProblem(presenter, copied, name);
  return false;
}

// Sets SectionCount from the section file; a network of one section is a single branch.
void CountForSettling(StudyState& state) {
  // SingleBranch is only ever raised here: a count other than one, or a count that failed, leaves
  // the flag as it was.
  if (CountSections(state) == FileStatus::Ok && state.SectionCount == 1) state.SingleBranch = true;
}

}  // namespace

// Has to run while the state still belongs to the results just copied to FIRSTONE.TMP, which is
// why both callers take it right after the copy. RestoreBaseline writes the same values back, so a
// value added here needs its line there too.
void DiameterCycle::CaptureBaseline(const StudyState& state) {
  companions_ = ReadCalculatedCompanions(state);
  criticalCircuit_ = state.CriticalCircuit;
  unitCircuits_ = state.UnitCircuits;
  sizeStatistics_ = state.SizeStatistics;
  pumpHeadMM_ = state.PumpHeadMM;
}

void DiameterCycle::BeginVisit(StudyState& state, MessagePresenter& presenter) {
  if (visitActive_) return;
  visitActive_ = true;
  // A failed copy is reported but does not stop the visit; SnapshotBeforeChange tries again when
  // it finds the file missing or empty.
  Snapshot(state, presenter, workfile::kFirstResults);
  CaptureBaseline(state);
}

void DiameterCycle::EndVisit(StudyState& state, bool keepFiles) {
  visitActive_ = false;
  // A visit never leaves sizes waiting: those not settled go back to the sections last calculated.
  if (SizesWaiting(state)) DropWaitingSizes(state);
  // The waiting sizes are dropped before this point because the work files themselves tell whether
  // sizes wait; with the snapshots deleted first, that could no longer be told.
  if (keepFiles) return;
  RemoveWorkFile(state, workfile::kFirstResults);
  RemoveWorkFile(state, workfile::kSectionsBeforeChange);
  RemoveWorkFile(state, workfile::kSectionsSafetyCopy);
}

// Shows the refusal itself, so callers just return false. The dialog check comes first: a mass
// change asked for in winter mode with the one-section dialog open gets only that message.
bool DiameterCycle::Refused(StudyState& state, MessagePresenter& presenter, Dialog dialog) const {
  if (dialog == Dialog::Mass && state.DiameterFormOpen) {
    Messages(state, presenter, msg::kMassChangeWhileOneOpen);
    return true;
  }
  if (state.WinterMode) {
    Messages(state, presenter, msg::kNoChangeInWinter);
    return true;
  }
  return false;
}

bool DiameterCycle::SnapshotBeforeChange(StudyState& state, MessagePresenter& presenter, Dialog dialog) {
  if (Refused(state, presenter, dialog)) return false;
  // A baseline already on disk is left alone, so a second change in the same visit is still
  // measured against the start of the visit, not against the first change.
  if (!HasWorkFileContent(state, workfile::kFirstResults)) {
    if (!Snapshot(state, presenter, workfile::kFirstResults)) return false;
    CaptureBaseline(state);
  }
  FileStatus kept = KeepCalculatedSections(state);
  if (kept == FileStatus::Ok) return true;
  ReportFileProblem(presenter, kept, workfile::kSectionsBeforeChange);
  return false;
}

bool DiameterCycle::SnapshotBeforeMenuChange(StudyState& state, MessagePresenter& presenter, Dialog dialog) {
  if (Refused(state, presenter, dialog)) return false;
  // With sizes waiting, the short circuit skips the copy: a new one would hold sizes not yet
  // calculated and overwrite the state from before them.
  return SizesWaiting(state) || Snapshot(state, presenter, workfile::kSectionsSafetyCopy);
}

bool DiameterCycle::Apply(StudyState& state, MessagePresenter& presenter, DiameterChangeUi& ui) {
  return ApplyDiameterChange(state, presenter, ui);
}

bool DiameterCycle::RecalculatePending(StudyState& state, MessagePresenter& presenter) {
  state.DataChanged = true;
  const bool recalculated = RecalculateStudy(state, presenter);
  if (!recalculated) {
    NoteCalculationFault(state);
    return false;
  }
  state.StatusCode = status::kNone;
  return true;
}

DiameterCycle::Settle DiameterCycle::SettlePendingChanges(StudyState& state, MessagePresenter& presenter) {
  CountForSettling(state);
  if (!SizesWaiting(state)) return Settle::GoOn;
  state.StatusCode = status::kNone;
  // The reply is held in a local copy, so clearing Answer cannot lose it and no old answer is left
  // for the next question. "NO" and then "YES" drops the sizes; "NO" and then anything else, or a
  // cancel at the first question, leaves them waiting.
  const std::string reply = Messages(state, presenter, msg::kRecalculateChanges);
  state.Answer.clear();
  if (reply == answer::kYes) return Settle::Recalculate;
  if (reply != answer::kNo) return Settle::Stay;
  const std::string drop = Messages(state, presenter, msg::kDropChanges);
  state.Answer.clear();
  if (drop != answer::kYes) {
    state.StatusCode = status::kNone;
    return Settle::Stay;
  }
  if (DropWaitingSizes(state) != FileStatus::Ok) {
    ReportWriteProblem(presenter, FileStatus::WriteFailed, state.WorkFile(workfile::kSections));
    return Settle::Stay;
  }
  // The section held in the state may still carry a dropped size, so it is read again once the
  // file is back.
  ReadCurrentSection(state, presenter);
  return Settle::Restored;
}

bool DiameterCycle::RestoreBaseline(StudyState& state, MessagePresenter& presenter) {
  std::string failedFile;
  // Files first, state after: when the files cannot be put back, the values in the state stay
  // untouched.
  FileStatus restored = RestoreFirstResults(state, companions_, failedFile);
  if (restored != FileStatus::Ok) {
    ReportFileProblem(presenter, restored, failedFile);
    return false;
  }
  state.StatusCode = status::kNone;
  state.CriticalCircuit = criticalCircuit_;
  state.UnitCircuits = unitCircuits_;
  state.SizeStatistics = sizeStatistics_;
  state.PumpHeadMM = pumpHeadMM_;
  // Runs once the baseline head is in place, so the refresh works from restored values.
  RefreshPumpValues(state);
  return true;
}

DiameterCycle::Leave DiameterCycle::ConfirmOrCancelChanges(StudyState& state, MessagePresenter& presenter) {
  CountForSettling(state);
  const bool waiting = SizesWaiting(state);
  // Equal sizes do not prove equal results: a pipe taken from 16 to 20 and recalculated, then set
  // back to 16 without recalculating, matches the baseline while the results still belong to 20.
  if (!CompareWithSavedResults(state, true)) {
    // The sizes are the baseline's; results of sizes never recalculated must not stay.
    if (waiting && HasWorkFileContent(state, workfile::kFirstResults)) RestoreBaseline(state, presenter);
    return Leave::Unchanged;
  }
  const std::string reply = Messages(state, presenter, msg::kKeepNewSizes);
  state.Answer.clear();
  // Without waiting sizes, "YES" calculates nothing. A recalculation that stops makes the
  // condition false and falls through to the restore below.
  if (reply == answer::kYes && (!waiting || RecalculatePending(state, presenter))) {
    // With this file gone, the next change of the visit takes the kept sizes as its new baseline.
    RemoveWorkFile(state, workfile::kFirstResults);
    return Leave::Kept;
  }
  // "NO", or sizes whose recalculation stopped: the results before the visit come back.
  if (!RestoreBaseline(state, presenter)) return Leave::Failed;
  return Leave::Restored;
}

void DiameterCycle::ShowLeaveNotice(MessagePresenter& presenter, Leave outcome) {
  if (outcome != Leave::Kept && outcome != Leave::Restored) return;
  ShowNotice(presenter, kLeaveNoticeTitle, outcome == Leave::Kept ? kKeptNotice : kRestoredNotice,
             box::kOkInformation);
}

}  // namespace flumen
