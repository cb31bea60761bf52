// Copies of study file sets into another folder.
#include "common/study_copy.h"

#include <optional>
#include <set>
#include <system_error>

#include "common/file_services.h"
#include "common/text_util.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

constexpr size_t kExtensionLength = 4;  // ".PCK"

std::string LastFourLower(const std::string& name) {
  return LowerAscii(name.size() < kExtensionLength ? name : name.substr(name.size() - kExtensionLength));
}

std::string BaseName(const std::string& name) {
  return name.substr(0, name.size() < kExtensionLength ? 0 : name.size() - kExtensionLength);
}

}  // namespace

std::vector<std::string> CopyCompanionExtensions(const std::string& mainPath) {
  const std::string extension = LastFourLower(fs::path(mainPath).filename().string());
  if (extension == ".pck") return {".STC", ".DPC", ".WNT", ".LQD"};
  if (extension == ".pca") return {".STO", ".DPO", ".LQD"};
  return {};
}

std::vector<CopyMember> StudySetMembers(const fs::path& mainPath) {
  std::vector<CopyMember> members;
  std::uintmax_t size = 0;
  if (FileLength(mainPath, size) != FileStatus::Ok) return members;
  members.push_back({mainPath, size});
  const std::string base = BaseName(mainPath.filename().string());
  for (const std::string& extension : CopyCompanionExtensions(mainPath.string())) {
    std::vector<fs::path> found = FilesNamedIgnoringCase(mainPath.parent_path(), base + extension);
    if (!found.empty() && FileLength(found.front(), size) == FileStatus::Ok) members.push_back({found.front(), size});
  }
  return members;
}

bool StudySetPresentIn(const fs::path& mainPath, const fs::path& targetFolder) {
  return !FilesNamedIgnoringCase(targetFolder, mainPath.filename().string()).empty();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  bool same = fs::equivalent(a, b, ec);
  return !ec && same;
}

bool CreateFolderPath(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

FileStatus CopyStudySet(const std::vector<CopyMember>& members, const fs::path& targetFolder,
                        const std::function<void(const CopyMember&)>& beforeEach, fs::path& failed) {
  if (members.empty()) return FileStatus::Ok;
  FileSetReplacement files;
  std::set<fs::path> written;
  std::optional<std::pair<fs::path, Bytes>> mainCopy;
  for (const CopyMember& member : members) {
    if (beforeEach) beforeEach(member);
    Bytes bytes;
    FileStatus status = ReadWholeFile(member.path, bytes);
    if (status != FileStatus::Ok) {
      failed = member.path;
      return status;
    }
    fs::path target = targetFolder / member.path.filename();
    written.insert(target);
    // The main file goes last, so a new set whose main file is there is whole.
    if (&member == &members.front())
      mainCopy.emplace(target, std::move(bytes));
    else
      files.Write(target, std::move(bytes));
  }
  files.Write(mainCopy->first, std::move(mainCopy->second));

  const std::string mainName = members.front().path.filename().string();
  std::vector<std::string> names{mainName};
  for (const std::string& extension : CopyCompanionExtensions(mainName)) names.push_back(BaseName(mainName) + extension);
  for (const std::string& name : names)
    for (const fs::path& found : FilesNamedIgnoringCase(targetFolder, name))
      if (!written.count(found)) files.Remove(found);

  FileStatus status = files.Commit(&failed);
  if (status != FileStatus::Ok) return status;
  // The copies keep their sources' times; a file system that cannot keep them leaves the copy as it is.
  for (const CopyMember& member : members) {
    std::error_code ec;
    fs::file_time_type time = fs::last_write_time(member.path, ec);
    if (!ec) fs::last_write_time(targetFolder / member.path.filename(), time, ec);
  }
  return FileStatus::Ok;
}

}  // namespace flumen
