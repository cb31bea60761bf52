// Deleting the current section and inserting a copy of it before itself, in the working
// section file, with the sections renumbered.
#pragma once

#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_file_ui.h"
#include "common/study_state.h"

namespace flumen {

// An open system's feeding section numbers after a section is removed at `position` (the
// numbers above it are lowered by one) or inserted there (the numbers from it on are raised by
// one).
int FeederAfterRemoval(int feeder, int position);
int FeederAfterInsertion(int feeder, int position);

// Removes the section at `position` (from 1) and numbers the rest 1, 2, ... In an open system
// the own codes follow the numbers and every feeding code above the removed section is lowered
// by one; a section that the removed one fed keeps its code for the name checks to find.
// Returns true when such a section exists.
bool RemoveSection(std::vector<SectionRecord>& records, int position, bool openSystem);

// Puts a copy of the section at `position` before it and numbers the sections 1, 2, ... In an
// open system the own codes follow the numbers and every feeding code at or above `position`
// is raised by one, in every record, the copy's included.
void InsertSectionCopy(std::vector<SectionRecord>& records, int position, bool openSystem);

// A study holds at most kMaxSections sections: the refusal of one more, with what it stops.
void ShowTooManySections(MessagePresenter& presenter, const std::string& refused);

// The section form's delete: removes section CurrentSection from DATARES.TMP and shows the
// section now at that number (the new last one when the last was deleted). Refuses a missing
// file or a single section with message 121. True when a section was deleted.
bool DeleteSectionRecord(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui);

// The section form's insert: keeps DATARES.TMP as DATARES.OLD for the undo, inserts a copy of
// section CurrentSection before it and shows the copy. Refuses a missing file or a single
// section with message 122, and a study already at 999 sections. True when inserted.
bool InsertSectionRecord(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui);

// The undo of the insertion made at `position`: DATARES.OLD back in place of DATARES.TMP in one
// rename, the boiler section back on its number and SectionCount from the file. A failure is
// reported and leaves the insertion as it is.
bool UndoSectionInsertion(StudyState& state, MessagePresenter& presenter, int position);

}  // namespace flumen
