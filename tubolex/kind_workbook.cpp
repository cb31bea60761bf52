// The exchange workbook of a pipe kind. Every number goes out as the shortest decimal of the
// single the file holds, so a workbook written here reads back into the same bytes.
#include "tubolex/kind_workbook.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/c_numbers.h"
#include "common/file_io.h"
#include "common/shared_library.h"
#include "common/text_util.h"
#include "common/workbook_files.h"
#include "tubolex/xlsx_cells.h"

namespace flumen {

namespace {

const char kSheetName[] = "Sheet1";
constexpr int kFirstEntryRow = 6;      // workbook row of entry 1 (rows counted from 1)
constexpr double kAreaColumnScale = 1000.0;  // column H holds the area in thousands of mm²

enum Column { A, B, C, D, E, F, G, H, I, J };

struct XlsxFunctions {
  SharedLibrary library{FLUMEN_XLSXWRITER_LIBRARY};
  FLUMEN_LIBRARY_FUNCTION(format_set_bold);
  FLUMEN_LIBRARY_FUNCTION(format_set_unlocked);
  FLUMEN_LIBRARY_FUNCTION(workbook_add_format);
  FLUMEN_LIBRARY_FUNCTION(workbook_add_worksheet);
  FLUMEN_LIBRARY_FUNCTION(workbook_close);
  FLUMEN_LIBRARY_FUNCTION(workbook_new);
  FLUMEN_LIBRARY_FUNCTION(worksheet_protect);
  FLUMEN_LIBRARY_FUNCTION(worksheet_set_column);
  FLUMEN_LIBRARY_FUNCTION(worksheet_write_number);
  FLUMEN_LIBRARY_FUNCTION(worksheet_write_string);
};

// libxlsxwriter, opened at the first export; an export refuses before anything else when it is
// not whole.
constexpr auto Xlsx = &OpenedAtFirstUse<XlsxFunctions>;

void WriteText(lxw_worksheet* sheet, int row, int column, const std::string& text) {
  Xlsx().worksheet_write_string(sheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column), text.c_str(), nullptr);
}

// A number of the one sheet, noted so that its text becomes the shortest decimal of the value.
void WriteNumber(lxw_worksheet* sheet, WorkbookNumbers& numbers, int row, int column, double value) {
  Xlsx().worksheet_write_number(sheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column), value, nullptr);
  numbers.Note(0, row - 1, column, value);
}

// The headings and labels stay locked; the columns' other cells, the values, are open.
void WriteHeadings(lxw_worksheet* sheet, lxw_format* bold, lxw_format* open) {
  struct Heading {
    Column column;
    const char* text;
    double width;
  };
  const Heading headings[] = {{A, "α/α", 8},
                              {B, "Ονομαστική Διάμετρος", 22},
                              {C, "Εξωτ. Διάμετρος [mm]", 20},
                              {D, "Εσωτ. Διάμετρος [mm]", 20},
                              {E, "", 4},
                              {F, "Διατομή [mm²]", 16},
                              {G, "Βάρος [Kg/m]", 14},
                              {H, "Διατομή / 1000", 16},
                              {I, "Τραχύτητα [mm]", 16},
                              {J, "Ειδ. Βάρος [Kg/m³]", 18}};
  for (const Heading& h : headings) {
    Xlsx().worksheet_set_column(sheet, h.column, h.column, h.width, open);
    if (*h.text) Xlsx().worksheet_write_string(sheet, kFirstEntryRow - 2, h.column, h.text, bold);
  }
  Xlsx().worksheet_write_string(sheet, 1, B, "ΥΛΙΚΟ :", bold);
  Xlsx().worksheet_write_string(sheet, 1, E, "Καταχωρήσεις :", bold);
  Xlsx().worksheet_write_string(sheet, 1, G, "Ειδ. Βάρος :", bold);
}

// The layout the import relies on is protected with the workbook password; the values may be
// changed, and rows inserted or deleted, without it.
void Protect(lxw_worksheet* sheet, const std::string& password) {
  lxw_protection options = {};
  options.format_cells = LXW_TRUE;
  options.format_columns = LXW_TRUE;
  options.format_rows = LXW_TRUE;
  options.insert_rows = LXW_TRUE;
  options.delete_rows = LXW_TRUE;
  Xlsx().worksheet_protect(sheet, password.empty() ? nullptr : password.c_str(), &options);
}

const QString kRefused = QStringLiteral("Το Αρχείο του MS Excel δεν έγινε δεκτό :\r");

QString CellProblem(const QString& reference, const QString& what) {
  return kRefused + QStringLiteral("Το κελί < %1 > %2").arg(reference, what);
}

QString Reference(Column column, int row) { return QChar(u'A' + column) + QString::number(row); }

