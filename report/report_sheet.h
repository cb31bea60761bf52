// The report sheet model: what a printed report is, cell by cell, before it becomes a workbook
// file or painted pages. Cells carry a text or a number and a format; the sheet is cut into
// page blocks of a fixed number of rows by horizontal page breaks.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace flumen::report {

enum class HorizontalAlign { General, Left, Center, Right };

// How a cell looks. Texts are left-aligned and numbers right-aligned under General; a text
// that is not wrapped runs over the empty cells beside it, as in a spreadsheet.
struct CellFormat {
  double fontPoints = 9;
  bool bold = false;
  HorizontalAlign align = HorizontalAlign::General;
  bool border = false;  // a thin line on every side
  bool shaded = false;  // light grey ground (column headings)
  bool wrap = false;
  int decimals = -1;  // numbers: fixed decimals; -1 as many as the value needs

  bool operator==(const CellFormat&) const = default;
};

struct Cell {
  std::variant<std::monostate, std::string, double> value;
  CellFormat format;
  // The number is a single the working files store, held as the shortest decimal that reads
  // back as it (2810.48, not 2810.47998046875).
  bool single = false;

  bool HasValue() const { return value.index() != 0; }
  const std::string* Text() const { return std::get_if<std::string>(&value); }
  const double* Number() const { return std::get_if<double>(&value); }
};

enum class PageOrientation { Portrait, Landscape };

// Rows and columns are numbered from 1, as the sheet shows them (A = 1).
struct RowRange {
  int first = 0;
  int last = 0;
  bool operator==(const RowRange&) const = default;
};

constexpr double kDefaultRowHeight = 12.75;   // points
constexpr double kDefaultColumnWidth = 8.43;  // characters of the standard font

class ReportSheet {
 public:
  ReportSheet(std::string name, int columnCount, int rowsPerBlock, PageOrientation orientation);

  const std::string& name() const { return name_; }
  int columnCount() const { return columnCount_; }
  int rowsPerBlock() const { return rowsPerBlock_; }
  PageOrientation orientation() const { return orientation_; }

  // A value keeps the cell's format, as writing into a template does.
  void SetText(int row, int column, std::string text);
  void SetNumber(int row, int column, double value);
  // A stored single, as its shortest decimal: the spreadsheet shows and adds what the file
  // holds, the format deciding the decimals shown.
  void SetSingle(int row, int column, float value);
  void ClearValue(int row, int column);
  void SetFormat(int row, int column, const CellFormat& format);
  void FormatRange(int firstRow, int lastRow, int firstColumn, int lastColumn, const CellFormat& format);
  // The cell, or null when nothing was ever written or formatted there.
  const Cell* At(int row, int column) const;
  const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }

  void SetColumnWidth(int column, double characters);
  double ColumnWidth(int column) const;
  void SetRowHeight(int row, double points);
  double RowHeight(int row) const;
  const std::map<int, double>& rowHeights() const { return rowHeights_; }

  // Rows first..first+count-1 copied with their values, formats and heights so that the copy
  // starts at row `to`; rows of the target hold the copy only.
  void CopyRows(int first, int count, int to);

  void AddPageBreakBefore(int row);
  // Ascending, each once.
  const std::vector<int>& pageBreaks() const { return pageBreaks_; }

  // A sheet too wide to print legibly on one page prints on several pages across, cut before
  // these columns (ascending, each once); without them it prints one page wide, shrunk to fit.
  void AddColumnBreakBefore(int column);
  const std::vector<int>& columnBreaks() const { return columnBreaks_; }
  // Rows 1 to `rows` and columns 1 to `columns` printed again on every page that does not hold
  // them: the headings, and what names each row.
  void RepeatOnEveryPage(int rows, int columns);
  int repeatedRows() const { return repeatedRows_; }
  int repeatedColumns() const { return repeatedColumns_; }

  // The last row that holds a cell; 0 for an empty sheet.
  int LastRow() const;
  // The printed pages: the rows cut at the page breaks; the last page runs to the end of its
  // block. A page starting after the last row is not printed.
  std::vector<RowRange> Pages() const;
  // The pages across: the columns cut at the column breaks (all of them without breaks).
  std::vector<RowRange> ColumnPages() const;

 private:
  Cell& CellAt(int row, int column);

  std::string name_;
  int columnCount_;
  int rowsPerBlock_;
  PageOrientation orientation_;
  std::map<std::pair<int, int>, Cell> cells_;
  std::map<int, double> columnWidths_;
  std::map<int, double> rowHeights_;
  std::vector<int> pageBreaks_;
  std::vector<int> columnBreaks_;
  int repeatedRows_ = 0;
  int repeatedColumns_ = 0;
};

