// The report sheet model.
#include "report/report_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/locale_numbers.h"
#include "common/workbook_files.h"

namespace flumen::report {

ReportSheet::ReportSheet(std::string name, int columnCount, int rowsPerBlock, PageOrientation orientation)
    : name_(std::move(name)), columnCount_(columnCount), rowsPerBlock_(rowsPerBlock), orientation_(orientation) {}

// operator[] creates the cell when it is not there, so setting a format alone is enough to make a
// cell that At finds and LastRow counts. The keys sort by row, then column, which CopyRows and
// LastRow depend on.
Cell& ReportSheet::CellAt(int row, int column) { return cells_[{row, column}]; }

void ReportSheet::SetText(int row, int column, std::string text) { CellAt(row, column).value = std::move(text); }

void ReportSheet::SetNumber(int row, int column, double value) {
  Cell& cell = CellAt(row, column);
  cell.value = value;
  // Without this, a cell that held a single before would have its new double narrowed to a float
  // when painted.
  cell.single = false;
}

void ReportSheet::SetSingle(int row, int column, float value) {
  Cell& cell = CellAt(row, column);
  // SingleValue gives the double that is kept, and the flag below tells CellNumberText to turn it
  // back into the single.
  cell.value = SingleValue(value);
  cell.single = true;
}

void ReportSheet::ClearValue(int row, int column) {
  auto found = cells_.find({row, column});
  // Only the value goes. The cell and its format stay, so it still counts for LastRow, and a cell
  // that was never there is not created.
  if (found != cells_.end()) found->second.value = std::monostate{};
}

void ReportSheet::SetFormat(int row, int column, const CellFormat& format) { CellAt(row, column).format = format; }

void ReportSheet::FormatRange(int firstRow, int lastRow, int firstColumn, int lastColumn, const CellFormat& format) {
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) SetFormat(r, c, format);
}

const Cell* ReportSheet::At(int row, int column) const {
  auto found = cells_.find({row, column});
  return found == cells_.end() ? nullptr : &found->second;
}

void ReportSheet::SetColumnWidth(int column, double characters) { columnWidths_[column] = characters; }

double ReportSheet::ColumnWidth(int column) const {
  auto found = columnWidths_.find(column);
  return found == columnWidths_.end() ? kDefaultColumnWidth : found->second;
}

void ReportSheet::SetRowHeight(int row, double points) { rowHeights_[row] = points; }

double ReportSheet::RowHeight(int row) const {
  auto found = rowHeights_.find(row);
  return found == rowHeights_.end() ? kDefaultRowHeight : found->second;
}

// Everything is gathered before anything is erased, so the copy comes out right even when source
// and target rows overlap.
void ReportSheet::CopyRows(int first, int count, int to) {
  const int last = first + count - 1;
  std::vector<std::pair<std::pair<int, int>, Cell>> copied;
  // Columns count from 1, so {first, 0} sorts before every cell of the first row. Rows move by to
  // - first: with first 1 and to 51, row 3 lands on row 53.
  for (auto it = cells_.lower_bound({first, 0}); it != cells_.end() && it->first.first <= last; ++it)
    copied.push_back({{it->first.first - first + to, it->first.second}, it->second});
  std::map<int, double> heights;
  for (auto it = rowHeights_.lower_bound(first); it != rowHeights_.end() && it->first <= last; ++it)
    heights[it->first - first + to] = it->second;

  // Erases rows to .. to + count - 1. Without it, target cells that have no counterpart in the
  // source would survive among the copied ones.
  cells_.erase(cells_.lower_bound({to, 0}), cells_.lower_bound({to + count, 0}));
  rowHeights_.erase(rowHeights_.lower_bound(to), rowHeights_.lower_bound(to + count));
  for (auto& [at, cell] : copied) cells_[at] = std::move(cell);
  for (auto& [row, height] : heights) rowHeights_[row] = height;
}

void ReportSheet::AddPageBreakBefore(int row) {
  // lower_bound finds the sorted place and shows whether the row is already there; Pages needs the
  // breaks in ascending order.
  auto at = std::lower_bound(pageBreaks_.begin(), pageBreaks_.end(), row);
  if (at == pageBreaks_.end() || *at != row) pageBreaks_.insert(at, row);
}

