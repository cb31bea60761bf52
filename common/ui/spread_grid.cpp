// The spreadsheet grid shared by the grid views.
#include "common/ui/spread_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/file_io.h"

namespace flumen {

namespace {

constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kCellPadding = 8;          // pixels round a cell's text
constexpr int kTenthsPerLine = 10;       // heading height units per text line
constexpr int kMaxSavedRows = 100000;    // a saved grid larger than this is not one of ours
constexpr int kMaxSavedColumns = 1000;
constexpr double kPrintMarginMm = 15;
constexpr int kSavedFormatVersion = 1;
const QString kSavedFormatName = QStringLiteral("flumen-spread");

const QRegularExpression& NumberPattern() {
  static const QRegularExpression pattern(QStringLiteral("^-?[0-9]*([.,][0-9]*)?$"));
  return pattern;
}

QString KindName(SpreadGrid::CellKind kind) {
  switch (kind) {
    case SpreadGrid::CellKind::Number: return QStringLiteral("number");
    case SpreadGrid::CellKind::ReadOnly: return QStringLiteral("readonly");
    case SpreadGrid::CellKind::Text: break;
  }
  return QStringLiteral("text");
}

bool KindFromName(const QString& name, SpreadGrid::CellKind& kind) {
  if (name == QLatin1String("text")) kind = SpreadGrid::CellKind::Text;
  else if (name == QLatin1String("number")) kind = SpreadGrid::CellKind::Number;
  else if (name == QLatin1String("readonly")) kind = SpreadGrid::CellKind::ReadOnly;
  else return false;
  return true;
}

// Editors by cell kind: none for a read-only cell, a filtered line for a number.
class SpreadDelegate : public QStyledItemDelegate {
 public:
  explicit SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    SpreadGrid::CellKind kind = grid_->cellKind(index.row() + 1, index.column() + 1);
    if (kind == SpreadGrid::CellKind::ReadOnly) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && kind == SpreadGrid::CellKind::Number)
      line->setValidator(new QRegularExpressionValidator(NumberPattern(), line));
    return editor;
  }

 private:
  SpreadGrid* grid_;
};

struct SavedCell {
  int row = 0, col = 0;
  QString text;
  std::optional<SpreadGrid::CellKind> kind;
  std::optional<int> alignment;
  QColor back, fore;
};

}  // namespace

SpreadGrid::SpreadGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new SpreadDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelection(Selection::Cell);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int previousRow, int previousCol) {
    emit activeCellChanged(row + 1, col + 1, previousRow + 1, previousCol + 1);
  });
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) { emit cellClickedAt(row + 1, col + 1); });
  connect(this, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int col) { emit cellDoubleClickedAt(row + 1, col + 1); });
  // A width the user drags is the column's width from then on.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int pixels) {
    if (settingWidth_) return;
    widthUnits_[section + 1] = std::max(0.0, double(pixels - kCellPadding) / characterWidth());
  });
}

// --- Size and texts ------------------------------------------------------------------------

void SpreadGrid::setRowCountKeepingData(int rows) { setRowCount(std::max(0, rows)); }

int SpreadGrid::lastDataRow() const {
  for (int r = rowCount(); r >= 1; --r)
    for (int c = 1; c <= columnCount(); ++c)
      if (!text(r, c).isEmpty()) return r;
  return 0;
}

QString SpreadGrid::text(int row, int col) const {
  if (row == 0 && col >= 1 && col <= columnCount()) {
    const QTableWidgetItem* heading = horizontalHeaderItem(col - 1);
    return heading ? heading->text() : QString();
  }
  if (col == 0 && row >= 1 && row <= rowCount()) {
    const QTableWidgetItem* heading = verticalHeaderItem(row - 1);
    return heading ? heading->text() : QString::number(row);
  }
  const QTableWidgetItem* cell = item(row - 1, col - 1);
  return cell ? cell->text() : QString();
}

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
  for (int c = 1; c <= columnCount(); ++c) delete takeItem(row - 1, c - 1);
}

