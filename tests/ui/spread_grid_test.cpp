// The spreadsheet grid: cell kinds against edits and pastes, the clipboard text, the keys, row
// selection, widths, printing and its own save format.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPdfWriter>
#include <QtTest>

#include "common/ui/spread_grid.h"
#include "test_support.h"

using flumen::SpreadGrid;
using flumen::testing::TempFolder;

namespace {

// Three columns: read-only, number, text; four rows.
void MakeMixedGrid(SpreadGrid& grid) {
  // The columns must exist before their kinds are set. Kinds are per column here, so every row of
  // column 1 is read-only, every row of column 2 takes numbers and every row of column 3 takes
  // text.
  grid.setColumns(3);
  grid.setRowCountKeepingData(4);
  grid.setColumnKind(1, SpreadGrid::CellKind::ReadOnly);
  grid.setColumnKind(2, SpreadGrid::CellKind::Number);
  grid.setColumnKind(3, SpreadGrid::CellKind::Text);
  // Written after column 1 became read-only: the kind stops pastes and editors, not setText. Tests
  // use this text to see whether a paste or a failed load has touched the grid.
  grid.setText(1, 1, QStringLiteral("Α1"));
}

}  // namespace

// Each test builds its own grid, so none depends on the order of the slots. Mind the two ways of
// counting: the grid's own calls (setText, setActiveCell, cellKind) count rows and columns from 1,
// with row 0 for the headings, while the calls taken from Qt's table (model()->index, columnWidth,
// selectRow) count from 0. The same column is thus 1 in setColumnWidthUnits and 0 in columnWidth.
class SpreadGridTest : public QObject {
  Q_OBJECT
 private slots:
  void pastesOnlyIntoCellsThatTakeTheText() {
    SpreadGrid grid;
    MakeMixedGrid(grid);
    grid.setActiveCell(1, 1);
    // Read-only cells and non-numbers in number cells are passed over; nothing spills past the
    // last row or column.
    int written = grid.pasteText(QStringLiteral("x\t12,5\tπρώτο\textra\r\ny\tzz\tδεύτερο\n\n\n\n\nlost\n"));
    // Only "12,5", "πρώτο" and "δεύτερο" count: "x" and "y" fall on read-only cells, "zz" is no
    // number and "extra" would need a fourth column. "lost" is the seventh line of a paste that
    // starts in row 1 of a four-row grid, so it is dropped.
    QCOMPARE(written, 3);
    QCOMPARE(grid.text(1, 1), QStringLiteral("Α1"));
    QCOMPARE(grid.text(1, 2), QStringLiteral("12,5"));
    QCOMPARE(grid.text(1, 3), QStringLiteral("πρώτο"));
    QCOMPARE(grid.text(2, 2), QString());
    QCOMPARE(grid.text(2, 3), QStringLiteral("δεύτερο"));
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.cols(), 3);
    // Rows 3 and 4 got only blank lines, so they hold no data although the grid still has four
    // rows.
    QCOMPARE(grid.lastDataRow(), 2);
  }

  void readOnlyCellsOpenNoEditor() {
    SpreadGrid grid;
    MakeMixedGrid(grid);
    grid.show();
    grid.setActiveCell(1, 1);
    // Model index (0, 0) is the cell (1, 1).
    grid.edit(grid.model()->index(0, 0));
    QVERIFY(!grid.editing());
    grid.setActiveCell(1, 3);
    // The same call on a text cell does open an editor, which shows that the refusal above comes
    // from the cell's kind.
    grid.edit(grid.model()->index(0, 2));
    QVERIFY(grid.editing());
  }

  void copiesTheSelectionAsTabSeparatedLines() {
    SpreadGrid grid;
    MakeMixedGrid(grid);
    grid.setText(1, 2, QStringLiteral("1,5"));
    grid.setText(2, 3, QStringLiteral("β"));
    grid.setSelection(SpreadGrid::Selection::Cell);
    grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The range is top, left, bottom, right from 0: rows 1 to 2 and columns 2 to 3. Empty cells
    // keep their tab, and no line end follows the last row, hence "1,5", tab, line end, tab, "β".
    grid.setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
    QCOMPARE(grid.selectionText(), QStringLiteral("1,5\t\n\tβ"));
    grid.setFocus();
    // The key must put the same text on the clipboard as selectionText returns.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1,5\t\n\tβ"));
  }

  void enterMovesTheActiveCell_data() {
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // Every case starts at (2, 3), in the last column. Down goes to (3, 3), Right has no column
    // left and goes on at (3, 1), and Stay remains at (2, 3).
    QTest::newRow("down") << int(SpreadGrid::EnterMoves::Down) << 3 << 3;
    QTest::newRow("right, wrapping to the next row") << int(SpreadGrid::EnterMoves::Right) << 3 << 1;
    QTest::newRow("stay") << int(SpreadGrid::EnterMoves::Stay) << 2 << 3;
  }

  void enterMovesTheActiveCell() {
    QFETCH(int, moves);
    QFETCH(int, row);
    QFETCH(int, col);
    SpreadGrid grid;
    MakeMixedGrid(grid);
    grid.setEnterMoves(SpreadGrid::EnterMoves(moves));
    grid.show();
    grid.setActiveCell(2, 3);
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(grid.activeRow(), row);
    QCOMPARE(grid.activeCol(), col);
  }

  void selectsWholeRows() {
    SpreadGrid grid;
    MakeMixedGrid(grid);
    grid.setSelection(SpreadGrid::Selection::ExtendedRows);
    grid.selectRow(1);
    // Select without a clearing flag adds the row to the one already selected. Qt's rows 1 and 3
    // are the grid's rows 2 and 4.
    grid.selectionModel()->select(grid.model()->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(grid.selectedRowNumbers(), (QList<int>{2, 4}));
    QVERIFY(grid.isRowSelected(4));
    QVERIFY(!grid.isRowSelected(3));
    // A row past the end is answered with false, like one that is not selected.
    QVERIFY(!grid.isRowSelected(9));
  }

  void widthsAreInCharactersAndFollowTheUser() {
    SpreadGrid grid;
    grid.setColumns(2);
    grid.setColumnWidthUnits(1, 8);
    QCOMPARE(grid.columnWidthUnits(1), 8.0);
    const int before = grid.columnWidth(0);
    // Sets pixels through Qt's own call, past the grid's character units. Twice the pixels of 8
    // characters should read back as about 16; the limit of 15 leaves room for rounding.
    grid.setColumnWidth(0, before * 2);
    QVERIFY(grid.columnWidthUnits(1) > 15);
  }

  // A grid that fills its width widens its columns in proportion and keeps their widths in
  // characters; it never narrows them below those widths.
  void aFillingGridSharesItsWidthInProportion() {
    SpreadGrid grid;
    grid.setColumns(3);
    for (int c = 1; c <= 3; ++c) grid.setColumnWidthUnits(c, 4.0 * c);
    grid.setFillsWidth(true);
    grid.resize(900, 300);
    grid.show();
    // The viewport has its real width only once the window is on screen, so the sums below must
    // wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int sum = grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2);
    QVERIFY(sum <= grid.viewport()->width());
    QVERIFY(sum > grid.viewport()->width() - 40);  // less only the room kept for a scroll bar
    QVERIFY(grid.columnWidth(2) > grid.columnWidth(1) && grid.columnWidth(1) > grid.columnWidth(0));
    // The column is now wider in pixels than 8 characters need, yet it still reports the width it
    // was given.
    QCOMPARE(grid.columnWidthUnits(2), 8.0);
    const int wide = grid.columnWidth(2);
    grid.resize(120, 300);
    // Lets the pending events of the resize run before the widths are read again.
    QTest::qWait(0);
    QVERIFY(grid.columnWidth(2) < wide);
    grid.setFillsWidth(false);
    QCOMPARE(grid.columnWidthUnits(3), 12.0);
  }

  void savesAndLoadsItsOwnFormat() {
    TempFolder folder;
    const QString path = QString::fromStdString((folder / "grid.json").string());
    SpreadGrid grid;
    MakeMixedGrid(grid);
    grid.setText(0, 2, QStringLiteral("ΠΑΡΟΧΗ\n[Lit/h]"));
    grid.setHeadingRowHeight(30);
    grid.setColumnWidthUnits(3, 12.5);
    grid.setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    grid.setText(3, 2, QStringLiteral("7,25"));
    grid.setBackground(3, 2, QColor(255, 255, 0));
    grid.setForeground(3, 2, QColor(255, 0, 0));
    // One cell gets a kind of its own inside a text column, so the file has to keep cell kinds
    // apart from column kinds.
    grid.setCellKind(4, 3, SpreadGrid::CellKind::ReadOnly);
    QVERIFY(grid.saveTo(path));

    // Starts with no columns or rows set, so whatever is compared below came from the file.
    SpreadGrid loaded;
    QVERIFY(loaded.loadFrom(path));
    QCOMPARE(loaded.rows(), 4);
    QCOMPARE(loaded.cols(), 3);
    QCOMPARE(loaded.text(0, 2), QStringLiteral("ΠΑΡΟΧΗ\n[Lit/h]"));
    QCOMPARE(loaded.text(1, 1), QStringLiteral("Α1"));
    QCOMPARE(loaded.text(3, 2), QStringLiteral("7,25"));
    QCOMPARE(loaded.background(3, 2), QColor(255, 255, 0));
    QCOMPARE(loaded.foreground(3, 2), QColor(255, 0, 0));
    QCOMPARE(loaded.columnWidthUnits(3), 12.5);
    QCOMPARE(loaded.headingRowHeight(), 30);
    QCOMPARE(loaded.cellKind(1, 1), SpreadGrid::CellKind::ReadOnly);
    // This cell was given no kind itself and takes that of its column, as cell (3, 2) takes its
    // column's alignment below.
    QCOMPARE(loaded.cellKind(2, 2), SpreadGrid::CellKind::Number);
    QCOMPARE(loaded.cellKind(4, 3), SpreadGrid::CellKind::ReadOnly);
    QCOMPARE(loaded.alignment(3, 2), Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  }

  void refusesAFileThatIsNotOneOfItsOwn_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("rows=3");
    QTest::newRow("cut short") << QByteArray("{\"format\": \"flumen-spread\", \"version\": 1, \"rows\": 2");
    QTest::newRow("another format") << QByteArray("{\"format\": \"other\", \"version\": 1}");
    // All the rest is well formed, so only the cell in row 5 of a one-row grid can cause the
    // refusal.
    QTest::newRow("a cell outside the grid")
        << QByteArray("{\"format\":\"flumen-spread\",\"version\":1,\"rows\":1,\"columns\":1,\"headingTenths\":10,"
                      "\"widths\":[5],\"headings\":[\"\"],\"columnKinds\":[\"text\"],\"columnAlignments\":[-1],"
                      "\"cells\":[{\"r\":5,\"c\":1,\"text\":\"x\"}]}");
  }

  void refusesAFileThatIsNotOneOfItsOwn() {
    QFETCH(QByteArray, content);
    TempFolder folder;
    folder.WriteBytes("bad.json", content.toStdString());
    SpreadGrid grid;
    MakeMixedGrid(grid);
    QVERIFY(!grid.loadFrom(QString::fromStdString((folder / "bad.json").string())));
    // A refused load must leave the grid as it was, not emptied or half filled.
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.text(1, 1), QStringLiteral("Α1"));
    QVERIFY(!grid.loadFrom(QString::fromStdString((folder / "missing.json").string())));
  }

  void printsEveryRowWithItsHeadings() {
    TempFolder folder;
    SpreadGrid grid;
    grid.setColumns(3);
    grid.setText(0, 1, QStringLiteral("ΟΝΟΜΑ"));
    grid.setRowCountKeepingData(300);
    for (int r = 1; r <= 300; ++r) grid.setText(r, 1, QString::number(r));
    const QString path = QString::fromStdString((folder / "grid.pdf").string());
    QPdfWriter pdf(path);
    // print returns the number of pages, and 300 rows must run over more than one.
    const int pages = grid.print(pdf, QStringLiteral("Αποτελέσματα"));
    QVERIFY(pages > 1);
    QVERIFY(QFile(path).size() > 0);

    SpreadGrid empty;
    empty.setColumns(2);
    QPdfWriter one(QString::fromStdString((folder / "empty.pdf").string()));
    // No rows and no title still give one page, not zero.
    QCOMPARE(empty.print(one, QString()), 1);
  }
};

QTEST_MAIN(SpreadGridTest)
#include "spread_grid_test.moc"
