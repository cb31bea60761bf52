// The program route's report, text, record lines and table, all from the print database rows.
#include "report/program_route_report.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/cp1253.h"
#include "common/file_io.h"
#include "common/record_codec.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/working_study.h"
#include "report/author_register.h"
#include "report/report_layout.h"
#include "report/workbook_reports.h"
#include "report/xlsx_writer.h"

namespace flumen::report {

namespace {

constexpr int kResultsKind = 2;  // PrintKind of the results
// Page blocks of the report: 42 rows, 30 sections a block from row 12.
constexpr BlockGeometry kRouteBlocks{42, 30, 12};
constexpr int kKindRow = 6;
constexpr int kMaterialRow = 7;
constexpr int kNoteRow = 8;
constexpr int kPumpFlowRow = 7;
constexpr int kPumpHeadRow = 8;
constexpr int kPumpLabelSpan = 4;  // columns left of the value where the pump labels start

// One column of the report: the database column it shows, its width in characters, heading,
// unit and decimals (-1: as many as the value needs); `magnitude` drops the hand-set sign.
struct RouteColumn {
  int field;
  double width;
  std::string heading;
  std::string unit;
  int decimals;
  bool magnitude = false;
};

std::vector<RouteColumn> ReportColumns(int printKind, bool open) {
  using namespace print_column;
  std::vector<RouteColumn> columns = {{RecordNumber, 5, "Α/Α", "", 0},
                                      {Name, 9, "ΤΜΗΜΑ", "", -1},
                                      {Length, 8, "ΜΗΚΟΣ", "[m]", 2},
                                      {WaterFlow, 9, "ΠΑΡΟΧΗ", "[Lit/h]", 1}};
  if (printKind == kResultsKind) {
    columns.insert(columns.end(), {{NomiDiam, 13, "ΔΙΑΜΕΤΡΟΣ", "", -1},
                                   {InDiameter, 9, "ΕΣΩΤ. ΔΙΑΜΕΤΡΟΣ", "[mm]", 1, true},
                                   {Velocity, 9, "ΤΑΧΥΤΗΤΑ", "[m/sec]", 2},
                                   {Reynolds, 10, "REYNOLDS", "", 0},
                                   {Lamda, 8, "ΣΥΝΤ. ΤΡΙΒΗΣ", "[λ]", 4},
                                   {FrictionRate, 10, "ΑΠΩΛΕΙΕΣ ΤΡΙΒΗΣ", "[mm w.g./m]", 2},
                                   {TotalDrop, 10, "ΣΥΝΟΛΙΚΗ ΠΤΩΣΗ", "[mm w.g.]", 1},
                                   {AvaiPres, 11, "ΔΙΑΘΕΣΙΜΗ ΠΙΕΣΗ", "[mm w.g.]", 1}});
    return columns;
  }
  if (open)
    columns.insert(columns.end(), {{SomaDrop, 9, "ΠΙΕΣΗ ΡΟΗΣ ΥΠΟΔΟΧΕΑ", "[m w.g.]", 2},
                                   {HeightDiff, 9, "ΥΨΟΜ. ΔΙΑΦΟΡΑ", "[m]", 2}});
  else
    columns.push_back({SomaDrop, 9, "ΠΤΩΣΗ ΠΙΕΣΗΣ ΣΩΜΑΤΟΣ", "[mm w.g.]", 1});
  const std::pair<int, const char*> fittings[] = {
      {AnglePOP, "ΓΩΝ."},          {Elbow90, "ΚΑΜΠ. 90°"},          {GateValve, "ΒΑΝΝΕΣ"},
      {StrSwitch, "ΕΥΘ. ΡΥΘΜ. ΔΙΑΚ."}, {AngSwitch, "ΓΩΝ. ΡΥΘΜ. ΔΙΑΚ."}, {DiaTee, "ΤΑΥ ΣΕ ΔΙΑΚΛΑ- ΔΩΣΗ"},
      {DieTee, "ΤΑΥ ΣΕ ΔΙΕΛΕΥΣΗ"},  {AntiTee, "ΤΑΥ ΣΕ ΑΝΤΙΡΡΟΗ"},    {SymboTee, "ΤΑΥ ΣΕ ΣΥΜΒΟΛΗ"},
      {CheckValve, "ΒΑΛΒΙΔΕΣ ΑΝΤΕΠΙΣΤΡ."}};
  // Wide enough for the longest word of their headings ("ΑΝΤΕΠΙΣΤΡ."), which would lose letters.
  for (const auto& [field, heading] : fittings)
    columns.push_back({field, field == CheckValve ? 9.0 : 8.0, heading, "[τεμ.]", -1});
  columns.insert(columns.end(), {{OtherDrop_mm, 9, "ΑΛΛΗ ΠΤΩΣΗ", "[mm w.g.]", 1},
                                 {OtherDrop_m, 9, "ΑΛΛΗ ΠΤΩΣΗ", "[Ισοδ. m]", 2}});
  return columns;
}

// The header of the report, from the first row and the study's kind.
struct RouteHeader {
  std::string designer, heading, title, kind, material;
  bool results = false;
  double pumpFlow = 0;  // m³/h
  float pumpHead = 0;   // m w.g., as the record's DP gives it
};

std::string TextOf(const PrintValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text ? TrimBlanks(*text) : "";
}

double NumberOf(const PrintValue& value) {
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* integer = std::get_if<int64_t>(&value)) return static_cast<double>(*integer);
  return 0;
}

// A number of the table into a report cell: a Single field's as the stored single it is.
void PutNumber(ReportSheet& sheet, int row, int column, double number) {
  const float single = static_cast<float>(number);
  if (static_cast<double>(single) == number)
    Put(sheet, row, column, single);
  else
    Put(sheet, row, column, number);
}

RouteHeader HeaderOf(const StudyState& state, const std::vector<PrintRow>& rows) {
  RouteHeader header;
  header.results = state.PrintKind == kResultsKind;
  header.heading = header.results ? "ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΟΥ ΔΙΚΤΥΟΥ ΣΩΛΗΝΩΝ" : "ΔΕΔΟΜΕΝΑ ΔΙΚΤΥΟΥ ΣΩΛΗΝΩΝ";
  header.kind = state.IsOpenSystem ? "ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ" : "ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ";
  if (rows.empty()) {
    header.designer = DesignerLine(state.DesignerName);
    return header;
  }
  const PrintRow& first = rows.front();
  header.designer = DesignerLine(TextOf(first[print_column::Client]));
  header.title = TextOf(first[print_column::Thema]);
  // The database keeps the calculation's material class; the report names the library's material,
  // as the workbook reports do.
  TubeRecord library;
  const int number = static_cast<int>(NumberOf(first[print_column::FileNumber]));
  const std::string libraryMaterial =
      number > 0 && ReadPipeLibraryHead(state, number, library) == FileStatus::Ok ? library.MaterialName : "";
  header.material = MaterialLine(PrintedMaterial(libraryMaterial, state.MaterialClass));
  header.pumpFlow = NumberOf(first[print_column::PAR]);
  header.pumpHead = PumpHeadMetres(NumberOf(first[print_column::DP]));
  return header;
}

const std::string kPumpFlowLabel = "Παροχή Αντλίας, σε [m³/h] :";
const std::string kPumpHeadLabel = "Μανομετρικό Ύψος Αντλίας, σε [m w.g.] :";
const std::string kHandSetNote = "(...) : Διάμετρος που ορίστηκε από τον Χρήστη";
constexpr int kPumpFlowDecimals = 3;
constexpr int kPumpHeadDecimals = 2;

char DecimalOf(const StudyState& state) { return NewWorkbook(state, state, "").decimalChar; }

// A cell's text as the column shows it.
std::string CellText(const PrintValue& value, const RouteColumn& column, char decimalChar) {
  if (std::holds_alternative<std::string>(value)) return TrimBlanks(std::get<std::string>(value));
  if (std::holds_alternative<std::monostate>(value)) return "";
  const double number = column.magnitude ? std::fabs(NumberOf(value)) : NumberOf(value);
  return CellNumberText(number, column.decimals, decimalChar);
}

std::string Padded(const std::string& text, size_t width, bool right) {
  const size_t count = CharacterCount(text);
  if (count >= width) return text;
  const std::string blanks(width - count, ' ');
  return right ? blanks + text : text + blanks;
}

// The heading's words in lines no wider than `width` (a longer word stands alone).
std::vector<std::string> WrappedWords(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find(' ', at);
    const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (word.empty()) continue;
    if (!lines.empty() && CharacterCount(lines.back()) + 1 + CharacterCount(word) <= width)
      lines.back() += " " + word;
    else
      lines.push_back(word);
  }
  return lines;
}

