// The dispatcher of the workbook reports and their print and preview.
#include "report/paint/print_via_excel.h"

#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "common/study_file_set.h"
#include "report/paint/sheet_painter.h"
#include "report/report_texts.h"

namespace flumen::report {

// Shows what failed on the first line and the reason under it, after two beeps.
void ReportOutputFailure(MessagePresenter& presenter, const std::string& what, const std::string& why) {
  DoubleBeep(presenter);
  ShowNotice(presenter, studyset::kAttentionTitle, JoinLines({what, why}), box::kOkExclamation);
}

void ConfirmPrintFile(MessagePresenter& presenter, const std::filesystem::path& file) {
  ShowFilesWritten(presenter, report_text::kPrintFileTitle, report_text::kPrintFileLine, {file});
}

// Speaks up only when the printer writes a PDF to a named file; for paper it returns silently. The
// path is made absolute so that the user sees the full location.
void ConfirmPrintedToFile(MessagePresenter& presenter, const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return;
  ConfirmPrintFile(presenter, QFileInfo(printer.outputFileName()).absoluteFilePath().toStdString());
}

namespace {

// The copies, collated, on the printer the caller set up, or else on the system printer named
// (the default one when no name is given).
bool PrintCopies(const ReportWorkbook& workbook, QPrinter* setUp, const std::string& printerName, int copies,
                 std::string& error) {
  // The caller's printer takes precedence and `printerName` is then ignored. The copy count and
  // collation set here stay on that printer after the call.
  if (setUp) {
    setUp->setCopyCount(copies);
    setUp->setCollateCopies(true);
    return PrintWorkbook(workbook, *setUp, error);
  }
  const QString name = printerName.empty() ? QPrinterInfo::defaultPrinterName() : QString::fromStdString(printerName);
  // Looked up before a QPrinter is made. The name is still empty here when the system has no
  // default printer, which gets its own message.
  if (QPrinterInfo::printerInfo(name).isNull()) {
    error = name.isEmpty() ? report_text::kNoPrinter : report_text::PrinterUnavailable(name.toStdString());
    return false;
  }
  QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
  printer.setCopyCount(copies);
  printer.setCollateCopies(true);
  return PrintWorkbook(workbook, printer, error);
}

}  // namespace

bool PrintWorkbook(const ReportWorkbook& workbook, QPrinter& printer, std::string& error) {
  if (!printer.isValid()) {
    error = report_text::PrinterUnavailable(printer.printerName().toStdString());
    return false;
  }
  printer.setDocName(QString::fromStdString(workbook.title));
  // A printer that makes no copies itself (a PDF file, a printer without a spooler) gets the
  // copies painted.
  const int pages = PaintWorkbook(printer, workbook, printer.supportsMultipleCopies() ? 1 : printer.copyCount());
  // The state is read after painting, since a printer can fail or be cancelled midway; zero
  // painted pages count as a refusal too.
  if (pages == 0 || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    error = report_text::PrinterRefused(printer.printerName().toStdString());
    return false;
  }
  return true;
}

bool PreviewWorkbook(const ReportWorkbook& workbook, QWidget* parent, std::string& error) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(workbook.title));
  QPrintPreviewDialog preview(&printer, parent);
  // The dialog can ask for painting several times. The flag is only ever lowered, so one failed
  // painting makes the whole preview fail. The lambda may hold these locals by reference because
  // exec returns only when the dialog closes.
  bool painted = true;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
    if (PaintWorkbook(*target, workbook) == 0) painted = false;
  });
  preview.exec();
  if (!painted) error = report_text::kPagesNotPainted;
  return painted;
}

// Chooses the report, builds it, then previews, prints or saves it. True means that the chosen
// output went through; a failed preview or print is shown to the user here.
bool PrintViaExcel(StudyState& state, MessagePresenter& presenter, int& OutputMode, std::string& TargetPrinter,
                   int& CopyCount, const ReportDisplay& display) {
  std::optional<ReportKind> kind = ChooseReport(OutputMode, state, state);
  if (!kind) return false;
  std::optional<ReportWorkbook> workbook = BuildReport(state, presenter, *kind, display.progress);
  // Called before the result is tested, so the caller's progress display can end after a failed
  // build as well.
  if (display.finished) display.finished();
  if (!workbook) return false;

  std::string error;
  switch (OutputMode) {
    case output::kPreview:
      if (PreviewWorkbook(*workbook, display.previewParent, error)) return true;
      ReportOutputFailure(presenter, report_text::kPreviewFailedLine, error);
      return false;
    case output::kPrint:
      // `CopyCount` is a reference, so the caller also sees the 0 turned into 1.
      if (CopyCount == 0) CopyCount = 1;
      if (PrintCopies(*workbook, display.printer, TargetPrinter, CopyCount, error)) {
        // Only a printer set up by the caller can lead to the file confirmation; the named system
        // printer gets none.
        if (display.printer) ConfirmPrintedToFile(presenter, *display.printer);
        return true;
      }
      ReportOutputFailure(presenter, report_text::kPrintFailedLine, error);
      return false;
    case output::kSave: {
      std::filesystem::path written;
      // A copy that was not saved ends here without a further box from this function.
      if (!SaveReportCopy(state, presenter, *kind, *workbook, &written)) return false;
      ShowCopySaved(presenter, written);
      return true;
    }
    default: return false;
  }
}

}  // namespace flumen::report
