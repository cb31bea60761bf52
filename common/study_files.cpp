// Saving the working files as a study file set and opening a set back into them.
#include "common/study_files.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "common/file_services.h"
#include "common/fluid_library.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/pipe_library.h"
#include "common/quoted_items.h"
#include "common/recent_files.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

constexpr size_t kExtensionLength = 4;  // ".PCK"
constexpr float kSimpleMethodStamp = 1.0f;

const std::string kAttentionTitle = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";
const std::string kIncompleteSetTitle = " !!... ΠΡΟΣΟΧΗ ...!! ";
const std::string kIncompleteSetText = "... Ελλιπές Σύνολο Αρχείων Μελέτης ...";

std::string LastFour(const std::string& path) {
  return path.size() < kExtensionLength ? path : path.substr(path.size() - kExtensionLength);
}

std::string WithoutLastFour(const std::string& path) {
  return path.substr(0, path.size() < kExtensionLength ? 0 : path.size() - kExtensionLength);
}

// One companion of the set, with the working file it is copied from and to.
struct Companion {
  std::string extension;
  std::string workFile;
  size_t recordSize;  // 0 for the text file of the critical circuit
};

Companion CircuitCompanion(const StudyState& s) {
  return {s.IsOpenSystem ? studyext::kOpenCircuit : studyext::kClosedCircuit, workfile::kSequence, 0};
}
Companion QuantitiesCompanion(const StudyState& s) {
  return {s.IsOpenSystem ? studyext::kOpenQuantities : studyext::kClosedQuantities, workfile::kStatistics,
          StatRecord::kSize};
}
Companion WinterCompanion() { return {studyext::kWinter, workfile::kWinter, SectionRecord::kSize}; }
Companion FluidCompanion() { return {studyext::kFluid, workfile::kLiquid, LiquidRecord::kSize}; }

// The companions a set of this system kind may hold.
std::vector<Companion> Companions(const StudyState& s) {
  std::vector<Companion> all{CircuitCompanion(s), QuantitiesCompanion(s)};
  if (!s.IsOpenSystem) all.push_back(WinterCompanion());
  all.push_back(FluidCompanion());
  return all;
}

// The file of a set member: the exact name, or the same name in other letter case.
fs::path FindMember(const std::string& path) {
  fs::path p(path);
  return FindFileIgnoringCase(p.parent_path(), p.filename().string());
}

// Name, folder, date and time of the study file after a save or an open.
void RecordStudyFileNames(StudyState& state) {
  fs::path path(state.StudyPath);
  state.SavedStudyPath = state.StudyPath;
  state.StudyFileName = path.filename().string();
  state.StudyFileTitle = WithoutLastFour(state.StudyFileName);
  std::string folder = state.StudyPath.substr(0, state.StudyPath.size() - state.StudyFileName.size());
  state.StudyFileFolder = folder.empty() ? folder : AddBackslash(folder);
  SplitFileDateTime(state.StudyPath, state.StudyFileDate, state.StudyFileTime);
}

Bytes EncodeSections(const std::vector<SectionRecord>& records) { return EncodeRecords(records); }

template <class Record>
std::vector<Record> DecodeAll(const Bytes& bytes) {
  std::vector<Record> out;
  for (size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize)
    out.push_back(DecodeRecord<Record>(std::string_view(bytes).substr(at, Record::kSize)));
  return out;
}

// Record 1 of the library of that number, when it is listed (present, whole and not empty).
std::optional<TubeRecord> FirstPipeSize(const StudyState& state, int number) {
  PipeLibraryListing listing = ListPipeLibraries(state.ProgramFolder, false);
  bool listed = std::any_of(listing.items.begin(), listing.items.end(),
                            [&](const PipeLibraryItem& item) { return item.number == number; });
  TubeRecord first;
  if (!listed || PipeTableFile(PipeLibraryPath(state.ProgramFolder, number)).Read(1, first) != FileStatus::Ok)
    return std::nullopt;
  return first;
}

// A working companion read for the set: whole records only.
FileStatus ReadCompanionSource(const fs::path& path, size_t recordSize, Bytes& bytes) {
  FileStatus status = ReadWholeFile(path, bytes);
  if (status == FileStatus::Ok && recordSize != 0 && bytes.size() % recordSize != 0) return FileStatus::BadLength;
  return status;
}

}  // namespace

