// Copies of study file sets into another folder.
#include "common/study_copy.h"

#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "common/file_services.h"
#include "common/messages.h"
#include "common/text_util.h"
#include "common/working_study.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

// Lists, reads and writes a study set: a main file and the companions that share its name up to
// the last four characters. ReadStudySetWhole gets the files from StudySetMembers and loads their
// bytes while it holds the folder; CopyStudySet later writes from those bytes and goes back to the
// sources only for their times. The entries of members and contents match by index, with the main
// file at 0, and CopyStudySet relies on both.
constexpr size_t kExtensionLength = 4;  // ".PCK"

std::string LastFourLower(const std::string& name) {
  return LowerAscii(name.size() < kExtensionLength ? name : name.substr(name.size() - kExtensionLength));
}

// Cuts four characters without looking for a dot: HOUSE.PCK gives HOUSE, and a name under four
// characters gives an empty string.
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
    // Of several spellings only the first found joins the set, and a companion whose length cannot
    // be read is left out without an error.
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
  // The answer comes from this test, so a folder that was already there counts as success.
  return fs::is_directory(folder, ec);
}

std::optional<FileStatus> ReadStudySetWhole(const fs::path& mainPath, MessagePresenter& presenter, StudySetCopy& set,
                                            fs::path& failed) {
  set = {};
  // Read without a pause: a save of this program in the folder would wait for the hold.
  const std::unique_ptr<FolderReading> reading = HoldFolderWhole(mainPath.parent_path(), presenter);
  // The hold lasts until the function returns, which puts the listing and the reads below under
  // it.
  if (!reading) return std::nullopt;
  set.members = StudySetMembers(mainPath);
  if (set.members.empty()) {
    failed = mainPath;
    return FileStatus::Missing;
  }
  for (const CopyMember& member : set.members) {
    FileStatus status = ReadWholeFile(member.path, set.contents.emplace_back());
    if (status != FileStatus::Ok) {
      // member refers into set.members, so its path must be taken before the set is emptied.
      failed = member.path;
      set = {};
      return status;
    }
  }
  return FileStatus::Ok;
}

FileStatus CopyStudySet(const StudySetCopy& set, const fs::path& targetFolder,
                        const std::function<void(const CopyMember&)>& beforeEach, fs::path& failed) {
  if (set.members.empty()) return FileStatus::Ok;
  FileSetReplacement files;
  std::set<fs::path> written;
  // The main file passes through the loop too, for its callback and its entry in written; only its
  // Write waits until after the companions.
  for (size_t i = 0; i < set.members.size(); ++i) {
    if (beforeEach) beforeEach(set.members[i]);
    const fs::path target = targetFolder / set.members[i].path.filename();
    written.insert(target);
    // The main file goes last, so a new set whose main file is there is whole.
    if (i > 0) files.Write(target, FileContent(std::string_view(set.contents[i])));
  }
  files.Write(targetFolder / set.members.front().path.filename(), FileContent(std::string_view(set.contents.front())));

  const std::string mainName = set.members.front().path.filename().string();
  std::vector<std::string> names{mainName};
  // Companions this set lacks are named too: for HOUSE.PCK, HOUSE.WNT is looked for even when only
  // HOUSE.LQD was read.
  for (const std::string& extension : CopyCompanionExtensions(mainName)) names.push_back(BaseName(mainName) + extension);
  // Paths are compared exactly, so house.pck beside a new HOUSE.PCK is removed as well.
  for (const std::string& name : names)
    for (const fs::path& found : FilesNamedIgnoringCase(targetFolder, name))
      if (!written.count(found)) files.Remove(found);

  FileStatus status = files.Commit(&failed);
  if (status != FileStatus::Ok) return status;
  // The copies keep their sources' times; a file system that cannot keep them leaves the copy as it is.
  for (const CopyMember& member : set.members) {
    std::error_code ec;
    fs::file_time_type time = fs::last_write_time(member.path, ec);
    if (!ec) fs::last_write_time(targetFolder / member.path.filename(), time, ec);
  }
  return FileStatus::Ok;
}

}  // namespace flumen
