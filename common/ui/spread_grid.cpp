// The spreadsheet grid shared by the grid views.
#include "common/ui/spread_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/locale_numbers.h"

namespace flumen {

namespace {

// An item carries its own kind under this role. An item without a valid value here has not been
// formatted yet, and cellKind() and formatNewCell() both rely on that difference.
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kCellPadding = 8;          // pixels round a cell's text

// Digits and either decimal key, grouped too ("1.234,5"): a text of two decimal characters is
// kept as typed, for the checks to name, not cut to another number as a key is dropped.
const QRegularExpression& NumberPattern(bool signedNumbers) {
  // The star lets an empty text match, so a number cell can be emptied by typing or pasting. A
  // minus is taken only in front: "-3,5" matches and "3-5" does not.
  static const QRegularExpression withSign(QStringLiteral("^-?[0-9.,]*$"));
  static const QRegularExpression withoutSign(QStringLiteral("^[0-9.,]*$"));
  return signedNumbers ? withSign : withoutSign;
}

const QRegularExpression& WholeNumberPattern() {
  static const QRegularExpression pattern(QStringLiteral("^[0-9]*$"));
  return pattern;
}

// Editors by cell kind: none for a read-only cell, a filtered line for a number.
class SpreadDelegate : public QStyledItemDelegate {
 public:
  explicit SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // The delegate gets indexes counted from 0 and the grid's own methods count from 1, hence the +
  // 1 on both. The sign rule is read as the editor opens, so a change of setSignedNumbers()
  // reaches the next editor, not one already open.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    SpreadGrid::CellKind kind = grid_->cellKind(index.row() + 1, index.column() + 1);
    if (kind == SpreadGrid::CellKind::ReadOnly) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The cast gives null when the base class makes another sort of editor, which then gets no
    // filter. The validators have the line as parent and go away with it.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      // A key the cell does not take beeps, as in the numeric boxes.
      QObject::connect(line, &QLineEdit::inputRejected, line, [] { QApplication::beep(); });
      if (kind == SpreadGrid::CellKind::Number)
        line->setValidator(new QRegularExpressionValidator(NumberPattern(grid_->signedNumbersAllowed()), line));
      else if (kind == SpreadGrid::CellKind::WholeNumber)
        line->setValidator(new QRegularExpressionValidator(WholeNumberPattern(), line));
    }
    return editor;
  }

  // Only a Number cell's text passes through numberAsShown(); every other kind is stored by the
  // base class as typed. The format comes last, because the table may create the item only when
  // the text is stored.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || grid_->cellKind(index.row() + 1, index.column() + 1) != SpreadGrid::CellKind::Number)
      QStyledItemDelegate::setModelData(editor, model, index);
    else
      model->setData(index, grid_->numberAsShown(line->text()), Qt::EditRole);
    // A cell first typed into takes its column's kind and alignment, as a cell the program
    // writes does, not the table's plain default.
    grid_->formatNewCell(index.row() + 1, index.column() + 1);
  }

 private:
  SpreadGrid* grid_;
};

}  // namespace

// The row signals are connected while the table still has no rows, so rowTags_ starts empty and
// gains or loses an entry with each row. A row added before that would have no tag, and every
// later tag would sit at the wrong row.
SpreadGrid::SpreadGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new SpreadDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelection(Selection::Cell);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Qt reports "no cell" as -1, which the + 1 turns into 0, the same value activeRow() and
  // activeCol() give when nothing is active.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int previousRow, int previousCol) {
    emit activeCellChanged(row + 1, col + 1, previousRow + 1, previousCol + 1);
  });
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) { emit cellClickedAt(row + 1, col + 1); });
  connect(this, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int col) { emit cellDoubleClickedAt(row + 1, col + 1); });
  // Every row has its tag, which travels with it.
  connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    for (int r = first; r <= last; ++r) rowTags_.insert(r, 0);
  });
  // Both ends of the range are included: removing rows 2 to 4 gives first 2 and last 4, so 3 tags
  // go.
  connect(model(), &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
    rowTags_.remove(first, last - first + 1);
  });
  // A width the user drags is the column's width from then on.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int pixels) {
    // applyColumnWidths() resizes columns too, and its pixels are rounded and perhaps widened.
    // Storing them here would slowly shift the widths the program asked for.
    if (settingWidth_) return;
    // The reverse of the sum in applyColumnWidths(). With characters 7 pixels wide and a scale of
    // 1.5, a column dragged to 117 pixels gives 117 / 1.5 = 78, less 8 of padding is 70, so 10
    // characters. A column narrower than its padding counts as 0.
    widthUnits_[section + 1] = std::max(0.0, (pixels / widthScale_ - kCellPadding) / characterWidth());
  });
}

