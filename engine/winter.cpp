// The winter calculation of a closed study.
#include "engine/winter.h"

#include <cmath>
#include <unordered_map>

#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/record_checks.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/circuits.h"
#include "engine/dispatcher.h"
#include "engine/engine_texts.h"
#include "engine/flow_distribution.h"
#include "engine/network.h"
#include "engine/recalculation.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

using engine_text::kWarningTitle;

// The first unit whose winter values no calculation can use: negative or not finite.
const WinterUnit* UnusableUnit(const std::vector<WinterUnit>& units) {
  // The finite test is needed beside the sign test, because NaN < 0 is false and would pass. Zero
  // is accepted. The pointer returned points into `units` and is valid only as long as that vector
  // is unchanged.
  for (const WinterUnit& u : units)
    for (float value : {u.length, u.flow, u.drop})
      if (!std::isfinite(value) || value < 0) return &u;
  return nullptr;
}

// WinterTable as the summer unit table is written, so that summer values give summer results.
void FillWinterTable(CalculationState& state, const std::vector<WinterUnit>& units) {
  state.WinterTable.clear();
  state.WinterTable.reserve(units.size());
  // The row holds section, flow and drop as text. The winter length is not in it; it reaches the
  // calculation through the section records in PutUnitWinterValues.
  for (const WinterUnit& u : units)
    state.WinterTable.push_back({NumberToText(state, u.section), NumberToText(state, u.flow), NumberToText(state, u.drop)});
  state.UnitCount = static_cast<int>(units.size());
}

// Every unit's section takes the unit's winter length, flow and drop, and keeps the unit's own
// flow (see UnitWinterFlow). A unit on a section that does not exist is left to the
// distribution, which refuses it.
void PutUnitWinterValues(std::vector<SectionRecord>& sections, const std::vector<WinterUnit>& units) {
  std::unordered_map<int, size_t> rowOfNumber;
  // emplace keeps the first row when a record number occurs twice, so a unit goes to the first
  // section of its number.
  for (size_t row = 0; row < sections.size(); ++row) rowOfNumber.emplace(sections[row].RecordNumber, row);
  for (const WinterUnit& u : units) {
    auto found = rowOfNumber.find(u.section);
    if (found == rowOfNumber.end()) continue;
    SectionRecord& s = sections[found->second];
    s.Length = u.length;
    // WaterFlow is only provisional, as PutWinterFlows overwrites it with the distributed flow.
    // HeightDiff is what still holds the unit's own flow afterwards.
    s.WaterFlow = u.flow;
    s.HeightDiff = u.flow;
    s.SomaDrop = u.drop;
  }
}

// The distributed winter flow of every section, and the study values, into every section.
void PutWinterFlows(CalculationState& state, std::vector<SectionRecord>& sections) {
  // Column 2 of the section table holds the flow as text. Rows are matched by position, so the
  // table must have been built from sections in the same order and the distribution must already
  // have run.
  for (size_t row = 0; row < sections.size(); ++row)
    sections[row].WaterFlow = static_cast<float>(ParseNumber(state, state.SectionTable[row][2]));
  StampClosedStudyValues(state, sections, 0.0f);
}

// The winter circuit takes the summer's road: the single exchanger "ANT/ANT" is its own circuit
// and gives the pump its values; any other network is balanced unit by unit.
bool BalanceWinterCircuits(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& winter) {
  // The unit-by-unit balance runs only when SetSingleSectionPump returns false. It reads
  // WinterTable, so FillWinterTable must come first.
  return SetSingleSectionPump(state, winter) || BalanceClosedCircuits(state, presenter, winter, state.WinterTable);
}

// Compares the fields a winter calculation carries over unchanged from the summer copy, hence the
// exact comparison of floats. A nonzero SomaDrop marks a unit: drops of 1500 and 900 agree, 1500
// and 0 do not. Lengths of 12 and 15 m pass on a section with a unit and fail on one without.
bool SameNetworkSection(const SectionRecord& s, const SectionRecord& w) {
  return s.RecordNumber == w.RecordNumber && s.Name == w.Name && s.NomiDiam == w.NomiDiam &&
         s.InDiameter == w.InDiameter && s.AnglePOP == w.AnglePOP && s.Elbow90 == w.Elbow90 &&
         s.GateValve == w.GateValve && s.StrSwitch == w.StrSwitch && s.AngSwitch == w.AngSwitch &&
         s.DiaTee == w.DiaTee && s.DieTee == w.DieTee && s.AntiTee == w.AntiTee && s.SymboTee == w.SymboTee &&
         s.CheckValve == w.CheckValve && s.OtherDrop_mm == w.OtherDrop_mm && s.OtherDrop_m == w.OtherDrop_m &&
         s.Auxi == w.Auxi && (s.SomaDrop != 0) == (w.SomaDrop != 0) && (w.SomaDrop != 0 || s.Length == w.Length);
}

}  // namespace

// Sizes, fittings and Length stay as copied. This must run before PutUnitWinterValues, because it
// would wipe the flows and drops put there.
void ResetWinterCircuits(const StudyValues& values, std::vector<SectionRecord>& sections) {
  for (SectionRecord& s : sections) {
    s.MeanTemp = values.MeanTemperature;
    s.FileNumber = static_cast<int16_t>(values.PipeTableNo);
    s.MeanVel = 0;
    s.SomaDrop = s.WaterFlow = s.HeightDiff = s.PAR = s.DP = 0;
    s.Velocity = s.Reynolds = s.Lamda = s.FrictionRate = s.TotalDrop = s.AvaiPres = 0;
  }
}

