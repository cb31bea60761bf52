// Section codes, the section table and the code indexes.
#include "engine/network.h"

#include "common/text_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/cp1253.h"
#include "common/locale_numbers.h"
#include "engine/workspace.h"

namespace flumen {

std::string AlignRight(std::string_view code) {
  std::string trimmed = TrimBlanks(code);
  return std::string(code.size() > trimmed.size() ? code.size() - trimmed.size() : 0, ' ') + trimmed;
}

std::string AlignLeft(std::string_view code) {
  std::string trimmed = TrimBlanks(code);
  trimmed.resize(std::max(code.size(), trimmed.size()), ' ');
  return trimmed;
}

namespace {

constexpr uint32_t kNoKey = UINT32_MAX;  // a code longer than any field: never indexed

// A code of up to three bytes as stored (a Greek letter is one byte there) as one number: its
// length, then its bytes.
uint32_t StoredCodeKey(std::string_view stored) {
  if (stored.size() > kSectionCodeWidth) return kNoKey;
  uint32_t key = static_cast<uint32_t>(stored.size());
  for (size_t i = 0; i < kSectionCodeWidth; ++i)
    key = (key << 8) | (i < stored.size() ? static_cast<unsigned char>(stored[i]) : 0u);
  return key;
}

uint32_t CodeKey(std::string_view code) {
  // An ASCII code is stored as it is.
  if (std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return StoredCodeKey(code);
  return StoredCodeKey(Utf8ToCp1253(code));
}

}  // namespace

CodeIndex::CodeIndex(const std::vector<std::string_view>& storedCodes) {
  std::vector<std::pair<uint32_t, int>> entries;
  entries.reserve(storedCodes.size());
  for (int row = 0; row < static_cast<int>(storedCodes.size()); ++row)
    entries.emplace_back(StoredCodeKey(storedCodes[row]), row);
  std::sort(entries.begin(), entries.end());
  keys_.reserve(entries.size());
  rows_.reserve(entries.size());
  for (const auto& [key, row] : entries) {
    keys_.push_back(key);
    rows_.push_back(row);
  }
}

std::span<const int> CodeIndex::All(std::string_view code) const {
  const uint32_t key = CodeKey(code);
  if (key == kNoKey) return {};
  auto [low, high] = std::equal_range(keys_.begin(), keys_.end(), key);
  return std::span<const int>(rows_.data() + (low - keys_.begin()), static_cast<size_t>(high - low));
}

int CodeIndex::First(std::string_view code) const {
  std::span<const int> rows = All(code);
  return rows.empty() ? -1 : rows.front();
}

int CodeIndex::FirstOtherThan(std::string_view code, int row) const {
  for (int r : All(code))
    if (r != row) return r;
  return -1;
}

namespace {

// The names as stored, seven bytes each, so that their fields are taken by position.
std::vector<std::string> StoredNames(const std::vector<std::string>& names) {
  std::vector<std::string> stored;
  stored.reserve(names.size());
  for (const std::string& name : names) {
    stored.push_back(Utf8ToCp1253(name));
    stored.back().resize(kSectionNameWidth, ' ');
  }
  return stored;
}

std::vector<std::string_view> Fields(const std::vector<std::string>& stored, size_t at, bool trimmed) {
  std::vector<std::string_view> fields;
  fields.reserve(stored.size());
  for (const std::string& name : stored) {
    std::string_view field = std::string_view(name).substr(at, kSectionCodeWidth);
    fields.push_back(trimmed ? TrimmedView(field) : field);
  }
  return fields;
}

CodeIndex FieldIndex(const std::vector<std::string>& stored, size_t at, bool trimmed) {
  return CodeIndex(Fields(stored, at, trimmed));
}

}  // namespace

NameIndex::NameIndex(const std::vector<std::string>& names) {
  const std::vector<std::string> stored = StoredNames(names);
  byFirst = FieldIndex(stored, 0, false);
  bySecond = FieldIndex(stored, kSectionNameWidth - kSectionCodeWidth, false);
  byTrimmedFirst = FieldIndex(stored, 0, true);
}

namespace {

constexpr uint32_t kHashMultiplier = 2654435761u;  // Knuth's multiplicative hash
constexpr size_t kFewestSlots = 16;
constexpr int kNoNode = -1;

// A field equals its code moved to the end of the field (AlignRight) when it ends with a
// character or holds none, to its start (AlignLeft) when it starts with one or holds none.
bool IsRightAligned(std::string_view field) { return field.back() != ' ' || TrimmedView(field).empty(); }
bool IsLeftAligned(std::string_view field) { return field.front() != ' ' || TrimmedView(field).empty(); }

// An ASCII name of seven characters or fewer, the usual one, is stored as it is: its bytes
// padded with blanks into `padded`. False for any other name.
bool PadShortAsciiName(std::string_view name, char (&padded)[8]) {
  if (name.size() > kSectionNameWidth) return false;
  std::memset(padded, ' ', sizeof padded);
  std::memcpy(padded, name.data(), name.size());
  uint64_t bytes;
  std::memcpy(&bytes, padded, sizeof bytes);
  return (bytes & 0x8080808080808080u) == 0;  // no byte of 0x80 or more
}

// A field of a stored name (three bytes) is the pump's code, compared without a library call.
bool IsPumpField(std::string_view field) {
  return kPumpCode.size() == kSectionCodeWidth && std::memcmp(field.data(), kPumpCode.data(), kSectionCodeWidth) == 0;
}

// The name as stored put at `at`: seven bytes, blanks after a shorter name.
void PutStoredBytes(std::string_view name, char* at) {
  char padded[8];
  if (PadShortAsciiName(name, padded)) {
    std::memcpy(at, padded, kSectionNameWidth);
    return;
  }
  std::string converted;
  if (!IsAsciiText(name)) name = converted = Utf8ToCp1253(name);
  std::copy_n(name.data(), std::min(name.size(), kSectionNameWidth), at);
}

// The names as stored, seven bytes each one after the other, so that their fields are taken by
// position.
std::string StoredNameBytes(const std::vector<std::string>& names) {
  std::string stored(names.size() * kSectionNameWidth, ' ');
  for (size_t k = 0; k < names.size(); ++k) PutStoredBytes(names[k], stored.data() + k * kSectionNameWidth);
  return stored;
}

}  // namespace

size_t SectionLinks::SlotOf(uint32_t key) const {
  const size_t mask = slots_.size() - 1;
  // The high bits of the product are the well-mixed ones.
  size_t at = static_cast<uint32_t>(key * kHashMultiplier) >> shift_;
  while (slots_[at].key != kNoKey && slots_[at].key != key) at = (at + 1) & mask;
  return at;
}

void SectionLinks::Grow() {
  std::vector<Slot> old(slots_.size() * 2, Slot{kNoKey, kNoNode});
  old.swap(slots_);
  --shift_;
  for (const Slot& slot : old)
    if (slot.key != kNoKey) slots_[SlotOf(slot.key)] = slot;
}

int SectionLinks::NodeOf(uint32_t key) const {
  if (slots_.empty() || key == kNoKey) return kNoNode;
  return slots_[SlotOf(key)].node;
}

// The links follow the "first match from the top" of the code comparisons: a section's next
// section is the first whose first field is its end code aligned to the right, its previous one
// the first whose second field is its start code aligned to the left. Both are found through the
// nodes (the trimmed codes), keeping per node the first row whose field has that alignment.
SectionLinks::SectionLinks(const std::vector<std::string>& names) : SectionLinks(StoredNameBytes(names)) {}

SectionLinks::SectionLinks(std::string bytes) : stored_(std::move(bytes)) {
  const std::string_view stored = stored_;
  const size_t count = stored.size() / kSectionNameWidth;
  const size_t secondAt = kSectionNameWidth - kSectionCodeWidth;
  auto first = [&](size_t row) { return stored.substr(row * kSectionNameWidth, kSectionCodeWidth); };
  auto second = [&](size_t row) { return stored.substr(row * kSectionNameWidth + secondAt, kSectionCodeWidth); };

  // A tree of n sections names about n + 1 codes: the table starts with room for those at a
  // load of a half, and doubles whenever the codes met would load it more.
  size_t capacity = kFewestSlots;
  shift_ = 32 - std::countr_zero(kFewestSlots);
  while (capacity < 2 * (count + 1)) {
    capacity *= 2;
    --shift_;
  }
  slots_.assign(capacity, Slot{kNoKey, kNoNode});
  int nodes = 0;
  auto nodeOfField = [&](std::string_view field) {
    const uint32_t key = StoredCodeKey(TrimmedView(field));
    Slot* slot = &slots_[SlotOf(key)];
    if (slot->key == kNoKey) {
      if (2 * (static_cast<size_t>(nodes) + 1) > slots_.size()) {
        Grow();
        slot = &slots_[SlotOf(key)];
      }
      *slot = Slot{key, nodes++};
    }
    return slot->node;
  };
  startNode.resize(count);
  endNode.resize(count);
  startsAtPump.resize(count);
  endsAtPump.resize(count);
  for (size_t row = 0; row < count; ++row) {
    startNode[row] = nodeOfField(first(row));
    endNode[row] = nodeOfField(second(row));
    startsAtPump[row] = IsPumpField(first(row));
    endsAtPump[row] = IsPumpField(second(row));
  }

  std::vector<int> firstStartingRight(nodes, kNoNode), firstEndingLeft(nodes, kNoNode);
  rowsFrom_.assign(nodes + 1, 0);
  for (size_t row = 0; row < count; ++row) {
    ++rowsFrom_[startNode[row]];
    int& starting = firstStartingRight[startNode[row]];
    if (starting < 0 && IsRightAligned(first(row))) starting = static_cast<int>(row);
    int& ending = firstEndingLeft[endNode[row]];
    if (ending < 0 && IsLeftAligned(second(row))) ending = static_cast<int>(row);
  }
  // Each node's count becomes the end of its rows, then, filled from the bottom row up, their
  // start: no second array of positions.
  for (int node = 1; node < nodes; ++node) rowsFrom_[node] += rowsFrom_[node - 1];
  rowsFrom_[nodes] = static_cast<int>(count);
  rowsByStart_.resize(count);
  for (size_t row = count; row-- > 0;) rowsByStart_[--rowsFrom_[startNode[row]]] = static_cast<int>(row);

  startingAtEnd.resize(count);
  endingAtStart.resize(count);
  for (size_t row = 0; row < count; ++row) {
    startingAtEnd[row] = firstStartingRight[endNode[row]];
    endingAtStart[row] = firstEndingLeft[startNode[row]];
  }
}

bool SectionLinks::SameFirstField(int a, int b) const {
  const std::string_view stored = stored_;
  return stored.substr(a * kSectionNameWidth, kSectionCodeWidth) == stored.substr(b * kSectionNameWidth, kSectionCodeWidth);
}

int SectionLinks::FirstWithOwnCode(std::string_view code) const {
  const int node = NodeOf(CodeKey(code));
  if (node == kNoNode) return -1;
  std::span<const int> rows = RowsStartingAt(node);
  return rows.empty() ? -1 : rows.front();
}

namespace {
// AppendStoredName, kept inline in the loop over the table.
[[gnu::always_inline]] inline void AppendStored(std::string_view name, std::vector<std::string>& names) {
  char padded[8];
  if (PadShortAsciiName(name, padded)) names.emplace_back(padded, kSectionNameWidth);
  else names.push_back(StoredSectionName(name));
}
}  // namespace

std::vector<std::string> SectionTableNames(const CalculationValues& values) {
  std::vector<std::string> names;
  names.reserve(values.SectionTable.size());
  for (const auto& row : values.SectionTable) AppendStored(row[1], names);
  return names;
}

void AppendStoredName(std::string_view name, std::vector<std::string>& names) { AppendStored(name, names); }

void PutStoredSectionName(std::string_view name, std::string& stored) {
  char padded[8];
  if (!PadShortAsciiName(name, padded)) {
    stored = StoredSectionName(name);
    return;
  }
  stored.resize(kSectionNameWidth);
  std::memcpy(stored.data(), padded, kSectionNameWidth);
}

bool IsStoredSectionName(std::string_view stored, std::string_view name) {
  char padded[8];
  if (!PadShortAsciiName(name, padded)) return stored == StoredSectionName(name);
  return stored.size() == kSectionNameWidth && std::memcmp(stored.data(), padded, kSectionNameWidth) == 0;
}

namespace {
// The name column as stored, seven bytes a row, without a string for each name; the rows whose
// stored name is not ASCII go into `texts` with that name as text.
std::string StoredColumn(const TableRows& table, std::vector<std::pair<int, std::string>>& texts) {
  std::string stored(table.size() * kSectionNameWidth, ' ');
  for (size_t row = 0; row < table.size(); ++row) {
    char* const at = stored.data() + row * kSectionNameWidth;
    char padded[8];
    if (PadShortAsciiName(table[row][1], padded)) {
      std::memcpy(at, padded, kSectionNameWidth);
      continue;
    }
    std::string text = StoredSectionName(table[row][1]);
    PutStoredBytes(text, at);
    if (!IsAsciiText(text)) texts.emplace_back(static_cast<int>(row), std::move(text));
  }
  return stored;
}

// The texts are equal; a stored name, the usual text, is compared in one go.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return a.size() == kSectionNameWidth ? std::memcmp(a.data(), b.data(), kSectionNameWidth) == 0 : a == b;
}
}  // namespace

TableLinks::TableLinks(const CalculationState& state) : links(StoredColumn(state.SectionTable, texts_)) {
  // The column is kept only when some name of it is not as stored, the usual table holding
  // nothing else.
  const auto& table = state.SectionTable;
  if (Serves(table)) return;
  column_.reserve(table.size());
  for (const auto& row : table) column_.push_back(row[1]);
}

std::string_view TableLinks::TextOf(int row) const {
  auto at = std::lower_bound(texts_.begin(), texts_.end(), row,
                             [](const std::pair<int, std::string>& text, int r) { return text.first < r; });
  if (at != texts_.end() && at->first == row) return at->second;
  return links.StoredName(row);
}

std::vector<std::string> TableLinks::Names() const {
  std::vector<std::string> names;
  names.reserve(links.Count());
  for (int row = 0; row < links.Count(); ++row) names.emplace_back(Name(row));
  return names;
}

bool TableLinks::Serves(const TableRows& table) const {
  const int count = links.Count();
  if (table.size() != static_cast<size_t>(count)) return false;
  auto same = [&](auto nameOf) {
    for (int row = 0; row < count; ++row)
      if (!SameName(nameOf(row), table[row][1])) return false;
    return true;
  };
  if (!column_.empty()) return same([this](int row) { return std::string_view(column_[row]); });
  if (!texts_.empty()) return same([this](int row) { return Name(row); });
  return same([this](int row) { return links.StoredName(row); });
}

namespace {
// One per thread: a table is walked by the thread that calculates it.
thread_local std::shared_ptr<const TableLinks> lastLinks;
}  // namespace

void ReleaseTableLinks() { lastLinks.reset(); }

std::shared_ptr<const TableLinks> LinksOfTable(const CalculationState& state) {
  std::shared_ptr<const TableLinks>& last = lastLinks;
  if (!last || !last->Serves(state.SectionTable)) last = std::make_shared<const TableLinks>(state);
  return last;
}

void BuildSectionTable(CalculationState& state, const CalcWorkspace& workspace) {
  state.SectionCount = static_cast<int>(workspace.sections.size());
  state.SectionTable.resize(workspace.sections.size());
  for (size_t k = 0; k < workspace.sections.size(); ++k) {
    const SectionRecord& r = workspace.sections[k];
    std::array<std::string, 3>& row = state.SectionTable[k];
    row[0].assign(NumberDigits(r.RecordNumber).View());
    PutStoredSectionName(r.Name, row[1]);
    row[2] = NumberToText(state, r.WaterFlow);
  }
}

bool BuildUnitTable(CalculationState& state, const std::vector<SectionRecord>& units) {
  TableRows& table = state.UnitTable;
  bool same = table.size() == units.size();
  table.resize(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const SectionRecord& u = units[i];
    std::array<std::string, 3>& row = table[i];
    for (size_t column = 0; column < row.size(); ++column) {
      std::string text = column == 0 ? NumberToText(state, static_cast<int>(u.RecordNumber))
                                     : NumberToText(state, column == 1 ? u.WaterFlow : u.SomaDrop);
      if (row[column] == text) continue;
      same = false;
      row[column] = std::move(text);
    }
  }
  return same;
}

char DecimalCharOf(const LocaleSeparators& separators) {
  return separators.DecimalChar > 0 ? static_cast<char>(separators.DecimalChar) : '.';
}

std::string FlowText(double value, char decimal) {
  constexpr int kSignificantDigits = 15;
  if (value == 0) return "0";
  char buffer[64];
  if (char* end = PutWholeFlow(value, buffer, buffer + sizeof buffer)) return std::string(buffer, end);
  // As printf's "%.15G": the shortest of fixed and exponent form, trailing zeros dropped.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
  std::string text(buffer, written.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  size_t exponent = text.find('E');
  std::string mantissa = text.substr(0, exponent);
  std::string tail = exponent == std::string::npos ? "" : text.substr(exponent);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  // No leading zero before the decimal character: "0.5" is ".5", "-0.5" is "-.5".
  if (mantissa.rfind("0.", 0) == 0) mantissa.erase(0, 1);
  else if (mantissa.rfind("-0.", 0) == 0) mantissa.erase(1, 1);
  for (char& c : mantissa)
    if (c == '.') c = decimal;
  return mantissa + tail;
}

double FloatAsShown(float value) {
  // A whole float below 2^24, the usual flow, shows its digits exactly: it is read back as it is.
  constexpr float kExactWholeLimit = 16777216.0f;
  if (value == std::trunc(value) && std::fabs(value) < kExactWholeLimit) return static_cast<double>(value);
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shown = 0;
  std::from_chars(buffer, result.ptr, shown);
  return shown;
}

}  // namespace flumen