// --- Size and texts ------------------------------------------------------------------------

void SpreadGrid::setRowCountKeepingData(int rows) { setRowCount(std::max(0, rows)); }

// Searches from the bottom and stops at the first text found. Cells are judged by their text, so
// one that exists only for its colour or kind does not count, nor do the headings.
int SpreadGrid::lastDataRow() const {
  for (int r = rowCount(); r >= 1; --r)
    for (int c = 1; c <= columnCount(); ++c)
      if (!text(r, c).isEmpty()) return r;
  return 0;
}

// Reading never creates a cell. A position outside the grid, and the corner 0, 0, finds no item
// and gives an empty text.
QString SpreadGrid::text(int row, int col) const {
  if (row == 0 && col >= 1 && col <= columnCount()) {
    const QTableWidgetItem* heading = horizontalHeaderItem(col - 1);
    return heading ? heading->text() : QString();
  }
  if (col == 0 && row >= 1 && row <= rowCount()) {
    const QTableWidgetItem* heading = verticalHeaderItem(row - 1);
    // A row without a heading of its own gives its number, so it is not empty as an unset column
    // heading is.
    return heading ? heading->text() : QString::number(row);
  }
  const QTableWidgetItem* cell = item(row - 1, col - 1);
  return cell ? cell->text() : QString();
}

// Headings and cells are made on first use. The corner and positions outside the grid are ignored,
// as itemAt() returns null for them.
void SpreadGrid::setText(int row, int col, const QString& text) {
  if (row == 0 && col >= 1 && col <= columnCount()) {
    QTableWidgetItem* heading = horizontalHeaderItem(col - 1);
    if (!heading) setHorizontalHeaderItem(col - 1, heading = new QTableWidgetItem);
    heading->setText(text);
    return;
  }
  if (col == 0 && row >= 1 && row <= rowCount()) {
    QTableWidgetItem* heading = verticalHeaderItem(row - 1);
    if (!heading) setVerticalHeaderItem(row - 1, heading = new QTableWidgetItem);
    heading->setText(text);
    return;
  }
  if (QTableWidgetItem* cell = itemAt(row, col)) cell->setText(text);
}

void SpreadGrid::clearRow(int row) {
  if (row < 1 || row > rowCount()) return;
  // takeItem() hands the item over to the caller, so it must be deleted here. The cell's own kind,
  // alignment and colours go with its text, and the next write starts again from the column's
  // settings. The row's tag stays.
  for (int c = 1; c <= columnCount(); ++c) delete takeItem(row - 1, c - 1);
}

// The one way to a cell for writing: it makes a missing cell, while the reading methods use item()
// and leave the grid sparse. Callers must expect null outside the grid.
QTableWidgetItem* SpreadGrid::itemAt(int row, int col) {
  if (row < 1 || col < 1 || row > rowCount() || col > columnCount()) return nullptr;
  QTableWidgetItem* cell = item(row - 1, col - 1);
  if (!cell) {
    cell = new QTableWidgetItem;
    // The format is given before the table takes the item, so the table does not report it as
    // changes to a cell.
    giveColumnFormat(cell, col);
    setItem(row - 1, col - 1, cell);
  }
  return cell;
}

void SpreadGrid::giveColumnFormat(QTableWidgetItem* cell, int col) const {
  applyKind(cell, columnKinds_.value(col, CellKind::Text));
  if (columnAlignments_.contains(col)) cell->setTextAlignment(columnAlignments_.value(col));
}

void SpreadGrid::formatNewCell(int row, int col) {
  QTableWidgetItem* cell = item(row - 1, col - 1);
  // A cell with a kind of its own, such as one set by setCellKind(), is left alone. Without this
  // check each edit would put the column's kind back over it.
  if (cell && !cell->data(kKindRole).isValid()) giveColumnFormat(cell, col);
}

// The role tells the delegate and the paste what the cell takes, and the flags tell Qt whether an
// editor may open, so the two must be set together. The flags replace Qt's defaults, which also
// allow dragging and dropping.
void SpreadGrid::applyKind(QTableWidgetItem* cell, CellKind kind) const {
  cell->setData(kKindRole, static_cast<int>(kind));
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (kind != CellKind::ReadOnly) flags |= Qt::ItemIsEditable;
  cell->setFlags(flags);
}

// --- Headings and widths -------------------------------------------------------------------

int SpreadGrid::characterWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))); }