// A number cell, or a text cell holding one number with "." or "," as decimal point.
bool ReadNumber(const XlsxSheet& sheet, const QString& reference, double& value) {
  const XlsxCell cell = sheet.cell(reference);
  QString text = cell.text.trimmed();
  if (!cell.isNumber) text.replace(QLatin1Char(','), QLatin1Char('.'));
  const std::string digits = text.toStdString();
  if (digits.empty()) return false;
  const char* first = digits.data();
  if (*first == '+') ++first;
  auto result = std::from_chars(first, digits.data() + digits.size(), value);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && std::isfinite(value);
}

bool ReadFloat(const XlsxSheet& sheet, const QString& reference, float& value) {
  double number = 0;
  if (!ReadNumber(sheet, reference, number) || std::fabs(number) > FLT_MAX) return false;
  value = static_cast<float>(number);
  return true;
}

bool ReadWhole(const XlsxSheet& sheet, const QString& reference, int low, int high, int& value) {
  double number = 0;
  if (!ReadNumber(sheet, reference, number) || number != std::floor(number) || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

// A text cell (or a number cell, read as its digits) that fits a field of that width.
bool ReadName(const XlsxSheet& sheet, const QString& reference, size_t width, std::string& text) {
  text = TrimBlanks(sheet.cell(reference).text.trimmed().toStdString());
  return !text.empty() && FitsTubeText(text, width);
}

bool Filled(const XlsxSheet& sheet, Column column, int row) {
  return !sheet.cell(Reference(column, row)).text.trimmed().isEmpty();
}

// The columns an entry takes from its row; a row holding none of them is empty (a number in
// column A alone makes no entry).
constexpr Column kEntryColumns[] = {B, C, D, F, G, I, J};

bool RowHasEntry(const XlsxSheet& sheet, int row) {
  return std::any_of(std::begin(kEntryColumns), std::end(kEntryColumns), [&](Column c) { return Filled(sheet, c, row); });
}

// The first row below `row` with a value in an entry column, 0 when none.
int FirstEntryRowBelow(const XlsxSheet& sheet, int row) {
  int first = 0;
  for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
    const QString& reference = it.key();
    if (reference.size() < 2 || !reference.at(1).isDigit() || it.value().text.trimmed().isEmpty()) continue;
    const int column = reference.at(0).unicode() - u'A';
    if (std::find(std::begin(kEntryColumns), std::end(kEntryColumns), column) == std::end(kEntryColumns)) continue;
    bool ok = false;
    const int r = QStringView(reference).mid(1).toInt(&ok);
    if (ok && r > row && (first == 0 || r < first)) first = r;
  }
  return first;
}

// The area the export wrote stands in column F and, in thousands, in column H. Within half a
// hundredth (the area's shown decimals) the two still say the area was not touched.
constexpr double kAreaUntouchedSlack = 0.005;

enum class RowArea { AsWritten, FromBore, Unreadable, Mismatch };

// The area of the row's entry, whose bore is already read. An area that belongs to the bore is
// kept as written. An empty area, or one the export wrote beside a bore changed since, follows
// the bore as the editor computes it. An area typed to disagree with the bore is the user's
// own figure: neither is taken over the other.
RowArea AreaOfRow(const XlsxSheet& sheet, int row, TubeRecord& e) {
  if (!Filled(sheet, F, row)) {
    e.BoreArea = static_cast<float>(BoreAreaOf(e.InnerDiam));
    return RowArea::FromBore;
  }
  double area = 0;
  if (!ReadNumber(sheet, Reference(F, row), area) || std::fabs(area) > FLT_MAX) return RowArea::Unreadable;
  e.BoreArea = static_cast<float>(area);
  if (AreaFitsBore(area, e.InnerDiam)) return RowArea::AsWritten;
  double thousands = 0;
  if (!ReadNumber(sheet, Reference(H, row), thousands) || std::fabs(thousands * kAreaColumnScale - area) > kAreaUntouchedSlack)
    return RowArea::Mismatch;
  e.BoreArea = static_cast<float>(BoreAreaOf(e.InnerDiam));
  return RowArea::FromBore;
}

// Rows named for a box that must fit the screen: their runs ("στις Γραμμές : 6 έως 20, 24"), or,
// beyond a few runs, their count and the first and last.
QString RowsText(const std::vector<int>& rows) {
  constexpr size_t kMostRuns = 8;
  QStringList runs;
  for (size_t i = 0; i < rows.size();) {
    size_t end = i;
    while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1) ++end;
    runs << (end == i ? QString::number(rows[i]) : QStringLiteral("%1 έως %2").arg(rows[i]).arg(rows[end]));
    i = end + 1;
  }
  if (runs.size() <= static_cast<qsizetype>(kMostRuns)) return QStringLiteral("στις Γραμμές : %1").arg(runs.join(QStringLiteral(", ")));
  return QStringLiteral("σε %1 Γραμμές, από τη Γραμμή %2 έως τη Γραμμή %3").arg(rows.size()).arg(rows.front()).arg(rows.back());
}

}  // namespace

