// The winter circuit of a closed study.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc_study.h"
#include "engine/fluid.h"
#include "engine/winter.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::ExpectSameResults;
using testing::GeneratedClosedNetwork;
using testing::NetworkBuilder;
using testing::SmallClosed;

// The units of a network as data entry leaves them (own flow, drop, section length).
std::vector<WinterUnit> EnteredUnits(const std::vector<SectionRecord>& sections) {
  std::vector<WinterUnit> units;
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i].SomaDrop != 0)
      units.push_back({static_cast<int>(i) + 1, sections[i].Length, sections[i].WaterFlow, sections[i].SomaDrop});
  return units;
}

// A closed study calculated for summer; `units` are the winter form's inputs, equal to the
// summer's until a test changes them.
struct WinterStudy : CalcStudy {
  explicit WinterStudy(const std::vector<SectionRecord>& network = GeneratedClosedNetwork(50)) : CalcStudy(true) {
    Write(network);
    Calculate();
    summer = Sections();
    summerHead = state.PumpHeadMM;
    summerCircuit = state.CriticalCircuit;
    units = EnteredUnits(network);
  }
  std::vector<SectionRecord> Winter() const {
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(state.WorkFile(workfile::kWinter)).ReadAll(records);
    return records;
  }
  WinterOutcome Run() { return CalculateWinter(state, presenter, units); }

  std::vector<SectionRecord> summer;
  float summerHead = 0;
  std::string summerCircuit;
  std::vector<WinterUnit> units;
};

// SmallClosed with a third unit on section 3 (1 -> 4): the walks of the units on sections 3 and
// 4 pass through each other's section, so those sections carry more than their own unit.
std::vector<SectionRecord> ChainedUnitsNetwork() {
  NetworkBuilder net = SmallClosed();
  net.Unit(3, 200, 800);
  return net.sections();
}

TEST(CalculateWinter, TheSummerFlowsAndTemperatureGiveTheSummerResults) {
  WinterStudy s;
  ASSERT_EQ(s.ui.resultsShown, 1);
  // A size set by hand counts with its magnitude.
  std::vector<SectionRecord> handSet = s.summer;
  handSet[2].InDiameter = -handSet[2].InDiameter;
  WorkingSections(s.state).ReplaceAll(handSet);

  ASSERT_EQ(s.Run(), WinterOutcome::Written);
  std::vector<SectionRecord> winter = s.Winter();
  ASSERT_EQ(winter.size(), s.summer.size());
  ExpectSameResults(winter, handSet);
  for (size_t i = 0; i < winter.size(); ++i) {
    EXPECT_EQ(winter[i].WaterFlow, s.summer[i].WaterFlow) << i;
    EXPECT_EQ(winter[i].Length, s.summer[i].Length) << i;
    EXPECT_EQ(winter[i].MeanVel, 0) << i;
  }
  EXPECT_EQ(s.state.PumpHeadMM, s.summerHead);
  EXPECT_EQ(s.state.CriticalCircuit, s.summerCircuit);
  EXPECT_EQ(s.Sections(), handSet);  // the summer results stay as they were
}

