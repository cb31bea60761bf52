// The list of the study files saved or opened most recently, "RecentFiles.txt" in the program
// folder: one quoted path per line, newest first, UTF-8.
#pragma once

#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

inline const std::string kRecentFilesName = "RecentFiles.txt";
// The newest entry and the 25 before it.
constexpr size_t kMaxRecentFiles = 26;

// The entries in list order, each trimmed; a blank line is an empty entry. Missing when there
// is no list.
FileStatus ReadRecentFiles(const ProgramSession& session, std::vector<std::string>& entries);
FileStatus WriteRecentFiles(const ProgramSession& session, const std::vector<std::string>& entries);

// Whether there is a list to show: an empty list is deleted.
enum class RecentListState { Missing, Empty, Present };
RecentListState ProbeRecentFiles(const ProgramSession& session);

// Puts StudyPath at the head of the list and drops every older entry of the same path
// (compared exactly, letter case counting), keeping at most 26 entries. Nothing is shown: a
// list that cannot be read or written is left as it was and its status returned.
FileStatus AddToRecentFiles(const StudyState& state);

// An entry split into its folder (with its trailing separator; empty for a bare name) and its
// file name.
struct RecentEntryParts {
  std::string folder;
  std::string file;
};
RecentEntryParts SplitRecentEntry(const std::string& entry);
// Whether the entry names a main file of the system kind: ".PCK" closed, ".PCA" open, letter
// case ignored.
bool IsRecentEntryOfKind(const std::string& entry, bool closedSystem);

// The entry at `position` (from 0) moved to the head of the list, or taken out of it; the list
// is replaced whole. NoSuchRecord when the list has no entry there.
FileStatus MoveRecentFileToTop(const ProgramSession& session, size_t position);
FileStatus RemoveRecentFile(const ProgramSession& session, size_t position);

}  // namespace flumen
