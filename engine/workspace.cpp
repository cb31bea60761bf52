// Loading and saving the working files of a calculation.
#include "engine/workspace.h"

#include "common/fluid_library.h"
#include "common/record_checks.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/work_files.h"

namespace flumen {
namespace {

using UnitFile = RecordFile<SectionRecord>;

// The result is false in every case, so a caller can report, set the status and leave in one
// return statement.
bool Refuse(CalculationState& state, MessagePresenter& presenter, FileStatus status, const std::string& fileName) {
  ReportFileProblem(presenter, status, fileName);
  state.StatusCode = status::kRefused;
  return false;
}

// Values that no calculation can use are refused before any is made.
bool Refuse(CalculationState& state, MessagePresenter& presenter, const std::optional<RecordProblem>& problem) {
  // Here true means there was no problem and nothing was reported, so `!Refuse(...)` at a call
  // reads as "was refused". The overload above has no such passing case.
  if (!problem) return true;
  ReportRecordProblem(presenter, state, *problem);
  state.StatusCode = status::kRefused;
  return false;
}

}  // namespace

// Parts are bits: sections, fluid and pipe table together are 1 + 4 + 8 = 13, which skips the
// units. They load in a fixed order and the first refusal ends the load, leaving later parts as
// they were.
bool LoadWorkspace(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace, int parts) {
  using namespace workspace_part;
  if (parts & kSections) {
    FileStatus status = WorkingSections(state).ReadAll(workspace.sections);
    // A file that reads well but holds no section is treated as missing, so later steps can count
    // on at least one section.
    if (status == FileStatus::Ok && workspace.sections.empty()) status = FileStatus::Missing;
    if (status != FileStatus::Ok) return Refuse(state, presenter, status, WorkingSectionsName(state));
    if (!Refuse(state, presenter,
                SectionRecordsProblem(workspace.sections, WorkingSectionsName(state), SectionNumbering::Positions)))
      return false;
    // Set only after the records passed their check, so a refused file does not change the count.
    state.SectionCount = static_cast<int>(workspace.sections.size());
    workspace.sectionsChanged = false;
  }
  if (parts & kUnits) {
    FileStatus status = UnitFile(state.WorkFile(workfile::kUnits)).ReadAll(workspace.units);
    // A network without a units file is valid; only a file that is there but cannot be read stops
    // the load.
    if (status == FileStatus::Missing) status = FileStatus::Ok;
    if (status != FileStatus::Ok) return Refuse(state, presenter, status, workfile::kUnits);
    if (!Refuse(state, presenter,
                SectionRecordsProblem(workspace.units, workfile::kUnits, SectionNumbering::SectionNumbers)))
      return false;
    workspace.unitsChanged = false;
  }
  if (parts & kFluid) {
    std::vector<LiquidRecord> fluids;
    FileStatus status = StudyFluid(state).ReadAll(fluids);
    // Drops a fluid from an earlier load, so a missing or empty file leaves none and not the old
    // one.
    workspace.liquid.reset();
    if (status == FileStatus::Ok && !fluids.empty()) workspace.liquid = fluids.front();
    else if (status != FileStatus::Ok && status != FileStatus::Missing)
      return Refuse(state, presenter, status, workfile::kLiquid);
    // Water takes its viscosity from its table, whatever the record holds.
    const bool viscosityUsed = TrimBlanks(state.LiquidName) != kWaterName;
    if (workspace.liquid &&
        !Refuse(state, presenter, FluidRecordProblem(*workspace.liquid, workfile::kLiquid, viscosityUsed)))
      return false;
  }
  // The pipe table is read inside the condition, and only when its bit is set.
  if ((parts & kPipeTable) &&
      !Refuse(state, presenter, ReadUsablePipeTable(state.ProgramFolder, state.PipeTableNo, workspace.pipes)))
    return false;
  return true;
}

bool SaveWorkspace(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  // Units go before sections. If they fail, the sections are not written and sectionsChanged stays
  // set; if the sections fail, the units file has already been replaced.
  if (workspace.unitsChanged) {
    FileStatus status = UnitFile(state.WorkFile(workfile::kUnits)).ReplaceAll(workspace.units);
    if (status != FileStatus::Ok) return Refuse(state, presenter, status, workfile::kUnits);
    if (!Refuse(state, presenter,
                SectionRecordsProblem(workspace.units, workfile::kUnits, SectionNumbering::SectionNumbers)))
      return false;
    workspace.unitsChanged = false;
  }
  if (workspace.sectionsChanged) {
    FileStatus status = WorkingSections(state).ReplaceAll(workspace.sections);
    if (status != FileStatus::Ok) return Refuse(state, presenter, status, workfile::kSections);
    // Cleared only after a successful write, so after a failure the records still count as
    // unsaved.
    workspace.sectionsChanged = false;
  }
  return true;
}

}  // namespace flumen
