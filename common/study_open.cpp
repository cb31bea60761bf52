// Opening a study file set back into the working files.
#include "common/study_files.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "common/file_services.h"
#include "common/fluid_library.h"
#include "common/locale_numbers.h"
#include "common/quoted_items.h"
#include "common/recent_files.h"
#include "common/sections.h"
#include "common/study_file_set.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace fs = std::filesystem;
using namespace studyset;

namespace {
const std::string kIncompleteSetTitle = " !!... ΠΡΟΣΟΧΗ ...!! ";
const std::string kIncompleteSetText = "... Ελλιπές Σύνολο Αρχείων Μελέτης ...";
}  // namespace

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
bool ReadMainFile(const fs::path& path, LoadedStudy& study) {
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
  if (!units.empty()) write(workfile::kUnits, EncodeRecords(units));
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
  // A repeated calculation of an open study, which asks no method, keeps the method its results
  // were calculated with, whatever the study edited before chose.
  if (state.ResultsValid && state.IsOpenSystem) state.SimpleMethod = records.front().INILAMDA != kMethodBStamp;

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
  if (!ReadMainFile(source, study)) return RefuseSet(state, presenter);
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
