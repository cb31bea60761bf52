// The terminal-unit file SOMATA.TMP and its working copy SOMATA.@@@ as the unit and outlet
// editors use them: counting and reading units, storing a unit of a pass in both files, the
// unit values of a section, and the outlets an open network's names give.
#pragma once

#include <vector>

#include "common/file_io.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

// Records of SOMATA.TMP; 0 and Missing when there is none.
FileStatus CountUnits(const ProgramSession& session, int& count);
FileStatus ReadUnit(const ProgramSession& session, int number, SectionRecord& unit);
FileStatus ReadUnits(const ProgramSession& session, std::vector<SectionRecord>& units);
// The units stored in the pass (SOMATA.@@@); none when there is no working copy.
FileStatus ReadEnteredUnits(const ProgramSession& session, std::vector<SectionRecord>& units);

// A pass that starts from the units there are: the working copy becomes a copy of SOMATA.TMP,
// and goes when there is no unit file (a copy left by an interrupted pass must not come back).
FileStatus StartUnitsWorkingCopy(const ProgramSession& session);
// Unit `number` of the pass written as record `number` of SOMATA.TMP and of the working copy,
// both or neither; with `restartCopy` the working copy starts empty first (the first store of
// a pass that keeps only what it stores).
FileStatus StoreEnteredUnit(const ProgramSession& session, int number, const SectionRecord& unit, bool restartCopy);
void RemoveUnitsWorkingCopy(const ProgramSession& session);
// Record `number` of SOMATA.TMP (one past the last appends it).
FileStatus WriteUnit(const ProgramSession& session, int number, const SectionRecord& unit);

// The units went over to the sections: the pass of the unit editor and its marks are over. The
// entry mode is left to whoever set it (the section editor keeps its own while it stays open).
void EndUnitPass(StudyState& state);

// Section `number` of DATARES.TMP takes a unit's flow (l/h) and drop; when they change, it loses
// its results, and the study its results (ResultsValid). In a closed study the flow is the unit's
// own and replaces the one its section kept apart (ClosedUnitFlow). Sets SectionCount.
FileStatus PutUnitValuesIntoSection(StudyState& state, int number, float flow, float drop);

// The outlets of an open network, as record indices from 0 in record order: the sections that
// feed no other section. Codes compare by their numbers (a code that is no number counts 0,
// as "ANT" does); a section never feeds itself or one with the very same name.
std::vector<int> FindOutletRows(const LocaleSeparators& separators, const std::vector<SectionRecord>& sections);
// The outlet file rebuilt from DATARES.TMP: one whole copy of every outlet's section, in
// record order; UnitCount the number of outlets; DataChanged when there was no outlet file.
// Without DATARES.TMP, or without an outlet, nothing changes. Sets SectionCount.
FileStatus RebuildOutletFile(StudyState& state);

}  // namespace flumen
