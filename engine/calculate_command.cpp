// The calculate command: the study's checks, the closed, open and single-exchanger roads and the
// finish that writes the results and opens them.
#include "engine/calculate_command.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "common/file_io.h"
#include "common/message_codes.h"
#include "common/sections.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/dispatcher.h"
#include "engine/flow_distribution.h"
#include "engine/hydraulics.h"
#include "engine/network.h"
#include "engine/network_checks.h"
#include "engine/workspace.h"

namespace flumen {
namespace {


bool HasContent(const std::filesystem::path& path) {
  std::uintmax_t length = 0;
  return FileLength(path, length) == FileStatus::Ok && length > 0;
}

class CalculationRoad {
 public:
  CalculationRoad(CalculationState& state, MessagePresenter& presenter, CalculationUi& ui)
      : state_(state), presenter_(presenter), ui_(ui) {}

  void Run() {
    if (!StudyComplete() || !NamesChecked()) return;
    // Results that do not belong to the data as it stands now are none: the study is calculated
    // afresh, flows distributed, without question 190. A revived study was judged by its revival.
    if (!unitsInSections_) {
      const std::vector<UnitValues> units = UnitValuesOf(workspace_.units);
      JudgeResults(state_, workspace_.sections, &units);
    }
    if (state_.SoundOn) ui_.PlayMenuSound();
    if (!Load(workspace_part::kFluid | workspace_part::kPipeTable)) return;
    if (state_.IsClosedSystem) {
      ClosedRoad();
    } else if (state_.IsOpenSystem) {
      TakeRevivedUnits();
      OpenRoad();
    }
    // A road that ended before its results were written still leaves the flows it distributed.
    PutFlowReportInPlace(presenter_, workspace_.flowReport);
  }

 private:
  // Each refusal is one numbered message; nothing has been changed yet.
  bool Refuse(int code) {
    Messages(state_, presenter_, code);
    return false;
  }

  bool StudyComplete() {
    if (!HasContent(state_.WorkFile(workfile::kLiquid))) return Refuse(msg::kNoFluid);
    if (state_.UnitsRecheckNeeded) return Refuse(msg::kCheckUnitData);
    if (ui_.NoPipeSystem(state_)) return Refuse(msg::kNoPipeKind);
    if (state_.UnitCount == 0) return Refuse(msg::kNoUnits);
    if (!HasContent(state_.WorkFile(WorkingSectionsName(state_)))) return Refuse(msg::kNoData);
    if (std::vector<SectionRecord>* revived = ui_.RevivedSections()) return TakeRevived(*revived);
    std::error_code ignored;
    if (!std::filesystem::exists(state_.WorkFile(workfile::kUnits), ignored)) {
      if (state_.IsClosedSystem) return Refuse(msg::kNoUnitData);
      if (state_.IsOpenSystem) return Refuse(msg::kNoOutletData);
    }
    return Load(workspace_part::kSections | workspace_part::kUnits);
  }

  // The sections of a revived study as the revival read them; its units, written only with the
  // results of a calculation that succeeds, are their unit records.
  bool TakeRevived(std::vector<SectionRecord>& sections) {
    workspace_.sections = std::move(sections);
    workspace_.sectionsChanged = false;
    state_.SectionCount = static_cast<int>(workspace_.sections.size());
    workspace_.units.clear();
    unitsInSections_ = true;
    workspace_.unitsChanged = true;
    return true;
  }

  // The revived units copied out of the sections, which must not have changed since: as late as
  // that allows, so that the copy takes memory the checks and the flow report gave back.
  void TakeRevivedUnits() {
    if (!unitsInSections_) return;
    unitsInSections_ = false;
    workspace_.units.reserve(state_.UnitCount);  // counted by the revival
    AppendUnitRecords(workspace_.sections, state_.IsClosedSystem, workspace_.units);
    // Most often the unit file holds them already: it is then kept as it is, not written.
    if (FileHolds(state_.WorkFile(workfile::kUnits), RecordFileContent(workspace_.units))) {
      workspace_.unitsChanged = false;
      workspace_.unitsInFile = true;
    }
  }

