// Opening a study file set back into the working files.
#include "common/study_files.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "common/common_texts.h"
#include "common/file_services.h"
#include "common/fluid_library.h"
#include "common/locale_numbers.h"
#include "common/pipe_library.h"
#include "common/quoted_items.h"
#include "common/record_checks.h"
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
using common_text::kIncompleteSetText;
using common_text::kIncompleteSetTitle;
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
  // Reviving: the units of the unit file an interrupted run left, when it can be used.
  std::optional<std::vector<UnitValues>> leftUnits;
};

// Why a set cannot be opened: the lines told after the incomplete-set message.
using Refusal = std::optional<std::string>;

Refusal FileRefusal(FileStatus status, const std::string& fileName) {
  if (status == FileStatus::Ok) return std::nullopt;
  return JoinLines({FileProblemText(status, fileName)});
}

Refusal ValueRefusal(const LocaleSeparators& separators, const std::optional<RecordProblem>& problem) {
  if (!problem) return std::nullopt;
  return problem->Text(separators);
}

// The whole file of records of one type: not longer than its format allows, whole records only.
template <class Record>
FileStatus ReadRecordBytes(const fs::path& path, Bytes& bytes) {
  FileStatus status = ReadWholeFile(path, bytes, RecordFile<Record>::kLargest);
  if (status == FileStatus::Ok && bytes.size() % Record::kSize != 0) return FileStatus::BadLength;
  return status;
}

// The main file, or the working section file of an interrupted run: it must hold sections that
// can be calculated. Its bytes are kept when they are to be copied into the working file;
// reviving, that file is the source and stays as it is.
Refusal ReadMainFile(const LocaleSeparators& separators, const fs::path& path, const std::string& fileName,
                     bool keepBytes, LoadedStudy& study) {
  FileStatus status = keepBytes ? ReadRecordBytes<SectionRecord>(path, study.sections)
                                : RecordFile<SectionRecord>(path).ReadAll(study.records);
  if (status == FileStatus::Ok && (keepBytes ? study.sections.empty() : study.records.empty()))
    status = FileStatus::Missing;
  if (status != FileStatus::Ok) return FileRefusal(status, fileName);
  if (keepBytes) study.records = DecodeAll<SectionRecord>(study.sections);
  return ValueRefusal(separators, SectionRecordsProblem(study.records, fileName, SectionNumbering::Positions));
}

// The boiler or chiller record carries the study's values; without one, the last record.
const SectionRecord& StudyValuesRecord(const std::vector<SectionRecord>& records) {
  auto boiler = std::find_if(records.begin(), records.end(), [](const SectionRecord& r) { return r.Auxi != 0; });
  return boiler != records.end() ? *boiler : records.back();
}

// The values of a companion's records that a calculation or a report could not use.
Refusal CompanionValuesRefusal(const LocaleSeparators& separators, const Companion& member, const Bytes& bytes,
                               const std::string& fileName) {
  if (member.workFile == workfile::kStatistics)
    return ValueRefusal(separators, QuantityRecordsProblem(DecodeAll<StatRecord>(bytes), fileName));
  if (member.workFile == workfile::kWinter)
    return ValueRefusal(separators, WinterRecordsProblem(DecodeAll<SectionRecord>(bytes), fileName));
  if (member.workFile == workfile::kLiquid) {
    LiquidRecord fluid = DecodeRecord<LiquidRecord>(std::string_view(bytes).substr(0, LiquidRecord::kSize));
    return ValueRefusal(separators, FluidRecordProblem(fluid, fileName, FluidViscosityUsed(fluid)));
  }
  return std::nullopt;
}

// The whole file of a companion of that size, bytes: its records, or the two lines of the circuit.
std::uintmax_t LargestCompanion(const Companion& member) {
  if (member.workFile == workfile::kStatistics) return RecordFile<StatRecord>::kLargest;
  if (member.workFile == workfile::kWinter) return RecordFile<SectionRecord>::kLargest;
  if (member.workFile == workfile::kLiquid) return RecordFile<LiquidRecord>::kLargest;
  return kLargestCircuitFile;
}

