// The closed-system distribution of the unit flows, with its flow report.
#include "engine/flow_distribution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "engine/engine_texts.h"
#include "engine/flow_distribution_parts.h"
#include "engine/network.h"

namespace flumen {
namespace {

constexpr int kFailedWithoutNode = 1;

// Status of a failed walk: the node where it stopped, when that node is a number.
int NodeStatus(CalculationState& state, const std::string& node) {
  double number = ParseNumber(state, node);
  if (number >= 1 && number <= 999 && number == std::floor(number)) return static_cast<int>(number);
  return kFailedWithoutNode;
}

// Two texts as one, made when compiled: the report puts them in one piece.
template <size_t N>
constexpr std::array<char, N> Joined(std::string_view first, std::string_view second) {
  std::array<char, N> joined{};
  std::copy(second.begin(), second.end(), std::copy(first.begin(), first.end(), joined.begin()));
  return joined;
}
template <size_t N>
constexpr std::string_view ToView(const std::array<char, N>& text) {
  return std::string_view(text.data(), N);
}

// The flow report "SectionsFlows.txt", written as it is made; nothing is written before its
// first line. Its pieces go straight into the file's buffer, in one pass.
class FlowReport {
 public:
  explicit FlowReport(const std::filesystem::path& path) : out_(path) {}
  void Rule() {
    Put(kFlowReportRule);
    Put("\n");
    empty_ = false;
  }
  void Unit(std::string_view number, std::string_view name, std::string_view flow) {
    constexpr size_t kFixed = kUnitStart.size() + kUnitNodes.size() + kUnitFlow.size() + kUnitClose.size();
    const size_t length = kFixed + number.size() + name.size() + flow.size();
    if (length > StreamedFileReplacement::kBufferSize) {
      for (std::string_view part : {kUnitStart, number, kUnitNodes, name, kUnitFlow, flow, ToView(kUnitClose)})
        Put(part);
      return;
    }
    // In one piece: the fixed texts are copied in sizes known when compiled.
    char* at = out_.Room(length);
    auto put = [&at](std::string_view part) {
      std::memcpy(at, part.data(), part.size());
      at += part.size();
    };
    put(kUnitStart), put(number), put(kUnitNodes), put(name), put(kUnitFlow), put(flow), put(ToView(kUnitClose));
    out_.Used(length);
  }
  // The section table the lines name: its numbers, and the sections' stored names from its links.
  void Sections(const TableRows& table, const TableLinks& names) {
    table_ = &table;
    names_ = &names;
    const size_t count = static_cast<size_t>(names.links.Count());
    heads_.assign(count, Piece{});
    // Room for every head at once, and for the fixed-size copy of the last: the text never moves,
    // and only the heads made touch it.
    size_t length = count * (kLineStart.size() + kLineNodes.size()) + kHeadCopy;
    for (size_t row = 0; row < count; ++row) length += table[row][0].size() + names.Name(static_cast<int>(row)).size();
    headText_ = std::make_unique_for_overwrite<char[]>(length);
    headUsed_ = 0;
  }
  // A section of the return walk (row `row` of the table) with its flow after the unit's: "." as
  // decimal character and a leading blank when not negative. A section is listed once for every
  // unit after it, so its line up to the flow's text is made once.
  void Section(int row, double flow) {
    const Piece head = Head(row);
    if (head.length <= kHeadCopy) {
      // The usual line goes into the buffer in one piece, its head and the text after it copied
      // in sizes known when compiled (the bytes past them are written over or never used).
      char* const start = out_.Room(kHeadCopy + kFlowLead.size() + kWholeFlowDigits + kLineEnd.size());
      std::memcpy(start, headText_.get() + head.at, kHeadCopy);
      char* at = start + head.length;
      std::memcpy(at, kFlowLead.data(), kFlowLead.size());
      char* end = nullptr;
      // A whole flow that is not negative and fits 32 bits, nearly every one: its digits at once.
      if (flow >= 0 && flow <= UINT32_MAX) {
        const auto whole = static_cast<uint32_t>(flow);
        if (static_cast<double>(whole) == flow) end = flow_digits::Put(whole, at + kFlowLead.size());
      }
      if (!end) {
        // The lead ends with the blank of a flow that is not negative.
        at += flow >= 0 ? kFlowLead.size() : kFlowLead.size() - 1;
        end = PutWholeFlow(flow, at, at + kWholeFlowDigits);
      }
      if (end) {
        out_.Used(std::copy(kLineEnd.begin(), kLineEnd.end(), end) - start);
        return;
      }
      out_.Used(at - start);
    } else {
      Put(std::string_view(headText_.get() + head.at, head.length));
      Put(kLineFlow);
      if (flow >= 0) Put(" ");
    }
    Put(FlowText(flow, '.'));
    Put(kLineEnd);
  }
  bool empty() const { return empty_; }
  // The report as made, to be committed later.
  StreamedFileReplacement TakeOut() { return std::move(out_); }

