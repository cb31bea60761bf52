// The winter operation form as the user reaches it from the main menu: its grid and editing
// rules, the copy-down keys, the winter calculation with its checks and questions, the working
// files it exchanges, the detailed results and the closing that saves or gives up.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/shell_fixture.h"
#include "common/fluid_library.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/ui/numeric_line_edit.h"
#include "results/FrmWinter.h"
#include "results_fixture.h"
#include "typed_numbers.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

// The whole text of the results label once the winter results no longer hold. The tests compare it
// in full, so it has to stay equal to the form's wording.
const QString kResultsVoid = QStringLiteral("... ΔΕΝ ισχύουν - πλέον - τα Αποτελέσματα για τον Χειμώνα ...");

// A closed network whose units on sections 3 and 4 lie on each other's circuit, so that their
// sections carry more than their own unit: ANT -> 1, units 1 -> 2, 1 -> 4 and 4 -> 3, back
// through 2 -> 3 and 3 -> ANT.
std::vector<SectionRecord> ChainedUnitsNetwork() {
  // The sections are listed in number order, so section n is at index n - 1; the loop below and
  // the tests rely on that.
  std::vector<SectionRecord> s = {Section(1, "ANT", "1", 5), Section(2, "1", "2", 3), Section(3, "1", "4", 6),
                                  Section(4, "4", "3", 3),   Section(5, "2", "3", 6), Section(6, "3", "ANT", 5)};
  // Each row gives a section number, its unit's flow and its unit's drop. Sections 1, 5 and 6 are
  // absent and have no unit of their own.
  const float units[][3] = {{2, 400, 1500}, {3, 200, 800}, {4, 600, 1200}};
  for (const auto& u : units) {
    s[size_t(u[0] - 1)].WaterFlow = u[1];
    s[size_t(u[0] - 1)].SomaDrop = u[2];
  }
  for (SectionRecord& r : s) r.AnglePOP = 2;
  StampEntryValues(s, true);
  return s;
}

// Keys as the user types them into the grid: each to the cell's open editor, else to the grid;
// "\n" is Enter.
void Type(SpreadGrid* grid, const QString& keys) {
  // The target is looked up again for each key, because a key can change it: the first digit may
  // open an editor on the cell, and Enter closes it and moves on.
  for (QChar c : keys) {
    QWidget* target = grid;
    // The grid may still hold an editor that is hidden; keys must not go to that one, so
    // visibility is asked as well.
    if (QWidget* editor = grid->indexWidget(grid->currentIndex()); editor && editor->isVisible()) target = editor;
    if (c == QLatin1Char('\n'))
      QTest::keyClick(target, Qt::Key_Return);
    else
      QTest::keyClick(target, c.toLatin1());
  }
}

// Returns null when the active cell has no editor, when the editor is hidden, or when it is not a
// line edit. The tests use it to tell whether a key opened the cell.
QLineEdit* OpenEditor(SpreadGrid* grid) {
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  return editor && editor->isVisible() ? editor : nullptr;
}

// The program started on a closed study calculated for summer, back at the main menu.
struct WinterProgram : ShellFixture {
  // The study is calculated with its grid open and then left through the grid's own button, which
  // brings the main menu back. The records of what was shown and changed are cleared last, so each
  // test starts from zero boxes, zero beeps and no unsaved changes.
  explicit WinterProgram(const std::vector<SectionRecord>& network = GeneratedClosedNetwork(12)) {
    QVERIFY(Start());
    Go(true);
    menu = shell->mainMenu();
    CalculateStudy(state(), presenter, shell->windows(), network, true);
    shell->results().grid()->Cmd_Back->click();
    ResultsFixture::Settle();
    menu->SelectPipeKind(kGeneratedPipeTable);
    state().DataChanged = false;
    // The reference for the summer data is read after the results have been left, when the
    // sections file is in the state the winter form will find.
    summer = Bytes(workfile::kSections);
    summerCircuit = state().CriticalCircuit;
    presenter.shown.clear();
    presenter.beeps = 0;
  }

  // The winter command of the main menu, as the user clicks it.
  FrmWinter* Open() {
    menu->Cmd_Winter->click();
    FrmWinter* w = winter();
    if (w) {
      // Several tests check where the keyboard focus is, which needs the form to be the active
      // window. When it does not become active, the run warns here and goes on to the checks.
      w->activateWindow();
      if (!QTest::qWaitForWindowActive(w)) qWarning("the winter form is not active");
    }
    return w;
  }
  FrmWinter* winter() { return shell->results().winter(); }
  std::string Bytes(const std::string& name) const { return dir.ReadBytes(name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::vector<SectionRecord> Records(const std::string& name) const {
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(File(name)).ReadAll(records);
    return records;
  }
  // A cell as the user leaves it after typing.
  void Put(FrmWinter* w, int row, int col, const QString& text) { w->fpSpread1->setText(row, col, text); }
  // Every unit's winter flow and drop: a share of its summer ones.
  void FillWinter(FrmWinter* w, double flowShare = 0.5, double dropShare = 0.8) {
    // The flow share stays below 1 by default, since a winter flow equal to or above the summer
    // one makes the calculation ask a question. A unit with 400 and 1500 in summer gets 200 and
    // 1200. NumberToText writes the number in the study's own separators, as the cells expect it.
    for (int row = 1; row <= static_cast<int>(w->units().size()); ++row) {
      const FrmWinter::UnitRow& u = w->units()[size_t(row - 1)];
      Put(w, row, FrmWinter::kWinterFlow, QString::fromStdString(NumberToText(state(), u.summerFlow * flowShare)));
      Put(w, row, FrmWinter::kWinterDrop, QString::fromStdString(NumberToText(state(), u.summerDrop * dropShare)));
    }
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const MessageBoxSpec& box : presenter.shown) titles.push_back(box.title);
    return titles;
  }
  // Looks for the part in both the text and the title of the boxes shown since the record was last
  // cleared.
  bool Shown(const std::string& part) const {
    for (const MessageBoxSpec& box : presenter.shown)
      if (box.text.find(part) != std::string::npos || box.title.find(part) != std::string::npos) return true;
    return false;
  }

  FrmBsMnu* menu = nullptr;
  // The bytes of the sections file before the winter form is opened; the tests compare against
  // them to show that the summer data came back untouched.
  std::string summer;
  std::string summerCircuit;
};

}  // namespace

