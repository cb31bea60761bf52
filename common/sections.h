// Record-level operations on the working section file DATARES.TMP.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

using SectionFile = RecordFile<SectionRecord>;

// The section file of the session, and its name: DATARES.TMP, or DATARES.SMR while the
// session reads the sections set aside there (SummerSectionsAside).
SectionFile WorkingSections(const ProgramSession& session);
const std::string& WorkingSectionsName(const ProgramSession& session);

// The pump's code in section names; a closed network of one exchanger is the single section
// that starts and ends there.
inline const std::string kPumpCode = "ANT";
inline const std::string kSingleExchangerName = "ANT/ANT";

// Circuit texts give each section three digits, so a study holds at most 999 sections.
constexpr int kMaxSections = SectionRecord::kMaxRecords;

// A section name "AAA/BBB": the first code right-aligned in three characters, the second
// left-aligned in three. In an open system the codes are the section's own number and the
// number of the section that feeds it; in a closed one the start and end nodes.
constexpr size_t kSectionNameWidth = 7;
constexpr size_t kSectionCodeWidth = 3;
std::string MakeSectionName(const std::string& first, const std::string& second);
// The name as stored, seven characters (reading drops the trailing blanks).
std::string StoredSectionName(std::string_view name);
// Characters 1-3 and 5-7 of the name as stored (right- and left-aligned).
std::string FirstSectionField(std::string_view name);
std::string SecondSectionField(std::string_view name);
std::string FirstSectionCode(std::string_view name);   // trimmed
std::string SecondSectionCode(std::string_view name);  // trimmed
// The number a code stands for, none for "ANT" or anything but digits.
std::optional<int> SectionCodeNumber(std::string_view code);

// The boiler's (or chiller's) own section carries the marker Auxi: 1 when it is the first
// section and 2 otherwise; every other section 0.
int16_t BoilerMarker(int recordNumber, int boilerSection);

// The results of a section: pump head, size (a size set by hand too), velocity, area, bore,
// Reynolds number, friction, drops and available pressure.
void ClearSectionResults(SectionRecord& record);

// Whether a section carries the results of a calculation: the pump flow and head it was sized
// under, a bore (set by hand too) and a velocity. A calculation gives every section all four (it
// refuses a section without flow, and the pump head holds the units' own drops); ClearSectionResults
// takes the last three away.
bool CarriesResults(const SectionRecord& r);

// The values a section takes from its terminal unit or outlet: flow, drop (an outlet's flow
// pressure) and height.
bool UnitValuesDiffer(const SectionRecord& a, const SectionRecord& b);

// What a record of the unit file says of its unit: the number and name of the section that
// carries it, and the unit's flow (l/h), drop (an outlet's flow pressure) and height.
struct UnitValues {
  int recordNumber = 0;
  std::array<char, kSectionNameWidth> storedName{};  // as stored: Windows-1253, padded
  float flow = 0, drop = 0, height = 0;
};
// Whether a section bears the name a unit was stored with.
bool BearsUnitName(const SectionRecord& section, const UnitValues& unit);
UnitValues UnitValuesOf(const SectionRecord& unit);
// The same read from a unit record's stored bytes, without decoding the rest of it.
UnitValues UnitValuesOf(std::string_view storedRecord);
std::vector<UnitValues> UnitValuesOf(const std::vector<SectionRecord>& units);
// The units of a unit file (SOMATA.TMP, SOMATA.@@@), read as UnitValuesOf reads one; refused as
// a record file is (Missing when there is none).
FileStatus ReadUnitValues(const std::filesystem::path& file, std::vector<UnitValues>& units);

// Whether the sections hold the results of their present data: every section carries its
// results (a section, unit or outlet changed since the calculation has lost them), and the
// units the unit file holds are the ones the sections carry: every unit names a section of its
// name that carries its drop and flow (a closed unit's own flow, ClosedUnitFlow; an outlet's
// section feeds no other) and an outlet's height, and every section with a unit is one of them.
// `units`: those of SOMATA.TMP, none when there is no unit file. `entered`: the units an
// unfinished pass of the unit editor stored (SOMATA.@@@), none without one; each must be carried
// too.
bool HoldsCurrentResults(bool openSystem, const std::vector<SectionRecord>& sections,
                         const std::vector<UnitValues>* units, const std::vector<UnitValues>* entered = nullptr);

// The study's temperature, pipe table and velocity into one record.
void StampStudyValues(SectionRecord& r, const StudyValues& state);
// The general data in, the results out (hand-set diameters included).
void StampAndClearResults(SectionRecord& r, const StudyValues& state);
// The stamping of ApplyGeneralDataToSections (working_study.h) on records in memory.
void ApplyGeneralData(const StudyValues& state, std::vector<SectionRecord>& records);
// Every section whose data differ from the same section in `before` (its name, length and
// fittings, or its unit's flow, drop and height) loses its results; true when one did. A
// section with no counterpart in `before` loses them too.
bool ClearResultsOfChangedSections(const std::vector<SectionRecord>& before, std::vector<SectionRecord>& after);

// A section that carries a terminal unit or outlet: its record carries the unit's drop.
inline bool IsUnitRecord(const SectionRecord& r) { return r.SomaDrop != 0; }

// A closed unit's own flow, l/h. After the distribution a unit's section carries all the flow
// that passes it; where that is more than its own unit's (units in series on one pipe), the
// section keeps the unit's own flow in HeightDiff, which a closed section has no other use for.
// HeightDiff 0: WaterFlow is the unit's own (a study saved before it was kept, too). An open
// section's HeightDiff is its outlet's height: never read through this.
inline float ClosedUnitFlow(const SectionRecord& r) { return r.HeightDiff != 0 ? r.HeightDiff : r.WaterFlow; }
// The unit records of a study's sections appended to `units`, in record order: closed, each with
// its own flow (ClosedUnitFlow) as WaterFlow and HeightDiff 0, the unit file's form of it; open,
// whole copies.
void AppendUnitRecords(const std::vector<SectionRecord>& sections, bool closedSystem, std::vector<SectionRecord>& units);

// Total flow of the units or outlets the sections carry (IsUnitRecord; a closed unit's own
// flow), m³/h; 0 when the section file is missing or empty.
FileStatus TotalTerminalFlow(StudyState& state, float& total);
// The same total over records already read.
float TotalTerminalFlow(const std::vector<SectionRecord>& records, bool closedSystem);

}  // namespace flumen
