// The output of the program's own print route, made from the rows of the print database: the
// report of the data or of the results (for the printer and the preview, or as a text file),
// the rows as fixed-width record lines, and the rows as a workbook table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/study_state.h"
#include "report/print_database.h"
#include "report/report_sheet.h"

namespace flumen::report {

// The file types of the print dialog, in its order.
enum class ProgramRouteFile { Record = 0, Text = 1, Table = 2 };

// The report of the PrintKind (1 data, 2 results) and the system kind: its header from the
// first row (author line, title, material label, and for the results the pump), one table row
// per database row in page blocks. Sizes set by hand keep their parentheses.
ReportWorkbook ProgramRouteReport(const StudyState& state, const std::vector<PrintRow>& rows);

// The same report as UTF-8 text: the header lines, the column headings and one line per row.
std::string ProgramRouteText(const StudyState& state, const std::vector<PrintRow>& rows);

// Every column of every row, one line per row in fixed-width fields (texts at their stored
// width, numbers right-aligned with "."), in Windows-1253.
std::string PrintRecordLines(const std::vector<PrintRow>& rows);

// The table as a workbook: the column names, then one row per database row.
ReportWorkbook PrintTableWorkbook(const StudyState& state, const std::vector<PrintRow>& rows);

// Writes the output file of the type, replacing `path` in one rename; a failure is reported
// and leaves an old file as it was.
bool WriteProgramRouteFile(const StudyState& state, MessagePresenter& presenter, const std::vector<PrintRow>& rows,
                           ProgramRouteFile type, const std::filesystem::path& path);

}  // namespace flumen::report
