// File, folder and system services.
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/file_services.h"
#include "common/records.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::TempFolder;

// A separator already there is not doubled, and an empty path becomes "/", the root, not an empty
// string.
TEST(AddBackslash, AppendsOneSeparator) {
  EXPECT_EQ(AddBackslash("/home/u/Flumen"), "/home/u/Flumen/");
  EXPECT_EQ(AddBackslash("/home/u/Flumen/"), "/home/u/Flumen/");
  EXPECT_EQ(AddBackslash(""), "/");
}

// Positions count from one so that 0 can mean "not found": the last slash of "a/b/c" has index 3
// and is reported as 4.
TEST(FindLastOf, PositionFromOne) {
  EXPECT_EQ(FindLastOf("a/b/c", '/'), 4);
  EXPECT_EQ(FindLastOf("abc", '/'), 0);
  EXPECT_EQ(FindLastOf("", '/'), 0);
}

// The folder keeps its closing separator, so folder and file joined give the full path again in
// every case, the bare name and the empty path included.
TEST(SplitPath, FolderAndFileName) {
  struct Case {
    const char* full;
    const char* folder;
    const char* file;
  } cases[] = {
      {"/home/u/Studies/Net1.PCK", "/home/u/Studies/", "Net1.PCK"},
      {"/Net1.PCK", "/", "Net1.PCK"},
      {"Net1.PCK", "", "Net1.PCK"},
      {"/home/u/Studies/", "/home/u/Studies/", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // `drive` starts as "x" so that the check below proves it is emptied, not merely left alone.
    std::string drive = "x", folder, file;
    SplitPath(c.full, drive, folder, file);
    EXPECT_EQ(drive, "") << c.full;
    EXPECT_EQ(folder, c.folder) << c.full;
    EXPECT_EQ(file, c.file) << c.full;
  }
}

// As patterns, "*.PCK" and "Net?.PCK" would both match the Net1.PCK written here, so the false
// results show that no wildcard is expanded. The hidden file and the folder do exist on the disk
// and are still reported as absent.
TEST(FileExists, OrdinaryFilesOnlyAndNamesTakenLiterally) {
  TempFolder dir;
  dir.WriteBytes("Net1.PCK", "12345");
  dir.WriteBytes(".hidden", "x");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_TRUE(FileExists((dir / "Net1.PCK").string()));
  EXPECT_FALSE(FileExists((dir / "*.PCK").string()));
  EXPECT_FALSE(FileExists((dir / "Net?.PCK").string()));
  EXPECT_FALSE(FileExists((dir / ".hidden").string()));
  EXPECT_FALSE(FileExists((dir / "folder").string()));
  EXPECT_FALSE(FileExists(""));
  // Both start with values the first call must overwrite; the second call must then bring the
  // length from 5 back to 0, not leave the earlier file's.
  bool exists = false;
  std::int64_t length = -1;
  FileExistsLen((dir / "Net1.PCK").string(), exists, length);
  EXPECT_TRUE(exists);
  EXPECT_EQ(length, 5);
  FileExistsLen((dir / "missing").string(), exists, length);
  EXPECT_FALSE(exists);
  EXPECT_EQ(length, 0);
}

TEST(DiskBytes, KnownFolderAndUnknownPath) {
  TempFolder dir;
  EXPECT_GT(DiskTotalBytes(dir.path().string()), 0);
  // Zero is allowed because a full disk is a valid answer; an unknown path gives -1, which cannot
  // be confused with it.
  EXPECT_GE(DiskFreeBytes(dir.path().string()), 0);
  EXPECT_EQ(DiskFreeBytes("/no/such/drive"), -1);
}

TEST(RegisterInstalledProgram, OneRecordPerTitleOthersUntouched) {
  TempFolder dir;
  RecordFile<InstalledProgramRecord> file(dir / kInstalledProgramsName);
  InstalledProgramRecord other{"Other", "/opt/other/", "other"};
  // The blanks after the title must not count in the comparison, or the first registration below
  // would add a third record.
  InstalledProgramRecord padded{"Rheoflux   ", "/old/", "old"};
  ASSERT_EQ(file.ReplaceAll({other, padded}), FileStatus::Ok);

  // The second call differs only in its folder and has to replace what the first wrote: two
  // records remain, in their old order, with the later path, closed by a separator.
  EXPECT_TRUE(RegisterInstalledProgram(dir.path().string(), "Rheoflux", "/usr/bin", "flumen"));
  EXPECT_TRUE(RegisterInstalledProgram(dir.path().string(), "Rheoflux", "/usr/local/bin", "flumen"));
  std::vector<InstalledProgramRecord> records;
  ASSERT_EQ(file.ReadAll(records), FileStatus::Ok);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], other);
  EXPECT_EQ(records[1].ProgTitle, "Rheoflux");
  EXPECT_EQ(records[1].ProgPath, "/usr/local/bin/");
  EXPECT_EQ(records[1].ProgExe, "flumen");
}

TEST(RegisterInstalledProgram, AnUnwritableRegisterIsReportedNotFatal) {
  TempFolder dir;
  EXPECT_FALSE(RegisterInstalledProgram((dir / "missing").string(), "Rheoflux", "/usr/bin", "flumen"));
  // These four bytes do not make a readable register. The call must fail and leave them as they
  // are, not start a new register over them.
  dir.WriteBytes(kInstalledProgramsName, "torn");
  EXPECT_FALSE(RegisterInstalledProgram(dir.path().string(), "Rheoflux", "/usr/bin", "flumen"));
  EXPECT_EQ(dir.ReadBytes(kInstalledProgramsName), "torn");
}

}  // namespace
}  // namespace flumen
