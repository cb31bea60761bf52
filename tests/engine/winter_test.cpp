// The winter circuit of a closed study.
#include <gtest/gtest.h>

#include <cmath>

#include "calc_study.h"
#include "engine/fluid.h"
#include "engine/winter.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::ExpectSameResults;
using testing::GeneratedClosedNetwork;

// A closed study calculated for summer, with the winter form's inputs equal to the summer's.
struct WinterStudy : CalcStudy {
  WinterStudy() : CalcStudy(true) {
    Write(GeneratedClosedNetwork(50));
    Calculate();
    summer = Sections();
    summerHead = state.PumpHeadMM;
    summerCircuit = state.CriticalCircuit;
    state.WinterTable = state.UnitTable;
  }
  std::vector<SectionRecord> Winter() const {
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(state.WorkFile(workfile::kWinter)).ReadAll(records);
    return records;
  }

  std::vector<SectionRecord> summer;
  float summerHead = 0;
  std::string summerCircuit;
};

TEST(CalculateWinter, TheSummerFlowsAndTemperatureGiveTheSummerResults) {
  WinterStudy s;
  ASSERT_EQ(s.ui.resultsShown, 1);
  // A size set by hand counts with its magnitude.
  std::vector<SectionRecord> handSet = s.summer;
  handSet[2].InDiameter = -handSet[2].InDiameter;
  WorkingSections(s.state).ReplaceAll(handSet);

  ASSERT_TRUE(CalculateWinter(s.state, s.presenter));
  std::vector<SectionRecord> winter = s.Winter();
  ASSERT_EQ(winter.size(), s.summer.size());
  ExpectSameResults(winter, handSet);
  for (size_t i = 0; i < winter.size(); ++i) {
    EXPECT_EQ(winter[i].WaterFlow, s.summer[i].WaterFlow) << i;
    EXPECT_EQ(winter[i].MeanVel, 0) << i;
  }
  EXPECT_EQ(s.state.PumpHeadMM, s.summerHead);
  EXPECT_EQ(s.state.CriticalCircuit, s.summerCircuit);
  EXPECT_EQ(s.Sections(), handSet);  // the summer results stay as they were
}

TEST(CalculateWinter, TheViscosityIsTakenAtTheWholeDegreeOfTheWinterTemperature) {
  struct Case {
    float winter;
    float taken;
  };
  for (Case c : {Case{50.4f, 50}, Case{45.5f, 45}, Case{45.6f, 46}}) {
    WinterStudy s;
    s.state.MeanTemperature = c.winter;
    ASSERT_TRUE(CalculateWinter(s.state, s.presenter)) << c.winter;
    float expected = 0;
    ASSERT_TRUE(WaterViscosityAt(c.taken, expected));
    EXPECT_EQ(s.state.KinematicViscosity, expected) << c.winter;
    EXPECT_EQ(s.Winter().front().MeanTemp, c.winter);
  }
}

TEST(CalculateWinter, AStopLeavesNoHalfWrittenWinterFile) {
  struct Case {
    const char* what;
    void (*spoil)(WinterStudy&);
    int status;
  };
  const Case cases[] = {
      {"a unit on a section that does not exist",
       [](WinterStudy& s) { s.state.WinterTable.push_back({"777", "300", "1200"}); }, status::kRefused},
      {"a fluid given for another temperature",
       [](WinterStudy& s) {
         LiquidRecord glycol = DefaultFluids()[1];
         glycol.FluidTemp = 20;
         RecordFile<LiquidRecord>(s.state.WorkFile(workfile::kLiquid)).ReplaceAll({glycol});
         s.state.LiquidName = TrimBlanks(glycol.FluidName);
       },
       status::kFluidMismatch},
      {"a unit without winter flow", [](WinterStudy& s) { s.state.WinterTable.back()[1] = "0"; }, status::kCalcFault},
  };
  for (const Case& c : cases) {
    WinterStudy s;
    s.dir.WriteBytes(workfile::kWinter, "previous winter results");
    c.spoil(s);
    EXPECT_FALSE(CalculateWinter(s.state, s.presenter)) << c.what;
    EXPECT_EQ(s.state.StatusCode, c.status) << c.what;
    EXPECT_EQ(s.dir.ReadBytes(workfile::kWinter), "previous winter results") << c.what;
    EXPECT_FALSE(s.presenter.shown.empty()) << c.what;
  }
}

}  // namespace
}  // namespace flumen