// --- Record lines -----------------------------------------------------------------------------

constexpr size_t kIntegerWidth = 6;  // characters: -32768
constexpr size_t kRealWidth = 15;    // characters: seven significant digits with exponent and sign

// The width of each column in the record lines: the stored field for texts, the longest
// number for numbers; the author line, material label and size as the table holds them.
std::array<size_t, print_column::kCount> RecordWidths() {
  struct WidthCollector {
    std::vector<size_t> widths;
    void I16(int16_t) { widths.push_back(kIntegerWidth); }
    void F32(float) { widths.push_back(kRealWidth); }
    void Text(const std::string&, size_t width, TextPad = TextPad::Blank) { widths.push_back(width); }
  } collector;
  const SectionRecord blank;
  SectionRecord::Fields(collector, blank);
  std::array<size_t, print_column::kCount> widths{};
  std::copy(collector.widths.begin(), collector.widths.end(), widths.begin());
  widths[print_column::Client] = kAuthorNameWidth;
  widths[print_column::Material] = CharacterCount(PrintMaterialLabel("")) + widths[print_column::Material];
  widths[print_column::NomiDiam] += 2;  // the parentheses of a size set by hand
  return widths;
}

}  // namespace

ReportWorkbook ProgramRouteReport(const StudyState& state, const std::vector<PrintRow>& rows) {
  const RouteHeader header = HeaderOf(state, rows);
  const std::vector<RouteColumn> columns = ReportColumns(state.PrintKind, state.IsOpenSystem);
  const int last = static_cast<int>(columns.size());

  TemplateLayout layout;
  layout.sheetName = "Sheet1";
  layout.orientation = PageOrientation::Landscape;
  layout.geometry = kRouteBlocks;
  // The columns widened alike to fill the width of the page.
  const double padding = ColumnWidthPoints(0) * static_cast<double>(columns.size());
  double tableWidth = 0;
  for (const RouteColumn& c : columns) tableWidth += ColumnWidthPoints(c.width);
  const double widen = std::max(1.0, (PrintableArea(layout.orientation).first - padding) / (tableWidth - padding));
  for (const RouteColumn& c : columns)
    layout.columns.push_back({c.width * widen, c.heading, c.unit,
                              IsTextColumn(c.field) ? style::ItemText() : style::ItemNumber(c.decimals)});
  layout.headingRow = kRouteBlocks.firstItemRow - 3;
  layout.headingHeight = 24;
  layout.labels = TitleLabels(header.heading);
  layout.labels.push_back({kKindRow, last, "", style::Emphasis()});
  layout.labels.push_back({kMaterialRow, 1, "", style::Line()});
  if (header.results) {
    layout.labels.insert(layout.labels.end(), {{kNoteRow, 1, kHandSetNote, style::Label()},
                                               {kPumpFlowRow, last - kPumpLabelSpan, kPumpFlowLabel, style::Label()},
                                               {kPumpFlowRow, last, "", style::Value(kPumpFlowDecimals)},
                                               {kPumpHeadRow, last - kPumpLabelSpan, kPumpHeadLabel, style::Label()},
                                               {kPumpHeadRow, last, "", style::Value(kPumpHeadDecimals)}});
  }
  ReportSheet sheet = MakeTemplateSheet(layout);

  Put(sheet, 1, 1, header.designer);
  Put(sheet, 4, 1, header.title);
  Put(sheet, kKindRow, last, header.kind);
  Put(sheet, kMaterialRow, 1, header.material);
  if (header.results) {
    PutNumber(sheet, kPumpFlowRow, last, header.pumpFlow);
    Put(sheet, kPumpHeadRow, last, header.pumpHead);
  }

  const int n = static_cast<int>(rows.size());
  LayOutBlocks(sheet, kRouteBlocks.BlockCount(n));
  for (int i = 1; i <= n; ++i) {
    const int row = kRouteBlocks.ItemRow(i);
    for (int c = 1; c <= last; ++c) {
      const RouteColumn& column = columns[c - 1];
      const PrintValue& value = rows[i - 1][column.field];
      if (const auto* text = std::get_if<std::string>(&value))
        Put(sheet, row, c, TrimBlanks(*text));
      else if (!std::holds_alternative<std::monostate>(value))
        PutNumber(sheet, row, c, column.magnitude ? std::fabs(NumberOf(value)) : NumberOf(value));
    }
  }

  ReportWorkbook workbook = NewWorkbook(state, state, header.results ? "Αποτελέσματα Υπολογισμού" : "Δεδομένα Δικτύου Σωλήνων");
  workbook.sheets.push_back(std::move(sheet));
  return workbook;
}

