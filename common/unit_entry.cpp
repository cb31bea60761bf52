// The terminal-unit file as the unit and outlet editors use it.
#include "common/unit_entry.h"

#include <cmath>

#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace {

using UnitFile = RecordFile<SectionRecord>;

// Keeps the unit file and a scratch copy of it, both holding section records numbered from 1.
// StartUnitsWorkingCopy makes the copy, StoreEnteredUnit changes both files in one commit and
// RemoveUnitsWorkingCopy drops the copy, while WriteUnit touches the unit file alone. Two
// functions link units to the study's sections: PutUnitValuesIntoSection carries a flow and a drop
// into a section, and RebuildOutletFile replaces the unit file with the sections that feed no
// other.
UnitFile Units(const ProgramSession& session) { return UnitFile(session.WorkFile(workfile::kUnits)); }
UnitFile WorkingCopy(const ProgramSession& session) { return UnitFile(session.WorkFile(workfile::kUnitsScratch)); }

// The records of a unit file; none when it is missing.
FileStatus LoadRecords(const UnitFile& file, std::vector<SectionRecord>& all) {
  FileStatus status = file.ReadAll(all);
  // Lets the first unit be stored before there is a file; other failures pass through.
  return status == FileStatus::Missing ? FileStatus::Ok : status;
}

// Record `number` put in place, or appended one past the last.
FileStatus PutRecord(std::vector<SectionRecord>& all, int number, const SectionRecord& record) {
  // No gaps can arise: with 3 records, 4 appends, while 0 or 5 is refused and the list stays as it
  // was.
  if (number < 1 || number > static_cast<int>(all.size()) + 1) return FileStatus::NoSuchRecord;
  if (number > static_cast<int>(all.size()))
    all.push_back(record);
  else
    all[number - 1] = record;
  return FileStatus::Ok;
}

// A code of a name read as a whole number; "ANT" and anything but a number read 0.
long CodeValue(const LocaleSeparators& separators, const std::string& code) {
  return std::lround(ParseNumber(separators, code));
}

}  // namespace

FileStatus CountUnits(const ProgramSession& session, int& count) { return Units(session).Count(count); }

FileStatus ReadUnit(const ProgramSession& session, int number, SectionRecord& unit) {
  return Units(session).Read(number, unit);
}

FileStatus ReadUnits(const ProgramSession& session, std::vector<SectionRecord>& units) {
  return Units(session).ReadAll(units);
}

// A missing copy counts as no units entered, whereas ReadUnits passes on the status of a missing
// unit file.
FileStatus ReadEnteredUnits(const ProgramSession& session, std::vector<SectionRecord>& units) {
  return LoadRecords(WorkingCopy(session), units);
}

FileStatus StartUnitsWorkingCopy(const ProgramSession& session) {
  // Without a unit file there is nothing to copy, and a copy left from before must not pass for
  // the current one.
  if (!HasWorkFile(session, workfile::kUnits)) {
    RemoveWorkFile(session, workfile::kUnitsScratch);
    return FileStatus::Ok;
  }
  return CopyFileAtomically(session.WorkFile(workfile::kUnits), session.WorkFile(workfile::kUnitsScratch));
}

// All reading and checking is done in memory, so a failure there leaves both files untouched. With
// restartCopy the old copy is not read and the new one starts empty; only number 1 then fits it,
// and any other gives NoSuchRecord.
FileStatus StoreEnteredUnit(const ProgramSession& session, int number, const SectionRecord& unit, bool restartCopy) {
  std::vector<SectionRecord> units, copy;
  FileStatus status = LoadRecords(Units(session), units);
  if (status == FileStatus::Ok && !restartCopy) status = LoadRecords(WorkingCopy(session), copy);
  if (status == FileStatus::Ok) status = PutRecord(units, number, unit);
  if (status == FileStatus::Ok) status = PutRecord(copy, number, unit);
  if (status != FileStatus::Ok) return status;
  // Both files go into one replacement, so that they are committed together.
  FileSetReplacement both;
  both.Write(session.WorkFile(workfile::kUnits), EncodeRecords(units));
  both.Write(session.WorkFile(workfile::kUnitsScratch), EncodeRecords(copy));
  return both.Commit();
}

