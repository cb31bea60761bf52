// The record file: counts, reads and writes whole records, refuses a torn file, never creates
// a file when reading and keeps the old file when a write fails.
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::FileSizeLimit;
using testing::Section;
using testing::TempFolder;

TEST(RecordFile, WritesAppendsReadsAndCounts) {
  TempFolder dir;
  RecordFile<SectionRecord> file(dir / "DATARES.TMP");
  ASSERT_EQ(file.Write(1, Section(1, "ANT", "1")), FileStatus::Ok);  // creates the file
  ASSERT_EQ(file.Append(Section(2, "1", "2")), FileStatus::Ok);
  ASSERT_EQ(file.Append(Section(3, "2", "ANT")), FileStatus::Ok);
  ASSERT_EQ(file.Write(2, Section(2, "1", "5")), FileStatus::Ok);

  int count = 0;
  ASSERT_EQ(file.Count(count), FileStatus::Ok);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP").size(), 3 * SectionRecord::kSize);
  SectionRecord r;
  ASSERT_EQ(file.Read(2, r), FileStatus::Ok);
  EXPECT_EQ(r.Name, "  1/5");  // trailing padding is not part of the text
  EXPECT_EQ(file.Read(4, r), FileStatus::NoSuchRecord);
  EXPECT_EQ(file.Read(0, r), FileStatus::NoSuchRecord);
  EXPECT_EQ(file.Write(5, r), FileStatus::NoSuchRecord);

  std::vector<SectionRecord> all;
  ASSERT_EQ(file.ReadAll(all), FileStatus::Ok);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].Name, "  2/ANT");
}

// A file of the most records there may be is read whole, every record once and in its place,
// though it is read a part at a time.
TEST(RecordFile, TheLongestFileIsReadWholeAndInOrder) {
  TempFolder dir;
  std::vector<SectionRecord> written;
  for (int n = 1; n <= SectionRecord::kMaxRecords; ++n) {
    SectionRecord r = Section(n, std::to_string(n), std::to_string(n + 1));
    r.Length = static_cast<float>(n) / 4;
    written.push_back(r);
  }
  RecordFile<SectionRecord> file(dir / "DATARES.TMP");
  ASSERT_EQ(file.ReplaceAll(written), FileStatus::Ok);
  std::vector<SectionRecord> read{SectionRecord{}}, whole;
  ASSERT_EQ(file.ReadAll(read), FileStatus::Ok);
  DecodeRecords<SectionRecord>(dir.ReadBytes("DATARES.TMP"), whole);
  ASSERT_EQ(read.size(), written.size());
  EXPECT_TRUE(read == whole);
  for (size_t i = 0; i < read.size(); ++i)
    ASSERT_EQ(read[i].Length, written[i].Length) << "record " << i + 1;
}

// Made in pieces as a commit writes it, a record file holds every record in its place, in pieces
// of whole records that never pass their limit, whether the records fill their last piece or not.
TEST(RecordFileContent, HoldsEveryRecordInItsPlaceInPiecesOfWholeRecords) {
  constexpr size_t kPiece = kRecordPieceBytes;
  constexpr size_t kPerPiece = kPiece / SectionRecord::kSize;
  for (size_t count : {size_t{0}, size_t{1}, kPerPiece - 1, kPerPiece, kPerPiece + 1, size_t{999}}) {
    SCOPED_TRACE(std::to_string(count) + " records");
    std::vector<SectionRecord> records;
    for (size_t n = 1; n <= count; ++n) {
      SectionRecord r = Section(static_cast<int>(n), std::to_string(n), std::to_string(n + 1));
      r.Thema = "Θέρμανση " + std::to_string(n);
      records.push_back(r);
    }
    const FileContent content = RecordFileContent(records);
    std::string made;
    content.EachPiece([&](std::string_view piece) {
      EXPECT_FALSE(piece.empty());
      EXPECT_EQ(piece.size() % SectionRecord::kSize, 0u);
      EXPECT_LE(piece.size(), kPiece);
      made += piece;
    });
    ASSERT_EQ(made.size(), count * SectionRecord::kSize);
    EXPECT_EQ(content.size(), made.size());
    for (size_t i = 0; i < count; ++i)
      ASSERT_EQ(made.substr(i * SectionRecord::kSize, SectionRecord::kSize), EncodeRecord(records[i])) << i;
    EXPECT_EQ(made, EncodeRecords(records));
  }
}

