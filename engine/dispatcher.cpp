// The calculation driver, the single-section network, the recalculation and the results write.
#include "engine/dispatcher.h"

#include <algorithm>
#include <cmath>

#include "common/file_io.h"
#include "common/locale_numbers.h"
#include "common/record_checks.h"
#include "common/sections.h"
#include "common/study_files.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/calc_faults.h"
#include "engine/circuits.h"
#include "engine/diameter_adjustment.h"
#include "engine/flow_distribution.h"
#include "engine/hydraulics.h"
#include "engine/network.h"
#include "engine/recalculation.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

// The last pass of method B: the drops, circuits, pump and quantities of the final sizes, so
// that a recalculation with these sizes gives these results.
bool SettleFinalSizes(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (!RecalcSections(state, presenter, workspace)) return false;
  bool circuits = state.IsClosedSystem
                      ? BalanceClosedCircuits(state, presenter, workspace.sections, state.UnitTable)
                      : CalcOpenCircuits(state, presenter, workspace.sections, CircuitMethod::B);
  if (!circuits) return false;
  state.SizeLabels.clear();
  for (const SectionRecord& s : workspace.sections) state.SizeLabels.push_back(SizeLabel(s.NomiDiam));
  return true;
}

bool RunClosed(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (state.SimpleMethod) {
    if (!SizeAndCalcSections(state, presenter, workspace)) return false;
    return state.SingleBranch || BalanceClosedCircuits(state, presenter, workspace.sections, state.UnitTable);
  }
  return SizeAndCalcSectionsB(state, presenter, workspace) &&
         BuildClosedCircuits(state, presenter, workspace.sections, state.UnitTable) &&
         AdjustClosedDiameters(state, presenter, workspace) && SettleFinalSizes(state, presenter, workspace);
}

bool RunOpen(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (state.SimpleMethod)
    return SizeAndCalcSections(state, presenter, workspace) &&
           CalcOpenCircuits(state, presenter, workspace.sections, CircuitMethod::A);
  return SizeAndCalcSectionsB(state, presenter, workspace) &&
         CalcOpenCircuits(state, presenter, workspace.sections, CircuitMethod::B) &&
         AdjustOpenDiameters(state, presenter, workspace) && SettleFinalSizes(state, presenter, workspace);
}

// Numbers of the tables are written and read with "." during a recalculation.
class StandardSeparators {
 public:
  explicit StandardSeparators(CalculationState& state) : state_(state) { ForceStandardSeparators(state_); }
  ~StandardSeparators() { RestoreSeparators(state_); }
  StandardSeparators(const StandardSeparators&) = delete;
  StandardSeparators& operator=(const StandardSeparators&) = delete;

 private:
  CalculationState& state_;
};

}  // namespace

bool RunCalculation(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (state.IsClosedSystem) state.SimpleMethod = true;
  ApplyGeneralData(state, workspace.sections);
  workspace.sectionsChanged = true;
  state.SectionCount = static_cast<int>(workspace.sections.size());
  bool done = true;
  if (state.IsClosedSystem)
    done = RunClosed(state, presenter, workspace);
  else if (state.IsOpenSystem)
    done = RunOpen(state, presenter, workspace);
  return done;
}

bool SetSingleSectionPump(CalculationValues& values, std::vector<SectionRecord>& sections) {
  if (sections.size() != 1 || StoredSectionName(sections.front().Name) != kSingleExchangerName) return false;
  SectionRecord& s = sections.front();
  s.PAR = static_cast<float>(s.WaterFlow / kLitresPerM3);  // m³/h
  s.DP = s.TotalDrop;                                      // mm w.g.
  s.AvaiPres = 0;
  values.PumpHeadMM = s.TotalDrop;
  values.PumpHead = PumpHeadMetres(s.TotalDrop);
  // The pump feeds the one exchanger: that section is the whole circuit.
  values.CriticalCircuit = CircuitField(1);
  return true;
}

void SetSingleSectionPump(CalculationState& state, CalcWorkspace& workspace) {
  state.SectionCount = static_cast<int>(workspace.sections.size());
  if (SetSingleSectionPump(state, workspace.sections)) workspace.sectionsChanged = true;
}

bool CalcNetwork(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (!CheckPipeTableCapacity(state, presenter, workspace)) return false;
  if (!RunCalculation(state, presenter, workspace)) return false;
  SetSingleSectionPump(state, workspace);
  return true;
}

