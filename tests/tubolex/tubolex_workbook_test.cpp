// The workbook exchange: export then import gives the same kind file byte for byte, into the
// replaced kind or a new one; a workbook with anything wrong is refused before any file changes.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstdio>
#include <functional>

#include "common/c_numbers.h"
#include "common/program_settings.h"
#include "tubolex/FrmXL_RW.h"
#include "interrupted_files.h"
#include "tubolex/kind_workbook.h"
#include "tubolex/xlsx_cells.h"
#include "tubolex_fixture.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

// A kind with values that do not print short, and a density of its own on one entry.
Bytes WriteAwkwardKind(TubolexFixture& t, int number) {
  std::vector<TubeRecord> records = {Entry("Χαλυβδοσωλήνες EN 10255 (M)", 1, "DN15", 21.345f, 16.1f),
                                     Entry("Χαλυβδοσωλήνες EN 10255 (M)", 2, "1/2\"", 26.9f, 21.7f),
                                     Entry("Χαλυβδοσωλήνες EN 10255 (M)", 3, "15", 33.7f, 27.3f)};
  records[0].WeightPerM = 1.0f / 3.0f;
  records[1].Roughness = 0.0015f;
  records[2].SpecGrav = 7851.25f;
  records[2].BoreArea = 585.3553f;
  const Bytes bytes = EncodeRecords(records);
  t.folder.WriteBytes(PipeLibraryFileName(number), bytes);
  return bytes;
}

// Runs the exchange dialog: `import` chooses the second option and the replaced file (none: a
// new kind), then Go.
void RunExchange(bool import, const QString& replaced = QString()) {
  TubolexFixture::OnNextModal([import, replaced](QWidget* modal) {
    auto* dialog = qobject_cast<FrmXL_RW*>(modal);
    QVERIFY(dialog);
    if (import) {
      dialog->Opt2->click();
      dialog->Combo1->setCurrentIndex(replaced.isEmpty() ? 0 : dialog->Combo1->findText(replaced));
    }
    dialog->CmdGo->click();
    if (dialog->isVisible()) dialog->close();
  });
}

// The kind chosen exported through the dialog as XLFiles/kind.xlsx, whose path is given.
QString ExportChosenKind(TubolexFixture& t, FrmTube* form) {
  const QString workbook = QString::fromStdString((t.folder / "XLFiles" / "kind.xlsx").string());
  t.workbooks.push_back(workbook);
  RunExchange(false);
  form->CmdMakeXL->click();
  return workbook;
}

// A workbook written cell by cell, the way another program might lay it out.
struct Cell {
  int row, column;  // from 0
  const char* text;
  double number;
};
QString WriteCells(const TubolexFixture& t, const char* name, const std::vector<Cell>& cells) {
  const std::string path = (t.folder / name).string();
  // libxlsxwriter prints numbers as LC_NUMERIC says, which a Greek desktop sets to ",".
  const CNumbersInThisThread numbers;
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  for (const Cell& c : cells) {
    if (c.text) worksheet_write_string(sheet, c.row, c.column, c.text, nullptr);
    else worksheet_write_number(sheet, c.row, c.column, c.number, nullptr);
  }
  workbook_close(book);
  return QString::fromStdString(path);
}

