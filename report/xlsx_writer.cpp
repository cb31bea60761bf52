// The .xlsx form of a report, through libxlsxwriter.
#include "report/xlsx_writer.h"

#include <xlsxwriter.h>

#include <map>
#include <vector>

#include "common/c_numbers.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "common/shared_library.h"
#include "common/workbook_files.h"
#include "report/report_texts.h"

namespace flumen::report {

namespace {

namespace fs = std::filesystem;

constexpr uint8_t kPaperA4 = 9;
constexpr double kMillimetresPerInch = 25.4;
constexpr uint32_t kHeadingGrey = 0xE0E0E0;

struct XlsxFunctions {
  SharedLibrary library{FLUMEN_XLSXWRITER_LIBRARY};
  FLUMEN_LIBRARY_FUNCTION(format_set_align);
  FLUMEN_LIBRARY_FUNCTION(format_set_bg_color);
  FLUMEN_LIBRARY_FUNCTION(format_set_bold);
  FLUMEN_LIBRARY_FUNCTION(format_set_border);
  FLUMEN_LIBRARY_FUNCTION(format_set_font_name);
  FLUMEN_LIBRARY_FUNCTION(format_set_font_size);
  FLUMEN_LIBRARY_FUNCTION(format_set_num_format);
  FLUMEN_LIBRARY_FUNCTION(format_set_pattern);
  FLUMEN_LIBRARY_FUNCTION(format_set_text_wrap);
  FLUMEN_LIBRARY_FUNCTION(workbook_add_format);
  FLUMEN_LIBRARY_FUNCTION(workbook_add_worksheet);
  FLUMEN_LIBRARY_FUNCTION(workbook_close);
  FLUMEN_LIBRARY_FUNCTION(workbook_new);
  FLUMEN_LIBRARY_FUNCTION(worksheet_activate);
  FLUMEN_LIBRARY_FUNCTION(worksheet_fit_to_pages);
  FLUMEN_LIBRARY_FUNCTION(worksheet_hide);
  FLUMEN_LIBRARY_FUNCTION(worksheet_print_area);
  FLUMEN_LIBRARY_FUNCTION(worksheet_protect);
  FLUMEN_LIBRARY_FUNCTION(worksheet_repeat_columns);
  FLUMEN_LIBRARY_FUNCTION(worksheet_repeat_rows);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_column);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_default_row);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_footer_opt);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_h_pagebreaks);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_landscape);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_margins);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_paper);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_portrait);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_v_pagebreaks);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_row);
  FLUMEN_LIBRARY_FUNCTION(worksheet_write_blank);
  FLUMEN_LIBRARY_FUNCTION(worksheet_write_number);
  FLUMEN_LIBRARY_FUNCTION(worksheet_write_string);
};

// libxlsxwriter, opened at the first workbook; WriteXlsx refuses before anything else when it
// is not whole.
constexpr auto Xlsx = &OpenedAtFirstUse<XlsxFunctions>;

// One libxlsxwriter format per distinct cell format.
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* book) : book_(book) {}

  lxw_format* For(const CellFormat& f) {
    for (auto& [known, format] : formats_)
      if (known == f) return format;
    lxw_format* format = Xlsx().workbook_add_format(book_);
    Xlsx().format_set_font_name(format, kReportFont);
    Xlsx().format_set_font_size(format, f.fontPoints);
    if (f.bold) Xlsx().format_set_bold(format);
    switch (f.align) {
      case HorizontalAlign::General: break;
      case HorizontalAlign::Left: Xlsx().format_set_align(format, LXW_ALIGN_LEFT); break;
      case HorizontalAlign::Center: Xlsx().format_set_align(format, LXW_ALIGN_CENTER); break;
      case HorizontalAlign::Right: Xlsx().format_set_align(format, LXW_ALIGN_RIGHT); break;
    }
    Xlsx().format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    if (f.border) Xlsx().format_set_border(format, LXW_BORDER_THIN);
    if (f.shaded) {
      Xlsx().format_set_pattern(format, LXW_PATTERN_SOLID);
      Xlsx().format_set_bg_color(format, kHeadingGrey);
    }
    if (f.wrap) Xlsx().format_set_text_wrap(format);
    if (f.decimals == 0) Xlsx().format_set_num_format(format, "0");
    if (f.decimals > 0) Xlsx().format_set_num_format(format, ("0." + std::string(f.decimals, '0')).c_str());
    formats_.push_back({f, format});
    return format;
  }

 private:
  lxw_workbook* book_;
  std::vector<std::pair<CellFormat, lxw_format*>> formats_;
};