QTableWidgetItem* SpreadGrid::itemAt(int row, int col) {
  if (row < 1 || col < 1 || row > rowCount() || col > columnCount()) return nullptr;
  QTableWidgetItem* cell = item(row - 1, col - 1);
  if (!cell) {
    cell = new QTableWidgetItem;
    applyKind(cell, columnKinds_.value(col, CellKind::Text));
    if (columnAlignments_.contains(col)) cell->setTextAlignment(columnAlignments_.value(col));
    setItem(row - 1, col - 1, cell);
  }
  return cell;
}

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
  return static_cast<int>(std::lround(characters * characterWidth())) + kCellPadding;
}

void SpreadGrid::setHeadingRowHeight(int tenthsOfLine) {
  headingTenths_ = std::max(1, tenthsOfLine);
  int pixels = (headingTenths_ * lineHeight() + kTenthsPerLine - 1) / kTenthsPerLine + kCellPadding / 2;
  horizontalHeader()->setMinimumHeight(pixels);
  horizontalHeader()->setFixedHeight(pixels);
}

void SpreadGrid::setColumnWidthUnits(int col, double characters) {
  if (col < 1 || col > columnCount()) return;
  widthUnits_[col] = characters;
  settingWidth_ = true;
  setColumnWidth(col - 1, pixelsForUnits(characters));
  settingWidth_ = false;
}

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

void SpreadGrid::setCellKind(int row, int col, CellKind kind) {
  if (QTableWidgetItem* cell = itemAt(row, col)) applyKind(cell, kind);
}

void SpreadGrid::setColumnKind(int col, CellKind kind) {
  columnKinds_[col] = kind;
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* cell = item(r, col - 1)) applyKind(cell, kind);
}

SpreadGrid::CellKind SpreadGrid::cellKind(int row, int col) const {
  const QTableWidgetItem* cell = item(row - 1, col - 1);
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
    setCurrentIndex(QModelIndex());
    return;
  }
  setCurrentCell(row - 1, col - 1);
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
  for (const QModelIndex& index : selectionModel()->selectedRows()) numbers.append(index.row() + 1);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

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
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
    moveAfterEnter();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void SpreadGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableWidget::closeEditor(editor, hint);
  // Enter in the editor commits the cell and moves on as Enter does outside it.
  if (hint == QAbstractItemDelegate::SubmitModelCache) moveAfterEnter();
}

// --- Rows ----------------------------------------------------------------------------------

void SpreadGrid::insertRowAt(int row) {
  if (row >= 1 && row <= rowCount() + 1) insertRow(row - 1);
}

void SpreadGrid::removeRowAt(int row) {
  if (row >= 1 && row <= rowCount()) removeRow(row - 1);
}

// --- Clipboard -----------------------------------------------------------------------------

QString SpreadGrid::selectionText() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (ranges.isEmpty()) return activeRow() >= 1 ? text(activeRow(), activeCol()) : QString();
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
  if (body.endsWith(QLatin1Char('\n'))) body.chop(1);
  int written = 0;
  const QStringList lines = body.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size() && top + i <= rowCount(); ++i) {
    const QStringList cells = lines[i].split(QLatin1Char('\t'));
    for (int j = 0; j < cells.size() && left + j <= columnCount(); ++j) {
      int row = top + i, col = left + j;
      CellKind kind = cellKind(row, col);
      if (kind == CellKind::ReadOnly) continue;
      if (kind == CellKind::Number && !NumberPattern().match(cells[j].trimmed()).hasMatch()) continue;
      setText(row, col, kind == CellKind::Number ? cells[j].trimmed() : cells[j]);
      ++written;
    }
  }
  return written;
}

// --- Printing ------------------------------------------------------------------------------

int SpreadGrid::rowsPerPage(const QRect& area, double scale) const {
  int heading = static_cast<int>(horizontalHeader()->height() * scale);
  int title = static_cast<int>(2 * lineHeight() * scale);
  int row = std::max(1, static_cast<int>(verticalHeader()->defaultSectionSize() * scale));
  return std::max(1, (area.height() - heading - title) / row);
}

