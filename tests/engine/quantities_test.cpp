// The bill-of-quantities totals and their file.
#include <gtest/gtest.h>

#include "engine/quantities.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::PipeSize;
using testing::TempFolder;

// Checks the totals kept for each pipe size and the file that stores them. ResetStatistics builds
// one record per row of the pipe table, sections are then added to or removed from the records
// whose entry number matches their pipe, and WriteStatistics puts the whole list into STATIST.TMP.
// The first test stays in memory; the second writes into a temporary folder and reads the file
// back both as raw bytes and as records.
TEST(Statistics, TotalsPerSizeAddAndRemoveSections) {
  StudyState state;
  std::vector<TubeRecord> pipes = {PipeSize("Χαλκός", 1, " 15x1 ", 13, "ΧΑΛΚΟΣ"), PipeSize("Χαλκός", 2, "18x1", 16, "ΧΑΛΚΟΣ"),
                                   PipeSize("Χαλκός", 2, "18x1 b", 16, "ΧΑΛΚΟΣ")};
  ResetStatistics(state, pipes);
  ASSERT_EQ(state.SizeStatistics.size(), 3u);
  EXPECT_EQ(state.SizeStatistics[0].NomiDiameter, "15x1");
  EXPECT_EQ(state.SizeStatistics[0].PipeMaterial, "ΧΑΛΚΟΣ");
  EXPECT_EQ(state.SizeStatistics[0].RecordNumber, 1);

  SectionRecord a = testing::Section(1, "ANT", "1", 12.5f);
  a.AnglePOP = 1.5f;
  a.Elbow90 = 2;
  a.GateValve = 1;
  a.StrSwitch = 2;
  a.AngSwitch = 3;
  a.CheckValve = 1;
  a.DiaTee = 4;  // tees are not totalled
  SectionRecord b = testing::Section(2, "1", "ANT", 7.5f);
  AddSectionToStatistics(state, a, pipes[1]);
  AddSectionToStatistics(state, b, pipes[1]);
  AddSectionToStatistics(state, b, pipes[0]);
  // Taking out the section just added must bring the first size back to zero, without touching the
  // entries of the other sizes.
  RemoveSectionFromStatistics(state, b, pipes[0]);

  const StatRecord& used = state.SizeStatistics[1];
  // 12.5 + 7.5 = 20; the volume below follows from the same summed length.
  EXPECT_FLOAT_EQ(used.Length, 20);
  EXPECT_FLOAT_EQ(used.FluidVolume, pipes[1].BoreArea / 1e6f * 20);
  EXPECT_FLOAT_EQ(used.Corners, 1.5f);
  EXPECT_EQ((std::array{used.Elbows, used.GlobeV, used.StraightV, used.CornerV, used.CheckV}),
            (std::array{2.0f, 1.0f, 2.0f, 3.0f, 1.0f}));
  // A second size with the same entry number receives every section of that number.
  EXPECT_FLOAT_EQ(state.SizeStatistics[2].Length, 20);
  EXPECT_EQ(state.SizeStatistics[2].NomiDiameter, "18x1");
  EXPECT_FLOAT_EQ(state.SizeStatistics[0].Length, 0);
  EXPECT_NEAR(state.SizeStatistics[0].FluidVolume, 0, 1e-9);
}

TEST(WriteStatistics, TheFileHoldsExactlyOneRecordPerSizeWithTheUnusedTextsZero) {
  TempFolder dir;
  StudyState state = dir.State();
  ScriptedPresenter presenter;
  std::vector<TubeRecord> many(20, PipeSize("Χάλυβας", 1, "DN15", 16));
  ResetStatistics(state, many);
  ASSERT_TRUE(WriteStatistics(state, presenter));
  // The second list is shorter than the first, so records left over from the 20 written before
  // would show in the file size.
  ResetStatistics(state, std::vector<TubeRecord>(12, PipeSize("Χάλυβας", 1, "DN15", 16)));
  ASSERT_TRUE(WriteStatistics(state, presenter));

  std::string bytes = dir.ReadBytes("STATIST.TMP");
  ASSERT_EQ(bytes.size(), 12 * StatRecord::kSize);
  // These 137 bytes follow the first two of the record and must be zero bytes, not blanks.
  EXPECT_EQ(bytes.substr(2, 51 + 78 + 8), std::string(137, '\0'));  // Client, Thema, Units
  std::vector<StatRecord> back;
  ASSERT_EQ(RecordFile<StatRecord>(dir / "STATIST.TMP").ReadAll(back), FileStatus::Ok);
  EXPECT_EQ(back, state.SizeStatistics);
}

}  // namespace
}  // namespace flumen