// A workbook as a user leaves it after editing: the cells of `from`, changed by `edit`, saved
// as `name`.
using SheetCells = QMap<QString, XlsxCell>;
QString EditWorkbook(const TubolexFixture& t, const QString& from, const char* name, const std::function<void(SheetCells&)>& edit) {
  XlsxSheet sheet;
  QString problem;
  if (!ReadXlsxSheet(from, QStringLiteral("Sheet1"), sheet, problem)) qFatal("%s", qPrintable(problem));
  SheetCells cells;
  for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) cells.insert(it.key(), it.value());
  edit(cells);
  const std::string path = (t.folder / name).string();
  // libxlsxwriter prints numbers as LC_NUMERIC says, which a Greek desktop sets to ",".
  const CNumbersInThisThread numbers;
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* out = workbook_add_worksheet(book, "Sheet1");
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    const lxw_row_t row = static_cast<lxw_row_t>(it.key().mid(1).toInt() - 1);
    const lxw_col_t column = static_cast<lxw_col_t>(it.key().at(0).unicode() - u'A');
    if (it.value().isNumber) worksheet_write_number(out, row, column, it.value().text.toDouble(), nullptr);
    else worksheet_write_string(out, row, column, it.value().text.toUtf8().constData(), nullptr);
  }
  workbook_close(book);
  return QString::fromStdString(path);
}
XlsxCell Number(double value) { return {QString::number(value, 'g', 17), true}; }
XlsxCell Text(const char* text) { return {QString::fromUtf8(text), false}; }
// The user deletes a row: the rows below move up one.
void DeleteRow(SheetCells& cells, int row) {
  SheetCells moved;
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    const int r = it.key().mid(1).toInt();
    if (r == row) continue;
    moved.insert(r > row ? it.key().left(1) + QString::number(r - 1) : it.key(), it.value());
  }
  cells = moved;
}
// A size typed below the last, without its area.
void AddRow9(SheetCells& c) {
  c["A9"] = Number(4);
  c["B9"] = Text("DN32");
  c["C9"] = Number(42.4);
  c["D9"] = Number(36);
  c["G9"] = Number(3.1);
  c["I9"] = Number(0.045);
}
void ClearRow(SheetCells& cells, int row) {
  for (const char column : std::string("ABCDEFGHIJ")) cells.remove(QChar(column) + QString::number(row));
}

void AddPart(zip_t* archive, const char* name, const std::string& text) {
  char* copy = static_cast<char*>(malloc(text.size()));
  memcpy(copy, text.data(), text.size());
  zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1);
  zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
}

// A part of a workbook as its zip holds it.
std::string ReadPart(const QString& workbook, const char* name) {
  int error = 0;
  zip_t* archive = zip_open(workbook.toUtf8().constData(), ZIP_RDONLY, &error);
  if (!archive) return {};
  std::string text;
  zip_stat_t stat;
  if (zip_stat(archive, name, 0, &stat) == 0) {
    text.resize(stat.size);
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (file && zip_fread(file, text.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) text.clear();
    if (file) zip_fclose(file);
  }
  zip_discard(archive);
  return text;
}

// The start tag and the value of a cell of a worksheet part, as they stand in its XML.
std::string CellTag(const std::string& sheet, const std::string& reference) {
  const size_t at = sheet.find("<c r=\"" + reference + "\"");
  return at == std::string::npos ? "" : sheet.substr(at, sheet.find('>', at) - at);
}
std::string CellValue(const std::string& sheet, const std::string& reference) {
  const size_t at = sheet.find("<c r=\"" + reference + "\"");
  const size_t value = sheet.find("<v>", at);
  return at == std::string::npos ? "" : sheet.substr(value + 3, sheet.find("</v>", value) - value - 3);
}

// A spreadsheet's sheet password as the file keeps it: the short hash of the workbook formats.
std::string SheetPasswordHash(const std::string& password) {
  uint16_t hash = 0;
  for (size_t i = password.size(); i > 0; --i) {
    hash = static_cast<uint16_t>(((hash >> 14) & 0x01) | ((hash << 1) & 0x7fff));
    hash ^= static_cast<uint8_t>(password[i - 1]);
  }
  hash = static_cast<uint16_t>(((hash >> 14) & 0x01) | ((hash << 1) & 0x7fff));
  hash ^= static_cast<uint16_t>(password.size());
  hash ^= 0xCE4B;
  char text[8];
  std::snprintf(text, sizeof text, "%4X", hash);
  return text;
}

// Sizes on rows 6 onward, those of `withoutArea` without their area.
QString KindRows(const TubolexFixture& t, const char* name, int rows, const std::function<bool(int row)>& withoutArea) {
  std::vector<Cell> cells = {{0, 0, "Κ", 0}, {1, 2, " STEEL", 0}, {1, 5, nullptr, double(rows)}, {1, 7, " 7850", 0}};
  for (int r = 6; r < 6 + rows; ++r) {
    for (Cell c : {Cell{r - 1, 0, nullptr, double(r - 5)}, Cell{r - 1, 1, "DN15", 0}, Cell{r - 1, 2, nullptr, 21.3},
                   Cell{r - 1, 3, nullptr, 16.1}, Cell{r - 1, 6, nullptr, 1.2}, Cell{r - 1, 8, nullptr, 0.045}})
      cells.push_back(c);
    if (!withoutArea(r)) cells.push_back({r - 1, 5, nullptr, 203.58});
  }
  return WriteCells(t, name, cells);
}

}  // namespace

