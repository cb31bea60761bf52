// Saving the working files as a study file set.
#include "common/study_files.h"

#include <set>
#include <vector>

#include "common/file_services.h"
#include "common/fluid_library.h"
#include "common/message_codes.h"
#include "common/recent_files.h"
#include "common/sections.h"
#include "common/study_file_set.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace fs = std::filesystem;
using namespace studyset;

FileStatus EnsureFluidFile(StudyState& state, StudyFileUi& ui) {
  std::vector<LiquidRecord> fluids;
  FileStatus status = StudyFluid(state).ReadAll(fluids);
  if (status == FileStatus::Ok && !fluids.empty()) {
    state.LiquidRec = fluids.front();
  } else if (status != FileStatus::Ok && status != FileStatus::Missing) {
    // A damaged fluid file is the study's fluid all the same: it is never replaced by another.
    return status;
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

// The critical circuit (also rewritten as SEQUENT.TMP) and the quantities go with results: a
// circuit known, or sections that hold results though their circuit is not (a set opened without
// it); the winter sections with a closed system; the fluid always.
FileStatus AddCompanions(StudyState& state, MessagePresenter& presenter, const SectionRecord& first, bool results,
                         StudySetWrite& set) {
  if (!state.CriticalCircuit.empty()) {
    state.SectionRec2 = first;
    Bytes circuit = CircuitFileText(state.CriticalCircuit, first);
    FileStatus status = WriteFileAtomically(state.WorkFile(workfile::kSequence), circuit);
    if (status != FileStatus::Ok) return status;
    set.Add(state.StudyPath, CircuitCompanion(state), std::move(circuit));
  }
  if (!state.CriticalCircuit.empty() || results) AddCopyOf(state, presenter, QuantitiesCompanion(state), set);
  if (!state.IsOpenSystem) AddCopyOf(state, presenter, WinterCompanion(), set);
  AddCopyOf(state, presenter, FluidCompanion(), set);
  return FileStatus::Ok;
}

// Results saved without their critical circuit or quantities are said so: the set opens with its
// results, but without its worst branch or its bill of quantities.
void TellResultsLeftOut(const StudyState& state, MessagePresenter& presenter, const StudySetWrite& set) {
  std::string what;
  const auto leftOut = [&](const Companion& member, std::string (*part)(const std::string&)) {
    if (set.companions.count(member.extension)) return;
    if (!what.empty()) what += common_text::kAndWord;
    what += part(fs::path(CompanionPath(state.StudyPath, member.extension)).filename().string());
  };
  leftOut(CircuitCompanion(state), common_text::WorstBranchLeftOut);
  leftOut(QuantitiesCompanion(state), common_text::QuantitiesLeftOut);
  if (what.empty()) return;
  ShowNotice(presenter, kAttentionTitle,
             JoinLines({common_text::SavedWithoutLine(what), common_text::kCalculateAndSaveAgainLine}),
             box::kOkExclamation);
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
  // What an interrupted save left in the study's folder is made whole (or undone) first, and a
  // name the folder cannot hold is refused before anything is written.
  if (!StudyNameFits(state, presenter, state.StudyPath) ||
      !CompleteInterruptedSaves(fs::path(state.StudyPath).parent_path(), presenter)) {
    state.StatusCode = status::kRefused;
    return false;
  }

  std::vector<SectionRecord> records;
  FileStatus status = WorkingSections(state).ReadAll(records);
  if (status != FileStatus::Ok) return failed(status, workfile::kSections);
  if (records.empty()) {
    Messages(state, presenter, msg::kNoData);
    state.StatusCode = status::kRefused;
    return false;
  }
  state.SectionCount = static_cast<int>(records.size());
  // The sections go with the results they hold, sizes set by hand included: the open judges them.
  StampPipeMaterial(state, records);
  Bytes sections = EncodeRecords(records);
  status = WriteFileAtomically(state.WorkFile(workfile::kSections), sections);
  if (status != FileStatus::Ok) return failed(status, workfile::kSections);

  state.StudyPath = CompleteStudyExtension(state, state.StudyPath);
  StudySetWrite set;
  const bool results = JudgeResults(state);
  status = AddCompanions(state, presenter, records.front(), results, set);
  if (status != FileStatus::Ok) return failed(status, workfile::kSequence);
  // The main file goes last, so a study saved under a new name whose main file is there is whole.
  set.files.Write(state.StudyPath, std::move(sections));
  RemoveStaleCompanions(state, set);
  fs::path failedFile;
  if (FileStatus committed = set.files.Commit(&failedFile); committed != FileStatus::Ok)
    return failed(committed, failedFile.string());

  if (set.companions.count(studyext::kFluid)) EnsureFluidFile(state, ui);
  if (results) TellResultsLeftOut(state, presenter, set);
  state.DataChanged = false;
  if (state.StatusCode == status::kConfirmed) state.StatusCode = status::kNone;
  RecordStudyFileNames(state);
  return true;
}

}  // namespace flumen
