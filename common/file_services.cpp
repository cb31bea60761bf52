// File, folder and system services.
#include "common/file_services.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/file_io.h"
#include "common/records.h"
#include "common/text_util.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {
// Only the last component counts: "/a/.cfg/x" is not hidden. A path ending in a separator has an
// empty filename and is not hidden either.
bool IsHiddenName(const fs::path& p) {
  std::string name = p.filename().string();
  return !name.empty() && name[0] == '.';
}

}  // namespace

void FileExistsLen(const std::string& path, bool& exists, std::int64_t& length) {
  exists = false;
  length = 0;
  if (path.empty()) return;
  std::error_code ec;
  fs::path p(path);
  // is_regular_file follows symbolic links, so a link to an ordinary file passes while the name
  // tested for the dot is the link's own.
  if (IsHiddenName(p) || !fs::is_regular_file(p, ec)) return;
  auto size = fs::file_size(p, ec);
  // The file may vanish between the two calls; setting the outputs only after the size is known
  // keeps exists and length in agreement.
  if (ec) return;
  exists = true;
  length = static_cast<std::int64_t>(size);
}

bool FileExists(const std::string& path) {
  bool exists = false;
  std::int64_t length = 0;
  FileExistsLen(path, exists, length);
  return exists;
}

std::string AddBackslash(const std::string& path) {
  if (!path.empty() && path.back() == kPathSeparator) return path;
  return path + kPathSeparator;
}

int FindLastOf(const std::string& text, char c) {
  size_t at = text.rfind(c);
  // Counting from 1 makes the result also the zero-based index of the character after c: for
  // "/a/b.txt" rfind gives 2 and the result is 3, where "b.txt" starts.
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// The outputs are cleared before full is copied, so full must not be the same string object as one
// of them.
void SplitPath(const std::string& full, std::string& drive, std::string& folder, std::string& fileName) {
  drive.clear();
  folder.clear();
  fileName.clear();
  std::string p = full;
  int k = FindLastOf(p, kPathSeparator);
  if (k > 0) {
    fileName = p.substr(k);
    p = p.substr(0, k);
  }
  // Without a separator the whole text is the file name. "/a/" leaves fileName empty but ends in a
  // separator, so it becomes the folder.
  if (fileName.empty() && (p.empty() || p.back() != kPathSeparator))
    fileName = p;
  else
    folder = p;
}

std::vector<fs::path> FilesNamedIgnoringCase(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> found;
  std::error_code ec;
  fs::path exact = folder / name;
  if (fs::is_regular_file(exact, ec)) found.push_back(exact);
  std::string wanted = LowerAscii(name);
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string entryName = entry.path().filename().string();
    // Skipping the exact name avoids listing it twice; the other matches follow in directory
    // order, which is unspecified.
    if (entryName != name && LowerAscii(entryName) == wanted && entry.is_regular_file(ec)) found.push_back(entry.path());
  }
  return found;
}

fs::path FindFileIgnoringCase(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> found = FilesNamedIgnoringCase(folder, name);
  return found.empty() ? folder / name : found.front();
}

bool SplitFileDateTime(const std::string& path, std::string& date, std::string& time) {
  date.clear();
  time.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  std::tm local{};
  if (!::localtime_r(&st.st_mtime, &local)) return false;
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 with day 5 give "5/3/2024".
  std::snprintf(text, sizeof text, "%d/%d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  date = text;
  std::snprintf(text, sizeof text, "%d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  time = text;
  return true;
}

std::int64_t DiskFreeBytes(const std::string& path) {
  std::error_code ec;
  fs::space_info info = fs::space(path, ec);
  // available is the space an unprivileged process may use, which can be less than all free space.
  return ec ? -1 : static_cast<std::int64_t>(info.available);
}

std::int64_t DiskTotalBytes(const std::string& path) {
  std::error_code ec;
  fs::space_info info = fs::space(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(info.capacity);
}

std::string GetSystemFolder() {
  std::error_code ec;
  return fs::is_directory("/usr/bin", ec) ? "/usr/bin" : "";
}

bool RegisterInstalledProgram(const std::string& programFolder, const std::string& title,
                              const std::string& programPath, const std::string& exe) {
  RecordFile<InstalledProgramRecord> file(fs::path(programFolder) / kInstalledProgramsName);
  std::vector<InstalledProgramRecord> records;
  FileStatus status = file.ReadAll(records);
  // A missing register counts as empty. Any other read failure stops here, because ReplaceAll
  // would otherwise overwrite existing records with an incomplete list.
  if (status != FileStatus::Ok && status != FileStatus::Missing) return false;
  std::string folder = AddBackslash(programPath);
  bool found = false;
  for (InstalledProgramRecord& r : records) {
    // Only the stored title is trimmed; the given one is compared as it stands.
    if (TrimBlanks(r.ProgTitle) == title) {
      r.ProgPath = folder;
      r.ProgExe = exe;
      found = true;
      break;
    }
  }
  if (!found) records.push_back({title, folder, exe});
  return file.ReplaceAll(records) == FileStatus::Ok;
}

}  // namespace flumen