Bytes CircuitFileText(const std::string& circuit, const SectionRecord& first) {
  std::string word = first.INILAMDA == kSimpleMethodStamp ? kSimpleMethodWord : "";
  return QuotedLine(circuit, kCrLf) + QuotedLine(word, kCrLf);
}

std::string StudyExtension(const StudyState& state) {
  return state.IsOpenSystem ? studyext::kOpenMain : studyext::kClosedMain;
}

std::string CompleteStudyExtension(const StudyState& state, const std::string& path) {
  std::string extension = StudyExtension(state);
  return LowerAscii(LastFour(path)) == LowerAscii(extension) ? path : path + extension;
}

std::string CompanionPath(const std::string& mainPath, const std::string& extension) {
  return WithoutLastFour(mainPath) + extension;
}

void SplitStudyPath(StudyState& state) {
  if (state.StudyPath.empty() || state.StudyPath.find(kPathSeparator) == std::string::npos) return;
  std::string bare = WithoutLastFour(state.StudyPath);
  bare = bare.substr(bare.rfind(kPathSeparator) == std::string::npos ? 0 : bare.rfind(kPathSeparator) + 1);
  state.StudyPath = bare;
  state.StudyFileTitle = bare;
}

bool StudyFileExists(const StudyFileNames& names) {
  std::error_code ignored;
  return fs::exists(names.StudyPath, ignored);
}

bool ConfirmOverwrite(StudyState& state, MessagePresenter& presenter) {
  DoubleBeep(presenter);
  // The second line is centred under the first: half their difference in length, 2 blanks.
  std::string text = "!! Το Αρχείο αυτό, υπάρχει ήδη !!\r  Θέλετε να το αντικαταστήσω ?";
  bool replace = ShowNotice(presenter, kAttentionTitle, text, box::kYesNoCritical) == answer::kYes;
  state.StatusCode = replace ? status::kConfirmed : status::kRefused;
  return replace;
}

FileStatus EnsureFluidFile(StudyState& state, StudyFileUi& ui) {
  std::vector<LiquidRecord> fluids;
  FileStatus status = StudyFluid(state).ReadAll(fluids);
  if (status == FileStatus::Ok && !fluids.empty()) {
    state.LiquidRec = fluids.front();
  } else {
    // No fluid of the study's own: the first fluid of the library, or water without one.
    std::vector<LiquidRecord> library;
    bool haveLibrary = FluidLibrary(state).ReadAll(library) == FileStatus::Ok && !library.empty();
    state.LiquidRec = haveLibrary ? library.front() : WaterRecord();
    status = StudyFluid(state).ReplaceAll({state.LiquidRec});
  }
  state.LiquidName = TrimBlanks(state.LiquidRec.FluidName);
  if (!state.LiquidName.empty()) ui.ShowFluidCaption(FluidCaption(state.LiquidName));
  return status;
}

void CheckStudyExtension(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  ui.ShowStudyFileDialog(state, presenter);
  if (state.StudyPath == kCancelledStudyPath) return;
  state.StudyPath = CompleteStudyExtension(state, state.StudyPath);
  AddToRecentFiles(state);
}

bool SaveStudy(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  bool exists = false;
  std::int64_t length = 0;
  FileExistsLen(state.WorkFile(workfile::kSections).string(), exists, length);
  if (!exists || length == 0) {
    Messages(state, presenter, msg::kNoData);
    return false;
  }
  if (state.SoundOn) ui.PlayMenuSound();
  // The dialog takes its save mode from DataChanged.
  bool changed = state.DataChanged;
  state.DataChanged = true;
  if (state.StudyPath == kCancelledStudyPath)
    state.StudyPath = state.SavedStudyPath;
  else
    state.SavedStudyPath = state.StudyPath;
  CheckStudyExtension(state, presenter, ui);
  state.DataChanged = changed;
  if (state.StatusCode != status::kConfirmed) {
    state.StudyPath = state.SavedStudyPath;
    return false;
  }
  state.StatusCode = status::kNone;
  return SaveStudyFiles(state, presenter, ui);
}

