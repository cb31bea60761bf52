// The rebuild of the terminal units of a closed system before its calculation.
#include "engine/flow_distribution.h"

#include <unordered_map>

#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/text_util.h"
#include "common/units.h"
#include "engine/network.h"
#include "engine/network_checks.h"
#include "engine/workspace.h"

namespace flumen {

namespace {

// The same sections, numbered and named alike, in both tables.
bool SameSections(const TableRows& a, const TableRows& b) {
  if (a.size() != b.size()) return false;
  for (size_t row = 0; row < a.size(); ++row)
    if (a[row][0] != b[row][0] || a[row][1] != b[row][1]) return false;
  return true;
}

// The units given (whole copies of the sections that carry them) become the study's units:
// the unit file, the unit table and PumpFlow; every section takes its own unit's flow and drop,
// the flows are distributed and written back with the study values. The one road of the
// calculation's rebuild and of the end of the unit entry, so the pump flow and the sections'
// flows always come from the same units.
bool ShareOutUnits(StudyState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                   const std::vector<SectionRecord>& units, bool tableDistributed) {
  // Both tables are rebuilt below; the ones they replace are kept for the comparison.
  TableRows unitsBefore, sectionsBefore;
  if (tableDistributed) {
    unitsBefore = std::move(state.UnitTable);
    sectionsBefore = std::move(state.SectionTable);
  }
  std::vector<SectionRecord>& sections = workspace.sections;

  if (static_cast<int>(units.size()) != state.UnitCount) state.DataChanged = true;
  state.UnitCount = static_cast<int>(units.size());
  BuildUnitTable(state, units);
  float pumpFlow = 0;  // l/h, summed as stored
  for (const SectionRecord& u : units) {
    int at = u.RecordNumber - 1;
    if (at >= 0 && at < static_cast<int>(sections.size()) && sections[at].Name == u.Name) pumpFlow += u.WaterFlow;
  }
  state.PumpFlow = static_cast<float>(pumpFlow / kLitresPerM3);

  bool unitsDiffer = workspace.units.size() != units.size();
  for (size_t i = 0; !unitsDiffer && i < units.size(); ++i) {
    const SectionRecord& before = workspace.units[i];
    unitsDiffer = before.RecordNumber != units[i].RecordNumber || before.WaterFlow != units[i].WaterFlow ||
                  before.SomaDrop != units[i].SomaDrop;
  }
  if (unitsDiffer) state.DataChanged = true;
  // The unit file is rewritten only when some record of it changed.
  if (workspace.units != units) {
    workspace.units = units;
    workspace.unitsChanged = true;
  }

  // Before the distribution every section holds its own unit's flow and drop, 0 without one.
  std::unordered_map<std::string, int> unitOfNumber;
  for (int row = 0; row < static_cast<int>(state.UnitTable.size()); ++row)
    unitOfNumber.emplace(TrimBlanks(state.UnitTable[row][0]), row);
  for (SectionRecord& s : sections) {
    auto found = unitOfNumber.find(NumberToText(state, static_cast<int>(s.RecordNumber)));
    const auto* unit = found == unitOfNumber.end() ? nullptr : &state.UnitTable[found->second];
    s.WaterFlow = unit ? static_cast<float>(ParseNumber(state, (*unit)[1])) : 0.0f;
    s.SomaDrop = unit ? static_cast<float>(ParseNumber(state, (*unit)[2])) : 0.0f;
  }

  BuildSectionTable(state, workspace);
  state.SingleBranch = state.SectionCount == 1;
  // The same units over the same sections distribute as they just did, and the sections passed
  // their node check.
  const bool distributed =
      tableDistributed && state.UnitTable == unitsBefore && SameSections(state.SectionTable, sectionsBefore);
  if (distributed) {
    state.SectionTable = std::move(sectionsBefore);
  } else if (!state.SingleBranch && !WriteSectionsFlows(state, presenter)) {
    Messages(state, presenter, msg::kUnenteredBranch);
    state.StatusCode = status::kRefused;
    return false;
  }

  for (size_t i = 0; i < sections.size(); ++i) {
    const auto& row = state.SectionTable[i];
    if (sections[i].RecordNumber == ParseNumber(state, row[0]) && TrimBlanks(sections[i].Name) == TrimBlanks(row[1]))
      sections[i].WaterFlow = static_cast<float>(ParseNumber(state, row[2]));
  }
  StampClosedStudyValues(state, sections, state.MeanVelocity);
  workspace.sectionsChanged = true;

  state.UnitEntryMarks.clear();
  state.UnitEntryStarted = false;
  if (!state.SingleBranch && !distributed) CheckSectionNodes(state, presenter);
  state.ReviewMode = false;
  state.UnitsRecheckNeeded = false;
  return true;
}

}  // namespace

bool RebuildTerminalUnits(StudyState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                          bool tableDistributed) {
  std::vector<SectionRecord> units;
  for (const SectionRecord& s : workspace.sections)
    if (s.SomaDrop != 0) units.push_back(s);
  return ShareOutUnits(state, presenter, workspace, units, tableDistributed);
}

bool TakeEnteredTerminalUnits(StudyState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                              const std::vector<SectionRecord>& entered) {
  std::vector<SectionRecord>& sections = workspace.sections;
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
  for (int at = 0; at < count; ++at) {
    sections[at].WaterFlow = unitOf[at] ? unitOf[at]->WaterFlow : 0.0f;
    sections[at].SomaDrop = unitOf[at] ? unitOf[at]->SomaDrop : 0.0f;
  }
  // The unit file keeps the storing order, each unit a copy of its section as it is now.
  std::vector<SectionRecord> units;
  for (int at : order) units.push_back(sections[at]);
  return ShareOutUnits(state, presenter, workspace, units, false);
}

void StampClosedStudyValues(const StudyState& state, std::vector<SectionRecord>& sections, float meanVelocity) {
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
