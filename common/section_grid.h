// The section grid's rows and the section records they stand for: a row's sixteen cells, the
// rows a write counts, the findings that stop it, the records it writes and whether they differ
// from those the grid started from. No windows here; the grid editor uses it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/records.h"
#include "common/section_entry.h"
#include "common/study_state.h"

namespace flumen {

// The columns of a row, numbered from 1 as the grid numbers them.
namespace gridcol {
constexpr int kStart = 1;       // start node (closed) or the section's own number (open)
constexpr int kSlash = 2;       // the "/" of the name, written by the program
constexpr int kEnd = 3;         // end node (closed) or the feeding section's number (open)
constexpr int kLength = 4;      // then elbows, bends, valves, regulating valves, ...
constexpr int kFirstTee = 10;   // branch, straight-passage, counter-flow and junction tees
constexpr int kLast = 16;       // ... and the other drop as equivalent length
}  // namespace gridcol
constexpr int kGridColumns = gridcol::kLast;

// The column of a value box of the section form.
constexpr int GridColumnOf(SectionBox box) { return gridcol::kLength + static_cast<int>(box) - kFirstValueBox; }
// Whether a value column takes decimals, as its box of the section form does: the length, the
// elbows, the bends and the two other drops; the valve, tee and check-valve counts take whole
// numbers only.
bool GridColumnTakesDecimals(int col);

using GridRow = std::array<std::string, kGridColumns>;
inline const std::string kGridSlash = "/";

inline std::string& Cell(GridRow& row, int col) { return row[static_cast<size_t>(col - 1)]; }
inline const std::string& Cell(const GridRow& row, int col) { return row[static_cast<size_t>(col - 1)]; }

// The row of a stored section: its two codes, the slash and its thirteen values.
GridRow GridRowOfSection(const LocaleSeparators& separators, const SectionRecord& record);
// The section form's boxes that a row stands for.
SectionTexts SectionTextsOfRow(const GridRow& row);

// Whether a row holds any entry; the slash column is not looked at, nor a pump in a code column
// (the grid offers it in its first row).
bool RowHasData(const GridRow& row);
// The rows a write takes: every row up to the last one that holds data.
int CountedRows(const std::vector<GridRow>& rows);

// What keeps rows 1 to `count` from being written, one line per finding, in row order and
// within a row in column order ("Τμήμα <2 > : Λείπει το ΜΗΚΟΣ"): an empty row between
// sections, a missing code, a closed system's code or an open system's feeding section that is
// neither the pump nor a number of at most three digits, a missing length, a length that is not
// a number above 0, a value above what the section form's box takes.
std::vector<std::string> GridFindings(const StudyValues& values, const LocaleSeparators& separators,
                                      const std::vector<GridRow>& rows, int count);

// The records that rows 1 to `count` make. `origins` gives for every row the number of the
// stored record it was filled from (0 for a row typed in); a row keeps the fields the grid does
// not show (its unit's or outlet's values among them) from that record wherever it now stands,
// a row typed in starts from a zeroed record. Every record takes its number, the study's values,
// TOT = count and the row's name and values; an open-system section is numbered by its row. A
// record loses its results when the results are not valid, its row moved or its values changed;
// a closed system's records have no height difference.
std::vector<SectionRecord> GridSectionRecords(const StudyState& state, const std::vector<GridRow>& rows, int count,
                                              const std::vector<int>& origins,
                                              const std::vector<SectionRecord>& stored);

// The row that now holds the stored section `stored` (0 when it was removed).
int RowOfStoredSection(const std::vector<int>& origins, int stored);

// The boiler (or chiller) section follows its row when rows were inserted or removed: the row
// now holding the stored section `boiler` (0 when it was removed). A boiler section that names
// no stored section stays as it is.
int BoilerSectionAfterMoves(int boiler, const std::vector<int>& origins, int storedCount);

// Whether the records differ from those the grid started from: another count, or a record whose
// number, name, length, fittings or other drops differ.
bool GridSectionsDiffer(const std::vector<SectionRecord>& now, const std::vector<SectionRecord>& baseline);

// An open system's rows after a row was inserted or removed: each row with data is numbered by
// its row, and its feeding section number (when it is one) becomes what `feeder` makes of it.
void RenumberOpenRows(std::vector<GridRow>& rows, const std::function<int(int)>& feeder);

}  // namespace flumen