TEST(CalculateWinter, PumpDropsCircuitAndLengthsFollowTheWinterValues) {
  WinterStudy s(ChainedUnitsNetwork());
  ASSERT_EQ(s.ui.resultsShown, 1);
  // Summer: 400 l/h at 1500 on section 2, 200 at 800 on 3, 600 at 1200 on 4; the circuit of
  // section 4 is the critical one.
  s.units = {{2, 3.0f, 150.0f, 4000.0f}, {3, 6.0f, 100.0f, 200.0f}, {4, 9.0f, 500.0f, 300.0f}};
  ASSERT_EQ(s.Run(), WinterOutcome::Written);
  std::vector<SectionRecord> winter = s.Winter();
  ASSERT_EQ(winter.size(), 6u);

  // Every section carries the winter flows of the units whose circuit runs through it.
  const float expectedFlows[] = {750, 150, 600, 600, 150, 750};
  for (size_t i = 0; i < winter.size(); ++i) EXPECT_FLOAT_EQ(winter[i].WaterFlow, expectedFlows[i]) << i;
  EXPECT_FLOAT_EQ(winter.front().PAR, 0.75f);
  EXPECT_FLOAT_EQ(s.state.PumpFlow, 0.75f);
  // The same pipe with less flow: the velocity (to 0.01 m/s) falls in proportion.
  EXPECT_NEAR(winter[0].Velocity, s.summer[0].Velocity * 750.0 / 1200.0, 0.01);
  EXPECT_LT(winter[0].TotalDrop, s.summer[0].TotalDrop);
  // The winter length of a unit's section; the other sections keep theirs.
  EXPECT_EQ(winter[3].Length, 9.0f);
  for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(winter[i].Length, s.summer[i].Length) << i;
  // The unit of section 2 now needs most: the critical circuit is its circuit.
  EXPECT_EQ(s.summerCircuit, "  1-  3-  4-  6-");
  EXPECT_EQ(s.state.CriticalCircuit, "  1-  2-  5-  6-");
  ASSERT_EQ(s.state.UnitCircuits.size(), 3u);
  EXPECT_EQ(s.state.CriticalCircuit, s.state.UnitCircuits[0]);
  EXPECT_GT(s.state.PumpHeadMM, 4000.0f);
  EXPECT_EQ(winter.front().DP, s.state.PumpHeadMM);
  // Each unit's own flow comes back from the file, though its section carries more.
  EXPECT_EQ(WinterUnitsOf(winter), s.units);
  EXPECT_EQ(s.Sections(), s.summer);

  // Shown again later, the file's results give the same circuit and pump values.
  const std::string circuit = s.state.CriticalCircuit;
  const float head = s.state.PumpHeadMM, flow = s.state.PumpFlow;
  s.state.CriticalCircuit = s.summerCircuit;
  s.state.PumpHeadMM = s.summerHead;
  ASSERT_TRUE(TakeWinterCircuitValues(s.state, s.presenter, winter, s.units));
  EXPECT_EQ(s.state.CriticalCircuit, circuit);
  EXPECT_EQ(s.state.PumpHeadMM, head);
  EXPECT_EQ(s.state.PumpFlow, flow);
}

// The exchanger record "ANT/ANT" alone takes the summer's road in winter: the pump's values are
// the one section's own, never a circuit that passes it three times.
TEST(CalculateWinter, TheExchangerRecordAloneGivesThePumpItsWinterFlowAndDrop) {
  NetworkBuilder net;
  net.Unit(net.Add("ANT", "ANT", 6.0f), 2000, 500);
  WinterStudy s(net.sections());
  ASSERT_EQ(s.summer.size(), 1u);
  ASSERT_EQ(s.summerCircuit, "  1-");
  ASSERT_EQ(s.summerHead, s.summer[0].TotalDrop);

  // Summer values in winter: the summer results.
  ASSERT_EQ(s.Run(), WinterOutcome::Written);
  ExpectSameResults(s.Winter(), s.summer);
  EXPECT_EQ(s.state.PumpHeadMM, s.summerHead);
  EXPECT_EQ(s.state.CriticalCircuit, "  1-");

  s.units = {{1, 8.0f, 1200.0f, 900.0f}};
  ASSERT_EQ(s.Run(), WinterOutcome::Written);
  const std::vector<SectionRecord> winter = s.Winter();
  ASSERT_EQ(winter.size(), 1u);
  const SectionRecord& w = winter[0];
  EXPECT_EQ(w.WaterFlow, 1200.0f);
  EXPECT_EQ(w.Length, 8.0f);
  EXPECT_GT(w.TotalDrop, 900.0f);  // the exchanger's own drop and the pipe's
  EXPECT_LT(w.TotalDrop, s.summer[0].TotalDrop + 400.0f);
  EXPECT_FLOAT_EQ(w.PAR, 1.2f);
  EXPECT_EQ(w.DP, w.TotalDrop);
  EXPECT_EQ(w.AvaiPres, 0);
  EXPECT_EQ(s.state.PumpHeadMM, w.TotalDrop);
  EXPECT_FLOAT_EQ(s.state.PumpHead, w.TotalDrop / 1000);
  EXPECT_FLOAT_EQ(s.state.PumpFlow, 1.2f);
  EXPECT_EQ(s.state.CriticalCircuit, "  1-");
  EXPECT_EQ(s.Sections(), s.summer);

  // Shown again from the file: the same values.
  s.state.PumpHeadMM = s.summerHead;
  s.state.CriticalCircuit.clear();
  ASSERT_TRUE(TakeWinterCircuitValues(s.state, s.presenter, winter, s.units));
  EXPECT_EQ(s.state.PumpHeadMM, w.TotalDrop);
  EXPECT_EQ(s.state.CriticalCircuit, "  1-");
}