void RemoveUnitsWorkingCopy(const ProgramSession& session) { RemoveWorkFile(session, workfile::kUnitsScratch); }

FileStatus WriteUnit(const ProgramSession& session, int number, const SectionRecord& unit) {
  return Units(session).Write(number, unit);
}

// Resets only the marks in memory; the working copy on disk stays until RemoveUnitsWorkingCopy.
void EndUnitPass(StudyState& state) {
  state.UnitEntryMarks.clear();
  state.UnitEntryStarted = false;
}

FileStatus PutUnitValuesIntoSection(StudyState& state, int number, float flow, float drop) {
  SectionRecord section;
  FileStatus status = ReadSection(state, number, section);
  if (status != FileStatus::Ok) return status;
  const bool closed = state.IsClosedSystem;
  // Equal values end the work here, before the section's results are cleared, so storing a unit
  // unchanged keeps the study's results valid. In a closed system the flow to compare is the one
  // ClosedUnitFlow gives, not the plain field.
  if ((closed ? ClosedUnitFlow(section) : section.WaterFlow) == flow && section.SomaDrop == drop) return FileStatus::Ok;
  section.WaterFlow = flow;
  section.SomaDrop = drop;
  // The flow stored is the closed unit's own flow, in place of the one its section kept apart.
  if (closed) section.HeightDiff = 0;
  // Results of the unit's old values are no results of the study any more.
  ClearSectionResults(section);
  status = WriteSection(state, number, section);
  // Set only once the section is written; after a failed write the flag keeps its value.
  if (status == FileStatus::Ok) state.ResultsValid = false;
  return status;
}

// Returns indexes from 0, in the order of the sections. With own and feeder codes 1/0, 2/1 and
// 3/1, the first section feeds the other two, so the answer is {1, 2}.
std::vector<int> FindOutletRows(const LocaleSeparators& separators, const std::vector<SectionRecord>& sections) {
  const int count = static_cast<int>(sections.size());
  // Parsed once beforehand, because the loops below compare every section with the others.
  std::vector<long> own(sections.size()), feeder(sections.size());
  for (int i = 0; i < count; ++i) {
    own[i] = CodeValue(separators, FirstSectionField(sections[i].Name));
    feeder[i] = CodeValue(separators, SecondSectionField(sections[i].Name));
  }
  std::vector<int> outlets;
  for (int i = 0; i < count; ++i) {
    // Sections of the same name are passed over, so neither the section itself nor a duplicate of
    // it counts as fed by it.
    bool feedsAnother = false;
    for (int j = 0; j < count && !feedsAnother; ++j)
      feedsAnother = sections[j].Name != sections[i].Name && feeder[j] == own[i];
    if (!feedsAnother) outlets.push_back(i);
  }
  return outlets;
}

FileStatus RebuildOutletFile(StudyState& state) {
  std::vector<SectionRecord> sections;
  FileStatus status = ReadSections(state, sections);
  if (status != FileStatus::Ok) return status;
  state.SectionCount = static_cast<int>(sections.size());
  const std::vector<int> rows = FindOutletRows(state, sections);
  // Without outlets the unit file and UnitCount stay as they are, though SectionCount is already
  // updated.
  if (rows.empty()) return FileStatus::Ok;
  // Asked before ReplaceAll, which creates the file; afterwards the answer would no longer tell
  // whether it is new.
  if (!HasWorkFile(state, workfile::kUnits)) state.DataChanged = true;
  std::vector<SectionRecord> outlets;
  for (int row : rows) outlets.push_back(sections[row]);
  status = Units(state).ReplaceAll(outlets);
  // The count follows the file only when the write succeeded.
  if (status == FileStatus::Ok) state.UnitCount = static_cast<int>(outlets.size());
  return status;
}

}  // namespace flumen
