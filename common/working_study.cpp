// The one door to the working files of the study being edited: the files of the program folder,
// the study's kind, pipe library and pump values, its quantities and what an interrupted run left.
#include "common/working_study.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "common/common_texts.h"
#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/recent_files.h"
#include "common/record_checks.h"
#include "common/sections.h"
#include "common/study_files.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/work_files.h"

namespace flumen {

namespace fs = std::filesystem;

// --- Files of the program folder -----------------------------------------------------------

bool HasWorkFile(const ProgramSession& session, const std::string& name) {
  std::error_code ignored;
  return fs::exists(session.WorkFile(name), ignored);
}

bool HasWorkFileContent(const ProgramSession& session, const std::string& name) {
  std::uintmax_t length = 0;
  return FileLength(session.WorkFile(name), length) == FileStatus::Ok && length > 0;
}

void RemoveWorkFile(const ProgramSession& session, const std::string& name) {
  std::error_code ignored;
  fs::remove(session.WorkFile(name), ignored);
}

std::optional<Bytes> ReadWorkFile(const ProgramSession& session, const std::string& name) {
  Bytes bytes;
  if (ReadWholeFile(session.WorkFile(name), bytes) != FileStatus::Ok) return std::nullopt;
  return bytes;
}

namespace {

// The folder as the user knows it, without the separator the program folder carries.
std::string FolderNamed(const fs::path& folder) {
  std::string named = folder.string();
  if (named.size() > 1 && named.back() == '/') named.pop_back();
  return named;
}

}  // namespace

bool CompleteInterruptedSaves(const fs::path& folder, MessagePresenter& presenter, FolderRecovery* outcome) {
  fs::path record;
  const FolderRecovery recovery = RecoverFolder(folder, &record);
  if (outcome) *outcome = recovery;
  const std::string named = FolderNamed(folder);
  if (recovery == FolderRecovery::Unfinished) {
    ShowNotice(presenter, common_text::kWarningTitle,
               JoinLines({common_text::UnfinishedSaveLine(named), common_text::kMixedFilesLine}), box::kOkCritical);
    return false;
  }
  if (recovery == FolderRecovery::Unverified) {
    ShowNotice(presenter, common_text::kWarningTitle,
               JoinLines({common_text::UnverifiedRecordLine(named, record.filename().string()),
                          common_text::kOldCopiesKeptLine, common_text::kFolderNotUsedLine}),
               box::kOkCritical);
    return false;
  }
  return true;
}

std::unique_ptr<FolderReading> HoldFolderWhole(const fs::path& folder, MessagePresenter& presenter) {
  constexpr int kAttempts = 100;  // a commit that ends half-way just then is completed, and so on
  constexpr auto kPause = std::chrono::milliseconds(20);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!CompleteInterruptedSaves(folder, presenter)) return nullptr;
    auto reading = std::make_unique<FolderReading>(folder);
    if (reading->whole()) return reading;
    reading.reset();
    std::this_thread::sleep_for(kPause);
  }
  ShowNotice(presenter, common_text::kWarningTitle,
             JoinLines({common_text::UnfinishedSaveLine(FolderNamed(folder)), common_text::kMixedFilesLine}),
             box::kOkCritical);
  return nullptr;
}

// --- The system kind -----------------------------------------------------------------------

StudyKind KindFromFlags(const SectionRecord& first) {
  const bool closed = first.KLEIS != 0;
  const bool open = first.ANOIK != 0;
  if (closed == open) return StudyKind::Unknown;
  return closed ? StudyKind::Closed : StudyKind::Open;
}

StudyKind KindFromName(const SectionRecord& first) {
  if (FirstSectionCode(first.Name) == kPumpCode) return StudyKind::Closed;
  if (SecondSectionCode(first.Name) == kPumpCode) return StudyKind::Open;
  return StudyKind::Unknown;
}

StudyKind KindOfStudy(const SectionRecord& first) {
  const StudyKind kind = KindFromFlags(first);
  return kind != StudyKind::Unknown ? kind : KindFromName(first);
}

void SetSystemKind(StudyValues& values, StudyKind kind) {
  if (kind == StudyKind::Unknown) return;
  values.IsClosedSystem = kind == StudyKind::Closed;
  values.IsOpenSystem = kind == StudyKind::Open;
}

