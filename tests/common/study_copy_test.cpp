// Copies of study file sets: the files of a set in copy order, and one set copied whole.
#include <gtest/gtest.h>

#include "common/messages.h"
#include "common/study_copy.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Checks how the files of a study set are found, read and copied, working in temporary folders.
// StudySetMembers lists a main file and its companions; ReadStudySetWhole takes a set into a
// StudySetCopy, which CopyStudySet then writes to another folder, so the read has to come first.
// The last test covers the folder helpers. Names reduces members to file names in their order, so
// that lists can be compared.
std::vector<std::string> Names(const std::vector<CopyMember>& members) {
  std::vector<std::string> names;
  for (const CopyMember& m : members) names.push_back(m.path.filename().string());
  return names;
}

TEST(StudyCopy, TakesTheMainFileThenItsCompanionsOfTheKindInOrder) {
  TempFolder dir;
  const std::string winter(300000, 'w');  // a winter file of many sections, measured whole
  // A also has an .STO and B an .STC, companions of the other kind, which the lists below must
  // leave out.
  for (const char* name : {"A.PCK", "A.LQD", "A.WNT", "A.DPC", "A.STC", "A.STO", "B.PCA", "B.DPO", "B.STO", "B.LQD",
                           "B.STC", "C.PCK", "D.txt", "D.STC"})
    dir.WriteBytes(name, name);
  dir.WriteBytes("A.WNT", winter);
  EXPECT_EQ(Names(StudySetMembers(dir / "A.PCK")), (std::vector<std::string>{"A.PCK", "A.STC", "A.DPC", "A.WNT", "A.LQD"}));
  // Index 3 is the .WNT file in the order checked above; its size must be 300000, not the few
  // bytes first written.
  EXPECT_EQ(StudySetMembers(dir / "A.PCK")[3].size, winter.size());
  // The fluid goes with an open study too.
  EXPECT_EQ(Names(StudySetMembers(dir / "B.PCA")), (std::vector<std::string>{"B.PCA", "B.STO", "B.DPO", "B.LQD"}));
  EXPECT_EQ(Names(StudySetMembers(dir / "C.PCK")), std::vector<std::string>{"C.PCK"});  // companions missing
  // An extension of neither kind gives the file alone, although D.STC lies beside it.
  EXPECT_EQ(Names(StudySetMembers(dir / "D.txt")), std::vector<std::string>{"D.txt"});
  EXPECT_TRUE(StudySetMembers(dir / "gone.PCK").empty());
}

TEST(StudyCopy, CopiesASetByteForByteKeepingItsTimesAndRemovesAnOlderSetsLeftovers) {
  TempFolder dir;
  fs::create_directories(dir / "from");
  fs::create_directories(dir / "to");
  for (const char* ext : {".PCK", ".STC", ".DPC", ".LQD"}) dir.WriteBytes(std::string("from/Σπίτι") + ext, std::string("new") + ext);
  // Thirty days back, so that a copy stamped with the current time would fail the comparison
  // below.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  for (const char* ext : {".PCK", ".STC", ".DPC", ".LQD"}) fs::last_write_time(dir / (std::string("from/Σπίτι") + ext), old);
  // An older copy with a winter file the new set lacks, and a main file in other letter case.
  for (const char* name : {"Σπίτι.PCK", "Σπίτι.WNT", "Σπίτι.pck", "Άλλο.PCK"}) dir.WriteBytes(std::string("to/") + name, "old");

  std::vector<std::string> seen;
  fs::path failed;
  ScriptedPresenter presenter;
  StudySetCopy set;
  ASSERT_EQ(ReadStudySetWhole(dir / "from/Σπίτι.PCK", presenter, set, failed), FileStatus::Ok);
  ASSERT_EQ(CopyStudySet(set, dir / "to",
                         [&](const CopyMember& m) { seen.push_back(m.path.filename().string()); }, failed),
            FileStatus::Ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"Σπίτι.PCK", "Σπίτι.STC", "Σπίτι.DPC", "Σπίτι.LQD"}));
  for (const char* ext : {".PCK", ".STC", ".DPC", ".LQD"}) {
    SCOPED_TRACE(ext);
    EXPECT_EQ(dir.ReadBytes(std::string("to/Σπίτι") + ext), std::string("new") + ext);
    EXPECT_EQ(fs::last_write_time(dir / (std::string("to/Σπίτι") + ext)), old);
  }
  EXPECT_FALSE(fs::exists(dir / "to/Σπίτι.WNT"));
  // Where the file system tells letter case apart, this is a second file beside the new Σπίτι.PCK,
  // so it has to go with the old set.
  EXPECT_FALSE(fs::exists(dir / "to/Σπίτι.pck"));
  EXPECT_EQ(dir.ReadBytes("to/Άλλο.PCK"), "old");
}

TEST(StudyCopy, ASetWhoseMainFileIsGoneIsNotRead) {
  TempFolder dir;
  dir.WriteBytes("A.STC", "left");
  ScriptedPresenter presenter;
  StudySetCopy set;
  fs::path failed;
  EXPECT_EQ(ReadStudySetWhole(dir / "A.PCK", presenter, set, failed), FileStatus::Missing);
  EXPECT_EQ(failed, dir / "A.PCK");
  EXPECT_TRUE(set.members.empty() && set.contents.empty());
  EXPECT_TRUE(presenter.shown.empty());
}

TEST(StudyCopy, TellsTheSameFolderAndASetAlreadyThere) {
  TempFolder dir;
  fs::create_directories(dir / "a/b");
  fs::create_symlink(dir / "a", dir / "link");
  // The link and its target differ as text, so the paths must be resolved before they are
  // compared.
  EXPECT_TRUE(SameFolder(dir / "a", dir / "link"));
  EXPECT_TRUE(SameFolder(dir / "a/b/..", dir / "a"));
  EXPECT_FALSE(SameFolder(dir / "a", dir / "a/b"));
  EXPECT_FALSE(SameFolder(dir / "a", dir / "missing"));
  dir.WriteBytes("a/b/x.pck", "");
  // Only the file name of the first path counts: elsewhere does not exist, and x.pck matches X.PCK
  // despite the letter case.
  EXPECT_TRUE(StudySetPresentIn(dir / "elsewhere/X.PCK", dir / "a/b"));
  EXPECT_FALSE(StudySetPresentIn(dir / "elsewhere/Y.PCK", dir / "a/b"));
  EXPECT_TRUE(CreateFolderPath(dir / "new/VORA-THERMIKI/PFILES/"));
  EXPECT_TRUE(fs::is_directory(dir / "new/VORA-THERMIKI/PFILES"));
  dir.WriteBytes("file", "");
  // A regular file stands where the parent folder would be, so no folder can be made under it.
  EXPECT_FALSE(CreateFolderPath(dir / "file/under"));
}

}  // namespace
}  // namespace flumen
