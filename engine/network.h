// The network as the calculation sees it: the two codes of a section name, the section table
// and indexes that find sections by code with the "first match from the top" rule.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/sections.h"
#include "common/study_state.h"
#include "common/text_util.h"

namespace flumen {

struct CalcWorkspace;

// Rows of the section, unit and winter tables: three texts each.
using TableRows = std::vector<std::array<std::string, 3>>;

// The pump node, in either position of a name.

// The text without its surrounding blanks, padded back to its length in front (AlignRight) or
// behind (AlignLeft), so a code of one field compares with a code of the other.
std::string AlignRight(std::string_view code);
std::string AlignLeft(std::string_view code);

// The rows (0-based, top to bottom) that carry each code; the first row is the first match.
// Codes are at most three characters, as the fields of a section name.
class CodeIndex {
 public:
  CodeIndex() = default;
  // `storedCodes[row]` is the code of row `row` as stored (Windows-1253 bytes); the codes asked
  // for are UTF-8, as the records give them.
  explicit CodeIndex(const std::vector<std::string_view>& storedCodes);
  // The first row with the code, -1 when none.
  int First(std::string_view code) const;
  // The first row with the code other than `row`, -1 when none.
  int FirstOtherThan(std::string_view code, int row) const;
  // Every row with the code, top to bottom.
  std::span<const int> All(std::string_view code) const;

 private:
  std::vector<uint32_t> keys_;  // sorted
  std::vector<int> rows_;       // the row of each key; top to bottom within a code
};

// Indexes of a list of section names by their fields as stored and by their trimmed codes.
struct NameIndex {
  CodeIndex byFirst;         // characters 1-3 as stored
  CodeIndex bySecond;        // characters 5-7 as stored
  CodeIndex byTrimmedFirst;  // characters 1-3 without blanks (open system: own code)

  // `names` are stored names of seven characters (SectionTableNames).
  explicit NameIndex(const std::vector<std::string>& names);
};

// The links between the sections as rows of the section table, found once from their names with
// the "first match from the top" rule, so that the distributions, checks and circuits walk the
// network by integers instead of comparing codes at every step.
class SectionLinks {
 public:
  // `names` are stored names of seven characters (SectionTableNames).
  explicit SectionLinks(const std::vector<std::string>& names);
  // `stored` holds the names as stored, seven bytes each one after the other.
  explicit SectionLinks(std::string stored);
  // The spans below point into the links themselves.
  SectionLinks(const SectionLinks&) = delete;
  SectionLinks& operator=(const SectionLinks&) = delete;
  int Count() const { return static_cast<int>(startsAtPump.size()); }

  // The first section whose start node is the row's end node (a closed network's return walk;
  // in an open one, the section whose name begins with the row's feeding code), -1 when none.
  std::vector<int> startingAtEnd;
  // The first section whose end node is the row's start node (a closed network's supply walk).
  std::vector<int> endingAtStart;
  // The first or the second field of the name is the pump's.
  std::vector<char> startsAtPump, endsAtPump;

  // The sections, top to bottom, whose own code (the first field without blanks) is the row's
  // own code, or the row's feeding code (its second field without blanks).
  std::span<const int> WithOwnCodeOf(int row) const { return RowsStartingAt(startNode[row]); }
  std::span<const int> FedFrom(int row) const { return RowsStartingAt(endNode[row]); }
  // The first section whose own code is `code` (UTF-8, without blanks), -1 when none.
  int FirstWithOwnCode(std::string_view code) const;

  // The nodes: every code of either field without its blanks, numbered from 0 in the order the
  // fields first name them (the first field of a row before its second). A start and an end node
  // are the same node when their codes are.
  std::vector<int> startNode, endNode;
  int NodeCount() const { return static_cast<int>(rowsFrom_.size()) - 1; }
  // The first fields of two rows are the same as stored, blanks included.
  bool SameFirstField(int a, int b) const;
  // The first or the second field of the row's name holds blanks only: it names no node.
  bool FirstFieldBlank(int row) const { return FieldBlank(row, 0); }
  bool SecondFieldBlank(int row) const { return FieldBlank(row, kSectionNameWidth - kSectionCodeWidth); }
  // The row's name as stored: seven Windows-1253 bytes.
  std::string_view StoredName(int row) const {
    return std::string_view(stored_.data() + static_cast<size_t>(row) * kSectionNameWidth, kSectionNameWidth);
  }