// --- The study's pipe library --------------------------------------------------------------

void TakePipeLibraryHead(StudyState& state, const TubeRecord& head) {
  state.TubeRec = head;
  state.MaterialClass = TrimBlanks(head.MaterialName);
}

FileStatus ReadPipeLibraryHead(const ProgramSession& session, int number, TubeRecord& head) {
  return PipeTableFile(PipeLibraryPath(session.ProgramFolder, number)).Read(1, head);
}

FileStatus LoadPipeLibraryHead(StudyState& state, int number, MessagePresenter* presenter) {
  TubeRecord head;
  FileStatus status = ReadPipeLibraryHead(state, number, head);
  if (status == FileStatus::Ok)
    TakePipeLibraryHead(state, head);
  else if (presenter)
    ReportFileProblem(*presenter, status, PipeLibraryFileName(number));
  return status;
}

// --- Pump values ---------------------------------------------------------------------------

bool RefreshPumpValues(StudyState& state) {
  SectionRecord first;
  if (WorkingSections(state).Read(1, first) != FileStatus::Ok) return false;
  state.PumpFlow = first.PAR;
  state.PumpHead = PumpHeadMetres(first.DP, PumpHeadRounding::TwoDecimals);
  return true;
}

// --- The study the working files are of ---------------------------------------------------

std::string WorkingStudyFileName(const ProgramSession& session, const StudyValues& kind, const SectionRecord& first) {
  std::vector<std::string> recent;
  if (ReadRecentFiles(session, recent) != FileStatus::Ok || recent.empty() || recent.front().empty() ||
      !IsRecentEntryOfKind(recent.front(), kind.IsClosedSystem))
    return "";
  SectionRecord saved;
  if (SectionFile(recent.front()).Read(1, saved) != FileStatus::Ok || TrimBlanks(saved.Thema) != TrimBlanks(first.Thema))
    return "";
  return SplitRecentEntry(recent.front()).file;
}

// --- Whether the study has results ---------------------------------------------------------

namespace {

// The units of a unit file: none when there is none; false when it cannot be read whole.
bool ReadUnitFile(const ProgramSession& session, const std::string& name, std::optional<std::vector<UnitValues>>& units) {
  units.emplace();
  FileStatus status = ReadUnitValues(session.WorkFile(name), *units);
  if (status == FileStatus::Missing) units.reset();
  return status == FileStatus::Ok || status == FileStatus::Missing;
}

}  // namespace

bool JudgeResults(CalculationState& state, const std::vector<SectionRecord>& sections,
                  const std::vector<UnitValues>* units) {
  std::optional<std::vector<UnitValues>> entered;
  state.ResultsValid = ReadUnitFile(state, workfile::kUnitsScratch, entered) &&
                       HoldsCurrentResults(state.IsOpenSystem, sections, units, entered ? &*entered : nullptr) &&
                       !SizesWaiting(state, sections);
  return state.ResultsValid;
}

bool SizesDiffer(const std::vector<SectionRecord>& baseline, const std::vector<SectionRecord>& current) {
  if (baseline.empty()) return false;
  static const SectionRecord kNoRecord;
  for (size_t i = 0; i < current.size(); ++i) {
    const SectionRecord& saved = i < baseline.size() ? baseline[i] : kNoRecord;
    if (TrimBlanks(saved.NomiDiam) != TrimBlanks(current[i].NomiDiam)) return true;
  }
  return false;
}

bool SizesWaiting(const ProgramSession& session, const std::vector<SectionRecord>& sections) {
  // The copy of the sections last calculated that the change started from.
  for (const std::string& snapshot : {workfile::kSectionsBeforeChange, workfile::kSectionsSafetyCopy}) {
    std::vector<SectionRecord> calculated;
    FileStatus status = SectionFile(session.WorkFile(snapshot)).ReadAll(calculated);
    if (status == FileStatus::Missing) continue;
    return status != FileStatus::Ok || SizesDiffer(calculated, sections);
  }
  return false;
}