namespace {

// The set being written: its files and the companions among them.
struct StudySetWrite {
  FileSetReplacement files;
  std::set<std::string> companions;  // by extension

  void Add(const std::string& mainPath, const Companion& member, Bytes bytes) {
    files.Write(CompanionPath(mainPath, member.extension), std::move(bytes));
    companions.insert(member.extension);
  }
};

// Every record names the material of the study's pipe table; without a readable library the
// names stay as they are rather than the study staying unsaved.
void StampPipeMaterial(StudyState& state, std::vector<SectionRecord>& records) {
  state.PipeTableNo = records.front().FileNumber;
  if (LoadPipeLibraryHead(state, state.PipeTableNo) != FileStatus::Ok) return;
  for (SectionRecord& r : records) r.Material = state.MaterialClass;
}

// A working companion that cannot be read whole is left out of the set, and said so.
void AddCopyOf(const StudyState& state, MessagePresenter& presenter, const Companion& member, StudySetWrite& set) {
  fs::path source = state.WorkFile(member.workFile);
  if (!FileExists(source.string())) return;
  Bytes bytes;
  FileStatus read = ReadCompanionSource(source, member.recordSize, bytes);
  if (read == FileStatus::Ok)
    set.Add(state.StudyPath, member, std::move(bytes));
  else
    ReportFileProblem(presenter, read, member.workFile);
}

// The critical circuit (also rewritten as SEQUENT.TMP) and the quantities go with results;
// the winter sections with a closed system; the fluid always.
FileStatus AddCompanions(StudyState& state, MessagePresenter& presenter, const SectionRecord& first, StudySetWrite& set) {
  if (!state.CriticalCircuit.empty()) {
    state.SectionRec2 = first;
    Bytes circuit = CircuitFileText(state.CriticalCircuit, first);
    FileStatus status = WriteFileAtomically(state.WorkFile(workfile::kSequence), circuit);
    if (status != FileStatus::Ok) return status;
    set.Add(state.StudyPath, CircuitCompanion(state), std::move(circuit));
    AddCopyOf(state, presenter, QuantitiesCompanion(state), set);
  }
  if (!state.IsOpenSystem) AddCopyOf(state, presenter, WinterCompanion(), set);
  AddCopyOf(state, presenter, FluidCompanion(), set);
  return FileStatus::Ok;
}

// Companions of an older save that this one lacks, and copies of a member in other letter
// case, would be taken for parts of the new set.
void RemoveStaleCompanions(const StudyState& state, StudySetWrite& set) {
  for (const Companion& member : Companions(state)) {
    fs::path target = CompanionPath(state.StudyPath, member.extension);
    for (const fs::path& found : FilesNamedIgnoringCase(target.parent_path(), target.filename().string()))
      if (!set.companions.count(member.extension) || found != target) set.files.Remove(found);
  }
}

}  // namespace

bool SaveStudyFiles(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  if (state.StudyPath == kCancelledStudyPath) {
    state.StudyPath = state.SavedStudyPath;
    return false;
  }
  state.DataChanged = true;
  auto failed = [&](FileStatus status, const std::string& name) {
    ReportFileProblem(presenter, status, name);
    state.StatusCode = status::kRefused;
    return false;
  };

  std::vector<SectionRecord> records;
  FileStatus status = WorkingSections(state).ReadAll(records);
  if (status != FileStatus::Ok) return failed(status, workfile::kSections);
  if (records.empty()) {
    Messages(state, presenter, msg::kNoData);
    state.StatusCode = status::kRefused;
    return false;
  }
  state.SectionCount = static_cast<int>(records.size());
  StampPipeMaterial(state, records);
  if (state.RecalcNeeded) ApplyGeneralData(state, records);
  Bytes sections = EncodeSections(records);
  status = WriteFileAtomically(state.WorkFile(workfile::kSections), sections);
  if (status != FileStatus::Ok) return failed(status, workfile::kSections);

  state.StudyPath = CompleteStudyExtension(state, state.StudyPath);
  StudySetWrite set;
  status = AddCompanions(state, presenter, records.front(), set);
  if (status != FileStatus::Ok) return failed(status, workfile::kSequence);
  // The main file goes last, so a set whose main file is new is whole.
  set.files.Write(state.StudyPath, std::move(sections));
  RemoveStaleCompanions(state, set);
  fs::path failedFile;
  if (set.files.Commit(&failedFile) != FileStatus::Ok) return failed(FileStatus::WriteFailed, failedFile.string());

  if (set.companions.count(studyext::kFluid)) EnsureFluidFile(state, ui);
  state.DataChanged = false;
  if (state.StatusCode == status::kConfirmed) state.StatusCode = status::kNone;
  RecordStudyFileNames(state);
  return true;
}

