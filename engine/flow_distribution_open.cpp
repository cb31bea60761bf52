// The open-system distribution of the outlet flows up to the pump.
#include "engine/flow_distribution.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/text_util.h"
#include "engine/network.h"
#include "engine/workspace.h"

namespace flumen {

namespace {

// One outlet's flow passed on from its section through the feeding sections to the section fed
// by the pump. Returns false when the chain is longer than the network (it never reaches the
// pump). A section or feeding section that does not exist ends the chain.
bool FeedUpwards(const std::vector<std::string>& names, const NameIndex& index, int row, double flow,
                 std::vector<double>& flows) {
  const int count = static_cast<int>(names.size());
  for (int steps = 0;; ++steps) {
    if (steps > count) return false;
    std::string feeder = TrimBlanks(SecondSectionField(names[row]));
    bool fromPump = feeder == kPumpCode;
    if (fromPump && row == 0) return true;
    // Another section fed by the pump passes its flow on to the first section.
    std::string next = fromPump ? TrimBlanks(FirstSectionField(names[0])) : feeder;
    std::span<const int> fed = index.byTrimmedFirst.All(next);
    if (fed.empty()) return true;
    for (int r : fed) flows[r] += flow;
    if (fromPump) return true;
    row = fed.front();
  }
}

}  // namespace

bool DistributeFlows(StudyState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  std::vector<SectionRecord> sections = workspace.sections;
  const std::vector<SectionRecord>& units = workspace.units;
  state.SectionCount = static_cast<int>(sections.size());

  // Every section starts with the flow and flow pressure of the first outlet record on it.
  std::unordered_map<int, const SectionRecord*> outletOf;
  for (const SectionRecord& u : units) outletOf.emplace(u.RecordNumber, &u);
  std::vector<std::string> names;
  std::vector<double> flows;
  for (SectionRecord& s : sections) {
    auto found = outletOf.find(s.RecordNumber);
    s.WaterFlow = found == outletOf.end() ? 0.0f : found->second->WaterFlow;
    s.SomaDrop = found == outletOf.end() ? 0.0f : found->second->SomaDrop;
    names.push_back(StoredSectionName(s.Name));
    flows.push_back(FloatAsShown(s.WaterFlow));
  }

  NameIndex index(names);
  for (const SectionRecord& u : units) {
    if (u.SomaDrop == 0) continue;  // not an outlet: its flow stays on its own section
    int row = index.byTrimmedFirst.First(NumberToText(state, static_cast<int>(u.RecordNumber)));
    if (row < 0) continue;
    if (!FeedUpwards(names, index, row, FloatAsShown(u.WaterFlow), flows)) {
      ShowNotice(presenter, "  ! !   ΠΡΟΣΟΧΗ   ! ! ",
                 JoinLines({"!! Η τροφοδοσία του Τμήματος " + std::to_string(row + 1) +
                                " ΔΕΝ καταλήγει στην Αντλία (ANT) : τα Τμήματα τροφοδότες σχηματίζουν κλειστό βρόχο !!",
                            "... ΔΙΟΡΘΩΣΤΕ τις Ονομασίες των Τμημάτων ..."}),
                 box::kOkCritical);
      state.StatusCode = status::kRefused;
      return false;
    }
  }

  char decimal = DecimalCharOf(state);
  for (size_t row = 0; row < sections.size(); ++row) {
    std::string text = FlowText(flows[row], decimal);
    if (row < state.SectionTable.size()) state.SectionTable[row][2] = text;
    sections[row].WaterFlow = static_cast<float>(ParseNumber(state, text));
  }
  // The outlet table the circuits walk from describes the outlet file as it is now.
  BuildUnitTable(state, units);
  state.UnitCount = static_cast<int>(units.size());
  workspace.sections = std::move(sections);
  workspace.sectionsChanged = true;
  return true;
}

}  // namespace flumen
