// The closed-system distribution with its flow report, the rebuild of the terminal units, and
// the open-system distribution.
#include "flow_distribution.h"
#include "text_util.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "locale_numbers.h"
#include "network.h"
#include "network_checks.h"
#include "work_files.h"
#include "workspace.h"

namespace flumen {
namespace {

constexpr int kUnenteredBranchMessage = 2004;
constexpr int kFailedWithoutNode = 1;

// Status of a failed walk: the node where it stopped, when that node is a number.
int NodeStatus(StudyState& state, const std::string& node) {
  double number = ParseNumber(state, node);
  if (number >= 1 && number <= 999 && number == std::floor(number)) return static_cast<int>(number);
  return kFailedWithoutNode;
}

// A flow of the report: "." as decimal character and a leading blank when not negative.
std::string ReportFlow(double flow) { return (flow >= 0 ? " " : "") + FlowText(flow, '.'); }

// The walks of the closed distribution over the section table.
class ClosedDistribution {
 public:
  ClosedDistribution(StudyState& state, const std::vector<std::string>& names)
      : state_(state), names_(names), index_(names), flows_(names.size(), 0.0), reached_(names.size(), false) {}

  // Adds one unit's flow around its circuit; the node where a walk stopped on failure.
  std::optional<std::string> AddUnit(int unitRow, double unitFlow, std::vector<std::string>* report) {
    Add(unitRow, unitFlow);
    const std::string& name = names_[unitRow];
    // Supply side: from the unit's start node towards the pump, through the first section
    // that ends at the current node.
    std::string node = AlignLeft(FirstSectionField(name));
    for (int steps = 0; node != kPumpCode; ++steps) {
      int row = steps < Count() ? index_.bySecond.First(node) : -1;
      if (row < 0) return node;
      Add(row, unitFlow);
      node = AlignLeft(FirstSectionField(names_[row]));
    }
    // Return side: from the unit's end node back to the pump, through the first section that
    // starts at the current node; every section is reported with its new flow.
    node = AlignRight(SecondSectionField(name));
    for (int steps = 0; node != kPumpCode; ++steps) {
      int row = steps < Count() ? index_.byFirst.First(node) : -1;
      if (row < 0) return node;
      Add(row, unitFlow);
      if (report)
        report->push_back("- " + state_.SectionTable[row][0] + " -> κόμβοι: " + names_[row] +
                       ", μεταβάλλοντας την παροχή του σε : " + ReportFlow(flows_[row]) + " [Lit/h]");
      node = AlignRight(SecondSectionField(names_[row]));
    }
    return std::nullopt;
  }

  // The flow column: the distributed flows, empty where no unit's flow passed.
  void WriteFlowColumn() {
    char decimal = DecimalCharOf(state_);
    for (size_t row = 0; row < flows_.size(); ++row)
      state_.SectionTable[row][2] = reached_[row] ? FlowText(flows_[row], decimal) : "";
  }

 private:
  int Count() const { return static_cast<int>(names_.size()); }
  void Add(int row, double flow) {
    flows_[row] += flow;
    reached_[row] = true;
  }

  StudyState& state_;
  const std::vector<std::string>& names_;
  NameIndex index_;
  std::vector<double> flows_;
  std::vector<bool> reached_;
};

void WriteFlowReport(const StudyState& state, MessagePresenter& presenter, const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) (text += line) += '\n';
  FileStatus status = WriteFileAtomically(state.WorkFile(workfile::kSectionsFlows), text);
  if (status != FileStatus::Ok) ReportFileProblem(presenter, status, workfile::kSectionsFlows);
}

}  // namespace

