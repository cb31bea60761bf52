// Writing and reading the error-list file.
#include "engine/error_list.h"

#include <system_error>

#include "common/work_files.h"

namespace flumen {

// Replaces the whole list; no findings give an empty file, not a missing one. A failed write is
// reported here, so the caller only needs the result.
bool WriteErrorList(const ProgramSession& session, MessagePresenter& presenter,
                    const std::vector<std::string>& findings) {
  std::string text;
  for (const std::string& finding : findings) text += "\"" + finding + "\"\n";
  FileStatus status = WriteFileAtomically(session.WorkFile(workfile::kErrors), text);
  if (status == FileStatus::Ok) return true;
  ReportFileProblem(presenter, status, workfile::kErrors);
  return false;
}

void DeleteErrorList(const ProgramSession& session) {
  // The error_code overload keeps a failed removal from throwing; a list that does not exist is no
  // error.
  std::error_code ignored;
  std::filesystem::remove(session.WorkFile(workfile::kErrors), ignored);
}

std::vector<std::string> ReadErrorList(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  Bytes bytes;
  // An unreadable file gives the same empty list as an empty one.
  if (ReadWholeFile(path, bytes) != FileStatus::Ok) return lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    // The carriage return must go first, or the closing quote would not be the last character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A lone quote is kept, since it cannot be both ends.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace flumen
