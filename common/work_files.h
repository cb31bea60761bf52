// Names of the working files of the program folder, and their removal.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/study_state.h"

namespace flumen::workfile {

inline const std::string kSections = "DATARES.TMP";
inline const std::string kSectionsBeforeInsert = "DATARES.OLD";
inline const std::string kSummerSections = "DATARES.SMR";
inline const std::string kSectionsSafetyCopy = "DATARES.@@@";
inline const std::string kSectionsBeforeChange = "DATARES.PRV";
inline const std::string kResults = "RESULTS.TMP";
inline const std::string kUnits = "SOMATA.TMP";
inline const std::string kUnitsScratch = "SOMATA.@@@";
inline const std::string kRewriteBuffer = "TEMPODAT.TMP";
inline const std::string kBalanceWorkList = "RESTBRA.TMP";
inline const std::string kIntro = "INTRO.TMP";
inline const std::string kErrors = "ERRORS.TMP";
inline const std::string kSequence = "SEQUENT.TMP";
inline const std::string kStatistics = "STATIST.TMP";
inline const std::string kWinter = "WINTCIRC.TMP";
inline const std::string kGridSave = "Spread.ss2";
inline const std::string kGridIntro = "Intro.ss2";
inline const std::string kFirstResults = "FIRSTONE.TMP";
inline const std::string kFirstResultsOld = "FIRSTONE.TM_";
inline const std::string kLiquid = "LIQUID.TMP";
inline const std::string kSectionsFlows = "SectionsFlows.txt";

}  // namespace flumen::workfile

namespace flumen {

// Files the programs keep in the program folder beside the working files and the lists: what
// ships with them (the manual, the menu click, the mark that the folder was filled), and the lock
// a running Flumen holds.
inline const std::string kManualFileName = "Pipe.pdf";
inline const std::string kMenuSoundFileName = "echo.wav";
inline const std::string kSeededMarkerName = ".seeded";
inline const std::string kInstanceLockName = "flumen.lock";

// Every working file, in the order of their removal.
const std::vector<std::string>& WorkFileNames();

// Deletes every working file of the program folder; a file that is missing or cannot be
// deleted is passed over.
void DeleteWorkFiles(const ProgramSession& session);

// The file that writing `output` would replace and the programs keep, none when there is none:
// in the program folder a working file (there or not), a pipe library "NNNN.ftb", the fluid
// library, the lists and settings, the shipped files, the instance lock, or one of `others`;
// in any folder a file of a study set (by its extension) or one the replacement of files makes
// for itself (a scratch or kept copy, a commit record). Names are compared without regard to
// case. A path is taken to what it leads to, links followed: an existing file by its identity,
// one not there yet by its folder's identity and its name.
std::optional<std::string> ProgramFileReplacedBy(const std::filesystem::path& folder,
                                                 const std::filesystem::path& output,
                                                 const std::vector<std::string>& others = {});

}  // namespace flumen
