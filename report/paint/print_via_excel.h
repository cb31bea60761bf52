// The dispatcher of the workbook reports: the report an output mode and the study ask for,
// built from the working files and then printed, previewed or saved as a workbook copy.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/messages.h"
#include "common/study_state.h"
#include "report/report_run.h"

class QPrinter;
class QWidget;

namespace flumen::report {

// What the calling dialog lends a run: its progress display and the window a preview opens
// over.
struct ReportDisplay {
  SectionProgress progress;
  std::function<void()> finished;  // the rows are written: hide the progress display
  QWidget* previewParent = nullptr;
  // The printer the caller's printer dialog set up (a system printer or a PDF file); when
  // given, a print goes there instead of to TargetPrinter.
  QPrinter* printer = nullptr;
};

// PrintViaExcel: chooses the report by OutputMode (0 print, -1 preview, -2 save a copy; -10,
// -11, -12 the bill of quantities, rewritten to 0, -1, -2), PrintKind and the system kind,
// builds it and carries the mode out; a saved copy is followed by where it went. A print goes to TargetPrinter (the system's default
// printer when empty) with CopyCount copies, collated; a CopyCount of 0 prints one and becomes
// 1. Refusals and print, preview or save failures are reported. True when the output was made.
bool PrintViaExcel(StudyState& state, MessagePresenter& presenter, int& OutputMode, std::string& TargetPrinter,
                   int& CopyCount, const ReportDisplay& display = {});

// The report printed on a printer set up by the caller; false (and `error`) when the printer
// is not there or refused the pages.
bool PrintWorkbook(const ReportWorkbook& workbook, QPrinter& printer, std::string& error);

// The report shown in the print preview, modal over `parent`; false (and `error`) when the
// pages could not be painted.
bool PreviewWorkbook(const ReportWorkbook& workbook, QWidget* parent, std::string& error);

// The word after a print the user sent to a file (a PDF the printer dialog named, or a file of
// the program's own route): which file, in which folder. PrintedToFile says nothing for a printer.
void ConfirmPrintFile(MessagePresenter& presenter, const std::filesystem::path& file);
void ConfirmPrintedToFile(MessagePresenter& presenter, const QPrinter& printer);

// A print or preview that could not be made: what failed and why, in one box.
void ReportOutputFailure(MessagePresenter& presenter, const std::string& what, const std::string& why);

}  // namespace flumen::report