namespace {

// The closed distribution of the unit rows over the section table; with a report, the lines of
// the flow report. Returns the failure status (see WriteSectionsFlows), none on success.
std::optional<int> DistributeClosed(StudyState& state, const TableRows& units, std::vector<std::string>* report) {
  std::vector<std::string> names = SectionTableNames(state);
  int pumpReturns = 0;
  for (size_t row = 0; row < names.size(); ++row) {
    state.SectionTable[row][2].clear();
    if (SecondSectionField(names[row]) == kPumpCode) ++pumpReturns;
  }
  if (pumpReturns != 1) return kFailedWithoutNode;

  // The first section of each number.
  std::unordered_map<double, int> rowOfNumber;
  for (int row = 0; row < static_cast<int>(names.size()); ++row)
    rowOfNumber.emplace(ParseNumber(state, state.SectionTable[row][0]), row);

  ClosedDistribution distribution(state, names);
  std::vector<std::string> ignored;
  std::vector<std::string>& lines = report ? *report : ignored;
  if (report) lines.push_back(kFlowReportRule);
  std::optional<int> failure;
  for (const auto& unit : units) {
    auto found = rowOfNumber.find(ParseNumber(state, unit[0]));
    if (found == rowOfNumber.end()) {
      failure = kFailedWithoutNode;
      break;
    }
    const int row = found->second;
    if (report) {
      lines.push_back("Το Σώμα < " + unit[0] + " >, με κόμβους : " + names[row] + " και παροχή : " + unit[1] +
                      " [Lit/h],");
      lines.push_back("επηρεάζει τα εξής τμήματα του Σωληνοδικτύου :");
    }
    if (std::optional<std::string> stopped =
            distribution.AddUnit(row, ParseNumber(state, unit[1]), report ? &lines : nullptr)) {
      failure = NodeStatus(state, *stopped);
      break;
    }
    if (report) lines.push_back(kFlowReportRule);
  }
  distribution.WriteFlowColumn();
  return failure;
}

}  // namespace

bool WriteSectionsFlows(StudyState& state, MessagePresenter& presenter) {
  std::vector<std::string> report;
  std::optional<int> failure = DistributeClosed(state, state.UnitTable, &report);
  // Without exactly one section into the pump nothing was distributed and the report stays.
  if (!report.empty()) WriteFlowReport(state, presenter, report);
  if (failure) {
    state.StatusCode = *failure;
    return false;
  }
  return true;
}

bool DistributeWinterFlows(StudyState& state) {
  std::optional<int> failure = DistributeClosed(state, state.WinterTable, nullptr);
  if (failure) state.StatusCode = *failure;
  return !failure;
}

bool RebuildTerminalUnits(StudyState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  std::vector<SectionRecord>& sections = workspace.sections;
  std::vector<SectionRecord> units;
  for (const SectionRecord& s : sections)
    if (s.SomaDrop != 0) units.push_back(s);

  if (static_cast<int>(units.size()) != state.UnitCount) state.DataChanged = true;
  state.UnitCount = static_cast<int>(units.size());
  BuildUnitTable(state, units);
  float pumpFlow = 0;  // l/h, summed as stored
  for (const SectionRecord& u : units) {
    int at = u.RecordNumber - 1;
    if (at >= 0 && at < static_cast<int>(sections.size()) && sections[at].Name == u.Name) pumpFlow += u.WaterFlow;
  }
  state.PumpFlow = pumpFlow / 1000.0f;  // m³/h

  bool unitsDiffer = workspace.units.size() != units.size();
  for (size_t i = 0; !unitsDiffer && i < units.size(); ++i) {
    const SectionRecord& before = workspace.units[i];
    unitsDiffer = before.RecordNumber != units[i].RecordNumber || before.WaterFlow != units[i].WaterFlow ||
                  before.SomaDrop != units[i].SomaDrop;
  }
  if (unitsDiffer) state.DataChanged = true;
  workspace.units = units;
  workspace.unitsChanged = true;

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
  if (!state.SingleBranch && !WriteSectionsFlows(state, presenter)) {
    Messages(state, presenter, kUnenteredBranchMessage);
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

  if (!state.SingleBranch) CheckSectionNodes(state, presenter);
  state.ReviewMode = false;
  state.UnitsRecheckNeeded = false;
  return true;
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
    const std::vector<int>& fed = index.byTrimmedFirst.All(next);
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