namespace {

bool RecalculateSizesGiven(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (!RecalcSections(state, presenter, workspace)) return false;
  BuildSectionTable(state, workspace);
  if (state.IsClosedSystem) {
    if (state.SingleBranch) {
      SetSingleSectionPump(state, workspace);
      return true;
    }
    return BalanceClosedCircuits(state, presenter, workspace.sections, state.UnitTable);
  }
  if (state.IsOpenSystem) return CalcOpenCircuits(state, presenter, workspace.sections, CircuitMethod::A);
  return true;
}

}  // namespace

bool RecalculateWithGivenDiameters(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  StandardSeparators separators(state);
  // The walks over the sections leave their own count in CurrentSection; the results views that
  // ask for this recalculation stay on the section the user was at.
  const int shownSection = state.CurrentSection;
  const bool done = RecalculateSizesGiven(state, presenter, workspace);
  state.CurrentSection = shownSection;
  return done;
}

bool RecalculateStudy(CalculationState& state, MessagePresenter& presenter) {
  CalcWorkspace workspace;
  using namespace workspace_part;
  if (!LoadWorkspace(state, presenter, workspace, kSections | kFluid | kPipeTable)) return false;
  if (!RecalculateWithGivenDiameters(state, presenter, workspace)) return false;
  if (!SaveCalculationResults(state, presenter, workspace)) return false;
  state.ResultsValid = true;
  state.DataChanged = true;
  return true;
}

bool ResultsFinite(CalculationState& state, MessagePresenter& presenter, const std::vector<SectionRecord>& sections) {
  const auto finite = [](const auto& record) { return AllNumbersFinite(record); };
  if (std::isfinite(state.PumpHead) && std::isfinite(state.PumpHeadMM) && std::isfinite(state.PumpFlow) &&
      std::all_of(sections.begin(), sections.end(), finite) &&
      std::all_of(state.SizeStatistics.begin(), state.SizeStatistics.end(), finite))
    return true;
  ReportCalcStop(state, presenter, CalcStop::Fault(fault::kOverflow));
  return false;
}

bool SaveCalculationResults(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (!ResultsFinite(state, presenter, workspace.sections)) return false;
  // One set: the critical circuit goes with the sections it was found on.
  // The record files are made a piece at a time as they are written, never held whole.
  FileSetReplacement files;
  // The units a run rebuilds are most often the ones the file holds.
  if (workspace.unitsChanged)
    files.WriteUnlessSame(state.WorkFile(workfile::kUnits), RecordFileContent(workspace.units));
  else if (workspace.unitsInFile)
    files.LeaveAsItIs(state.WorkFile(workfile::kUnits));
  if (!state.SizeStatistics.empty())
    files.Write(state.WorkFile(workfile::kStatistics), RecordFileContent(state.SizeStatistics));
  if (workspace.sectionsChanged) {
    if (!state.CriticalCircuit.empty() && !workspace.sections.empty())
      files.Write(state.WorkFile(workfile::kSequence), CircuitFileText(state.CriticalCircuit, workspace.sections.front()));
    else
      files.Remove(state.WorkFile(workfile::kSequence));
    files.Write(state.WorkFile(workfile::kSections), RecordFileContent(workspace.sections));
    RemoveWaitingSnapshots(state, files);
    // The study's own sections, read where they were set aside beside winter results, are these
    // results now: the copy goes with the set, as the program's start would have put it back.
    if (state.SummerSectionsAside) files.Remove(state.WorkFile(workfile::kSummerSections));
  }
  // The flow report of the distribution goes in with the flows it reports.
  const bool reportTaken = workspace.flowReport && files.Take(*workspace.flowReport);
  if (workspace.flowReport && !reportTaken) PutFlowReportInPlace(presenter, workspace.flowReport);
  workspace.flowReport.reset();
  std::filesystem::path failed;
  if (FileStatus committed = files.Commit(&failed); committed != FileStatus::Ok) {
    ReportWriteProblem(presenter, committed, failed);
    state.StatusCode = status::kRefused;
    return false;
  }
  if (reportTaken && !files.ReportsIn())
    ReportWriteProblem(presenter, FileStatus::WriteFailed, state.WorkFile(workfile::kSectionsFlows));
  if (workspace.sectionsChanged) state.SummerSectionsAside = false;  // DATARES.TMP holds them again
  workspace.sectionsChanged = false;
  workspace.unitsChanged = false;
  return true;
}

}  // namespace flumen
