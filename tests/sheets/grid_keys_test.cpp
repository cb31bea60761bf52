// The section grid's keys, wherever the focus is in the grid: the key table, the twenty tee and
// cross cases on grid rows, Enter in the first and last columns, and typing that appends.
#include <QListWidget>

#include "sheets/FrmDtSheet_Help.h"
#include "sheets_fixture.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

std::vector<SectionRecord> ClosedFour() { return GridNetwork(true, {{"ANT", "1"}, {"1", "2"}, {"2", "3"}, {"3", "ANT"}}); }

// Rows with data in the grid.
int RowsWithData(GridStudy& p) {
  int n = 0;
  for (int r = 1; r <= p.grid()->rows(); ++r) n += p.form()->DataInRow(r) ? 1 : 0;
  return n;
}

}  // namespace

class GridKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void theKeyTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outcome");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    QTest::newRow("Del") << int(Qt::Key_Delete) << 0 << QString() << "cleared";
    QTest::newRow("Ctrl+Del") << int(Qt::Key_Delete) << ctrl << QString() << "row deleted";
    QTest::newRow("Ctrl+Ins") << int(Qt::Key_Insert) << ctrl << QString() << "row inserted";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << QString() << "saved";
    QTest::newRow("Ctrl+σ, Greek layout") << 0x3c3 << ctrl << QStringLiteral("σ") << "saved";
    QTest::newRow("Ctrl+Shift+S saves, no case S") << int(Qt::Key_S) << (ctrl | shift) << QString() << "saved";
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << ctrl << QString() << "retrieved";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << QString() << "print";
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << QString() << "help";
    QTest::newRow("Shift+F12") << int(Qt::Key_F12) << shift << QString() << "section form";
    QTest::newRow("Alt+Ctrl+Shift+X") << int(Qt::Key_X) << (ctrl | shift | alt) << QString() << "section form";
    QTest::newRow("Alt+Ctrl+Shift alone") << int(Qt::Key_Alt) << (ctrl | shift | alt) << QString() << "nothing";
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << QString() << "selected";
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << QString() << "deselected";
  }

  void theKeyTable() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, outcome);
    GridStudy p(true);
    p.WriteSections(ClosedFour());
    FrmData_Sheet* form = p.OpenGrid();
    QVERIFY(form);
    SpreadGrid* grid = p.grid();
    grid->setActiveCell(2, gridcol::kLength);
    const auto mods = Qt::KeyboardModifiers::fromInt(modifiers);
    const std::filesystem::path save = p.File(workfile::kGridSave);
    const std::string tees = p.Text(2, 13).toStdString() + p.Text(2, 10).toStdString();

    if (outcome == "cleared") {
      p.Key(key, mods, text);
      QCOMPARE(p.Text(2, gridcol::kLength), QString());
    } else if (outcome == "row deleted") {
      p.presenter.Queue(MessageReply::Yes);
      p.Key(key, mods, text);
      QCOMPARE(RowsWithData(p), 3);
      QCOMPARE(p.Text(2, gridcol::kLength), QStringLiteral("30,5"));
    } else if (outcome == "row inserted") {
      p.Key(key, mods, text);
      QCOMPARE(p.Text(2, gridcol::kLength), QString());
      QCOMPARE(p.Text(3, gridcol::kLength), QStringLiteral("20,5"));
    } else if (outcome == "saved") {
      std::filesystem::remove(save);
      p.Key(key, mods, text);
      QVERIFY(std::filesystem::exists(save));
      QCOMPARE(p.Text(2, 13).toStdString() + p.Text(2, 10).toStdString(), tees);
    } else if (outcome == "retrieved") {
      p.Type(2, gridcol::kLength, QStringLiteral("77"));
      p.Key(key, mods, text);
      QCOMPARE(p.Text(2, gridcol::kLength), QStringLiteral("20,5"));
    } else if (outcome == "print") {
      QString printed;
      p.sheets().printGrid = [&printed, grid](const SpreadGrid& g, QWidget*, const QString& title) {
        if (&g == grid) printed = title;
      };
      p.Key(key, mods, text);
      QCOMPARE(printed, QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ - Κατοικία Παπαδόπουλου"));
    } else if (outcome == "help") {
      p.Key(key, mods, text);
      auto* help = qobject_cast<FrmDtSheet_Help*>(GridStudy::Shown(QStringLiteral("FrmDtSheet_Help")));
      QVERIFY(help && help->isModal());
      QCOMPARE(help->LstHelp->count(), 32);
      QCOMPARE(help->LstHelp->item(0)->text(), QString(53, QLatin1Char('=')));
      QCOMPARE(help->LstHelp->item(11)->text(),
               QStringLiteral("  ... < Shift+A > -------> Καταχώρηση < ΤΑΥ > περίπτωσης <A> ..."));
      QCOMPARE(help->LstHelp->item(19)->text(),
               QStringLiteral("  ... < Shift+I > ---------> Καταχώρηση < ΤΑΥ > περίπτωσης <I> ..."));
      QCOMPARE(help->LstHelp->item(20)->text(),
               QStringLiteral("  ... < Shift+J > --------> Καταχώρηση < ΤΑΥ > περίπτωσης <J> ..."));
      QCOMPARE(help->LstHelp->item(31)->text(), help->LstHelp->item(7)->text());
      help->Cmd_OK->click();
      QTRY_VERIFY(!GridStudy::Shown(QStringLiteral("FrmDtSheet_Help")));
    } else if (outcome == "section form") {
      p.Type(2, gridcol::kLength, QStringLiteral("21"));
      p.Key(key, mods, text);
      QTRY_VERIFY(!p.form());
      QVERIFY(GridStudy::Shown(QStringLiteral("FrmData")));
      QCOMPARE(p.Sections()[1].Length, 21.0f);
    } else if (outcome == "nothing") {
      p.Key(key, mods, text);
      QVERIFY(p.form() && p.form()->isVisible());
    } else if (outcome == "selected" || outcome == "deselected") {
      grid->edit(grid->currentIndex());
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->deselect();
      if (outcome == "deselected") editor->selectAll();
      p.Key(key, mods, text);
      QTest::qWait(0);
      QCOMPARE(editor->selectedText(), outcome == "selected" ? QStringLiteral("20,5") : QString());
    }
  }

  // The twenty cases on grid rows, by their quick keys and then by the picker's button: the
  // picker is loaded but not shown, the focus stays in the grid, and the cursor ends on the last
  // column counted (where it was, for a case that counts none). R adds one straight-passage tee
  // here, where the section form's picker adds two.
  void theTwentyCases_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QList<int>>("added");  // to columns 10 to 13
    const std::vector<std::pair<char, QList<int>>> cases = {
        {'A', {0, 1, 0, 0}}, {'B', {0, 0, 0, 0}}, {'C', {1, 0, 0, 0}}, {'D', {0, 0, 0, 1}}, {'E', {0, 0, 0, 1}},
        {'F', {0, 0, 0, 0}}, {'G', {0, 0, 1, 0}}, {'H', {0, 0, 1, 0}}, {'I', {0, 0, 0, 0}}, {'J', {0, 1, 0, 0}},
        {'K', {0, 1, 0, 0}}, {'L', {1, 0, 0, 0}}, {'M', {0, 2, 0, 0}}, {'N', {1, 0, 0, 0}}, {'O', {0, 0, 0, 0}},
        {'P', {1, 0, 0, 0}}, {'Q', {1, 0, 0, 1}}, {'R', {0, 1, 0, 0}}, {'S', {1, 0, 0, 1}}, {'T', {0, 0, 0, 0}},
    };
    for (const auto& [letter, added] : cases)
      QTest::newRow(std::string(1, letter).c_str()) << QChar(QLatin1Char(letter)) << added;
  }

  void theTwentyCases() {
    QFETCH(QChar, letter);
    QFETCH(QList<int>, added);
    GridStudy p(true);
    std::vector<SectionRecord> sections = ClosedFour();
    sections[2].DiaTee = 3;  // row 3 starts from 3, 0, 0, 0
    p.WriteSections(sections);
    p.OpenGrid();
    p.grid()->setActiveCell(3, gridcol::kLength);
    p.grid()->setFocus();
    p.Key(Qt::Key_A + (letter.toLatin1() - 'A'), Qt::ShiftModifier, QString(letter));
    const QList<int> before = {3, 0, 0, 0};
    for (int k = 0; k < 4; ++k) QCOMPARE(p.Text(3, gridcol::kFirstTee + k), QString::number(before[k] + added[k]));
    for (int k = 0; k < 4; ++k) QCOMPARE(p.Text(2, gridcol::kFirstTee + k), QStringLiteral("0"));
    QVERIFY(p.sheets().teePicker());
    QVERIFY(!p.sheets().teePicker()->isVisible());
    QCOMPARE(p.sheets().gridTeeRow(), 3);
    int lastCounted = 0;
    for (int k = 0; k < 4; ++k)
      if (added[k] != 0) lastCounted = gridcol::kFirstTee + k;
    QCOMPARE(p.grid()->activeRow(), 3);
    QCOMPARE(p.grid()->activeCol(), lastCounted ? lastCounted : int(gridcol::kLength));
    QVERIFY(p.grid()->hasFocus() || p.grid()->isAncestorOf(QApplication::focusWidget()));
    // The picker's own button counts the same into the same row, wherever the cursor went.
    p.grid()->setActiveCell(2, gridcol::kLength);
    p.sheets().teePicker()->CaseButton(letter.toLatin1())->click();
    for (int k = 0; k < 4; ++k) QCOMPARE(p.Text(3, gridcol::kFirstTee + k), QString::number(before[k] + 2 * added[k]));
    for (int k = 0; k < 4; ++k) QCOMPARE(p.Text(2, gridcol::kFirstTee + k), QStringLiteral("0"));
    QCOMPARE(p.grid()->activeRow(), lastCounted ? 3 : 2);
    QCOMPARE(p.grid()->activeCol(), lastCounted ? lastCounted : int(gridcol::kLength));
  }

  // A Greek layout's capital is the case on its key: Δ is D, and the colon on the Q key is Q.
  void greekQuickKeys() {
    GridStudy p(true);
    p.WriteSections(ClosedFour());
    p.OpenGrid();
    p.grid()->setActiveCell(4, gridcol::kLength);
    p.Key(0x394, Qt::ShiftModifier, QStringLiteral("Δ"));
    QCOMPARE(p.Text(4, 13), QStringLiteral("1"));
    QKeyEvent colon(QEvent::KeyPress, Qt::Key_Colon, Qt::ShiftModifier, 24, 0, 0, QStringLiteral(":"));
    QApplication::sendEvent(p.grid(), &colon);
    QCOMPARE(p.Text(4, 10), QStringLiteral("1"));
    QCOMPARE(p.Text(4, 13), QStringLiteral("2"));
  }

  // Enter in the first column moves on as Tab; in the last it saves and goes to the next row.
  void enterInTheFirstAndLastColumns() {
    GridStudy p(true);
    p.WriteSections(ClosedFour());
    p.OpenGrid();
    p.form()->Check1->click();  // Enter moves down
    p.grid()->setActiveCell(2, gridcol::kStart);
    p.Key(Qt::Key_Return);
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kEnd));  // past the program's "/"
    QCOMPARE(p.grid()->activeRow(), 2);
    p.grid()->setActiveCell(2, gridcol::kSlash);
    p.Key(Qt::Key_Return);
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kEnd));
    QCOMPARE(p.grid()->activeRow(), 2);
    std::filesystem::remove(p.File(workfile::kGridSave));
    p.grid()->setActiveCell(3, gridcol::kLast);
    p.Key(Qt::Key_Return);
    QCOMPARE(p.grid()->activeRow(), 4);
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kStart));
    QVERIFY(std::filesystem::exists(p.File(workfile::kGridSave)));
    // Elsewhere Enter follows Check1: down.
    p.grid()->setActiveCell(2, gridcol::kLength);
    p.Key(Qt::Key_Return);
    QCOMPARE(p.grid()->activeRow(), 3);
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kLength));
  }

  // Rows typed as the user types them, a value and Enter after each: every value lands in its
  // own column, the "/" column takes none, and a key typed on the "/" goes to the end node.
  void rowsTypedWithEnterBetweenTheValues() {
    GridStudy p(true);
    FrmData_Sheet* form = p.OpenGrid();
    QVERIFY(form);
    p.grid()->setFocus();
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kStart));  // on the pump of row 1
    p.Key(Qt::Key_Return);
    const QStringList rows[] = {
        {"1", "3.5", "2", "1"},
        {"1", "2", "8", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2.5"}};  // to the last column
    for (int r = 1; r <= 2; ++r) {
      const QStringList& values = rows[r - 1];
      for (const QString& value : values) {
        p.Keys(value);
        p.Key(Qt::Key_Return);
      }
      // On to the end of the row: Enter through the empty cells to the next row's first cell.
      while (p.grid()->activeRow() == r) p.Key(Qt::Key_Return);
      QCOMPARE(p.grid()->activeCol(), int(gridcol::kStart));
    }
    QCOMPARE(p.Text(1, gridcol::kEnd), QStringLiteral("1"));
    QCOMPARE(p.Text(1, gridcol::kLength), QStringLiteral("3,5"));
    QCOMPARE(p.Text(1, 5), QStringLiteral("2"));
    QCOMPARE(p.Text(1, 6), QStringLiteral("1"));
    QCOMPARE(p.Text(2, gridcol::kStart), QStringLiteral("1"));
    QCOMPARE(p.Text(2, gridcol::kEnd), QStringLiteral("2"));
    QCOMPARE(p.Text(2, gridcol::kLength), QStringLiteral("8"));
    QCOMPARE(p.Text(2, 6), QStringLiteral("1"));
    QCOMPARE(p.Text(2, gridcol::kLast), QStringLiteral("2,5"));
    for (int r : {1, 2}) QCOMPARE(p.Text(r, gridcol::kSlash), QStringLiteral("/"));

    p.grid()->setActiveCell(3, gridcol::kStart);
    p.Keys(QStringLiteral("2"));
    p.Key(Qt::Key_Tab);
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kSlash));
    p.Keys(QStringLiteral("3"));
    p.Key(Qt::Key_Return);
    QCOMPARE(p.Text(3, gridcol::kEnd), QStringLiteral("3"));
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kLength));
    p.Keys(QStringLiteral("4"));
    p.Key(Qt::Key_Return);

    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());
    const std::vector<SectionRecord> sections = p.Sections();
    QCOMPARE(sections.size(), size_t(3));
    QCOMPARE(sections[2].Length, 4.0f);
    QCOMPARE(sections[0].Length, 3.5f);
    QCOMPARE(sections[0].AnglePOP, 2.0f);
    QCOMPARE(sections[0].Elbow90, 1.0f);
    QCOMPARE(sections[1].Length, 8.0f);
    QCOMPARE(sections[1].Elbow90, 1.0f);
    QCOMPARE(sections[1].OtherDrop_m, 2.5f);
    p.CloseUnitEditor();
  }

  // In an open system Enter from the first section's number passes its fixed pump cell too.
  void enterPassesTheOpenSystemsPumpCell() {
    GridStudy p(false);
    p.OpenGrid();
    p.grid()->setFocus();
    p.Keys(QStringLiteral("1"));
    p.Key(Qt::Key_Return);
    QCOMPARE(p.grid()->activeCol(), int(gridcol::kLength));
    p.Keys(QStringLiteral("6"));
    p.Key(Qt::Key_Return);
    QCOMPARE(p.Text(1, gridcol::kEnd), QStringLiteral("ANT"));
    QCOMPARE(p.Text(1, gridcol::kLength), QStringLiteral("6"));
  }

  // Rows typed into cell by cell, the cursor moved by the mouse past the slash column: an
  // inserted row and a row after the last show their "/" and their values placed as the
  // column's, like the rows read from the file; a row emptied again loses its "/".
  void aTypedRowShowsItsSlashAndItsColumnsAlignment() {
    GridStudy p(true);
    p.WriteSections(ClosedFour());
    FrmData_Sheet* form = p.OpenGrid();
    QVERIFY(form);
    SpreadGrid* grid = p.grid();
    grid->setActiveCell(3, gridcol::kStart);
    p.Key(Qt::Key_Insert, Qt::ControlModifier);
    for (int row : {3, 6}) {
      const std::pair<int, QString> cells[] = {{gridcol::kEnd, QStringLiteral("7")},
                                               {gridcol::kLength, QStringLiteral("4")},
                                               {gridcol::kStart, QStringLiteral("2")}};
      for (const auto& [col, text] : cells) {
        grid->setActiveCell(row, col);
        grid->setFocus();
        p.Key(text.at(0).unicode(), Qt::NoModifier, text);
      }
      grid->setActiveCell(2, gridcol::kLength);  // the last cell is left by a click elsewhere
      QCOMPARE(p.Text(row, gridcol::kLength), QStringLiteral("4"));
      QCOMPARE(p.Text(row, gridcol::kSlash), QStringLiteral("/"));
      for (int col : {int(gridcol::kStart), int(gridcol::kEnd), int(gridcol::kLength)})
        QCOMPARE(grid->alignment(row, col), grid->alignment(1, col));
    }
    QCOMPARE(grid->alignment(3, gridcol::kLength), Qt::AlignRight | Qt::AlignVCenter);
    for (int col : {int(gridcol::kStart), int(gridcol::kEnd), int(gridcol::kLength)}) {
      grid->setActiveCell(6, col);
      form->Cmd_DelCell->click();
    }
    QCOMPARE(p.Text(6, gridcol::kSlash), QString());
  }

  // With SSOption1 typing appends to a cell's text.
  void typingAppendsOrReplaces() {
    GridStudy p(true);
    p.WriteSections(ClosedFour());
    FrmData_Sheet* form = p.OpenGrid();
    form->SSOption1->click();
    p.grid()->setActiveCell(2, gridcol::kLength);
    p.grid()->setFocus();
    p.Key(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    p.Key(Qt::Key_Return);
    QCOMPARE(p.Text(2, gridcol::kLength), QStringLiteral("20,57"));
    form->SSOption2->click();
    p.grid()->setActiveCell(2, gridcol::kLength);
    p.grid()->setFocus();
    QTest::keyClick(p.grid(), Qt::Key_8);
    p.Key(Qt::Key_Return);
    QCOMPARE(p.Text(2, gridcol::kLength), QStringLiteral("8"));
  }
};

QTEST_MAIN(GridKeysTest)
#include "grid_keys_test.moc"
