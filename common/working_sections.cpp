// The door's section file: reading and storing sections, their sizes, the general data stamped
// into every one, and the sections that moved with their units.
#include "common/working_study.h"

#include <cmath>
#include <filesystem>

#include "common/sections.h"
#include "common/text_util.h"
#include "common/work_files.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {
// Width to which SetUserSize pads a size label in NomiDiam. The padding is why labels are compared
// only after TrimBlanks.
constexpr size_t kSectionLabelWidth = 15;
}  // namespace

// --- Sections ------------------------------------------------------------------------------

SectionFileState ProbeSectionFile(const ProgramSession& session) {
  // Every status other than Ok and Missing counts as Damaged, and such a file is left in place.
  // The empty file is still reported as Empty on the call that deletes it; once it is gone, the
  // next probe gives Missing.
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
  // The count comes first, so SectionCount follows the file even when reading the record then
  // fails.
  FileStatus status = sections.Count(state.SectionCount);
  return status == FileStatus::Ok ? sections.Read(number, record) : status;
}

FileStatus ReadFirstSection(StudyState& state, SectionRecord& first) { return ReadSection(state, 1, first); }

FileStatus WriteSection(const ProgramSession& session, int number, const SectionRecord& record) {
  return WorkingSections(session).Write(number, record);
}

// The whole file is read, changed in memory and written back in one go, so `change` is never
// called unless every record could be read. SectionCount is set before the write, which is
// harmless because stamping neither adds nor drops records.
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
  // No file yet is the same as no sections: the list stays empty, number 1 is then an append, and
  // ReplaceAll writes the first record.
  if (stored.status == FileStatus::Missing) stored.status = FileStatus::Ok;
  if (stored.status != FileStatus::Ok) return stored;
  const int count = static_cast<int>(records.size());
  // One past the last is allowed and means append: with three sections stored, 4 adds a section,
  // while 0 and 5 are refused before anything is changed.
  if (number < 1 || number > count + 1) {
    stored.status = FileStatus::NoSuchRecord;
    return stored;
  }
  const bool appended = number == count + 1;
  if (appended) records.emplace_back();
  // Taken after emplace_back, because growing the vector may move its records and leave an earlier
  // reference dangling.
  SectionRecord& record = records[static_cast<size_t>(number) - 1];
  const SectionRecord before = record;
  // Set before the record is filled, since FillSectionRecord works from the state and must see the
  // count with the new section in it. Appending to three sections makes it 4 here; a failed write
  // sets it back to 3 below.
  state.SectionCount = static_cast<int>(records.size());
  FillSectionRecord(state, texts, number, record);
  // Returns Ok with `written` false: file, results and DataChanged stay as they are. An appended
  // record skips this test and is written even if its inputs equal those of a blank one.
  if (!appended && !SectionInputsDiffer(before, record)) return stored;
  ClearSectionResults(record);
  // A closed section keeps only its unit's own flow there (ClosedUnitFlow).
  if (state.IsClosedSystem && !IsUnitRecord(record)) record.HeightDiff = 0;
  stored.status = file.ReplaceAll(records);
  if (stored.status != FileStatus::Ok) {
    state.SectionCount = count;
    return stored;
  }
  stored.written = true;
  stored.renamed = !appended && StoredSectionName(before.Name) != StoredSectionName(record.Name);
  // The state takes the new record and its flags only once the file holds it, so a failed write
  // does not mark the study as changed or its results as gone.
  state.SectionRec = record;
  state.DataChanged = true;
  state.ResultsValid = false;
  // Only ever raised here; a later store without a new name leaves a pending check standing.
  if (stored.renamed) state.NamesCheckPending = true;
  return stored;
}

// --- The general data in every section ---------------------------------------------------

FileStatus ApplyGeneralDataToSections(StudyState& state) {
  return StampEverySection(state, [&state](SectionRecord& r, int) { StampAndClearResults(r, state); });
}

FileStatus StampGeneralData(StudyState& state) {
  return StampEverySection(state, [&state](SectionRecord& r, int number) {
    StampStudyValues(r, state);
    // Every record carries the flow, and RefreshPumpValues takes it back from record 1.
    r.PAR = state.PumpFlow;
    // The one stamp here that depends on the position of the record, hence the number passed in.
    r.Auxi = BoilerMarker(number, state.BoilerSection);
    // Results of other general data are none of these.
    ClearSectionResults(r);
  });
}

FileStatus StampPipeLibrary(StudyState& state, int number) {
  return StampEverySection(state, [number](SectionRecord& r, int) {
    r.FileNumber = static_cast<int16_t>(number);
    ClearSectionResults(r);
  });
}

// --- Sizes of sections ---------------------------------------------------------------------

void SetUserSize(SectionRecord& section, const TubeRecord& size) {
  section.NomiDiam = Padded(size.NominalSize, kSectionLabelWidth);
  // The sign carries the mark, the amount stays the real bore: 21.6 is stored as -21.6. Code that
  // needs the bore itself must take the absolute value.
  section.InDiameter = -size.InnerDiam;
}

