// The pipe-kind listing: each item stands for its own file's number.
#include <gtest/gtest.h>

#include "common/messages.h"
#include "common/pipe_library.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::PipeSize;
using testing::TempFolder;

// Returns void so that ASSERT_EQ can be used in it. A failure ends this helper but not the test
// that called it.
void WriteLibrary(const TempFolder& dir, const std::string& name, const std::string& kind, int sizes) {
  std::vector<TubeRecord> records;
  // Two sizes give DN15 with a bore of 15 and DN20 with a bore of 20.
  for (int i = 1; i <= sizes; ++i) records.push_back(PipeSize(kind, i, "DN" + std::to_string(10 + 5 * i), 10.0f + 5 * i));
  ASSERT_EQ(PipeTableFile(dir / name).ReplaceAll(records), FileStatus::Ok);
}

TEST(ListPipeLibraries, GapEmptyAndTornFilesAndForeignNames) {
  TempFolder dir;
  WriteLibrary(dir, "0001.ftb", "  Χαλυβδοσωλήνες  ", 2);
  dir.WriteBytes("0002.ftb", "");                            // empty
  WriteLibrary(dir, "0004.FTB", "Χαλκοσωλήνες", 3);          // after a gap, upper-case name
  // Two records take 292 bytes, so 300 leaves 8 over.
  dir.WriteBytes("0005.ftb", std::string(300, 'x'));         // not a whole number of records
  WriteLibrary(dir, "0006.ftb", "PE-X", 1);
  dir.WriteBytes("notes.ftb", "x");
  dir.WriteBytes("0007.ftb.bak", "x");

  PipeLibraryListing listing = ListPipeLibraries(dir.path(), /*removeEmpty=*/true);
  // Numbers 1, 4 and 6 remain. The empty file, the torn one and the two foreign names give no
  // item.
  ASSERT_EQ(listing.items.size(), 3u);
  EXPECT_EQ(listing.items[0].number, 1);
  // The blanks around the stored name are trimmed, then the text is built with a four-digit number
  // and one blank at either end.
  EXPECT_EQ(listing.items[0].displayText, " 0001. Χαλυβδοσωλήνες ");
  // The second item has number 4, not 2: an item's position in the list must not be used as its
  // library number.
  EXPECT_EQ(listing.items[1].number, 4);
  EXPECT_EQ(listing.items[1].displayText, " 0004. Χαλκοσωλήνες ");
  EXPECT_EQ(listing.items[1].fileName, "0004.FTB");
  EXPECT_EQ(listing.items[2].number, 6);
  EXPECT_EQ(listing.badLengthFiles, std::vector<std::string>{"0005.ftb"});
  EXPECT_EQ(listing.removedEmptyFiles, std::vector<std::string>{"0002.ftb"});
  // Removal deletes the file from disk, but a torn file stays, since it may still hold data.
  EXPECT_FALSE(std::filesystem::exists(dir / "0002.ftb"));
  EXPECT_TRUE(std::filesystem::exists(dir / "0005.ftb"));

  ScriptedPresenter presenter;
  ReportBadPipeLibraries(presenter, listing);
  // One message covers the torn files. The removed empty file is not mentioned in it.
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].title, "! ΠΡΟΣΟΧΗ !");
  EXPECT_EQ(presenter.shown[0].text, "Ακατάλληλες Βιβλιοθήκες Σωλήνων\r< 0005.ftb >\r");
}

TEST(ListPipeLibraries, TheGeneralDataListingLeavesEmptyFilesInPlace) {
  TempFolder dir;
  WriteLibrary(dir, "0001.ftb", "A", 1);
  dir.WriteBytes("0002.ftb", "");
  PipeLibraryListing listing = ListPipeLibraries(dir.path(), /*removeEmpty=*/false);
  // The empty file is left out of the items whether or not it is removed.
  EXPECT_EQ(listing.items.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dir / "0002.ftb"));
}

TEST(ListPipeLibraries, AnEmptyFolderListsNothing) {
  TempFolder dir;
  EXPECT_TRUE(ListPipeLibraries(dir.path(), true).items.empty());
  // A folder that does not exist gives an empty listing rather than an error.
  EXPECT_TRUE(ListPipeLibraries(dir / "missing", true).items.empty());
}

TEST(PipeLibraryPath, FindsTheFileWhateverItsCase) {
  TempFolder dir;
  WriteLibrary(dir, "0003.FTB", "A", 2);
  EXPECT_EQ(PipeLibraryPath(dir.path(), 3).filename(), "0003.FTB");
  // With no such file on disk, the path falls back to the standard lower-case name.
  EXPECT_EQ(PipeLibraryPath(dir.path(), 8).filename(), "0008.ftb");
  std::vector<TubeRecord> sizes;
  ASSERT_EQ(LoadPipeTable(dir.path(), 3, sizes), FileStatus::Ok);
  EXPECT_EQ(sizes.size(), 2u);
  EXPECT_EQ(LoadPipeTable(dir.path(), 8, sizes), FileStatus::Missing);
}

TEST(PipeLibraryNames, NumbersAndNames) {
  EXPECT_EQ(PipeLibraryFileName(1), "0001.ftb");
  EXPECT_EQ(PipeLibraryFileName(123), "0123.ftb");
  // Letter case in the extension is ignored, but the number must be exactly four digits. Zero
  // stands for "not a library file", which is why 0000 cannot be a number of its own.
  EXPECT_EQ(PipeLibraryNumber("0012.FtB"), 12);
  EXPECT_EQ(PipeLibraryNumber("12.ftb"), 0);
  EXPECT_EQ(PipeLibraryNumber("00a1.ftb"), 0);
  EXPECT_EQ(PipeLibraryNumber("0000.ftb"), 0);
}

}  // namespace
}  // namespace flumen