std::string ProgramRouteText(const StudyState& state, const std::vector<PrintRow>& rows) {
  const RouteHeader header = HeaderOf(state, rows);
  const std::vector<RouteColumn> columns = ReportColumns(state.PrintKind, state.IsOpenSystem);
  const char decimalChar = DecimalOf(state);

  std::string text = header.designer + "\n" + header.heading + "  -  " + header.kind + "\n";
  text += "Μελέτη : " + header.title + "\n" + header.material + "\n";
  if (header.results) {
    text += kPumpFlowLabel + " " + CellNumberText(header.pumpFlow, kPumpFlowDecimals, decimalChar) + "\n";
    text += kPumpHeadLabel + " " + CellNumberText(header.pumpHead, kPumpHeadDecimals, decimalChar) + "\n";
    text += kHandSetNote + "\n";
  }
  text += "\n";

  // Each column as wide as its width, its longest heading word and its unit.
  std::vector<size_t> widths;
  std::vector<std::vector<std::string>> headings;
  size_t headingLines = 0;
  for (const RouteColumn& c : columns) {
    size_t width = static_cast<size_t>(std::lround(c.width));
    width = std::max(width, CharacterCount(c.unit));
    for (const std::string& word : WrappedWords(c.heading, 0)) width = std::max(width, CharacterCount(word));
    widths.push_back(width);
    headings.push_back(WrappedWords(c.heading, width));
    headingLines = std::max(headingLines, headings.back().size());
  }
  auto line = [&](const std::function<std::string(size_t)>& cell) {
    std::string out;
    for (size_t c = 0; c < columns.size(); ++c) out += (c > 0 ? " " : "") + cell(c);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + "\n";
  };
  for (size_t l = 0; l < headingLines; ++l)
    text += line([&](size_t c) { return Padded(l < headings[c].size() ? headings[c][l] : "", widths[c], false); });
  text += line([&](size_t c) { return Padded(columns[c].unit, widths[c], false); });
  text += line([&](size_t c) { return std::string(widths[c], '-'); });
  for (const PrintRow& row : rows)
    text += line([&](size_t c) {
      const PrintValue& value = row[columns[c].field];
      return Padded(CellText(value, columns[c], decimalChar), widths[c], !std::holds_alternative<std::string>(value));
    });
  return text;
}

