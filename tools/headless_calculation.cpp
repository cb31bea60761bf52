// A study's working files calculated without windows.
#include "tools/headless_calculation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <optional>

#include "common/file_io.h"
#include "common/fluid_library.h"
#include "common/message_codes.h"
#include "common/text_util.h"
#include "common/sections.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/calculate_command.h"
#include "engine/engine_texts.h"
#include "engine/error_list.h"
#include "engine/winter.h"
#include "tools/tools_texts.h"

namespace flumen {

namespace {

namespace fs = std::filesystem;
using engine_text::kErrorListHeading;
using engine_text::kErrorListTitle;
using engine_text::kWinterRefusalTitle;

// The study values the winter calculation takes from the first summer section and the fluid
// file: kind, pipe table and its material, fluid. False when the study is no closed one with
// summer results (reported).
bool TakeSummerStudyValues(StudyState& state, MessagePresenter& presenter, const SectionRecord& first) {
  SetSystemKindFromRecords(state, first);
  if (!state.IsClosedSystem) {
    ShowNotice(presenter, kWinterRefusalTitle,
               JoinLines({engine_text::kWinterClosedOnlyLine}),
               box::kOkCritical);
    return false;
  }
  // Summer results as the program counts them: a pump flow and head in the sections.
  if (first.PAR == 0 || first.DP == 0) {
    Messages(state, presenter, msg::kWinterNeedsSummer);
    return false;
  }
  state.PipeTableNo = first.FileNumber;
  LoadPipeLibraryHead(state, state.PipeTableNo);  // a library that cannot be read is refused by the calculation
  LiquidRecord fluid;
  state.LiquidName = ReadStudyFluid(state, fluid) == FileStatus::Ok ? TrimBlanks(fluid.FluidName) : kWaterName;
  return true;
}

// The winter file and its units: refused (reported) when missing, damaged, holding values no
// calculation can use, belonging to another network or naming no unit.
bool ReadWinterUnits(const StudyState& state, MessagePresenter& presenter, std::vector<WinterUnit>& units) {
  std::vector<SectionRecord> summer, winter;
  switch (ReadUsableWinterSections(state, presenter, winter)) {
    case WinterFileRead::Usable: break;
    case WinterFileRead::Missing: ReportFileProblem(presenter, FileStatus::Missing, workfile::kWinter); return false;
    case WinterFileRead::Refused: return false;
  }
  FileStatus read = ReadSections(state, summer);
  if (read != FileStatus::Ok) {
    ReportFileProblem(presenter, read, WorkingSectionsName(state));
    return false;
  }
  units = WinterUnitsOf(winter);
  std::optional<int> mismatch = WinterFileMismatch(summer, winter);
  if (mismatch || units.empty()) {
    std::string why = mismatch ? engine_text::WinterOtherNetworkReason(WorkingSectionsName(state), *mismatch)
                               : engine_text::kWinterNoUnitsReason;
    ShowNotice(presenter, kWinterRefusalTitle, JoinLines({engine_text::WinterFileRefusedLine(workfile::kWinter, why)}),
               box::kOkCritical);
    return false;
  }
  return true;
}

// A run starts from a whole set of working files (what an interrupted run was writing is
// completed first), from the first section of the study (false when it cannot be read: reported).
bool StartRun(StudyState& state, MessagePresenter& presenter, SectionRecord& first) {
  if (!CompleteInterruptedSaves(state.ProgramFolder, presenter)) return false;
  FileStatus read = ReadFirstSection(state, first);
  if (read == FileStatus::Ok) return true;
  ReportFileProblem(presenter, read, WorkingSectionsName(state));
  return false;
}

void ShowErrorListFindings(const StudyState& state, MessagePresenter& presenter) {
  std::vector<std::string> lines{kErrorListHeading};
  for (const std::string& finding : ReadErrorList(state.WorkFile(workfile::kErrors))) lines.push_back(finding);
  ShowNotice(presenter, kErrorListTitle, JoinLines(lines), box::kOkCritical);
}

// Why what stands at a working file's name is no file to be read; none for a plain file.
std::optional<std::string> NotAFileWhat(PathKind kind) {
  switch (kind) {
    case PathKind::Missing:
    case PathKind::File: return std::nullopt;
    case PathKind::Folder: return tools_text::kIsFolderWhat;
    case PathKind::Fifo: return tools_text::kIsFifoWhat;
    case PathKind::Device: return tools_text::kIsDeviceWhat;
    case PathKind::Other: break;
  }
  return tools_text::kIsOtherWhat;
}

void RefuseInputFile(MessagePresenter& presenter, const std::vector<std::string>& lines) {
  ShowNotice(presenter, engine_text::kWarningTitle, JoinLines(lines), box::kOkCritical);
}

}  // namespace

std::optional<std::string> FolderProblem(const fs::path& folder) {
  const std::string named = folder.string();
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return tools_text::FolderMissingLine(named);
    if (errno == EACCES) return tools_text::FolderNotReadableLine(named);
    return tools_text::FolderNotReachedLine(named);
  }
  if (!S_ISDIR(info.st_mode)) return tools_text::NotAFolderLine(named);
  // Its files are listed (to complete an interrupted save) and opened by name.
  if (::access(folder.c_str(), R_OK | X_OK) != 0) return tools_text::FolderNotReadableLine(named);
  return std::nullopt;
}