float UnitWinterFlow(const SectionRecord& winterSection) {
  // With HeightDiff 300 and WaterFlow 800 the result is 300; with HeightDiff 0 it is 800.
  return winterSection.HeightDiff != 0 ? winterSection.HeightDiff : winterSection.WaterFlow;
}

// Reads back what PutUnitWinterValues stored. A section whose SomaDrop is 0 counts as having no
// unit.
std::vector<WinterUnit> WinterUnitsOf(const std::vector<SectionRecord>& winter) {
  std::vector<WinterUnit> units;
  for (const SectionRecord& s : winter)
    if (s.SomaDrop != 0) units.push_back({s.RecordNumber, s.Length, UnitWinterFlow(s), s.SomaDrop});
  return units;
}

std::optional<int> WinterFileMismatch(const std::vector<SectionRecord>& summer, const std::vector<SectionRecord>& winter) {
  const size_t common = std::min(summer.size(), winter.size());
  // Pairs are compared before the counts, so a differing section is named first. With 5 summer and
  // 7 winter sections the result is 3 if the third pair differs, and 6 if the first five agree.
  for (size_t i = 0; i < common; ++i)
    if (!SameNetworkSection(summer[i], winter[i])) return static_cast<int>(i) + 1;
  if (summer.size() != winter.size()) return static_cast<int>(common) + 1;
  return std::nullopt;
}

// Works on a copy of the summer sections and never saves the workspace, so DATARES.TMP is not
// written. Each step feeds the next: distribution gives the flows, the flows give the hydraulics,
// and these are balanced into circuits. A stop along the way does not restore the shared tables
// and counts already filled in `state`.
WinterOutcome CalculateWinter(CalculationState& state, MessagePresenter& presenter,
                              const std::vector<WinterUnit>& units) {
  CalcWorkspace workspace;
  using namespace workspace_part;
  // SOMATA.TMP is not asked for, since the units come from the caller.
  if (!LoadWorkspace(state, presenter, workspace, kSections | kFluid | kPipeTable)) return WinterOutcome::Stopped;
  if (const WinterUnit* unusable = UnusableUnit(units)) {
    ShowNotice(presenter, kWarningTitle,
               JoinLines({engine_text::WinterValuesRefusedLine(NumberToText(state, unusable->section)),
                          engine_text::kWinterValuesPositiveLine}),
               box::kOkCritical);
    state.StatusCode = status::kRefused;
    return WinterOutcome::Stopped;
  }
  FillWinterTable(state, units);
  std::vector<SectionRecord> winter = workspace.sections;
  // Clear first, then fill: the unit values must land in fields already emptied of summer results.
  ResetWinterCircuits(state, winter);
  PutUnitWinterValues(winter, units);

  // Built from the summer sections, whose rows stand in the same order as `winter`; PutWinterFlows
  // relies on that.
  BuildSectionTable(state, workspace);
  if (!DistributeWinterFlows(state)) {
    Messages(state, presenter, msg::kUnenteredBranch);
    state.StatusCode = status::kRefused;
    return WinterOutcome::Stopped;
  }
  PutWinterFlows(state, winter);
  if (!CalcWinterSections(state, presenter, workspace, winter)) return WinterOutcome::Stopped;
  if (!BalanceWinterCircuits(state, presenter, winter)) return WinterOutcome::Stopped;
  // PAR was cleared by the reset, so it can be read only after the circuits are balanced.
  state.PumpFlow = winter.empty() ? 0 : winter.front().PAR;
  // Last check before the file is replaced, so results that are not finite never reach it.
  if (!ResultsFinite(state, presenter, winter)) return WinterOutcome::Stopped;

  FileStatus written = RecordFile<SectionRecord>(state.WorkFile(workfile::kWinter)).ReplaceAll(winter);
  if (written != FileStatus::Ok) {
    ReportWriteProblem(presenter, written, state.WorkFile(workfile::kWinter));
    state.StatusCode = status::kRefused;
    return WinterOutcome::WriteFailed;
  }
  return WinterOutcome::Written;
}

bool TakeWinterCircuitValues(CalculationState& state, MessagePresenter& presenter,
                             const std::vector<SectionRecord>& winter, const std::vector<WinterUnit>& units) {
  // Copies only the CalculationValues part of the state, for putting back if the balance fails.
  CalculationValues before = state;
  CalcWorkspace workspace;
  // The balance writes into this copy; the caller's winter sections stay as they are.
  workspace.sections = winter;
  BuildSectionTable(state, workspace);
  FillWinterTable(state, units);
  if (BalanceWinterCircuits(state, presenter, workspace.sections)) {
    state.PumpFlow = workspace.sections.empty() ? 0 : workspace.sections.front().PAR;
    return true;
  }
  // The cast limits the assignment to the CalculationValues part; other members of `state` keep
  // what was set above.
  static_cast<CalculationValues&>(state) = std::move(before);
  return false;
}

WinterFileRead ReadUsableWinterSections(const CalculationState& state, MessagePresenter& presenter,
                                        std::vector<SectionRecord>& winter) {
  const FileStatus read = ReadWinterSections(state, winter);
  if (read == FileStatus::Missing) return WinterFileRead::Missing;
  if (read != FileStatus::Ok) {
    ReportFileProblem(presenter, read, workfile::kWinter);
    return WinterFileRead::Refused;
  }
  // Values are checked only after a complete read. On a refusal `winter` may already hold the
  // rejected records, so callers must go by the result and not by the vector.
  if (auto problem = WinterRecordsProblem(winter, workfile::kWinter)) {
    ReportRecordProblem(presenter, state, *problem);
    return WinterFileRead::Refused;
  }
  return WinterFileRead::Usable;
}

}  // namespace flumen
