// The marker of the folder of study files and the creation of that folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/study_folder.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Checks the marker, the file ~vora.ffl that names the folder of study files, and the functions
// around it that work out and create such a folder. The marker tests write through the program and
// read back, or put raw bytes in place to fix what the reader accepts. The base tests are pure
// text in, text out, while the creation tests look at the disk afterwards. Each test that touches
// the disk has its own TempFolder, so no marker passes from one to the next.
TEST(StudyFolderMarker, AnyPathReadsBackWhole) {
  TempFolder dir;
  StudyState state = dir.State();
  for (const char* path : {"/home/user/PFILES/", "/data/\"quoted\" name/PFILES/", "/a,b/PFILES/",
                                 "/line\nbreak/PFILES/", " /leading blank/PFILES/", "/Μελέτες/PFILES/", "\"\""}) {
    ASSERT_EQ(WriteStudyFolderMarker(state, path), FileStatus::Ok);
    EXPECT_EQ(ReadStudyFolderMarker(state), path);
  }
  // The path is stored between quotes and a quote inside it is doubled, so /x/"q"/ starts the line
  // as "/x/""q""/. The raw bytes are compared because a round trip alone would also pass with
  // another layout.
  ASSERT_EQ(WriteStudyFolderMarker(state, "/x/\"q\"/PFILES/"), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes("~vora.ffl"), "\"/x/\"\"q\"\"/PFILES/\"\n");
}

TEST(StudyFolderMarker, ReadsEarlierLayoutsAndNothingFromAnEmptyOrMissingFile) {
  TempFolder dir;
  StudyState state = dir.State();
  EXPECT_FALSE(ReadStudyFolderMarker(state));
  dir.WriteBytes("~vora.ffl", "");
  EXPECT_FALSE(ReadStudyFolderMarker(state));
  dir.WriteBytes("~vora.ffl", "\"/srv/Studies/PFILES/\"\r\n");
  EXPECT_EQ(ReadStudyFolderMarker(state), "/srv/Studies/PFILES/");
  // Without quotes the outer blanks are no part of the path, and reading stops at the first line.
  dir.WriteBytes("~vora.ffl", "  /srv/plain/PFILES/ \r\nsecond line\r\n");
  EXPECT_EQ(ReadStudyFolderMarker(state), "/srv/plain/PFILES/");
}

TEST(StudyFolderMarker, EnsureWritesTheProgramFoldersPfilesOnlyWhenMissingOrEmpty) {
  TempFolder dir;
  StudyState state = dir.State();
  ASSERT_EQ(EnsureStudyFolderMarker(state), FileStatus::Ok);
  EXPECT_EQ(ReadStudyFolderMarker(state), state.ProgramFolder + "PFILES/");
  // A path unlike the default shows whether the second Ensure keeps a filled marker.
  ASSERT_EQ(WriteStudyFolderMarker(state, "/elsewhere/PFILES/"), FileStatus::Ok);
  ASSERT_EQ(EnsureStudyFolderMarker(state), FileStatus::Ok);
  EXPECT_EQ(ReadStudyFolderMarker(state), "/elsewhere/PFILES/");
}

TEST(StudyFolderBase, RelativeNamesLieUnderTheProgramFolderAndATrailingPfilesIsDropped) {
  struct Case {
    std::string entry, base;
  };
  const Case cases[] = {
      {"MyData", "/prog/MyData/"},
      {"  MyData  ", "/prog/MyData/"},
      {"/work/PFILES", "/work/"},
      {"/work/pfiles/", "/work/"},
      {"/work", "/work/"},
      {"/", "/"},
      {"/PFILES", "/"},
      {"/work/MyPFILES", "/work/MyPFILES/"},
      {"sub/PFILES", "/prog/sub/"},
      {"   ", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StudyFolderBase("/prog/", c.entry), c.base) << c.entry;
}

TEST(CreateStudyFolders, MakesTheFolderWithPfilesAndAsciiAndKeepsWhatExists) {
  TempFolder dir;
  const std::string base = (dir / "MyData").string() + "/";
  ASSERT_TRUE(CreateStudyFolders(base));
  EXPECT_TRUE(fs::is_directory(dir / "MyData" / "PFILES" / "Ascii"));
  dir.WriteBytes("MyData/PFILES/study.PCK", "kept");
  ASSERT_TRUE(CreateStudyFolders(base));
  EXPECT_EQ(dir.ReadBytes("MyData/PFILES/study.PCK"), "kept");
}

TEST(CreateStudyFolders, FailsWhereTheFoldersCannotStandOrBeWritten) {
  TempFolder dir;
  dir.WriteBytes("plain", "a file, not a folder");
  for (const std::string& base : {(dir / "missing" / "parent").string() + "/", (dir / "plain").string() + "/",
                                 std::string("/proc/")})
    EXPECT_FALSE(CreateStudyFolders(base)) << base;
  // The missing parent was not made on the way to the failure.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace flumen
