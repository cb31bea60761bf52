// Section codes, the section table and the code indexes.
#include "network.h"
#include "text_util.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "locale_numbers.h"
#include "workspace.h"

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

int CodeIndex::First(const std::string& code) const {
  auto it = rows_.find(code);
  return it == rows_.end() ? -1 : it->second.front();
}

int CodeIndex::FirstOtherThan(const std::string& code, int row) const {
  for (int r : All(code))
    if (r != row) return r;
  return -1;
}

const std::vector<int>& CodeIndex::All(const std::string& code) const {
  static const std::vector<int> kNone;
  auto it = rows_.find(code);
  return it == rows_.end() ? kNone : it->second;
}

NameIndex::NameIndex(const std::vector<std::string>& names) {
  for (int row = 0; row < static_cast<int>(names.size()); ++row) {
    std::string first = FirstSectionField(names[row]);
    byFirst.Add(first, row);
    bySecond.Add(SecondSectionField(names[row]), row);
    byTrimmedFirst.Add(TrimBlanks(first), row);
  }
}

std::vector<std::string> SectionTableNames(const StudyState& state) {
  std::vector<std::string> names;
  names.reserve(state.SectionTable.size());
  for (const auto& row : state.SectionTable) names.push_back(StoredSectionName(row[1]));
  return names;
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
  std::snprintf(buffer, sizeof buffer, "%.*G", kSignificantDigits, value);
  std::string text(buffer);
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
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace flumen