QString WriteKindWorkbook(const QString& path, const PipeKind& kind, const std::string& password) {
  if (kind.count() == 0) return QStringLiteral("Ο Τύπος Σωλήνων δεν έχει Καταχωρήσεις");
  const QString refused = QStringLiteral("Το Αρχείο < %1 > δεν μπορεί να γραφεί").arg(path);
  if (!Xlsx().library.Complete()) return refused;
  FileSetReplacement file;
  const std::filesystem::path scratch = file.WriteByPath(QFile::encodeName(path).toStdString());
  if (scratch.empty()) return refused;
  lxw_error closed = LXW_NO_ERROR;
  WorkbookNumbers numbers;
  {
    // libxlsxwriter prints the numbers of the XML with printf, which follows LC_NUMERIC.
    const CNumbersInThisThread cNumbers;
    lxw_workbook* book = Xlsx().workbook_new(scratch.c_str());
    if (!book) return refused;
    lxw_worksheet* sheet = Xlsx().workbook_add_worksheet(book, kSheetName);
    lxw_format* bold = Xlsx().workbook_add_format(book);
    Xlsx().format_set_bold(bold);
    lxw_format* open = Xlsx().workbook_add_format(book);
    Xlsx().format_set_unlocked(open);
    WriteHeadings(sheet, bold, open);
    Protect(sheet, password);
    const TubeRecord first = kind.entry(1);
    WriteText(sheet, 1, A, TrimBlanks(first.KindName));
    WriteText(sheet, 2, C, " " + TrimBlanks(first.MaterialName));
    WriteNumber(sheet, numbers, 2, F, kind.count());
    WriteText(sheet, 2, H, " " + SingleText(first.SpecGrav));
    for (int m = 1; m <= kind.count(); ++m) {
      const TubeRecord e = kind.entry(m);
      const int row = m + kFirstEntryRow - 1;
      WriteNumber(sheet, numbers, row, A, e.EntryNo);
      WriteText(sheet, row, B, TrimBlanks(e.NominalSize));
      WriteNumber(sheet, numbers, row, C, SingleValue(e.OuterDiam));
      WriteNumber(sheet, numbers, row, D, SingleValue(e.InnerDiam));
      WriteNumber(sheet, numbers, row, F, SingleValue(e.BoreArea));
      WriteNumber(sheet, numbers, row, G, SingleValue(e.WeightPerM));
      WriteNumber(sheet, numbers, row, H, SingleValue(e.BoreArea) / kAreaColumnScale);
      WriteNumber(sheet, numbers, row, I, SingleValue(e.Roughness));
      WriteNumber(sheet, numbers, row, J, SingleValue(e.SpecGrav));
    }
    closed = Xlsx().workbook_close(book);
  }
  if (closed != LXW_NO_ERROR || !numbers.Apply(scratch) || file.Commit() != FileStatus::Ok) return refused;
  return {};
}