void RemoveWaitingSnapshots(const ProgramSession& session, FileSetReplacement& files) {
  for (const std::string& snapshot : {workfile::kSectionsBeforeChange, workfile::kSectionsSafetyCopy})
    if (HasWorkFile(session, snapshot)) files.Remove(session.WorkFile(snapshot));
}

bool SizesWaiting(const ProgramSession& session) {
  std::vector<SectionRecord> sections;
  return WorkingSections(session).ReadAll(sections) == FileStatus::Ok && SizesWaiting(session, sections);
}

bool JudgeResults(CalculationState& state) {
  // While the winter results are shown the study's own sections are set aside.
  const std::string& sectionsFile =
      HasWorkFile(state, workfile::kSummerSections) ? workfile::kSummerSections : workfile::kSections;
  std::vector<SectionRecord> sections;
  std::optional<std::vector<UnitValues>> units;
  if (RecordFile<SectionRecord>(state.WorkFile(sectionsFile)).ReadAll(sections) != FileStatus::Ok ||
      !ReadUnitFile(state, workfile::kUnits, units)) {
    state.ResultsValid = false;
    return false;
  }
  return JudgeResults(state, sections, units ? &*units : nullptr);
}

// --- The bill of quantities ---------------------------------------------------------------

FileStatus ReadSizeStatistics(StudyState& state, MessagePresenter& presenter) {
  FileStatus status = RecordFile<StatRecord>(state.WorkFile(workfile::kStatistics)).ReadAll(state.SizeStatistics);
  if (status != FileStatus::Ok && status != FileStatus::Missing) ReportFileProblem(presenter, status, workfile::kStatistics);
  std::optional<RecordProblem> problem;
  if (status == FileStatus::Ok) problem = QuantityRecordsProblem(state.SizeStatistics, workfile::kStatistics);
  if (problem) {
    ReportRecordProblem(presenter, state, *problem);
    status = FileStatus::ReadFailed;
  }
  if (status != FileStatus::Ok) state.SizeStatistics.clear();
  return status;
}

// --- What an interrupted run left ----------------------------------------------------------

void TidyInterruptedSaves(const fs::path& folder) {
  // A reader's short hold is waited for; a longer one leaves the work to the folder's first use.
  constexpr auto kWait = std::chrono::seconds(2);
  RecoverFolder(folder, nullptr, kWait);
}

Leftover FindLeftoverStudy(StudyState& state, SectionRecord& first, std::string& why) {
  // A run that ended while DATARES.TMP held winter results left the summer sections aside.
  PutBackSummerSections(state);
  SectionFile sections = WorkingSections(state);
  int count = 0;
  FileStatus status = sections.Count(count);
  if (status == FileStatus::Ok && count == 0) {
    RemoveWorkFile(state, workfile::kSections);
    return Leftover::None;
  }
  // The state before an unfinished diameter change comes back: sizes set by hand that waited
  // for their recalculation go, as leaving the results drops them, and the study is the one last
  // calculated, its circuit and quantities with it.
  const bool waiting = status == FileStatus::Ok && SizesWaiting(state);
  if (waiting || (status == FileStatus::Ok && HasWorkFile(state, workfile::kSectionsSafetyCopy))) {
    if (waiting)
      DropWaitingSizes(state);
    else
      PutBackSectionsCopy(state, workfile::kSectionsSafetyCopy);
    status = sections.Count(count);
    if (status == FileStatus::Ok && count == 0) return Leftover::None;
  }
  if (status == FileStatus::Missing) return Leftover::None;
  if (status == FileStatus::Ok) status = sections.Read(1, first);
  if (status != FileStatus::Ok) {
    why = JoinLines({FileProblemText(status, workfile::kSections)});
    return Leftover::Unusable;
  }
  state.SectionCount = count;
  // What the revival would refuse is said before it is offered: the sections, their library, the fluid.
  if (std::optional<std::string> refusal = WorkingStudyRefusal(state)) {
    why = *refusal;
    return Leftover::Unusable;
  }
  if (KindOfStudy(first) == StudyKind::Unknown) {
    why = JoinLines({common_text::UnknownStudyKindLine(workfile::kSections)});
    return Leftover::Unusable;
  }
  return Leftover::Study;
}

}  // namespace flumen