void SpreadGrid::paintPage(QPainter& painter, const QRect& area, const QString& title, int firstRow, int lastRow,
                           double scale) const {
  QFont font = this->font();
  font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 9);
  painter.setFont(font);
  const int titleHeight = static_cast<int>(2 * lineHeight() * scale);
  painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);

  int y = area.top() + titleHeight;
  const int headingHeight = static_cast<int>(horizontalHeader()->height() * scale);
  const int rowHeight = static_cast<int>(verticalHeader()->defaultSectionSize() * scale);
  QFont bold = font;
  bold.setBold(true);
  auto drawRow = [&](int row, int height, const QFont& rowFont) {
    int x = area.left();
    painter.setFont(rowFont);
    for (int c = 1; c <= columnCount(); ++c) {
      int width = static_cast<int>(columnWidth(c - 1) * scale);
      QRect cell(x, y, width, height);
      QColor back = row == 0 ? QColor() : background(row, c);
      if (back.isValid()) painter.fillRect(cell, back);
      painter.drawRect(cell);
      Qt::Alignment align = row == 0 ? Qt::AlignCenter : alignment(row, c);
      painter.drawText(cell.adjusted(2, 1, -2, -1), int(align) | Qt::TextWordWrap, text(row, c));
      x += width;
    }
    y += height;
  };
  drawRow(0, headingHeight, bold);
  for (int r = firstRow; r <= lastRow; ++r) drawRow(r, rowHeight, font);
}

int SpreadGrid::print(QPagedPaintDevice& device, const QString& title) const {
  device.setPageMargins(QMarginsF(kPrintMarginMm, kPrintMarginMm, kPrintMarginMm, kPrintMarginMm),
                        QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  const QRect area(0, 0, device.width(), device.height());
  double scale = double(device.logicalDpiX()) / std::max(1, logicalDpiX());
  int tableWidth = 0;
  for (int c = 0; c < columnCount(); ++c) tableWidth += columnWidth(c);
  if (tableWidth * scale > area.width() && tableWidth > 0) scale = double(area.width()) / tableWidth;

  const int last = std::max(lastDataRow(), 0);
  const int perPage = rowsPerPage(area, scale);
  int pages = 0;
  int first = 1;
  do {
    if (pages > 0) device.newPage();
    int lastOnPage = std::min(last, first + perPage - 1);
    paintPage(painter, area, title, first, lastOnPage, scale);
    ++pages;
    first = lastOnPage + 1;
  } while (first <= last);
  painter.end();
  return pages;
}

void SpreadGrid::printPreview(QWidget* parent, const QString& title) const {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, parent);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, title](QPrinter* target) { print(*target, title); });
  preview.exec();
}

// --- Own format ----------------------------------------------------------------------------

bool SpreadGrid::saveTo(const QString& path) const {
  QJsonObject root;
  root[QStringLiteral("format")] = kSavedFormatName;
  root[QStringLiteral("version")] = kSavedFormatVersion;
  root[QStringLiteral("rows")] = rowCount();
  root[QStringLiteral("columns")] = columnCount();
  root[QStringLiteral("headingTenths")] = headingTenths_;
  QJsonArray widths, headings, kinds, alignments;
  for (int c = 1; c <= columnCount(); ++c) {
    widths.append(columnWidthUnits(c));
    headings.append(text(0, c));
    kinds.append(KindName(columnKinds_.value(c, CellKind::Text)));
    alignments.append(columnAlignments_.contains(c) ? int(columnAlignments_.value(c)) : -1);
  }
  root[QStringLiteral("widths")] = widths;
  root[QStringLiteral("headings")] = headings;
  root[QStringLiteral("columnKinds")] = kinds;
  root[QStringLiteral("columnAlignments")] = alignments;
  QJsonArray cells;
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      const QTableWidgetItem* cell = item(r, c);
      if (!cell) continue;
      QJsonObject saved;
      saved[QStringLiteral("r")] = r + 1;
      saved[QStringLiteral("c")] = c + 1;
      saved[QStringLiteral("text")] = cell->text();
      saved[QStringLiteral("kind")] = KindName(cellKind(r + 1, c + 1));
      saved[QStringLiteral("align")] = int(cell->textAlignment());
      if (QColor back = background(r + 1, c + 1); back.isValid()) saved[QStringLiteral("back")] = back.name();
      if (QColor fore = foreground(r + 1, c + 1); fore.isValid()) saved[QStringLiteral("fore")] = fore.name();
      cells.append(saved);
    }
  }
  root[QStringLiteral("cells")] = cells;
  const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
  return WriteFileAtomically(path.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size()))) ==
         FileStatus::Ok;
}

