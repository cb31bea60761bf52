// Record-level operations on the working section file DATARES.TMP.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

using SectionFile = RecordFile<SectionRecord>;

SectionFile WorkingSections(const ProgramSession& session);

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

// The study's temperature, pipe table and velocity into one record.
void StampStudyValues(SectionRecord& r, const StudyValues& state);
// The general data in, the results out (hand-set diameters included).
void StampAndClearResults(SectionRecord& r, const StudyValues& state);
// The stamping of ApplyGeneralDataToSections (working_study.h) on records in memory.
void ApplyGeneralData(const StudyValues& state, std::vector<SectionRecord>& records);

// A section that carries a terminal unit or outlet: its record carries the unit's drop.
inline bool IsUnitRecord(const SectionRecord& r) { return r.SomaDrop != 0; }

// Total flow of the sections that carry a unit or outlet (IsUnitRecord), m³/h; 0 when the
// section file is missing or empty.
FileStatus TotalTerminalFlow(StudyState& state, float& total);
// The same total over records already read.
float TotalTerminalFlow(const std::vector<SectionRecord>& records);

}  // namespace flumen