TEST(CalculateWinter, TheViscosityIsTakenAtTheWholeDegreeOfTheWinterTemperature) {
  struct Case {
    float winter;
    float taken;
  };
  for (Case c : {Case{50.4f, 50}, Case{45.5f, 45}, Case{45.6f, 46}}) {
    WinterStudy s;
    s.state.MeanTemperature = c.winter;
    ASSERT_EQ(s.Run(), WinterOutcome::Written) << c.winter;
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
      {"a unit on a section that does not exist", [](WinterStudy& s) { s.units.push_back({777, 5, 300, 1200}); },
       status::kRefused},
      {"a fluid given for another temperature",
       [](WinterStudy& s) {
         LiquidRecord glycol = DefaultFluids()[1];
         glycol.FluidTemp = 20;
         RecordFile<LiquidRecord>(s.state.WorkFile(workfile::kLiquid)).ReplaceAll({glycol});
         s.state.LiquidName = TrimBlanks(glycol.FluidName);
       },
       status::kFluidMismatch},
      {"a unit without winter flow", [](WinterStudy& s) { s.units.back().flow = 0; }, status::kCalcFault},
      {"a winter flow that is not a number",
       [](WinterStudy& s) { s.units[1].flow = std::numeric_limits<float>::quiet_NaN(); }, status::kRefused},
      {"a negative winter length", [](WinterStudy& s) { s.units[0].length = -3; }, status::kRefused},
      {"a damaged summer section file",
       [](WinterStudy& s) { s.dir.WriteBytes(workfile::kSections, s.dir.ReadBytes(workfile::kSections) + "x"); },
       status::kRefused},
  };
  for (const Case& c : cases) {
    WinterStudy s;
    s.dir.WriteBytes(workfile::kWinter, "previous winter results");
    c.spoil(s);
    EXPECT_EQ(s.Run(), WinterOutcome::Stopped) << c.what;
    EXPECT_EQ(s.state.StatusCode, c.status) << c.what;
    EXPECT_EQ(s.dir.ReadBytes(workfile::kWinter), "previous winter results") << c.what;
    EXPECT_FALSE(s.presenter.shown.empty()) << c.what;
  }
}

TEST(WinterFileMismatch, AWinterFileHoldsOnlyForTheNetworkAndSizesItWasCalculatedOn) {
  WinterStudy s(ChainedUnitsNetwork());
  s.units[2].length = 9;  // a unit's own winter length does not change the network
  ASSERT_EQ(s.Run(), WinterOutcome::Written);
  const std::vector<SectionRecord> winter = s.Winter();
  struct Case {
    const char* change;
    void (*apply)(std::vector<SectionRecord>&);
    std::optional<int> mismatch;
  };
  const Case cases[] = {
      {"none", [](std::vector<SectionRecord>&) {}, std::nullopt},
      {"another size on section 3", [](std::vector<SectionRecord>& r) { r[2].InDiameter += 5; }, 3},
      {"another size label on section 2", [](std::vector<SectionRecord>& r) { r[1].NomiDiam = "DN100"; }, 2},
      {"a longer pipe without a unit", [](std::vector<SectionRecord>& r) { r[4].Length += 1; }, 5},
      {"a valve more on section 6", [](std::vector<SectionRecord>& r) { r[5].GateValve += 1; }, 6},
      {"a renamed section", [](std::vector<SectionRecord>& r) { r[0].Name = MakeSectionName("ANT", "9"); }, 1},
      {"a unit moved from section 4 to section 5",
       [](std::vector<SectionRecord>& r) { std::swap(r[3].SomaDrop, r[4].SomaDrop); }, 4},
      {"a section more", [](std::vector<SectionRecord>& r) { r.push_back(r.back()); }, 7},
      {"a section less", [](std::vector<SectionRecord>& r) { r.pop_back(); }, 6},
  };
  for (const Case& c : cases) {
    std::vector<SectionRecord> summer = s.summer;
    c.apply(summer);
    EXPECT_EQ(WinterFileMismatch(summer, winter), c.mismatch) << c.change;
  }
}

}  // namespace
}  // namespace flumen
