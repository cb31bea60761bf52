// Section deletion and insertion.
#include "common/section_edit.h"

#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/sections.h"
#include "common/work_files.h"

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

// The file changed under the study: unsaved, and any results no longer describe it.
void MarkChanged(StudyState& state, const std::vector<SectionRecord>& records) {
  state.SectionCount = static_cast<int>(records.size());
  // The buffer holds the record as a read of the file gives it.
  state.SectionRec = DecodeRecord<SectionRecord>(EncodeRecord(records[static_cast<size_t>(state.CurrentSection) - 1]));
  state.DataChanged = true;
  state.ResultsValid = false;
}

}  // namespace

bool RemoveSection(std::vector<SectionRecord>& records, int position, bool openSystem) {
  if (position < 1 || position > static_cast<int>(records.size())) return false;
  records.erase(records.begin() + (position - 1));
  bool orphans = false;
  for (size_t i = 0; i < records.size(); ++i) {
    Renumber(records[i], static_cast<int>(i) + 1, openSystem, [&](int fed) {
      orphans = orphans || fed == position;
      return fed > position ? fed - 1 : fed;
    });
  }
  return orphans;
}

void InsertSectionCopy(std::vector<SectionRecord>& records, int position, bool openSystem) {
  if (position < 1 || position > static_cast<int>(records.size())) return;
  records.insert(records.begin() + (position - 1), records[static_cast<size_t>(position) - 1]);
  for (size_t i = 0; i < records.size(); ++i)
    Renumber(records[i], static_cast<int>(i) + 1, openSystem, [&](int fed) { return fed >= position ? fed + 1 : fed; });
}

bool DeleteSectionRecord(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui) {
  std::vector<SectionRecord> records;
  if (!ReadForEdit(state, presenter, msg::kDeleteOnlySection, records)) return false;
  bool orphans = RemoveSection(records, state.CurrentSection, state.IsOpenSystem);
  FileStatus status = WorkingSections(state).ReplaceAll(records);
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, workfile::kSections);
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
    ShowNotice(presenter, "  ! !   ΠΡΟΣΟΧΗ   ! ! ",
               JoinLines({"!! Μία Μελέτη μπορεί να έχει το πολύ 999 Τμήματα Σωλήνων !!",
                          "... ΔΕΝ μπορεί να γίνει Παρεμβολή νέου Τμήματος ..."}),
               box::kOkCritical);
    return false;
  }
  // The copy kept for the undo is written first: without it the insertion is not made.
  FileStatus status = CopyFileAtomically(state.WorkFile(workfile::kSections), state.WorkFile(workfile::kSectionsBeforeInsert));
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, workfile::kSectionsBeforeInsert);
    return false;
  }
  ui.SetSectionNumberText(NumberToText(state, state.CurrentSection));
  InsertSectionCopy(records, state.CurrentSection, state.IsOpenSystem);
  status = WorkingSections(state).ReplaceAll(records);
  if (status != FileStatus::Ok) {
    ReportFileProblem(presenter, status, workfile::kSections);
    return false;
  }
  MarkChanged(state, records);
  ui.ShowSectionRecord(state);
  ui.FocusSectionNameBox(state.IsOpenSystem ? SectionNameBox::Txt1 : SectionNameBox::Txt0);
  return true;
}

}  // namespace flumen
