// The replacement of a set of files: a failure at any one of its file operations leaves the old
// set, never a mix, and no scratch file; the scratch files of an interrupted replacement are
// removed at the next start. (A write beyond the file-size limit: the flumen-calc tests.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "common/file_io.h"
#include "common/messages.h"
#include "common/working_study.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The system's operations, of which the n-th (counting from 1) fails.
class FailingOperations : public FileOperations {
 public:
  explicit FailingOperations(int failing) : failing_(failing) {}
  bool WriteScratch(const fs::path& target, std::string_view bytes, fs::path& scratch) override {
    return Pass() && FileOperations::WriteScratch(target, bytes, scratch);
  }
  bool FlushScratch(const fs::path& scratch) override { return Pass() && FileOperations::FlushScratch(scratch); }
  bool Keep(const fs::path& target, fs::path& kept) override { return Pass() && FileOperations::Keep(target, kept); }
  bool Rename(const fs::path& from, const fs::path& to) override { return Pass() && FileOperations::Rename(from, to); }
  bool Remove(const fs::path& file) override { return Pass() && FileOperations::Remove(file); }
  int calls() const { return calls_; }

 private:
  bool Pass() { return ++calls_ != failing_; }
  int failing_;
  int calls_ = 0;
};

std::map<std::string, std::string> FilesIn(const TempFolder& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = dir.ReadBytes(entry.path().filename().string());
  return files;
}

const std::map<std::string, std::string> kOldSet = {
    {"DATARES.TMP", "old sections"}, {"STATIST.TMP", "old quantities"}, {"SEQUENT.TMP", "old circuit"},
    {"DATARES.PRV", "old copy"}};
const std::map<std::string, std::string> kNewSet = {
    {"DATARES.TMP", "new sections"}, {"STATIST.TMP", "new quantities"}, {"SEQUENT.TMP", "new circuit"},
    {"SOMATA.TMP", "new units"}};

// The new set: three files replaced, one created, one removed.
FileStatus ReplaceSet(const TempFolder& dir, FileOperations& operations, fs::path& failed) {
  FileSetReplacement files(operations);
  for (const char* name : {"SOMATA.TMP", "STATIST.TMP", "SEQUENT.TMP", "DATARES.TMP"})
    files.Write(dir / name, kNewSet.at(name));
  files.Remove(dir / "DATARES.PRV");
  return files.Commit(&failed);
}

TEST(FileSetReplacement, AFailureAtAnyStepLeavesTheOldSetAndNoScratchFile) {
  int operations = 0;
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE("operation " + std::to_string(failing) + " fails");
    TempFolder dir;
    for (const auto& [name, bytes] : kOldSet) dir.WriteBytes(name, bytes);
    FailingOperations failingOperations(failing);
    fs::path failed;
    FileStatus status = ReplaceSet(dir, failingOperations, failed);
    if (status == FileStatus::Ok) {
      // Only the removal of an old copy kept aside can fail once the set is new: that copy is
      // left for the next start.
      std::map<std::string, std::string> files = FilesIn(dir);
      std::erase_if(files, [](const auto& file) { return IsScratchFileName(file.first); });
      EXPECT_EQ(files, kNewSet);
      EXPECT_LE(FilesIn(dir).size(), kNewSet.size() + (failing <= failingOperations.calls() ? 1 : 0));
      if (failing > failingOperations.calls()) {
        operations = failingOperations.calls();  // every operation has been failed once
        break;
      }
      continue;
    }
    ASSERT_EQ(status, FileStatus::WriteFailed);
    EXPECT_EQ(FilesIn(dir), kOldSet);
    EXPECT_TRUE(kNewSet.count(failed.filename().string()) || failed.filename() == "DATARES.PRV") << failed;
  }
  // Four scratch writes and their four flushes, a copy kept of each file replaced before the last
  // step, four renames, the removal, and the removals of what was kept: a failure was tried at
  // each.
  EXPECT_EQ(operations, 19);
}

