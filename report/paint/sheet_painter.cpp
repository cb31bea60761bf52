// Painting a report sheet: cell grounds, borders and texts, texts running over empty
// neighbours as a spreadsheet shows them.
#include "report/paint/sheet_painter.h"

#include <QDate>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/file_io.h"
#include "common/messages.h"

namespace flumen::report {

namespace {

// Lays out the printed sheet of a workbook as pages on a paged paint device. PaintWorkbook sets
// the page layout, keeps a band at the foot, and passes each row range from Pages() to PaintPage
// and then PaintFooter, all with one QPainter. WriteWorkbookPdf runs the same painting into a
// scratch file and commits it once pages have been painted. Sheet measures are in points, and
// PaintPage turns them into device pixels.
constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kCellPaddingPoints = 2;
constexpr double kBorderPoints = 0.5;
const QColor kHeadingGrey(0xE0, 0xE0, 0xE0);

QPageLayout ReportPageLayout(const ReportSheet& sheet) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     sheet.orientation() == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
}

// A cell that is there but holds no value counts as empty, just as a missing one does, so a text
// may run over it.
bool HasValue(const ReportSheet& sheet, int row, int column) {
  const Cell* cell = sheet.At(row, column);
  return cell && cell->HasValue();
}

// The columns a text may use: its own, and the empty ones beside it on the side it runs to.
std::pair<int, int> TextSpan(const ReportSheet& sheet, int row, int column, const Cell& cell) {
  // Numbers and wrapped texts stay in their own column.
  if (!cell.Text() || cell.format.wrap) return {column, column};
  int first = column, last = column;
  switch (cell.format.align) {
    case HorizontalAlign::General:
    // With five columns and a value in column 4, a text in column 2 may use columns 2 to 3.
    case HorizontalAlign::Left:
      while (last < sheet.columnCount() && !HasValue(sheet, row, last + 1)) ++last;
      break;
    case HorizontalAlign::Right:
      while (first > 1 && !HasValue(sheet, row, first - 1)) --first;
      break;
    case HorizontalAlign::Center: break;
  }
  return {first, last};
}

Qt::Alignment TextAlignment(const Cell& cell) {
  switch (cell.format.align) {
    case HorizontalAlign::Left: return Qt::AlignLeft;
    case HorizontalAlign::Center: return Qt::AlignHCenter;
    case HorizontalAlign::Right: return Qt::AlignRight;
    case HorizontalAlign::General: break;
  }
  // General alignment follows the content: numbers to the right, the rest to the left, which
  // agrees with the side TextSpan lets such a text run to.
  return cell.Number() ? Qt::AlignRight : Qt::AlignLeft;
}

QFont ReportFont(double points, bool bold) {
  QFont font(QString::fromLatin1(kReportFont));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The date at the foot of the pages, as the day is written on a Greek page.
std::string Today() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString(); }

}  // namespace

void PaintFooter(QPainter& painter, const QRectF& band, const PageFooter& footer) {
  painter.save();
  painter.setPen(Qt::black);
  painter.setFont(ReportFont(kFooterPoints, false));
  const std::pair<const std::string*, Qt::Alignment> parts[] = {
      {&footer.left, Qt::AlignLeft}, {&footer.centre, Qt::AlignHCenter}, {&footer.right, Qt::AlignRight}};
  for (const auto& [text, align] : parts)
    painter.drawText(band, int(align | Qt::AlignBottom), QString::fromStdString(*text));
  painter.restore();
}