 private:
  // Open addressing from a code's key (its stored bytes and length) to its node.
  struct Slot {
    uint32_t key;
    int node;
  };
  std::vector<Slot> slots_;
  int shift_ = 0;  // 32 less the bits of a slot number
  // The slot of the key, or the empty slot where it would go.
  size_t SlotOf(uint32_t key) const;
  // Twice the slots, every key moved to its slot there.
  void Grow();
  int NodeOf(uint32_t key) const;
  // The rows of each node as their own code (start node), top to bottom: rowsFrom_[node] to
  // rowsFrom_[node + 1] in rowsByStart_.
  std::vector<int> rowsFrom_, rowsByStart_;
  std::span<const int> RowsStartingAt(int node) const {
    return std::span<const int>(rowsByStart_.data() + rowsFrom_[node],
                                static_cast<size_t>(rowsFrom_[node + 1] - rowsFrom_[node]));
  }
  bool FieldBlank(int row, size_t at) const {
    const char* field = stored_.data() + row * kSectionNameWidth + at;
    return std::all_of(field, field + kSectionCodeWidth, [](char c) { return c == ' '; });
  }
  std::string stored_;  // the names as stored, seven bytes each one after the other
};

// The names of the section table, padded to seven characters, in row order.
std::vector<std::string> SectionTableNames(const CalculationValues& values);
// StoredSectionName(name) added at the end of `names`, made without the conversion for the usual
// name, seven ASCII characters or fewer.
void AppendStoredName(std::string_view name, std::vector<std::string>& names);
// StoredSectionName(name) put into `stored`, and whether `stored` already is it; neither makes a
// string for the usual name, seven ASCII characters or fewer.
void PutStoredSectionName(std::string_view name, std::string& stored);
bool IsStoredSectionName(std::string_view stored, std::string_view name);

// The links of the section table, made once for its names and shared by the stages that walk
// the same table (the checks, the distribution and the circuits of one run). The names are kept
// once, as stored in the links.
class TableLinks {
 public:
  explicit TableLinks(const CalculationState& state);
  // The row's name as SectionTableNames gives it.
  std::string_view Name(int row) const {
    if (texts_.empty()) return links.StoredName(row);
    return TextOf(row);
  }
  // Every name, as SectionTableNames gives them.
  std::vector<std::string> Names() const;
  // The name column is still the one the links were made for.
  bool Serves(const TableRows& table) const;

 private:
  std::string_view TextOf(int row) const;
  // The rows whose stored name is not ASCII, by row, with the name as text (UTF-8); every other
  // name is its stored bytes.
  std::vector<std::pair<int, std::string>> texts_;
  // The name column as the table holds it, to know the table again; empty when it holds the
  // names as stored.
  std::vector<std::string> column_;

 public:
  SectionLinks links;
};
// The links of the state's section table: those made last when its names are still the same.
std::shared_ptr<const TableLinks> LinksOfTable(const CalculationState& state);
// The links made last are let go (a stage still walking them keeps them): a run whose walks are
// over gives their memory back before its results are written.
void ReleaseTableLinks();

// A whole number as NumberToText writes it (its digits), without a new string.
struct NumberDigits {
  explicit NumberDigits(int value)
      : length(static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)) {}
  std::string_view View() const { return std::string_view(digits, length); }
  char digits[std::numeric_limits<int>::digits10 + 2];  // the sign and every digit
  size_t length;
};

// Rebuilds the section table from the sections of the workspace: number, name (seven
// characters) and flow, the numbers written the locale's way. Sets SectionCount.
void BuildSectionTable(CalculationState& state, const CalcWorkspace& workspace);

// Rebuilds the unit table from unit records: section number, flow and drop, written the
// locale's way; its rows are written over where they are. True when the table already held
// exactly those rows.
bool BuildUnitTable(CalculationState& state, const std::vector<SectionRecord>& units);

// A flow of the tables as text: up to 15 significant digits, no leading zero before the
// decimal character, no trailing zeros.
std::string FlowText(double value, char decimal);
namespace flow_digits {

// "00" to "99" one after the other.
inline constexpr std::array<char, 200> kPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The decimal digits of the value put at `at`; their end. The flow report writes tens of
// thousands of flows, so the digits are put two at a time from a table made once.
inline char* Put(uint32_t value, char* at) {
  static constexpr uint32_t kPowersOfTen[] = {1,       10,       100,       1000,      10000,
                                              100000,  1000000,  10000000,  100000000, 1000000000};
  // 1233 / 4096 is just above log10(2): the digits of the highest bit, less one where the value
  // falls short of that power of ten.
  const int guess = (std::bit_width(value | 1u) * 1233) >> 12;
  const int length = guess + ((value | 1u) >= kPowersOfTen[guess] ? 1 : 0);
  char* const end = at + length;
  char* digit = end;
  while (value >= 100) {
    const uint32_t pair = value % 100;
    value /= 100;
    digit -= 2;
    std::memcpy(digit, kPairs.data() + 2 * pair, 2);
  }
  if (value >= 10) std::memcpy(digit - 2, kPairs.data() + 2 * value, 2);
  else digit[-1] = static_cast<char>('0' + value);
  return end;
}

}  // namespace flow_digits

// A whole flow, as FlowText writes it (its digits), put at `at`; nullptr when the flow is not
// whole and FlowText must write it. Whole flows, the usual case, print as whole numbers in
// either form; inline, as the flow report puts one on every line.
inline char* PutWholeFlow(double flow, char* at, char* end) {
  constexpr double kLargestWholeFlow = 1e15;  // l/h
  // The range comes first: only a flow within it converts to an integer.
  if (!(std::fabs(flow) < kLargestWholeFlow)) return nullptr;
  const long long whole = static_cast<long long>(flow);
  if (static_cast<double>(whole) != flow) return nullptr;
  // Most flows fit 32 bits.
  if (whole >= 0 && whole <= UINT32_MAX && end - at >= std::numeric_limits<uint32_t>::digits10 + 1)
    return flow_digits::Put(static_cast<uint32_t>(whole), at);
  return std::to_chars(at, end, whole).ptr;
}
constexpr size_t kWholeFlowDigits = 24;  // bytes, room for the sign and digits of a whole flow
// The locale's decimal character of the state.
char DecimalCharOf(const LocaleSeparators& separators);
// The value a float shows as text, read back as a double (0.1f gives 0.1, not 0.100000001).
double FloatAsShown(float value);

}  // namespace flumen
