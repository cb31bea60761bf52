// The spreadsheet grid's own file format (UTF-8 JSON): saving and loading a whole grid.
#include "common/ui/spread_grid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <vector>

#include "common/file_io.h"

namespace flumen {

namespace {

constexpr int kMaxSavedRows = 100000;  // a saved grid larger than this is not one of ours
constexpr int kMaxSavedColumns = 1000;
// loadFrom() takes this version and no other, so raising it makes every file saved before
// unreadable unless the check there is widened.
constexpr int kSavedFormatVersion = 1;
const QString kSavedFormatName = QStringLiteral("flumen-spread");

// These names are stored in files and KindFromName() must know each of them. A new kind without a
// case here would be saved as "text" and lose its meaning on loading.
QString KindName(SpreadGrid::CellKind kind) {
  switch (kind) {
    case SpreadGrid::CellKind::Number: return QStringLiteral("number");
    case SpreadGrid::CellKind::ReadOnly: return QStringLiteral("readonly");
    case SpreadGrid::CellKind::WholeNumber: return QStringLiteral("whole");
    case SpreadGrid::CellKind::Text: break;
  }
  return QStringLiteral("text");
}

// An unknown name leaves the kind untouched and returns false, on which loadFrom() refuses the
// whole file.
bool KindFromName(const QString& name, SpreadGrid::CellKind& kind) {
  if (name == QLatin1String("text")) kind = SpreadGrid::CellKind::Text;
  else if (name == QLatin1String("number")) kind = SpreadGrid::CellKind::Number;
  else if (name == QLatin1String("readonly")) kind = SpreadGrid::CellKind::ReadOnly;
  else if (name == QLatin1String("whole")) kind = SpreadGrid::CellKind::WholeNumber;
  else return false;
  return true;
}

// A cell as read from the file, held until the whole file has passed. An alignment left unset lets
// the column's stand, and an invalid colour means the grid's default.
struct SavedCell {
  int row = 0, col = 0;
  QString text;
  std::optional<SpreadGrid::CellKind> kind;
  std::optional<int> alignment;
  QColor back, fore;
};

}  // namespace

bool SpreadGrid::saveTo(const QString& path) const {
  QJsonObject root;
  root[QStringLiteral("format")] = kSavedFormatName;
  root[QStringLiteral("version")] = kSavedFormatVersion;
  root[QStringLiteral("rows")] = rowCount();
  root[QStringLiteral("columns")] = columnCount();
  root[QStringLiteral("headingTenths")] = headingTenths_;
  QJsonArray widths, headings, kinds, alignments;
  for (int c = 1; c <= columnCount(); ++c) {
    // Widths are saved in characters and without the widening, so a column of 10 characters
    // stretched to fill a wide window is still saved as 10.
    widths.append(columnWidthUnits(c));
    headings.append(text(0, c));
    kinds.append(KindName(columnKinds_.value(c, CellKind::Text)));
    // -1 marks a column with no alignment of its own, which loadFrom() then leaves out of the map.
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
      // Places without an item are not written. After loading they are again missing cells that
      // take their column's format when first written to.
      if (!cell) continue;
      QJsonObject saved;
      saved[QStringLiteral("r")] = r + 1;
      saved[QStringLiteral("c")] = c + 1;
      saved[QStringLiteral("text")] = cell->text();
      // Each cell's kind is saved beside the column's, so a single read-only cell in a number
      // column survives.
      saved[QStringLiteral("kind")] = KindName(cellKind(r + 1, c + 1));
      saved[QStringLiteral("align")] = int(cell->textAlignment());
      if (QColor back = background(r + 1, c + 1); back.isValid()) saved[QStringLiteral("back")] = back.name();
      if (QColor fore = foreground(r + 1, c + 1); fore.isValid()) saved[QStringLiteral("fore")] = fore.name();
      cells.append(saved);
    }
  }
  root[QStringLiteral("cells")] = cells;
  QJsonArray tags;  // [row, tag] of every row with a tag
  for (int r = 1; r <= rowCount(); ++r)
    if (int tag = rowTag(r)) tags.append(QJsonArray{r, tag});
  root[QStringLiteral("rowTags")] = tags;
  const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
  // The view points into the byte array, which lives until the call is over. Any status other than
  // Ok is reported as false.
  return WriteFileAtomically(path.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size()))) ==
         FileStatus::Ok;
}

// Works in two halves: everything up to the tags only reads and checks and may return false, and
// from clearContents() on the grid changes and nothing can fail. A new check belongs in the first
// half.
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
  // A missing or non-numeric size becomes -1 and is refused, while a grid of 0 rows or columns is
  // valid.
  const int rows = root.value(QStringLiteral("rows")).toInt(-1);
  const int columns = root.value(QStringLiteral("columns")).toInt(-1);
  if (rows < 0 || rows > kMaxSavedRows || columns < 0 || columns > kMaxSavedColumns) return false;
  const QJsonArray widths = root.value(QStringLiteral("widths")).toArray();
  const QJsonArray headings = root.value(QStringLiteral("headings")).toArray();
  const QJsonArray kinds = root.value(QStringLiteral("columnKinds")).toArray();
  const QJsonArray alignments = root.value(QStringLiteral("columnAlignments")).toArray();
  // Equal lengths here are what allow the loops below to index all four arrays by column without
  // further checks.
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
    // This check also guarantees that itemAt() finds a place for the cell below, where its result
    // is used without a test for null.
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
  std::vector<std::pair<int, int>> tags;
  for (const QJsonValue& value : root.value(QStringLiteral("rowTags")).toArray()) {
    const QJsonArray pair = value.toArray();
    // An entry that is not a pair gets row 0 and is refused by the next check, so the second value
    // is read only from a real pair.
    const int row = pair.size() == 2 ? pair[0].toInt(0) : 0;
    if (row < 1 || row > rows) return false;
    tags.emplace_back(row, pair[1].toInt(0));
  }

  clearContents();
  columnKinds_.clear();
  columnAlignments_.clear();
  widthUnits_.clear();
  // The sizes come before the tags, headings, widths and cells, since the setters ignore rows and
  // columns that do not exist.
  setColumnCount(columns);
  setRowCount(rows);
  // Rows that stay from the old grid still hold their old tags, which would otherwise show up in
  // the loaded one.
  rowTags_.fill(0);
  for (const auto& [row, tag] : tags) setRowTag(row, tag);
  setHeadingRowHeight(root.value(QStringLiteral("headingTenths")).toInt(kTenthsPerLine));
  for (int c = 1; c <= columns; ++c) {
    // The map is written directly because the cells were just cleared and none needs changing. It
    // must be filled before the cells are made, as itemAt() formats them from it.
    columnKinds_[c] = columnKinds[size_t(c - 1)];
    if (int align = alignments[c - 1].toInt(-1); align >= 0) columnAlignments_[c] = Qt::Alignment(align);
    setText(0, c, headings[c - 1].toString());
    setColumnWidthUnits(c, widths[c - 1].toDouble());
  }
  for (const SavedCell& s : saved) {
    QTableWidgetItem* cell = itemAt(s.row, s.col);
    // The cell already has its column's format from itemAt(), and its own values now go over it.
    // If the file lists a cell twice, the later text, kind and colours win.
    cell->setText(s.text);
    if (s.kind) applyKind(cell, *s.kind);
    if (s.alignment) cell->setTextAlignment(Qt::Alignment(*s.alignment));
    setBackground(s.row, s.col, s.back);
    setForeground(s.row, s.col, s.fore);
  }
  return true;
}

}  // namespace flumen
