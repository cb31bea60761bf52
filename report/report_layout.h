// The parts the report templates are built from: the cell formats of the house style, the
// columns of an item table with their headings, and the fixed labels around the header cells.
#pragma once

#include <string>
#include <vector>

#include "common/study_state.h"
#include "report/report_sheet.h"

namespace flumen::report {

namespace style {
CellFormat Designer();                  // the designer line
CellFormat ReportHeading();             // what the report is
CellFormat StudyTitle();
CellFormat Line();                      // a header line of text
CellFormat SmallLine();                 // a long header line
CellFormat Label();                     // the label before a header value
CellFormat Value(int decimals);         // a header value
CellFormat Emphasis();                  // a header text that stands out (the system kind)
CellFormat ColumnHeading();
CellFormat ColumnUnit();
CellFormat ItemNumber(int decimals);
CellFormat ItemText();
}  // namespace style

// One column of an item table: its width in characters, heading and unit (row F - 3 and
// F - 2 of the block), and the format of its item cells; `items` false for a margin column.
struct TableColumn {
  double width = kDefaultColumnWidth;
  std::string heading;
  std::string unit;
  CellFormat item;
  bool items = true;
};

// A fixed text of the template.
struct TemplateLabel {
  int row = 0;
  int column = 0;
  std::string text;
  CellFormat format;
};

// Block 1 of a template: column widths, headings, empty item rows formatted, the fixed labels
// and the formats of the header cells the writer fills.
struct TemplateLayout {
  std::string sheetName;
  PageOrientation orientation = PageOrientation::Portrait;
  BlockGeometry geometry;
  std::vector<TableColumn> columns;
  int headingRow = 0;        // row of the column headings; their units on the next row
  double headingHeight = 0;  // points
  std::vector<TemplateLabel> labels;
};

ReportSheet MakeTemplateSheet(const TemplateLayout& layout);

// Rows 1 to 4 every template starts with: the designer line (A1), the report's heading, and
// the study title (A4) under its label.
std::vector<TemplateLabel> TitleLabels(const std::string& heading);
// The pump's flow (row 12) and head (row 13) in column H, labelled from column D.
std::vector<TemplateLabel> PumpLabels();
// The labels of one list after another.
std::vector<TemplateLabel> Joined(std::vector<TemplateLabel> first, const std::vector<TemplateLabel>& second);

// An empty report of the study whose file is named at the foot of its pages, its numbers
// painted with the locale's decimal separator.
ReportWorkbook NewWorkbook(const LocaleSeparators& separators, const StudyFileNames& files, std::string title);

// Writes a text or a number into a cell of the sheet, keeping the template's format. A stored
// single goes in as the shortest decimal that reads back as it (2810.48, not 2810.47998046875),
// the format deciding what is shown.
inline void Put(ReportSheet& sheet, int row, int column, std::string text) { sheet.SetText(row, column, std::move(text)); }
inline void Put(ReportSheet& sheet, int row, int column, int value) { sheet.SetNumber(row, column, value); }
inline void Put(ReportSheet& sheet, int row, int column, float value) { sheet.SetSingle(row, column, value); }
inline void Put(ReportSheet& sheet, int row, int column, double value) { sheet.SetNumber(row, column, value); }

// Column letters as the header tables name them: Col('F') = 6.
constexpr int Col(char letter) { return letter - 'A' + 1; }

}  // namespace flumen::report