 private:
  static constexpr std::string_view kUnitStart = engine_text::kFlowReportUnitStart;
  static constexpr std::string_view kUnitNodes = engine_text::kFlowReportUnitNodes;
  static constexpr std::string_view kUnitFlow = engine_text::kFlowReportUnitFlow;
  static constexpr std::string_view kUnitEnd = engine_text::kFlowReportUnitEnd;
  static constexpr std::string_view kUnitAffects = engine_text::kFlowReportUnitAffects;
  static constexpr std::string_view kLineStart = engine_text::kFlowReportLineStart;
  static constexpr std::string_view kLineNodes = engine_text::kFlowReportLineNodes;
  static constexpr std::string_view kLineFlow = engine_text::kFlowReportLineFlow;
  static constexpr std::string_view kLineEnd = engine_text::kFlowReportLineEnd;
  static constexpr size_t kHeadCopy = 64;  // bytes; a head is about half of it

  static constexpr auto kUnitClose = Joined<kUnitEnd.size() + kUnitAffects.size()>(kUnitEnd, kUnitAffects);
  static constexpr auto kFlowLead = Joined<kLineFlow.size() + 1>(kLineFlow, " ");

  void Put(std::string_view text) { out_.Append(text); }

  struct Piece {
    size_t at = 0, length = 0;  // length 0: not made yet
  };
  // The line of the row up to the text before its flow, made on its first use; the heads are kept
  // one after the other in one text.
  Piece Head(int row) {
    Piece& piece = heads_[row];
    if (piece.length == 0) {
      piece.at = headUsed_;
      for (std::string_view part :
           {kLineStart, std::string_view((*table_)[row][0]), kLineNodes, names_->Name(row)}) {
        std::memcpy(headText_.get() + headUsed_, part.data(), part.size());
        headUsed_ += part.size();
      }
      piece.length = headUsed_ - piece.at;
    }
    return piece;
  }

  StreamedFileReplacement out_;
  const TableRows* table_ = nullptr;
  const TableLinks* names_ = nullptr;
  std::unique_ptr<char[]> headText_;
  size_t headUsed_ = 0;
  std::vector<Piece> heads_;  // by row
  bool empty_ = true;
};

// The walks of the closed distribution over the section table. Each section leads on, towards
// the pump, to the first section (from the top) that ends at its start node on the supply side
// and to the first that starts at its end node on the return side.
class ClosedDistribution {
 public:
  ClosedDistribution(CalculationState& state, const TableLinks& table)
      : state_(state),
        table_(table),
        links_(table.links),
        count_(links_.Count()),
        flows_(count_, 0.0),
        reached_(count_, 0) {}

  // Adds one unit's flow around its circuit; the node where a walk stopped on failure.
  std::optional<std::string> AddUnit(int unitRow, double unitFlow, FlowReport* report) {
    // The links as locals: the report's writes could otherwise be taken to change them.
    const char* const startsAtPump = links_.startsAtPump.data();
    const char* const endsAtPump = links_.endsAtPump.data();
    const int* const endingAtStart = links_.endingAtStart.data();
    const int* const startingAtEnd = links_.startingAtEnd.data();
    const int count = Count();
    Add(unitRow, unitFlow);
    // Supply side: from the unit's start node towards the pump.
    int at = unitRow;
    for (int steps = 0; !startsAtPump[at]; ++steps) {
      int row = steps < count ? endingAtStart[at] : -1;
      if (row < 0) return SupplyNode(at);
      Add(row, unitFlow);
      at = row;
    }
    // Return side: from the unit's end node back to the pump; every section is reported with
    // its new flow.
    at = unitRow;
    for (int steps = 0; !endsAtPump[at]; ++steps) {
      int row = steps < count ? startingAtEnd[at] : -1;
      if (row < 0) return ReturnNode(at);
      Add(row, unitFlow);
      if (report) report->Section(row, flows_[row]);
      at = row;
    }
    return std::nullopt;
  }