  // Section names awaiting their check end the command in every case.
  bool NamesChecked() {
    if (!state_.NamesCheckPending) return true;
    if (state_.IsClosedSystem) return Refuse(msg::kNameErrors);
    if (!state_.IsOpenSystem) return false;
    CheckMissingFeeders(state_, presenter_, workspace_);
    if (state_.StatusCode == status::kNameFindings) {
      state_.StatusCode = status::kNone;
      ui_.HideWait();
      ui_.ShowErrorList();
      return Refuse(msg::kNamesToCheck);
    }
    if (state_.StatusCode == status::kNone) return Refuse(msg::kOutletsToCheck);
    return false;
  }

  bool Load(int parts) {
    if (LoadWorkspace(state_, presenter_, workspace_, parts)) return true;
    state_.StatusCode = status::kNone;
    return false;
  }

  // Ends the command after a check that reported itself.
  void Stop() {
    state_.StatusCode = status::kNone;
    ui_.HideWait();
  }
  // A network check: its findings, when it has any, are shown in the error list.
  enum class Findings { Reported, InErrorList };
  bool Passed(bool passed, Findings findings = Findings::Reported) {
    if (passed) return true;
    Stop();
    if (findings == Findings::InErrorList) ui_.ShowErrorList();
    return false;
  }

  // Question 190: results exist, calculate again? The answer is not left behind.
  std::string AskRecalculation() {
    std::string reply = Messages(state_, presenter_, msg::kCalculateAgain);
    state_.Answer.clear();
    return reply;
  }

  void ShowResults() {
    ui_.HideWait();
    ui_.ShowResultsGrid();
  }

  bool ShapeChecked() { return Passed(CheckNetworkShape(state_, presenter_)); }

  // A pipe table too small for the flow (message 300, which answers "NO") ends the command.
  bool CapacityChecked() {
    if (CheckPipeTableCapacity(state_, presenter_, workspace_)) return true;
    state_.StatusCode = status::kNone;
    const bool stop = state_.Answer == answer::kNo;
    state_.Answer.clear();
    if (stop) ui_.HideWait();
    return !stop;
  }

  // Only a run that succeeded writes its results and opens them.
  void Finish(bool calculated) {
    ReleaseTableLinks();
    if (!calculated || !SaveCalculationResults(state_, presenter_, workspace_)) {
      if (state_.StatusCode == status::kCalcFault)
        ui_.StoppedOnFault();
      else if (calculated)
        ui_.ResultsNotWritten();
      Stop();
      return;
    }
    state_.ResultsValid = true;
    state_.DataChanged = true;
    ui_.TakeWrittenResults(std::move(workspace_.sections));
    ShowResults();
  }

  // The section names and nodes are checked again: the study's files may have changed, or been
  // damaged, since the calculation whose results they hold.
  bool NamesStillPass() {
    if (state_.IsClosedSystem) return Passed(CheckSectionNodes(state_, presenter_), Findings::InErrorList);
    return Passed(CheckDifferentNames(state_, presenter_, workspace_), Findings::InErrorList) &&
           Passed(CheckNameDuplicates(state_, presenter_), Findings::InErrorList);
  }

  // A repeated calculation keeps its question and its method, and runs the checks of the
  // network's shape, names and capacity before the engine; the flows stay as calculated.
  void Recalculation(bool singleExchanger) {
    const std::string reply = AskRecalculation();
    if (reply == answer::kNo) {
      ShowResults();
      return;
    }
    if (reply != answer::kYes) return;
    ui_.ShowWait();
    if (singleExchanger) {
      SingleExchanger();
      return;
    }
    if (!ShapeChecked() || !NamesStillPass() || !CapacityChecked()) return;
    Finish(RunCalculation(state_, presenter_, workspace_));
  }