TEST(FileSetReplacement, AFolderInTheWayIsFoundBeforeAnythingIsRenamed) {
  TempFolder dir;
  for (const auto& [name, bytes] : kOldSet) dir.WriteBytes(name, bytes);
  fs::create_directory(dir / "SOMATA.TMP");
  fs::path failed;
  EXPECT_EQ(ReplaceSet(dir, SystemFileOperations(), failed), FileStatus::WriteFailed);
  EXPECT_EQ(failed.filename(), "SOMATA.TMP");
  fs::remove(dir / "SOMATA.TMP");
  EXPECT_EQ(FilesIn(dir), kOldSet);
}

// A member asked to be left when it holds its new content already is left as the same file (no
// copy, rename or link); with other content, or as a link, it is replaced like any other, and a
// later failure still leaves the old set.
TEST(FileSetReplacement, AMemberHoldingItsNewContentIsLeftAsItIs) {
  TempFolder dir;
  for (const auto& [name, bytes] : kOldSet) dir.WriteBytes(name, bytes);
  dir.WriteBytes("SOMATA.TMP", "same units");
  auto inode = [&](const char* name) {
    struct stat info {};
    return ::stat((dir / name).c_str(), &info) == 0 ? info.st_ino : 0;
  };
  const auto somata = inode("SOMATA.TMP"), statist = inode("STATIST.TMP");
  FileSetReplacement files;
  files.WriteUnlessSame(dir / "SOMATA.TMP", "same units");
  files.WriteUnlessSame(dir / "STATIST.TMP", "new quantities");
  files.Write(dir / "DATARES.TMP", "new sections");
  ASSERT_EQ(files.Commit(), FileStatus::Ok);
  EXPECT_EQ(inode("SOMATA.TMP"), somata);
  EXPECT_NE(inode("STATIST.TMP"), statist);
  EXPECT_EQ(dir.ReadBytes("STATIST.TMP"), "new quantities");
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), "new sections");
  EXPECT_EQ(FilesIn(dir).size(), kOldSet.size() + 1);  // no scratch file

  // A link holding the content is replaced by a file of its own.
  fs::create_symlink("STATIST.TMP", dir / "LINKED.TMP");
  FileSetReplacement linked;
  linked.WriteUnlessSame(dir / "LINKED.TMP", "new quantities");
  ASSERT_EQ(linked.Commit(), FileStatus::Ok);
  EXPECT_FALSE(fs::is_symlink(dir / "LINKED.TMP"));
  fs::remove(dir / "LINKED.TMP");

  // The unchanged member does not hide a failure of the others.
  const auto before = FilesIn(dir);
  for (int failing = 1; failing <= 3; ++failing) {
    FailingOperations operations(failing);
    FileSetReplacement failed(operations);
    failed.WriteUnlessSame(dir / "SOMATA.TMP", "same units");
    failed.Write(dir / "STATIST.TMP", "newer quantities");
    failed.Write(dir / "DATARES.TMP", "newer sections");
    EXPECT_EQ(failed.Commit(), FileStatus::WriteFailed) << failing;
    EXPECT_EQ(FilesIn(dir), before) << failing;
  }
}

TEST(ScratchFiles, ThoseOfAnInterruptedReplacementGoAtTheNextStart) {
  TempFolder dir;
  dir.WriteBytes(".DATARES.TMP.flumen-scratch-a1B2c3", "half written");
  dir.WriteBytes(".STATIST.TMP.flumen-kept-000000", "kept");
  dir.WriteBytes(".hidden", "the user's");
  dir.WriteBytes("notes.flumen-scratch-a1B2c3", "not hidden: not ours");
  dir.WriteBytes(".DATARES.TMP.flumen-scratch-toolong", "not six characters");
  StudyState state = dir.State();
  ScriptedPresenter presenter;
  SectionRecord first;
  EXPECT_EQ(FindLeftoverSections(state, presenter, first), FileStatus::Missing);
  std::vector<std::string> left;
  for (const auto& [name, bytes] : FilesIn(dir)) left.push_back(name);
  EXPECT_EQ(left, (std::vector<std::string>{".DATARES.TMP.flumen-scratch-toolong", ".hidden",
                                            "notes.flumen-scratch-a1B2c3"}));
}

}  // namespace
}  // namespace flumen
