// flumen-report: builds a workbook report from the working files of a study folder without
// windows, through the same builders as the print dialog, and writes it as a workbook and/or
// a PDF (one page per page block).
//   flumen-report --report data|results|quantities [--xlsx FILE] [--pdf FILE] FOLDER
// Exit 0 when written, 2 when the report was refused (the message says why), 1 on a usage or
// file error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "common/file_io.h"
#include "common/fluid_library.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/record_checks.h"
#include "common/sections.h"
#include "common/shared_library.h"
#include "common/study_files.h"
#include "common/study_state.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/workbook_files.h"
#include "common/working_study.h"
#include "report/report_run.h"
#include "report/xlsx_writer.h"
#include "tools/headless_calculation.h"
#include "tools/report_pdf_module.h"
#include "tools/terminal_text.h"
#include "tools/tools_texts.h"

namespace {

using namespace flumen;
using namespace flumen::report;
namespace fs = std::filesystem;

constexpr int kWritten = 0;
constexpr int kUsageOrFileError = 1;
constexpr int kRefused = 2;

const std::string& kUsage = tools_text::kReportUsage;

enum class Asked { Data, Results, Quantities };

struct Options {
  Asked report = Asked::Data;
  std::string xlsx;
  std::string pdf;
  fs::path folder;
};

// The options, or the line that names the argument at fault.
std::variant<Options, std::string> ParseArguments(int argc, char** argv) {
  using namespace tools_text;
  Options options;
  bool haveReport = false, haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = arg == "--report" || arg == "--xlsx" || arg == "--pdf";
    if (valued && i + 1 >= argc) return ValueMissingLine(arg);
    if (arg == "--report") {
      const std::string name = argv[++i];
      if (name == "data") options.report = Asked::Data;
      else if (name == "results") options.report = Asked::Results;
      else if (name == "quantities") options.report = Asked::Quantities;
      else return BadValueLine(arg, name, kReportValues);
      haveReport = true;
    } else if (arg == "--xlsx") {
      options.xlsx = argv[++i];
    } else if (arg == "--pdf") {
      options.pdf = argv[++i];
    } else if (arg.empty() || arg[0] == '-') {
      return UnknownOptionLine(arg);
    } else if (haveFolder) {
      return SurplusArgumentLine(arg, options.folder.string());
    } else {
      options.folder = arg;
      haveFolder = true;
    }
  }
  if (!haveReport) return kNoReportLine;
  if (options.xlsx.empty() && options.pdf.empty()) return kNoOutputLine;
  if (!haveFolder) return kNoFolderLine;
  return options;
}

// The study values the reports read, taken from the working files without changing them, as
// the study's open rebuilds them: the kind, the fluid, the pipe library and its material, the
// section count, whether the files hold results of their present data (the one test the
// program judges them by) and, for the bill of quantities, the quantities. The study is
// refused as flumen-calc refuses it (said as it says it): sections, pipe library or fluid that
// the revival of the working files would not take, and a quantities file the calculation would
// refuse (reported).
bool ReadStudyValues(StudyState& state, MessagePresenter& presenter, const SectionRecord& first, Asked asked) {
  if (std::optional<std::string> refusal = WorkingStudyRefusal(state)) {
    ShowIncompleteSet(presenter, *refusal);
    return false;
  }
  SetSystemKindFromRecords(state, first);
  LiquidRecord fluid;
  if (ReadStudyFluid(state, fluid, EmptyFluidFile::Keep) == FileStatus::Ok && !TrimBlanks(fluid.FluidName).empty())
    state.LiquidName = TrimBlanks(fluid.FluidName);
  state.PipeTableNo = first.FileNumber;
  LoadPipeLibraryHead(state, first.FileNumber);
  JudgeResults(state);
  if (asked != Asked::Quantities) return true;
  const FileStatus quantities = ReadSizeStatistics(state, presenter);
  return quantities == FileStatus::Ok || quantities == FileStatus::Missing;
}

// Two outputs that are one file: the second would replace the first.
bool SamePlace(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path first = fs::weakly_canonical(a, error);
  if (error) return false;
  const fs::path second = fs::weakly_canonical(b, error);
  return !error && first == second;
}

bool HoldsPdf(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  char head[5] = {};
  std::ifstream in(path, std::ios::binary);
  return in.read(head, sizeof head) && std::string_view(head, sizeof head) == "%PDF-";
}

// A report written over a file it reads, or over any file the programs keep (the working set,
// the libraries and lists, a saved study, a replacement's own files), would destroy it: such an
// output is refused before anything is read. A file that is there already is replaced only by
// a report of its own kind: a PDF by a PDF, a workbook by a workbook.
bool OutputsAllowed(const Options& options) {
  ProgramSession folder;
  folder.ProgramFolder = options.folder.string();
  const std::pair<const std::string&, bool> outputs[] = {{options.xlsx, false}, {options.pdf, true}};
  for (const auto& [output, pdf] : outputs) {
    if (output.empty()) continue;
    if (std::optional<std::string> member = KeptFileReplacedBy(folder, output)) {
      std::cerr << "flumen-report: " << output << tools_text::OverProgramFileLine(*member) << '\n';
      return false;
    }
    std::error_code error;
    if (!fs::exists(output, error)) continue;
    if (fs::is_directory(output, error)) {
      std::cerr << "flumen-report: " << TerminalText(output) << tools_text::kOutputIsFolderLine << '\n';
      return false;
    }
    if (pdf ? !HoldsPdf(output) : !IsWorkbookFile(output)) {
      std::cerr << "flumen-report: " << output
                << (pdf ? tools_text::kExistingNotPdfLine : tools_text::kExistingNotWorkbookLine) << '\n';
      return false;
    }
  }
  if (!options.xlsx.empty() && !options.pdf.empty() && SamePlace(options.xlsx, options.pdf)) {
    std::cerr << "flumen-report: " << options.pdf << tools_text::kWorkbookAndPdfSameLine << '\n';
    return false;
  }
  return true;
}

