// Section deletion and insertion.
#include "common/section_edit.h"

#include "common/common_texts.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace {


// The record takes the number of its position; in an open system its own code follows, and
// its feeding code becomes the one `feeder` gives for the old number.
template <class FeederMap>
void Renumber(SectionRecord& r, int number, bool openSystem, FeederMap feeder) {
  r.RecordNumber = r.SectionNo = static_cast<int16_t>(number);
  if (!openSystem) return;
  std::string second = SecondSectionCode(r.Name);
  if (std::optional<int> fed = SectionCodeNumber(second)) second = std::to_string(feeder(*fed));
  r.Name = MakeSectionName(std::to_string(number), second);
}

// Reads the working section file for a delete or an insert; false (after the message) when
// there is nothing that can be changed.
bool ReadForEdit(StudyState& state, MessagePresenter& presenter, int refusalCode, std::vector<SectionRecord>& records) {
  FileStatus status = WorkingSections(state).ReadAll(records);
  if (status == FileStatus::Missing || (status == FileStatus::Ok && records.size() <= 1)) {
    if (status == FileStatus::Ok) state.SectionCount = static_cast<int>(records.size());
    Messages(state, presenter, refusalCode);
    return false;
  }
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, workfile::kSections);
    return false;
  }
  state.SectionCount = static_cast<int>(records.size());
  return state.CurrentSection >= 1 && state.CurrentSection <= state.SectionCount;
}

// The boiler (or chiller) stays on its section when the sections move: `renumber` gives the new
// number of an old one, 0 for the deleted section, which takes the boiler with it. Every record
// carries the boiler section and its marker.
template <class Renumber>
void FollowBoilerSection(StudyState& state, std::vector<SectionRecord>& records, Renumber renumber) {
  if (state.BoilerSection == 0) return;
  state.BoilerSection = renumber(state.BoilerSection);
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].BurChil = static_cast<int16_t>(state.BoilerSection);
    records[i].Auxi = BoilerMarker(static_cast<int>(i) + 1, state.BoilerSection);
  }
}

// A section removed or inserted changes the network: the sections' numbers, names and flows.
// No section keeps the results of the network before.
void ClearEveryResult(std::vector<SectionRecord>& records) {
  for (SectionRecord& r : records) ClearSectionResults(r);
}

// The number a section has once the section at `position` is removed: 0 for that one.
int SectionAfterRemoval(int number, int position) {
  return number == position ? 0 : FeederAfterRemoval(number, position);
}

// The file changed under the study: unsaved, and any results no longer describe it.
void MarkChanged(StudyState& state, const std::vector<SectionRecord>& records) {
  state.SectionCount = static_cast<int>(records.size());
  // The buffer holds the record as a read of the file gives it.
  state.SectionRec = DecodeRecord<SectionRecord>(EncodeRecord(records[static_cast<size_t>(state.CurrentSection) - 1]));
  state.DataChanged = true;
  state.ResultsValid = false;
}

}  // namespace

int FeederAfterRemoval(int feeder, int position) { return feeder > position ? feeder - 1 : feeder; }

int FeederAfterInsertion(int feeder, int position) { return feeder >= position ? feeder + 1 : feeder; }

bool RemoveSection(std::vector<SectionRecord>& records, int position, bool openSystem) {
  if (position < 1 || position > static_cast<int>(records.size())) return false;
  records.erase(records.begin() + (position - 1));
  bool orphans = false;
  for (size_t i = 0; i < records.size(); ++i) {
    Renumber(records[i], static_cast<int>(i) + 1, openSystem, [&](int fed) {
      orphans = orphans || fed == position;
      return FeederAfterRemoval(fed, position);
    });
  }
  return orphans;
}

void InsertSectionCopy(std::vector<SectionRecord>& records, int position, bool openSystem) {
  if (position < 1 || position > static_cast<int>(records.size())) return;
  records.insert(records.begin() + (position - 1), records[static_cast<size_t>(position) - 1]);
  for (size_t i = 0; i < records.size(); ++i)
    Renumber(records[i], static_cast<int>(i) + 1, openSystem, [&](int fed) { return FeederAfterInsertion(fed, position); });
}

