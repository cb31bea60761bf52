// The marker file of the folder of study files, and the creation of that folder.
#include "common/study_folder.h"

#include "common/text_util.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/file_services.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

constexpr char kQuote = '"';

// First field of a comma-separated text: a quoted field runs to its closing quote ("" inside
// stands for one quote, line breaks are part of it); an unquoted one to the comma or line end.
std::string FirstField(const std::string& text) {
  std::string field;
  if (!text.empty() && text[0] == kQuote) {
    for (size_t i = 1; i < text.size(); ++i) {
      if (text[i] != kQuote) {
        field.push_back(text[i]);
      } else if (i + 1 < text.size() && text[i + 1] == kQuote) {
        field.push_back(kQuote);
        ++i;
      } else {
        break;
      }
    }
    return field;
  }
  size_t end = text.find_first_of(",\r\n");
  return TrimBlanks(text.substr(0, end));
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char want, char have) { return std::toupper(static_cast<unsigned char>(have)) == want; });
}

bool IsWritableFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::optional<std::string> ReadStudyFolderMarker(const ProgramSession& session) {
  Bytes bytes;
  if (ReadWholeFile(session.WorkFile(kStudyFolderMarkerName), bytes) != FileStatus::Ok) return std::nullopt;
  std::string field = FirstField(bytes);
  if (field.empty()) return std::nullopt;
  return field;
}

FileStatus WriteStudyFolderMarker(const ProgramSession& session, const std::string& folder) {
  std::string line(1, kQuote);
  for (char c : folder) {
    if (c == kQuote) line.push_back(kQuote);
    line.push_back(c);
  }
  line += "\"\n";
  return WriteFileAtomically(session.WorkFile(kStudyFolderMarkerName), line);
}

FileStatus EnsureStudyFolderMarker(const ProgramSession& session) {
  if (ReadStudyFolderMarker(session)) return FileStatus::Ok;
  return WriteStudyFolderMarker(session, AddBackslash(session.ProgramFolder) + kStudyFilesFolderName + kPathSeparator);
}

std::string StudyFilesFolder(const ProgramSession& session) {
  std::optional<std::string> folder = ReadStudyFolderMarker(session);
  std::error_code ignored;
  if (folder && fs::is_directory(*folder, ignored)) return *folder;
  return session.ProgramFolder;
}

std::string StudyFolderBase(const std::string& programFolder, const std::string& entry) {
  std::string text = TrimBlanks(entry);
  if (text.empty()) return "";
  text = text.front() == kPathSeparator ? AddBackslash(text) : AddBackslash(programFolder) + AddBackslash(text);
  const std::string tail = kStudyFilesFolderName + kPathSeparator;
  // "/PFILES/" itself keeps its root: only a whole last folder name is dropped.
  if (EndsWithNoCase(text, tail) && text.size() > tail.size() &&
      text[text.size() - tail.size() - 1] == kPathSeparator)
    text.resize(text.size() - tail.size());
  return text;
}

bool CreateStudyFolders(const std::string& base) {
  const fs::path files = fs::path(base) / kStudyFilesFolderName;
  const fs::path reports = files / kReportsFolderName;
  // An existing folder, or one the user may not create, is passed over here; what counts is
  // whether the folders stand and can be written to at the end.
  std::error_code ignored;
  for (const fs::path& folder : {fs::path(base), files, reports}) fs::create_directory(folder, ignored);
  return IsWritableFolder(files) && IsWritableFolder(reports);
}

}  // namespace flumen
