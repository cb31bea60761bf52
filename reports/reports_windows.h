// The reports windows as one family: the choice of print route, the print dialog, the
// bill-of-quantities form and the author register; the printers they share; their registration
// in the program's registry; and the seams of the author register and of the program's own
// print route, which a test may replace.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "app/frame_services.h"
#include "reports/printer_choice.h"

class QWidget;

namespace flumen {

struct AppContext;
class WindowRegistry;
class FrmPRNR1;
class FrmStatS;

// The output of the program's own print route, once the print dialog checked it.
struct ProgramRouteOutput {
  bool preview = false;
  bool toPrinter = true;
  std::string file;  // with the extension of its type
  int fileType = 0;  // index in the dialog's file types: record, text, table
  int copies = 1;
};

// What the print dialogs ask of the author register and of the print database; the family
// fills them with its own steps. A step left empty refuses.
struct AuthorRegisterSeam {
  std::function<bool(QWidget* over)> checkRegisterAccess;  // CheckRegisterAccess
  std::function<bool(QWidget* over)> checkPassword;        // the register's own password
  std::function<void(QWidget* over)> chooseAuthor;         // the password, then FrmCLient
};
struct ProgramRouteSeam {
  std::function<bool()> fillPrintDatabase;  // FillPrintDatabase
  // The preview, the printer or the file; false when nothing was made (the dialog stays).
  std::function<bool(const ProgramRouteOutput&, QWidget* over)> output;
};

class ReportsWindows : public QObject {
  Q_OBJECT
 public:
  ReportsWindows(AppContext& context, WindowRegistry& registry, FrameServices frame);
  ~ReportsWindows() override;

  // "FrmXLorNOT" (the route, then the print dialog), "FrmPRNR1" (the workbook route without a
  // choice), "FrmStatS" and "FrmCLient" (the author register, after its password).
  void RegisterWindows();

  AppContext& context() { return context_; }
  WindowRegistry& registry() { return registry_; }
  PrinterChoice& printers() { return printers_; }
  AuthorRegisterSeam& authorRegister() { return authorRegister_; }
  ProgramRouteSeam& programRoute() { return programRoute_; }

  // The loaded instances, none when not loaded.
  FrmPRNR1* printDialog() const;
  FrmStatS* quantities() const;

  // FrmXLorNOT modal; the print command follows when a route was chosen.
  void ChooseRouteAndPrint();
  // The print command of the PrintKind the caller set: the author line, then the print
  // dialog, loaded anew.
  void PrintCommand();
  FrmStatS* ShowQuantities();
  void UnloadPrintDialog();
  void UnloadQuantities();

  // The seams.
  bool CheckRegisterAccess(QWidget* over);
  bool CheckAuthorPassword(QWidget* over);
  void ChooseAuthor(QWidget* over);
  bool FillPrintDatabase();
  bool OutputProgramRoute(const ProgramRouteOutput& output, QWidget* over);

  // The current-file box, for a study that has a file.
  void ShowCurrentFileInfo();

 private:
  QWidget* owner() const { return frame_.Owner(); }
  // The register's own steps behind the seams.
  struct RegisterAccess;
  RegisterAccess OpenRegister(QWidget* over, bool authorisation);
  void ShowAuthorRegister(QWidget* over);
  bool MakeProgramRouteOutput(const ProgramRouteOutput& output, QWidget* over);

  AppContext& context_;
  WindowRegistry& registry_;
  FrameServices frame_;
  PrinterChoice printers_;
  AuthorRegisterSeam authorRegister_;
  ProgramRouteSeam programRoute_;
  QPointer<FrmPRNR1> printDialog_;
  QPointer<FrmStatS> quantities_;
};

// Builds the family and registers its windows; the program keeps it.
std::unique_ptr<ReportsWindows> RegisterReportsWindows(WindowRegistry& registry, AppContext& context,
                                                       FrameServices frame);

}  // namespace flumen