// The critical circuit of a circuit file: the first item of its first line.
std::string CircuitOf(const Bytes& bytes) {
  std::vector<std::string> items = QuotedItems(bytes);
  return items.empty() ? "" : items.front();
}

// A missing or empty companion is not loaded; one that cannot be read whole, or holds values
// that cannot be used, refuses the set.
Refusal ReadCompanions(const StudyState& state, LoadedStudy& study) {
  for (const Companion& member : Companions(state)) {
    fs::path path = FindMember(CompanionPath(state.StudyPath, member.extension));
    const std::string fileName = path.filename().string();
    Bytes bytes;
    FileStatus status = ReadWholeFile(path, bytes, LargestCompanion(member));
    if (status == FileStatus::Missing || (status == FileStatus::Ok && bytes.empty())) {
      study.companions.emplace_back(member.workFile, std::nullopt);
      continue;
    }
    if (status == FileStatus::Ok && member.recordSize != 0 && bytes.size() % member.recordSize != 0)
      status = FileStatus::BadLength;
    if (status != FileStatus::Ok) return FileRefusal(status, fileName);
    if (member.recordSize == 0) {
      // The circuit goes in with the sections it was found on, as a calculation leaves it, so
      // that a revival finds it.
      study.circuit = CircuitOf(bytes);
      study.companions.emplace_back(member.workFile, std::move(bytes));
      continue;
    }
    if (Refusal refusal = CompanionValuesRefusal(state, member, bytes, fileName)) return refusal;
    if (member.workFile == workfile::kStatistics) study.statistics = DecodeAll<StatRecord>(bytes);
    study.companions.emplace_back(member.workFile, std::move(bytes));
  }
  return std::nullopt;
}

// The fluid an interrupted run left: none is fine (the library's first fluid is taken), a
// damaged one refuses the revival rather than being replaced.
Refusal CheckLeftFluid(const ProgramSession& session, const LocaleSeparators& separators) {
  std::vector<LiquidRecord> fluids;
  FileStatus status = StudyFluid(session).ReadAll(fluids);
  if (status == FileStatus::Missing || (status == FileStatus::Ok && fluids.empty())) return std::nullopt;
  if (status != FileStatus::Ok) return FileRefusal(status, workfile::kLiquid);
  return ValueRefusal(separators, FluidRecordProblem(fluids.front(), workfile::kLiquid, FluidViscosityUsed(fluids.front())));
}

// The critical circuit an interrupted run left with its results. One that cannot be read is
// none: a calculation finds it again, and a save of results without it says so.
void ReadLeftCircuit(const ProgramSession& session, LoadedStudy& study) {
  Bytes bytes;
  if (ReadWholeFile(session.WorkFile(workfile::kSequence), bytes, kLargestCircuitFile) == FileStatus::Ok)
    study.circuit = CircuitOf(bytes);
}

// The unit file an interrupted run left, when it can be read whole; none leaves the sections'
// own units.
void ReadLeftUnits(const StudyState& state, LoadedStudy& study) {
  std::vector<UnitValues> units;
  if (ReadUnitValues(state.WorkFile(workfile::kUnits), units) == FileStatus::Ok && !units.empty())
    study.leftUnits = std::move(units);
}

// Most often the unit file holds, in record order, the units the sections carry, one a section:
// nothing changes, which one pass tells. False leaves the question to the whole comparison.
bool CarriedInRecordOrder(bool open, const std::vector<SectionRecord>& sections, const std::vector<UnitValues>& units) {
  size_t next = 0;  // the first section not passed yet
  // A section no unit names carries none; an open one keeps whatever it has.
  const auto passUpTo = [&](size_t end) {
    for (; next < end; ++next)
      if (!open && IsUnitRecord(sections[next])) return false;
    return true;
  };
  for (const UnitValues& unit : units) {
    const int at = unit.recordNumber - 1;
    if (at < static_cast<int>(next) || static_cast<size_t>(at) >= sections.size() || !passUpTo(static_cast<size_t>(at)))
      return false;
    const SectionRecord& section = sections[next++];
    if (unit.flow != (open ? section.WaterFlow : ClosedUnitFlow(section)) || unit.drop != section.SomaDrop) return false;
    if (open && (unit.height != section.HeightDiff || !BearsUnitName(section, unit))) return false;
  }
  return passUpTo(sections.size());
}

