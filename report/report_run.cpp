// Which report, built from which files, and where its saved copy goes.
#include "report/report_run.h"

#include "common/message_codes.h"
#include "common/pipe_library.h"
#include "common/program_settings.h"
#include "common/record_checks.h"
#include "common/study_file_set.h"
#include "common/study_files.h"
#include "common/study_folder.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "report/author_register.h"
#include "report/print_database.h"
#include "report/report_texts.h"
#include "report/xlsx_writer.h"

namespace flumen::report {

namespace {

namespace fs = std::filesystem;

// These two are matched against PrintKind in ChooseReport, which looks at them only when the
// output mode is not one of the bill of quantities.
constexpr int kPrintData = 1;
constexpr int kPrintResults = 2;

// The study's pipe library as the reports read it: none chosen, or none with sizes in the folder,
// gives no sizes (the report prints no kind); one that is there is checked as the calculation
// checks it. No file is created.
bool ReadReportLibrary(const ProgramSession& session, const LocaleSeparators& separators, MessagePresenter& presenter, int number,
                       std::vector<TubeRecord>& sizes) {
  // Cleared first, so that the early return below gives an empty list and not what the caller's
  // vector held before.
  sizes.clear();
  std::uintmax_t length = 0;
  // The number is tested before a path is built from it. Any status but Ok counts as no library,
  // and the answer is still true: callers tell "no library" by the empty list, and false means a
  // refusal already shown.
  if (number <= 0 || FileLength(PipeLibraryPath(session.ProgramFolder, number), length) != FileStatus::Ok ||
      length == 0)
    return true;
  if (std::optional<RecordProblem> problem = ReadUsablePipeTable(session.ProgramFolder, number, sizes)) {
    ReportRecordProblem(presenter, separators, *problem);
    return false;
  }
  return true;
}

std::optional<SectionSources> ReadSectionSources(StudyState& state, MessagePresenter& presenter) {
  FileStatus status = FileStatus::Ok;
  std::optional<std::vector<SectionRecord>> sections = ReadReportSections(state, state, presenter, status);
  if (!sections) {
    // ReadReportSections has already reported every other failure; only Missing comes back
    // unreported, so a message for the other cases would tell the user twice.
    if (status == FileStatus::Missing) Messages(state, presenter, msg::kNoData);
    return std::nullopt;
  }
  SectionSources sources;
  sources.sections = std::move(*sections);
  std::vector<TubeRecord> library;
  // front() relies on ReadReportSections turning an empty list into Missing. The library number
  // comes from the first section record here, whereas BuildQuantities takes it from PipeTableNo.
  if (!ReadReportLibrary(state, state, presenter, sources.sections.front().FileNumber, library)) return std::nullopt;
  if (!library.empty()) {
    sources.kindName = TrimBlanks(library.front().KindName);
    sources.materialName = TrimBlanks(library.front().MaterialName);
  }
  return sources;
}

// Runs its checks from the cheapest to those that read files, and changes SizeStatistics only
// after all of them have passed.
std::optional<ReportWorkbook> BuildQuantities(StudyState& state, MessagePresenter& presenter) {
  if (state.SizeStatistics.empty() || !state.ResultsValid) {
    ShowNoQuantities(presenter);
    return std::nullopt;
  }
  if (auto problem = QuantityRecordsProblem(state.SizeStatistics, workfile::kStatistics)) {
    ReportRecordProblem(presenter, state, *problem);
    return std::nullopt;
  }
  QuantitySources sources;
  FileStatus status = FileStatus::Ok;
  // The bill can do without sections: when the file is missing, `first` keeps its initial state
  // and the report goes on. Other failures stop it, already reported by the reader.
  if (std::optional<std::vector<SectionRecord>> sections = ReadReportSections(state, state, presenter, status))
    sources.first = sections->front();
  else if (status != FileStatus::Missing)
    return std::nullopt;
  // The order of the two calls matters: the first fills sources.library, and the second compares
  // the statistics with it.
  if (!ReadReportLibrary(state, state, presenter, state.PipeTableNo, sources.library) ||
      !QuantitiesFitStudy(state, presenter, sources.library))
    return std::nullopt;
  // Completes the array in the state itself, not a copy, so the completed values remain there
  // after the report is built.
  CompleteSizeStatistics(state.SizeStatistics, sources.library, state.DesignerName);
  return ExcelQuantitiesReport(state, state.SizeStatistics, sources);
}

// A folder of `parent` named `name` without regard to case; the name itself when none is.
fs::path FolderIgnoringCase(const fs::path& parent, const std::string& name) {
  // With the error code passed, a parent that cannot be opened gives an empty iteration instead of
  // an exception, and the plain joined path is returned.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(parent, error))
    if (entry.is_directory(error) && LowerAscii(entry.path().filename().string()) == LowerAscii(name))
      return entry.path();
  return parent / name;
}

}  // namespace

std::optional<std::vector<SectionRecord>> ReadReportSections(const ProgramSession& session,
                                                             const LocaleSeparators& separators,
                                                             MessagePresenter& presenter,
                                                             FileStatus& status) {
  std::vector<SectionRecord> sections;
  status = ReadSections(session, sections);
  // An empty file is treated as a missing one, so a list that is returned has at least one
  // section.
  if (status == FileStatus::Ok && sections.empty()) status = FileStatus::Missing;
  if (status == FileStatus::Missing) return std::nullopt;
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, WorkingSectionsName(session));
    return std::nullopt;
  }
  if (auto problem = SectionRecordsProblem(sections, WorkingSectionsName(session), SectionNumbering::Positions)) {
    ReportRecordProblem(presenter, separators, *problem);
    // The read itself left `status` at Ok; it is changed so that a caller does not find Ok beside
    // an empty result, nor take bad records for a missing file.
    status = FileStatus::ReadFailed;
    return std::nullopt;
  }
  return sections;
}

