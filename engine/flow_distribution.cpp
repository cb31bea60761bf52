// The closed-system distribution with its flow report, the rebuild of the terminal units, and
// the open-system distribution.
#include "engine/flow_distribution.h"

#include "common/message_codes.h"
#include "common/text_util.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/locale_numbers.h"
#include "common/units.h"
#include "common/work_files.h"
#include "engine/network.h"
#include "engine/network_checks.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

constexpr int kFailedWithoutNode = 1;

// Status of a failed walk: the node where it stopped, when that node is a number.
int NodeStatus(StudyState& state, const std::string& node) {
  double number = ParseNumber(state, node);
  if (number >= 1 && number <= 999 && number == std::floor(number)) return static_cast<int>(number);
  return kFailedWithoutNode;
}

// The flow report "SectionsFlows.txt", built in one buffer sized beforehand and written in one
// step.
class FlowReport {
 public:
  // Room for the rule, then per unit its header and rule and a line per return section.
  void Reserve(size_t units, size_t unitTexts, size_t returnSections) {
    constexpr size_t kLongestNumber = 3, kLongestFlow = 24;
    const size_t rule = kFlowReportRule.size() + 1;
    const size_t header = kUnitStart.size() + kUnitNodes.size() + kSectionNameWidth + kUnitFlow.size() +
                          kUnitEnd.size() + kUnitAffects.size();
    const size_t line = kLineStart.size() + kLongestNumber + kLineNodes.size() + kSectionNameWidth +
                        kLineFlow.size() + kLongestFlow + kLineEnd.size();
    text_.reserve(rule + units * (header + rule) + unitTexts + returnSections * line);
  }
  void Rule() { text_.append(kFlowReportRule).push_back('\n'); }
  void Unit(const std::string& number, const std::string& name, const std::string& flow) {
    text_.append(kUnitStart).append(number).append(kUnitNodes).append(name);
    text_.append(kUnitFlow).append(flow).append(kUnitEnd).append(kUnitAffects);
  }
  // A section of the return walk with its flow after the unit's: "." as decimal character and a
  // leading blank when not negative.
  void Section(const std::string& number, const std::string& name, double flow) {
    text_.append(kLineStart).append(number).append(kLineNodes).append(name).append(kLineFlow);
    if (flow >= 0) text_.push_back(' ');
    text_.append(FlowText(flow, '.')).append(kLineEnd);
  }
  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  static constexpr std::string_view kUnitStart = "Το Σώμα < ";
  static constexpr std::string_view kUnitNodes = " >, με κόμβους : ";
  static constexpr std::string_view kUnitFlow = " και παροχή : ";
  static constexpr std::string_view kUnitEnd = " [Lit/h],\n";
  static constexpr std::string_view kUnitAffects = "επηρεάζει τα εξής τμήματα του Σωληνοδικτύου :\n";
  static constexpr std::string_view kLineStart = "- ";
  static constexpr std::string_view kLineNodes = " -> κόμβοι: ";
  static constexpr std::string_view kLineFlow = ", μεταβάλλοντας την παροχή του σε : ";
  static constexpr std::string_view kLineEnd = " [Lit/h]\n";
  std::string text_;
};

// The walks of the closed distribution over the section table. Each section leads on, towards
// the pump, to the first section (from the top) that ends at its start node on the supply side
// and to the first that starts at its end node on the return side.
class ClosedDistribution {
 public:
  ClosedDistribution(StudyState& state, const std::vector<std::string>& names)
      : state_(state), names_(names), flows_(names.size(), 0.0), reached_(names.size(), false) {
    NameIndex index(names);
    const int count = Count();
    supplyNext_.resize(count);
    returnNext_.resize(count);
    startsAtPump_.resize(count);
    endsAtPump_.resize(count);
    for (int row = 0; row < count; ++row) {
      supplyNext_[row] = index.bySecond.First(SupplyNode(row));
      returnNext_[row] = index.byFirst.First(ReturnNode(row));
      startsAtPump_[row] = SupplyNode(row) == kPumpCode;
      endsAtPump_[row] = ReturnNode(row) == kPumpCode;
    }
  }

  // Adds one unit's flow around its circuit; the node where a walk stopped on failure.
  std::optional<std::string> AddUnit(int unitRow, double unitFlow, FlowReport* report) {
    Add(unitRow, unitFlow);
    // Supply side: from the unit's start node towards the pump.
    int at = unitRow;
    for (int steps = 0; !startsAtPump_[at]; ++steps) {
      int row = steps < Count() ? supplyNext_[at] : -1;
      if (row < 0) return SupplyNode(at);
      Add(row, unitFlow);
      at = row;
    }
    // Return side: from the unit's end node back to the pump; every section is reported with
    // its new flow.
    at = unitRow;
    for (int steps = 0; !endsAtPump_[at]; ++steps) {
      int row = steps < Count() ? returnNext_[at] : -1;
      if (row < 0) return ReturnNode(at);
      Add(row, unitFlow);
      if (report) report->Section(state_.SectionTable[row][0], names_[row], flows_[row]);
      at = row;
    }
    return std::nullopt;
  }

