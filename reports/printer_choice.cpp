// The printers of the print dialogs, on Qt's printer information and print dialog.
#include "reports/printer_choice.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace flumen {

PrinterChoice::PrinterChoice() = default;

PrinterChoice::~PrinterChoice() = default;

// Made at first use: a printer loads the system's printing support, which start-up does not need.
QPrinter& PrinterChoice::current() {
  if (!current_) current_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *current_;
}

void PrinterChoice::FillPrinterList(QComboBox* list) {
  ListDefaultPrinter = QPrinterInfo::defaultPrinterName();
  const QStringList installed = QPrinterInfo::availablePrinterNames();
  list->addItems(installed);
  const int index = installed.indexOf(ListDefaultPrinter);
  if (index >= 0) {
    list->setCurrentIndex(index);
    ChoosePrinter(ListDefaultPrinter);
  }
}

void PrinterChoice::ChoosePrinter(const QString& name) {
  if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull()) return;
  QPrinter& printer = current();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(name);
}

bool PrinterChoice::ShowPrinterDialog(QWidget* over, int copies) {
  QPrinter& printer = current();
  printer.setCopyCount(copies < 1 ? 1 : copies);
  // A print to a file is offered under the study's name, not as print.pdf in the home folder.
  const QString proposed = ProposedFile ? ProposedFile() : QString();
  if (!proposed.isEmpty()) {
    printer.setDocName(QFileInfo(proposed).completeBaseName());
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(proposed);
  }
  QPrintDialog dialog(&printer, over);
  dialog.setObjectName(QStringLiteral("PrinterDialog"));
  // Whole reports only: no selection and no page range.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  // The file box of a dialog opened on a system printer, for a switch to a file.
  if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); file && !proposed.isEmpty())
    file->setText(proposed);
  if (dialog.exec() != QDialog::Accepted) return false;
  ReportPrinterName = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName().toStdString()
                                                                    : printer.printerName().toStdString();
  ReportCopyCount = printer.copyCount() < 1 ? 1 : printer.copyCount();
  return true;
}

}  // namespace flumen