int SpreadGrid::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int SpreadGrid::pixelsForUnits(double characters) const {
  // Ten characters of 7 pixels make 70 + 8 = 78 pixels. columnWidthUnits() and the drag handler
  // take the same padding off again, so the three must change together.
  return static_cast<int>(std::lround(characters * characterWidth())) + kCellPadding;
}

void SpreadGrid::setHeadingRowHeight(int tenthsOfLine) {
  headingTenths_ = std::max(1, tenthsOfLine);
  // The division rounds up so that the last text line is not cut: 25 tenths of a 15 pixel line are
  // 375, (375 + 9) / 10 gives 38, and half the padding makes 42.
  int pixels = (headingTenths_ * lineHeight() + SpreadGrid::kTenthsPerLine - 1) / SpreadGrid::kTenthsPerLine + kCellPadding / 2;
  horizontalHeader()->setMinimumHeight(pixels);
  horizontalHeader()->setFixedHeight(pixels);
}

void SpreadGrid::setColumnWidthUnits(int col, double characters) {
  // A width needs a column that exists, so the column count is set first. Kinds and alignments
  // have no such check and may be set ahead of their column.
  if (col < 1 || col > columnCount()) return;
  widthUnits_[col] = characters;
  applyColumnWidths();
}

void SpreadGrid::setFillsWidth(bool fills) {
  fillsWidth_ = fills;
  applyColumnWidths();
}

int SpreadGrid::widthOfAllColumns() {
  // The style may still change the font and the metrics when it polishes the widget, so this comes
  // before any measuring.
  ensurePolished();
  int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  if (verticalHeader()->isVisible()) width += verticalHeader()->sizeHint().width();
  for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
  return width;
}

void SpreadGrid::applyColumnWidths() {
  int natural = 0;
  for (int c = 1; c <= columnCount(); ++c) natural += pixelsForUnits(columnWidthUnits(c));
  // Room is kept for a vertical scroll bar that more rows may bring.
  int room = viewport()->width();
  if (!verticalScrollBar()->isVisible()) room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // Columns of 300 pixels in a room of 450 get a scale of 1.5, so one of 78 becomes 117. When the
  // columns already fill the room the scale is 1.0 and the grid scrolls instead. It is stored
  // because the drag handler divides by it.
  widthScale_ = (fillsWidth_ && natural > 0 && room > natural) ? double(room) / natural : 1.0;
  settingWidth_ = true;
  for (int c = 1; c <= columnCount(); ++c) {
    // Only the columns given a width; the others keep theirs.
    if (widthUnits_.contains(c)) setColumnWidth(c - 1, static_cast<int>(pixelsForUnits(widthUnits_.value(c)) * widthScale_));
  }
  settingWidth_ = false;
}

void SpreadGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  if (fillsWidth_) applyColumnWidths();
}

// Gives the width before any widening, so the answer does not depend on the size of the window. A
// column never given a width is measured from its pixels.
double SpreadGrid::columnWidthUnits(int col) const {
  if (widthUnits_.contains(col)) return widthUnits_.value(col);
  return std::max(0.0, double(columnWidth(col - 1) - kCellPadding) / characterWidth());
}

void SpreadGrid::setHeadingsBold(bool bold) {
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    QFont font = header->font();
    font.setBold(bold);
    header->setFont(font);
  }
}

// --- Kinds, alignment, colours -------------------------------------------------------------

QString SpreadGrid::numberAsShown(const QString& text) const {
  // Only the pointer is kept, so the separators must outlive the grid or be set back to null. With
  // none the text stays as typed.
  if (!separators_) return text;
  return QString::fromStdString(WithLocaleDecimal(*separators_, text.toStdString()));
}

// The same patterns serve the editor's validator, so typing and pasting follow one rule. "3.5"
// fits a Number cell but not a WholeNumber one, and "-3" fits a Number cell only while signs are
// allowed.
bool SpreadGrid::acceptsText(CellKind kind, const QString& text) const {
  switch (kind) {
    case CellKind::ReadOnly: return false;
    case CellKind::Number: return NumberPattern(signedNumbers_).match(text).hasMatch();
    case CellKind::WholeNumber: return WholeNumberPattern().match(text).hasMatch();
    case CellKind::Text: break;
  }
  return true;
}

void SpreadGrid::setCellKind(int row, int col, CellKind kind) {
  if (QTableWidgetItem* cell = itemAt(row, col)) applyKind(cell, kind);
}

// Cells that exist are overwritten, those with a kind of their own too, so exceptions by
// setCellKind() must come after this call. Cells still to be made read the kind from the map.
void SpreadGrid::setColumnKind(int col, CellKind kind) {
  columnKinds_[col] = kind;
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* cell = item(r, col - 1)) applyKind(cell, kind);
}