class TubolexWorkbookTest : public QObject {
  Q_OBJECT
 private slots:
  void exportThenImportGivesTheSameBytes() {
    TubolexFixture t;
    const Bytes original = WriteAwkwardKind(t, 1);
    t.folder.WriteBytes("0003.ftb", std::string(147, 'x'));
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    const QString workbook = ExportChosenKind(t, form);
    QVERIFY(QFileInfo::exists(workbook));
    QVERIFY(t.startFolders.at(0).endsWith(QStringLiteral("/XLFiles/0001.xlsx")));
    // A word that it was written, naming the workbook and its folder.
    QCOMPARE(t.presenter.shown.back().style, box::kOkInformation);
    QCOMPARE(t.LastText(), JoinLines({"... Ο Τύπος Σωλήνων γράφτηκε στο Αρχείο :", "< kind.xlsx >",
                                      "Φάκελος : < " + (t.folder / "XLFiles").string() + " >"}));
    // A workbook that cannot be written is said as such, and nothing is said to be written.
    t.workbooks.push_back(QString::fromStdString((t.folder / "0003.ftb" / "kind.xlsx").string()));
    RunExchange(false);
    form->CmdMakeXL->click();
    QCOMPARE(t.presenter.shown.back().style, box::kOkExclamation);
    QCOMPARE(t.presenter.shown.back().title, std::string("Η δημιουργία Αρχείου Φύλλου Εργασίας (.xlsx), ΔΕΝ ΕΙΝΑΙ ΔΥΝΑΤΗ"));

    // Into a new kind: the first free number, the same bytes, and the file it went to said.
    t.workbooks.push_back(workbook);
    RunExchange(true);
    form->CmdMakeXL->click();
    QCOMPARE(t.Kind(2), original);
    QCOMPARE(t.LastText(), JoinLines({"!! Ο Τύπος Σωλήνων γράφτηκε στο Αρχείο < 0002.ftb > !!"}));
    QCOMPARE(form->CboKind->count(), 2);
    QCOMPARE(form->editor().CurrentKind, 1);

    // In place of a kind, after the question.
    form->Text2->setText(QStringLiteral("ΑΛΛΟ"));
    form->ChkAutoSave->click();
    form->CmdNext->click();  // the kind on screen changes first
    QVERIFY(t.Kind(1) != original);
    t.workbooks.push_back(workbook);
    t.presenter.Queue(MessageReply::Yes);
    RunExchange(true, QStringLiteral("0001.ftb"));
    form->CmdMakeXL->click();
    QCOMPARE(t.presenter.shown.at(t.presenter.shown.size() - 2).style, box::kYesNoCritical);  // then the notice
    QCOMPARE(t.Kind(1), original);
    QCOMPARE(form->Text2->text(), QStringLiteral("DN15"));  // shown anew
    QCOMPARE(t.Shown(), QStringLiteral("1"));
  }

  // The workbook replaces its file through a scratch file of its own: a link planted where an
  // earlier version put its scratch file is not followed, and nothing is left beside it.
  void aWorkbookIsWrittenThroughNoPlantedLink() {
    TubolexFixture t;
    WriteAwkwardKind(t, 1);
    PipeKind kind;
    QCOMPARE(PipeKind::Load(t.folder / "0001.ftb", kind), FileStatus::Ok);
    TempFolder elsewhere;
    elsewhere.WriteBytes("victim", "untouched");
    std::filesystem::create_symlink(elsewhere / "victim", t.folder / "kind.xlsx.@@@");
    const QString workbook = QString::fromStdString((t.folder / "kind.xlsx").string());
    QVERIFY(WriteKindWorkbook(workbook, kind, kDefaultWorkbookPassword).isEmpty());
    QCOMPARE(elsewhere.ReadBytes("victim"), std::string("untouched"));
    PipeKind back;
    QString problem;
    QStringList remarks;
    QVERIFY(ReadKindWorkbook(workbook, back, problem, remarks));
    QCOMPARE(back.bytes(), kind.bytes());
    QVERIFY(!HoldsReplacementFiles(t.folder.path()));
  }

