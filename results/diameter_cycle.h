// The diameter-change cycle of one visit to the results: the baseline taken when the visit
// starts (kept while the user switches between grid and form), the snapshots before a change,
// the changes still waiting for their recalculation (the files say which: SizesWaiting), and
// keeping or cancelling them on leaving.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"
#include "common/working_study.h"
#include "results/diameter_change.h"

namespace flumen {

class DiameterCycle {
 public:
  enum class Dialog { OneSection, Mass };
  // What SettlePendingChanges leaves to the command that asked.
  enum class Settle {
    GoOn,          // nothing pending: the command does its own work
    Recalculate,   // the user wants the pending sizes recalculated: the summary takes over
    Restored,      // the sizes before the change are back: show them, the command stops
    Stay,          // the user kept the changes pending or cancelled: the command stops
  };
  enum class Leave {
    Unchanged,  // no size differs from the baseline
    Kept,       // the new sizes stand
    Restored,   // the baseline is back
    Failed,     // the baseline could not be put back (reported): the view stays open
  };

  // The first results view of a visit copies DATARES.TMP to FIRSTONE.TMP and remembers the
  // critical circuit, the pump values, the quantities file and the circuit file; later views of
  // the same visit keep that baseline.
  void BeginVisit(StudyState& state, MessagePresenter& presenter);
  // The visit is over: sizes still waiting are dropped (DropWaitingSizes); FIRSTONE.TMP,
  // DATARES.PRV and DATARES.@@@ are deleted unless `keepFiles` (winter).
  void EndVisit(StudyState& state, bool keepFiles = false);

  // Before a change dialog opened by a button: refusals 401 (mass change while the one-section
  // dialog is open) and 402 (winter results); FIRSTONE.TMP when missing or empty, DATARES.PRV
  // the sections last calculated (KeepCalculatedSections). False when refused or a copy failed.
  bool SnapshotBeforeChange(StudyState& state, MessagePresenter& presenter, Dialog dialog);
  // The same refusals, then a fresh DATARES.@@@: the section file before a change from the
  // results form's menus. While sizes wait, the copy taken before them stays: it says so.
  bool SnapshotBeforeMenuChange(StudyState& state, MessagePresenter& presenter, Dialog dialog);

  // ApplyDiameterChange.
  bool Apply(StudyState& state, MessagePresenter& presenter, DiameterChangeUi& ui);

  // Before the pump, worst-branch, quantities and print buttons of the results views: with sizes
  // waiting, question 304 (and 306 before dropping them, which puts the sections last calculated
  // back). On "recalculate" it returns Recalculate and the view runs RecalculatePending with its
  // wait box.
  Settle SettlePendingChanges(StudyState& state, MessagePresenter& presenter);
  // The waiting sizes recalculated with the sizes of the section file; the snapshots that said
  // they waited go with the results. False when the calculation stopped (reported; nothing
  // written).
  bool RecalculatePending(StudyState& state, MessagePresenter& presenter);

  // Leaving the results: question 307 when sizes differ from the baseline. "YES" keeps them,
  // recalculating first what is still pending; "NO" puts the baseline back (section file,
  // quantities, critical circuit and its file, pump values) in one replacement. Pending sizes
  // that are back at the baseline's are put back silently. The closing notice is ShowLeaveNotice's.
  Leave ConfirmOrCancelChanges(StudyState& state, MessagePresenter& presenter);
  static void ShowLeaveNotice(MessagePresenter& presenter, Leave outcome);

 private:
  void CaptureBaseline(const StudyState& state);
  bool RestoreBaseline(StudyState& state, MessagePresenter& presenter);
  bool Refused(StudyState& state, MessagePresenter& presenter, Dialog dialog) const;

  bool visitActive_ = false;
  // The baseline's values that FIRSTONE.TMP does not hold.
  CalculatedCompanions companions_;  // STATIST.TMP and SEQUENT.TMP
  std::string criticalCircuit_;
  std::vector<std::string> unitCircuits_;
  std::vector<StatRecord> sizeStatistics_;
  float pumpHeadMM_ = 0;
};

}  // namespace flumen
