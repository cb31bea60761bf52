// The open-system distribution of the outlet flows up to the pump.
#include "engine/flow_distribution.h"

#include <string>
#include <optional>
#include <vector>

#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/units.h"
#include "engine/engine_texts.h"
#include "engine/flow_distribution_parts.h"
#include "engine/network.h"
#include "engine/network_checks.h"
#include "engine/workspace.h"

namespace flumen {

namespace {

// One outlet's flow passed on from its section through the feeding sections to the section fed
// by the pump: every section with the feeding code takes it, and the first of them passes it on.
// Returns false when the chain is longer than the network (it never reaches the pump). A
// section or feeding section that does not exist ends the chain.
bool FeedUpwards(const SectionLinks& links, int row, double flow, std::vector<double>& flows) {
  const int count = links.Count();
  for (int steps = 0;; ++steps) {
    if (steps > count) return false;
    bool fromPump = links.endsAtPump[row];
    if (fromPump && row == 0) return true;
    // Another section fed by the pump passes its flow on to the first section.
    std::span<const int> fed = fromPump ? links.WithOwnCodeOf(0) : links.FedFrom(row);
    if (fed.empty()) return true;
    for (int r : fed) flows[r] += flow;
    if (fromPump) return true;
    row = fed.front();
  }
}

}  // namespace

bool DistributeFlows(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  std::vector<SectionRecord>& sections = workspace.sections;
  const std::vector<SectionRecord>& units = workspace.units;
  state.SectionCount = static_cast<int>(sections.size());

  // Every section starts with the flow and flow pressure of the first outlet record on it; the
  // sections take them only when the distribution is not refused.
  const FirstUnitOfNumber outletOfNumber(units);
  std::vector<int> outletOf(sections.size());
  std::vector<double> flows;
  flows.reserve(sections.size());
  for (size_t row = 0; row < sections.size(); ++row) {
    const int outlet = outletOfNumber.Find(sections[row].RecordNumber);
    outletOf[row] = outlet;
    flows.push_back(FloatAsShown(outlet >= 0 ? units[outlet].WaterFlow : 0.0f));
  }

  // The table's links when the table names these sections, as it does on the calculate command.
  const std::shared_ptr<const TableLinks> table = LinksOfTable(state);
  bool tableNamed = table->links.Count() == static_cast<int>(sections.size());
  for (size_t row = 0; tableNamed && row < sections.size(); ++row)
    tableNamed = IsStoredSectionName(table->Name(static_cast<int>(row)), sections[row].Name);
  std::optional<SectionLinks> own;
  if (!tableNamed) {
    std::vector<std::string> names;
    names.reserve(sections.size());
    for (const SectionRecord& section : sections) AppendStoredName(section.Name, names);
    own.emplace(names);
  }
  const SectionLinks& links = own ? *own : table->links;
  for (const SectionRecord& u : units) {
    if (u.SomaDrop == 0) continue;  // not an outlet: its flow stays on its own section
    int row = links.FirstWithOwnCode(NumberDigits(u.RecordNumber).View());
    if (row < 0) continue;
    if (!FeedUpwards(links, row, FloatAsShown(u.WaterFlow), flows)) {
      ShowNotice(presenter, engine_text::kWarningTitle,
                 JoinLines({engine_text::FeedingLoopLine(row + 1), engine_text::kCorrectNamesLine}),
                 box::kOkCritical);
      state.StatusCode = status::kRefused;
      return false;
    }
  }

  // Every section's flow is the one the table shows.
  char decimal = DecimalCharOf(state);
  std::string beyondTable;  // the flow text of a section the table does not hold
  for (size_t row = 0; row < sections.size(); ++row) {
    std::string& text = row < state.SectionTable.size() ? state.SectionTable[row][2] : beyondTable;
    text = FlowText(flows[row], decimal);
    sections[row].WaterFlow = static_cast<float>(ParseNumber(state, text));
    sections[row].SomaDrop = outletOf[row] >= 0 ? units[outletOf[row]].SomaDrop : 0.0f;
  }
  state.UnitCount = static_cast<int>(units.size());
  workspace.sectionsChanged = true;
  return true;
}

bool TakeEnteredOutlets(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  std::vector<SectionRecord>& sections = workspace.sections;
  const std::vector<SectionRecord> before = sections;
  const std::vector<SectionRecord>& outlets = workspace.units;
  const int count = static_cast<int>(sections.size());
  const int n = static_cast<int>(outlets.size());
  if (state.UnitCount != n) state.DataChanged = true;
  state.UnitCount = n;
  BuildUnitTable(state, outlets);

  double pumpFlow = 0;  // l/h
  std::vector<bool> isOutlet(sections.size(), false);
  for (const SectionRecord& o : outlets) {
    const int at = o.RecordNumber - 1;
    if (at < 0 || at >= count) continue;
    isOutlet[at] = true;
    SectionRecord& section = sections[at];
    // A section renamed since the outlet file was built is not this outlet any more.
    if (section.Name != o.Name) continue;
    pumpFlow += o.WaterFlow;
    section.WaterFlow = o.WaterFlow;
    section.SomaDrop = o.SomaDrop;
    section.HeightDiff = o.HeightDiff;
  }
  // The circuits lift to the highest section on the way: a height left from the days a section
  // was an outlet would raise the pump head.
  for (int at = 0; at < count; ++at)
    if (!isOutlet[at]) sections[at].HeightDiff = 0;
  state.PumpFlow = static_cast<float>(pumpFlow / kLitresPerM3);
  state.SectionCount = count;
  for (SectionRecord& s : sections) {
    s.Material = state.MaterialClass;
    s.TOT = static_cast<int16_t>(count);
    s.MeanTemp = state.MeanTemperature;
    s.MeanVel = state.MeanVelocity;
    s.PAR = state.PumpFlow;
    s.Outlets = static_cast<int16_t>(n);
    s.KLEIS = 0;
    s.ANOIK = 1;
  }
  BuildSectionTable(state, workspace);
  if (!DistributeFlows(state, presenter, workspace)) return false;
  ForgetResultsOfChangedSections(state, before, sections);
  CheckNameDuplicates(state, presenter);
  state.UnitsRecheckNeeded = false;
  return true;
}

}  // namespace flumen
