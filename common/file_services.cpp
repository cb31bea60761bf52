// File, folder and system services.
#include "file_services.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "file_io.h"
#include "records.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {
bool IsHiddenName(const fs::path& p) {
  std::string name = p.filename().string();
  return !name.empty() && name[0] == '.';
}

std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
}  // namespace

void FileExistsLen(const std::string& path, bool& exists, std::int64_t& length) {
  exists = false;
  length = 0;
  if (path.empty()) return;
  std::error_code ec;
  fs::path p(path);
  if (IsHiddenName(p) || !fs::is_regular_file(p, ec)) return;
  auto size = fs::file_size(p, ec);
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

std::string TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string AddBackslash(const std::string& path) {
  if (!path.empty() && path.back() == kPathSeparator) return path;
  return path + kPathSeparator;
}

int FindLastOf(const std::string& text, char c) {
  size_t at = text.rfind(c);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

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
  if (fileName.empty() && (p.empty() || p.back() != kPathSeparator))
    fileName = p;
  else
    folder = p;
}

std::int64_t DiskFreeBytes(const std::string& path) {
  std::error_code ec;
  fs::space_info info = fs::space(path, ec);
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
  if (status != FileStatus::Ok && status != FileStatus::Missing) return false;
  std::string folder = AddBackslash(programPath);
  bool found = false;
  for (InstalledProgramRecord& r : records) {
    if (Trim(r.ProgTitle) == title) {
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