SpreadGrid::CellKind SpreadGrid::cellKind(int row, int col) const {
  const QTableWidgetItem* cell = item(row - 1, col - 1);
  // The cell's own kind wins. The column's kind answers for a cell that does not exist yet, which
  // lets the delegate pick the right editor for an empty place.
  if (cell && cell->data(kKindRole).isValid()) return static_cast<CellKind>(cell->data(kKindRole).toInt());
  return columnKinds_.value(col, CellKind::Text);
}

void SpreadGrid::setColumnAlignment(int col, Qt::Alignment alignment) {
  columnAlignments_[col] = alignment;
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* cell = item(r, col - 1)) cell->setTextAlignment(alignment);
}

Qt::Alignment SpreadGrid::alignment(int row, int col) const {
  const QTableWidgetItem* cell = item(row - 1, col - 1);
  if (cell) return Qt::Alignment(cell->textAlignment());
  return columnAlignments_.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void SpreadGrid::setBackground(int row, int col, const QColor& colour) {
  // An invalid colour becomes an empty brush, which background() recognises by its style and
  // reports as an invalid colour again. The foreground pair works the same way.
  if (QTableWidgetItem* cell = itemAt(row, col)) cell->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
}

QColor SpreadGrid::background(int row, int col) const {
  const QTableWidgetItem* cell = item(row - 1, col - 1);
  if (!cell || cell->background().style() == Qt::NoBrush) return QColor();
  return cell->background().color();
}

void SpreadGrid::setForeground(int row, int col, const QColor& colour) {
  if (QTableWidgetItem* cell = itemAt(row, col)) cell->setForeground(colour.isValid() ? QBrush(colour) : QBrush());
}

QColor SpreadGrid::foreground(int row, int col) const {
  const QTableWidgetItem* cell = item(row - 1, col - 1);
  if (!cell || cell->foreground().style() == Qt::NoBrush) return QColor();
  return cell->foreground().color();
}

// --- Active cell, selection, keys ----------------------------------------------------------

int SpreadGrid::activeRow() const { return currentRow() + 1; }

int SpreadGrid::activeCol() const { return currentColumn() + 1; }

void SpreadGrid::setActiveCell(int row, int col) {
  if (row < 1 || col < 1 || row > rowCount() || col > columnCount()) {
    // A position outside the grid, such as 0, 0, leaves no active cell.
    setCurrentIndex(QModelIndex());
    return;
  }
  setCurrentCell(row - 1, col - 1);
  // Making the active cell current again changes nothing by itself, so the scroll is asked for
  // separately.
  scrollTo(model()->index(row - 1, col - 1));
}

void SpreadGrid::setSelection(Selection selection) {
  switch (selection) {
    case Selection::Cell:
      setSelectionBehavior(QAbstractItemView::SelectItems);
      setSelectionMode(QAbstractItemView::SingleSelection);
      break;
    case Selection::SingleRow:
      setSelectionBehavior(QAbstractItemView::SelectRows);
      setSelectionMode(QAbstractItemView::SingleSelection);
      break;
    case Selection::ExtendedRows:
      setSelectionBehavior(QAbstractItemView::SelectRows);
      setSelectionMode(QAbstractItemView::ExtendedSelection);
      break;
  }
}

bool SpreadGrid::isRowSelected(int row) const {
  return row >= 1 && row <= rowCount() && selectionModel()->isRowSelected(row - 1, QModelIndex());
}

QList<int> SpreadGrid::selectedRowNumbers() const {
  QList<int> numbers;
  // Only rows selected across all their columns are listed, in no promised order, hence the sort.
  for (const QModelIndex& index : selectionModel()->selectedRows()) numbers.append(index.row() + 1);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// With 3 rows and 5 columns, moving right goes from 1, 5 to 2, 1 and stays put at 3, 5. Moving
// down stops at the last row, and Stay matches neither branch.
void SpreadGrid::moveAfterEnter() {
  int row = activeRow(), col = activeCol();
  if (row < 1 || col < 1) return;
  if (enterMoves_ == EnterMoves::Right) {
    if (col < columnCount()) setActiveCell(row, col + 1);
    else if (row < rowCount()) setActiveCell(row + 1, 1);
  } else if (enterMoves_ == EnterMoves::Down && row < rowCount()) {
    setActiveCell(row + 1, col);
  }
}

void SpreadGrid::keyPressEvent(QKeyEvent* event) {
  // Copy and paste come before the base class, whose own copy takes just the current cell.
  if (event->matches(QKeySequence::Copy)) {
    copySelection();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    pasteText(QApplication::clipboard()->text());
    event->accept();
    return;
  }
  // While an editor is open its Enter is handled through closeEditor(); moving here too would skip
  // a cell.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
    moveAfterEnter();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void SpreadGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The base class ends the editing first, so the move starts from a grid that is no longer in the
  // editing state. Escape and Tab close the editor with other hints and do not come to
  // moveAfterEnter().
  QTableWidget::closeEditor(editor, hint);
  // Enter in the editor commits the cell and moves on as Enter does outside it; an editor that
  // a move to another row closes is not an Enter, and the cursor is already where it goes.
  if (hint == QAbstractItemDelegate::SubmitModelCache && !movingCursor_) moveAfterEnter();
}

void SpreadGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The base class closes an open editor from inside this call when the row changes, with the same
  // hint as Enter. Without the flag, a click from row 2 to row 5 would end on row 6.
  movingCursor_ = true;
  QTableWidget::currentChanged(current, previous);
  movingCursor_ = false;
}

// --- Rows ----------------------------------------------------------------------------------

void SpreadGrid::insertRowAt(int row) {
  // One past the last row is allowed and appends. The tags follow through the rowsInserted signal,
  // so nothing is done for them here.
  if (row >= 1 && row <= rowCount() + 1) insertRow(row - 1);
}

void SpreadGrid::removeRowAt(int row) {
  if (row >= 1 && row <= rowCount()) removeRow(row - 1);
}

void SpreadGrid::setRowTag(int row, int tag) {
  if (row >= 1 && row <= rowTags_.size()) rowTags_[row - 1] = tag;
}

int SpreadGrid::rowTag(int row) const { return row >= 1 && row <= rowTags_.size() ? rowTags_[row - 1] : 0; }

// --- Clipboard -----------------------------------------------------------------------------

QString SpreadGrid::selectionText() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (ranges.isEmpty()) return activeRow() >= 1 ? text(activeRow(), activeCol()) : QString();
  // These count from 0, and start inside out so that the first range sets all four. The result is
  // the rectangle round every range: with rows 2 and 4 selected, row 3 gives a line of empty
  // texts, which keeps the others in their places.
  int top = rowCount(), bottom = -1, left = columnCount(), right = -1;
  for (const QTableWidgetSelectionRange& r : ranges) {
    top = std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
    left = std::min(left, r.leftColumn());
    right = std::max(right, r.rightColumn());
  }
  QStringList lines;
  for (int r = top; r <= bottom; ++r) {
    QStringList cells;
    for (int c = left; c <= right; ++c) {
      const QTableWidgetItem* cell = item(r, c);
      bool selected = selectionModel()->isSelected(model()->index(r, c));
      cells.append(selected && cell ? cell->text() : QString());
    }
    lines.append(cells.join(QLatin1Char('\t')));
  }
  return lines.join(QLatin1Char('\n'));
}