lxw_error WriteCells(lxw_worksheet* ws, int index, const ReportSheet& sheet, FormatCache& formats,
                     WorkbookNumbers& numbers) {
  for (const auto& [at, cell] : sheet.cells()) {
    const lxw_row_t row = at.first - 1;
    const lxw_col_t column = static_cast<lxw_col_t>(at.second - 1);
    lxw_format* format = formats.For(cell.format);
    lxw_error status = LXW_NO_ERROR;
    if (const std::string* text = cell.Text())
      status = text->empty() ? Xlsx().worksheet_write_blank(ws, row, column, format)
                             : Xlsx().worksheet_write_string(ws, row, column, text->c_str(), format);
    else if (const double* number = cell.Number()) {
      status = Xlsx().worksheet_write_number(ws, row, column, *number, format);
      numbers.Note(index, static_cast<int>(row), static_cast<int>(column), *number);
    }
    else
      status = Xlsx().worksheet_write_blank(ws, row, column, format);
    if (status != LXW_NO_ERROR) return status;
  }
  return LXW_NO_ERROR;
}

lxw_error SetUpPages(lxw_worksheet* ws, const ReportSheet& sheet, bool printed) {
  for (int c = 1; c <= sheet.columnCount(); ++c)
    if (lxw_error e = Xlsx().worksheet_set_column(ws, c - 1, c - 1, sheet.ColumnWidth(c), nullptr)) return e;
  for (const auto& [row, height] : sheet.rowHeights())
    if (lxw_error e = Xlsx().worksheet_set_row(ws, row - 1, height, nullptr)) return e;
  Xlsx().worksheet_set_default_row(ws, kDefaultRowHeight, LXW_FALSE);

  if (sheet.orientation() == PageOrientation::Landscape)
    Xlsx().worksheet_set_landscape(ws);
  else
    Xlsx().worksheet_set_portrait(ws);
  Xlsx().worksheet_set_paper(ws, kPaperA4);
  // The footer stands in a band above the bottom margin, as on the program's own pages.
  const double margin = kPageMarginMm / kMillimetresPerInch;
  Xlsx().worksheet_set_margins(ws, margin, margin, margin, (kPageMarginMm + kFooterBandMm) / kMillimetresPerInch);
  // One page wide, as many pages tall as the page breaks make; a sheet cut into columns prints
  // at full size across its column breaks instead.
  if (sheet.columnBreaks().empty()) Xlsx().worksheet_fit_to_pages(ws, 1, 0);
  if (sheet.repeatedRows() > 0)
    if (lxw_error e = Xlsx().worksheet_repeat_rows(ws, 0, static_cast<lxw_row_t>(sheet.repeatedRows() - 1))) return e;
  if (sheet.repeatedColumns() > 0)
    if (lxw_error e = Xlsx().worksheet_repeat_columns(ws, 0, static_cast<lxw_col_t>(sheet.repeatedColumns() - 1)))
      return e;

  // Only the printed sheet has a print area: a spreadsheet that prints hidden sheets too prints
  // none without one.
  std::vector<RowRange> pages = sheet.Pages();
  if (printed && !pages.empty())
    if (lxw_error e = Xlsx().worksheet_print_area(ws, 0, 0, pages.back().last - 1, sheet.columnCount() - 1)) return e;
  // A break "at" zero-based row r stands between sheet rows r and r + 1.
  std::vector<lxw_row_t> breaks;
  for (int before : sheet.pageBreaks()) breaks.push_back(static_cast<lxw_row_t>(before - 1));
  breaks.push_back(0);
  if (breaks.size() > 1)
    if (lxw_error e = Xlsx().worksheet_set_h_pagebreaks(ws, breaks.data())) return e;
  std::vector<lxw_col_t> columnBreaks;
  for (int before : sheet.columnBreaks()) columnBreaks.push_back(static_cast<lxw_col_t>(before - 1));
  columnBreaks.push_back(0);
  if (columnBreaks.size() > 1)
    if (lxw_error e = Xlsx().worksheet_set_v_pagebreaks(ws, columnBreaks.data())) return e;
  return LXW_NO_ERROR;
}

