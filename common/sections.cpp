// Record-level operations on the working section file.
#include "common/sections.h"

#include <algorithm>
#include <cstring>

#include "common/cp1253.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/work_files.h"

namespace flumen {

SectionFile WorkingSections(const ProgramSession& session) { return SectionFile(session.WorkFile(workfile::kSections)); }

// Names and codes are characters of the stored single-byte text: they are cut and padded on the
// stored bytes, so that a Greek code takes as many positions as a Latin one.
std::string MakeSectionName(const std::string& first, const std::string& second) {
  std::string a = Utf8ToCp1253(first).substr(0, kSectionCodeWidth);
  std::string b = Utf8ToCp1253(second).substr(0, kSectionCodeWidth);
  return Cp1253ToUtf8(std::string(kSectionCodeWidth - a.size(), ' ') + a + "/" + b +
                      std::string(kSectionCodeWidth - b.size(), ' '));
}

std::string StoredSectionName(std::string_view name) {
  // Most names are ASCII and at most the width: laid over blanks of the width in place.
  if (name.size() <= kSectionNameWidth && IsAsciiText(name)) {
    char stored[kSectionNameWidth];
    std::memset(stored, ' ', sizeof stored);
    std::memcpy(stored, name.data(), name.size());
    return std::string(stored, sizeof stored);
  }
  return StoredText(name, kSectionNameWidth);
}

namespace {
// Characters `at` to `at` + 3 of the name as stored.
std::string NameField(std::string_view name, size_t at) {
  // Most names are ASCII, where characters and bytes are one.
  if (IsAsciiText(name)) {
    std::string field(kSectionCodeWidth, ' ');
    if (at < name.size()) name.substr(at, kSectionCodeWidth).copy(field.data(), kSectionCodeWidth);
    return field;
  }
  std::string stored = Utf8ToCp1253(name);
  stored.resize(kSectionNameWidth, ' ');
  return Cp1253ToUtf8(std::string_view(stored).substr(at, kSectionCodeWidth));
}
}  // namespace

std::string FirstSectionField(std::string_view name) { return NameField(name, 0); }

std::string SecondSectionField(std::string_view name) { return NameField(name, kSectionNameWidth - kSectionCodeWidth); }

namespace {
// The code of the field at `at`: in an ASCII name, the blanks the field is padded with are
// trimmed with the others, so the name's own characters serve.
std::string SectionCode(std::string_view name, size_t at) {
  if (IsAsciiText(name)) return TrimBlanks(at < name.size() ? name.substr(at, kSectionCodeWidth) : std::string_view{});
  return TrimBlanks(NameField(name, at));
}
}  // namespace

std::string FirstSectionCode(std::string_view name) { return SectionCode(name, 0); }

std::string SecondSectionCode(std::string_view name) { return SectionCode(name, kSectionNameWidth - kSectionCodeWidth); }

std::optional<int> SectionCodeNumber(std::string_view code) {
  const std::string_view digits = TrimmedView(code);
  if (digits.empty() || digits.size() > kSectionCodeWidth) return std::nullopt;
  int number = 0;
#pragma GCC unroll 3
  for (size_t i = 0; i < digits.size(); ++i) {
    // Below '0' wraps round to a large number: one comparison tells a digit.
    const unsigned digit = static_cast<unsigned char>(digits[i]) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    number = number * 10 + static_cast<int>(digit);
  }
  return number;
}

void StampStudyValues(SectionRecord& r, const StudyValues& state) {
  r.MeanTemp = state.MeanTemperature;
  r.FileNumber = static_cast<int16_t>(state.PipeTableNo);
  r.MeanVel = state.MeanVelocity;
}

void StampAndClearResults(SectionRecord& r, const StudyValues& state) {
  StampStudyValues(r, state);
  r.PAR = 0;
  ClearSectionResults(r);
}

int16_t BoilerMarker(int recordNumber, int boilerSection) {
  if (recordNumber != boilerSection) return 0;
  return recordNumber == 1 ? 1 : 2;
}

void ClearSectionResults(SectionRecord& r) {
  r.DP = 0;
  r.NomiDiam.clear();
  r.Velocity = r.Area = r.InDiameter = r.Reynolds = r.Lamda = r.FrictionRate = r.TotalDrop = r.AvaiPres = 0;
}

void ApplyGeneralData(const StudyValues& state, std::vector<SectionRecord>& records) {
  for (SectionRecord& r : records) StampAndClearResults(r, state);
}

FileStatus TotalTerminalFlow(StudyState& state, float& total) {
  total = 0;
  std::vector<SectionRecord> records;
  FileStatus status = WorkingSections(state).ReadAll(records);
  if (status == FileStatus::Missing) return FileStatus::Ok;
  if (status != FileStatus::Ok) return status;
  state.SectionCount = static_cast<int>(records.size());
  total = TotalTerminalFlow(records);
  return FileStatus::Ok;
}

float TotalTerminalFlow(const std::vector<SectionRecord>& records) {
  float total = 0;
  for (const SectionRecord& r : records)
    if (IsUnitRecord(r)) total += r.WaterFlow;  // single arithmetic, as stored
  return static_cast<float>(total / kLitresPerM3);
}

}  // namespace flumen
