// A report written as an .xlsx workbook (libxlsxwriter): the sheets with their cells, formats,
// column widths, row heights, page breaks and A4 page set-up; the printed sheet active and
// protected as a saved copy is, without a password.
#pragma once

#include <filesystem>
#include <string>

#include "report/report_sheet.h"

namespace flumen::report {

// Replaces `path` with the workbook in one rename; on failure the old file stays and `error`
// says why.
bool WriteXlsx(const ReportWorkbook& workbook, const std::filesystem::path& path, std::string& error);

}  // namespace flumen::report