  // How many sections the return walk from a unit's section reaches (an upper bound).
  size_t ReturnSections(int unitRow) const {
    size_t sections = 0;
    for (int at = unitRow; !endsAtPump_[at] && returnNext_[at] >= 0 && sections < names_.size();
         at = returnNext_[at])
      ++sections;
    return sections;
  }

  // The flow column: the distributed flows, empty where no unit's flow passed.
  void WriteFlowColumn() {
    char decimal = DecimalCharOf(state_);
    for (size_t row = 0; row < flows_.size(); ++row)
      state_.SectionTable[row][2] = reached_[row] ? FlowText(flows_[row], decimal) : "";
  }

 private:
  int Count() const { return static_cast<int>(names_.size()); }
  // The start node in the alignment of an end node, and the other way round.
  std::string SupplyNode(int row) const { return AlignLeft(FirstSectionField(names_[row])); }
  std::string ReturnNode(int row) const { return AlignRight(SecondSectionField(names_[row])); }
  void Add(int row, double flow) {
    flows_[row] += flow;
    reached_[row] = true;
  }

  StudyState& state_;
  const std::vector<std::string>& names_;
  std::vector<int> supplyNext_, returnNext_;
  std::vector<char> startsAtPump_, endsAtPump_;
  std::vector<double> flows_;
  std::vector<bool> reached_;
};

// The closed distribution of the unit rows over the section table, with the flow report when
// asked. Returns the failure status (see WriteSectionsFlows), none on success.
std::optional<int> DistributeClosed(StudyState& state, const TableRows& units, FlowReport* report) {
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

  std::vector<int> unitRows;
  unitRows.reserve(units.size());
  for (const auto& unit : units) {
    auto found = rowOfNumber.find(ParseNumber(state, unit[0]));
    unitRows.push_back(found == rowOfNumber.end() ? -1 : found->second);
  }

  ClosedDistribution distribution(state, names);
  if (report) {
    size_t texts = 0, returnSections = 0;
    for (size_t u = 0; u < units.size() && unitRows[u] >= 0; ++u) {
      texts += units[u][0].size() + units[u][1].size();
      returnSections += distribution.ReturnSections(unitRows[u]);
    }
    report->Reserve(units.size(), texts, returnSections);
    report->Rule();
  }
  std::optional<int> failure;
  for (size_t u = 0; u < units.size(); ++u) {
    const auto& unit = units[u];
    const int row = unitRows[u];
    if (row < 0) {
      failure = kFailedWithoutNode;
      break;
    }
    if (report) report->Unit(unit[0], names[row], unit[1]);
    if (std::optional<std::string> stopped = distribution.AddUnit(row, ParseNumber(state, unit[1]), report)) {
      failure = NodeStatus(state, *stopped);
      break;
    }
    if (report) report->Rule();
  }
  distribution.WriteFlowColumn();
  return failure;
}

}  // namespace

bool WriteSectionsFlows(StudyState& state, MessagePresenter& presenter) {
  FlowReport report;
  std::optional<int> failure = DistributeClosed(state, state.UnitTable, &report);
  // Without exactly one section into the pump nothing was distributed and the report stays.
  if (!report.empty()) {
    FileStatus status = WriteFileAtomically(state.WorkFile(workfile::kSectionsFlows), report.text());
    if (status != FileStatus::Ok) ReportFileProblem(presenter, status, workfile::kSectionsFlows);
  }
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

namespace {

// The same sections, numbered and named alike, in both tables.
bool SameSections(const TableRows& a, const TableRows& b) {
  if (a.size() != b.size()) return false;
  for (size_t row = 0; row < a.size(); ++row)
    if (a[row][0] != b[row][0] || a[row][1] != b[row][1]) return false;
  return true;
}

}  // namespace

bool RebuildTerminalUnits(StudyState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                          bool tableDistributed) {
  const TableRows unitsBefore = tableDistributed ? state.UnitTable : TableRows{};
  const TableRows sectionsBefore = tableDistributed ? state.SectionTable : TableRows{};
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
    state.SectionTable = sectionsBefore;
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

  if (!state.SingleBranch && !distributed) CheckSectionNodes(state, presenter);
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