std::optional<std::string> KeptFileReplacedBy(const ProgramSession& session, const fs::path& output) {
  return ProgramFileReplacedBy(session.ProgramFolder, output, {kAuthorRegisterFile, kPrintDatabaseFile});
}

void ShowNoQuantities(MessagePresenter& presenter) {
  ShowNotice(presenter, studyset::kAttentionTitle,
             JoinLines({report_text::kNoQuantitiesLine, report_text::kCalculateFirstLine}),
             box::kOkExclamation);
}

bool QuantitiesFitStudy(const StudyState& state, MessagePresenter& presenter, const std::vector<TubeRecord>& library) {
  // BuildQuantities has tested this already, but the function also stands alone for other callers,
  // so it repeats the test.
  if (!state.ResultsValid) {
    ShowNoQuantities(presenter);
    return false;
  }
  const int sizes = static_cast<int>(state.SizeStatistics.size()), librarySizes = static_cast<int>(library.size());
  // Without a library there is nothing to compare with, so the quantities pass. Against a library
  // of 10 sizes, 8 or 10 totals pass and 12 are refused.
  if (library.empty() || sizes <= librarySizes) return true;
  ShowNotice(presenter, studyset::kAttentionTitle,
             JoinLines({report_text::QuantitiesOfAnotherLibraryLine(workfile::kStatistics, sizes,
                                                                    PipeLibraryFileName(state.PipeTableNo), librarySizes),
                        report_text::kCalculateFirstLine}),
             box::kOkExclamation);
  return false;
}

// `outputMode` is read and rewritten: -11 goes in and -1 comes out, so later steps need to know
// only the three plain modes. The quantities codes are tried first, whatever PrintKind and the
// system kind say.
std::optional<ReportKind> ChooseReport(int& outputMode, const WindowFlags& flags, const StudyValues& values) {
  switch (outputMode) {
    case output::kQuantitiesPreview: outputMode = output::kPreview; return ReportKind::Quantities;
    case output::kQuantitiesPrint: outputMode = output::kPrint; return ReportKind::Quantities;
    case output::kQuantitiesSave: outputMode = output::kSave; return ReportKind::Quantities;
    default: break;
  }
  // The closed system is tested before the open one, so it decides should both flags be set.
  if (values.IsClosedSystem && flags.PrintKind == kPrintData) return ReportKind::ClosedData;
  if (values.IsClosedSystem && flags.PrintKind == kPrintResults) return ReportKind::Results;
  if (values.IsOpenSystem && flags.PrintKind == kPrintData) return ReportKind::OpenData;
  if (values.IsOpenSystem && flags.PrintKind == kPrintResults) return ReportKind::Results;
  return std::nullopt;
}