namespace {

// Everything an open takes from the set, gathered before anything is changed.
struct LoadedStudy {
  Bytes sections;
  std::vector<SectionRecord> records;
  TubeRecord firstSize;
  std::optional<std::string> circuit;
  // Companions by working file: the bytes to copy in, or none to leave it out.
  std::vector<std::pair<std::string, std::optional<Bytes>>> companions;
  std::vector<StatRecord> statistics;
};

bool WholeRecords(const Bytes& bytes, size_t recordSize) { return bytes.size() % recordSize == 0; }

// The main file, or the working section file of an interrupted run.
bool ReadSections(const fs::path& path, LoadedStudy& study) {
  if (ReadWholeFile(path, study.sections) != FileStatus::Ok) return false;
  if (study.sections.empty() || !WholeRecords(study.sections, SectionRecord::kSize)) return false;
  study.records = DecodeAll<SectionRecord>(study.sections);
  return true;
}

// The boiler or chiller record carries the study's values; without one, the last record.
const SectionRecord& StudyValuesRecord(const std::vector<SectionRecord>& records) {
  auto boiler = std::find_if(records.begin(), records.end(), [](const SectionRecord& r) { return r.Auxi != 0; });
  return boiler != records.end() ? *boiler : records.back();
}

// A missing or empty companion is not loaded; one that cannot be read whole refuses the set.
bool ReadCompanions(const StudyState& state, LoadedStudy& study) {
  for (const Companion& member : Companions(state)) {
    fs::path path = FindMember(CompanionPath(state.StudyPath, member.extension));
    Bytes bytes;
    FileStatus status = ReadWholeFile(path, bytes);
    if (status == FileStatus::Missing || (status == FileStatus::Ok && bytes.empty())) {
      study.companions.emplace_back(member.workFile, std::nullopt);
      continue;
    }
    if (status != FileStatus::Ok) return false;
    if (member.recordSize == 0) {
      std::vector<std::string> items = QuotedItems(bytes);
      study.circuit = items.empty() ? "" : items.front();
      continue;  // the circuit is kept in the study's values, not as a working file
    }
    if (!WholeRecords(bytes, member.recordSize)) return false;
    if (member.workFile == workfile::kStatistics) study.statistics = DecodeAll<StatRecord>(bytes);
    study.companions.emplace_back(member.workFile, std::move(bytes));
  }
  return true;
}

// The working files of the opened study, in one replacement: a failure leaves the old ones.
FileStatus WriteWorkingFiles(const StudyState& state, const LoadedStudy& study, const std::vector<SectionRecord>& units,
                             fs::path& failedFile) {
  FileSetReplacement files;
  std::set<std::string> kept;
  auto write = [&](const std::string& name, Bytes bytes) {
    files.Write(state.WorkFile(name), std::move(bytes));
    kept.insert(name);
  };
  if (!units.empty()) write(workfile::kUnits, EncodeSections(units));
  if (state.ReviveStudy) return files.Commit(&failedFile);  // the working files are the source

  for (const auto& [name, bytes] : study.companions)
    if (bytes) write(name, *bytes);
  write(workfile::kSections, study.sections);
  // Whatever belonged to the study edited before goes.
  for (const std::string& name : WorkFileNames())
    if (!kept.count(name)) files.Remove(state.WorkFile(name));
  return files.Commit(&failedFile);
}

void RebuildStudyValues(StudyState& state, const LoadedStudy& study, const std::vector<SectionRecord>& units) {
  const std::vector<SectionRecord>& records = study.records;
  const SectionRecord& values = StudyValuesRecord(records);
  state.SectionCount = static_cast<int>(records.size());
  state.PumpFlow = values.PAR;
  state.PumpHead = PumpHeadMetres(values.DP);
  state.MeanTemperature = values.MeanTemp;
  state.MeanVelocity = values.MeanVel;
  state.PipeTableNo = values.FileNumber;
  TakePipeLibraryHead(state, study.firstSize);
  state.BoilerSection = values.Auxi != 0 ? values.RecordNumber : 0;
  state.StudyTitle = TrimBlanks(values.Thema);
  state.ResultsValid = state.PumpHead != 0 && state.PumpFlow != 0;

  state.SizeLabels.assign(records.size(), "");
  state.SectionTable.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    const SectionRecord& r = records[i];
    if (state.ResultsValid) state.SizeLabels[i] = r.NomiDiam;
    state.SectionTable.push_back(
        {NumberToText(state, static_cast<int>(r.RecordNumber)), StoredSectionName(r.Name), NumberToText(state, r.WaterFlow)});
  }
  // The unit table holds every unit record there is, whatever record 1 counts.
  state.UnitCount = static_cast<int>(units.size());
  state.UnitTable.clear();
  for (const SectionRecord& u : units)
    state.UnitTable.push_back(
        {NumberToText(state, static_cast<int>(u.RecordNumber)), NumberToText(state, u.WaterFlow), NumberToText(state, u.SomaDrop)});
}