TEST(RecordFile, ATornFileIsReportedNeverHalfRead) {
  TempFolder dir;
  dir.WriteBytes("DATARES.TMP", std::string(SectionRecord::kSize * 2 + 100, ' '));
  RecordFile<SectionRecord> file(dir / "DATARES.TMP");
  int count = -1;
  EXPECT_EQ(file.Count(count), FileStatus::BadLength);
  EXPECT_EQ(count, 0);
  std::vector<SectionRecord> all{SectionRecord{}};
  EXPECT_EQ(file.ReadAll(all), FileStatus::BadLength);
  EXPECT_TRUE(all.empty());
  SectionRecord r;
  EXPECT_EQ(file.Read(1, r), FileStatus::BadLength);
  EXPECT_EQ(file.Append(r), FileStatus::BadLength);
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP").size(), SectionRecord::kSize * 2 + 100);
}

TEST(RecordFile, AFileLongerThanItsFormatAllowsIsRefusedFromItsSize) {
  TempFolder dir;
  // A thousand sections, more than circuit texts can number: refused without being read.
  std::filesystem::path path = dir / "DATARES.TMP";
  dir.WriteBytes("DATARES.TMP", "");
  std::filesystem::resize_file(path, 1000 * SectionRecord::kSize);
  RecordFile<SectionRecord> file(path);
  int count = -1;
  std::vector<SectionRecord> all;
  SectionRecord r;
  EXPECT_EQ(file.Count(count), FileStatus::TooLarge);
  EXPECT_EQ(file.ReadAll(all), FileStatus::TooLarge);
  EXPECT_EQ(file.Read(1, r), FileStatus::TooLarge);
  Bytes bytes;
  EXPECT_EQ(ReadWholeFile(path, bytes, 999 * SectionRecord::kSize), FileStatus::TooLarge);
  EXPECT_TRUE(bytes.empty());
  // Nor is such a file written.
  EXPECT_EQ(RecordFile<SectionRecord>(dir / "SOMATA.TMP").ReplaceAll(std::vector<SectionRecord>(1000)),
            FileStatus::TooLarge);
  EXPECT_FALSE(std::filesystem::exists(dir / "SOMATA.TMP"));
  EXPECT_EQ(RecordFile<SectionRecord>(dir / "SOMATA.TMP").ReplaceAll(std::vector<SectionRecord>(999)), FileStatus::Ok);
}

TEST(RecordFile, ReadingAMissingFileCreatesNothing) {
  TempFolder dir;
  RecordFile<SectionRecord> file(dir / "SOMATA.TMP");
  int count = -1;
  SectionRecord r;
  std::vector<SectionRecord> all;
  EXPECT_EQ(file.Count(count), FileStatus::Missing);
  EXPECT_EQ(file.Read(1, r), FileStatus::Missing);
  EXPECT_EQ(file.ReadAll(all), FileStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(dir / "SOMATA.TMP"));
}

TEST(RecordFile, AFailedWriteKeepsTheOldFile) {
  TempFolder dir;
  RecordFile<SectionRecord> file(dir / "DATARES.TMP");
  ASSERT_EQ(file.ReplaceAll({Section(1, "ANT", "1")}), FileStatus::Ok);
  std::string before = dir.ReadBytes("DATARES.TMP");
  {
    FileSizeLimit limit(SectionRecord::kSize + 10);
    EXPECT_EQ(file.ReplaceAll({Section(1, "X", "Y"), Section(2, "Y", "Z")}), FileStatus::WriteFailed);
    EXPECT_EQ(file.Append(Section(2, "X", "Y")), FileStatus::WriteFailed);
  }
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), before);
  // No scratch file is left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(RecordFile, AWriteIntoAMissingFolderFailsCleanly) {
  TempFolder dir;
  RecordFile<SectionRecord> file(dir / "no-such-folder" / "DATARES.TMP");
  EXPECT_EQ(file.ReplaceAll({Section(1, "ANT", "1")}), FileStatus::WriteFailed);
}

TEST(AtomicCopy, CopiesBytesAndReportsAMissingSource) {
  TempFolder dir;
  dir.WriteBytes("a", std::string("\0\1\2abc", 6));
  EXPECT_EQ(CopyFileAtomically(dir / "a", dir / "b"), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes("b"), std::string("\0\1\2abc", 6));
  EXPECT_EQ(CopyFileAtomically(dir / "missing", dir / "c"), FileStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(dir / "c"));
}

}  // namespace
}  // namespace flumen