bool SpreadGrid::loadFrom(const QString& path) {
  Bytes bytes;
  if (ReadWholeFile(path.toStdString(), bytes) != FileStatus::Ok) return false;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  const QJsonObject root = document.object();
  if (root.value(QStringLiteral("format")).toString() != kSavedFormatName ||
      root.value(QStringLiteral("version")).toInt() != kSavedFormatVersion)
    return false;
  const int rows = root.value(QStringLiteral("rows")).toInt(-1);
  const int columns = root.value(QStringLiteral("columns")).toInt(-1);
  if (rows < 0 || rows > kMaxSavedRows || columns < 0 || columns > kMaxSavedColumns) return false;
  const QJsonArray widths = root.value(QStringLiteral("widths")).toArray();
  const QJsonArray headings = root.value(QStringLiteral("headings")).toArray();
  const QJsonArray kinds = root.value(QStringLiteral("columnKinds")).toArray();
  const QJsonArray alignments = root.value(QStringLiteral("columnAlignments")).toArray();
  if (widths.size() != columns || headings.size() != columns || kinds.size() != columns ||
      alignments.size() != columns)
    return false;
  std::vector<CellKind> columnKinds(size_t(columns), CellKind::Text);
  for (int c = 0; c < columns; ++c)
    if (!KindFromName(kinds[c].toString(), columnKinds[size_t(c)])) return false;

  // Every cell is read before anything changes, so a damaged file leaves the grid as it was.
  std::vector<SavedCell> saved;
  for (const QJsonValue& value : root.value(QStringLiteral("cells")).toArray()) {
    const QJsonObject cell = value.toObject();
    SavedCell s;
    s.row = cell.value(QStringLiteral("r")).toInt(0);
    s.col = cell.value(QStringLiteral("c")).toInt(0);
    if (s.row < 1 || s.row > rows || s.col < 1 || s.col > columns) return false;
    s.text = cell.value(QStringLiteral("text")).toString();
    CellKind kind = CellKind::Text;
    if (!KindFromName(cell.value(QStringLiteral("kind")).toString(QStringLiteral("text")), kind)) return false;
    s.kind = kind;
    if (cell.contains(QStringLiteral("align"))) s.alignment = cell.value(QStringLiteral("align")).toInt();
    s.back = QColor(cell.value(QStringLiteral("back")).toString());
    s.fore = QColor(cell.value(QStringLiteral("fore")).toString());
    saved.push_back(s);
  }

  clearContents();
  columnKinds_.clear();
  columnAlignments_.clear();
  widthUnits_.clear();
  setColumnCount(columns);
  setRowCount(rows);
  setHeadingRowHeight(root.value(QStringLiteral("headingTenths")).toInt(kTenthsPerLine));
  for (int c = 1; c <= columns; ++c) {
    columnKinds_[c] = columnKinds[size_t(c - 1)];
    if (int align = alignments[c - 1].toInt(-1); align >= 0) columnAlignments_[c] = Qt::Alignment(align);
    setText(0, c, headings[c - 1].toString());
    setColumnWidthUnits(c, widths[c - 1].toDouble());
  }
  for (const SavedCell& s : saved) {
    QTableWidgetItem* cell = itemAt(s.row, s.col);
    cell->setText(s.text);
    if (s.kind) applyKind(cell, *s.kind);
    if (s.alignment) cell->setTextAlignment(Qt::Alignment(*s.alignment));
    setBackground(s.row, s.col, s.back);
    setForeground(s.row, s.col, s.fore);
  }
  return true;
}

}  // namespace flumen
