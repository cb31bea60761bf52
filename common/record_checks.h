// Values of the record files that no calculation can use: found before anything is calculated or
// opened, and told with a Greek text that names the file and the record.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

// What is wrong with a file: the lines of the message that refuses it, its numbers written with
// a point.
struct RecordProblem {
  std::string text;
  // Where the decimal points of the values stand in `text`.
  std::vector<size_t> decimalPoints;
  // The text with the locale's decimal character in the values, as a window shows it.
  std::string Text(const LocaleSeparators& separators) const;
};

// How the records of a section-record file are numbered.
enum class SectionNumbering {
  Positions,      // the section file and its copies: RecordNumber is the record's position
  SectionNumbers  // the unit file: RecordNumber is the number of the section that carries the unit
};

// The first section record whose values cannot be calculated: a record number that is not its
// position (when so numbered); a length, flow, fitting count, other drop or unit drop that is
// negative, not finite or beyond what the entry boxes take (entry_limits.h); a height (above or
// below the pump) that is not finite or beyond its limit, or in a closed study's file (its first
// record's KLEIS set) the unit's own flow kept there that is negative, not finite or beyond a
// unit's; a study value or result that is not finite; a method stamp or kind flags this program
// never writes.
std::optional<RecordProblem> SectionRecordsProblem(const std::vector<SectionRecord>& records,
                                                   const std::string& fileName, SectionNumbering numbering);
// The winter file's sections, which keep each unit's winter flow where the height stands.
std::optional<RecordProblem> WinterRecordsProblem(const std::vector<SectionRecord>& records,
                                                  const std::string& fileName);

// A fluid whose density no liquid has (50 to 25 000 kg/m³); with `viscosityUsed` (any fluid but
// water, whose viscosity comes from its table) also one whose kinematic viscosity no liquid has
// (0.01 to 1 000 000 cSt) or whose temperature is not finite.
std::optional<RecordProblem> FluidRecordProblem(const LiquidRecord& fluid, const std::string& fileName,
                                                bool viscosityUsed);
// The fluid's viscosity is used unless it is water.
bool FluidViscosityUsed(const LiquidRecord& fluid);

// A pipe size whose bore or area is not positive, whose outside diameter is not finite or not
// above its bore, or whose roughness is negative or not finite.
std::optional<RecordProblem> PipeTableProblem(const std::vector<TubeRecord>& sizes, const std::string& fileName);

// Every size of pipe library `number` of the folder, read whole and checked as above: none when
// they can be used, else the problem naming the library (not there, empty, damaged) or the size.
std::optional<RecordProblem> ReadUsablePipeTable(const std::filesystem::path& folder, int number,
                                                 std::vector<TubeRecord>& sizes);

// A quantities record whose bore is negative or whose totals are not finite or beyond what every
// section together could give.
std::optional<RecordProblem> QuantityRecordsProblem(const std::vector<StatRecord>& records, const std::string& fileName);

// Whether every number of the record is finite: its Fields visited with a checker.
template <class Record>
bool AllNumbersFinite(const Record& record) {
  struct FiniteCheck {
    bool finite = true;
    void I16(const int16_t&) {}
    void F32(const float& value) { finite = finite && std::isfinite(value); }
    void Text(const std::string&, size_t, TextPad = TextPad::Blank) {}
  } check;
  Record::Fields(check, record);
  return check.finite;
}

// Shows the problem (one box, critical icon), its values with the locale's decimal character.
void ReportRecordProblem(MessagePresenter& presenter, const LocaleSeparators& separators, const RecordProblem& problem);

}  // namespace flumen
