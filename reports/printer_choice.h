// The printers of the print dialogs: the installed printers listed with the system's default
// selected, the program's current printer (the one the printer dialog opens on and a print goes
// to), and the printer name and copies the last print used. The system's default printer is
// only read, never changed: a choice goes to the print job alone.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QPrinter;
class QWidget;

namespace flumen {

class PrinterChoice {
 public:
  PrinterChoice();
  ~PrinterChoice();

  // FillPrinterList: the installed printers into `list` (which the caller cleared), the
  // system's default selected and made the current printer; ListDefaultPrinter names it.
  void FillPrinterList(QComboBox* list);
  // A printer picked in a list becomes the current printer: the next printer dialog opens on
  // it. A name that is no installed printer changes nothing.
  void ChoosePrinter(const QString& name);

  // ShowPrinterDialog: the printer dialog over `over`, opening on the current printer with
  // `copies`; false when the user cancelled it. Confirmed, the current printer carries the
  // choice (a system printer or a PDF file, copies, paper, orientation), and ReportPrinterName
  // and ReportCopyCount (at least 1) are taken from it.
  bool ShowPrinterDialog(QWidget* over, int copies);

  QPrinter& current();

  // The file a print to a file is proposed under (a PDF named after the study); none leaves the
  // printer dialog's own proposal.
  std::function<QString()> ProposedFile;

  QString ListDefaultPrinter;
  std::string ReportPrinterName;
  int ReportCopyCount = 1;

 private:
  std::unique_ptr<QPrinter> current_;
};

}  // namespace flumen