  void SingleExchanger() {
    if (!CapacityChecked()) return;
    Finish(CalcNetwork(state_, presenter_, workspace_));
  }

  void ClosedRoad() {
    float flow = 0;
    CheckForOnlyOneXChanger(state_, workspace_, flow);
    if (state_.StatusCode == status::kSingleExchanger) {
      TakeRevivedUnits();
      state_.PumpFlow = static_cast<float>(flow / kLitresPerM3);
      state_.StatusCode = status::kNone;
      if (state_.ResultsValid) {
        Recalculation(true);
      } else {
        ui_.ShowWait();
        SingleExchanger();
      }
      return;
    }
    BuildSectionTable(state_, workspace_);
    if (state_.ResultsValid) {
      TakeRevivedUnits();
      Recalculation(false);
      return;
    }
    ui_.ShowWait();
    // Up to the rebuild of the units nothing changes the sections.
    if (!ShapeChecked() || !FlowsDistributed() ||
        !Passed(CheckSectionNodes(state_, presenter_), Findings::InErrorList) || !CapacityChecked())
      return;
    TakeRevivedUnits();
    if (!Passed(RebuildTerminalUnits(state_, presenter_, workspace_, true))) return;
    // Units the unit file holds as they are go before the calculation takes its memory.
    if (workspace_.unitsInFile && !workspace_.unitsChanged) std::vector<SectionRecord>().swap(workspace_.units);
    ui_.UnitPassEnded();
    if (!Passed(CheckSectionsEnteredTwice(state_, presenter_, workspace_))) return;
    Finish(RunCalculation(state_, presenter_, workspace_));
  }

  // The closed distribution; a walk that cannot reach the pump names the node near the branch
  // that was never entered (message 2004).
  bool FlowsDistributed() {
    if (WriteSectionsFlows(state_, presenter_, &workspace_.flowReport)) return true;
    ui_.HideWait();
    Messages(state_, presenter_, msg::kUnenteredBranch);
    Stop();
    return false;
  }

  void OpenRoad() {
    BuildSectionTable(state_, workspace_);
    if (state_.ResultsValid) {
      Recalculation(false);
      return;
    }
    ui_.ShowWait();
    if (!ShapeChecked() || !Passed(CheckDifferentNames(state_, presenter_, workspace_), Findings::InErrorList) ||
        !Passed(DistributeFlows(state_, presenter_, workspace_)) ||
        !Passed(CheckNameDuplicates(state_, presenter_), Findings::InErrorList) || !CapacityChecked() ||
        !MethodChosen())
      return;
    bool calculated = RunCalculation(state_, presenter_, workspace_);
    ui_.HideWait();
    Finish(calculated);
  }

  // The method dialog; closed without a choice, it ends the command (status -12, then 0).
  bool MethodChosen() {
    if (ui_.ChooseMethod(state_)) return true;
    state_.StatusCode = status::kMethodClosed;
    Stop();
    return false;
  }

  CalculationState& state_;
  MessagePresenter& presenter_;
  CalculationUi& ui_;
  CalcWorkspace workspace_;
  bool unitsInSections_ = false;  // the units are still the sections' unit records, not copied out
};

}  // namespace

void CheckForOnlyOneXChanger(CalculationState& state, const CalcWorkspace& workspace, float& flow) {
  state.SectionCount = static_cast<int>(workspace.sections.size());
  if (workspace.sections.size() == 1 && StoredSectionName(workspace.sections.front().Name) == kSingleExchangerName) {
    state.StatusCode = status::kSingleExchanger;
    state.SingleBranch = true;
    flow = workspace.sections.front().WaterFlow;
    return;
  }
  state.StatusCode = status::kNone;
}

void CalculateCommand(CalculationState& state, MessagePresenter& presenter, CalculationUi& ui) {
  CalculationRoad(state, presenter, ui).Run();
}

}  // namespace flumen