std::string CopySuffix(ReportKind kind) {
  switch (kind) {
    case ReportKind::ClosedData: return "_DC.xlsx";
    case ReportKind::OpenData: return "_DO.xlsx";
    case ReportKind::Results: return "_RCO.xlsx";
    case ReportKind::Quantities: return "_PROM.xlsx";
  }
  return "";
}

void EnsureDesignerName(StudyState& state) {
  // A name of blanks only counts as none. The heading is stored in the state, so later reports
  // find it there.
  if (TrimBlanks(state.DesignerName).empty()) state.DesignerName = DesignerHeading(state);
}

std::optional<ReportWorkbook> BuildReport(StudyState& state, MessagePresenter& presenter, ReportKind kind,
                                          const SectionProgress& progress) {
  // Comes before the branches because BuildQuantities passes DesignerName on when it completes the
  // statistics.
  EnsureDesignerName(state);
  if (kind == ReportKind::Quantities) return BuildQuantities(state, presenter);
  // Only the results report needs valid results here; the two data reports can be built before any
  // calculation.
  if (kind == ReportKind::Results && !state.ResultsValid) {
    Messages(state, presenter, msg::kNoResults);
    return std::nullopt;
  }
  std::optional<SectionSources> sources = ReadSectionSources(state, presenter);
  if (!sources) return std::nullopt;
  switch (kind) {
    case ReportKind::ClosedData: return ExcelClosedDataReport(state, *sources, progress);
    case ReportKind::OpenData: return ExcelOpenDataReport(state, *sources, progress);
    // In practice this is Results, as Quantities has returned above.
    default: return ExcelResultsReport(state, *sources, progress);
  }
}

std::string CopyBaseName(StudyState& state) {
  // After a cancelled file choice StudyPath holds a marker and not a path, so the last saved path
  // is used instead.
  std::string path = state.StudyPath == kCancelledStudyPath ? state.SavedStudyPath : state.StudyPath;
  if (path.empty()) return state.Answer;
  // stem() drops only the last extension: "net.v2.dat" gives "net.v2".
  state.Answer = fs::path(path).stem().string();
  return state.Answer;
}

fs::path SavedCopyFolder(const ProgramSession& session) {
  std::error_code ignored;
  fs::path root = fs::absolute(StudyFilesFolder(session), ignored);
  return FolderIgnoringCase(root, kReportsFolderName);
}

// Takes the state as changeable because CopyBaseName writes Answer, so merely asking for the path
// can alter it. The folder is not created here.
fs::path SavedCopyPath(StudyState& state, ReportKind kind) {
  return SavedCopyFolder(state) / (CopyBaseName(state) + CopySuffix(kind));
}

bool MakeSavedCopyFolder(const ProgramSession& session, MessagePresenter& presenter) {
  const fs::path folder = SavedCopyFolder(session);
  std::error_code error;
  fs::create_directories(folder, error);
  // The outcome is judged by what is there afterwards, not by the result of create_directories,
  // which also returns false for a folder that already existed. A plain file of that name fails
  // the test.
  if (fs::is_directory(folder, error)) return true;
  ShowNotice(presenter, report_text::kProgramName, JoinLines({report_text::kPathNotMadeLine, folder.string()}),
             box::kOkCritical);
  return false;
}

void ShowCopySaved(MessagePresenter& presenter, const fs::path& path) {
  ShowNotice(presenter, report_text::kProgramName, JoinLines({report_text::kWorkbookMadeLine, path.string()}),
             box::kOkInformation);
}

// The folder is made before the path is formed, so the lookup in SavedCopyFolder finds the folder
// just made. False covers both a declined overwrite and a failure; only the failures show a
// notice.
bool SaveReportCopy(StudyState& state, MessagePresenter& presenter, ReportKind kind, const ReportWorkbook& workbook,
                    fs::path* written) {
  if (!MakeSavedCopyFolder(state, presenter)) return false;
  const fs::path path = SavedCopyPath(state, kind);
  std::error_code error;
  if (fs::exists(path, error)) {
    if (!ConfirmOverwrite(state, presenter)) return false;
    state.StatusCode = status::kNone;  // the question's "confirmed" means a saved study elsewhere
  }
  std::string why;
  if (!WriteXlsx(workbook, path, why)) {
    ReportWriteProblem(presenter, FileStatus::WriteFailed, path);
    return false;
  }
  // Set only on success; on every other way out the caller's path is untouched.
  if (written) *written = path;
  return true;
}

}  // namespace flumen::report