bool ClearHandSetMarkAtFirstSize(SectionRecord& section, const SectionRecord& first) {
  // The labels decide, not the bores, as the bore of a hand-set size is negative. Only the record
  // in memory changes; the caller has to write it.
  if (TrimBlanks(first.NomiDiam) != TrimBlanks(section.NomiDiam)) return false;
  section.InDiameter = std::fabs(section.InDiameter);
  return true;
}

FileStatus SetSectionSize(StudyState& state, int number, const TubeRecord& size) {
  SectionRecord record;
  FileStatus status = ReadSection(state, number, record);
  if (status != FileStatus::Ok) return status;
  SetUserSize(record, size);
  // ResultsValid is not touched here. JudgeResults finds the new size through SizesWaiting, which
  // compares labels with the snapshot.
  return WriteSection(state, number, record);
}

FileStatus ClearHandSetMarkIfFirstSize(const ProgramSession& session, int number, bool& differsFromFirst) {
  // Assumed until the labels prove equal, so a record that cannot be read in either file gives Ok
  // with `differsFromFirst` true and nothing written.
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
  // The filter above keeps the index below within `records`: with five sections, 0, 2 and 9 leave
  // just 2. If no number is left, the result is Ok and the file is not rewritten.
  if (status != FileStatus::Ok || numbers.empty()) return status;
  for (int number : numbers) SetUserSize(records[size_t(number - 1)], size);
  return WorkingSections(state).ReplaceAll(records);
}

// --- The whole section file ----------------------------------------------------------------

FileStatus ReplaceSections(StudyState& state, const std::vector<SectionRecord>& records) {
  FileStatus status = WorkingSections(state).ReplaceAll(records);
  if (status == FileStatus::Ok) state.SectionCount = static_cast<int>(records.size());
  return status;
}

// --- Sections that moved -------------------------------------------------------------------

namespace {

// The units of one unit file after the sections moved; false when none of them changed.
bool FollowSections(std::vector<SectionRecord>& units, const std::vector<SectionRecord>& before,
                    const std::vector<SectionRecord>& after, const SectionMoves& moves) {
  std::vector<SectionRecord> followed;
  followed.reserve(units.size());
  // Each unit is copied, so `units` stays intact for the comparison at the end.
  for (SectionRecord unit : units) {
    const int was = unit.RecordNumber;
    // `moves` is asked only about numbers that `before` holds; a number past its end is kept. If
    // section 2 of four is removed, a unit on 3 goes to 2, and a unit on 2 gets 0 and is dropped
    // by the next test.
    const int now = was >= 1 && was <= static_cast<int>(before.size()) ? moves(was) : was;
    if (now < 1) continue;
    unit.RecordNumber = static_cast<int16_t>(now);
    // Renumbering renames an open system's sections; a unit that bore its section's name keeps
    // bearing it, one whose section was renamed before keeps telling so.
    if (was != now && now <= static_cast<int>(after.size()) && unit.Name == before[size_t(was - 1)].Name)
      unit.Name = after[size_t(now - 1)].Name;
    followed.push_back(std::move(unit));
  }
  // Equal lists tell the caller to leave this unit file out of the replacement.
  if (followed == units) return false;
  units = std::move(followed);
  return true;
}

}  // namespace

FileStatus ReplaceMovedSections(StudyState& state, const std::vector<SectionRecord>& before,
                                const std::vector<SectionRecord>& after, const SectionMoves& moves,
                                std::string& failedFile, const std::string& copyToRemove) {
  if (after.size() > static_cast<size_t>(SectionRecord::kMaxRecords)) {
    failedFile = workfile::kSections;
    return FileStatus::TooLarge;
  }
  // Writes and removals are gathered here and take effect at Commit, so a unit file that cannot be
  // read can still end the call with every file untouched.
  FileSetReplacement files;
  files.Write(state.WorkFile(workfile::kSections), EncodeRecords(after));
  // Set only when the unit file itself changes, not its scratch copy, and passed to the state only
  // after the commit.
  std::optional<int> unitCount;
  for (const std::string& name : {workfile::kUnits, workfile::kUnitsScratch}) {
    std::vector<SectionRecord> units;
    FileStatus read = RecordFile<SectionRecord>(state.WorkFile(name)).ReadAll(units);
    if (read == FileStatus::Missing) continue;
    if (read != FileStatus::Ok) {
      failedFile = name;
      return read;
    }
    if (!FollowSections(units, before, after, moves)) continue;
    files.Write(state.WorkFile(name), EncodeRecords(units));
    if (name == workfile::kUnits) unitCount = static_cast<int>(units.size());
  }
  if (!copyToRemove.empty()) files.Remove(state.WorkFile(copyToRemove));
  fs::path failed;
  FileStatus committed = files.Commit(&failed);
  if (committed != FileStatus::Ok) {
    // Reduced to the bare file name, the form `failedFile` has on the other failures.
    failedFile = failed.filename().string();
    return committed;
  }
  state.SectionCount = static_cast<int>(after.size());
  if (unitCount) state.UnitCount = *unitCount;
  return FileStatus::Ok;
}

}  // namespace flumen
