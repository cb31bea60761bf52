// A report painted with QPainter: the printed sheet, one page per page block, each block
// scaled to fit its A4 page. Print, preview and PDF all paint through here.
#pragma once

#include <QString>

#include "report/report_sheet.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace flumen::report {

// Sets the device's page layout (A4 in the sheet's orientation, the report margins) and
// paints every page with its footer (page x of y, today's date, the study's file), the whole report `copies` times over (collated) for a device that cannot
// make copies itself. Returns the pages painted; 0 when the device could not be painted on.
int PaintWorkbook(QPagedPaintDevice& device, const ReportWorkbook& workbook, int copies = 1);

// One page of a sheet into `area` (device pixels) of a painter whose device has `dpi`.
void PaintPage(QPainter& painter, const QRectF& area, double dpi, const ReportSheet& sheet, const RowRange& page,
               char decimalChar);

// The footer of a page across the bottom of `band` (device pixels): left, centre and right.
void PaintFooter(QPainter& painter, const QRectF& band, const PageFooter& footer);

// Writes the report as a PDF, replacing `path` in one rename; on failure the old file stays
// and `error` says why. `pages` is the number of pages written.
bool WriteWorkbookPdf(const ReportWorkbook& workbook, const QString& path, QString& error, int* pages = nullptr);

}  // namespace flumen::report