void ReportSheet::AddColumnBreakBefore(int column) {
  auto at = std::lower_bound(columnBreaks_.begin(), columnBreaks_.end(), column);
  if (at == columnBreaks_.end() || *at != column) columnBreaks_.insert(at, column);
}

void ReportSheet::RepeatOnEveryPage(int rows, int columns) {
  repeatedRows_ = rows;
  repeatedColumns_ = columns;
}

int ReportSheet::LastRow() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

// With 50 rows a block, breaks at 51 and 101 and a last row of 150, the pages are 1-50, 51-100 and
// 101-150.
std::vector<RowRange> ReportSheet::Pages() const {
  std::vector<RowRange> pages;
  const int lastRow = LastRow();
  int start = 1;
  for (int cut : pageBreaks_) {
    // A break at or before the current start would give a page without rows.
    if (cut <= start) continue;
    if (start > lastRow) break;
    pages.push_back({start, cut - 1});
    start = cut;
  }
  // The last page is stretched to a full block: starting at 51 with cells down to row 60, it runs
  // to 100. When a break follows the last row, start is already past it and no page is added.
  if (start <= lastRow) pages.push_back({start, std::max(lastRow, start + rowsPerBlock_ - 1)});
  return pages;
}

// RowRange holds columns here. With 14 columns and a break before 9, the pages are 1-8 and 9-14;
// breaks beyond the last column are skipped, and the final push gives one page even without
// breaks.
std::vector<RowRange> ReportSheet::ColumnPages() const {
  std::vector<RowRange> pages;
  int start = 1;
  for (int cut : columnBreaks_) {
    if (cut <= start || cut > columnCount_) continue;
    pages.push_back({start, cut - 1});
    start = cut;
  }
  pages.push_back({start, columnCount_});
  return pages;
}

ReportSheet* ReportWorkbook::Sheet(const std::string& name) {
  // The pointer refers into the `sheets` vector, so adding or removing sheets can leave it
  // dangling.
  for (ReportSheet& sheet : sheets)
    if (sheet.name() == name) return &sheet;
  return nullptr;
}

// The copies take block 1's values along with its formats, so items written before this call would
// appear again in every block. A count of 0 changes nothing.
void LayOutBlocks(ReportSheet& sheet, int blockCount) {
  const int rows = sheet.rowsPerBlock();
  if (blockCount == 1) sheet.AddPageBreakBefore(rows + 1);
  for (int q = 1; q < blockCount; ++q) {
    // With 50 rows a block and 3 blocks, the copies start at rows 51 and 101.
    sheet.CopyRows(1, rows, q * rows + 1);
    sheet.AddPageBreakBefore(q * rows + 1);
  }
}

double ColumnWidthPoints(double characters) {
  constexpr double kPixelsPerCharacter = 7, kPaddingPixels = 5, kPointsPerPixel = 72.0 / 96.0;
  // For 10 characters: (10 * 7 + 5) * 0.75 = 56.25 points.
  return (characters * kPixelsPerCharacter + kPaddingPixels) * kPointsPerPixel;
}

std::pair<double, double> PrintableArea(PageOrientation orientation) {
  const bool landscape = orientation == PageOrientation::Landscape;
  // Landscape swaps the paper's sides, but the footer band is always taken from the height: 190 by
  // 271 mm in portrait, 277 by 184 mm in landscape, before the change to points.
  const double width = (landscape ? kPaperHeightMm : kPaperWidthMm) - 2 * kPageMarginMm;
  const double height = (landscape ? kPaperWidthMm : kPaperHeightMm) - 2 * kPageMarginMm - kFooterBandMm;
  return {width * kPointsPerMm, height * kPointsPerMm};
}

std::pair<double, double> PageSize(const ReportSheet& sheet, const RowRange& page) {
  return PageSize(sheet, page, {1, sheet.columnCount()});
}

