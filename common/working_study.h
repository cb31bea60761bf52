// The one door through which windows read and change the working files of the study being
// edited, so that each rule about those files lives once: the sections and the study values of
// the first one, the pump values, the study's pipe library, the system kind, stamps into every
// section, the size of sections, the count of sections and the safety copies of the
// diameter-change cycle. No window opens, removes, renames or copies a working file itself.
// Kept in three files by concern: working_study.cpp (the study), working_sections.cpp (the
// section file), working_copies.cpp (the copies beside it).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/records.h"
#include "common/section_entry.h"
#include "common/sections.h"
#include "common/study_state.h"

namespace flumen {

class MessagePresenter;

// --- Replacements an interrupted program left --------------------------------------------

// What a program does first in a folder it works in (the program folder at start-up, a study's
// folder before its set is opened or saved): completes the set of files an interrupted process
// was replacing there, or puts the old set back, and removes the scratch files left. False, after
// saying so, when a set stands there that cannot be completed (its files may be mixed), or whose
// record cannot be read or verified beside the old copies it keeps: then every file stays as it
// is and the folder is not to be used. `outcome` tells which.
bool CompleteInterruptedSaves(const std::filesystem::path& folder, MessagePresenter& presenter,
                              FolderRecovery* outcome = nullptr);

// What a program that reads a set of a folder's files does: the folder made whole as above, then
// held for reading, so that no program's replacement renames a file there between two reads.
// None, after saying why, when the folder's set cannot be made whole. Nothing of the folder may be
// replaced by this process while the hold lives.
std::unique_ptr<FolderReading> HoldFolderWhole(const std::filesystem::path& folder, MessagePresenter& presenter);

// --- Files of the program folder -----------------------------------------------------------

// Whether a file of the program folder is there (a working file, the manual, a report).
bool HasWorkFile(const ProgramSession& session, const std::string& name);
// There and not empty.
bool HasWorkFileContent(const ProgramSession& session, const std::string& name);
// Removes a working file when it is there.
void RemoveWorkFile(const ProgramSession& session, const std::string& name);
// The whole of a working file; none when it is missing or cannot be read.
std::optional<Bytes> ReadWorkFile(const ProgramSession& session, const std::string& name);

// --- Sections ------------------------------------------------------------------------------

// The section file as the commands find it before they go on. An empty one is deleted.
enum class SectionFileState { Missing, Empty, Damaged, Present };
SectionFileState ProbeSectionFile(const ProgramSession& session);

// SectionCount from DATARES.TMP; left as it was when the file cannot be counted.
FileStatus CountSections(StudyState& state);

FileStatus ReadSections(const ProgramSession& session, std::vector<SectionRecord>& records);
// Record `number` of DATARES.TMP; SectionCount from the file on the way.
FileStatus ReadSection(StudyState& state, int number, SectionRecord& record);
FileStatus ReadFirstSection(StudyState& state, SectionRecord& first);
FileStatus WriteSection(const ProgramSession& session, int number, const SectionRecord& record);

// Changes every record of an existing section file (numbered from 1) and writes it back whole;
// Missing, and nothing created, when there is no section file. Sets SectionCount.
FileStatus StampEverySection(StudyState& state, const std::function<void(SectionRecord&, int number)>& change);

// Stamps the general data (temperature, pipe table, velocity) into every record and clears
// the results, hand-set diameters included. Sets SectionCount.
FileStatus ApplyGeneralDataToSections(StudyState& state);

// The general-data form's stamp of changed general data: temperature, pump flow, velocity and
// pipe table into every record, and the boiler marker (Auxi 1 when the boiler sits on section 1,
// 2 on any other section, 0 elsewhere); the results, calculated with the data before, go (the
// pump flow stays, as the capacity check needs it). Sets SectionCount.
FileStatus StampGeneralData(StudyState& state);

// What storing a section did.
struct SectionStored {
  FileStatus status = FileStatus::Ok;
  bool written = false;  // the record was appended or its values changed
  bool renamed = false;  // a stored section took another name
};

// The section form's store: record `number` of DATARES.TMP (or one appended after the last)
// takes the boxes and the study's values, and TOT the section count. A record whose values do
// not change is not written, so its results stay; a changed one loses its own results, and the
// study its results (ResultsValid) and its saved state (DataChanged). A new name marks the names
// for checking. A new record starts from a zeroed record. Sets SectionCount.
SectionStored StoreSection(StudyState& state, int number, const SectionTexts& texts);

// --- Whether the study has results ---------------------------------------------------------

// The one test of whether the study has results (HoldsCurrentResults, sections.h) over its
// working files as they stand: the sections (the summer ones while the winter results stand in
// their place), the unit file SOMATA.TMP and the units an unfinished pass of the unit editor
// stored (SOMATA.@@@); and no size set by hand waits for its recalculation (SizesWaiting).
// ResultsValid takes the answer, which is returned; a file that cannot be read whole holds none.
bool JudgeResults(CalculationState& state);
// The same over the sections and the unit file's records already read (`units` none when there
// is no unit file); the units of an unfinished pass and the snapshots of a size change are read
// here.
bool JudgeResults(CalculationState& state, const std::vector<SectionRecord>& sections,
                  const std::vector<UnitValues>* units);

// Whether some section of `current` has another size (NomiDiam without surrounding blanks) than
// the same record of `baseline`, where a record the baseline lacks has none. An empty baseline
// differs in nothing.
bool SizesDiffer(const std::vector<SectionRecord>& baseline, const std::vector<SectionRecord>& current);
// Whether sizes set by hand in the results views wait for their recalculation: some section of
// `sections` has another size than the snapshot of the sections last calculated that the change
// took, DATARES.PRV (a change from the buttons of the results views), else DATARES.@@@ (one from
// the results form's menus). Neither there: none waits; one that cannot be read whole: they do.
bool SizesWaiting(const ProgramSession& session, const std::vector<SectionRecord>& sections);
// The same over DATARES.TMP.
bool SizesWaiting(const ProgramSession& session);
// A replacement that writes the sections' results takes the snapshots of sizes that waited
// (DATARES.PRV, DATARES.@@@) away with it: nothing waits for those results any more.
void RemoveWaitingSnapshots(const ProgramSession& session, FileSetReplacement& files);

// --- The system kind -----------------------------------------------------------------------

enum class StudyKind { Unknown, Closed, Open };

// The kind the flags of a study's first record give: closed when KLEIS alone is set, open when
// ANOIK alone is set; neither or both give Unknown.
StudyKind KindFromFlags(const SectionRecord& first);
// For records whose flags say nothing: a closed network's first section starts at the pump, an
// open one's is fed by it.
StudyKind KindFromName(const SectionRecord& first);
// The kind of a study from its first record: its flags, else its first section's name.
StudyKind KindOfStudy(const SectionRecord& first);
// Sets IsClosedSystem and IsOpenSystem; Unknown leaves them as they are.
void SetSystemKind(StudyValues& values, StudyKind kind);

// --- The study's pipe library --------------------------------------------------------------

// Record 1 of library `number`, which names the kind and its material.
FileStatus ReadPipeLibraryHead(const ProgramSession& session, int number, TubeRecord& head);
// The study takes record 1 of its library into TubeRec, and MaterialClass from it: the
// library's material name without surrounding blanks.
void TakePipeLibraryHead(StudyState& state, const TubeRecord& head);
// Record 1 of library `number` taken as above; a library that cannot be read is reported
// (when a presenter is given) and changes nothing. PipeTableNo is the caller's.
FileStatus LoadPipeLibraryHead(StudyState& state, int number, MessagePresenter* presenter = nullptr);

// Every record of an existing section file takes pipe library `number`, and loses the sizes and
// results of the library before. Missing, and nothing created, without a section file.
FileStatus StampPipeLibrary(StudyState& state, int number);

// --- Pump values ---------------------------------------------------------------------------

// PumpFlow := PAR and PumpHead := DP (mm w.g.) of record 1 of DATARES.TMP, to 0.01 m w.g. as
// the results show it; false when the record cannot be read (the values stay).
bool RefreshPumpValues(StudyState& state);

// --- Sizes of sections ---------------------------------------------------------------------

// A size of the pipe table chosen by the user: its label (12 characters in the 15 of NomiDiam)
// and minus its bore, the mark of a size set by hand.
void SetUserSize(SectionRecord& section, const TubeRecord& size);
// A section whose size is back at the first results' (the same label) is no longer set by
// hand: its bore is positive again. True when it is back.
bool ClearHandSetMarkAtFirstSize(SectionRecord& section, const SectionRecord& first);
// Section `number` of DATARES.TMP takes the size as set by hand. Sets SectionCount.
FileStatus SetSectionSize(StudyState& state, int number, const TubeRecord& size);
// Section `number` of DATARES.TMP loses its hand-set mark when its size is back at the first
// results' (FIRSTONE.TMP). `differsFromFirst` says whether it is not; a section without first
// results differs.
FileStatus ClearHandSetMarkIfFirstSize(const ProgramSession& session, int number, bool& differsFromFirst);
// The sections `numbers` take the size as set by hand; numbers that name no section are dropped
// from the list first. `records` holds the file as written. Sets SectionCount.
FileStatus SetSectionsSize(StudyState& state, std::vector<int>& numbers, const TubeRecord& size,
                           std::vector<SectionRecord>& records);

// --- Safety copies of the section file -----------------------------------------------------

// DATARES.TMP copied to a working copy (FIRSTONE.TMP, DATARES.PRV, DATARES.@@@).
FileStatus CopySectionsTo(const ProgramSession& session, const std::string& copyName);
// A copy put back over DATARES.TMP in one rename.
FileStatus PutBackSectionsCopy(const ProgramSession& session, const std::string& copyName);
// What a calculation writes beside the sections, as the files hold it: the quantities STATIST.TMP
// and the critical circuit SEQUENT.TMP, each none when it is not there (see ReadWorkFile).
struct CalculatedCompanions {
  std::optional<Bytes> quantities;
  std::optional<Bytes> circuit;
};
CalculatedCompanions ReadCalculatedCompanions(const ProgramSession& session);
// The first results of a visit come back in one replacement: DATARES.TMP from FIRSTONE.TMP, the
// quantities and the critical circuit as they were then (each removed when there was none),
// FIRSTONE.TMP removed, and with it the snapshots of sizes that waited (DATARES.PRV,
// DATARES.@@@). On failure `failedFile` names the file that could not be written.
FileStatus RestoreFirstResults(const ProgramSession& session, const CalculatedCompanions& first,
                               std::string& failedFile);
// DATARES.PRV made the sections last calculated, the baseline of a change: a copy of DATARES.TMP,
// or, while sizes wait, the copy that says so (DATARES.PRV kept, or DATARES.@@@ copied).
FileStatus KeepCalculatedSections(const ProgramSession& session);
// Sizes set by hand that wait for their recalculation are dropped: DATARES.TMP takes back the
// sections last calculated from DATARES.PRV, which stays the baseline of the next change (a
// DATARES.@@@ beside it goes), or else from DATARES.@@@, used up; in one replacement. The
// quantities and the critical circuit stay: nothing is calculated while sizes wait (a
// calculation takes the snapshots away), so they are those of the sections put back.
FileStatus DropWaitingSizes(const ProgramSession& session);

// --- The winter circuit -------------------------------------------------------------------

// The winter file WINTCIRC.TMP; Missing when there is none (or it is empty).
FileStatus ReadWinterSections(const ProgramSession& session, std::vector<SectionRecord>& records);
// The winter file put back as it was: those bytes (see ReadWorkFile), or removed when there was
// none.
FileStatus PutBackWinterFile(const ProgramSession& session, const std::optional<Bytes>& previous);
// The results views show the winter results: the summer sections are set aside as DATARES.SMR
// (only once: a second call keeps the summer file already set aside), then DATARES.TMP becomes
// a copy of WINTCIRC.TMP in one replacement. On failure DATARES.TMP is as it was.
FileStatus ShowWinterSections(const ProgramSession& session);
// The summer sections set aside come back over DATARES.TMP in one rename; Ok when none were.
FileStatus PutBackSummerSections(const ProgramSession& session);

// --- The study the working files are of ---------------------------------------------------

// The file name of the saved study the working files were last opened from or saved to, as the
// windows' prints name it: the newest of the recent files, when its main file is there and is of
// the same system kind and title as `first`, the working sections' first record. Empty otherwise
// (a new study, or working files made without the windows).
std::string WorkingStudyFileName(const ProgramSession& session, const StudyValues& kind, const SectionRecord& first);

// --- The bill of quantities ---------------------------------------------------------------

// SizeStatistics from STATIST.TMP, as the last calculation or the opened study left it. A
// missing file empties the array (nothing calculated); so does a damaged one, or one holding
// values no calculation writes, which is reported (ReadFailed for the values).
FileStatus ReadSizeStatistics(StudyState& state, MessagePresenter& presenter);

// --- What an interrupted run left ----------------------------------------------------------

// At start-up, before anything is offered: what an interrupted program was replacing in the
// folder is completed and the scratch files of its replacements removed, without a word. A set
// that cannot be completed is left as it is, for CompleteInterruptedSaves to say so when the
// folder is worked in.
void TidyInterruptedSaves(const std::filesystem::path& folder);

// What an interrupted run left in the working files, as the start finds it in a folder made
// whole: the summer sections set aside while winter results were shown are put back, and the
// safety copy of an unfinished mass change; an empty section file is deleted.
enum class Leftover {
  None,     // no section file, or an empty one
  Study,    // a study that can be revived: `first` is record 1, SectionCount the count
  Unusable  // a section file that cannot be revived: `why` names the file and what is wrong with
            // it; nothing is removed
};
Leftover FindLeftoverStudy(StudyState& state, SectionRecord& first, std::string& why);
// The section grid's write: DATARES.TMP becomes exactly these records (a longer file is cut to
// them) in one replacement; the old file stays on a failure. Sets SectionCount.
FileStatus ReplaceSections(StudyState& state, const std::vector<SectionRecord>& records);

// --- Sections that moved -------------------------------------------------------------------

// Where the sections of the section file went when sections were inserted or removed: the
// number a stored section has now (from 1), 0 for one removed.
using SectionMoves = std::function<int(int storedNumber)>;

// Sections inserted or removed: DATARES.TMP (holding `before`) becomes `after`, and the units
// of the unit file SOMATA.TMP, and of the working copy SOMATA.@@@ a pass left, follow their
// sections by `moves`: each takes its section's new number, and its new name when it bore the
// section's old one; a unit of a removed section goes. With `copyToRemove` that copy of the
// section file goes too. All in one replacement: on a failure, a damaged unit file included,
// every file stays as it was and `failedFile` names the file. Sets SectionCount, and UnitCount
// when the unit file changed.
FileStatus ReplaceMovedSections(StudyState& state, const std::vector<SectionRecord>& before,
                                const std::vector<SectionRecord>& after, const SectionMoves& moves,
                                std::string& failedFile, const std::string& copyToRemove = {});
// "Intro.ss2", beside the grid's own save: the study values the grid edit is revived with, one
// sequential field a line (title, kind "CLOSED" or "OPEN", or empty when neither is set, pump
// flow, temperature, velocity, boiler section, pipe library), replaced whole.
FileStatus WriteGridIntro(const StudyState& state);
// An unfinished grid edit: both "Intro.ss2" and "Spread.ss2" are there.
bool HasUnfinishedGridEdit(const ProgramSession& session);
// The study values the grid edit kept in "Intro.ss2": title, kind, pump flow, temperature,
// velocity, boiler section, pipe library. False (nothing changed) when it cannot be read.
bool ReadGridIntro(StudyState& state);

}  // namespace flumen