// A report: its sheets, the one that is printed (print, preview and the PDF cover it; a
// spreadsheet prints it alone, the others being hidden), how its numbers are shown on paper and
// the study it is of.
struct ReportWorkbook {
  std::vector<ReportSheet> sheets;
  int printedSheet = 0;
  std::string title;    // the document's name for printers and the PDF
  char decimalChar = '.';  // the locale's decimal separator for painted numbers
  std::string studyFile;   // the study's file name for the foot of every page; empty without one

  const ReportSheet& printed() const { return sheets.at(printedSheet); }
  ReportSheet* Sheet(const std::string& name);
};

// Page blocks of a report: R rows a block, S items a block from row F of each block.
struct BlockGeometry {
  int rowsPerBlock = 0;
  int itemsPerBlock = 0;
  int firstItemRow = 0;

  int BlockCount(int items) const { return items <= 0 ? 0 : (items + itemsPerBlock - 1) / itemsPerBlock; }
  // Item k (from 1) lands in block 1 + (k - 1) div S, row F + (k - 1) mod S of that block.
  int ItemRow(int k) const {
    return ((k - 1) / itemsPerBlock) * rowsPerBlock + firstItemRow + (k - 1) % itemsPerBlock;
  }
};

// The layout of a filled block 1 repeated: block 1 alone gets a page break after it; with
// more blocks, block 1 (its header already written) is copied to the start of every further
// block with a break before each copy, none after the last.
void LayOutBlocks(ReportSheet& sheet, int blockCount);

// The paper: A4, with the same margin on every side, and a band for the footer above the bottom
// margin.
constexpr double kPaperWidthMm = 210;
constexpr double kPaperHeightMm = 297;
constexpr double kPageMarginMm = 10;
constexpr double kFooterBandMm = 6;
constexpr double kPointsPerMm = 72 / 25.4;

// Every cell is written in the report font, and a workbook's standard font is the same at 10
// points: the font whose characters measure the column widths.
inline constexpr char kReportFont[] = "Arial";
constexpr double kStandardFontPoints = 10;
constexpr double kFooterPoints = 8;

// A column's width in points: the spreadsheet's width in characters of the standard font,
// 7 pixels a character and 5 of padding, at 96 pixels an inch.
double ColumnWidthPoints(double characters);
// The printable area of a page of the sheet above its footer, in points (width, height).
std::pair<double, double> PrintableArea(PageOrientation orientation);
// The size of a page's rows and all columns, in points (width, height).
std::pair<double, double> PageSize(const ReportSheet& sheet, const RowRange& page);
// The size of the page of those rows and columns with the rows and columns repeated on it.
std::pair<double, double> PageSize(const ReportSheet& sheet, const RowRange& rows, const RowRange& columns);

// The foot of every printed page, in three parts.
struct PageFooter {
  std::string left, centre, right;
  bool operator==(const PageFooter&) const = default;
};
// The footer in a spreadsheet's header codes: "Σελίδα &P από &N" (page x of y) on the left, the
// date (&D) in the middle and the study's file name on the right, its ampersands doubled and
// a long name cut, so that the whole stays within a spreadsheet's 255 characters.
PageFooter FooterCodes(const ReportWorkbook& workbook);
// The footer of one page: the codes filled in with the page, the page count and the date.
PageFooter FooterOfPage(const ReportWorkbook& workbook, int page, int pageCount, const std::string& date);

// A number as a painted cell shows it: the program's one FormatNumber without grouping, with
// fixed decimals or (decimals -1) up to seven significant digits.
std::string CellNumberText(double value, int decimals, char decimalChar);
// A cell's number as painted: a stored single as the program's windows show that single, in the
// cell's decimals; empty for a cell without a number.
std::string CellNumberText(const Cell& cell, char decimalChar);

}  // namespace flumen::report