// The footer's codes, each part in the report font at the footer's size. The size comes before
// the font's name, whose closing quote ends the codes before a part's text, even one that
// begins with a digit.
std::string FooterString(const ReportWorkbook& workbook) {
  const PageFooter footer = FooterCodes(workbook);
  const std::string font = "&" + CellNumberText(kFooterPoints, 0, '.') + "&\"" + kReportFont + ",Regular\"";
  return "&L" + font + footer.left + "&C" + font + footer.centre + "&R" + font + footer.right;
}

lxw_error SetFooter(lxw_worksheet* ws, const ReportWorkbook& workbook) {
  lxw_header_footer_options options = {};
  options.margin = kPageMarginMm / kMillimetresPerInch;
  return Xlsx().worksheet_set_footer_opt(ws, FooterString(workbook).c_str(), &options);
}

// The standard font of the workbook, in whose characters a spreadsheet measures the column
// widths: the report font, as every cell has it. It is the workbook's first format.
void SetStandardFont(lxw_workbook* book) {
  lxw_format* standard = STAILQ_FIRST(book->formats);
  if (!standard) return;
  Xlsx().format_set_font_name(standard, kReportFont);
  Xlsx().format_set_font_size(standard, kStandardFontPoints);
}

// The saved copy's protection: contents, drawing objects and scenarios, no password.
void Protect(lxw_worksheet* ws) {
  lxw_protection options = {};
  options.objects = LXW_TRUE;
  options.scenarios = LXW_TRUE;
  Xlsx().worksheet_protect(ws, nullptr, &options);
}

lxw_error WriteBook(lxw_workbook* book, const ReportWorkbook& workbook, WorkbookNumbers& numbers) {
  SetStandardFont(book);
  FormatCache formats(book);
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    const ReportSheet& sheet = workbook.sheets[i];
    lxw_worksheet* ws = Xlsx().workbook_add_worksheet(book, sheet.name().c_str());
    if (!ws) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (lxw_error e = WriteCells(ws, static_cast<int>(i), sheet, formats, numbers)) return e;
    const bool printed = static_cast<int>(i) == workbook.printedSheet;
    if (lxw_error e = SetUpPages(ws, sheet, printed)) return e;
    if (lxw_error e = SetFooter(ws, workbook)) return e;
    // A spreadsheet prints the visible sheets: the printed one alone is shown.
    if (printed) {
      Xlsx().worksheet_activate(ws);
      Protect(ws);
    } else {
      Xlsx().worksheet_hide(ws);
    }
  }
  return LXW_NO_ERROR;
}

}  // namespace

bool WriteXlsx(const ReportWorkbook& workbook, const fs::path& path, std::string& error) {
  // libxlsxwriter prints the numbers of the XML with printf, which follows LC_NUMERIC.
  const CNumbersInThisThread numbers;
  if (!Xlsx().library.Complete()) {
    error = report_text::WorkbookLibraryMissingLine(FLUMEN_XLSXWRITER_LIBRARY);
    return false;
  }
  // Why it failed is seen once it has: the old file stays.
  const auto notWritten = [&path] { return WriteProblemText(path, path.string()); };
  FileSetReplacement file;
  const fs::path scratch = file.WriteByPath(path);
  lxw_workbook* book = scratch.empty() ? nullptr : Xlsx().workbook_new(scratch.c_str());
  if (!book) {
    error = notWritten();
    return false;
  }
  WorkbookNumbers numberTexts;
  lxw_error written = WriteBook(book, workbook, numberTexts);
  lxw_error closed = Xlsx().workbook_close(book);  // frees the workbook whatever happened
  if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
    error = notWritten();
    return false;
  }
  if (!numberTexts.Apply(scratch)) {
    error = notWritten();
    return false;
  }
  if (file.Commit() != FileStatus::Ok) {
    error = notWritten();
    return false;
  }
  return true;
}

}  // namespace flumen::report