void PaintPage(QPainter& painter, const QRectF& area, double dpi, const ReportSheet& sheet, const RowRange& page,
               char decimalChar) {
  const auto [width, height] = PageSize(sheet, page);
  const double unit = dpi / kPointsPerInch;  // device pixels a point
  // One factor for both directions keeps the proportions, and the 1.0 stops a small block from
  // being enlarged. At 1200 dpi a point is 16.67 pixels, so a block 600 points wide needs 10000;
  // in an area 8000 wide the fit is 0.8, if the height allows it.
  const double fit = std::min({1.0, area.width() / (width * unit), area.height() / (height * unit)});
  const double scale = unit * fit;

  // x[c] is the left edge of column c and x[c + 1] its right edge. Columns count from 1, so x[0]
  // is unused and the last right edge needs columnCount + 2 entries.
  std::vector<double> x(sheet.columnCount() + 2, area.left());
  for (int c = 1; c <= sheet.columnCount(); ++c) x[c + 1] = x[c] + ColumnWidthPoints(sheet.ColumnWidth(c)) * scale;
  // Row edges count from the page's first row: rows 41 to 80 give 41 entries, y[0] the top of row
  // 41 and y[40] the bottom of row 80.
  std::vector<double> y(page.last - page.first + 2, area.top());
  for (int r = page.first; r <= page.last; ++r)
    y[r - page.first + 1] = y[r - page.first] + sheet.RowHeight(r) * scale;
  auto cellRect = [&](int row, int firstColumn, int lastColumn) {
    return QRectF(QPointF(x[firstColumn], y[row - page.first]), QPointF(x[lastColumn + 1], y[row - page.first + 1]));
  };

  // Cells are ordered by row, then column, so these two bounds enclose exactly the page's rows.
  const auto begin = sheet.cells().lower_bound({page.first, 0});
  const auto end = sheet.cells().lower_bound({page.last + 1, 0});
  painter.save();
  // Grounds come first, then borders, then texts, so that no fill covers a line or a text. Cells
  // past columnCount are skipped in each pass because x has no edges for them.
  for (auto it = begin; it != end; ++it)
    if (it->second.format.shaded && it->first.second <= sheet.columnCount())
      painter.fillRect(cellRect(it->first.first, it->first.second, it->first.second), kHeadingGrey);

  QPen pen(Qt::black);
  pen.setWidthF(kBorderPoints * scale);
  painter.setPen(pen);
  for (auto it = begin; it != end; ++it)
    if (it->second.format.border && it->first.second <= sheet.columnCount())
      painter.drawRect(cellRect(it->first.first, it->first.second, it->first.second));

  const double padding = kCellPaddingPoints * scale;
  for (auto it = begin; it != end; ++it) {
    const auto [row, column] = it->first;
    const Cell& cell = it->second;
    if (!cell.HasValue() || column > sheet.columnCount()) continue;
    const QString text = cell.Text() ? QString::fromStdString(*cell.Text())
                                     : QString::fromStdString(CellNumberText(cell, decimalChar));
    // The font takes fit and not scale: Qt already converts point sizes by the device's
    // resolution, so scale would apply it twice. A 10 point text at fit 0.8 is set in 8 points.
    painter.setFont(ReportFont(cell.format.fontPoints * fit, cell.format.bold));
    const auto [first, last] = TextSpan(sheet, row, column, cell);
    const QRectF box = cellRect(row, first, last).adjusted(padding, 0, -padding, 0);
    int flags = int(TextAlignment(cell)) | Qt::AlignVCenter;
    if (cell.format.wrap) flags |= Qt::TextWordWrap;
    painter.save();
    // The clip cuts a text that is longer than its span before it reaches a neighbour's value; the
    // save and restore around it keep it from the next cell.
    painter.setClipRect(box);
    painter.drawText(box, flags, text);
    painter.restore();
  }
  painter.restore();
}

int PaintWorkbook(QPagedPaintDevice& device, const ReportWorkbook& workbook, int copies) {
  const ReportSheet& sheet = workbook.printed();
  // The layout must be set before the painter begins and before width and height are read, because
  // the page size in pixels follows from it.
  device.setPageLayout(ReportPageLayout(sheet));
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  const std::vector<RowRange> pages = sheet.Pages();
  const double dpi = device.logicalDpiY();
  const double band = kFooterBandMm / kMillimetresPerInch * dpi;
  const QRectF area(0, 0, device.width(), device.height() - band);
  const QRectF footerBand(0, area.bottom(), device.width(), band);
  // Read once, so a run that passes midnight carries one date on all its pages.
  const std::string date = Today();
  const int pageCount = static_cast<int>(pages.size());
  int painted = 0;
  for (int copy = 0; copy < std::max(copies, 1); ++copy) {
    for (int p = 0; p < pageCount; ++p) {
      // The painter opens the first page itself, so a new one is asked for before each later page
      // and none after the last: two copies of three pages make five calls.
      if (painted > 0 && !device.newPage()) return painted;
      PaintPage(painter, area, dpi, sheet, pages[p], workbook.decimalChar);
      PaintFooter(painter, footerBand, FooterOfPage(workbook, p + 1, pageCount, date));
      ++painted;
    }
  }
  return painter.end() ? painted : 0;
}

bool WriteWorkbookPdf(const ReportWorkbook& workbook, const QString& path, QString& error, int* pages) {
  // Why it failed is seen once it has: the old file stays.
  const std::filesystem::path target = QFile::encodeName(path).toStdString();
  const auto notWritten = [&] { return QString::fromStdString(WriteProblemText(target, path.toStdString())); };
  FileSetReplacement file;
  const std::filesystem::path scratch = file.WriteByPath(target);
  if (scratch.empty()) {
    error = notWritten();
    return false;
  }
  int painted = 0;
  {
    // The writer lives in its own block so that it has let go of the scratch file before Commit
    // puts that file in place.
    QPdfWriter writer(QFile::decodeName(scratch.c_str()));
    writer.setTitle(QString::fromStdString(workbook.title));
    writer.setCreator(QStringLiteral("Rheoflux"));
    painted = PaintWorkbook(writer, workbook);
  }
  if (painted == 0) {
    error = notWritten();
    return false;
  }
  if (file.Commit() != FileStatus::Ok) {
    error = notWritten();
    return false;
  }
  if (pages) *pages = painted;
  return true;
}

}  // namespace flumen::report
