// Printing of the spreadsheet grid: pages of its rows under the headings, scaled to the page.
#include "common/ui/spread_grid.h"

#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace flumen {

namespace {
// Prints the grid page by page: one scale is fixed for the whole job, the data rows are cut into
// runs that fit a page, and each run is painted under the title and the heading row. print drives
// this, asking rowsPerPage for the length of a run and handing each run to paintPage. Both take
// their heights from the same scale, so a change to the title, heading or row height in one must
// be made in the other. printPreview runs print again at every repaint the dialog asks for.
constexpr double kPrintMarginMm = 15;
}  // namespace

// The title's two lines and the heading come off the height first. With a height of 1000, scale 1,
// a heading of 30, a line of 15 and rows of 20, (1000 - 30 - 30) / 20 gives 47 rows. The answer is
// at least 1, or the page loop in print would never advance.
int SpreadGrid::rowsPerPage(const QRect& area, double scale) const {
  int heading = static_cast<int>(horizontalHeader()->height() * scale);
  int title = static_cast<int>(2 * lineHeight() * scale);
  int row = std::max(1, static_cast<int>(verticalHeader()->defaultSectionSize() * scale));
  return std::max(1, (area.height() - heading - title) / row);
}

void SpreadGrid::paintPage(QPainter& painter, const QRect& area, const QString& title, int firstRow, int lastRow,
                           double scale) const {
  QFont font = this->font();
  // pointSizeF() is -1 for a font sized in pixels; 9 points then stand in, as a size must be
  // positive.
  font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 9);
  painter.setFont(font);
  const int titleHeight = static_cast<int>(2 * lineHeight() * scale);
  painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);

  int y = area.top() + titleHeight;
  const int headingHeight = static_cast<int>(horizontalHeader()->height() * scale);
  const int rowHeight = static_cast<int>(verticalHeader()->defaultSectionSize() * scale);
  QFont bold = font;
  bold.setBold(true);
  // Row 0 stands for the headings. Each call moves the shared y down, so the rows must be drawn
  // from top to bottom.
  auto drawRow = [&](int row, int height, const QFont& rowFont) {
    int x = area.left();
    painter.setFont(rowFont);
    for (int c = 1; c <= columnCount(); ++c) {
      // Widths count columns from 0, while text, background and alignment count them from 1.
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
  // The margins come before begin() and before the size is read, since they decide the printable
  // width and height.
  device.setPageMargins(QMarginsF(kPrintMarginMm, kPrintMarginMm, kPrintMarginMm, kPrintMarginMm),
                        QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  const QRect area(0, 0, device.width(), device.height());
  // Screen pixels to device dots: 1200 dpi on paper against 96 on screen gives 12.5.
  double scale = double(device.logicalDpiX()) / std::max(1, logicalDpiX());
  int tableWidth = 0;
  for (int c = 0; c < columnCount(); ++c) tableWidth += columnWidth(c);
  // A table too wide is shrunk to fit, never enlarged: 1000 px at 12.5 on 9000 dots brings the
  // scale to 9.
  if (tableWidth * scale > area.width() && tableWidth > 0) scale = double(area.width()) / tableWidth;

  const int last = std::max(lastDataRow(), 0);
  const int perPage = rowsPerPage(area, scale);
  int pages = 0;
  int first = 1;
  // The body runs once even without data: last is 0, so one page with title and headings comes
  // out. With 100 rows at 47 a page the runs are 1-47, 48-94 and 95-100.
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
  // The title is captured by value; printer and dialog live on the stack through exec(), which
  // returns only when the preview closes.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, title](QPrinter* target) { print(*target, title); });
  preview.exec();
}

}  // namespace flumen