// The revived study's units are the ones its unit file holds: those the user stored in a unit or
// outlet pass that the end of the pass never took over are kept. Each section takes the values
// of its unit as that end gives them: closed, the flow and drop of the first unit stored on it,
// none without one; open, the flow, flow pressure and height of the outlet stored on it while it
// still bears the outlet's name. A closed unit's flow is its own (ClosedUnitFlow), as the one
// results test compares it. A section whose values change loses its results, so that the next
// calculation distributes the flows anew. Values no calculation can use leave the sections'
// own units, and the unit file goes with them.
void TakeLeftUnits(const StudyState& state, LoadedStudy& study) {
  if (!study.leftUnits) return;
  const std::vector<SectionRecord>& sections = study.records;
  const bool open = state.IsOpenSystem;
  if (CarriedInRecordOrder(open, sections, *study.leftUnits)) return;
  // The unit each section takes (by its position in the file), none for a section it is not.
  const auto unitOf = [&](std::vector<int>& taken) {
    taken.assign(sections.size(), -1);
    for (size_t k = 0; k < study.leftUnits->size(); ++k) {
      const UnitValues& unit = (*study.leftUnits)[k];
      const int at = unit.recordNumber - 1;
      if (at < 0 || static_cast<size_t>(at) >= sections.size() || taken[static_cast<size_t>(at)] >= 0) continue;
      if (open && !BearsUnitName(sections[static_cast<size_t>(at)], unit)) continue;
      taken[static_cast<size_t>(at)] = static_cast<int>(k);
    }
  };
  std::vector<int> taken;
  unitOf(taken);
  // Most often every section carries its unit already: nothing changes.
  const auto carries = [&](size_t at) {
    const SectionRecord& section = sections[at];
    if (taken[at] < 0) return open || !IsUnitRecord(section);
    const UnitValues& unit = (*study.leftUnits)[static_cast<size_t>(taken[at])];
    if (!open) return unit.flow == ClosedUnitFlow(section) && unit.drop == section.SomaDrop;
    return unit.flow == section.WaterFlow && unit.drop == section.SomaDrop && unit.height == section.HeightDiff;
  };
  size_t at = 0;
  while (at < sections.size() && carries(at)) ++at;
  if (at == sections.size()) return;

  std::vector<SectionRecord> records = sections;
  for (; at < records.size(); ++at) {
    if (carries(at)) continue;
    SectionRecord& section = records[at];
    const UnitValues* unit = taken[at] >= 0 ? &(*study.leftUnits)[static_cast<size_t>(taken[at])] : nullptr;
    section.WaterFlow = unit ? unit->flow : 0;
    section.SomaDrop = unit ? unit->drop : 0;
    // A closed unit's flow taken is its own: the distribution tells again what passes it.
    if (!open) section.HeightDiff = 0;
    else if (unit) section.HeightDiff = unit->height;
    ClearSectionResults(section);
  }
  if (SectionRecordsProblem(records, workfile::kUnits, SectionNumbering::Positions)) {
    study.leftUnits.reset();
    return;
  }
  study.records = std::move(records);
  study.sections = EncodeRecords(study.records);
}

