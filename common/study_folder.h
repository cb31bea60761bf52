// The folder of study files: the marker file "~vora.ffl" of the program folder names it, and
// the folder chooser creates it with its "PFILES" and "PFILES/Ascii" subfolders.
#pragma once

#include <optional>
#include <string>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

inline const std::string kStudyFolderMarkerName = "~vora.ffl";
inline const std::string kStudyFilesFolderName = "PFILES";
inline const std::string kReportsFolderName = "Ascii";

// The first field of the marker file, quotes removed; none when the file is missing, empty or
// unreadable.
std::optional<std::string> ReadStudyFolderMarker(const ProgramSession& session);
// Rewrites the marker with the one field `folder` (ending in "PFILES/"). The field is quoted
// with inner quotes doubled, so any path, quotes and line breaks included, reads back whole.
FileStatus WriteStudyFolderMarker(const ProgramSession& session, const std::string& folder);
// The main menu's start: a missing or empty marker names the program folder's "PFILES/".
FileStatus EnsureStudyFolderMarker(const ProgramSession& session);
// Where the study-file dialogs start: the marker's folder when it is a folder, else the program
// folder.
std::string StudyFilesFolder(const ProgramSession& session);

// The folder T under which "PFILES" lives, from what the user typed or picked: a relative name
// lies under the program folder; a trailing "PFILES" (any case) is dropped, so picking an
// existing ".../PFILES" does not nest another one. Ends with a separator; empty for a blank
// entry.
std::string StudyFolderBase(const std::string& programFolder, const std::string& entry);

// Creates T, T/PFILES and T/PFILES/Ascii where missing (one level each: a missing parent is not
// made up). True when the two subfolders then exist and can be written to.
bool CreateStudyFolders(const std::string& base);

}  // namespace flumen
