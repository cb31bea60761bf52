// What flumen-report finds in its PDF module: one function that paints a report into a PDF file
// with the Qt it needs, so that the tool's usage errors, refusals and workbooks run without
// loading Qt at all.
#pragma once

#include <string>

namespace flumen::report {
struct ReportWorkbook;
}

#define FLUMEN_PDF_WRITER flumen_write_workbook_pdf
#define FLUMEN_PDF_WRITER_NAME "flumen_write_workbook_pdf"

extern "C" {
// Writes the report as a PDF at `path`, replacing it in one rename; false with the reason in
// `error` when it could not. `pages` is the number of pages written.
using FlumenPdfWriter = bool (*)(const flumen::report::ReportWorkbook& workbook, const std::string& path,
                                 std::string& error, int* pages);
}
