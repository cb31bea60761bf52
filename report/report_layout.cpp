// The house style of the reports and the making of a template's first block.
#include "report/report_layout.h"

namespace flumen::report {

namespace style {

namespace {
// Line, Value, ItemNumber and ItemText share this size, so changing it moves the header lines and
// the table cells together.
constexpr double kBodyPoints = 9;
constexpr double kSmallPoints = 8;
constexpr double kHeadingPoints = 7;
}  // namespace

CellFormat Designer() { return {.fontPoints = 10, .bold = true}; }
CellFormat ReportHeading() { return {.fontPoints = 12, .bold = true}; }
CellFormat StudyTitle() { return {.fontPoints = 11, .bold = true}; }
CellFormat Line() { return {.fontPoints = kBodyPoints}; }
CellFormat SmallLine() { return {.fontPoints = kSmallPoints}; }
CellFormat Label() { return {.fontPoints = kSmallPoints}; }
// The alignment is set outright, so a value cell that ends up holding a text still lines up at the
// right; `decimals` of -1 shows as many as the number needs.
CellFormat Value(int decimals) {
  return {.fontPoints = kBodyPoints, .bold = true, .align = HorizontalAlign::Right, .decimals = decimals};
}
CellFormat Emphasis() { return {.fontPoints = 10, .bold = true, .align = HorizontalAlign::Right}; }
CellFormat ColumnHeading() {
  return {.fontPoints = kHeadingPoints, .bold = true, .align = HorizontalAlign::Center, .border = true, .shaded = true,
          .wrap = true};
}
CellFormat ColumnUnit() {
  return {.fontPoints = kHeadingPoints, .align = HorizontalAlign::Center, .border = true, .shaded = true};
}
CellFormat ItemNumber(int decimals) {
  return {.fontPoints = kBodyPoints, .align = HorizontalAlign::Right, .border = true, .decimals = decimals};
}
CellFormat ItemText() { return {.fontPoints = kBodyPoints, .align = HorizontalAlign::Left, .border = true}; }

}  // namespace style

// Works in two passes, columns first and labels second. SetFormat replaces a cell's whole format,
// so a label placed on a heading or item cell wins over the column's format there.
ReportSheet MakeTemplateSheet(const TemplateLayout& layout) {
  const BlockGeometry& g = layout.geometry;
  ReportSheet sheet(layout.sheetName, static_cast<int>(layout.columns.size()), g.rowsPerBlock, layout.orientation);
  for (size_t i = 0; i < layout.columns.size(); ++i) {
    const TableColumn& column = layout.columns[i];
    const int c = static_cast<int>(i) + 1;
    sheet.SetColumnWidth(c, column.width);
    // A margin column gets its width and nothing else: no heading, unit or item formats.
    if (!column.items) continue;
    sheet.SetFormat(layout.headingRow, c, style::ColumnHeading());
    sheet.SetFormat(layout.headingRow + 1, c, style::ColumnUnit());
    // The format is set even without a heading, so the empty cell still has its border and
    // shading.
    if (!column.heading.empty()) sheet.SetText(layout.headingRow, c, column.heading);
    if (!column.unit.empty()) sheet.SetText(layout.headingRow + 1, c, column.unit);
    // FormatRange includes both ends, hence the - 1: a first item row of 15 with 30 items formats
    // rows 15 to 44.
    sheet.FormatRange(g.firstItemRow, g.firstItemRow + g.itemsPerBlock - 1, c, c, column.item);
  }
  sheet.SetRowHeight(layout.headingRow, layout.headingHeight);
  for (const TemplateLabel& label : layout.labels) {
    sheet.SetFormat(label.row, label.column, label.format);
    // A label with empty text only prepares the format of a cell that is filled later, such as H12
    // and H13 of PumpLabels.
    if (!label.text.empty()) sheet.SetText(label.row, label.column, label.text);
  }
  // The last row of the block is always there, so that a block prints whole.
  sheet.SetFormat(g.rowsPerBlock, 1, style::Line());
  return sheet;
}

std::vector<TemplateLabel> TitleLabels(const std::string& heading) {
  return {
      {1, Col('A'), "", style::Designer()},
      {2, Col('A'), heading, style::ReportHeading()},
      {3, Col('A'), "Μελέτη :", style::Label()},
      {4, Col('A'), "", style::StudyTitle()},
  };
}

std::vector<TemplateLabel> PumpLabels() {
  return {
      {12, Col('D'), "Παροχή Αντλίας, σε [m³/h] :", style::Label()},
      {12, Col('H'), "", style::Value(3)},
      {13, Col('D'), "Μανομετρικό Ύψος Αντλίας, σε [m w.g.] :", style::Label()},
      {13, Col('H'), "", style::Value(2)},
  };
}

// `first` is taken by value, so the caller's list stays as it was. Order matters when both lists
// name the same cell: MakeTemplateSheet applies the later label last.
std::vector<TemplateLabel> Joined(std::vector<TemplateLabel> first, const std::vector<TemplateLabel>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

ReportWorkbook NewWorkbook(const LocaleSeparators& separators, const StudyFileNames& files, std::string title) {
  ReportWorkbook workbook;
  workbook.title = std::move(title);
  workbook.studyFile = files.StudyFileName;
  const int decimal = separators.DecimalChar;
  // DecimalChar is an integer code and is narrowed to one char here. Only 1 to 127 is accepted, so
  // 44 gives a comma, while 0, a negative or a larger code falls back to the point.
  workbook.decimalChar = decimal > 0 && decimal < 128 ? static_cast<char>(decimal) : '.';
  return workbook;
}

}  // namespace flumen::report