// The working files of the opened study, in one replacement: a failure leaves the old ones.
FileStatus WriteWorkingFiles(const StudyState& state, const LoadedStudy& study, const std::vector<SectionRecord>& units,
                             bool unitsLeft, fs::path& failedFile) {
  FileSetReplacement files;
  std::set<std::string> kept;
  auto write = [&](const std::string& name, Bytes bytes) {
    files.Write(state.WorkFile(name), std::move(bytes));
    kept.insert(name);
  };
  if (!units.empty()) write(workfile::kUnits, EncodeRecords(units));
  if (state.ReviveStudy) {
    // The working files are the source: the sections change only where they took the units left,
    // and the pass that left them is over. Left to a calculation, nothing is written before it.
    if (unitsLeft) return FileStatus::Ok;
    if (!study.sections.empty()) write(workfile::kSections, study.sections);
    files.Remove(state.WorkFile(workfile::kUnitsScratch));
    return files.Commit(&failedFile);
  }

  for (const auto& [name, bytes] : study.companions)
    if (bytes) write(name, *bytes);
  write(workfile::kSections, study.sections);
  // Whatever belonged to the study edited before goes.
  for (const std::string& name : WorkFileNames())
    if (!kept.count(name)) files.Remove(state.WorkFile(name));
  return files.Commit(&failedFile);
}

void RebuildStudyValues(StudyState& state, const LoadedStudy& study) {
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
  // A repeated calculation of an open study, which asks no method, keeps the method its results
  // were calculated with, whatever the study edited before chose.
  if (state.ResultsValid && state.IsOpenSystem) state.SimpleMethod = records.front().INILAMDA != kMethodBStamp;

  // A study without results has no sizes to label: no string is made for any of its sections.
  state.SizeLabels.clear();
  if (state.ResultsValid) state.SizeLabels.reserve(records.size());
  state.SectionTable.clear();
  state.SectionTable.reserve(records.size());
  int units = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const SectionRecord& r = records[i];
    units += IsUnitRecord(r);
    if (state.ResultsValid) state.SizeLabels.push_back(r.NomiDiam);
    state.SectionTable.push_back(
        {NumberToText(state, static_cast<int>(r.RecordNumber)), StoredSectionName(r.Name), NumberToText(state, r.WaterFlow)});
  }
  // The unit table holds every unit record there is, whatever record 1 counts; a closed unit
  // with its own flow.
  state.UnitCount = units;
  state.UnitTable.clear();
  state.UnitTable.reserve(state.UnitCount);
  for (const SectionRecord& u : records)
    if (IsUnitRecord(u))
      state.UnitTable.push_back({NumberToText(state, static_cast<int>(u.RecordNumber)),
                                 NumberToText(state, state.IsOpenSystem ? u.WaterFlow : ClosedUnitFlow(u)),
                                 NumberToText(state, u.SomaDrop)});
}

// The incomplete-set message, followed by what is wrong; nothing has been changed.
LoadOutcome RefuseSet(StudyState& state, MessagePresenter& presenter, const std::string& reason) {
  ShowIncompleteSet(presenter, reason);
  state.StudyPath = state.SavedStudyPath;
  state.StatusCode = status::kRefused;
  return LoadOutcome::Refused;
}

// The study's pipe library as a calculation takes it, its first size for the study's values:
// refused when its file is missing (none has a number below 1), empty, damaged or holds sizes no
// calculation takes.
Refusal ReadStudyLibrary(const StudyState& state, int library, LoadedStudy& study) {
  std::vector<TubeRecord> sizes;
  if (Refusal refusal = ValueRefusal(state, ReadUsablePipeTable(state.ProgramFolder, library, sizes))) return refusal;
  study.firstSize = sizes.front();
  return std::nullopt;
}

// Everything the open takes from the set (or, reviving, from the working files), read and
// checked before anything is changed; the refusal says why the set cannot be opened.
Refusal GatherStudy(const StudyState& state, bool revive, LoadedStudy& study) {
  fs::path source = revive ? state.WorkFile(WorkingSectionsName(state)) : fs::path(state.StudyPath);
  if (Refusal refusal = ReadMainFile(state, source, source.filename().string(), !revive, study)) return refusal;
  if (Refusal refusal = ReadStudyLibrary(state, StudyValuesRecord(study.records).FileNumber, study)) return refusal;
  if (!revive) return ReadCompanions(state, study);
  ReadLeftCircuit(state, study);
  return CheckLeftFluid(state, state);
}

