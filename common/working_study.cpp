// The one door to the working files of the study being edited.
#include "common/working_study.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/quoted_items.h"
#include "common/record_checks.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/work_files.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {
constexpr size_t kSectionLabelWidth = 15;
constexpr size_t kGridIntroFields = 7;
const std::string kClosedKindWord = "CLOSED";
const std::string kOpenKindWord = "OPEN";

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}
}  // namespace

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

// --- Sections ------------------------------------------------------------------------------

SectionFileState ProbeSectionFile(const ProgramSession& session) {
  int count = 0;
  switch (WorkingSections(session).Count(count)) {
    case FileStatus::Ok:
      if (count > 0) return SectionFileState::Present;
      RemoveWorkFile(session, workfile::kSections);
      return SectionFileState::Empty;
    case FileStatus::Missing: return SectionFileState::Missing;
    default: return SectionFileState::Damaged;
  }
}

FileStatus CountSections(StudyState& state) {
  int count = 0;
  FileStatus status = WorkingSections(state).Count(count);
  if (status == FileStatus::Ok) state.SectionCount = count;
  return status;
}

FileStatus ReadSections(const ProgramSession& session, std::vector<SectionRecord>& records) {
  return WorkingSections(session).ReadAll(records);
}

FileStatus ReadSection(StudyState& state, int number, SectionRecord& record) {
  SectionFile sections = WorkingSections(state);
  FileStatus status = sections.Count(state.SectionCount);
  return status == FileStatus::Ok ? sections.Read(number, record) : status;
}

FileStatus ReadFirstSection(StudyState& state, SectionRecord& first) { return ReadSection(state, 1, first); }

FileStatus WriteSection(const ProgramSession& session, int number, const SectionRecord& record) {
  return WorkingSections(session).Write(number, record);
}

FileStatus StampEverySection(StudyState& state, const std::function<void(SectionRecord&, int number)>& change) {
  SectionFile file = WorkingSections(state);
  std::vector<SectionRecord> records;
  FileStatus status = file.ReadAll(records);
  if (status != FileStatus::Ok) return status;
  state.SectionCount = static_cast<int>(records.size());
  for (size_t i = 0; i < records.size(); ++i) change(records[i], static_cast<int>(i) + 1);
  return file.ReplaceAll(records);
}