LoadOutcome RefuseSet(StudyState& state, MessagePresenter& presenter) {
  ShowNotice(presenter, kIncompleteSetTitle, kIncompleteSetText, box::kOkCritical);
  state.StudyPath = state.SavedStudyPath;
  state.StatusCode = status::kRefused;
  return LoadOutcome::Refused;
}

}  // namespace

LoadOutcome LoadStudyIntoWorkFiles(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  if (state.StudyPath == kCancelledStudyPath) {
    state.StudyPath = state.SavedStudyPath;
    return LoadOutcome::Cancelled;
  }
  if (state.ViewMode == View::Grid) {
    ui.HideOldStudyForm();
    ui.ShowSectionGridAndRetrieve();
    return LoadOutcome::ShownInGrid;
  }
  if (state.DataChanged) {
    state.StatusCode = status::kRefused;
    return LoadOutcome::Unsettled;
  }
  const bool revive = state.ReviveStudy;
  if (!revive) {
    state.StudyPath = CompleteStudyExtension(state, state.StudyPath);
    state.StudyPath = FindMember(state.StudyPath).string();
  }

  LoadedStudy study;
  fs::path source = revive ? state.WorkFile(workfile::kSections) : fs::path(state.StudyPath);
  if (!ReadSections(source, study)) return RefuseSet(state, presenter);
  std::optional<TubeRecord> firstSize = FirstPipeSize(state, StudyValuesRecord(study.records).FileNumber);
  if (!firstSize) return RefuseSet(state, presenter);
  study.firstSize = *firstSize;
  if (!revive && !ReadCompanions(state, study)) return RefuseSet(state, presenter);

  std::vector<SectionRecord> units;
  std::copy_if(study.records.begin(), study.records.end(), std::back_inserter(units),
               [](const SectionRecord& r) { return r.SomaDrop != 0; });
  fs::path failedFile;
  if (WriteWorkingFiles(state, study, units, failedFile) != FileStatus::Ok) {
    ReportFileProblem(presenter, FileStatus::WriteFailed, failedFile.filename().string());
    state.StudyPath = state.SavedStudyPath;
    state.StatusCode = status::kRefused;
    return LoadOutcome::Refused;
  }

  // Only a study that opened is listed: the list never offers a set that was refused.
  if (!state.FromRecentList) AddToRecentFiles(state);
  RebuildStudyValues(state, study, units);
  if (!revive) {
    ui.SelectPipeKind(state.PipeTableNo);
    state.CriticalCircuit = study.circuit.value_or("");
    state.SizeStatistics = study.statistics;
  }
  EnsureFluidFile(state, ui);
  state.CurrentSection = 0;
  state.SectionsEntered = true;
  state.StatusCode = status::kNone;
  if (revive)
    state.RecalcNeeded = true;
  else
    RecordStudyFileNames(state);
  return LoadOutcome::Loaded;
}

}  // namespace flumen
