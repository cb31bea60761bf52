// The recent-files list.
#include "common/recent_files.h"

#include <filesystem>
#include <system_error>

#include "common/quoted_items.h"
#include "common/text_util.h"

namespace flumen {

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
  entries.clear();
  Bytes text;
  FileStatus status = ReadWholeFile(session.WorkFile(kRecentFilesName), text);
  if (status != FileStatus::Ok) return status;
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
  if (status != FileStatus::Ok && status != FileStatus::Missing) return status;
  std::vector<std::string> entries{path};
  for (const std::string& entry : old) {
    if (entries.size() == kMaxRecentFiles) break;
    if (entry != path) entries.push_back(entry);
  }
  return WriteRecentFiles(state, entries);
}

}  // namespace flumen
