// The rules the working-study layer holds once: the system kind, the pump head in metres, the
// hand-set mark, and stamps and probes that never create a section file.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.h"
#include "common/sections.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "tools/headless_calculation.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::Section;
using testing::TempFolder;

TEST(StudyKind, OneRuleForTheFlagsAndTheNameForRecordsWithout) {
  struct Case {
    int16_t kleis, anoik;
    const char* own;
    const char* feeder;
    StudyKind fromFlags;
    bool headlessClosed;  // the headless driver: the flags, else the name, else open
  };
  const Case cases[] = {
      {-1, 0, "ANT", "1", StudyKind::Closed, true},
      {1, 0, "ANT", "1", StudyKind::Closed, true},   // some writers store 1
      {0, -1, "1", "ANT", StudyKind::Open, false},
      {0, 1, "1", "ANT", StudyKind::Open, false},
      {0, 0, "ANT", "1", StudyKind::Unknown, true},  // no flags: the first section leaves the pump
      {0, 0, "1", "ANT", StudyKind::Unknown, false},  // no flags: the pump feeds it
      {0, 0, "1", "2", StudyKind::Unknown, false},
      {-1, -1, "ANT", "1", StudyKind::Unknown, true},  // both flags say nothing either
      {-1, -1, "1", "ANT", StudyKind::Unknown, false},
  };
  for (const Case& c : cases) {
    SectionRecord first = Section(1, c.own, c.feeder);
    first.KLEIS = c.kleis;
    first.ANOIK = c.anoik;
    SCOPED_TRACE(std::string(c.own) + "/" + c.feeder + " KLEIS " + std::to_string(c.kleis) + " ANOIK " +
                 std::to_string(c.anoik));
    EXPECT_EQ(KindFromFlags(first), c.fromFlags);
    StudyState state;
    SetSystemKindFromRecords(state, first);
    EXPECT_EQ(state.IsClosedSystem, c.headlessClosed);
    EXPECT_EQ(state.IsOpenSystem, !c.headlessClosed);
  }
}

TEST(StudyKind, AnUnknownKindLeavesTheStudyAsItWas) {
  StudyValues values;
  values.IsOpenSystem = true;
  SetSystemKind(values, StudyKind::Unknown);
  EXPECT_TRUE(values.IsOpenSystem);
  EXPECT_FALSE(values.IsClosedSystem);
  SetSystemKind(values, StudyKind::Closed);
  EXPECT_TRUE(values.IsClosedSystem);
  EXPECT_FALSE(values.IsOpenSystem);
}

TEST(PumpHeadMetres, OneConversionWithTheRoundingsOfItsCallers) {
  struct Case {
    double headMM;
    PumpHeadRounding rounding;
    float metres;
  };
  const Case cases[] = {
      // A largest circuit sum of 123.45678 mm w.g. is 0.1234568 m as it is.
      {123.4568, PumpHeadRounding::AsIs, 0.1234568f},
      {1734.5679, PumpHeadRounding::AsIs, 1.7345679f},   // open circuits, method B
      {1734.5679, PumpHeadRounding::FourDecimals, 1.7346f},  // open circuits, method A
      {1900, PumpHeadRounding::FourDecimals, 1.9f},
      {3075.41, PumpHeadRounding::TwoDecimals, 3.08f},   // as the results show it
      {17618.69, PumpHeadRounding::TwoDecimals, 17.62f},
      {17614.9, PumpHeadRounding::TwoDecimals, 17.61f},
      {0, PumpHeadRounding::TwoDecimals, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headMM);
    EXPECT_FLOAT_EQ(PumpHeadMetres(c.headMM, c.rounding), c.metres);
  }
}

TEST(HandSetMark, ASizeBackAtTheFirstResultsLabelLosesItsMark) {
  struct Case {
    const char* firstLabel;
    const char* label;
    float bore;
    bool back;
    float stored;
  };
  const Case cases[] = {
      {"DN25", "DN25", -27.2f, true, 27.2f},
      {"DN25", "  DN25  ", -27.2f, true, 27.2f},  // labels compared without their blanks
      {"DN25", "DN25", 27.2f, true, 27.2f},
      {"DN25", "DN32", -35.9f, false, -35.9f},
  };
  for (const Case& c : cases) {
    SectionRecord first, section;
    first.NomiDiam = c.firstLabel;
    section.NomiDiam = c.label;
    section.InDiameter = c.bore;
    EXPECT_EQ(ClearHandSetMarkAtFirstSize(section, first), c.back) << c.label;
    EXPECT_EQ(section.InDiameter, c.stored) << c.label;
  }
}

TEST(WorkingSections, StampsAndProbesNeverCreateASectionFile) {
  TempFolder folder;
  StudyState state = folder.State();
  int calls = 0;
  EXPECT_EQ(StampEverySection(state, [&calls](SectionRecord&, int) { ++calls; }), FileStatus::Missing);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ProbeSectionFile(state), SectionFileState::Missing);
  EXPECT_FALSE(std::filesystem::exists(folder / workfile::kSections));

  folder.WriteBytes(workfile::kSections, "");
  EXPECT_EQ(ProbeSectionFile(state), SectionFileState::Empty);
  EXPECT_FALSE(std::filesystem::exists(folder / workfile::kSections));  // an empty one goes

  folder.WriteBytes(workfile::kSections, std::string(SectionRecord::kSize + 3, '\0'));
  EXPECT_EQ(ProbeSectionFile(state), SectionFileState::Damaged);

  ASSERT_EQ(WorkingSections(state).ReplaceAll({Section(1, "ANT", "1"), Section(2, "1", "2")}), FileStatus::Ok);
  EXPECT_EQ(ProbeSectionFile(state), SectionFileState::Present);
  ASSERT_EQ(StampEverySection(state, [](SectionRecord& r, int number) { r.Auxi = static_cast<int16_t>(number * 10); }),
            FileStatus::Ok);
  EXPECT_EQ(state.SectionCount, 2);
  std::vector<SectionRecord> records;
  ASSERT_EQ(ReadSections(state, records), FileStatus::Ok);
  EXPECT_EQ(records[0].Auxi, 10);
  EXPECT_EQ(records[1].Auxi, 20);
}

}  // namespace
}  // namespace flumen