void SpreadGrid::copySelection() const { QApplication::clipboard()->setText(selectionText()); }

int SpreadGrid::pasteText(const QString& pasted) {
  int top = activeRow(), left = activeCol();
  if (top < 1 || left < 1) return 0;
  QString body = pasted;
  body.remove(QLatin1Char('\r'));
  // Spreadsheets end the last line with a line break too. Left in, it would count as one more line
  // with an empty text and blank a cell below the pasted block.
  if (body.endsWith(QLatin1Char('\n'))) body.chop(1);
  int written = 0;
  const QStringList lines = body.split(QLatin1Char('\n'));
  // Lines and columns past the edge are dropped. "1\t2\n3\t4" pasted at the last row writes only 1
  // and 2, and the count returned says so.
  for (int i = 0; i < lines.size() && top + i <= rowCount(); ++i) {
    const QStringList cells = lines[i].split(QLatin1Char('\t'));
    for (int j = 0; j < cells.size() && left + j <= columnCount(); ++j) {
      int row = top + i, col = left + j;
      CellKind kind = cellKind(row, col);
      const bool number = kind == CellKind::Number || kind == CellKind::WholeNumber;
      // Spaces round a number would fail the pattern, so " 12 " is taken as "12". In a text cell
      // spaces may be meant and stay.
      const QString pastedText = number ? cells[j].trimmed() : cells[j];
      // A refused text, or any text over a read-only cell, is skipped but still uses up its
      // column, so the rest of the line lands where it belongs.
      if (!acceptsText(kind, pastedText)) continue;
      setText(row, col, kind == CellKind::Number ? numberAsShown(pastedText) : pastedText);
      ++written;
    }
  }
  return written;
}

}  // namespace flumen
