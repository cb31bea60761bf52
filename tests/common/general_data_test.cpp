// General data: limits, the INTRO.TMP snapshot and the acceptance that stamps a real change.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/general_data.h"
#include "common/sections.h"
#include "common/working_study.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::Section;
using testing::TempFolder;

// Compares for exact equality, so the text must hold enough digits to restore the same float, also
// for a negative temperature and for 1e-7. The order in the line is flow, temperature, velocity,
// boiler section, pipe table.
TEST(IntroSnapshot, LineHoldsTheFiveValuesAndReadsBackExactly) {
  EXPECT_EQ(IntroSnapshotLine({12.5f, 80, 1.2f, 3, 11}), "12.5,80,1.2,3,11");
  TempFolder dir;
  StudyState state = dir.State();
  for (const GeneralData data : {GeneralData{12.5f, 80, 1.2f, 3, 11}, GeneralData{1.27f, -6, 0.1f, 0, 4},
                                 GeneralData{0, 55.55f, 1e-7f, 12, 0}}) {
    state.PumpFlow = data.PumpFlow;
    state.MeanTemperature = data.MeanTemperature;
    state.MeanVelocity = data.MeanVelocity;
    state.BoilerSection = data.BoilerSection;
    state.PipeTableNo = data.PipeTableNo;
    ASSERT_EQ(WriteIntroSnapshot(state), FileStatus::Ok);
    // A fresh record in each pass keeps values of the pass before from hiding a field that was not
    // read.
    GeneralData read;
    ASSERT_EQ(ReadIntroSnapshot(state, read), FileStatus::Ok);
    EXPECT_EQ(read, data) << IntroSnapshotLine(data);
  }
}

TEST(IntroSnapshot, NothingEnteredWritesNoSnapshotAndOddFilesDoNotRead) {
  TempFolder dir;
  StudyState state = dir.State();
  dir.WriteBytes("INTRO.TMP", "12.5,80,1.2,3,11\r\n");  // an older snapshot
  GeneralData read;
  ASSERT_EQ(ReadIntroSnapshot(state, read), FileStatus::Ok);
  EXPECT_EQ(read, (GeneralData{12.5f, 80, 1.2f, 3, 11}));

  // The other values are still zero in this state, so writing reports Ok but takes the older
  // snapshot away, and the next read finds it Missing. Left in place, it would be compared with
  // later entries as if it were current.
  state.PipeTableNo = 7;  // a pipe kind alone is not general data entered
  ASSERT_EQ(WriteIntroSnapshot(state), FileStatus::Ok);
  EXPECT_EQ(ReadIntroSnapshot(state, read), FileStatus::Missing);

  // The bad lines are empty, one field short, one field too long and not numeric. The last one has
  // a decimal comma: it still splits into five fields, but 1.2 then lands in the place of the
  // boiler section number.
  for (const char* bad : {"", "12.5,80,1.2,3", "12.5,80,1.2,3,11,9", "a,80,1.2,3,11", "12,5,80,1.2,3"}) {
    dir.WriteBytes("INTRO.TMP", bad);
    EXPECT_EQ(ReadIntroSnapshot(state, read), FileStatus::ReadFailed) << bad;
  }
}