  void aBadWorkbookIsRefusedWithTheKindsUntouched() {
    TubolexFixture t;
    const Bytes original = t.WriteKind(1, "Κ", 2);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    const std::vector<Cell> head = {{0, 0, "Κ", 0}, {1, 2, " STEEL", 0}, {1, 5, nullptr, 2}, {1, 7, " 7850", 0},
                                              {5, 0, nullptr, 1}, {5, 1, "DN15", 0}, {5, 2, nullptr, 21.3}, {5, 3, nullptr, 16.1},
                                              {5, 5, nullptr, 204}, {5, 6, nullptr, 1.2}, {5, 8, nullptr, 0.045}};
    struct Case {
      QString workbook;
      std::string says;
    };
    std::vector<Cell> boreTooWide(head);
    for (Cell c : {Cell{6, 0, nullptr, 2}, Cell{6, 1, "DN20", 0}, Cell{6, 2, nullptr, 26.9}, Cell{6, 3, nullptr, 27.0},
                   Cell{6, 5, nullptr, 370}, Cell{6, 6, nullptr, 1.5}, Cell{6, 8, nullptr, 0.045}})
      boreTooWide.push_back(c);
    const std::string notAZip = (t.folder / "note.xlsx").string();
    t.folder.WriteBytes("note.xlsx", "plain text");
    const Case cases[] = {
        {WriteCells(t, "norows.xlsx", {{0, 0, "Κ", 0}, {1, 2, " STEEL", 0}, {1, 5, nullptr, 2}, {1, 7, " 7850", 0}}),
         "Γραμμή 6 : Δεν υπάρχει καμία Καταχώρηση"},
        {WriteCells(t, "wide.xlsx", boreTooWide), "Γραμμή 7 : Η Εσωτερική Διάμετρος"},
        {QString::fromStdString(notAZip), "δεν είναι Βιβλίο Εργασίας"},
    };
    for (const Case& c : cases) {
      t.workbooks.push_back(c.workbook);
      const int boxes = t.Boxes();
      RunExchange(true, QStringLiteral("0001.ftb"));
      form->CmdMakeXL->click();
      QCOMPARE(t.Boxes(), boxes + 1);  // the refusal alone: nothing was asked
      QVERIFY2(t.LastText().find(c.says) != std::string::npos, t.LastText().c_str());
      QCOMPARE(t.Kind(1), original);
      QVERIFY(!t.Exists(2));
    }
  }

  void anotherProgramsWorkbookIsRead() {
    // Inline strings, numbers kept as text with a comma, and a sheet that is not the first.
    TubolexFixture t;
    const std::string path = (t.folder / "other.xlsx").string();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    AddPart(archive, "xl/workbook.xml",
            R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
            R"(<sheet name="Notes" sheetId="1" r:id="rId1"/><sheet name="Sheet1" sheetId="2" r:id="rId2"/></sheets></workbook>)");
    AddPart(archive, "xl/_rels/workbook.xml.rels",
            R"(<Relationships><Relationship Id="rId1" Target="worksheets/notes.xml"/>)"
            R"(<Relationship Id="rId2" Target="/xl/worksheets/data.xml"/></Relationships>)");
    AddPart(archive, "xl/worksheets/notes.xml", R"(<worksheet><sheetData/></worksheet>)");
    AddPart(archive, "xl/worksheets/data.xml",
            R"(<worksheet><sheetData>)"
            R"(<row r="1"><c r="A1" t="inlineStr"><is><r><t>Χαλκο</t></r><r><t>σωλήνες</t></r></is></c></row>)"
            R"(<row r="2"><c r="C2" t="inlineStr"><is><t> COPPER</t></is></c><c r="F2"><v>1</v></c>)"
            R"(<c r="H2" t="str"><v> 8900,5</v></c></row>)"
            R"(<row r="6"><c r="A6"><v>1</v></c><c r="B6"><v>15</v></c><c r="C6" t="str"><v>15</v></c>)"
            R"(<c r="D6"><v>13</v></c><c r="F6"><v>132.73</v></c><c r="G6" t="inlineStr"><is><t>0,392</t></is></c>)"
            R"(<c r="I6"><v>1.5E-3</v></c></row></sheetData></worksheet>)");
    QCOMPARE(zip_close(archive), 0);
    PipeKind kind;
    QString problem;
    QStringList remarks;
    QVERIFY2(ReadKindWorkbook(QString::fromStdString(path), kind, problem, remarks), qPrintable(problem));
    QCOMPARE(kind.count(), 1);
    QCOMPARE(remarks, QStringList());
    const TubeRecord e = kind.entry(1);
    QCOMPARE(e.KindName, std::string("Χαλκοσωλήνες"));
    QCOMPARE(e.MaterialName, std::string("COPPER"));
    QCOMPARE(e.NominalSize, std::string("15"));
    QCOMPARE(e.OuterDiam, 15.0f);
    QCOMPARE(e.WeightPerM, 0.392f);
    QCOMPARE(e.Roughness, 0.0015f);
    QCOMPARE(e.SpecGrav, 8900.5f);
  }

