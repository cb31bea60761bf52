// Flumen as main builds it: the shell, and the windows of every other area registered in the
// shell's registry. The one place where the window areas meet.
#pragma once

#include <memory>

#include "shell/flumen_shell.h"

namespace flumen {

class EntryWindows;
class ReportsWindows;
class ResultsWindows;
class StudyFileWindows;
class SheetsWindows;

class FlumenProgram {
 public:
  FlumenProgram(AppContext& context, ShellSettings settings);
  ~FlumenProgram();

  // The start procedure (FlumenShell::Main).
  bool Main() { return shell_.Main(); }

  FlumenShell& shell() { return shell_; }
  EntryWindows& entry() { return *entry_; }
  ResultsWindows& results() { return *results_; }
  ReportsWindows& reports() { return *reports_; }
  StudyFileWindows& studyFiles() { return *studyFiles_; }
  SheetsWindows& sheets() { return *sheets_; }

  // The shell's windows, as tests reach them.
  MDIForm1* frame() const { return shell_.frame(); }
  FrmTitle* title() const { return shell_.title(); }
  FrmStart* startForm() const { return shell_.startForm(); }
  FrmBsMnu* mainMenu() const { return shell_.mainMenu(); }
  WindowRegistry& windows() { return shell_.windows(); }

 private:
  FlumenShell shell_;
  std::unique_ptr<EntryWindows> entry_;  // each goes before the registry it is registered in
  std::unique_ptr<ResultsWindows> results_;
  std::unique_ptr<ReportsWindows> reports_;
  std::unique_ptr<StudyFileWindows> studyFiles_;
  std::unique_ptr<SheetsWindows> sheets_;
};

}  // namespace flumen