SectionStored StoreSection(StudyState& state, int number, const SectionTexts& texts) {
  SectionStored stored;
  SectionFile file = WorkingSections(state);
  std::vector<SectionRecord> records;
  stored.status = file.ReadAll(records);
  if (stored.status == FileStatus::Missing) stored.status = FileStatus::Ok;
  if (stored.status != FileStatus::Ok) return stored;
  const int count = static_cast<int>(records.size());
  if (number < 1 || number > count + 1) {
    stored.status = FileStatus::NoSuchRecord;
    return stored;
  }
  const bool appended = number == count + 1;
  if (appended) records.emplace_back();
  SectionRecord& record = records[static_cast<size_t>(number) - 1];
  const SectionRecord before = record;
  state.SectionCount = static_cast<int>(records.size());
  FillSectionRecord(state, texts, number, record);
  if (!appended && !SectionInputsDiffer(before, record)) return stored;
  ClearSectionResults(record);
  if (state.IsClosedSystem) record.HeightDiff = 0;
  stored.status = file.ReplaceAll(records);
  if (stored.status != FileStatus::Ok) {
    state.SectionCount = count;
    return stored;
  }
  stored.written = true;
  stored.renamed = !appended && StoredSectionName(before.Name) != StoredSectionName(record.Name);
  state.SectionRec = record;
  state.DataChanged = true;
  state.ResultsValid = false;
  if (stored.renamed) state.NamesCheckPending = true;
  return stored;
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

// --- Sizes of sections ---------------------------------------------------------------------

void SetUserSize(SectionRecord& section, const TubeRecord& size) {
  section.NomiDiam = Padded(size.NominalSize, kSectionLabelWidth);
  section.InDiameter = -size.InnerDiam;
}

bool ClearHandSetMarkAtFirstSize(SectionRecord& section, const SectionRecord& first) {
  if (TrimBlanks(first.NomiDiam) != TrimBlanks(section.NomiDiam)) return false;
  section.InDiameter = std::fabs(section.InDiameter);
  return true;
}

FileStatus SetSectionSize(StudyState& state, int number, const TubeRecord& size) {
  SectionRecord record;
  FileStatus status = ReadSection(state, number, record);
  if (status != FileStatus::Ok) return status;
  SetUserSize(record, size);
  return WriteSection(state, number, record);
}

FileStatus ClearHandSetMarkIfFirstSize(const ProgramSession& session, int number, bool& differsFromFirst) {
  differsFromFirst = true;
  SectionRecord first, current;
  if (SectionFile(session.WorkFile(workfile::kFirstResults)).Read(number, first) != FileStatus::Ok ||
      WorkingSections(session).Read(number, current) != FileStatus::Ok)
    return FileStatus::Ok;
  if (!ClearHandSetMarkAtFirstSize(current, first)) return FileStatus::Ok;
  differsFromFirst = false;
  return WriteSection(session, number, current);
}

FileStatus SetSectionsSize(StudyState& state, std::vector<int>& numbers, const TubeRecord& size,
                           std::vector<SectionRecord>& records) {
  FileStatus status = ReadSections(state, records);
  state.SectionCount = static_cast<int>(records.size());
  // Only numbers that name a section are changed; rows below the last section never are.
  std::erase_if(numbers, [&state](int number) { return number < 1 || number > state.SectionCount; });
  if (status != FileStatus::Ok || numbers.empty()) return status;
  for (int number : numbers) SetUserSize(records[size_t(number - 1)], size);
  return WorkingSections(state).ReplaceAll(records);
}

bool CompleteInterruptedSaves(const fs::path& folder, MessagePresenter& presenter) {
  if (RecoverFolder(folder) != FolderRecovery::Unfinished) return true;
  ShowNotice(presenter, "  ! !   ΠΡΟΣΟΧΗ   ! ! ",
             JoinLines({"!! Μια αποθήκευση Αρχείων που διακόπηκε στον Φάκελο < " + folder.string() +
                            " > ΔΕΝ μπορεί να ολοκληρωθεί !!",
                        " Τα Αρχεία του μπορεί να είναι ανάμεικτα : ελέγξτε ότι ο Φάκελος είναι εγγράψιμος "}),
             box::kOkCritical);
  return false;
}

// --- Safety copies of the section file -----------------------------------------------------

FileStatus CopySectionsTo(const ProgramSession& session, const std::string& copyName) {
  return CopyFileAtomically(session.WorkFile(workfile::kSections), session.WorkFile(copyName));
}

FileStatus PutBackSectionsCopy(const ProgramSession& session, const std::string& copyName) {
  return MoveFileOver(session.WorkFile(copyName), session.WorkFile(workfile::kSections));
}

FileStatus RestoreFirstResults(const ProgramSession& session, const std::optional<Bytes>& quantities,
                               std::string& failedFile) {
  Bytes first;
  FileStatus read = ReadWholeFile(session.WorkFile(workfile::kFirstResults), first);
  if (read != FileStatus::Ok) {
    failedFile = workfile::kFirstResults;
    return read;
  }
  FileSetReplacement files;
  files.Write(session.WorkFile(workfile::kSections), std::move(first));
  if (quantities)
    files.Write(session.WorkFile(workfile::kStatistics), *quantities);
  else
    files.Remove(session.WorkFile(workfile::kStatistics));
  files.Remove(session.WorkFile(workfile::kFirstResults));
  fs::path failed;
  FileStatus committed = files.Commit(&failed);
  if (committed != FileStatus::Ok) failedFile = failed.filename().string();
  return committed;
}

// --- The winter circuit -------------------------------------------------------------------

FileStatus ReadWinterSections(const ProgramSession& session, std::vector<SectionRecord>& records) {
  FileStatus status = RecordFile<SectionRecord>(session.WorkFile(workfile::kWinter)).ReadAll(records);
  if (status == FileStatus::Ok && records.empty()) return FileStatus::Missing;
  return status;
}

FileStatus PutBackWinterFile(const ProgramSession& session, const std::optional<Bytes>& previous) {
  if (previous) return WriteFileAtomically(session.WorkFile(workfile::kWinter), *previous);
  std::error_code failed;
  fs::remove(session.WorkFile(workfile::kWinter), failed);
  return failed ? FileStatus::WriteFailed : FileStatus::Ok;
}

FileStatus ShowWinterSections(const ProgramSession& session) {
  if (!HasWorkFile(session, workfile::kSummerSections)) {
    FileStatus kept = CopySectionsTo(session, workfile::kSummerSections);
    if (kept != FileStatus::Ok) return kept;
  }
  return CopyFileAtomically(session.WorkFile(workfile::kWinter), session.WorkFile(workfile::kSections));
}

FileStatus PutBackSummerSections(const ProgramSession& session) {
  if (!HasWorkFile(session, workfile::kSummerSections)) return FileStatus::Ok;
  return PutBackSectionsCopy(session, workfile::kSummerSections);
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

FileStatus FindLeftoverSections(StudyState& state, MessagePresenter& presenter, SectionRecord& first) {
  // A set of working files an interrupted run was replacing is made whole before anything is read.
  if (!CompleteInterruptedSaves(state.ProgramFolder, presenter)) return FileStatus::ReadFailed;
  // A run that ended while DATARES.TMP held winter results left the summer sections aside.
  PutBackSummerSections(state);
  SectionFile sections = WorkingSections(state);
  int count = 0;
  FileStatus status = sections.Count(count);
  if (status == FileStatus::Missing) return status;
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, workfile::kSections);
    return status;
  }
  state.SectionCount = count;
  if (count == 0) {
    RemoveWorkFile(state, workfile::kSections);
    return FileStatus::Missing;
  }
  // The state before an unfinished mass diameter change comes back.
  if (HasWorkFile(state, workfile::kSectionsSafetyCopy)) {
    PutBackSectionsCopy(state, workfile::kSectionsSafetyCopy);
    if (sections.Count(count) != FileStatus::Ok || count == 0) return FileStatus::Missing;
    state.SectionCount = count;
  }
  return sections.Read(1, first);
}

