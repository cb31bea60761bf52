// Record-level operations on the working section file.
#include "common/sections.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "common/cp1253.h"
#include "common/record_codec.h"
#include "common/section_entry.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/work_files.h"

namespace flumen {

// The `SummerSectionsAside` flag alone decides the file. Code that opens it through
// WorkingSections, as TotalTerminalFlow does, follows the switch without knowing of it.
const std::string& WorkingSectionsName(const ProgramSession& session) {
  return session.SummerSectionsAside ? workfile::kSummerSections : workfile::kSections;
}

SectionFile WorkingSections(const ProgramSession& session) {
  return SectionFile(session.WorkFile(WorkingSectionsName(session)));
}

// Names and codes are characters of the stored single-byte text: they are cut and padded on the
// stored bytes, so that a Greek code takes as many positions as a Latin one.
std::string MakeSectionName(const std::string& first, const std::string& second) {
  // Cutting each code to the width first keeps the subtractions below from going negative, which
  // as unsigned sizes would ask for a huge string. The first code is padded on its left and the
  // second on its right, so both stand against the slash: "12" and "13" give " 12/13 ".
  std::string a = Utf8ToCp1253(first).substr(0, kSectionCodeWidth);
  std::string b = Utf8ToCp1253(second).substr(0, kSectionCodeWidth);
  return Cp1253ToUtf8(std::string(kSectionCodeWidth - a.size(), ' ') + a + "/" + b +
                      std::string(kSectionCodeWidth - b.size(), ' '));
}

std::string StoredSectionName(std::string_view name) {
  // Most names are ASCII and at most the width: laid over blanks of the width in place.
  if (name.size() <= kSectionNameWidth && IsAsciiText(name)) {
    // The buffer carries no terminating NUL, so the string has to be built with an explicit
    // length.
    char stored[kSectionNameWidth];
    std::memset(stored, ' ', sizeof stored);
    std::memcpy(stored, name.data(), name.size());
    return std::string(stored, sizeof stored);
  }
  // Reached by names that are too long or hold other than ASCII characters, whose byte count
  // differs between the two encodings.
  return StoredText(name, kSectionNameWidth);
}

namespace {
// Characters `at` to `at` + 3 of the name as stored.
std::string NameField(std::string_view name, size_t at) {
  // Most names are ASCII, where characters and bytes are one.
  if (IsAsciiText(name)) {
    std::string field(kSectionCodeWidth, ' ');
    // Without this test a name shorter than `at` would make substr throw; as it is, the field
    // stays blank. A name that ends inside the field fills only its first positions.
    if (at < name.size()) name.substr(at, kSectionCodeWidth).copy(field.data(), kSectionCodeWidth);
    return field;
  }
  std::string stored = Utf8ToCp1253(name);
  // Resizing both cuts and pads, so the field taken next lies inside the string whatever the
  // length of the name.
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
  // The test on `at` matters here as in NameField: substr throws when it starts past the end. A
  // name too short for the field gives an empty code.
  if (IsAsciiText(name)) return TrimBlanks(at < name.size() ? name.substr(at, kSectionCodeWidth) : std::string_view{});
  return TrimBlanks(NameField(name, at));
}
}  // namespace

std::string FirstSectionCode(std::string_view name) { return SectionCode(name, 0); }

std::string SecondSectionCode(std::string_view name) { return SectionCode(name, kSectionNameWidth - kSectionCodeWidth); }

// The number of a code, or nothing when the code is blank, too long or holds anything but digits.
// A sign is refused too, so the result is never negative; "0" and "007" are accepted and give 0
// and 7. The length limit also keeps the sum below far from overflow.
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

// Stamps the study's values only. Results already in the record stay, so a caller whose values
// changed must clear them as well, as StampAndClearResults does.
void StampStudyValues(SectionRecord& r, const StudyValues& state) {
  r.MeanTemp = state.MeanTemperature;
  r.FileNumber = static_cast<int16_t>(state.PipeTableNo);
  r.MeanVel = state.MeanVelocity;
}

void StampAndClearResults(SectionRecord& r, const StudyValues& state) {
  StampStudyValues(r, state);
  // ClearSectionResults leaves this field alone, so it is reset here; CarriesResults needs it
  // non-zero.
  r.PAR = 0;
  ClearSectionResults(r);
}

// With boiler section 4, record 4 gets 2 and the others 0; with boiler section 1, record 1 gets 1.
// A boiler section of 0 marks none of the records numbered from 1.
int16_t BoilerMarker(int recordNumber, int boilerSection) {
  if (recordNumber != boilerSection) return 0;
  return recordNumber == 1 ? 1 : 2;
}

// Inputs, study values and `PAR` are kept. Zeroing `DP`, `InDiameter` and `Velocity` is what makes
// CarriesResults refuse the record afterwards.
void ClearSectionResults(SectionRecord& r) {
  r.DP = 0;
  r.NomiDiam.clear();
  r.Velocity = r.Area = r.InDiameter = r.Reynolds = r.Lamda = r.FrictionRate = r.TotalDrop = r.AvaiPres = 0;
}

void ApplyGeneralData(const StudyValues& state, std::vector<SectionRecord>& records) {
  for (SectionRecord& r : records) StampAndClearResults(r, state);
}

bool CarriesResults(const SectionRecord& r) { return r.PAR != 0 && r.DP != 0 && r.InDiameter != 0 && r.Velocity != 0; }

// The comparison is exact, with no tolerance: the slightest change in a stored value counts as a
// difference.
bool UnitValuesDiffer(const SectionRecord& a, const SectionRecord& b) {
  return a.WaterFlow != b.WaterFlow || a.SomaDrop != b.SomaDrop || a.HeightDiff != b.HeightDiff;
}

namespace {

// The section a unit names bears the unit's name and carries its values: an outlet's flow and
// height, a closed unit's own flow.
bool UnitCarried(bool openSystem, const std::vector<SectionRecord>& sections, const UnitValues& unit) {
  // Record numbers start at 1, so a unit numbered 0 or below, or past the last section, is carried
  // by none.
  const int at = unit.recordNumber - 1;
  if (at < 0 || at >= static_cast<int>(sections.size())) return false;
  const SectionRecord& section = sections[static_cast<size_t>(at)];
  // The height is compared for an open system only. In a closed one `HeightDiff` holds the unit's
  // own flow, which ClosedUnitFlow accounts for.
  const bool flowCarried = openSystem ? section.WaterFlow == unit.flow && section.HeightDiff == unit.height
                                      : ClosedUnitFlow(section) == unit.flow;
  return section.SomaDrop == unit.drop && flowCarried && BearsUnitName(section, unit);
}

// Where the values of a unit lie in its stored record.
struct UnitFieldOffsets {
  size_t recordNumber = FieldOffset(&SectionRecord::RecordNumber);
  size_t name = FieldOffset(&SectionRecord::Name);
  size_t flow = FieldOffset(&SectionRecord::WaterFlow);
  size_t drop = FieldOffset(&SectionRecord::SomaDrop);
  size_t height = FieldOffset(&SectionRecord::HeightDiff);
};

// The padding of a stored name: blanks, or NULs.
bool IsNamePadding(char c) { return c == ' ' || c == '\0'; }

}  // namespace

bool BearsUnitName(const SectionRecord& section, const UnitValues& unit) {
  // Most names are ASCII, the same in both encodings.
  const std::string converted = IsAsciiText(section.Name) ? std::string() : Utf8ToCp1253(section.Name);
  // An empty `converted` means that the name needed no conversion. The view points into one of two
  // strings that both outlive it, so nothing is copied.
  std::string_view name = converted.empty() ? std::string_view(section.Name) : std::string_view(converted);
  name = name.substr(0, PaddingStart(name));
  const std::string_view stored(unit.storedName.data(), unit.storedName.size());
  // The size test comes first because the later steps index `stored` by the name's length. What
  // follows the match must be padding, or a shorter name would pass as a prefix: " 12/1" against "
  // 12/13 " leaves "3 " and fails.
  return name.size() <= stored.size() && stored.substr(0, name.size()) == name &&
         std::all_of(stored.begin() + static_cast<long>(name.size()), stored.end(), IsNamePadding);
}

UnitValues UnitValuesOf(const SectionRecord& unit) {
  UnitValues values{unit.RecordNumber, {}, unit.WaterFlow, unit.SomaDrop, unit.HeightDiff};
  // Cut to the name's width so that the copy cannot run past `storedName`; the blanks filled in
  // beforehand pad a shorter name.
  const std::string stored = Utf8ToCp1253(unit.Name).substr(0, kSectionNameWidth);
  values.storedName.fill(' ');
  std::copy(stored.begin(), stored.end(), values.storedName.begin());
  return values;
}

// Picks the few fields straight from the stored bytes, without decoding the whole record. The name
// keeps its raw padding, which may be NULs, and BearsUnitName allows for that.
UnitValues UnitValuesOf(std::string_view storedRecord) {
  static const UnitFieldOffsets at;
  // The reads below take fixed offsets and check no length themselves.
  if (storedRecord.size() < SectionRecord::kSize) throw std::out_of_range("unit record shorter than a record");
  const char* record = storedRecord.data();
  UnitValues values{StoredI16At(record, at.recordNumber), {}, StoredF32At(record, at.flow), StoredF32At(record, at.drop),
                    StoredF32At(record, at.height)};
  std::memcpy(values.storedName.data(), record + at.name, values.storedName.size());
  return values;
}

std::vector<UnitValues> UnitValuesOf(const std::vector<SectionRecord>& units) {
  std::vector<UnitValues> values;
  values.reserve(units.size());
  for (const SectionRecord& unit : units) values.push_back(UnitValuesOf(unit));
  return values;
}

FileStatus ReadUnitValues(const std::filesystem::path& file, std::vector<UnitValues>& units) {
  units.clear();
  FileStatus status = ReadRecordPieces(file, SectionFile::kLargest, SectionRecord::kSize,
                                       [&units](std::string_view piece, std::uintmax_t length) {
                                         // Runs on the first piece, when the whole file's length
                                         // already tells how many records will follow.
                                         if (units.empty()) units.reserve(static_cast<size_t>(length / SectionRecord::kSize));
                                         for (size_t at = 0; at + SectionRecord::kSize <= piece.size(); at += SectionRecord::kSize)
                                           units.push_back(UnitValuesOf(piece.substr(at, SectionRecord::kSize)));
                                       });
  // A read that fails midway must not leave part of the units looking like the full list.
  if (status != FileStatus::Ok) units.clear();
  return status;
}

// Results are current when every section carries them and sections and units agree both ways. A
// null `units` or `entered` skips its check; an empty section list is never current.
bool HoldsCurrentResults(bool openSystem, const std::vector<SectionRecord>& sections,
                         const std::vector<UnitValues>* units, const std::vector<UnitValues>* entered) {
  if (sections.empty() || !std::all_of(sections.begin(), sections.end(), CarriesResults)) return false;
  const auto carried = [&](const UnitValues& unit) { return UnitCarried(openSystem, sections, unit); };
  if (entered && !std::all_of(entered->begin(), entered->end(), carried)) return false;
  if (!units) return true;
  std::vector<bool> inUnitFile(sections.size(), false);
  for (const UnitValues& unit : *units) {
    if (!carried(unit)) return false;
    // The index is in range because `carried` has just refused numbers outside the sections.
    inUnitFile[static_cast<size_t>(unit.recordNumber - 1)] = true;
  }
  // The opposite direction: a section still marked as a unit, but no longer in the unit file,
  // makes the results stale.
  for (size_t i = 0; i < sections.size(); ++i)
    if (IsUnitRecord(sections[i]) && !inUnitFile[i]) return false;
  return true;
}

bool ClearResultsOfChangedSections(const std::vector<SectionRecord>& before, std::vector<SectionRecord>& after) {
  bool changed = false;
  for (size_t i = 0; i < after.size(); ++i) {
    // Sections are compared by position. One beyond the end of `before` has nothing to compare
    // with and counts as changed.
    if (i < before.size() && !SectionInputsDiffer(before[i], after[i]) && !UnitValuesDiffer(before[i], after[i]))
      continue;
    ClearSectionResults(after[i]);
    changed = true;
  }
  return changed;
}

FileStatus TotalTerminalFlow(StudyState& state, float& total) {
  total = 0;
  std::vector<SectionRecord> records;
  FileStatus status = WorkingSections(state).ReadAll(records);
  // A missing file is no error: the total is 0, and `SectionCount` keeps its value, as it does
  // when the read fails.
  if (status == FileStatus::Missing) return FileStatus::Ok;
  if (status != FileStatus::Ok) return status;
  state.SectionCount = static_cast<int>(records.size());
  total = TotalTerminalFlow(records, state.IsClosedSystem);
  return FileStatus::Ok;
}

float TotalTerminalFlow(const std::vector<SectionRecord>& records, bool closedSystem) {
  float total = 0;
  for (const SectionRecord& r : records)
    if (IsUnitRecord(r)) total += closedSystem ? ClosedUnitFlow(r) : r.WaterFlow;  // single arithmetic, as stored
  // The flows are summed in litres and converted once at the end: 900 and 600 give 1500, returned
  // as 1.5.
  return static_cast<float>(total / kLitresPerM3);
}

// Adds to `units` without clearing it first. The two lists must be different vectors, since
// appending while walking the same one would invalidate the loop.
void AppendUnitRecords(const std::vector<SectionRecord>& sections, bool closedSystem, std::vector<SectionRecord>& units) {
  for (const SectionRecord& s : sections) {
    if (!IsUnitRecord(s)) continue;
    units.push_back(s);
    if (!closedSystem) continue;
    // Only the copy changes: the section's own flow field is replaced by the unit's flow, the
    // value UnitCarried later expects. The height is then zeroed, as in a closed system it is no
    // height.
    units.back().WaterFlow = ClosedUnitFlow(s);
    units.back().HeightDiff = 0;
  }
}

}  // namespace flumen
