// flumen-report's PDF module: the report painted with QPainter, under a GUI application made for
// the painting alone and never shown on a display.
#include <QGuiApplication>

#include <cstdlib>

#include "report/paint/sheet_painter.h"
#include "tools/report_pdf_module.h"

extern "C" __attribute__((visibility("default"))) bool FLUMEN_PDF_WRITER(const flumen::report::ReportWorkbook& workbook,
                                                                         const std::string& path, std::string& error,
                                                                         int* pages) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt's own notes on its surroundings (a runtime folder not set, a font) are in English and no
  // message of the report's: what goes wrong with the PDF is said by the tool, in Greek.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "flumen-report";
  static char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  QString painterError;
  const bool written = flumen::report::WriteWorkbookPdf(workbook, QString::fromStdString(path), painterError, pages);
  error = painterError.toStdString();
  return written;
}