std::string PrintRecordLines(const std::vector<PrintRow>& rows) {
  static const std::array<size_t, print_column::kCount> widths = RecordWidths();
  std::string text;
  for (const PrintRow& row : rows) {
    std::string line;
    for (int c = 0; c < print_column::kCount; ++c) {
      if (c > 0) line += ' ';
      const PrintValue& value = row[c];
      if (const auto* integer = std::get_if<int64_t>(&value))
        line += Padded(std::to_string(*integer), widths[c], true);
      else if (const auto* real = std::get_if<double>(&value))
        line += Padded(CellNumberText(*real, -1, '.'), widths[c], true);
      else
        line += StoredText(TextOf(value), widths[c]);
    }
    text += line + "\n";
  }
  return Utf8ToCp1253(text);
}

// The table prints at full size (its smallest text, the headings, at 7 points) on as many
// pages across as its columns need, each holding whole columns with the record's number
// repeated, and as many rows a page as the page's height takes under the repeated headings.
// Room is kept on each page for a spreadsheet that measures larger: LibreOffice makes a column
// a fifth wider than its characters give in the standard font.
constexpr PageOrientation kTableOrientation = PageOrientation::Landscape;
constexpr double kTableWidthRoom = 0.8;
constexpr double kTableHeightRoom = 0.97;

