// The grid of every spreadsheet view: headings, cell kinds, colours, widths in character units,
// the active cell and its keys, row selection, the clipboard as tab-separated text, printing
// and its own save format. Rows and columns are numbered from 1; row 0 is the heading row and
// column 0 the heading column.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTableWidget>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace flumen {

struct LocaleSeparators;

class SpreadGrid : public QTableWidget {
  Q_OBJECT
 public:
  enum class CellKind {
    Text,      // free text, editable
    Number,       // digits, either decimal key and a leading minus (see setSignedNumbers), editable
    ReadOnly,     // shown only
    WholeNumber,  // digits only, editable
  };
  enum class Selection {
    Cell,          // one cell at a time, rows are not selected
    SingleRow,     // one whole row at a time
    ExtendedRows,  // whole rows, extended with Shift and Ctrl
  };
  enum class EnterMoves { Right, Down, Stay };

  explicit SpreadGrid(QWidget* parent = nullptr);

  // Size. Rows added or removed keep the content of the rows that stay.
  void setRowCountKeepingData(int rows);
  int rows() const { return rowCount(); }
  int cols() const { return columnCount(); }
  void setColumns(int columns) { setColumnCount(columns); }
  // The last row with a non-empty cell, 0 when none.
  int lastDataRow() const;

  // Texts; row 0 addresses the column headings, column 0 the row headings.
  QString text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  void clearRow(int row);

  // Heading row height in tenths of a text line (40 = four lines); widths in characters of
  // the grid's font.
  void setHeadingRowHeight(int tenthsOfLine);
  int headingRowHeight() const { return headingTenths_; }
  void setColumnWidthUnits(int col, double characters);
  double columnWidthUnits(int col) const;
  // The columns widen in proportion to their widths until they fill the grid's width; they
  // never narrow below their widths. Off by default.
  void setFillsWidth(bool fills);
  // The width that shows every column whole, beside the row numbers and a vertical scroll bar.
  int widthOfAllColumns();
  void setHeadingsBold(bool bold);

  // Cell kinds and alignment; a column setting applies to every row present and to come.
  void setCellKind(int row, int col, CellKind kind);
  void setColumnKind(int col, CellKind kind);
  CellKind cellKind(int row, int col) const;
  void setColumnAlignment(int col, Qt::Alignment alignment);
  // A cell the table made itself (an editor wrote into a cell that did not exist) takes its
  // column's kind and alignment.
  void formatNewCell(int row, int col);
  // Whether number cells take a leading minus; they do by default.
  void setSignedNumbers(bool allowed) { signedNumbers_ = allowed; }
  bool signedNumbersAllowed() const { return signedNumbers_; }
  // Whether a text may stand in a cell of that kind (a number cell takes only a number).
  bool acceptsText(CellKind kind, const QString& text) const;
  // With the locale's separators a number typed or pasted with the other decimal key shows the
  // locale's decimal character ("3.5" becomes "3,5" on a Greek desktop); they are read at each
  // cell.
  void setSeparators(const LocaleSeparators* separators) { separators_ = separators; }
  QString numberAsShown(const QString& text) const;
  Qt::Alignment alignment(int row, int col) const;

  // Colours of one cell; an invalid colour is the grid's default.
  void setBackground(int row, int col, const QColor& colour);
  QColor background(int row, int col) const;
  void setForeground(int row, int col, const QColor& colour);
  QColor foreground(int row, int col) const;

  // The active cell (0, 0 when none) and making one active, scrolled into view.
  int activeRow() const;
  int activeCol() const;
  void setActiveCell(int row, int col);

  void setSelection(Selection selection);
  bool isRowSelected(int row) const;
  QList<int> selectedRowNumbers() const;  // ascending
  void setEnterMoves(EnterMoves moves) { enterMoves_ = moves; }
  // A cell's editor is open.
  bool editing() const { return state() == QAbstractItemView::EditingState; }

  // Rows inserted or removed at a position; rows below move.
  void insertRowAt(int row);
  void removeRowAt(int row);

  // A number the view keeps with each row, 0 unless set: it moves with its row when rows are
  // inserted or removed, and is saved and loaded with the grid.
  void setRowTag(int row, int tag);
  int rowTag(int row) const;

  // Clipboard: the selected cells (or the active one) as lines of tab-separated texts; a paste
  // fills editable cells from the active cell on, and never adds rows or columns.
  QString selectionText() const;
  void copySelection() const;
  // Returns the number of cells written.
  int pasteText(const QString& text);

  // Printing: a title line, the headings on every page, grid lines, margins of 15 mm.
  // Returns the number of pages.
  int print(QPagedPaintDevice& device, const QString& title) const;
  void printPreview(QWidget* parent, const QString& title) const;

  // Own format (UTF-8 JSON): size, headings, widths, kinds, alignments, colours and texts.
  // Saving replaces the file atomically; loading refuses a file that is not one.
  bool saveTo(const QString& path) const;
  bool loadFrom(const QString& path);

 signals:
  // The active cell moved (the cell left, then the new one).
  void activeCellChanged(int row, int col, int previousRow, int previousCol);
  void cellClickedAt(int row, int col);
  void cellDoubleClickedAt(int row, int col);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  QTableWidgetItem* itemAt(int row, int col);
  void applyKind(QTableWidgetItem* item, CellKind kind) const;
  void giveColumnFormat(QTableWidgetItem* cell, int col) const;
  void moveAfterEnter();
  int characterWidth() const;
  int lineHeight() const;
  int pixelsForUnits(double characters) const;
  // Every column at its width, widened to fill the grid when that is asked for.
  void applyColumnWidths();
  void paintPage(QPainter& painter, const QRect& area, const QString& title, int firstRow, int lastRow,
                 double scale) const;
  int rowsPerPage(const QRect& area, double scale) const;

  static constexpr int kTenthsPerLine = 10;  // heading height units per text line

  QList<int> rowTags_;  // one per row, kept in step with the rows by the model's signals
  QHash<int, CellKind> columnKinds_;
  QHash<int, Qt::Alignment> columnAlignments_;
  QHash<int, double> widthUnits_;
  int headingTenths_ = 10;
  EnterMoves enterMoves_ = EnterMoves::Down;
  bool settingWidth_ = false;
  bool fillsWidth_ = false;
  bool signedNumbers_ = true;
  bool movingCursor_ = false;  // while the active cell moves
  const LocaleSeparators* separators_ = nullptr;
  double widthScale_ = 1.0;  // the widening of every column while it fills the grid
};

}  // namespace flumen