  // The flow column: the distributed flows, empty where no unit's flow passed.
  void WriteFlowColumn() {
    char decimal = DecimalCharOf(state_);
    for (size_t row = 0; row < flows_.size(); ++row) {
      std::string& cell = state_.SectionTable[row][2];
      char digits[kWholeFlowDigits];
      if (!reached_[row]) cell.clear();
      // A whole flow, the usual one, is written into the cell as FlowText writes it.
      else if (char* end = PutWholeFlow(flows_[row], digits, digits + kWholeFlowDigits)) cell.assign(digits, end);
      else cell = FlowText(flows_[row], decimal);
    }
  }

 private:
  int Count() const { return count_; }
  // The start node in the alignment of an end node, and the other way round.
  std::string SupplyNode(int row) const { return AlignLeft(FirstSectionField(table_.Name(row))); }
  std::string ReturnNode(int row) const { return AlignRight(SecondSectionField(table_.Name(row))); }
  void Add(int row, double flow) {
    flows_[row] += flow;
    reached_[row] = 1;
  }

  CalculationState& state_;
  const TableLinks& table_;
  const SectionLinks& links_;
  const int count_;
  std::vector<double> flows_;
  std::vector<int> reached_;  // 1 where a unit's flow passed (not char: its writes would alias the links)
};

// The first row (from the top) of each section number of the table.
class FirstRowOfNumber {
 public:
  explicit FirstRowOfNumber(CalculationState& state) {
    entries_.reserve(state.SectionTable.size());
    for (int row = 0; row < static_cast<int>(state.SectionTable.size()); ++row)
      entries_.emplace_back(ParseNumber(state, state.SectionTable[row][0]), row);
    // A number that equals none (NaN) is found by no unit.
    std::erase_if(entries_, [](const auto& entry) { return std::isnan(entry.first); });
    // By number, then row: the first entry of a number is its first row. The numbers most often
    // come in row order already.
    if (!std::is_sorted(entries_.begin(), entries_.end())) std::sort(entries_.begin(), entries_.end());
  }
  // -1 when no section has the number.
  int Find(double number) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), number,
                               [](const std::pair<double, int>& entry, double n) { return entry.first < n; });
    return at != entries_.end() && at->first == number ? at->second : -1;
  }

 private:
  std::vector<std::pair<double, int>> entries_;
};

// The closed distribution of the unit rows over the section table, with the flow report when
// asked. Returns the failure status (see WriteSectionsFlows), none on success.
std::optional<int> DistributeClosed(CalculationState& state, const TableRows& units, FlowReport* report) {
  const std::shared_ptr<const TableLinks> table = LinksOfTable(state);
  for (auto& row : state.SectionTable) row[2].clear();
  // Exactly one section returns to the pump (the second field of its name is the pump's).
  const std::vector<char>& endsAtPump = table->links.endsAtPump;
  if (std::count(endsAtPump.begin(), endsAtPump.end(), 1) != 1) return kFailedWithoutNode;

  const FirstRowOfNumber rowOfNumber(state);
  std::vector<int> unitRows;
  unitRows.reserve(units.size());
  for (const auto& unit : units) unitRows.push_back(rowOfNumber.Find(ParseNumber(state, unit[0])));

  ClosedDistribution distribution(state, *table);
  if (report) {
    report->Sections(state.SectionTable, *table);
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
    if (report) report->Unit(unit[0], table->Name(row), unit[1]);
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

bool WriteSectionsFlows(CalculationState& state, MessagePresenter& presenter,
                        std::unique_ptr<StreamedFileReplacement>* pending) {
  FlowReport report(state.WorkFile(workfile::kSectionsFlows));
  std::optional<int> failure = DistributeClosed(state, state.UnitTable, &report);
  // Without exactly one section into the pump nothing was distributed and the report stays.
  if (!report.empty()) {
    auto made = std::make_unique<StreamedFileReplacement>(report.TakeOut());
    if (pending && !failure) {
      made->Finish();  // its buffer is not kept while the calculation goes on
      *pending = std::move(made);
    } else {
      PutFlowReportInPlace(presenter, made);
    }
  }
  if (failure) {
    state.StatusCode = *failure;
    return false;
  }
  return true;
}

void PutFlowReportInPlace(MessagePresenter& presenter, std::unique_ptr<StreamedFileReplacement>& report) {
  if (!report) return;
  FileStatus status = report->Commit();
  const std::filesystem::path target = report->target();
  report.reset();
  if (status != FileStatus::Ok) ReportWriteProblem(presenter, status, target);
}

bool DistributeWinterFlows(CalculationState& state) {
  std::optional<int> failure = DistributeClosed(state, state.WinterTable, nullptr);
  if (failure) state.StatusCode = *failure;
  return !failure;
}

}  // namespace flumen