// The tests drive the form through the whole program: WinterProgram prepares a calculated summer
// study, Open clicks the menu's command, and the outcome is read from the grid, the working files,
// the study state and the boxes shown.
class WinterFormTest : public QObject {
  Q_OBJECT
 private slots:
  // The flag for unsaved changes is set before opening so that its journey can be followed:
  // cleared while the form is open, and set again once it has closed. The summer temperature must
  // meanwhile be held in the winter memory.
  void opensFromTheMenuWithTheUnitsAndNoWinterData() {
    WinterProgram p;
    p.state().DataChanged = true;
    const float summerTemperature = p.state().MeanTemperature;
    FrmWinter* w = p.Open();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Καθορισμός Παροχών Νερού και Πτώσεων Πίεσης Σωμάτων, για τον Χειμώνα (1 / 6)"));
    QVERIFY(p.state().WinterMode);
    QVERIFY(!p.state().DataChanged);  // kept aside while the form is open
    QCOMPARE(p.shell->results().winterMemory().Summer.MeanTemperature, summerTemperature);

    // The expected rows come from the units working file, so the grid is checked against the
    // records and not against its own copy of them.
    std::vector<SectionRecord> units;
    RecordFile<SectionRecord>(p.File(workfile::kUnits)).ReadAll(units);
    QVERIFY(units.size() >= 2);
    SpreadGrid* grid = w->fpSpread1;
    QCOMPARE(grid->rows(), FrmWinter::kGridRows);
    QCOMPARE(grid->cols(), 7);
    QCOMPARE(grid->text(0, 6), QStringLiteral("ΠΑΡΟΧΗ\nΧΕΙΜΩΝΟΣ\n[Lit/h]"));
    for (int row = 1; row <= static_cast<int>(units.size()); ++row) {
      const SectionRecord& u = units[size_t(row - 1)];
      // The first column shows the section's number in the network, which need not be the row: in
      // the chained network, row 1 is section 2.
      QCOMPARE(grid->text(row, 1), QString::number(u.RecordNumber));
      QCOMPARE(grid->text(row, 2).toStdString(), TrimBlanks(u.Name));
      QCOMPARE(grid->text(row, 3).toStdString(), FormatNumber(p.state(), u.WaterFlow, 1));
      QCOMPARE(grid->text(row, 4).toStdString(), FormatNumber(p.state(), u.SomaDrop, 1));
      QCOMPARE(grid->text(row, 5).toStdString(), FormatNumber(p.state(), u.Length, 1));
      QVERIFY(grid->text(row, 6).isEmpty() && grid->text(row, 7).isEmpty());
    }
    // The colours tell the columns apart: 1 and 4 stand for the given values, 5 for the length,
    // and 6 and 7 for the winter values to be typed.
    const std::pair<int, QColor> colours[] = {{1, QColor(255, 255, 220)}, {4, QColor(255, 255, 220)},
                                              {5, QColor(220, 255, 255)}, {6, QColor(220, 255, 220)},
                                              {7, QColor(220, 255, 220)}};
    for (const auto& [col, colour] : colours) QCOMPARE(grid->background(1, col), colour);
    QCOMPARE(w->TxtMeanT->text(), QStringLiteral("70"));
    QVERIFY(!w->Lbl_Results->isVisible());
    QVERIFY(!w->Cmd_Res->isVisible());
    QVERIFY(!w->LblWait->isVisible());
    QCOMPARE(grid->activeRow(), 1);
    QCOMPARE(grid->activeCol(), FrmWinter::kWinterFlow);

    // Closed without a calculation: nothing asked, nothing touched, the summer state back.
    w->Cmd_Close->click();
    ResultsFixture::Settle();
    QVERIFY(!p.winter());
    // No box may have appeared, although the summer study has unsaved changes: they are not the
    // winter form's to ask about.
    QVERIFY(p.presenter.shown.empty());
    QVERIFY(p.state().DataChanged);
    QVERIFY(!p.state().WinterMode);
    QVERIFY(p.menu->parentWidget()->isVisible());
    QCOMPARE(p.Bytes(workfile::kSections), p.summer);
    QVERIFY(!p.Exists(workfile::kWinter) && !p.Exists(workfile::kSummerSections));
  }

  // The units file is enlarged to 620 copies of one unit between the calculation and the opening,
  // since the form reads it when it opens. The grid must then have one row for each and show the
  // last one.
  void theGridGrowsPastItsRowsForMoreUnits() {
    WinterProgram p;
    std::vector<SectionRecord> units;
    RecordFile<SectionRecord>(p.File(workfile::kUnits)).ReadAll(units);
    const SectionRecord one = units.front();
    // Every unit the sections carry stays: a unit file holding fewer would be no results' file.
    units.resize(620, one);
    RecordFile<SectionRecord>(p.File(workfile::kUnits)).ReplaceAll(units);
    FrmWinter* w = p.Open();
    QCOMPARE(w->fpSpread1->rows(), 620);
    QCOMPARE(w->units().size(), size_t(620));
    QCOMPARE(w->fpSpread1->text(620, 2).toStdString(), TrimBlanks(one.Name));
  }

