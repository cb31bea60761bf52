// The rebuild of the terminal units of a closed system before its calculation.
#include "engine/flow_distribution.h"

#include <string_view>

#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/message_codes.h"
#include "common/text_util.h"
#include "common/units.h"
#include "engine/flow_distribution_parts.h"
#include "engine/network.h"
#include "engine/network_checks.h"
#include "engine/workspace.h"

namespace flumen {

namespace {

// The section table shows these sections: row for row, the number and the name as
// BuildSectionTable writes them. The flows are not compared.
bool TableShowsSections(const TableRows& table, const std::vector<SectionRecord>& sections) {
  if (table.size() != sections.size()) return false;
  for (size_t row = 0; row < table.size(); ++row) {
    if (table[row][0] != NumberDigits(sections[row].RecordNumber).View() ||
        !IsStoredSectionName(table[row][1], sections[row].Name))
      return false;
  }
  return true;
}

// The sections at `unitSections` (rows of the workspace, in the units' order, each holding its
// unit's own flow as WaterFlow and HeightDiff 0) become the study's units: the unit file, the
// unit table and PumpFlow; every section takes its own unit's flow and drop, the flows are
// distributed and written back with the study values, and a unit's section that then carries
// more than its unit's own flow (units in series) keeps that in HeightDiff. The one road of the
// calculation's rebuild and of the end of the unit entry, so the pump flow and the sections'
// flows always come from the same units.
bool ShareOutUnits(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                   const std::vector<int>& unitSections, bool tableDistributed,
                   std::unique_ptr<StreamedFileReplacement>* pendingReport) {
  // Both tables are rebuilt below: the unit table over its own rows, telling whether they
  // changed; the section table it replaces is kept for the comparison.
  TableRows sectionsBefore;
  if (tableDistributed) sectionsBefore = std::move(state.SectionTable);
  std::vector<SectionRecord>& sections = workspace.sections;
  const size_t count = unitSections.size();

  // The unit file is rewritten only when some record of it changed; the study is changed when
  // a unit's section, flow or drop did.
  bool unitsDiffer = workspace.units.size() != count;
  bool recordsDiffer = unitsDiffer;
  for (size_t i = 0; !unitsDiffer && i < count; ++i) {
    const SectionRecord& before = workspace.units[i];
    const SectionRecord& unit = sections[unitSections[i]];
    unitsDiffer = before.RecordNumber != unit.RecordNumber || before.WaterFlow != unit.WaterFlow ||
                  before.SomaDrop != unit.SomaDrop;
    recordsDiffer = recordsDiffer || unitsDiffer || !(before == unit);
  }
  if (static_cast<int>(count) != state.UnitCount || unitsDiffer) state.DataChanged = true;
  if (recordsDiffer) {
    workspace.units.resize(count);
    for (size_t i = 0; i < count; ++i) workspace.units[i] = sections[unitSections[i]];
    workspace.unitsChanged = true;
  }
  const std::vector<SectionRecord>& units = workspace.units;

  state.UnitCount = static_cast<int>(count);
  const bool unitTableSame = BuildUnitTable(state, units);
  float pumpFlow = 0;  // l/h, summed as stored
  for (const SectionRecord& u : units) {
    int at = u.RecordNumber - 1;
    if (at >= 0 && at < static_cast<int>(sections.size()) && sections[at].Name == u.Name) pumpFlow += u.WaterFlow;
  }
  state.PumpFlow = static_cast<float>(pumpFlow / kLitresPerM3);

  // Before the distribution every section holds its own unit's flow and drop as the unit table
  // writes them, 0 without one; HeightDiff holds the own flow too, for after it.
  const FirstUnitOfNumber unitOfNumber(units);
  for (SectionRecord& s : sections) {
    const int unit = unitOfNumber.Find(s.RecordNumber);
    s.WaterFlow = s.HeightDiff = unit >= 0 ? static_cast<float>(ParseNumber(state, state.UnitTable[unit][1])) : 0.0f;
    s.SomaDrop = unit >= 0 ? static_cast<float>(ParseNumber(state, state.UnitTable[unit][2])) : 0.0f;
  }

  // The same units over the same sections distribute as they just did, and the sections passed
  // their node check: the table stays as it is.
  const bool distributed =
      tableDistributed && unitTableSame && TableShowsSections(sectionsBefore, sections);
  if (distributed) {
    state.SectionTable = std::move(sectionsBefore);
    state.SectionCount = static_cast<int>(sections.size());  // as BuildSectionTable sets it
  } else {
    BuildSectionTable(state, workspace);
  }
  state.SingleBranch = state.SectionCount == 1;
  if (!distributed && !state.SingleBranch && !WriteSectionsFlows(state, presenter, pendingReport)) {
    Messages(state, presenter, msg::kUnenteredBranch);
    state.StatusCode = status::kRefused;
    return false;
  }

  for (size_t i = 0; i < sections.size(); ++i) {
    SectionRecord& s = sections[i];
    const auto& row = state.SectionTable[i];
    if (s.RecordNumber == ParseNumber(state, row[0]) && TrimmedView(s.Name) == TrimmedView(row[1]))
      s.WaterFlow = static_cast<float>(ParseNumber(state, row[2]));
    // Only a section that carries more than its own unit keeps that unit's flow apart: every
    // other study's sections stay as they were.
    if (s.HeightDiff == s.WaterFlow) s.HeightDiff = 0;
  }
  StampClosedStudyValues(state, sections, state.MeanVelocity);
  workspace.sectionsChanged = true;

  if (!state.SingleBranch && !distributed) CheckSectionNodes(state, presenter);
  state.UnitsRecheckNeeded = false;
  return true;
}

}  // namespace

bool RebuildTerminalUnits(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                          bool tableDistributed) {
  std::vector<int> units;
  for (size_t at = 0; at < workspace.sections.size(); ++at) {
    SectionRecord& s = workspace.sections[at];
    if (!IsUnitRecord(s)) continue;
    units.push_back(static_cast<int>(at));
    // Each unit copied from its section with its own flow, not all the flow the section carries.
    s.WaterFlow = ClosedUnitFlow(s);
    s.HeightDiff = 0;
  }
  // The report waits for the results of the calculation that follows.
  return ShareOutUnits(state, presenter, workspace, units, tableDistributed, &workspace.flowReport);
}

bool TakeEnteredTerminalUnits(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                              const std::vector<SectionRecord>& entered) {
  std::vector<SectionRecord>& sections = workspace.sections;
  const std::vector<SectionRecord> before = sections;
  const int count = static_cast<int>(sections.size());
  // A section carries the first unit entered on it; a unit on no section is dropped.
  std::vector<const SectionRecord*> unitOf(sections.size(), nullptr);
  std::vector<int> order;
  for (const SectionRecord& e : entered) {
    const int at = e.RecordNumber - 1;
    if (at < 0 || at >= count || unitOf[at]) continue;
    unitOf[at] = &e;
    order.push_back(at);
  }
  // The flow entered is the unit's own, whatever its section held apart before.
  for (int at = 0; at < count; ++at) {
    sections[at].WaterFlow = unitOf[at] ? unitOf[at]->WaterFlow : 0.0f;
    sections[at].SomaDrop = unitOf[at] ? unitOf[at]->SomaDrop : 0.0f;
    sections[at].HeightDiff = 0;
  }
  // The unit file keeps the storing order, each unit a copy of its section as it is now.
  if (!ShareOutUnits(state, presenter, workspace, order, false, nullptr)) return false;
  ForgetResultsOfChangedSections(state, before, sections);
  return true;
}

void ForgetResultsOfChangedSections(CalculationState& state, const std::vector<SectionRecord>& before,
                                    std::vector<SectionRecord>& sections) {
  if (ClearResultsOfChangedSections(before, sections)) state.ResultsValid = false;
}

void StampClosedStudyValues(const CalculationState& state, std::vector<SectionRecord>& sections, float meanVelocity) {
  for (SectionRecord& s : sections) {
    s.Material = state.MaterialClass;
    s.MeanTemp = state.MeanTemperature;
    s.MeanVel = meanVelocity;
    s.TOT = static_cast<int16_t>(state.SectionCount);
    s.PAR = state.PumpFlow;
    s.Outlets = static_cast<int16_t>(state.UnitCount);
    s.KLEIS = 1;
    s.ANOIK = 0;
  }
}

}  // namespace flumen
