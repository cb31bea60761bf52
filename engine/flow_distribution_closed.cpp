// The closed-system distribution of the unit flows, with its flow report.
#include "engine/flow_distribution.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/file_io.h"
#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "engine/network.h"

namespace flumen {
namespace {

constexpr int kFailedWithoutNode = 1;

// Status of a failed walk: the node where it stopped, when that node is a number.
int NodeStatus(StudyState& state, const std::string& node) {
  double number = ParseNumber(state, node);
  if (number >= 1 && number <= 999 && number == std::floor(number)) return static_cast<int>(number);
  return kFailedWithoutNode;
}

// The flow report "SectionsFlows.txt", written as it is made; nothing is written before its
// first line.
class FlowReport {
 public:
  explicit FlowReport(const std::filesystem::path& path) : out_(path) {}
  void Rule() {
    out_.Append(kFlowReportRule);
    out_.Append('\n');
    empty_ = false;
  }
  void Unit(const std::string& number, const std::string& name, const std::string& flow) {
    for (std::string_view part : {kUnitStart, std::string_view(number), kUnitNodes, std::string_view(name), kUnitFlow,
                                  std::string_view(flow), kUnitEnd, kUnitAffects})
      out_.Append(part);
  }
  // A section of the return walk (row `row` of the table) with its flow after the unit's: "." as
  // decimal character and a leading blank when not negative. A section is listed once for every
  // unit after it, so its line up to the flow is made once.
  void Section(int row, const std::string& number, const std::string& name, double flow) {
    if (static_cast<size_t>(row) >= linePrefixes_.size()) linePrefixes_.resize(row + 1);
    std::string& prefix = linePrefixes_[row];
    if (prefix.empty())
      for (std::string_view part : {kLineStart, std::string_view(number), kLineNodes, std::string_view(name), kLineFlow})
        prefix.append(part);
    out_.Append(prefix);
    if (flow >= 0) out_.Append(' ');
    // A whole flow, the usual one, as FlowText writes it, without a text of its own.
    char whole[24];
    if (flow == std::floor(flow) && std::fabs(flow) < kLargestWholeFlow)
      out_.Append(std::string_view(whole, std::to_chars(whole, whole + sizeof whole, static_cast<long long>(flow)).ptr));
    else
      out_.Append(FlowText(flow, '.'));
    out_.Append(kLineEnd);
  }
  bool empty() const { return empty_; }
  FileStatus Commit() { return out_.Commit(); }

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
  static constexpr double kLargestWholeFlow = 1e15;  // l/h, as FlowText
  StreamedFileReplacement out_;
  std::vector<std::string> linePrefixes_;  // by row
  bool empty_ = true;
};

// The walks of the closed distribution over the section table. Each section leads on, towards
// the pump, to the first section (from the top) that ends at its start node on the supply side
// and to the first that starts at its end node on the return side.
class ClosedDistribution {
 public:
  ClosedDistribution(StudyState& state, const TableLinks& table)
      : state_(state),
        names_(table.names),
        links_(table.links),
        flows_(names_.size(), 0.0),
        reached_(names_.size(), false) {}

  // Adds one unit's flow around its circuit; the node where a walk stopped on failure.
  std::optional<std::string> AddUnit(int unitRow, double unitFlow, FlowReport* report) {
    Add(unitRow, unitFlow);
    // Supply side: from the unit's start node towards the pump.
    int at = unitRow;
    for (int steps = 0; !links_.startsAtPump[at]; ++steps) {
      int row = steps < Count() ? links_.endingAtStart[at] : -1;
      if (row < 0) return SupplyNode(at);
      Add(row, unitFlow);
      at = row;
    }
    // Return side: from the unit's end node back to the pump; every section is reported with
    // its new flow.
    at = unitRow;
    for (int steps = 0; !links_.endsAtPump[at]; ++steps) {
      int row = steps < Count() ? links_.startingAtEnd[at] : -1;
      if (row < 0) return ReturnNode(at);
      Add(row, unitFlow);
      if (report) report->Section(row, state_.SectionTable[row][0], names_[row], flows_[row]);
      at = row;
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
  // The start node in the alignment of an end node, and the other way round.
  std::string SupplyNode(int row) const { return AlignLeft(FirstSectionField(names_[row])); }
  std::string ReturnNode(int row) const { return AlignRight(SecondSectionField(names_[row])); }
  void Add(int row, double flow) {
    flows_[row] += flow;
    reached_[row] = true;
  }

  StudyState& state_;
  const std::vector<std::string>& names_;
  const SectionLinks& links_;
  std::vector<double> flows_;
  std::vector<bool> reached_;
};

// The closed distribution of the unit rows over the section table, with the flow report when
// asked. Returns the failure status (see WriteSectionsFlows), none on success.
std::optional<int> DistributeClosed(StudyState& state, const TableRows& units, FlowReport* report) {
  const std::shared_ptr<const TableLinks> table = LinksOfTable(state);
  const std::vector<std::string>& names = table->names;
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

  ClosedDistribution distribution(state, *table);
  if (report) report->Rule();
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
  FlowReport report(state.WorkFile(workfile::kSectionsFlows));
  std::optional<int> failure = DistributeClosed(state, state.UnitTable, &report);
  // Without exactly one section into the pump nothing was distributed and the report stays.
  if (!report.empty()) {
    FileStatus status = report.Commit();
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

}  // namespace flumen
