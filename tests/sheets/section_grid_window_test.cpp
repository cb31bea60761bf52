// The section grid as the user reaches it from the main menu: filled from the sections, typed
// into, checked, written and compared on the way out; rows inserted and deleted, the grid's own
// save and retrieve, and the revival of an unfinished grid edit at start.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

#include "sheets/FrmERR.h"
#include "sheets_fixture.h"
#include "typed_numbers.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

constexpr size_t kNameOffset = 251;  // where the name lies in a section record
const char kNotAvailable[] = "ΔΕΝ είναι ακόμη διαθέσιμη";

std::string NameAt(const std::string& bytes, int record) {
  return bytes.substr(size_t(record - 1) * SectionRecord::kSize + kNameOffset, 7);
}

std::vector<SectionRecord> FiveClosedSections() {
  return GridNetwork(true, {{"ANT", "1"}, {"1", "2"}, {"2", "3"}, {"3", "ANT"}, {"2", "ANT"}});
}

std::vector<SectionRecord> OpenThree() { return GridNetwork(false, {{"1", "ANT"}, {"2", "1"}, {"3", "1"}}); }

}  // namespace

class SectionGridWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Reviewing without changes writes the same sections and asks nothing.
  void reviewingWithoutChangesLeavesTheStudyAsItWas() {
    GridStudy p(true);
    p.WriteSections(FiveClosedSections());
    p.state().ResultsValid = true;
    const std::string before = p.Bytes();
    FrmData_Sheet* form = p.OpenGrid();
    QVERIFY(form && form->isVisible());
    QVERIFY(!p.MenuShown());
    QCOMPARE(p.Text(1, gridcol::kStart), QStringLiteral("ANT"));
    QCOMPARE(p.grid()->cellKind(1, gridcol::kStart), SpreadGrid::CellKind::ReadOnly);
    QCOMPARE(p.Text(4, gridcol::kEnd), QStringLiteral("ANT"));
    QCOMPARE(p.Text(2, gridcol::kLength), QStringLiteral("20,5"));
    QCOMPARE(form->Txt_System->text(), QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
    // Filling saves the grid and its study values.
    QVERIFY(std::filesystem::exists(p.File(workfile::kGridSave)));
    QVERIFY(std::filesystem::exists(p.File(workfile::kGridIntro)));

    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());
    QVERIFY(p.MenuShown());
    QVERIFY(p.presenter.shown.empty());
    QVERIFY(!p.state().DataChanged);
    QVERIFY(p.state().ResultsValid);
    QVERIFY(!p.state().ReviewMode);
    QCOMPARE(p.Bytes().size(), before.size());
    QCOMPARE(p.Sections()[3].WaterFlow, 400.0f);  // what the grid does not show stays
  }

  // A new study: typed rows are written with their names, the sections added lead to the unit
  // editor (not there yet: its notice), then the main menu.
  void newEntryWritesTheRowsAndLeadsToTheUnitEditor() {
    for (bool closed : {true, false}) {
      GridStudy p(closed);
      FrmData_Sheet* form = p.OpenGrid();
      QVERIFY(form);
      QCOMPARE(form->Cmd_ANT1->isVisible(), closed);
      if (closed) {
        p.TypeRow(1, QString(), QStringLiteral("1"), QStringLiteral("12,5"));
        p.TypeRow(2, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("8"));
      } else {
        QCOMPARE(p.Text(1, gridcol::kEnd), QStringLiteral("ANT"));
        p.TypeRow(1, QStringLiteral("7"), QString(), QStringLiteral("12,5"));
        p.TypeRow(2, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("8"));
      }
      QCOMPARE(p.Text(1, gridcol::kSlash), QStringLiteral("/"));  // the row got its slash on the way
      QVERIFY(p.state().SectionsEntered);
      form->Cmd_Exit->click();
      QTRY_VERIFY(!p.form());
      const std::string bytes = p.Bytes();
      QCOMPARE(bytes.size(), 2 * SectionRecord::kSize);
      QCOMPARE(NameAt(bytes, 1), closed ? std::string("ANT/1  ") : std::string("  1/ANT"));
      QCOMPARE(NameAt(bytes, 2), closed ? std::string("  1/2  ") : std::string("  2/1  "));
      QCOMPARE(p.Sections()[0].Length, 12.5f);
      const QString unitEditor = closed ? QStringLiteral("FrmSoma") : QStringLiteral("FrmYpodo");
      QVERIFY(p.registry().requests().contains(unitEditor));
      QVERIFY(p.state().DataChanged);
      QCOMPARE(p.state().SectionCount, 2);
      // Sections were added: the unit editor takes over.
      QTRY_VERIFY(p.registry().IsLoaded(unitEditor));
    }
  }

  // A length typed into a cell with either decimal key on either desktop: the cell shows it with
  // the desktop's decimal character and the section stores the number typed; two decimal
  // characters stop the exit with a finding that names them.
  void aLengthTypedWithEitherDecimalKey() {
    for (const Desktop& desktop : {kEnglishDesktop, kGreekDesktop}) {
      for (const TypedNumber& typed : TypedNumbers(desktop)) {
        const std::string name = CaseName(desktop, typed);
        const char* row = name.c_str();
        GridStudy p(true);
        UseDesktop(p.state(), desktop);
        FrmData_Sheet* form = p.OpenGrid();
        QVERIFY2(form, row);
        p.grid()->setFocus();
        p.Key(Qt::Key_Return);
        p.Keys(QStringLiteral("1"));
        p.Key(Qt::Key_Return);
        p.Keys(QString::fromStdString(typed.typed));
        p.Key(Qt::Key_Return);
        QVERIFY2(p.Text(1, gridcol::kLength) == QString::fromStdString(typed.shown), row);
        form->Cmd_Exit->click();
        if (typed.manyDecimals) {
          auto* list = qobject_cast<FrmERR*>(GridStudy::Shown(QStringLiteral("FrmERR")));
          QVERIFY2(list && list->LstERR->count() == 1, row);
          QVERIFY2(list->LstERR->item(0)->text() ==
                       QStringLiteral("Τμήμα <1 > : Η τιμή « ΜΗΚΟΣ [m] » έχει περισσότερες από μια Υποδιαστολές"),
                   row);
          QVERIFY2(!std::filesystem::exists(p.File(workfile::kSections)), row);
          list->Cmd_Exit->click();
        } else {
          QTRY_VERIFY2(!p.form(), row);
          QVERIFY2(p.Sections().size() == 1 && p.Sections()[0].Length == static_cast<float>(typed.value), row);
          p.CloseUnitEditor();
        }
      }
    }
  }

  // Exit with nothing typed: back to the main menu, nothing written.
  void anEmptyGridWritesNothing() {
    GridStudy p(true);
    p.OpenGrid()->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());
    QVERIFY(p.MenuShown());
    QVERIFY(!std::filesystem::exists(p.File(workfile::kSections)));
  }

  // What leaving the study counts as the grid's edit: the sections its rows would write. The
  // pump offered in row 1 is no section, so a cursor leaving that row's "/" column writes no "/"
  // there; neither that nor a length retyped as the same number asks the exit question (whose
  // Yes would then find no sections to save); a changed length does.
  void whatLeavingCountsAsTheGridsEdit_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("holds");
    for (const auto& [name, key] : {std::pair{"Tab", Qt::Key_Tab}, {"Enter", Qt::Key_Return}, {"Right", Qt::Key_Right}})
      QTest::addRow("the pump's row left from its slash column by %s", name) << "pump" << int(key) << false;
    QTest::newRow("a length retyped as the same number") << "same" << int(Qt::Key_Return) << false;
    QTest::newRow("a length changed") << "changed" << int(Qt::Key_Return) << true;
  }

  void whatLeavingCountsAsTheGridsEdit() {
    QFETCH(QString, edit);
    QFETCH(int, key);
    QFETCH(bool, holds);
    GridStudy p(true);
    if (edit != "pump") p.WriteSections(FiveClosedSections());
    FrmData_Sheet* form = p.OpenGrid();
    QVERIFY(form);
    if (edit == "pump") {
      QCOMPARE(p.Text(1, gridcol::kStart), QStringLiteral("ANT"));
      p.grid()->setActiveCell(1, gridcol::kSlash);
      p.grid()->setFocus();
      p.Key(key);
      QCOMPARE(p.grid()->activeCol(), int(gridcol::kEnd));
      QCOMPARE(p.Text(1, gridcol::kSlash), QString());
      QVERIFY(!p.state().SectionsEntered);
    } else {
      p.Type(2, gridcol::kLength, edit == "same" ? QStringLiteral("20,50") : QStringLiteral("21"));
      p.grid()->setActiveCell(3, gridcol::kLength);
    }
    QCOMPARE(p.registry().HoldsEdits(), holds);
    QVERIFY(!p.state().DataChanged);
  }

  // The valve, tee and check-valve counts are whole counts in the record: their cells refuse the
  // decimal keys, as the section form's count boxes do, so a cell never shows what is not stored.
  // Elbows and bends keep their decimals.
  void aCountCellTakesWholeNumbersOnly() {
    GridStudy p(true);
    FrmData_Sheet* form = p.OpenGrid();
    QVERIFY(form);
    p.TypeRow(1, QString(), QStringLiteral("1"), QStringLiteral("5"));
    for (int col = gridcol::kLength + 1; col <= gridcol::kLast; ++col) {
      p.grid()->setActiveCell(1, col);
      p.grid()->setFocus();
      p.Keys(QStringLiteral("12,75"));
      p.Key(Qt::Key_Tab);
    }
    // Elbows, bends, then the eight counts, then the two other drops.
    const bool decimals[] = {true, true, false, false, false, false, false, false, false, false, true, true};
    for (int col = gridcol::kLength + 1; col <= gridcol::kLast; ++col)
      QCOMPARE(p.Text(1, col), decimals[col - gridcol::kLength - 1] ? QStringLiteral("12,75") : QStringLiteral("1275"));
    // Pasted text that is no whole count is refused too.
    const int teePass = gridcol::kFirstTee + 1;
    p.grid()->setActiveCell(1, teePass);
    p.grid()->pasteText(QStringLiteral("3.5"));
    QCOMPARE(p.Text(1, teePass), QStringLiteral("1275"));
    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());
    const SectionRecord written = p.Sections().front();
    QCOMPARE(written.DieTee, int16_t(1275));
    QCOMPARE(written.AnglePOP, 12.75f);
    p.CloseUnitEditor();
  }

  // The completeness check stops the exit before anything is written: the list shows the
  // findings, keeps a copy for the text viewer and takes the findings file away.
  void findingsStopTheExitAndAreListed() {
    GridStudy p(true);
    p.WriteSections(FiveClosedSections());
    const std::string before = p.Bytes();
    FrmData_Sheet* form = p.OpenGrid();
    p.Type(2, gridcol::kLength, QString());
    p.Type(5, gridcol::kStart, QString());
    p.Type(5, gridcol::kLength, QStringLiteral("0"));
    form->Cmd_Exit->click();
    auto* list = qobject_cast<FrmERR*>(GridStudy::Shown(QStringLiteral("FrmERR")));
    QVERIFY(list);
    QVERIFY(list->isModal());
    QStringList lines;
    for (int i = 0; i < list->LstERR->count(); ++i) lines << list->LstERR->item(i)->text();
    QCOMPARE(lines, QStringList({QStringLiteral("Τμήμα <2 > : Λείπει το ΜΗΚΟΣ"),
                                 QStringLiteral("Τμήμα <5 > : Λείπει ο ΑΡΧΙΚΟΣ ΚΟΜΒΟΣ"),
                                 QStringLiteral("Τμήμα <5 > : Το ΜΗΚΟΣ πρέπει να είναι αριθμός μεγαλύτερος του μηδενός")}));
    QVERIFY(!std::filesystem::exists(p.File(workfile::kErrors)));
    QCOMPARE(p.Bytes(), before);
    // The copy is a file of this run, outside the program folder, opened by the desktop.
    const QString copy = list->copyFile();
    QVERIFY(!copy.startsWith(QString::fromStdString(p.dir.path().string())));
    std::ifstream in(copy.toStdString());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    QCOMPARE(QString::fromStdString(text), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    list->Cmd_Print->click();
    list->Cmd_Print->click();
    QCOMPARE(p.documentsShown, QStringList({copy, copy}));
    list->Cmd_Exit->click();
    QTRY_VERIFY(!GridStudy::Shown(QStringLiteral("FrmERR")));
    QVERIFY(p.form() && p.form()->isVisible());
    QCOMPARE(p.Bytes(), before);

    // Without a viewer the copy is named for the user.
    p.Type(2, gridcol::kLength, QStringLiteral("3"));
    form->Cmd_Exit->click();
    list = qobject_cast<FrmERR*>(GridStudy::Shown(QStringLiteral("FrmERR")));
    QVERIFY(list);
    QCOMPARE(list->LstERR->count(), 2);
    p.viewersStart = false;
    list->Cmd_Print->click();
    QVERIFY(p.LastText().find(list->copyFile().toStdString()) != std::string::npos);
    list->Cmd_Exit->click();
  }

  // A changed length with valid results: the data changed, the results must be calculated
  // again; only the changed section loses its own results.
  void aChangeAfterTheResultsAsksForARecalculation() {
    GridStudy p(true);
    std::vector<SectionRecord> sections = FiveClosedSections();
    for (SectionRecord& r : sections) r.TotalDrop = 100;
    p.WriteSections(sections);
    p.state().ResultsValid = true;
    FrmData_Sheet* form = p.OpenGrid();
    p.Type(3, gridcol::kLength, QStringLiteral("33,25"));
    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());
    QVERIFY(p.state().DataChanged);
    QVERIFY(!p.state().ResultsValid);
    const std::vector<SectionRecord> written = p.Sections();
    QCOMPARE(written[2].Length, 33.25f);
    QCOMPARE(written[2].TotalDrop, 0.0f);
    QCOMPARE(written[1].TotalDrop, 100.0f);
    QVERIFY(!p.registry().requests().contains(QStringLiteral("FrmSoma")));
  }

  // Deletions live in the grid: a cancel brings the row back to the sections, an exit writes the
  // file cut to the rows, an open system's feeding sections renumbered as the section editor
  // does, and leads to the outlet editor.
  void deletionsLiveInTheGridUntilTheExit() {
    {
      GridStudy p(false);
      p.WriteSections(OpenThree());
      const std::string before = p.Bytes();
      FrmData_Sheet* form = p.OpenGrid();
      p.grid()->setActiveCell(2, gridcol::kLength);
      p.presenter.Queue(MessageReply::Yes);
      form->Cmd_DelRow->click();
      QCOMPARE(p.presenter.Codes(), std::vector<int>{120});
      QCOMPARE(p.Text(2, gridcol::kStart), QStringLiteral("2"));
      QCOMPARE(p.Text(2, gridcol::kEnd), QStringLiteral("1"));
      QCOMPARE(p.Bytes(), before);
      QTest::mouseDClick(form->Text1->viewport(), Qt::LeftButton);
      QTRY_VERIFY(!p.form());
      QCOMPARE(p.Bytes(), before);
      QCOMPARE(p.registry().requests().back(), QStringLiteral("FrmData"));
      SpreadGrid saved;
      QVERIFY(saved.loadFrom(QString::fromStdString(p.File(workfile::kGridSave).string())));
      QCOMPARE(saved.text(3, gridcol::kStart), QString());
    }
    GridStudy p(false);
    p.WriteSections(OpenThree());
    p.state().ResultsValid = true;
    FrmData_Sheet* form = p.OpenGrid();
    p.grid()->setActiveCell(2, gridcol::kLength);
    p.presenter.Queue(MessageReply::Yes);
    form->Cmd_DelRow->click();
    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());
    const std::string bytes = p.Bytes();
    QCOMPARE(bytes.size(), 2 * SectionRecord::kSize);
    QCOMPARE(NameAt(bytes, 2), std::string("  2/1  "));
    QCOMPARE(p.Sections()[1].Length, 30.5f);
    QCOMPARE(p.Sections()[1].WaterFlow, 300.0f);  // a moved row keeps its own section's flow
    QCOMPARE(p.Sections()[0].WaterFlow, 100.0f);
    QVERIFY(!p.state().ResultsValid);
    QVERIFY(p.registry().requests().contains(QStringLiteral("FrmYpodo")));
  }

  // An inserted row moves the rows below it; an open system's numbers and feeders follow.
  void anInsertedRowRenumbersAnOpenSystem() {
    GridStudy p(false);
    p.WriteSections(OpenThree());
    FrmData_Sheet* form = p.OpenGrid();
    p.grid()->setActiveCell(2, gridcol::kLength);
    form->Cmd_InsRow->click();
    QVERIFY(!p.state().InsertMode);
    QCOMPARE(p.Text(2, gridcol::kStart), QString());
    QCOMPARE(p.Text(3, gridcol::kStart), QStringLiteral("3"));
    QCOMPARE(p.Text(4, gridcol::kStart), QStringLiteral("4"));
    QCOMPARE(p.Text(4, gridcol::kEnd), QStringLiteral("1"));
    // Left empty, the row is a gap among the sections.
    form->Cmd_Exit->click();
    auto* list = qobject_cast<FrmERR*>(GridStudy::Shown(QStringLiteral("FrmERR")));
    QVERIFY(list);
    QCOMPARE(list->LstERR->item(0)->text().left(9), QStringLiteral("Τμήμα <2 "));
    list->Cmd_Exit->click();
    p.TypeRow(2, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("4"));
    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());
    QCOMPARE(p.Sections().size(), size_t(4));
    QCOMPARE(NameAt(p.Bytes(), 3), std::string("  3/1  "));
    QVERIFY(p.registry().requests().contains(QStringLiteral("FrmYpodo")));
  }

  // The only section is not deleted; a "No" deletes nothing.
  void theOnlySectionStays() {
    GridStudy p(true);
    p.WriteSections(GridNetwork(true, {{"ANT", "ANT"}}));
    FrmData_Sheet* form = p.OpenGrid();
    p.grid()->setActiveCell(1, gridcol::kLength);
    p.presenter.Queue(MessageReply::No);
    form->Cmd_DelRow->click();
    p.presenter.Queue(MessageReply::Yes);
    form->Cmd_DelRow->click();
    QCOMPARE(p.presenter.Codes(), (std::vector<int>{120, 120, 121}));
    QCOMPARE(p.Text(1, gridcol::kLength), QStringLiteral("10,5"));
  }

  // The switch hands the sections to the section form, which presents them.
  void theSwitchOpensTheSectionForm() {
    GridStudy p(true);
    p.WriteSections(FiveClosedSections());
    FrmData_Sheet* form = p.OpenGrid();
    p.Type(4, gridcol::kLength, QStringLiteral("41"));
    form->CmdShift_F12->click();
    QTRY_VERIFY(!p.form());
    QCOMPARE(p.Sections()[3].Length, 41.0f);
    QVERIFY(p.state().DataChanged);
    QVERIFY(GridStudy::Shown(QStringLiteral("FrmData")));
    QVERIFY(p.state().ReviewMode);
    QVERIFY(!p.MenuShown());
  }

  // The section form's switch (Shift+F12 while presenting the sections) hands them to the grid,
  // and the grid's switch hands them back.
  void theSectionFormAndTheGridHandOver() {
    GridStudy p(true);
    p.WriteSections(FiveClosedSections());
    p.menu->Cmd_Sect->click();
    auto* what = GridStudy::Shown(QStringLiteral("FrmWhat"));
    QVERIFY(what);
    what->findChild<QRadioButton*>(QStringLiteral("SSOption1"))->click();
    what->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
    QWidget* data = GridStudy::Shown(QStringLiteral("FrmData"));
    QVERIFY(data);
    QTest::keyClick(data, Qt::Key_F12, Qt::ShiftModifier);
    QTRY_VERIFY(p.form() && p.form()->isVisible());
    QTRY_VERIFY(!GridStudy::Shown(QStringLiteral("FrmData")));
    QCOMPARE(p.Text(5, gridcol::kLength), QStringLiteral("50,5"));
    QVERIFY(!p.MenuShown());
    p.form()->CmdShift_F12->click();
    QTRY_VERIFY(GridStudy::Shown(QStringLiteral("FrmData")));
    QVERIFY(!p.form());
  }

  // Saved and retrieved in the grid's own file; a missing file leaves the grid as it is.
  void savedAndRetrieved() {
    GridStudy p(true);
    FrmData_Sheet* form = p.OpenGrid();
    p.TypeRow(1, QString(), QStringLiteral("1"), QStringLiteral("5"));
    form->Cmd_ANT2->click();  // row 1 ends at the pump
    form->Cmd_Save->click();
    p.Type(1, gridcol::kLength, QStringLiteral("9"));
    form->Cmd_Retrieve->click();
    QCOMPARE(p.Text(1, gridcol::kLength), QStringLiteral("5"));
    QCOMPARE(p.Text(1, gridcol::kEnd), QStringLiteral("ANT"));
    QCOMPARE(p.grid()->cellKind(1, gridcol::kEnd), SpreadGrid::CellKind::ReadOnly);
    std::filesystem::remove(p.File(workfile::kGridSave));
    p.Type(1, gridcol::kLength, QStringLiteral("9"));
    form->Cmd_Retrieve->click();
    QCOMPARE(p.Text(1, gridcol::kLength), QStringLiteral("9"));
    QVERIFY(p.presenter.shown.empty());
  }

  // An unfinished grid edit is revived at start with its study values and its rows, and is
  // written from there.
  void anUnfinishedGridEditIsRevivedAtStart() {
    std::string grid, intro;
    {
      GridStudy p(false);
      p.state().PumpFlow = 2.5f;
      FrmData_Sheet* form = p.OpenGrid();
      p.TypeRow(1, QStringLiteral("1"), QString(), QStringLiteral("6,5"));
      p.TypeRow(2, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("7"));
      form->Cmd_Save->click();
      grid = p.dir.ReadBytes(workfile::kGridSave);
      intro = p.dir.ReadBytes(workfile::kGridIntro);
    }
    ShellFixture f;
    f.dir.WriteBytes(workfile::kGridSave, grid);
    f.dir.WriteBytes(workfile::kGridIntro, intro);
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command1");
    f.Go(true);
    FrmData_Sheet* form = f.shell->sheets().grid();
    QVERIFY(form && form->isVisible());
    QVERIFY(f.state().IsOpenSystem);
    QCOMPARE(f.state().StudyTitle, std::string("Κατοικία Παπαδόπουλου"));
    QCOMPARE(f.state().PumpFlow, 2.5f);
    QCOMPARE(form->fpSpread1->text(2, gridcol::kLength), QStringLiteral("7"));
    QCOMPARE(form->Txt_System->text(), QStringLiteral("ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
    form->Cmd_Exit->click();
    QTRY_VERIFY(!f.shell->sheets().grid());
    QCOMPARE(f.dir.ReadBytes(workfile::kSections).size(), 2 * SectionRecord::kSize);
  }

  // The cursor goes no further than the row after the last one with data; the grid grows past
  // its first rows and stops at the most sections a study holds.
  void rowsWithinReach() {
    GridStudy p(true);
    FrmData_Sheet* form = p.OpenGrid();
    p.TypeRow(1, QString(), QStringLiteral("1"), QStringLiteral("5"));
    p.grid()->setActiveCell(9, 4);
    QCOMPARE(p.grid()->activeRow(), 2);
    QCOMPARE(p.grid()->rows(), FrmData_Sheet::kStartRows);
    p.grid()->setText(FrmData_Sheet::kStartRows, gridcol::kLength, QStringLiteral("1"));
    QVERIFY(p.grid()->rows() > FrmData_Sheet::kStartRows);
    p.grid()->setRowCountKeepingData(kMaxSections);
    p.grid()->setText(kMaxSections, gridcol::kLength, QStringLiteral("1"));
    QCOMPARE(p.grid()->rows(), kMaxSections);
    p.grid()->setActiveCell(1, 4);
    form->Cmd_InsRow->click();
    QCOMPARE(p.grid()->rows(), kMaxSections);
    QCOMPARE(p.Text(1, gridcol::kLength), QStringLiteral("5"));
    QVERIFY(p.LastText().find("999") != std::string::npos);
  }

  // Same as another section: offered from row 2 on, it copies lengths, fittings and losses.
  void sameAsAnotherSection() {
    GridStudy p(true);
    std::vector<SectionRecord> sections = FiveClosedSections();
    sections[1].CheckValve = 3;
    sections[1].OtherDrop_mm = 12.5f;
    p.WriteSections(sections);
    FrmData_Sheet* form = p.OpenGrid();
    p.grid()->setActiveCell(1, 4);
    form->CmdSame->click();
    QVERIFY(form->CmdSame->isVisible());
    p.grid()->setActiveCell(5, 4);
    form->CmdSame->click();
    QVERIFY(!form->CmdSame->isVisible());
    QVERIFY(form->CboSame->isVisible());
    QCOMPARE(form->CboSame->count(), 5);
    form->CboSame->setCurrentIndex(1);
    emit form->CboSame->activated(1);
    QVERIFY(form->CmdSame->isVisible());
    for (int c = gridcol::kLength; c <= gridcol::kLast; ++c) QCOMPARE(p.Text(5, c), p.Text(2, c));
    QCOMPARE(p.Text(5, gridcol::kStart), QStringLiteral("2"));
    QCOMPARE(p.Text(5, 14), QStringLiteral("3"));
  }

  // The grid's picker counts into the row it was shown for, beside the grid.
  void thePickerCountsIntoItsRow() {
    GridStudy p(true);
    p.WriteSections(FiveClosedSections());
    FrmData_Sheet* form = p.OpenGrid();
    p.grid()->setActiveCell(5, 4);
    form->Cmd_Tau->click();
    FrmTauCross_S* picker = p.sheets().teePicker();
    QVERIFY(picker && picker->isVisible());
    // Side by side, the picker on the left, as far as the screen allows.
    const QRect screen = form->screen()->availableGeometry();
    QVERIFY(picker->x() <= form->x());
    QVERIFY(form->x() >= screen.left() && picker->x() >= screen.left());
    QCOMPARE(picker->y(), form->y());
    p.grid()->setActiveCell(3, 4);
    picker->CaseButton('M')->click();
    QCOMPARE(p.Text(5, 11), QStringLiteral("2"));
    QCOMPARE(p.Text(3, 11), QStringLiteral("0"));
    QCOMPARE(p.grid()->activeRow(), 5);  // the counted cell is the current one
    QCOMPARE(p.grid()->activeCol(), 11);
    picker->CaseItem('Q')->trigger();
    QCOMPARE(p.Text(5, 10), QStringLiteral("1"));
    QCOMPARE(p.Text(5, 13), QStringLiteral("1"));
    // Too many tees are refused, the counts as they were.
    p.grid()->setText(5, 11, QStringLiteral("32767"));
    picker->CaseButton('A')->click();
    QCOMPARE(p.Text(5, 11), QStringLiteral("32767"));
    QVERIFY(p.LastText().find("32767") != std::string::npos);
    picker->controls.Cmd_Close->click();
    QTRY_VERIFY(!p.sheets().teePicker());
    // The grid leaving takes its picker with it.
    form->Cmd_Tau->click();
    QVERIFY(p.sheets().teePicker());
    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.sheets().teePicker());
  }
};

QTEST_MAIN(SectionGridWindowTest)
#include "section_grid_window_test.moc"
