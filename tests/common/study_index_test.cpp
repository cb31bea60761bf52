// The study index "Studies.std" and the listing of a folder's study main files.
#include <gtest/gtest.h>

#include "common/study_index.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::Section;
using testing::TempFolder;

// Builds folders of study main files and checks how they are listed and how the list becomes the
// index Studies.std. The listed names go with their folder to MakeCurrentStudiesFile, which fills
// the entries for the caller and writes one record per name. The tests then read that file both as
// records and as raw bytes, so that field positions are held as well as values. This helper writes
// a main file of two sections whose title stands in the Thema of the first.
void WriteMainFile(const fs::path& path, const std::string& title) {
  SectionRecord first = Section(1, "001", "ANT");
  first.Thema = title;
  ASSERT_EQ(RecordFile<SectionRecord>(path).ReplaceAll({first, Section(2, "002", "001")}), FileStatus::Ok);
}

TEST(StudyIndex, ListsTheMainFilesOfOneKindByName) {
  TempFolder dir;
  fs::create_directories(dir / "studies/sub.PCK");  // a folder is no study
  for (const char* name : {"Βήτα.PCK", "alpha.pck", "Gamma.PCK", "open.PCA", ".hidden.PCK", "notes.txt", "PCK"})
    dir.WriteBytes(std::string("studies/") + name, "");
  const std::string folder = (dir / "studies").string();
  // Case counts neither in the ending nor in the order: alpha.pck is listed, and before Gamma.PCK,
  // where plain byte order would put the capital first. The hidden file and the bare name PCK are
  // left out.
  EXPECT_EQ(ListStudyMainFiles(folder, ".PCK"), (std::vector<std::string>{"alpha.pck", "Gamma.PCK", "Βήτα.PCK"}));
  EXPECT_EQ(ListStudyMainFiles(folder, ".PCA"), std::vector<std::string>{"open.PCA"});
  EXPECT_TRUE(ListStudyMainFiles((dir / "missing").string(), ".PCK").empty());
}

TEST(StudyIndex, HoldsOne526ByteRecordPerStudyInListOrderAndShrinksWithTheFolder) {
  TempFolder dir;
  StudyState state = dir.State();
  fs::create_directories(dir / "PFILES");
  const std::string folder = (dir / "PFILES").string();
  WriteMainFile(dir / "PFILES/a.PCK", "Κατοικία στην Αθήνα");
  WriteMainFile(dir / "PFILES/b.PCK", "");
  dir.WriteBytes("PFILES/c.PCK", std::string(100, 'x'));  // no file of section records

  std::vector<StudyIndexEntry> entries;
  ASSERT_EQ(MakeCurrentStudiesFile(state, folder, ListStudyMainFiles(folder, ".PCK"), entries), FileStatus::Ok);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].title, "Κατοικία στην Αθήνα");
  EXPECT_EQ(entries[1].title, "");  // a blank title is listed all the same
  EXPECT_EQ(entries[2].title, "");
  EXPECT_EQ(entries[0].path(), folder + "/a.PCK");

  std::vector<StudyIndexRecord> records;
  ASSERT_EQ(RecordFile<StudyIndexRecord>(dir / "Studies.std").ReadAll(records), FileStatus::Ok);
  ASSERT_EQ(records.size(), 3u);
  const std::string bytes = dir.ReadBytes("Studies.std");
  EXPECT_EQ(bytes.size(), 3 * StudyIndexRecord::kSize);
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].StdNo, static_cast<int16_t>(i + 1));
    EXPECT_EQ(records[i].StdFolder, folder + "/");
    EXPECT_EQ(records[i].StdFile, entries[i].file);
    EXPECT_FALSE(records[i].StdDate.empty());
    // The reserved bytes run from 508 to the record's end at 526; for the second record that is
    // offset 526 + 508 = 1034.
    EXPECT_EQ(bytes.substr(i * StudyIndexRecord::kSize + 508, 18), std::string(18, '\0'));  // reserved
  }
  EXPECT_EQ(records[0].StdTitle, "Κατοικία στην Αθήνα");
  // The title field is 120 blank-padded bytes in code page 1253 after the record number.
  EXPECT_EQ(bytes.substr(2 + 19, 101), std::string(101, ' '));

  // Three records take 1578 bytes and two take 1052, so a rewrite that did not cut the file would
  // leave the old third record behind.
  fs::remove(dir / "PFILES/c.PCK");
  ASSERT_EQ(MakeCurrentStudiesFile(state, folder, ListStudyMainFiles(folder, ".PCK"), entries), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes("Studies.std").size(), 2 * StudyIndexRecord::kSize);
}

TEST(StudyIndex, ReadsATitleWithoutCreatingTheFile) {
  TempFolder dir;
  // Starts filled, so that the empty title below shows the failed read clearing it.
  std::string title = "old";
  EXPECT_EQ(ReadStudyTitle((dir / "gone.PCK").string(), title), FileStatus::Missing);
  EXPECT_EQ(title, "");
  EXPECT_FALSE(fs::exists(dir / "gone.PCK"));
}

}  // namespace
}  // namespace flumen