std::pair<double, double> PageSize(const ReportSheet& sheet, const RowRange& rows, const RowRange& columns) {
  double width = 0, height = 0;
  // Only repeated columns before the page's own first are added, as the others are already in its
  // range: with 4 repeated and a page starting at column 3, just 1 and 2 count extra. The rows
  // follow the same rule.
  for (int c = 1; c < columns.first && c <= sheet.repeatedColumns(); ++c) width += ColumnWidthPoints(sheet.ColumnWidth(c));
  for (int c = columns.first; c <= columns.last; ++c) width += ColumnWidthPoints(sheet.ColumnWidth(c));
  for (int r = 1; r < rows.first && r <= sheet.repeatedRows(); ++r) height += sheet.RowHeight(r);
  for (int r = rows.first; r <= rows.last; ++r) height += sheet.RowHeight(r);
  return {width, height};
}

namespace {

const std::string kPageCode = "&P";
const std::string kPageCountCode = "&N";
const std::string kDateCode = "&D";
// The bytes of a study's file name the footer keeps: with the rest of the footer and the font
// codes a writer puts before each part, well within a spreadsheet's 255 characters.
constexpr size_t kFooterNameBytes = 120;
const std::string kCutMark = "...";

// The first `bytes` bytes of a UTF-8 text, cut before a character that would not fit whole.
std::string Utf8Prefix(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  // `end` points at the first byte dropped. While that is a continuation byte (10xxxxxx) the cut
  // lies inside a character, so it moves back: in a text of two-byte Greek letters, 117 becomes
  // 116.
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string DoubledAmpersands(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&&") : std::string(1, c);
  return out;
}

// The codes of one part filled in; "&&" stands for an ampersand.
std::string FilledIn(const std::string& codes, int page, int pageCount, const std::string& date) {
  std::string out;
  for (size_t i = 0; i < codes.size(); ++i) {
    // An ampersand at the very end has no code letter after it and is copied as it is.
    if (codes[i] != '&' || i + 1 == codes.size()) {
      out += codes[i];
      continue;
    }
    const std::string code = codes.substr(i, 2);
    // Both characters of a code are consumed, so "&&P" gives the text "&P" and not a page number.
    // A code not listed below adds nothing to the output.
    ++i;
    if (code == kPageCode) out += CellNumberText(page, 0, '.');
    else if (code == kPageCountCode) out += CellNumberText(pageCount, 0, '.');
    else if (code == kDateCode) out += date;
    else if (code == "&&") out += '&';
  }
  return out;
}

}  // namespace

PageFooter FooterCodes(const ReportWorkbook& workbook) {
  std::string name = workbook.studyFile;
  // The cut comes before the ampersands are doubled, so it cannot split a doubled pair. The mark's
  // 3 bytes are part of the 120, leaving at most 117 for the name.
  if (name.size() > kFooterNameBytes) name = Utf8Prefix(name, kFooterNameBytes - kCutMark.size()) + kCutMark;
  return {"Σελίδα " + kPageCode + " από " + kPageCountCode, kDateCode, DoubledAmpersands(name)};
}

PageFooter FooterOfPage(const ReportWorkbook& workbook, int page, int pageCount, const std::string& date) {
  // Starts from the same codes a spreadsheet gets, so painted pages and the workbook cannot drift
  // apart in their footers.
  const PageFooter codes = FooterCodes(workbook);
  return {FilledIn(codes.left, page, pageCount, date), FilledIn(codes.centre, page, pageCount, date),
          FilledIn(codes.right, page, pageCount, date)};
}

std::string CellNumberText(double value, int decimals, char decimalChar) {
  LocaleSeparators separators;
  // Goes through unsigned char because a plain char may be signed, and a code above 127 would then
  // turn negative.
  separators.DecimalChar = static_cast<unsigned char>(decimalChar);
  return FormatNumber(separators, value, decimals, false);
}

std::string CellNumberText(const Cell& cell, char decimalChar) {
  const double* number = cell.Number();
  if (!number) return "";
  // The cast brings back the stored single, 2810.48 becoming 2810.47998046875, so rounding to the
  // cell's decimals starts from the single's own value and not from its shortest decimal.
  return CellNumberText(cell.single ? static_cast<float>(*number) : *number, cell.format.decimals, decimalChar);
}

}  // namespace flumen::report