TEST(GeneralDataRefusal, ChecksInOrderWithWaterKeptBetweenZeroAndHundred) {
  struct Case {
    const char* what;
    GeneralDataEntry entry;
    int code;
  };
  // The leading false says that the temperature is not blank. The section count at the end is left
  // at its default, and boiler section 3 is then accepted without a count to check against.
  const auto entry = [](double t, double v, bool water = true, bool ticked = false, double boiler = 0) {
    return GeneralDataEntry{false, t, v, ticked, boiler, water};
  };
  // The first case also lacks a velocity (4) and a boiler section (5), but only 3 comes back, so
  // the temperature is checked before both. The limits 0, 100 and 4 are themselves allowed. A
  // velocity of exactly 0 counts as not entered and gives 4, while a negative one is out of range
  // and gives 21. Brine may go below zero but not above 100.
  const Case cases[] = {
      {"blank temperature first", {true, 0, 0, true, 0, true}, 3},
      {"water at 100", entry(100, 1), 0},
      {"water at 100.5", entry(100.5, 1), 20},
      {"water at 0", entry(0, 1), 0},
      {"water below 0", entry(-6, 1), 20},
      {"brine at -6", entry(-6, 1, false), 0},
      {"brine above 100", entry(100.5, 1, false), 20},
      {"no velocity", entry(80, 0), 4},
      {"velocity 4", entry(80, 4), 0},
      {"velocity just above 4", entry(80, 4.01), 21},
      {"velocity 5.01", entry(80, 5.01), 21},
      {"negative velocity", entry(80, -1), 21},
      {"boiler ticked without section", entry(80, 1, true, true, 0), 5},
      {"boiler ticked with section", entry(80, 1, true, true, 3), 0},
      {"boiler not ticked", entry(80, 1, true, false, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralDataRefusal(c.entry), c.code) << c.what;
}

TEST(GeneralDataRefusal, TheBoilerMustSitOnAnEnteredSection) {
  struct Case {
    double boiler;
    int sections;
    int code;
  };
  // The boiler number is rounded before it is compared: 5.4 becomes 5 and fits five sections, 5.6
  // becomes 6 and is refused with 400. With a count of 0 there is nothing to compare with, so 12
  // passes.
  const Case cases[] = {{5, 5, 0}, {6, 5, 400}, {1, 1, 0}, {2, 1, 400}, {12, 0, 0}, {5.4, 5, 0}, {5.6, 5, 400}};
  for (const Case& c : cases) {
    GeneralDataEntry entry{false, 80, 1, true, c.boiler, true, c.sections};
    EXPECT_EQ(GeneralDataRefusal(entry), c.code) << c.boiler << " of " << c.sections;
    // Without the tick the boiler number is ignored, even one beyond the last section.
    entry.boilerTicked = false;
    EXPECT_EQ(GeneralDataRefusal(entry), 0) << "not ticked";
  }
}

// Starts each test from a study in which the shared values, INTRO.TMP and the three records in
// DATARES.TMP are in place, with valid results and review mode on, so that a test sees what one
// acceptance alters.
class StoreGeneralDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = dir.State();
    SectionRecord r3 = Section(3, "2", "ANT");
    r3.Auxi = 2;  // an earlier boiler marker
    r3.InDiameter = -21.7f;  // a diameter set by hand
    r3.TotalDrop = 300;
    ASSERT_EQ(WorkingSections(state).ReplaceAll({Section(1, "ANT", "1"), Section(2, "1", "2"), r3}), FileStatus::Ok);
    state.PumpFlow = 12.5f;
    state.MeanTemperature = 80;
    state.MeanVelocity = 1.2f;
    state.BoilerSection = 3;
    state.PipeTableNo = 11;
    state.ResultsValid = true;
    state.ReviewMode = true;
    // The snapshot is taken from the state, so it must follow the assignments above; written
    // earlier, it would differ from them and every acceptance would count as a change.
    ASSERT_EQ(WriteIntroSnapshot(state), FileStatus::Ok);
    before = dir.ReadBytes("DATARES.TMP");
  }

  std::vector<SectionRecord> Records() {
    std::vector<SectionRecord> records;
    EXPECT_EQ(WorkingSections(state).ReadAll(records), FileStatus::Ok);
    return records;
  }

  TempFolder dir;
  StudyState state;
  // The bytes of DATARES.TMP at the end of SetUp, for tests in which the file must not be
  // rewritten.
  std::string before;
};

// The total flow is shown, never entered: another one than the snapshot's is no change.
TEST_F(StoreGeneralDataTest, UnchangedValuesLeaveTheFileByteForByteAndTheResultsValid) {
  for (float flow : {12.5f, 12.34f}) {
    // Accepting switches review mode off, so the second pass has to turn it on again.
    state.ReviewMode = true;
    GeneralData accepted = CurrentGeneralData(state);
    accepted.PumpFlow = flow;
    GeneralDataStored stored = StoreGeneralData(state, accepted);
    EXPECT_FALSE(stored.changed);
    EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), before);
    EXPECT_TRUE(state.ResultsValid);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_FALSE(state.ReviewMode);
  }
}

TEST_F(StoreGeneralDataTest, AChangeStampsEveryRecordAndInvalidatesTheResults) {
  // Against the snapshot the velocity goes from 1.2 to 1.3, the boiler from section 3 to 1 and the
  // pipe table from 11 to 4; flow and temperature stay.
  GeneralData accepted{12.5f, 80, 1.3f, 1, 4};
  GeneralDataStored stored = StoreGeneralData(state, accepted);
  EXPECT_TRUE(stored.changed);
  EXPECT_EQ(stored.status, FileStatus::Ok);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_FALSE(state.ResultsValid);
  EXPECT_EQ(state.MeanVelocity, 1.3f);
  EXPECT_EQ(state.BoilerSection, 1);
  std::vector<SectionRecord> records = Records();
  ASSERT_EQ(records.size(), 3u);
  // The new boiler section 1 gets its marker, and the old 2 on the third record is cleared, so two
  // boilers are never marked at once.
  const int16_t markers[] = {1, 0, 0};
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].MeanVel, 1.3f);
    EXPECT_EQ(records[i].MeanTemp, 80.0f);
    EXPECT_EQ(records[i].PAR, 12.5f);
    EXPECT_EQ(records[i].FileNumber, 4);
    EXPECT_EQ(records[i].Auxi, markers[i]) << i;
    // Results of the data before go, a size set by hand with them: the next calculation sizes
    // every section afresh.
    EXPECT_FALSE(CarriesResults(records[i])) << i;
  }
  EXPECT_EQ(records[2].InDiameter, 0.0f);
  EXPECT_EQ(records[2].TotalDrop, 0.0f);
}