// The open; reviving with `sectionsLeftToCaller`, the unit file is not rebuilt and the section
// records are given back: their unit records are the units.
LoadOutcome LoadStudy(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui,
                      std::vector<SectionRecord>* sectionsLeftToCaller) {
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
    // A set an interrupted save left in the study's folder is made whole (or undone) before it is read.
    if (!CompleteInterruptedSaves(fs::path(state.StudyPath).parent_path(), presenter)) {
      state.StudyPath = state.SavedStudyPath;
      state.StatusCode = status::kRefused;
      return LoadOutcome::Refused;
    }
    state.StudyPath = FindMember(state.StudyPath).string();
  }

  LoadedStudy study;
  if (Refusal refusal = GatherStudy(state, revive, study)) return RefuseSet(state, presenter, *refusal);

  if (revive) {
    ReadLeftUnits(state, study);
    TakeLeftUnits(state, study);
  }
  // The units are the sections' own, copied into the unit file, unless the unit file left is
  // kept; left to the caller, they are not copied out of the sections at all.
  const bool unitsLeft = revive && sectionsLeftToCaller;
  std::vector<SectionRecord> units;
  if (!unitsLeft && !study.leftUnits) {
    units.reserve(std::count_if(study.records.begin(), study.records.end(), IsUnitRecord));
    AppendUnitRecords(study.records, !state.IsOpenSystem, units);
  }
  fs::path failedFile;
  if (FileStatus written = WriteWorkingFiles(state, study, units, unitsLeft, failedFile); written != FileStatus::Ok) {
    ReportFileProblem(presenter, written, failedFile.filename().string());
    state.StudyPath = state.SavedStudyPath;
    state.StatusCode = status::kRefused;
    return LoadOutcome::Refused;
  }

  // Only a study that opened is listed: the list never offers a set that was refused.
  if (!state.FromRecentList) AddToRecentFiles(state);
  std::optional<std::vector<UnitValues>> copied;
  if (!study.leftUnits && !units.empty()) copied = UnitValuesOf(units);
  const std::optional<std::vector<UnitValues>>& unitFile = study.leftUnits ? study.leftUnits : copied;
  // Judged by the one test without the units of a pass: an open or a revival ends the pass that
  // left them (taken over with its unit file, or given up with it), the working copy with it.
  state.ResultsValid = HoldsCurrentResults(state.IsOpenSystem, study.records, unitFile ? &*unitFile : nullptr);
  RebuildStudyValues(state, study);
  state.CriticalCircuit = study.circuit.value_or("");
  if (!revive) {
    ui.SelectPipeKind(state.PipeTableNo);
    state.SizeStatistics = study.statistics;
  }
  EnsureFluidFile(state, ui);
  state.CurrentSection = 0;
  state.SectionsEntered = true;
  state.StatusCode = status::kNone;
  if (revive) {
    // Revived work is work not saved yet.
    state.DataChanged = true;
  } else {
    RecordStudyFileNames(state);
  }
  if (unitsLeft) *sectionsLeftToCaller = std::move(study.records);
  return LoadOutcome::Loaded;
}

}  // namespace

void ShowIncompleteSet(MessagePresenter& presenter, const std::string& reason) {
  ShowNotice(presenter, kIncompleteSetTitle, JoinLines({kIncompleteSetText}) + reason, box::kOkCritical);
}

std::optional<std::string> WorkingStudyRefusal(const StudyState& state) {
  LoadedStudy study;
  return GatherStudy(state, /*revive=*/true, study);
}

LoadOutcome LoadStudyIntoWorkFiles(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  return LoadStudy(state, presenter, ui, nullptr);
}

LoadOutcome ReviveStudyForCalculation(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui,
                                      std::vector<SectionRecord>& sections) {
  state.ReviveStudy = true;
  LoadOutcome outcome = LoadStudy(state, presenter, ui, &sections);
  state.ReviveStudy = false;
  return outcome;
}

}  // namespace flumen