  // Each row types into one cell and gives the cell's text, the value kept and the cell that is
  // active after Enter. The text is rounded to one decimal while the value is kept whole: "1,25"
  // shows as 1,3 and stays 1.25.
  void typedKeys_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");   // the cell afterwards
    QTest::addColumn<double>("value");    // the model's value; -1: as it was
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextCol");
    QTest::newRow("a flow, Enter to the drop") << 1 << 6 << "120\n" << "120,0" << 120.0 << 1 << 7;
    QTest::newRow("a drop, Enter to the next unit's flow") << 1 << 7 << "950\n" << "950,0" << 950.0 << 2 << 6;
    QTest::newRow("letters and minus dropped") << 2 << 6 << "9a-5\n" << "95,0" << 95.0 << 2 << 7;
    QTest::newRow("the decimal character, kept whole") << 1 << 6 << "1,25\n" << "1,3" << 1.25 << 1 << 7;
    QTest::newRow("the other decimal key") << 1 << 6 << "1.5\n" << "1,5" << 1.5 << 1 << 7;
    // A refused entry leaves the cell and its value as they were, yet Enter still moves on to the
    // drop.
    QTest::newRow("two decimal characters refused") << 1 << 6 << "12,5,1\n" << "" << -1.0 << 1 << 7;
    QTest::newRow("grouped as shown") << 1 << 6 << "1815,25\n" << "1.815,3" << 1815.25 << 1 << 7;
    QTest::newRow("a zero shows blank") << 1 << 7 << "0\n" << "" << 0.0 << 2 << 6;
    // The digit is dropped because the length opens through F12 alone; Enter still goes one column
    // to the right.
    QTest::newRow("the length is not typed into") << 1 << 5 << "7\n" << "" << -1.0 << 1 << 6;
    QTest::newRow("the given columns are not typed into") << 2 << 3 << "7\n" << "" << -1.0 << 2 << 4;
  }

  // The text and the unit's values are read before typing, because the rows marked -1 expect
  // exactly those afterwards. Text and model are compared separately, as a cell could show the
  // right number and keep a rounded one.
  void typedKeys() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QFETCH(int, nextRow);
    QFETCH(int, nextCol);
    WinterProgram p;
    FrmWinter* w = p.Open();
    const QString before = w->fpSpread1->text(row, col);
    const FrmWinter::UnitRow unitBefore = w->units()[size_t(row - 1)];
    w->fpSpread1->setActiveCell(row, col);
    Type(w->fpSpread1, keys);
    QCOMPARE(w->fpSpread1->text(row, col), value < 0 ? before : shown);
    const FrmWinter::UnitRow& u = w->units()[size_t(row - 1)];
    // The columns map to the unit's fields: 5 is the length, 6 the flow, 7 the drop. What remains
    // in the table is column 3, the summer flow.
    const float kept = col == 5 ? u.length : col == 6 ? u.flow : col == 7 ? u.drop : u.summerFlow;
    const float was = col == 5 ? unitBefore.length : col == 6 ? unitBefore.flow : col == 7 ? unitBefore.drop
                                                                                          : unitBefore.summerFlow;
    QCOMPARE(kept, value < 0 ? was : static_cast<float>(value));
    QCOMPARE(w->fpSpread1->activeRow(), nextRow);
    QCOMPARE(w->fpSpread1->activeCol(), nextCol);
  }

  // A flow shown grouped, copied into another unit's cell, is the flow it shows there, on
  // either desktop: "1.815,3" is not 1.8153.
  void aGroupedCellPastedIsTheValueShown() {
    // Each desktop gets a program of its own, and its separators are set before the form opens, so
    // that the cells are filled and read with them from the start.
    for (const Desktop& desktop : {kEnglishDesktop, kGreekDesktop}) {
      WinterProgram p;
      UseDesktop(p.state(), desktop);
      FrmWinter* w = p.Open();
      SpreadGrid* grid = w->fpSpread1;
      grid->setActiveCell(1, FrmWinter::kWinterFlow);
      Type(grid, QStringLiteral("1815\n"));
      QCOMPARE(grid->text(1, FrmWinter::kWinterFlow), QString::fromStdString(desktop.Text("1.815,0")));
      // Enter has moved the active cell to the drop, so the flow is made active again before it is
      // copied.
      grid->setActiveCell(1, FrmWinter::kWinterFlow);
      grid->copySelection();
      grid->setActiveCell(2, FrmWinter::kWinterFlow);
      // pasteText returns how many cells took a value: one here. The clipboard holds the grouped
      // text, so a reader that took the thousands separator for a decimal one would keep 1.815 and
      // fail on the next line.
      QCOMPARE(grid->pasteText(QApplication::clipboard()->text()), 1);
      QCOMPARE(w->units()[1].flow, 1815.0f);
      QCOMPARE(grid->text(2, FrmWinter::kWinterFlow), QString::fromStdString(desktop.Text("1.815,0")));
    }
  }

  // The form opens with the keys in the first unit's winter flow: a unit is typed at once.
  void theFirstWinterFlowTakesTheKeysAtOnce() {
    WinterProgram p;
    FrmWinter* w = p.Open();
    // Focus may arrive with a later event, so the comparison is repeated until it holds or times
    // out.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->fpSpread1));
    // Unlike Type, this loop sends each key to whichever widget has the focus at that moment and
    // never names the grid. It passes when the form has placed the focus and the active cell by
    // itself.
    for (QChar c : QStringLiteral("120\n950\n")) {
      QWidget* focused = QApplication::focusWidget();
      QVERIFY(focused);
      if (c == QLatin1Char('\n'))
        QTest::keyClick(focused, Qt::Key_Return);
      else
        QTest::keyClick(focused, c.toLatin1());
    }
    QCOMPARE(w->units()[0].flow, 120.0f);
    QCOMPARE(w->units()[0].drop, 950.0f);
    QCOMPARE(w->fpSpread1->activeRow(), 2);
    QCOMPARE(w->fpSpread1->activeCol(), FrmWinter::kWinterFlow);
  }

  // The first row below the units has no unit to take a value. The digits must leave it empty, and
  // Enter must not move the active cell either.
  void nothingIsTypedBelowTheLastUnit() {
    WinterProgram p;
    FrmWinter* w = p.Open();
    const int below = static_cast<int>(w->units().size()) + 1;
    w->fpSpread1->setActiveCell(below, FrmWinter::kWinterFlow);
    Type(w->fpSpread1, QStringLiteral("55\n"));
    QVERIFY(w->fpSpread1->text(below, FrmWinter::kWinterFlow).isEmpty());
    QCOMPARE(w->fpSpread1->activeRow(), below);
    QCOMPARE(w->fpSpread1->activeCol(), FrmWinter::kWinterFlow);
  }

  // One form goes through the ways of opening a cell in turn: F2 on a winter value, the double
  // click, F2 and F12 on the length, and the right button on a drop.
  void cellsOpenThroughTheirKeysAndTheLengthOnlyThroughF12() {
    WinterProgram p;
    FrmWinter* w = p.Open();
    SpreadGrid* grid = w->fpSpread1;
    p.Put(w, 2, FrmWinter::kWinterFlow, QStringLiteral("1234,5"));
    QCOMPARE(grid->text(2, FrmWinter::kWinterFlow), QStringLiteral("1.234,5"));

    // F2 on a green cell shows its whole number without grouping, selected for typing over.
    grid->setActiveCell(2, FrmWinter::kWinterFlow);
    // The selection is reported to the form by hand, as top, bottom, left and right. The keys work
    // on the block the form has been told of, so the active cell alone is not enough here.
    w->BlockSelected(2, 2, FrmWinter::kWinterFlow, FrmWinter::kWinterFlow);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = OpenEditor(grid);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("1234,5"));
    QCOMPARE(editor->selectedText(), editor->text());
    // The old number is selected, so the first key replaces it: the flow becomes 88 and not
    // 1234,588.
    Type(grid, QStringLiteral("88\n"));
    QCOMPARE(w->units()[1].flow, 88.0f);

    // A double click on the length does nothing; F12 there opens it once.
    const float length = w->units()[0].length;
    grid->setActiveCell(1, FrmWinter::kLength);
    w->BlockSelected(1, 1, FrmWinter::kLength, FrmWinter::kLength);
    w->StartEditing(1, FrmWinter::kLength);
    QVERIFY(!OpenEditor(grid));
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(!OpenEditor(grid));
    QTest::keyClick(grid, Qt::Key_F12);
    QVERIFY(OpenEditor(grid));
    Type(grid, QStringLiteral("7,5\n"));
    QCOMPARE(w->units()[0].length, 7.5f);
    QVERIFY(length != 7.5f);
    // Enter has moved away, so the length is made active again. F2 must still be refused there,
    // because F12 opens the length for one edit and does not unlock the column.
    grid->setActiveCell(1, FrmWinter::kLength);
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(!OpenEditor(grid));

    // The right button opens the picked cell of a unit row.
    grid->setActiveCell(1, FrmWinter::kWinterDrop);
    w->BlockSelected(1, 1, FrmWinter::kWinterDrop, FrmWinter::kWinterDrop);
    // Items of the table count from 0 while the form's cells count from 1: item(0, 6) is row 1,
    // column 7, the drop picked just before.
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->visualItemRect(grid->item(0, 6)).center());
    QVERIFY(OpenEditor(grid));
  }

  // The window may be deleted (the program ending) while a cell is being typed into: the edit
  // then reaches no part of the form already released (the sanitizer build watches this).
  void deletedWithACellEditorOpen() {
    WinterProgram p;
    FrmWinter* w = p.Open();
    SpreadGrid* grid = w->fpSpread1;
    grid->setActiveCell(2, FrmWinter::kWinterFlow);
    w->BlockSelected(2, 2, FrmWinter::kWinterFlow, FrmWinter::kWinterFlow);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = OpenEditor(grid);
    QVERIFY(editor);
    // No Enter is typed, so the editor stays open with an unfinished value when the form is
    // deleted.
    Type(grid, QStringLiteral("77"));
    QTRY_COMPARE(QApplication::focusWidget(), editor);
    // The form is deleted directly and not through its close button. Losing the focused editor
    // ends the edit during destruction, and that is the moment under test. Afterwards the accessor
    // must already read null.
    delete w;
    QVERIFY(!p.winter());
  }

  // The drag runs from the lower right corner to the upper left one, from row 3, column 7 to row
  // 1, column 6. The block must still come out with top above bottom and left before right.
  void aRectanglePickedWithTheMouseIsTheBlock() {
    WinterProgram p;
    FrmWinter* w = p.Open();
    SpreadGrid* grid = w->fpSpread1;
    const QPoint from = grid->visualItemRect(grid->item(2, 6)).center();
    const QPoint to = grid->visualItemRect(grid->item(0, 5)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid->viewport(), to);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(w->selectedBlock().top, 1);
    QCOMPARE(w->selectedBlock().bottom, 3);
    QCOMPARE(w->selectedBlock().left, 6);
    QCOMPARE(w->selectedBlock().right, 7);
  }

  // The row above the block is the source, and the block's columns 6 and 7 receive its values. The
  // rows of the table use F5 to F10 between them, and all of these keys are expected to act alike.
  void copyDown_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("sourceFlowZero");
    QTest::addColumn<QString>("flows");  // rows 1 to 3 afterwards, "-" for empty
    QTest::addColumn<QString>("drops");
    // Row 1 holds 100 / 900 (or - / 900), rows 2 and 3 are empty.
    QTest::newRow("F7 on one drop cell") << 2 << 2 << 7 << 7 << int(Qt::Key_F7) << false << "100 - -" << "900 900 -";
    QTest::newRow("F5 on a block of both columns") << 2 << 3 << 6 << 7 << int(Qt::Key_F5) << false << "100 100 100"
                                                   << "900 900 900";
    QTest::newRow("a block ending in column 6") << 2 << 3 << 3 << 6 << int(Qt::Key_F10) << false << "100 100 100"
                                                << "900 - -";
    QTest::newRow("corners reported backwards") << 2 << 2 << 7 << 6 << int(Qt::Key_F6) << false << "100 100 -"
                                                << "900 900 -";
    QTest::newRow("a block past the last unit") << 2 << 400 << 6 << 7 << int(Qt::Key_F8) << false << "100 100 100"
                                                << "900 900 900";
    QTest::newRow("a source flow of 0 copies only the drop") << 2 << 3 << 6 << 7 << int(Qt::Key_F9) << true
                                                             << "- - -" << "900 900 900";
    QTest::newRow("no block right of column 5") << 2 << 3 << 3 << 5 << int(Qt::Key_F5) << false << "100 - -"
                                                << "900 - -";
    QTest::newRow("the top row has nothing above") << 1 << 3 << 6 << 7 << int(Qt::Key_F5) << false << "100 - -"
                                                   << "900 - -";
  }

  // The outcome of three rows is joined into one text for each column and compared with the table,
  // with "-" standing for zero: "100 100 -" means that row 3 was left alone.
  void copyDown() {
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, key);
    QFETCH(bool, sourceFlowZero);
    QFETCH(QString, flows);
    QFETCH(QString, drops);
    WinterProgram p;
    FrmWinter* w = p.Open();
    // The expected texts describe exactly three rows, so the number of units is checked first.
    QCOMPARE(w->units().size(), size_t(3));
    // In the case of a zero source the flow is left untyped, which the form holds as zero; the
    // drop is given in each case.
    if (!sourceFlowZero) p.Put(w, 1, 6, QStringLiteral("100"));
    p.Put(w, 1, 7, QStringLiteral("900"));
    w->fpSpread1->setActiveCell(top, left);
    w->BlockSelected(top, bottom, left, right);
    QTest::keyClick(w->fpSpread1, Qt::Key(key));
    QStringList gotFlows, gotDrops;
    for (int row = 1; row <= 3; ++row) {
      const FrmWinter::UnitRow& u = w->units()[size_t(row - 1)];
      gotFlows << (u.flow == 0 ? QStringLiteral("-") : QString::number(u.flow));
      gotDrops << (u.drop == 0 ? QStringLiteral("-") : QString::number(u.drop));
      QCOMPARE(w->fpSpread1->text(row, 7), u.drop == 0 ? QString() : QStringLiteral("%1,0").arg(u.drop));
    }
    QCOMPARE(gotFlows.join(QLatin1Char(' ')), flows);
    QCOMPARE(gotDrops.join(QLatin1Char(' ')), drops);
    // Row 4 has no unit. A block reported down to row 400 must stop at row 3 and leave this one
    // blank.
    QVERIFY(w->fpSpread1->text(4, 6).isEmpty() && w->fpSpread1->text(4, 7).isEmpty());
  }

  // Both ends of the range belong to it: 30 and 100 are accepted, 29,9 and 100,1 are not. An empty
  // box is refused with the same message as a number out of range.
  void theTemperatureLimits_data() {
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("30") << "30" << true;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("29,9") << "29,9" << false;
    QTest::newRow("100,1") << "100,1" << false;
    QTest::newRow("empty") << "" << false;
  }

  void theTemperatureLimits() {
    QFETCH(QString, temperature);
    QFETCH(bool, accepted);
    WinterProgram p;
    FrmWinter* w = p.Open();
    // The units are filled in completely, so the temperature is the one thing left that can stop
    // the calculation.
    p.FillWinter(w);
    w->TxtMeanT->setText(temperature);
    w->Cmd_WCirc->click();
    QCOMPARE(p.Exists(workfile::kWinter), accepted);
    QVERIFY(!w->LblWait->isVisible());
    if (accepted) {
      // QString::toFloat reads C notation. That is enough here, because the accepted rows are
      // whole numbers without a decimal comma.
      QCOMPARE(p.Records(workfile::kWinter).front().MeanTemp, temperature.toFloat());
      QCOMPARE(p.state().MeanTemperature, temperature.toFloat());
      QCOMPARE(p.Titles().back(), std::string("... ΧΑΡΑΚΤΗΡΙΣΤΙΚΑ ΑΝΤΛΙΑΣ ΧΕΙΜΩΝΑ ..."));
    } else {
      QCOMPARE(p.presenter.Codes(), std::vector<int>{msg::kWinterTemperatureRange});
      // After a refusal the focus is on the box that has to be corrected.
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->TxtMeanT));
    }
  }

  // Unit 1 gets a winter flow equal to its summer one and unit 2 a greater one, so each of the two
  // wordings appears once, in the order of the units.
  void aWinterFlowNotBelowTheSummerOneIsQuestioned() {
    WinterProgram p;
    FrmWinter* w = p.Open();
    p.FillWinter(w);
    // Copies are taken, since the titles and texts checked later are compared with these units
    // after further values have been put in the form.
    const FrmWinter::UnitRow first = w->units()[0], second = w->units()[1];
    p.Put(w, 1, 6, QString::fromStdString(NumberToText(p.state(), first.summerFlow)));        // equal
    p.Put(w, 2, 6, QString::fromStdString(NumberToText(p.state(), second.summerFlow + 10)));  // greater

    // No stops at the first: nothing calculated.
    p.presenter.Queue(MessageReply::No);
    w->Cmd_WCirc->click();
    QCOMPARE(p.presenter.shown.size(), size_t(1));
    const MessageBoxSpec& equal = p.presenter.shown.front();
    QCOMPARE(equal.title, "ΠΡΟΣΟΧΗ : Παρατήρηση για το Τμήμα, με α/α < " + std::to_string(first.section) + " > ...");
    QVERIFY(equal.text.find("είναι ίση με εκείνη του Θέρους") != std::string::npos);
    QCOMPARE(equal.style, box::kYesNoNo);
    QVERIFY(!p.Exists(workfile::kWinter));
    QVERIFY(!w->LblWait->isVisible());
    QVERIFY(!w->Cmd_Res->isVisible());
    // Stopping by one's own answer is not an error, so no status code may be left in the study
    // state.
    QCOMPARE(p.state().StatusCode, status::kNone);

    // Yes goes on to the next unit, and then to the calculation.
    p.presenter.shown.clear();
    p.presenter.Queue(MessageReply::Yes);
    p.presenter.Queue(MessageReply::Yes);
    w->Cmd_WCirc->click();
    // Two questions and then the box with the pump's characteristics, which shows that the
    // calculation ran.
    QCOMPARE(p.presenter.shown.size(), size_t(3));
    QCOMPARE(p.presenter.shown[1].title, "ΠΡΟΣΟΧΗ : Παρατήρηση για το Τμήμα, με α/α < " + std::to_string(second.section) + " > ...");
    QVERIFY(p.presenter.shown[1].text.find("είναι μεγαλύτερη εκείνης του Θέρους") != std::string::npos);
    QVERIFY(p.Exists(workfile::kWinter));
  }

  // A zero value refuses the calculation, whether the calculation button or a save on closing
  // asked for it; the keys go back to the grid, on the refused cell, so that the value typed next
  // lands there.
  void aZeroLengthFlowOrDropIsRefused_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closing");
    // The loop gives six rows: three kinds of value, each reached by two roads. The messages must
    // be the same on both.
    for (bool closing : {false, true}) {
      const char* road = closing ? "saved on closing" : "calculated";
      QTest::addRow("length, %s", road) << 5 << "... Το Μήκος του Τμήματος Σωλήνος, ΔΕΝ μπορεί να είναι μηδενικό ..."
                                        << closing;
      QTest::addRow("flow, %s", road) << 6 << "... Η Παροχή του Νερού στο Σώμα, ΔΕΝ μπορεί να είναι μηδενική ..."
                                      << closing;
      QTest::addRow("drop, %s", road) << 7 << "... Η Πτώση Πίεσης στο Σώμα, ΔΕΝ μπορεί να είναι μηδενική ..."
                                      << closing;
    }
  }

  // Unit 2 is filled in like the others and one of its values is then emptied, which the form
  // takes as zero. Unit 1 stays complete, so the check has to go past it and stop at the second
  // row.
  void aZeroLengthFlowOrDropIsRefused() {
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(bool, closing);
    WinterProgram p;
    FrmWinter* w = p.Open();
    p.FillWinter(w);
    p.Put(w, 2, col, QString());
    QPushButton* pressed = closing ? w->Cmd_Close : w->Cmd_WCirc;
    // The focus is put on the pressed button first, because click() does not move it. If the grid
    // has it at the end, the refusal brought it there.
    pressed->setFocus();
    QVERIFY(pressed->hasFocus());
    if (closing) p.presenter.Queue(MessageReply::Yes);  // save the winter values
    pressed->click();
    // On closing, the question whether to save comes before the refusal, hence two boxes in place
    // of one. Each of them accounts for two beeps.
    QCOMPARE(p.presenter.shown.size(), size_t(closing ? 2 : 1));
    QCOMPARE(QString::fromStdString(p.presenter.shown.back().text), text + QLatin1Char('\r'));
    QCOMPARE(p.presenter.beeps, closing ? 4 : 2);
    QVERIFY(!p.Exists(workfile::kWinter));
    QCOMPARE(p.Bytes(workfile::kSections), p.summer);
    QVERIFY(!p.state().DataChanged);
    // A refusal while closing must also cancel the closing: the form stays open and the values can
    // still be corrected.
    QVERIFY(w->isVisible());
    QTRY_VERIFY(w->fpSpread1->hasFocus());
    QCOMPARE(w->fpSpread1->activeRow(), 2);
    QCOMPARE(w->fpSpread1->activeCol(), col);
  }

  // The file-state table: opened, after a calculation, after a second one, after closing.
  void theCalculationExchangesTheSectionFiles() {
    // Units in series matter here: sections 3 and 4 lie on one branch and carry both their flows,
    // so a unit's own flow and its section's flow differ.
    WinterProgram p(ChainedUnitsNetwork());
    FrmWinter* w = p.Open();
    QCOMPARE(w->units().size(), size_t(3));
    QVERIFY(!p.Exists(workfile::kSummerSections) && !p.Exists(workfile::kWinter));
    p.Put(w, 1, 6, QStringLiteral("150"));
    p.Put(w, 1, 7, QStringLiteral("4000"));
    p.Put(w, 2, 6, QStringLiteral("100"));
    p.Put(w, 2, 7, QStringLiteral("200"));
    p.Put(w, 3, 6, QStringLiteral("500"));
    p.Put(w, 3, 7, QStringLiteral("300"));
    // The third grid row is section 4, so its new length is found at index 3 of the winter
    // records. F12 has to come first, as the length takes no keys otherwise.
    w->fpSpread1->setActiveCell(3, FrmWinter::kLength);
    w->BlockSelected(3, 3, FrmWinter::kLength, FrmWinter::kLength);
    QTest::keyClick(w->fpSpread1, Qt::Key_F12);
    Type(w->fpSpread1, QStringLiteral("9\n"));
    w->TxtMeanT->setText(QStringLiteral("50"));
    w->Cmd_WCirc->click();

    QCOMPARE(p.Titles(), std::vector<std::string>{"... ΧΑΡΑΚΤΗΡΙΣΤΙΚΑ ΑΝΤΛΙΑΣ ΧΕΙΜΩΝΑ ..."});
    // 750 l/h are 0.75 m³/h, shown with one decimal as 0,8. The unrounded 0.75 is what the record
    // and the study state keep.
    QVERIFY(p.presenter.shown.front().text.find("Παροχή Νερού..................0,8  [m3/h]") != std::string::npos);
    const std::vector<SectionRecord> winter = p.Records(workfile::kWinter);
    QCOMPARE(winter.size(), size_t(6));
    // The unit flows are 150, 100 and 500. The common sections 1 and 6 carry 750, the branch
    // through sections 3 and 4 carries 100 + 500 = 600, and sections 2 and 5 carry 150.
    const float flows[] = {750, 150, 600, 600, 150, 750};
    for (size_t i = 0; i < winter.size(); ++i) QCOMPARE(winter[i].WaterFlow, flows[i]);
    QCOMPARE(winter[3].Length, 9.0f);  // the F12 length of the third unit's section
    QCOMPARE(winter.front().PAR, 0.75f);
    QCOMPARE(p.state().PumpFlow, 0.75f);
    // Each section number takes three places and a dash. The drop of 4000 on section 2 outweighs
    // the 200 + 300 of the other branch, so the critical circuit runs through sections 2 and 5; in
    // summer the branch of sections 3 and 4 had the larger unit drops, 800 + 1200 against 1500.
    QCOMPARE(p.state().CriticalCircuit, std::string("  1-  2-  5-  6-"));
    QVERIFY(p.summerCircuit != p.state().CriticalCircuit);
    // After the calculation the working sections hold the winter records, and the summer ones wait
    // in their own file. Closing relies on that file to put them back.
    QCOMPARE(p.Bytes(workfile::kSections), p.Bytes(workfile::kWinter));
    QCOMPARE(p.Bytes(workfile::kSummerSections), p.summer);
    QVERIFY(w->Cmd_Res->isVisible());
    QVERIFY(!w->LblWait->isVisible());
    QVERIFY(w->Lbl_Results->text().startsWith(QStringLiteral("Παροχή Κυκλοφορητή : 0,8 [m³/h]")));
    QVERIFY(p.state().DataChanged);

    // A second calculation starts from the winter copy and keeps the summer file aside.
    p.Put(w, 3, 6, QStringLiteral("400"));
    p.presenter.shown.clear();
    w->Cmd_WCirc->click();
    // 150 + 100 + 400 = 650 l/h, so 0.65 m³/h.
    QCOMPARE(p.Records(workfile::kWinter).front().PAR, 0.65f);
    // The second calculation finds winter records in the sections file. Setting those aside as the
    // summer copy would destroy the summer data, so the copy made the first time must stay.
    QCOMPARE(p.Bytes(workfile::kSummerSections), p.summer);
    QCOMPARE(p.Records(workfile::kWinter)[3].Length, 9.0f);

    // Closing without saving: the summer file and values back, the winter file as it was.
    p.presenter.Queue(MessageReply::No);
    w->Cmd_Close->click();
    ResultsFixture::Settle();
    QCOMPARE(p.Titles().back(), std::string("  ! !   ΠΡΟΣΟΧΗ   ! ! "));
    QCOMPARE(p.Bytes(workfile::kSections), p.summer);
    QVERIFY(!p.Exists(workfile::kSummerSections));
    // There was no winter file when the form was opened, so giving up the values leaves none.
    QVERIFY(!p.Exists(workfile::kWinter));
    QCOMPARE(p.state().CriticalCircuit, p.summerCircuit);
    QVERIFY(!p.state().WinterMode);
    QVERIFY(!p.state().DataChanged);
  }

  // A calculation the engine stops (here -13, a fluid given for another temperature) writes
  // nothing and exchanges nothing: the detailed results are those of the last calculation, with
  // its own circuit and temperature, until the grid differs from its values.
  void aStoppedCalculationKeepsTheLastResults() {
    // A good calculation comes first and its file and circuit are kept; the fluid is then changed
    // so that the next ones stop. What the form offers afterwards is compared with the good one.
    WinterProgram p(ChainedUnitsNetwork());
    FrmWinter* w = p.Open();
    p.FillWinter(w);
    w->Cmd_WCirc->click();
    const std::string winterFile = p.Bytes(workfile::kWinter);
    const std::string winterCircuit = p.state().CriticalCircuit;
    LiquidRecord glycol = DefaultFluids()[1];
    // The fluid is given for 20, while the calculation will be asked for at 45; that difference is
    // what stops the engine.
    glycol.FluidTemp = 20;
    QCOMPARE(RecordFile<LiquidRecord>(p.File(workfile::kLiquid)).ReplaceAll({glycol}), FileStatus::Ok);
    p.state().LiquidName = TrimBlanks(glycol.FluidName);
    // Presses the calculation button, expects the stop, and checks that the three section files
    // are unchanged and the results button hidden. The status code is put back so that the next
    // run starts without it. A failed check returns from the lambda alone.
    auto stopped = [&] {
      p.presenter.shown.clear();
      w->Cmd_WCirc->click();
      QCOMPARE(p.state().StatusCode, status::kFluidMismatch);
      p.state().StatusCode = status::kNone;
      QVERIFY(!p.presenter.shown.empty());
      QVERIFY(!w->LblWait->isVisible());
      QVERIFY(!w->Cmd_Res->isVisible());
      QCOMPARE(p.Bytes(workfile::kWinter), winterFile);
      QCOMPARE(p.Bytes(workfile::kSections), winterFile);
      QCOMPARE(p.Bytes(workfile::kSummerSections), p.summer);
    };

    w->TxtMeanT->setText(QStringLiteral("45"));
    stopped();
    w->fpSpread1->setActiveCell(2, FrmWinter::kWinterDrop);  // a row left
    QVERIFY(w->Cmd_Res->isVisible());
    w->Cmd_Res->click();
    // Which view opens depends on the data-kind box of the main menu, so either one is accepted
    // and the matching button is used to leave it.
    QVERIFY(p.shell->results().form() || p.shell->results().grid());
    QCOMPARE(p.state().CriticalCircuit, winterCircuit);
    // The box on the form reads 45, but that calculation was stopped; the results shown belong to
    // the earlier one at 70.
    QCOMPARE(p.state().MeanTemperature, 70.0f);
    if (p.shell->results().form())
      p.shell->results().form()->CmdBack->click();
    else
      p.shell->results().grid()->Cmd_Back->click();
    ResultsFixture::Settle();
    QVERIFY(w->isVisible());

    // A changed value that the stopped calculation took does not pass for calculated.
    p.Put(w, 1, FrmWinter::kWinterFlow, QStringLiteral("111"));
    stopped();
    // Moving to another row makes the form compare its values again. The flow of 111 differs from
    // the calculated one, so the results are void.
    w->fpSpread1->setActiveCell(3, FrmWinter::kWinterDrop);
    QCOMPARE(w->Lbl_Results->text(), kResultsVoid);
    QVERIFY(!w->Cmd_Res->isVisible());
  }

  // The winter calculation starts from the same network, flows, drops and temperature as the
  // summer one, so every compared figure must come out the same. This ties the two calculations
  // together without writing out expected numbers.
  void theSummerValuesGiveTheSummerResults() {
    WinterProgram p;
    const std::vector<SectionRecord> summer = p.Records(workfile::kSections);
    FrmWinter* w = p.Open();
    for (int row = 1; row <= static_cast<int>(w->units().size()); ++row) {
      const FrmWinter::UnitRow& u = w->units()[size_t(row - 1)];
      // The whole number is put in, not the cell text of the summer column, which is rounded to
      // one decimal and could change the result.
      p.Put(w, row, 6, QString::fromStdString(NumberToText(p.state(), u.summerFlow)));
      p.Put(w, row, 7, QString::fromStdString(NumberToText(p.state(), u.summerDrop)));
      p.presenter.Queue(MessageReply::Yes);  // the winter flow equals the summer one
    }
    w->TxtMeanT->setText(QString::fromStdString(NumberToText(p.state(), kGeneratedTemperature)));
    w->Cmd_WCirc->click();
    const std::vector<SectionRecord> winter = p.Records(workfile::kWinter);
    // The sizes are compared first, because the loop reads both lists by the same index.
    QCOMPARE(winter.size(), summer.size());
    for (size_t i = 0; i < winter.size(); ++i) {
      QCOMPARE(winter[i].WaterFlow, summer[i].WaterFlow);
      QCOMPARE(winter[i].Velocity, summer[i].Velocity);
      QCOMPARE(winter[i].TotalDrop, summer[i].TotalDrop);
      QCOMPARE(winter[i].AvaiPres, summer[i].AvaiPres);
      QCOMPARE(winter[i].DP, summer[i].DP);
      QCOMPARE(winter[i].PAR, summer[i].PAR);
    }
    QCOMPARE(p.state().CriticalCircuit, p.summerCircuit);
  }

  void theDetailedResultsShowTheWinterAndComeBack_data() {
    QTest::addColumn<bool>("grids");  // the main menu's data-kind box
    QTest::newRow("forms") << false;
    QTest::newRow("grids") << true;
  }

  void theDetailedResultsShowTheWinterAndComeBack() {
    QFETCH(bool, grids);
    WinterProgram p(ChainedUnitsNetwork());
    // The box is set while the main menu is in front, before the form opens; it later decides
    // which view the detailed results use.
    p.menu->ChkDataKind->setChecked(grids);
    FrmWinter* w = p.Open();
    // The winter drops are twice the summer ones, while the flows stay at half, so no question
    // about the flows interrupts the calculation.
    p.FillWinter(w, 0.5, 2.0);
    w->Cmd_WCirc->click();
    p.presenter.shown.clear();
    w->Cmd_Res->click();
    ResultsWindows& results = p.shell->results();
    // The winter form is hidden and not closed: it is the same window that must be visible again
    // after the view has been left.
    QVERIFY(!w->isVisible());
    QVERIFY(!w->Cmd_Res->isVisible());
    QCOMPARE(p.state().ViewMode, grids ? View::Grid : View::Form);
    // The expected pump flow is read from the winter file, so a view that still showed the summer
    // records would fail.
    const float winterPumpFlow = p.Records(workfile::kWinter).front().PAR;
    if (grids) {
      QVERIFY(results.grid() && !results.form());
      QCOMPARE(results.grid()->Text2->text().toStdString(), FormatNumber(p.state(), winterPumpFlow, 2));
      QVERIFY(results.grid()->Text10->text().isEmpty());
      // Both buttons that change sizes are pressed. In winter each answers with the same message,
      // and the sections file must stay equal to the winter one.
      results.grid()->CmdChD->click();
      results.grid()->CmdNewD->click();
    } else {
      QVERIFY(results.form() && !results.grid());
      QCOMPARE(results.form()->Text2->text().toStdString(), FormatNumber(p.state(), winterPumpFlow, 2));
      QVERIFY(results.form()->Text10->text().isEmpty());
      results.form()->CmdChD->click();
      results.form()->CmdNewD->click();
    }
    QCOMPARE(p.presenter.Codes(), (std::vector<int>{msg::kNoChangeInWinter, msg::kNoChangeInWinter}));
    QCOMPARE(p.Bytes(workfile::kSections), p.Bytes(workfile::kWinter));

    // Back: the winter form again, the views gone, nothing deleted.
    if (grids)
      results.grid()->Cmd_Back->click();
    else
      results.form()->CmdBack->click();
    ResultsFixture::Settle();
    QVERIFY(w->isVisible());
    QVERIFY(!results.grid() && !results.form());
    QVERIFY(p.state().WinterMode);
    QCOMPARE(p.Bytes(workfile::kSummerSections), p.summer);
  }

  // Saved and reopened later, the form shows what the winter file holds; each unit its own
  // flow, though its section carries more.
  void reopenedItShowsTheWinterFileAndItsResults() {
    WinterProgram p(ChainedUnitsNetwork());
    FrmWinter* w = p.Open();
    const QString own[][2] = {{"150", "4000"}, {"100", "200"}, {"500", "300"}};
    // The columns 6 and 7 are used as indexes 0 and 1 of each row of values.
    for (int row = 1; row <= 3; ++row)
      for (int col : {6, 7}) p.Put(w, row, col, own[row - 1][col - 6]);
    w->TxtMeanT->setText(QStringLiteral("55"));
    w->Cmd_WCirc->click();
    const std::string winterCircuit = p.state().CriticalCircuit;
    // The name is queued for the save dialog, which opens when the question is answered with Yes.
    // The winter data are then expected beside the study, under the same name with the ending WNT.
    p.chosenFiles.push_back(QString::fromStdString(p.File("ΧΕΙΜΩΝΑΣ.PCK").string()));
    p.presenter.Queue(MessageReply::Yes);
    w->Cmd_Close->click();
    ResultsFixture::Settle();
    QCOMPARE(p.saveDialogs, 1);
    const std::string winterFile = p.Bytes(workfile::kWinter);
    QVERIFY(!winterFile.empty());
    QCOMPARE(p.dir.ReadBytes("ΧΕΙΜΩΝΑΣ.WNT"), winterFile);
    // The study file is compared by its size alone: as many bytes as the summer sections.
    QCOMPARE(p.dir.ReadBytes("ΧΕΙΜΩΝΑΣ.PCK").size(), p.summer.size());
    QVERIFY(!p.state().DataChanged);

    p.presenter.shown.clear();
    w = p.Open();
    QCOMPARE(w->TxtMeanT->text(), QStringLiteral("55"));
    // Unit 3 must show its own 500, although its section carries 600 in the winter file; the flow
    // of the unit before it on the branch has to be taken off again.
    for (int row = 1; row <= 3; ++row)
      for (int col : {6, 7})
        QCOMPARE(w->fpSpread1->text(row, col).toStdString(),
                 FormatNumber(p.state(), own[row - 1][col - 6].toDouble(), 1));
    QVERIFY(w->Lbl_Results->isVisible());
    QVERIFY(w->Lbl_Results->text().startsWith(QStringLiteral("Παροχή Κυκλοφορητή : 0,8 [m³/h] ...... Μανομετρικό Ύψος Κυκλοφορητή : ")));
    // On opening, the saved pump values are shown, but the results button appears only after a row
    // has been left and the values have been compared.
    QVERIFY(!w->Cmd_Res->isVisible());
    w->fpSpread1->setActiveCell(2, 6);  // a row left
    QVERIFY(w->Cmd_Res->isVisible());

    // The detailed results read the winter file, with the winter circuit walked again.
    QCOMPARE(p.state().CriticalCircuit, p.summerCircuit);
    w->Cmd_Res->click();
    QVERIFY(p.shell->results().form());
    QCOMPARE(p.Bytes(workfile::kSections), winterFile);
    QCOMPARE(p.state().CriticalCircuit, winterCircuit);
    p.shell->results().form()->CmdBack->click();
    ResultsFixture::Settle();
    QVERIFY(w->isVisible());

    // A changed value refuses the detailed results at once (message 50) and voids the results
    // when its cell is left; closed unsaved and opened again, they stay refused.
    p.Put(w, 1, 6, QStringLiteral("160"));
    p.presenter.shown.clear();
    // The cell of the changed value has not been left yet, so the button is still there to be
    // pressed. The press must make the check itself and refuse.
    w->Cmd_Res->click();
    QVERIFY(p.Shown("... Πατήστε το πλήκτρο < Υπολογισμοί Αντλίας Χειμώνα > ..."));
    QVERIFY(!p.shell->results().grid() && !p.shell->results().form());
    QVERIFY(w->isVisible());
    w->fpSpread1->setActiveCell(2, 7);
    QCOMPARE(w->Lbl_Results->text(), kResultsVoid);
    QVERIFY(!w->Cmd_Res->isVisible());
    p.presenter.Queue(MessageReply::No);
    w->Cmd_Close->click();
    ResultsFixture::Settle();
    // The refused edit was given up, so the file is still the one saved before, byte for byte.
    QCOMPARE(p.Bytes(workfile::kWinter), winterFile);
    // Reopened on that unchanged file, the form must remember the refusal: the results stay closed
    // until a new calculation, even though the cells again match the file.
    w = p.Open();
    w->fpSpread1->setActiveCell(2, 6);
    p.presenter.shown.clear();
    w->Cmd_Res->click();
    QVERIFY(p.Shown("... Πατήστε το πλήκτρο < Υπολογισμοί Αντλίας Χειμώνα > ..."));
    QVERIFY(!p.shell->results().grid() && !p.shell->results().form());
    // A calculation lifts the refusal.
    w->Cmd_WCirc->click();
    w->Cmd_Res->click();
    QVERIFY(p.shell->results().grid() || p.shell->results().form());
  }

  // The winter data are saved first, then the summer network is changed under them through the
  // ordinary results grid. When the form opens again it must notice that the winter file no longer
  // belongs to the network.
  void aChangedSummerNetworkVoidsTheWinterResults() {
    WinterProgram p;
    FrmWinter* w = p.Open();
    p.FillWinter(w);
    w->Cmd_WCirc->click();
    p.chosenFiles.push_back(QString::fromStdString(p.File("ΜΕΛΕΤΗ.PCK").string()));
    p.presenter.Queue(MessageReply::Yes);
    w->Cmd_Close->click();
    ResultsFixture::Settle();
    // What was entered is collected from the winter file: one entry for each section with a drop,
    // in file order, which is the order of the form's rows. UnitWinterFlow gives the unit's own
    // flow and not the section's.
    const std::vector<WinterUnit> entered = [&] {
      std::vector<WinterUnit> units;
      for (const SectionRecord& s : p.Records(workfile::kWinter))
        if (s.SomaDrop != 0) units.push_back({s.RecordNumber, s.Length, UnitWinterFlow(s), s.SomaDrop});
      return units;
    }();

    // A summer size changed by hand and recalculated.
    p.menu->Cmd_Res->click();
    FrmRes_Sheet* grid = p.shell->results().grid();
    grid->fpSpread1->setActiveCell(1, FrmRes_Sheet::kSize);
    grid->CmdChD->click();
    FrmAvaiD* sizes = p.shell->results().availableDiameters();
    // SizeRow counts from 1, so adding one picks the next size in the table and the sections file
    // changes.
    sizes->fpSpread1->setActiveCell(SizeRow(TrimBlanks(p.Records(workfile::kSections)[0].NomiDiam)) + 1, 1);
    sizes->CmdReplace->click();
    p.presenter.Queue(MessageReply::Yes);  // keep the new sizes
    grid->Cmd_Back->click();
    ResultsFixture::Settle();
    QVERIFY(p.Bytes(workfile::kSections) != p.summer);

    p.presenter.shown.clear();
    w = p.Open();
    QCOMPARE(w->Lbl_Results->text(), kResultsVoid);
    // The file still exists, but its results do not count as present; the flows and drops entered
    // in it are kept apart from that and are checked below.
    QVERIFY(!w->winterDataPresent());
    w->fpSpread1->setActiveCell(2, 6);
    QVERIFY(!w->Cmd_Res->isVisible());
    // The entered winter flows and drops are still there to calculate with.
    for (size_t i = 0; i < entered.size(); ++i) {
      QCOMPARE(w->units()[i].flow, entered[i].flow);
      QCOMPARE(w->units()[i].drop, entered[i].drop);
    }
  }

  // A winter file holding values no calculation leaves is named and not shown; it stays as it is.
  void aWinterFileWithUnusableValuesIsRefused() {
    WinterProgram p;
    // The winter file is built from the summer records, with the flow of each section that has a
    // unit turned negative, so the values and not the file's form are what is unusable.
    std::vector<SectionRecord> winter = p.Records(workfile::kSections);
    for (SectionRecord& s : winter)
      if (s.SomaDrop != 0) s.WaterFlow = -s.WaterFlow;
    QCOMPARE(RecordFile<SectionRecord>(p.File(workfile::kWinter)).ReplaceAll(winter), FileStatus::Ok);
    const std::string bytes = p.Bytes(workfile::kWinter);
    FrmWinter* w = p.Open();
    QVERIFY(w);
    QVERIFY(p.Shown("< " + workfile::kWinter + " >"));
    QVERIFY(!w->winterDataPresent());
    // With the file refused the form opens as if there were none: the summer temperature, blank
    // winter cells and no results label.
    QCOMPARE(w->TxtMeanT->text(), QStringLiteral("70"));
    QVERIFY(w->fpSpread1->text(1, FrmWinter::kWinterFlow).isEmpty());
    QVERIFY(!w->Lbl_Results->isVisible());
    p.presenter.shown.clear();
    w->Cmd_Close->click();
    ResultsFixture::Settle();
    QVERIFY(p.presenter.shown.empty());
    // Neither refusing the file nor closing the form may rewrite or delete it.
    QCOMPARE(p.Bytes(workfile::kWinter), bytes);
  }

  // The rows cross what was done in the form with the answer given on closing. The flag for
  // unsaved changes afterwards is the one from before when nothing was done or No was chosen,
  // cleared by a save, and set when the save dialog is cancelled.
  void closing_data() {
    QTest::addColumn<bool>("calculate");
    QTest::addColumn<bool>("editAfter");     // a value changed without a calculation
    QTest::addColumn<bool>("changedBefore");  // unsaved summer changes
    QTest::addColumn<int>("reply");           // -1: no question
    QTest::addColumn<bool>("saveChosen");
    QTest::addColumn<bool>("changedAfter");
    QTest::addColumn<bool>("saved");
    QTest::newRow("nothing done") << false << false << false << -1 << false << false << false;
    QTest::newRow("nothing done, summer unsaved") << false << false << true << -1 << false << true << false;
    QTest::newRow("calculated, Yes, saved") << true << false << false << int(MessageReply::Yes) << true << false << true;
    QTest::newRow("calculated, Yes, save cancelled") << true << false << false << int(MessageReply::Yes) << false << true
                                                     << false;
    QTest::newRow("calculated, No") << true << false << false << int(MessageReply::No) << false << false << false;
    QTest::newRow("calculated, No, summer unsaved") << true << false << true << int(MessageReply::No) << false << true
                                                    << false;
    // Yes on values not yet calculated runs the calculation first and then saves, so the winter
    // file written holds results for them.
    QTest::newRow("edited only, Yes: calculated and saved") << false << true << false << int(MessageReply::Yes) << true
                                                             << false << true;
    QTest::newRow("edited only, No") << false << true << false << int(MessageReply::No) << false << false << false;
  }

  // One path serves each row of the table: prepare, edit or calculate, close, and then compare
  // files and state with the copy taken before the form opened.
  void closing() {
    QFETCH(bool, calculate);
    QFETCH(bool, editAfter);
    QFETCH(bool, changedBefore);
    QFETCH(int, reply);
    QFETCH(bool, saveChosen);
    QFETCH(bool, changedAfter);
    QFETCH(bool, saved);
    WinterProgram p;
    p.state().DataChanged = changedBefore;
    // The whole state is copied before the form opens, since a winter calculation overwrites its
    // temperature, viscosity, pump values and section table.
    const StudyState summer = p.state();
    FrmWinter* w = p.Open();
    // This is set in the rows called "nothing done" too: a temperature changed in this way does
    // not by itself bring up the question on closing.
    w->TxtMeanT->setText(QStringLiteral("50"));
    if (calculate) {
      p.FillWinter(w);
      w->Cmd_WCirc->click();
    }
    // These flows differ from the default share of 0.5 and are put in the cells without pressing
    // the calculation button.
    if (editAfter) p.FillWinter(w, 0.4);
    p.presenter.shown.clear();
    if (reply >= 0) p.presenter.Queue(MessageReply(reply));
    if (saveChosen) p.chosenFiles.push_back(QString::fromStdString(p.File("ΜΕΛΕΤΗ.PCK").string()));
    w->Cmd_Close->click();
    ResultsFixture::Settle();

    QVERIFY(!p.winter());
    QVERIFY(p.menu->parentWidget()->isVisible());
    // Questions are counted apart from the other boxes, because closing with Yes may also
    // calculate and show the pump's characteristics.
    std::vector<MessageBoxSpec> questions;
    for (const MessageBoxSpec& box : p.presenter.shown)
      if (box.isQuestion()) questions.push_back(box);
    QCOMPARE(questions.size(), size_t(reply >= 0 ? 1 : 0));
    if (reply >= 0) {
      QCOMPARE(questions.front().style, 548);
      QCOMPARE(questions.front().defaultReply(), MessageReply::Yes);  // Enter keeps the winter values
      // Message 31 adds that the summer data go with them, naming the button the box shows.
      QCOMPARE(questions.front().text.find("(Αν επιλέξετε < Ναι >, θα < σωθούν > ταυτόχρονα και τα Δεδομένα για Καλοκαίρι)") !=
                   std::string::npos,
               changedBefore);
    }
    QCOMPARE(p.state().DataChanged, changedAfter);
    // The dialog opens once on Yes, in the cancelled case as well; there no name is queued, which
    // stands for the user giving it up.
    QCOMPARE(p.saveDialogs, reply == int(MessageReply::Yes) ? 1 : 0);
    // The working sections are the summer ones again in every row, also after the winter values
    // have been saved.
    QCOMPARE(p.Bytes(workfile::kSections), p.summer);
    QVERIFY(!p.Exists(workfile::kSummerSections));
    QVERIFY(!p.state().WinterMode);
    QCOMPARE(p.state().CriticalCircuit, p.summerCircuit);
    // Nothing of the winter calculation stays in the summer values.
    QCOMPARE(p.state().MeanTemperature, summer.MeanTemperature);
    QCOMPARE(p.state().KinematicViscosity, summer.KinematicViscosity);
    QCOMPARE(p.state().PumpFlow, summer.PumpFlow);
    QCOMPARE(p.state().PumpHeadMM, summer.PumpHeadMM);
    QVERIFY(p.state().SectionTable == summer.SectionTable);
    QCOMPARE(std::filesystem::exists(p.File("ΜΕΛΕΤΗ.WNT")), saved);
    if (saved) {
      // The file saved beside the study must equal the winter working file, which therefore still
      // exists after a save.
      QCOMPARE(p.dir.ReadBytes("ΜΕΛΕΤΗ.WNT"), p.Bytes(workfile::kWinter));
      // The critical circuit stored with the study must be the summer one, found at offset 1 of
      // its file, although the winter calculation had replaced it in the state.
      QCOMPARE(p.dir.ReadBytes("ΜΕΛΕΤΗ.DPC").find(p.summerCircuit), size_t(1));
    }
    // Given up, the winter data are not saved later either.
    if (reply == int(MessageReply::No)) QVERIFY(!p.Exists(workfile::kWinter));
  }
};

QTEST_MAIN(WinterFormTest)
#include "winter_form_test.moc"