void ShowTooManySections(MessagePresenter& presenter, const std::string& refused) {
  ShowNotice(presenter, common_text::kWarningTitle,
             JoinLines({common_text::TooManySectionsLine(kMaxSections), refused}),
             box::kOkCritical);
}

bool DeleteSectionRecord(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  std::vector<SectionRecord> records;
  if (!ReadForEdit(state, presenter, msg::kDeleteOnlySection, records)) return false;
  const int removed = state.CurrentSection;
  const int boilerBefore = state.BoilerSection;
  const std::vector<SectionRecord> before = records;
  bool orphans = RemoveSection(records, removed, state.IsOpenSystem);
  const auto moves = [removed](int n) { return SectionAfterRemoval(n, removed); };
  FollowBoilerSection(state, records, moves);
  ClearEveryResult(records);
  std::string failedFile;
  FileStatus status = ReplaceMovedSections(state, before, records, moves, failedFile);
  if (status != FileStatus::Ok) {
    state.BoilerSection = boilerBefore;
    ReportFileProblem(presenter, status, failedFile);
    return false;
  }
  if (orphans) state.NamesCheckPending = true;
  if (state.CurrentSection > static_cast<int>(records.size())) state.CurrentSection = static_cast<int>(records.size());
  MarkChanged(state, records);
  ui.ShowSectionRecord(state);
  return true;
}

bool InsertSectionRecord(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  std::vector<SectionRecord> records;
  if (!ReadForEdit(state, presenter, msg::kInsertOnlySection, records)) return false;
  if (state.SectionCount >= kMaxSections) {
    ShowTooManySections(presenter, common_text::kNoInsertionLine);
    return false;
  }
  // The copy kept for the undo is written first: without it the insertion is not made.
  FileStatus status = CopyFileAtomically(state.WorkFile(workfile::kSections), state.WorkFile(workfile::kSectionsBeforeInsert));
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, workfile::kSectionsBeforeInsert);
    return false;
  }
  ui.SetSectionNumberText(NumberToText(state, state.CurrentSection));
  const int inserted = state.CurrentSection;
  const int boilerBefore = state.BoilerSection;
  const std::vector<SectionRecord> before = records;
  InsertSectionCopy(records, inserted, state.IsOpenSystem);
  // The section moves one on; its copy carries no unit of the unit file.
  const auto moves = [inserted](int n) { return FeederAfterInsertion(n, inserted); };
  FollowBoilerSection(state, records, moves);
  ClearEveryResult(records);
  std::string failedFile;
  status = ReplaceMovedSections(state, before, records, moves, failedFile);
  if (status != FileStatus::Ok) {
    state.BoilerSection = boilerBefore;
    ReportFileProblem(presenter, status, failedFile);
    return false;
  }
  MarkChanged(state, records);
  ui.ShowSectionRecord(state);
  ui.FocusSectionNameBox(state.IsOpenSystem ? SectionNameBox::Txt1 : SectionNameBox::Txt0);
  return true;
}

bool UndoSectionInsertion(StudyState& state, MessagePresenter& presenter, int position) {
  std::vector<SectionRecord> now, kept;
  FileStatus status = WorkingSections(state).ReadAll(now);
  std::string failedFile = workfile::kSections;
  if (status == FileStatus::Ok) {
    failedFile = workfile::kSectionsBeforeInsert;
    status = RecordFile<SectionRecord>(state.WorkFile(workfile::kSectionsBeforeInsert)).ReadAll(kept);
  }
  // The copy inserted at `position` goes; the sections after it, and their units, move back.
  const auto moves = [position](int n) { return SectionAfterRemoval(n, position); };
  if (status == FileStatus::Ok)
    status = ReplaceMovedSections(state, now, kept, moves, failedFile, workfile::kSectionsBeforeInsert);
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, failedFile);
    return false;
  }
  // The insertion moved the boiler from every number at or after `position` one place on.
  if (state.BoilerSection > position) --state.BoilerSection;
  return true;
}

}  // namespace flumen
