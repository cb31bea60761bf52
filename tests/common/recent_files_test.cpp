// The recent-files list: the newest path first, no path twice, at most 26 entries.
#include <gtest/gtest.h>

#include "common/recent_files.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::TempFolder;

// Both ends are included, so Paths(1, 5) gives five paths.
std::vector<std::string> Paths(int from, int to) {
  std::vector<std::string> paths;
  for (int i = from; i <= to; ++i) paths.push_back("/μελέτες/Μελέτη " + std::to_string(i) + ".PCK");
  return paths;
}

TEST(AddToRecentFiles, PutsThePathFirstOnceAndKeepsAtMost26) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
  };
  std::vector<std::string> full = Paths(1, 26);
  std::vector<std::string> fullAfter = {"/νέα/Σπίτι.PCK"};
  // The new path plus the first 25 old ones make 26 again, so the path numbered 26 falls off the
  // end.
  fullAfter.insert(fullAfter.end(), full.begin(), full.begin() + 25);
  std::vector<std::string> five = Paths(1, 5);
  // Earlier copies are dropped before the path goes on top, so x, y, x with x added becomes x, y.
  // The comparison is exact, so .PCK and .pck are two entries. Blank entries are neither merged
  // nor dropped.
  const Case cases[] = {
      {"a new path on a full list drops the oldest", full, "/νέα/Σπίτι.PCK", fullAfter},
      {"a listed path moves to the top", five, five[2], {five[2], five[0], five[1], five[3], five[4]}},
      {"letter case makes another path", {"/a/Σπίτι.PCK"}, "/a/Σπίτι.pck", {"/a/Σπίτι.pck", "/a/Σπίτι.PCK"}},
      {"every copy of the path goes", {"/a/x.PCK", "/a/y.PCK", "/a/x.PCK"}, "/a/x.PCK", {"/a/x.PCK", "/a/y.PCK"}},
      {"blank entries keep their place", {"/a/x.PCK", "", "/a/y.PCK"}, "/a/z.PCK", {"/a/z.PCK", "/a/x.PCK", "", "/a/y.PCK"}},
      {"an empty list takes the path alone", {}, "/a/x.PCK", {"/a/x.PCK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the list of the case before from leaking in.
    TempFolder dir;
    StudyState state = dir.State();
    ASSERT_EQ(WriteRecentFiles(state, c.before), FileStatus::Ok);
    // The path to add is not an argument; AddToRecentFiles takes it from the state.
    state.StudyPath = c.added;
    ASSERT_EQ(AddToRecentFiles(state), FileStatus::Ok);
    std::vector<std::string> entries;
    ASSERT_EQ(ReadRecentFiles(state, entries), FileStatus::Ok);
    EXPECT_EQ(entries, c.after);
  }
}

TEST(AddToRecentFiles, CreatesTheListAsUtf8QuotedLinesAndReadsOlderLineEnds) {
  TempFolder dir;
  StudyState state = dir.State();
  // Blanks around the path are trimmed before it is stored, while those inside the quotes of an
  // older list are trimmed when it is read.
  state.StudyPath = "  /μελέτες/Σπίτι.PCK ";
  ASSERT_EQ(AddToRecentFiles(state), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes("RecentFiles.txt"), "\"/μελέτες/Σπίτι.PCK\"\n");

  // The second line matches the added path only once its carriage return, quotes and inner blanks
  // are gone. Without that the path would be listed twice. The whole list is then written back
  // with plain line feeds.
  dir.WriteBytes("RecentFiles.txt", "\"/a/x.PCK\"\r\n\"  /a/y.PCA  \"\r\n");
  state.StudyPath = "/a/y.PCA";
  ASSERT_EQ(AddToRecentFiles(state), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes("RecentFiles.txt"), "\"/a/y.PCA\"\n\"/a/x.PCK\"\n");
}

TEST(AddToRecentFiles, IgnoresACancelledDialogAndNoPath) {
  TempFolder dir;
  StudyState state = dir.State();
  // "Escape" is what a cancelled dialog leaves as the path. A path with a line feed would split
  // into two lines of a list that holds one path per line. All three give Ok and write nothing.
  for (const char* path : {"", "Escape", "/a/two\nlines.PCK"}) {
    state.StudyPath = path;
    EXPECT_EQ(AddToRecentFiles(state), FileStatus::Ok);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "RecentFiles.txt"));
}

TEST(RecentFilesWindow, MovesAnEntryToTheTopOrRemovesItAndSaysWhenThereIsNone) {
  TempFolder dir;
  StudyState state = dir.State();
  EXPECT_EQ(MoveRecentFileToTop(state, 0), FileStatus::Missing);  // no list: none is made
  EXPECT_FALSE(std::filesystem::exists(dir / "RecentFiles.txt"));
  const std::vector<std::string> five = Paths(1, 5);
  ASSERT_EQ(WriteRecentFiles(state, five), FileStatus::Ok);
  std::vector<std::string> entries;

  // Places count from 0, so 2 is the third path; the ones before it move down by one.
  ASSERT_EQ(MoveRecentFileToTop(state, 2), FileStatus::Ok);
  ASSERT_EQ(ReadRecentFiles(state, entries), FileStatus::Ok);
  EXPECT_EQ(entries, (std::vector<std::string>{five[2], five[0], five[1], five[3], five[4]}));

  // After the move the order is 3, 1, 2, 4, 5, so place 1 holds the first path, and that is the
  // one that goes.
  ASSERT_EQ(RemoveRecentFile(state, 1), FileStatus::Ok);
  ASSERT_EQ(ReadRecentFiles(state, entries), FileStatus::Ok);
  EXPECT_EQ(entries, (std::vector<std::string>{five[2], five[1], five[3], five[4]}));

  // Four entries are left at places 0 to 3, so 4 is just past the end. The list must stay as it
  // was.
  EXPECT_EQ(RemoveRecentFile(state, 4), FileStatus::NoSuchRecord);
  ASSERT_EQ(ReadRecentFiles(state, entries), FileStatus::Ok);
  EXPECT_EQ(entries.size(), 4u);
}

TEST(RecentFilesWindow, SplitsAnEntryAndTellsItsKind) {
  struct Case {
    std::string entry, folder, file;
    bool closed, open;
  };
  // The folder keeps its closing slash, so folder and file joined give the entry back. An
  // extension counts in either letter case, but it needs its dot and a name before it.
  const Case cases[] = {
      {"/Μελέτες/2024/ΣΠΙΤΙ.PCK", "/Μελέτες/2024/", "ΣΠΙΤΙ.PCK", true, false},
      {"/σπίτι.pck", "/", "σπίτι.pck", true, false},
      {"/a/b.PCA", "/a/", "b.PCA", false, true},
      {"bare.PCA", "", "bare.PCA", false, true},
      {"/a/.PCK", "/a/", ".PCK", false, false},  // no name before the extension
      {"/a/PCK", "/a/", "PCK", false, false},
      {"", "", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    RecentEntryParts parts = SplitRecentEntry(c.entry);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.file, c.file);
    // True asks for a closed study (.PCK), false for an open one (.PCA). Both answers are checked,
    // since an entry may be neither.
    EXPECT_EQ(IsRecentEntryOfKind(c.entry, true), c.closed);
    EXPECT_EQ(IsRecentEntryOfKind(c.entry, false), c.open);
  }
}

}  // namespace
}  // namespace flumen
