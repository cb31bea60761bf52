// The workbook exchange: export then import gives the same kind file byte for byte, into the
// replaced kind or a new one; a workbook with anything wrong is refused before any file changes.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <xlsxwriter.h>
#include <zip.h>

#include "tubolex/FrmXL_RW.h"
#include "tubolex/kind_workbook.h"
#include "interrupted_files.h"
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

// A workbook written cell by cell, the way another program might lay it out.
struct Cell {
  int row, column;  // from 0
  const char* text;
  double number;
};
QString WriteCells(const TubolexFixture& t, const char* name, const std::vector<Cell>& cells) {
  const std::string path = (t.folder / name).string();
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  for (const Cell& c : cells) {
    if (c.text) worksheet_write_string(sheet, c.row, c.column, c.text, nullptr);
    else worksheet_write_number(sheet, c.row, c.column, c.number, nullptr);
  }
  workbook_close(book);
  return QString::fromStdString(path);
}

void AddPart(zip_t* archive, const char* name, const std::string& text) {
  char* copy = static_cast<char*>(malloc(text.size()));
  memcpy(copy, text.data(), text.size());
  zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1);
  zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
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
    const QString workbook = QString::fromStdString((t.folder / "XLFiles" / "kind.xlsx").string());
    t.workbooks.push_back(workbook);
    RunExchange(false);
    form->CmdMakeXL->click();
    QVERIFY(QFileInfo::exists(workbook));
    QVERIFY(t.startFolders.at(0).endsWith(QStringLiteral("/XLFiles/0001.xlsx")));

    // Into a new kind: the first free number, the same bytes.
    t.workbooks.push_back(workbook);
    RunExchange(true);
    form->CmdMakeXL->click();
    QCOMPARE(t.Kind(2), original);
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
    QCOMPARE(t.presenter.shown.back().style, box::kYesNoCritical);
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
    QVERIFY(WriteKindWorkbook(workbook, kind).isEmpty());
    QCOMPARE(elsewhere.ReadBytes("victim"), std::string("untouched"));
    PipeKind back;
    QString problem;
    QVERIFY(ReadKindWorkbook(workbook, back, problem));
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
        {WriteCells(t, "short.xlsx", head), "< A7 >"},  // F2 promises two rows
        {WriteCells(t, "nocount.xlsx", {{0, 0, "Κ", 0}, {1, 2, " STEEL", 0}, {1, 7, " 7850", 0}}), "< F2 >"},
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
    QVERIFY2(ReadKindWorkbook(QString::fromStdString(path), kind, problem), qPrintable(problem));
    QCOMPARE(kind.count(), 1);
    const TubeRecord e = kind.entry(1);
    QCOMPARE(e.KindName, std::string("Χαλκοσωλήνες"));
    QCOMPARE(e.MaterialName, std::string("COPPER"));
    QCOMPARE(e.NominalSize, std::string("15"));
    QCOMPARE(e.OuterDiam, 15.0f);
    QCOMPARE(e.WeightPerM, 0.392f);
    QCOMPARE(e.Roughness, 0.0015f);
    QCOMPARE(e.SpecGrav, 8900.5f);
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