bool ReadKindWorkbook(const QString& path, PipeKind& kind, QString& problem, QStringList& remarks) {
  kind = PipeKind();
  remarks.clear();
  XlsxSheet sheet;
  if (!ReadXlsxSheet(path, QString::fromLatin1(kSheetName), sheet, problem)) {
    problem = kRefused + problem;
    return false;
  }
  TubeRecord common;
  if (!ReadName(sheet, QStringLiteral("A1"), kKindNameWidth, common.KindName)) {
    problem = CellProblem(QStringLiteral("A1"), QStringLiteral("πρέπει να έχει την Ονομασία του Τύπου Σωλήνων (έως 78 χαρακτήρες)"));
    return false;
  }
  if (!ReadName(sheet, QStringLiteral("C2"), kMaterialNameWidth, common.MaterialName)) {
    problem = CellProblem(QStringLiteral("C2"), QStringLiteral("πρέπει να έχει το Υλικό των Σωλήνων (έως 30 χαρακτήρες)"));
    return false;
  }
  if (!ReadFloat(sheet, QStringLiteral("H2"), common.SpecGrav)) {
    problem = CellProblem(QStringLiteral("H2"), QStringLiteral("πρέπει να έχει το Ειδικό Βάρος του Υλικού"));
    return false;
  }
  // The entries are the rows present, whatever F2 says: a row added or removed in the workbook
  // is neither dropped nor made up.
  int lastRow = kFirstEntryRow - 1;
  while (RowHasEntry(sheet, lastRow + 1)) ++lastRow;
  const int count = lastRow - kFirstEntryRow + 1;
  if (count == 0) {
    problem = kRefused + QStringLiteral("Γραμμή %1 : Δεν υπάρχει καμία Καταχώρηση (οι Καταχωρήσεις αρχίζουν από τη Γραμμή %1)")
                             .arg(kFirstEntryRow);
    return false;
  }
  if (count > kMaxPipeKindEntries) {
    problem = kRefused + QStringLiteral("Γραμμή %1 : Ο Τύπος Σωλήνων δέχεται έως %2 Καταχωρήσεις")
                             .arg(kFirstEntryRow + kMaxPipeKindEntries)
                             .arg(kMaxPipeKindEntries);
    return false;
  }
  if (const int stray = FirstEntryRowBelow(sheet, lastRow + 1)) {
    problem = kRefused + QStringLiteral("Γραμμή %1 : Βρίσκεται κάτω από την κενή Γραμμή %2 (διαγράψτε την κενή Γραμμή)")
                             .arg(stray)
                             .arg(lastRow + 1);
    return false;
  }
  PipeKind read;
  std::vector<int> areaRows;
  bool renumbered = false;
  for (int m = 1; m <= count; ++m) {
    const int row = m + kFirstEntryRow - 1;
    TubeRecord e = common;
    // The number of an entry is its place, as after an insertion or a deletion in the editor.
    e.EntryNo = static_cast<int16_t>(m);
    int number = 0;
    if (!ReadWhole(sheet, Reference(A, row), 1, kMaxPipeKindEntries, number) || number != m) renumbered = true;
    e.NominalSize = TrimBlanks(sheet.cell(Reference(B, row)).text.trimmed().toStdString());
    const std::pair<Column, float*> numbers[] = {{C, &e.OuterDiam}, {D, &e.InnerDiam}, {G, &e.WeightPerM}, {I, &e.Roughness}};
    for (const auto& [column, field] : numbers) {
      if (!ReadFloat(sheet, Reference(column, row), *field)) {
        problem = CellProblem(Reference(column, row), QStringLiteral("δεν περιέχει αποδεκτό αριθμό"));
        return false;
      }
    }
    // A density of its own on the row, else the kind's.
    if (Filled(sheet, J, row) && !ReadFloat(sheet, Reference(J, row), e.SpecGrav)) {
      problem = CellProblem(Reference(J, row), QStringLiteral("δεν περιέχει αποδεκτό αριθμό"));
      return false;
    }
    const RowArea area = AreaOfRow(sheet, row, e);
    if (area == RowArea::Unreadable) {
      problem = CellProblem(Reference(F, row), QStringLiteral("δεν περιέχει αποδεκτό αριθμό"));
      return false;
    }
    if (std::optional<TubeEntryProblem> wrong = CheckTubeEntry(e)) {
      problem = kRefused + QStringLiteral("Γραμμή %1 : %2").arg(row).arg(QString::fromStdString(wrong->text));
      return false;
    }
    if (area == RowArea::Mismatch) {
      problem = kRefused + QStringLiteral("Γραμμή %1 : Η Διατομή < F%1 > δεν αντιστοιχεί στην Εσωτερική Διάμετρο < D%1 > "
                                         "(π·d²/4). Διορθώστε το ένα από τα δύο κελιά, ή αφήστε κενό το < F%1 > "
                                         "για να υπολογισθεί η Διατομή από τη Διάμετρο")
                              .arg(row);
      return false;
    }
    if (area == RowArea::FromBore) areaRows.push_back(row);
    read.Put(m, e);
  }
  int promised = 0;
  if (!ReadWhole(sheet, QStringLiteral("F2"), 0, INT_MAX, promised) || promised != count) {
    const QString said = sheet.cell(QStringLiteral("F2")).text.trimmed();
    remarks << QStringLiteral("Διαβάστηκαν %1 Καταχωρήσεις (Γραμμές %2 έως %3), ενώ το κελί < F2 > %4")
                   .arg(count)
                   .arg(kFirstEntryRow)
                   .arg(lastRow)
                   .arg(said.isEmpty() ? QStringLiteral("είναι κενό") : QStringLiteral("γράφει < %1 >").arg(said));
  }
  if (!areaRows.empty())
    remarks << QStringLiteral("Η Διατομή υπολογίσθηκε από την Εσωτερική Διάμετρο (π·d²/4) %1").arg(RowsText(areaRows));
  if (renumbered)
    remarks << QStringLiteral("Οι α/α της στήλης A δεν ακολουθούσαν τις Γραμμές : οι Καταχωρήσεις αριθμήθηκαν 1 έως %1 κατά σειρά")
                   .arg(count);
  kind = std::move(read);
  return true;
}

}  // namespace flumen
