// The recent-files list.
#include "common/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/file_services.h"
#include "common/quoted_items.h"
#include "common/text_util.h"

namespace flumen {

// Keeps the recent-files list as a small text file that each change reads whole, reworks in memory
// and writes back whole. Adding, moving and removing pass through ReadRecentFiles and
// WriteRecentFiles, and a failed read ends them before anything is written. A list emptied by
// removals stays as a zero-length file until this probe deletes it. The probe reports any failure
// to get the length as Missing, and Empty even when the deletion fails.
RecentListState ProbeRecentFiles(const ProgramSession& session) {
  const std::filesystem::path list = session.WorkFile(kRecentFilesName);
  std::uintmax_t length = 0;
  if (FileLength(list, length) != FileStatus::Ok) return RecentListState::Missing;
  if (length > 0) return RecentListState::Present;
  std::error_code ignored;
  std::filesystem::remove(list, ignored);
  return RecentListState::Empty;
}

FileStatus ReadRecentFiles(const ProgramSession& session, std::vector<std::string>& entries) {
  // Cleared before reading, so a failed read leaves no stale entries; AddToRecentFiles relies on
  // this when the list is missing.
  entries.clear();
  Bytes text;
  FileStatus status = ReadWholeFile(session.WorkFile(kRecentFilesName), text);
  if (status != FileStatus::Ok) return status;
  // Blank lines stay as empty entries, so positions keep matching the lines of the file.
  for (const std::string& item : QuotedItems(text)) entries.push_back(TrimBlanks(item));
  return FileStatus::Ok;
}

FileStatus WriteRecentFiles(const ProgramSession& session, const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += QuotedLine(entry, kLf);
  return WriteFileAtomically(session.WorkFile(kRecentFilesName), text);
}

FileStatus AddToRecentFiles(const StudyState& state) {
  std::string path = TrimBlanks(state.StudyPath);
  // A line break would split the entry in two.
  if (path.empty() || path == kCancelledStudyPath || path.find_first_of("\r\n") != std::string::npos)
    return FileStatus::Ok;
  std::vector<std::string> old;
  FileStatus status = ReadRecentFiles(state, old);
  // A missing list is simply started; any other failure returns here, before the write could
  // replace entries that were not read.
  if (status != FileStatus::Ok && status != FileStatus::Missing) return status;
  std::vector<std::string> entries{path};
  for (const std::string& entry : old) {
    // The new path already takes one place, so of 26 old entries without it the first 25 stay and
    // the last drops out.
    if (entries.size() == kMaxRecentFiles) break;
    if (entry != path) entries.push_back(entry);
  }
  return WriteRecentFiles(state, entries);
}

RecentEntryParts SplitRecentEntry(const std::string& entry) {
  size_t slash = entry.rfind(kPathSeparator);
  if (slash == std::string::npos) return {"", entry};
  // The separator stays with the folder, so folder and file joined give the entry again.
  return {entry.substr(0, slash + 1), entry.substr(slash + 1)};
}

bool IsRecentEntryOfKind(const std::string& entry, bool closedSystem) {
  const std::string extension = closedSystem ? ".pck" : ".pca";
  const std::string file = SplitRecentEntry(entry).file;
  // The strict comparison refuses a file named just ".pca" and keeps the subtraction from wrapping
  // below zero on shorter names.
  return file.size() > extension.size() && LowerAscii(file.substr(file.size() - extension.size())) == extension;
}

namespace {

// Reads the list, lets `change` rework the entries, and replaces the list with them.
template <class Change>
FileStatus RewriteRecentFiles(const ProgramSession& session, size_t position, Change change) {
  std::vector<std::string> entries;
  FileStatus status = ReadRecentFiles(session, entries);
  if (status != FileStatus::Ok) return status;
  // Checked before the change runs, because both callers build iterators from the position without
  // testing it.
  if (position >= entries.size()) return FileStatus::NoSuchRecord;
  change(entries);
  return WriteRecentFiles(session, entries);
}

}  // namespace

// MakeFirstInStack: the recalled study heads the list, the others keep their order.
FileStatus MoveRecentFileToTop(const ProgramSession& session, size_t position) {
  return RewriteRecentFiles(session, position, [position](std::vector<std::string>& entries) {
    // With A, B, C, D and position 2, the range A to C is rotated to give C, A, B, D; position 0
    // leaves the order as it is.
    std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(position),
                entries.begin() + static_cast<std::ptrdiff_t>(position) + 1);
  });
}

FileStatus RemoveRecentFile(const ProgramSession& session, size_t position) {
  return RewriteRecentFiles(session, position, [position](std::vector<std::string>& entries) {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
  });
}

}  // namespace flumen