int TableRowsAPage() {
  return static_cast<int>(PrintableArea(kTableOrientation).second * kTableHeightRoom / kDefaultRowHeight) - 1;
}

void CutTableIntoPages(ReportSheet& sheet, int rowCount) {
  sheet.RepeatOnEveryPage(1, 1);
  const double pageWidth = PrintableArea(kTableOrientation).first * kTableWidthRoom;
  const double numberWidth = ColumnWidthPoints(sheet.ColumnWidth(1));
  double width = numberWidth;
  for (int c = 2; c <= sheet.columnCount(); ++c) {
    const double column = ColumnWidthPoints(sheet.ColumnWidth(c));
    if (width + column > pageWidth) {
      sheet.AddColumnBreakBefore(c);
      width = numberWidth;
    }
    width += column;
  }
  for (int first = 2 + TableRowsAPage(); first <= rowCount + 1; first += TableRowsAPage()) sheet.AddPageBreakBefore(first);
}

ReportWorkbook PrintTableWorkbook(const StudyState& state, const std::vector<PrintRow>& rows) {
  constexpr double kTextColumnWidth = 30;   // characters
  constexpr double kNumberColumnWidth = 12;  // characters
  const int n = static_cast<int>(rows.size());
  ReportSheet sheet(kPrintTable, print_column::kCount, TableRowsAPage(), kTableOrientation);
  for (int c = 0; c < print_column::kCount; ++c) {
    sheet.SetColumnWidth(c + 1, IsTextColumn(c) ? kTextColumnWidth : kNumberColumnWidth);
    sheet.SetFormat(1, c + 1, style::ColumnUnit());
    sheet.SetText(1, c + 1, kPrintColumnNames[c]);
  }
  CutTableIntoPages(sheet, n);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < print_column::kCount; ++c) {
      const PrintValue& value = rows[i][c];
      if (const auto* text = std::get_if<std::string>(&value))
        sheet.SetText(i + 2, c + 1, TrimBlanks(*text));
      else if (!std::holds_alternative<std::monostate>(value))
        PutNumber(sheet, i + 2, c + 1, NumberOf(value));
    }
  ReportWorkbook workbook = NewWorkbook(state, state, kPrintTable);
  workbook.sheets.push_back(std::move(sheet));
  return workbook;
}

bool WriteProgramRouteFile(const StudyState& state, MessagePresenter& presenter, const std::vector<PrintRow>& rows,
                           ProgramRouteFile type, const std::filesystem::path& path) {
  bool written = false;
  switch (type) {
    case ProgramRouteFile::Record: written = WriteFileAtomically(path, PrintRecordLines(rows)) == FileStatus::Ok; break;
    case ProgramRouteFile::Text: written = WriteFileAtomically(path, ProgramRouteText(state, rows)) == FileStatus::Ok; break;
    case ProgramRouteFile::Table: {
      std::string error;
      written = WriteXlsx(PrintTableWorkbook(state, rows), path, error);
      break;
    }
  }
  if (!written) ReportWriteProblem(presenter, FileStatus::WriteFailed, path);
  return written;
}

}  // namespace flumen::report