InputFiles CheckInputFiles(StudyState& state, MessagePresenter& presenter) {
  // A program that ended while it showed winter results left the study's own sections set aside:
  // they are the study, as the program's start puts them back. Looked for by name alone, as every
  // run pays for the look.
  state.SummerSectionsAside = ::access((state.ProgramFolder + workfile::kSummerSections).c_str(), F_OK) == 0;
  const std::string& sectionsName = WorkingSectionsName(state);
  const fs::path sections = state.WorkFile(sectionsName), fluid = state.WorkFile(workfile::kLiquid);
  const PathKind sectionsKind = KindOfPath(sections);
  if (std::optional<std::string> what = NotAFileWhat(sectionsKind)) {
    RefuseInputFile(presenter, {tools_text::NotAFileLine(sectionsName, *what)});
    return InputFiles::Refused;
  }
  std::uintmax_t length = 0;
  if (sectionsKind == PathKind::Missing || FileLength(sections, length) != FileStatus::Ok || length == 0) {
    Messages(state, presenter, msg::kNoData);
    return InputFiles::Refused;
  }
  if (::access(sections.c_str(), R_OK) != 0) {
    ReportFileProblem(presenter, FileStatus::ReadFailed, sectionsName);
    return InputFiles::Unreadable;
  }
  const PathKind fluidKind = KindOfPath(fluid);
  if (std::optional<std::string> what = NotAFileWhat(fluidKind)) {
    RefuseInputFile(presenter, {tools_text::NotAFileLine(workfile::kLiquid, *what), tools_text::kWaterWithoutFluidLine});
    return InputFiles::Refused;
  }
  if (fluidKind == PathKind::File && FileLength(fluid, length) == FileStatus::Ok && length == 0) {
    RefuseInputFile(presenter, {tools_text::EmptyFluidFileLine(workfile::kLiquid), tools_text::kWaterWithoutFluidLine});
    return InputFiles::Refused;
  }
  return InputFiles::Usable;
}

void SetSystemKindFromRecords(StudyValues& values, const SectionRecord& first) {
  const StudyKind kind = KindOfStudy(first);
  SetSystemKind(values, kind == StudyKind::Unknown ? StudyKind::Open : kind);
}

HeadlessOutcome CalculateWorkingStudy(StudyState& state, MessagePresenter& presenter, bool methodA,
                                      std::vector<SectionRecord>* written) {
  SectionRecord first;
  if (!StartRun(state, presenter, first)) return HeadlessOutcome::Stopped;
  SetSystemKindFromRecords(state, first);
  state.FromRecentList = true;  // a run without windows adds nothing to the recent-files list
  StudyFileUi noWindows;
  HeadlessCalculationUi ui(methodA);
  std::vector<SectionRecord> sections;
  if (ReviveStudyForCalculation(state, presenter, noWindows, sections) != LoadOutcome::Loaded)
    return HeadlessOutcome::Stopped;
  ui.revivedSections = std::move(sections);
  state.SimpleMethod = methodA;
  // A study not yet calculated carries no pump flow in its records; the capacity check needs
  // the total the data entry left.
  if (state.PumpFlow == 0) state.PumpFlow = TotalTerminalFlow(*ui.revivedSections, state.IsClosedSystem);
  CalculateCommand(state, presenter, ui);
  if (ui.errorListShown) ShowErrorListFindings(state, presenter);
  if (ui.writeFailed) return HeadlessOutcome::WriteFailed;
  if (!ui.resultsShown) return HeadlessOutcome::Stopped;
  if (written) *written = std::move(ui.writtenResults);
  return HeadlessOutcome::Written;
}

HeadlessOutcome CalculateWorkingWinter(StudyState& state, MessagePresenter& presenter, float temperature) {
  SectionRecord first;
  if (!StartRun(state, presenter, first)) return HeadlessOutcome::Stopped;
  if (!TakeSummerStudyValues(state, presenter, first)) return HeadlessOutcome::Stopped;
  if (!WinterTemperatureAccepted(temperature)) {
    Messages(state, presenter, msg::kWinterTemperatureRange);
    return HeadlessOutcome::Stopped;
  }
  std::vector<WinterUnit> units;
  if (!ReadWinterUnits(state, presenter, units)) return HeadlessOutcome::Stopped;
  state.MeanTemperature = temperature;
  switch (CalculateWinter(state, presenter, units)) {
    case WinterOutcome::Written: return HeadlessOutcome::Written;
    case WinterOutcome::WriteFailed: return HeadlessOutcome::WriteFailed;
    case WinterOutcome::Stopped: break;
  }
  return HeadlessOutcome::Stopped;
}

}  // namespace flumen
