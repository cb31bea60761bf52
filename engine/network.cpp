// Section codes, the section table and the code indexes.
#include "engine/network.h"

#include "common/text_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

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

std::string_view TrimmedView(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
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

// The key of a code moved to one end of its field (AlignRight: in front of it, AlignLeft:
// behind), as the other field holds it.
uint32_t AlignedKey(std::string_view code, bool atEnd) {
  const std::string_view trimmed = TrimmedView(code);
  char field[kSectionCodeWidth];
  const size_t pad = kSectionCodeWidth - trimmed.size();
  std::fill(field, field + kSectionCodeWidth, ' ');
  std::copy(trimmed.begin(), trimmed.end(), field + (atEnd ? pad : 0));
  return StoredCodeKey(std::string_view(field, kSectionCodeWidth));
}

constexpr uint32_t kHashMultiplier = 2654435761u;  // Knuth's multiplicative hash

}  // namespace

SectionLinks::RowsByCode::RowsByCode(const std::vector<uint32_t>& keys) {
  size_t capacity = 16;
  shift_ = 32 - 4;
  while (capacity < 2 * keys.size()) {
    capacity *= 2;
    --shift_;
  }
  slots_.assign(capacity, Slot{kNoKey, -1});
  std::vector<int> groupOfRow(keys.size()), counts;
  for (size_t row = 0; row < keys.size(); ++row) {
    Slot& slot = slots_[SlotOf(keys[row])];
    if (slot.key == kNoKey) {
      slot = Slot{keys[row], static_cast<int>(counts.size())};
      counts.push_back(0);
    }
    groupOfRow[row] = slot.group;
    ++counts[slot.group];
  }
  groupStart_.assign(counts.size() + 1, 0);
  for (size_t group = 0; group < counts.size(); ++group) groupStart_[group + 1] = groupStart_[group] + counts[group];
  rows_.resize(keys.size());
  std::vector<int> next(groupStart_.begin(), groupStart_.end() - 1);
  for (size_t row = 0; row < keys.size(); ++row) rows_[next[groupOfRow[row]]++] = static_cast<int>(row);
}

size_t SectionLinks::RowsByCode::SlotOf(uint32_t key) const {
  const size_t mask = slots_.size() - 1;
  // The high bits of the product are the well-mixed ones.
  size_t at = static_cast<uint32_t>(key * kHashMultiplier) >> shift_;
  while (slots_[at].key != kNoKey && slots_[at].key != key) at = (at + 1) & mask;
  return at;
}

std::span<const int> SectionLinks::RowsByCode::Rows(uint32_t key) const {
  if (slots_.empty() || key == kNoKey) return {};
  const Slot& slot = slots_[SlotOf(key)];
  if (slot.key == kNoKey) return {};
  return std::span<const int>(rows_.data() + groupStart_[slot.group],
                              static_cast<size_t>(groupStart_[slot.group + 1] - groupStart_[slot.group]));
}

int SectionLinks::RowsByCode::First(uint32_t key) const {
  std::span<const int> rows = Rows(key);
  return rows.empty() ? -1 : rows.front();
}

SectionLinks::SectionLinks(const std::vector<std::string>& names) {
  const std::vector<std::string> stored = StoredNames(names);
  const size_t count = stored.size();
  const size_t secondAt = kSectionNameWidth - kSectionCodeWidth;
  auto first = [&](size_t row) { return std::string_view(stored[row]).substr(0, kSectionCodeWidth); };
  auto second = [&](size_t row) { return std::string_view(stored[row]).substr(secondAt, kSectionCodeWidth); };
  std::vector<uint32_t> firstKeys(count), secondKeys(count), ownKeys(count);
  for (size_t row = 0; row < count; ++row) {
    firstKeys[row] = StoredCodeKey(first(row));
    secondKeys[row] = StoredCodeKey(second(row));
    ownKeys[row] = StoredCodeKey(TrimmedView(first(row)));
  }
  const RowsByCode byFirst(firstKeys), bySecond(secondKeys);
  byOwnCode_ = RowsByCode(ownKeys);
  startingAtEnd.resize(count);
  endingAtStart.resize(count);
  startsAtPump.resize(count);
  endsAtPump.resize(count);
  withOwnCode_.resize(count);
  fedFrom_.resize(count);
  for (size_t row = 0; row < count; ++row) {
    startingAtEnd[row] = byFirst.First(AlignedKey(second(row), true));
    endingAtStart[row] = bySecond.First(AlignedKey(first(row), false));
    startsAtPump[row] = first(row) == kPumpCode;
    endsAtPump[row] = second(row) == kPumpCode;
    withOwnCode_[row] = byOwnCode_.Rows(ownKeys[row]);
    fedFrom_[row] = byOwnCode_.Rows(StoredCodeKey(TrimmedView(second(row))));
  }
}

int SectionLinks::FirstWithOwnCode(std::string_view code) const { return byOwnCode_.First(CodeKey(code)); }

std::vector<std::string> SectionTableNames(const StudyState& state) {
  std::vector<std::string> names;
  names.reserve(state.SectionTable.size());
  for (const auto& row : state.SectionTable) names.push_back(StoredSectionName(row[1]));
  return names;
}

namespace {
std::vector<std::string> NameColumn(const StudyState& state) {
  std::vector<std::string> column;
  column.reserve(state.SectionTable.size());
  for (const auto& row : state.SectionTable) column.push_back(row[1]);
  return column;
}
}  // namespace

TableLinks::TableLinks(const StudyState& state)
    : column(NameColumn(state)), names(SectionTableNames(state)), links(names) {}

std::shared_ptr<const TableLinks> LinksOfTable(const StudyState& state) {
  // One per thread: a table is walked by the thread that calculates it.
  thread_local std::shared_ptr<const TableLinks> last;
  const auto& table = state.SectionTable;
  bool same = last && last->column.size() == table.size();
  for (size_t row = 0; same && row < table.size(); ++row) same = last->column[row] == table[row][1];
  if (!same) last = std::make_shared<const TableLinks>(state);
  return last;
}

void BuildSectionTable(StudyState& state, const CalcWorkspace& workspace) {
  state.SectionCount = static_cast<int>(workspace.sections.size());
  state.SectionTable.clear();
  state.SectionTable.reserve(workspace.sections.size());
  for (const SectionRecord& r : workspace.sections)
    state.SectionTable.push_back({NumberToText(state, static_cast<int>(r.RecordNumber)), StoredSectionName(r.Name),
                                  NumberToText(state, r.WaterFlow)});
}

void BuildUnitTable(StudyState& state, const std::vector<SectionRecord>& units) {
  state.UnitTable.clear();
  state.UnitTable.reserve(units.size());
  for (const SectionRecord& u : units)
    state.UnitTable.push_back({NumberToText(state, static_cast<int>(u.RecordNumber)), NumberToText(state, u.WaterFlow),
                               NumberToText(state, u.SomaDrop)});
}

char DecimalCharOf(const StudyState& state) {
  return state.DecimalChar > 0 ? static_cast<char>(state.DecimalChar) : '.';
}

std::string FlowText(double value, char decimal) {
  constexpr int kSignificantDigits = 15;
  if (value == 0) return "0";
  char buffer[64];
  // Whole flows, the usual case, print as whole numbers in either form.
  constexpr double kLargestWhole = 1e15;
  if (value == std::floor(value) && std::fabs(value) < kLargestWhole) {
    auto whole = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    return std::string(buffer, whole.ptr);
  }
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
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace flumen