FileStatus ReplaceSections(StudyState& state, const std::vector<SectionRecord>& records) {
  FileStatus status = WorkingSections(state).ReplaceAll(records);
  if (status == FileStatus::Ok) state.SectionCount = static_cast<int>(records.size());
  return status;
}

FileStatus WriteGridIntro(const StudyState& state) {
  // Numbers with a point, as the reading takes them whatever the locale.
  auto number = [](auto value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
  };
  const std::string kind = state.IsClosedSystem ? kClosedKindWord : state.IsOpenSystem ? kOpenKindWord : "";
  std::string text;
  for (const std::string& line : {QuotedField(state.StudyTitle), QuotedField(kind), number(state.PumpFlow),
                                  number(state.MeanTemperature), number(state.MeanVelocity), number(state.BoilerSection),
                                  number(state.PipeTableNo)})
    text += line + std::string(kCrLf);
  return WriteFileAtomically(state.WorkFile(workfile::kGridIntro), text);
}

bool HasUnfinishedGridEdit(const ProgramSession& session) {
  return HasWorkFile(session, workfile::kGridIntro) && HasWorkFile(session, workfile::kGridSave);
}

bool ReadGridIntro(StudyState& state) {
  std::optional<Bytes> text = ReadWorkFile(state, workfile::kGridIntro);
  if (!text) return false;
  std::vector<std::string> f = SequentialFields(*text);
  if (f.size() < kGridIntroFields) return false;
  state.StudyTitle = f[0];
  if (f[1] == kClosedKindWord) SetSystemKind(state, StudyKind::Closed);
  else if (f[1] == kOpenKindWord) SetSystemKind(state, StudyKind::Open);
  // Written with "." by WriteGridIntro, read so whatever the process locale is.
  auto single = [](const std::string& text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  state.PumpFlow = single(f[2]);
  state.MeanTemperature = single(f[3]);
  state.MeanVelocity = single(f[4]);
  state.BoilerSection = std::atoi(f[5].c_str());
  state.PipeTableNo = std::atoi(f[6].c_str());
  return true;
}

}  // namespace flumen