ReportKind KindFor(Asked asked, const StudyState& state) {
  switch (asked) {
    case Asked::Data: return state.IsClosedSystem ? ReportKind::ClosedData : ReportKind::OpenData;
    case Asked::Results: return ReportKind::Results;
    case Asked::Quantities: return ReportKind::Quantities;
  }
  return ReportKind::Results;
}

// The PDF module: beside the tool, else where the build put it.
fs::path PdfModulePath() {
  std::error_code error;
  const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path() / FLUMEN_REPORT_PDF_MODULE_NAME;
  return !error && fs::exists(beside, error) ? beside : fs::path(FLUMEN_REPORT_PDF_MODULE);
}

int WriteOutputs(const Options& options, const ReportWorkbook& workbook) {
  // A run that was ended left its scratch file beside its output: it goes now.
  for (const std::string& output : {options.xlsx, options.pdf})
    if (!output.empty()) RemoveLeftScratchFiles(fs::path(output).parent_path());
  if (!options.xlsx.empty()) {
    std::string error;
    if (!WriteXlsx(workbook, options.xlsx, error)) {
      std::cerr << "flumen-report: " << TerminalText(error) << "\n";
      return kUsageOrFileError;
    }
    std::cout << TerminalText(tools_text::WorkbookWrittenLine(options.xlsx)) << "\n";
  }
  if (!options.pdf.empty()) {
    const fs::path module = PdfModulePath();
    SharedLibrary library(module.c_str());
    auto write = library.Find<std::remove_pointer_t<FlumenPdfWriter>>(FLUMEN_PDF_WRITER_NAME);
    if (!write) {
      std::cerr << "flumen-report: " << TerminalText(tools_text::PdfModuleNotLoadedLine(module.string())) << "\n";
      return kUsageOrFileError;
    }
    std::string error;
    int pages = 0;
    if (!write(workbook, options.pdf, error, &pages)) {
      std::cerr << "flumen-report: " << TerminalText(error) << "\n";
      return kUsageOrFileError;
    }
    std::cout << TerminalText(tools_text::PdfWrittenLine(options.pdf, pages)) << "\n";
  }
  return kWritten;
}

}  // namespace

int Run(int argc, char** argv) {
  std::variant<Options, std::string> parsed = ParseArguments(argc, argv);
  if (const std::string* fault = std::get_if<std::string>(&parsed)) {
    std::cerr << "flumen-report: " << TerminalText(*fault) << "\n" << kUsage;
    return kUsageOrFileError;
  }
  const Options* options = &std::get<Options>(parsed);
  if (std::optional<std::string> problem = FolderProblem(options->folder)) {
    std::cerr << "flumen-report: " << TerminalText(*problem) << "\n";
    return kUsageOrFileError;
  }
  if (!OutputsAllowed(*options)) return kUsageOrFileError;

  StudyState state;
  state.ProgramFolder = options->folder.string() + "/";
  // Numbers are painted and told with the separators of the user's locale, as the program does.
  DetectEnvironmentSeparators(state);
  PlainTextPresenter presenter([](std::string_view text) { std::cout << TerminalText(text); }, MessageReply::No);
  std::optional<ReportWorkbook> workbook;
  // Nothing is written while the folder is held for reading: a file replaced there would wait for
  // this very hold.
  {
    const std::unique_ptr<FolderReading> reading = HoldFolderWhole(options->folder, presenter);
    if (!reading) return kUsageOrFileError;
    if (CheckInputFiles(state, presenter) != InputFiles::Usable) return kRefused;
    SectionRecord first;
    FileStatus read = ReadFirstSection(state, first);
    if (read != FileStatus::Ok) {
      ReportFileProblem(presenter, read, WorkingSectionsName(state));
      return kRefused;
    }
    if (!ReadStudyValues(state, presenter, first, options->report)) return kRefused;
    state.StudyFileName = WorkingStudyFileName(state, state, first);
    workbook = BuildReport(state, presenter, KindFor(options->report, state));
    if (!workbook) return kRefused;
  }
  return WriteOutputs(*options, *workbook);
}

// A file-system fault the checks did not foresee is still a file error, said, never an abort.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const fs::filesystem_error& e) {
    std::cerr << "flumen-report: " << TerminalText(tools_text::UnforeseenFileErrorLine(e.path1().string())) << "\n";
  } catch (const std::exception&) {
    std::cerr << "flumen-report: " << tools_text::kUnforeseenErrorLine << "\n";
  }
  return kUsageOrFileError;
}