TEST_F(StoreGeneralDataTest, AMissingSnapshotCountsAsAChange) {
  // With no snapshot to compare with, even the current values count as changed and the records are
  // stamped; section 3 is still the boiler and keeps marker 2.
  std::filesystem::remove(dir / "INTRO.TMP");
  EXPECT_TRUE(StoreGeneralData(state, CurrentGeneralData(state)).changed);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_EQ(Records()[2].Auxi, 2);
}

// A stamp that fails leaves the study as it was, so that the records and the values agree and
// the acceptance can be tried again.
TEST_F(StoreGeneralDataTest, AStampThatCannotBeWrittenChangesNothing) {
  const GeneralData old = CurrentGeneralData(state);
  // Both starting values are tried because a failed acceptance must leave ResultsValid as it was,
  // not set it to a fixed value.
  for (bool resultsValid : {true, false}) {
    state.DataChanged = false;
    state.ResultsValid = resultsValid;
    // The regular file must go first, since a directory cannot be created under a name that a file
    // holds.
    std::filesystem::remove(dir / "DATARES.TMP");
    std::filesystem::create_directory(dir / "DATARES.TMP");  // cannot be read as a section file
    GeneralDataStored stored = StoreGeneralData(state, {12.5f, 80, 1.5f, 3, 11});
    // The two results are separate: changed says that the values differed from the snapshot,
    // status says whether stamping them worked.
    EXPECT_TRUE(stored.changed);
    EXPECT_NE(stored.status, FileStatus::Ok);
    EXPECT_EQ(CurrentGeneralData(state), old);
    EXPECT_TRUE(state.ReviewMode);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_EQ(state.ResultsValid, resultsValid);
    std::filesystem::remove(dir / "DATARES.TMP");
  }
}

TEST_F(StoreGeneralDataTest, WithoutSectionsOnlyTheSharedValuesChange) {
  // The three records are still on disk. With review mode off, the values go into the state only:
  // nothing is stamped, and no change is reported although they differ from the snapshot.
  state.ReviewMode = false;
  GeneralDataStored stored = StoreGeneralData(state, {0, 60, 0.8f, 0, 2});
  EXPECT_FALSE(stored.changed);
  EXPECT_EQ(state.MeanTemperature, 60.0f);
  EXPECT_EQ(state.PipeTableNo, 2);
  EXPECT_FALSE(state.DataChanged);
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), before);
}

TEST(StampGeneralData, MarksOnlyTheBoilerSection) {
  TempFolder dir;
  StudyState state = dir.State();
  struct Case {
    int boiler;
    std::vector<int16_t> markers;
  };
  // The marker depends on the section: section 1, built with "ANT" first, gets 1, and section 3,
  // built with "ANT" second, gets 2. Neither 0 nor 9 matches a record, so all markers end at 0.
  for (const Case& c : {Case{1, {1, 0, 0}}, Case{3, {0, 0, 2}}, Case{0, {0, 0, 0}}, Case{9, {0, 0, 0}}}) {
    // The middle record starts with a stale marker in each case, which shows that stamping also
    // clears the sections that are not the boiler.
    SectionRecord old = Section(2, "1", "2");
    old.Auxi = 2;
    ASSERT_EQ(WorkingSections(state).ReplaceAll({Section(1, "ANT", "1"), old, Section(3, "2", "ANT")}), FileStatus::Ok);
    state.BoilerSection = c.boiler;
    ASSERT_EQ(StampGeneralData(state), FileStatus::Ok);
    std::vector<SectionRecord> records;
    ASSERT_EQ(WorkingSections(state).ReadAll(records), FileStatus::Ok);
    std::vector<int16_t> markers;
    for (const SectionRecord& r : records) markers.push_back(r.Auxi);
    EXPECT_EQ(markers, c.markers) << "boiler " << c.boiler;
    // The test never sets the count itself; it has to agree with the three records in the file.
    EXPECT_EQ(state.SectionCount, 3);
  }
}

}  // namespace
}  // namespace flumen