  // An exported kind edited in the workbook and imported in place of its file: what the file
  // holds afterwards, or the refusal with the file untouched.
  void editsInTheWorkbookReachTheKindFile() {
    TubolexFixture t;
    const std::vector<TubeRecord> sizes = {Entry("Κ", 1, "DN15", 21.3f, 16.1f), Entry("Κ", 2, "DN20", 26.9f, 20.0f),
                                           Entry("Κ", 3, "DN25", 33.7f, 27.3f)};
    const Bytes original = EncodeRecords(sizes);
    t.folder.WriteBytes("0001.ftb", original);
    PipeKind kind;
    QCOMPARE(PipeKind::Load(t.folder / "0001.ftb", kind), FileStatus::Ok);
    const QString exported = QString::fromStdString((t.folder / "kind.xlsx").string());
    QCOMPARE(WriteKindWorkbook(exported, kind, kDefaultWorkbookPassword), QString());
    FrmTube* form = t.Start();

    struct Size {
      const char* label;
      float bore, area;
    };
    const Size dn15{"DN15", 16.1f, sizes[0].BoreArea}, dn20{"DN20", 20.0f, sizes[1].BoreArea},
        dn25{"DN25", 27.3f, sizes[2].BoreArea};
    struct Case {
      const char* what;
      std::function<void(SheetCells&)> edit;
      std::vector<Size> after;  // empty: refused, the file as it was
      std::vector<const char*> says;  // in the refusal, or in the notice after the import
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](SheetCells&) {}, {dn15, dn20, dn25}, {}},
        {"bore changed", [](SheetCells& c) { c["D7"] = Number(19.6); }, {dn15, {"DN20", 19.6f, 302}, dn25},
         {"Η Διατομή υπολογίσθηκε από την Εσωτερική Διάμετρο (π·d²/4) στις Γραμμές : 7"}},
        {"bore and area changed together",
         [](SheetCells& c) {
           c["D7"] = Number(19.6);
           c["F7"] = Number(301.72);
         },
         {dn15, {"DN20", 19.6f, 301.72f}, dn25}, {}},
        {"area changed alone", [](SheetCells& c) { c["F7"] = Number(300); }, {},
         {"Γραμμή 7 : Η Διατομή < F7 > δεν αντιστοιχεί στην Εσωτερική Διάμετρο < D7 >"}},
        {"area emptied", [](SheetCells& c) { c.remove("F7"); }, {dn15, {"DN20", 20.0f, 314}, dn25}, {"Γραμμές : 7"}},
        {"row added", AddRow9,
         {dn15, dn20, dn25, {"DN32", 36.0f, 1018}},
         {"Διαβάστηκαν 4 Καταχωρήσεις (Γραμμές 6 έως 9), ενώ το κελί < F2 > γράφει < 3 >", "Γραμμές : 9"}},
        {"row added with its area and the count",
         [](SheetCells& c) {
           AddRow9(c);
           c["F2"] = Number(4);
           c["F9"] = Number(1017.88);
         },
         {dn15, dn20, dn25, {"DN32", 36.0f, 1017.88f}}, {}},
        {"row removed", [](SheetCells& c) { DeleteRow(c, 7); }, {dn15, dn25},
         {"Διαβάστηκαν 2 Καταχωρήσεις (Γραμμές 6 έως 7), ενώ το κελί < F2 > γράφει < 3 >",
          "οι Καταχωρήσεις αριθμήθηκαν 1 έως 2 κατά σειρά"}},
        {"row emptied between two", [](SheetCells& c) { ClearRow(c, 7); }, {},
         {"Γραμμή 8 : Βρίσκεται κάτω από την κενή Γραμμή 7"}},
        {"bore above the outside", [](SheetCells& c) { c["D7"] = Number(27); }, {},
         {"Γραμμή 7 : Η Εσωτερική Διάμετρος πρέπει να είναι μικρότερη από την Εξωτερική"}},
        {"roughness negative", [](SheetCells& c) { c["I8"] = Number(-0.01); }, {}, {"Γραμμή 8 : Η < Τραχύτητα >"}},
        {"bore not a number", [](SheetCells& c) { c["D7"] = Text("20 mm"); }, {}, {"Το κελί < D7 > δεν περιέχει αποδεκτό αριθμό"}},
    };
    int n = 0;
    for (const Case& c : cases) {
      const QByteArray what(c.what);
      t.folder.WriteBytes("0001.ftb", original);
      t.workbooks.push_back(EditWorkbook(t, exported, ("case" + std::to_string(++n) + ".xlsx").c_str(), c.edit));
      const int boxes = t.Boxes();
      if (!c.after.empty()) t.presenter.Queue(MessageReply::Yes);
      RunExchange(true, QStringLiteral("0001.ftb"));
      form->CmdMakeXL->click();
      QVERIFY2(!t.Exists(2), what);
      if (c.after.empty()) {
        QVERIFY2(t.Boxes() == boxes + 1, what);  // the refusal alone
        QVERIFY2(t.presenter.shown.back().style == box::kOkExclamation, what);
        QVERIFY2(t.Kind(1) == original, what);
      } else {
        QVERIFY2(t.Boxes() == boxes + 2, what);  // the question, then the notice of the file written
        QVERIFY2(t.presenter.shown.back().style == box::kOkInformation, what);
        QVERIFY2(t.LastText().find("< 0001.ftb >") != std::string::npos, what);
        PipeKind now;
        QVERIFY2(PipeKind::Load(t.folder / "0001.ftb", now) == FileStatus::Ok, what);
        QVERIFY2(now.count() == static_cast<int>(c.after.size()), what);
        for (int m = 1; m <= now.count(); ++m) {
          const TubeRecord e = now.entry(m);
          const Size& want = c.after[m - 1];
          QVERIFY2(e.EntryNo == m && e.NominalSize == want.label, what);
          QVERIFY2(e.InnerDiam == want.bore && e.BoreArea == want.area, what);
          QVERIFY2(e.KindName == "Κ" && e.MaterialName == "STEEL" && e.SpecGrav == 7850, what);
        }
      }
      for (const char* says : c.says)
        QVERIFY2(t.LastText().find(says) != std::string::npos, (std::string(c.what) + ": " + t.LastText()).c_str());
    }
  }

  // The exported workbook keeps every single as its shortest decimal, and its headings are
  // protected with the WorkbookPassword setting while its values stay open to editing.
  void theExportHoldsTheSinglesAndProtectsItsHeadingsWithTheSetting() {
    TubolexFixture t;
    WriteAwkwardKind(t, 1);
    t.folder.WriteBytes("Flumen.ini", "WorkbookPassword=(*11112222*)\n");
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    const QString workbook = ExportChosenKind(t, form);
    const std::string sheet = ReadPart(workbook, "xl/worksheets/sheet1.xml");
    QCOMPARE(CellValue(sheet, "C6"), std::string("21.345"));
    QCOMPARE(CellValue(sheet, "G6"), std::string("0.33333334"));
    QCOMPARE(CellValue(sheet, "I7"), std::string("0.0015"));
    QCOMPARE(CellValue(sheet, "F8"), std::string("585.3553"));
    QCOMPARE(CellValue(sheet, "J8"), std::string("7851.25"));

    const size_t protection = sheet.find("<sheetProtection");
    QVERIFY(protection != std::string::npos);
    const std::string tag = sheet.substr(protection, sheet.find('>', protection) - protection);
    QVERIFY2(tag.find("password=\"" + SheetPasswordHash("(*11112222*)") + "\"") != std::string::npos, tag.c_str());
    QVERIFY2(tag.find("insertRows=\"0\"") != std::string::npos && tag.find("deleteRows=\"0\"") != std::string::npos,
             tag.c_str());  // rows may be inserted and deleted
    // A value's cell takes an unlocked style; a heading's stays locked.
    const std::string styles = ReadPart(workbook, "xl/styles.xml");
    const std::string xfs = styles.substr(styles.find("<cellXfs"), styles.find("</cellXfs>") - styles.find("<cellXfs"));
    auto locked = [&xfs](const std::string& cellTag) {
      const size_t at = cellTag.find(" s=\"");
      const int index = at == std::string::npos ? 0 : std::stoi(cellTag.substr(at + 4));
      size_t xf = xfs.find("<xf ");
      for (int k = 0; k < index; ++k) xf = xfs.find("<xf ", xf + 1);
      const std::string one = xfs.substr(xf, xfs.find("<xf ", xf + 1) - xf);
      return one.find("locked=\"0\"") == std::string::npos;
    };
    QVERIFY(!locked(CellTag(sheet, "D7")));
    QVERIFY(!locked(CellTag(sheet, "A1")));
    QVERIFY(locked(CellTag(sheet, "B5")));
  }

  // The import's word on rows whose area it computed names runs of rows, or their count when the
  // runs are many, so that the box fits the screen.
  void computedAreasAreToldInRunsOrAsACount() {
    TubolexFixture t;
    struct Case {
      const char* name;
      int rows;
      std::function<bool(int)> withoutArea;
      QString says;
    };
    const Case cases[] = {
        {"one.xlsx", 3, [](int r) { return r == 7; }, QStringLiteral("στις Γραμμές : 7")},
        {"runs.xlsx", 40, [](int r) { return r <= 20 || r == 22 || r >= 24; },
         QStringLiteral("στις Γραμμές : 6 έως 20, 22, 24 έως 45")},
        {"all.xlsx", 2000, [](int) { return true; }, QStringLiteral("στις Γραμμές : 6 έως 2005")},
        {"every-other.xlsx", 300, [](int r) { return r % 2 == 0; },
         QStringLiteral("σε 150 Γραμμές, από τη Γραμμή 6 έως τη Γραμμή 304")},
    };
    for (const Case& c : cases) {
      PipeKind kind;
      QString problem;
      QStringList remarks;
      QVERIFY2(ReadKindWorkbook(KindRows(t, c.name, c.rows, c.withoutArea), kind, problem, remarks), qPrintable(problem));
      QCOMPARE(kind.count(), c.rows);
      QCOMPARE(remarks, QStringList{QStringLiteral("Η Διατομή υπολογίσθηκε από την Εσωτερική Διάμετρο (π·d²/4) ") + c.says});
    }
  }

  void withoutAChosenKindOnlyTheImportIsOffered() {
    TubolexFixture t;
    t.WriteKind(1, "Κ", 2);
    t.WriteKind(12, "Λ", 2);
    FrmTube* form = t.Start();
    TubolexFixture::OnNextModal([&t](QWidget* modal) {
      auto* dialog = qobject_cast<FrmXL_RW*>(modal);
      QVERIFY(!dialog->Opt1->isEnabled());
      QVERIFY(dialog->Opt2->isChecked());
      dialog->Opt2->click();
      QCOMPARE(dialog->Combo1->count(), 3);  // a new kind, then every kind file once
      QCOMPARE(dialog->Combo1->itemText(2), QStringLiteral("0012.ftb"));
      dialog->CmdGo->click();  // the file choice cancelled: the dialog stays
      QVERIFY(dialog->isVisible());
      QVERIFY(QFileInfo(QString::fromStdString((t.folder / "XLFiles").string())).isDir());
      dialog->close();
    });
    form->CmdMakeXL->click();
    QCOMPARE(t.Boxes(), 0);
  }
};

QTEST_MAIN(TubolexWorkbookTest)
#include "tubolex_workbook_test.moc"
