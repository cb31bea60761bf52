// The printers of the print dialogs, on Qt's printer information and print dialog.
#include "reports/printer_choice.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace flumen {

PrinterChoice::PrinterChoice() : current_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrinterChoice::~PrinterChoice() = default;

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
  current_->setOutputFormat(QPrinter::NativeFormat);
  current_->setPrinterName(name);
}

bool PrinterChoice::ShowPrinterDialog(QWidget* over, int copies) {
  current_->setCopyCount(copies < 1 ? 1 : copies);
  QPrintDialog dialog(current_.get(), over);
  dialog.setObjectName(QStringLiteral("PrinterDialog"));
  // Whole reports only: no selection and no page range.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  ReportPrinterName = current_->outputFormat() == QPrinter::PdfFormat ? current_->outputFileName().toStdString()
                                                                       : current_->printerName().toStdString();
  ReportCopyCount = current_->copyCount() < 1 ? 1 : current_->copyCount();
  return true;
}

}  // namespace flumen
