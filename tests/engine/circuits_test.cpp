// Circuit texts, the closed and open circuit stages: critical circuit, pump and available
// pressures, on section drops given by hand.
#include <gtest/gtest.h>

#include <map>

#include "engine/circuits.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::NetworkBuilder;
using testing::StudyFixture;

// Drops by section number, given by hand.
void SetDrops(NetworkBuilder& net, const std::vector<float>& drops) {
  for (size_t i = 0; i < drops.size(); ++i) net[static_cast<int>(i) + 1].TotalDrop = drops[i];
}

std::vector<float> AvailablePressures(const std::vector<SectionRecord>& sections) {
  std::vector<float> values;
  for (const SectionRecord& s : sections) values.push_back(s.AvaiPres);
  return values;
}

struct CircuitStudy : StudyFixture {
  std::vector<SectionRecord> sections;

  bool Closed(const NetworkBuilder& net) {
    state.IsClosedSystem = true;
    net.FillTables(state);
    sections = net.sections();
    return BalanceClosedCircuits(state, presenter, sections, state.UnitTable);
  }
  bool Open(const NetworkBuilder& net, CircuitMethod method = CircuitMethod::A) {
    state.IsOpenSystem = true;
    net.FillTables(state);
    sections = net.sections();
    return CalcOpenCircuits(state, presenter, sections, method);
  }
};

TEST(CircuitText, FieldsAreSectionNumbersRightAlignedInThreeCharactersWithADash) {
  EXPECT_EQ(CircuitField(1), "  1-");
  EXPECT_EQ(CircuitField(12), " 12-");
  EXPECT_EQ(CircuitField(999), "999-");
  EXPECT_EQ(CircuitText({1, 3, 12}), "  1-  3- 12-");
  EXPECT_EQ(CircuitSections("  1-  3- 12-999-"), (std::vector<int>{1, 3, 12, 999}));
  EXPECT_TRUE(CircuitSections("").empty());
  // A field that is no section number reads as 0, blanks around a number do not count, and a
  // piece shorter than a field is no field.
  EXPECT_EQ(CircuitSections("ANT-   - 1 -12x-  7-12"), (std::vector<int>{0, 0, 1, 0, 7}));
}

// Two supply branches from node 1; units A on 2/20 (critical), B on 3/30 and C on 3/31; C's
// return joins B's at node 30 after B's unit section, which comes first in the file.
//   1 ANT/1   2 1/2   3 1/3   4 3/30 (B)   5 2/20 (A)   6 30/40   7 20/40   8 40/ANT
//   9 3/31 (C)   10 31/30
NetworkBuilder BranchedClosedNetwork() {
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Add("1", "2");
  net.Add("1", "3");
  net.Unit(net.Add("3", "30"), 400, 35);
  net.Unit(net.Add("2", "20"), 500, 95);
  net.Add("30", "40");
  net.Add("20", "40");
  net.Add("40", "ANT");
  net.Unit(net.Add("3", "31"), 300, 55);
  net.Add("31", "30");
  SetDrops(net, {10, 20, 20, 40, 100, 5, 5, 7, 60, 4});
  return net;
}

TEST(BalanceClosedCircuits, CriticalCircuitPumpAndEverySectionsAvailablePressureInFlowOrder) {
  CircuitStudy s;
  ASSERT_TRUE(s.Closed(BranchedClosedNetwork()));
  EXPECT_EQ(s.state.UnitCircuits,
            (std::vector<std::string>{"  1-  3-  4-  6-  8-", "  1-  2-  5-  7-  8-", "  1-  3-  9- 10-  6-  8-"}));
  EXPECT_EQ(s.state.CriticalCircuit, "  1-  2-  5-  7-  8-");
  EXPECT_FLOAT_EQ(s.state.PumpHeadMM, 142);
  EXPECT_FLOAT_EQ(s.state.PumpHead, 0.142f);
  // Section 6 (30/40) follows section 10, the return without a unit that ends at node 30, although
  // it comes later in the file than unit B's section; section 10 follows unit C's own section,
  // the only one ending at node 31.
  EXPECT_EQ(AvailablePressures(s.sections), (std::vector<float>{132, 112, 112, 72, 12, 43, 7, 0, 52, 48}));
  for (const SectionRecord& r : s.sections) {
    EXPECT_FLOAT_EQ(r.DP, 142);
    EXPECT_FLOAT_EQ(r.PAR, 1.2f);
  }
  EXPECT_EQ(s.state.CurrentSection, 11);
}

TEST(BalanceClosedCircuits, TheSameNetworkInAnotherRecordOrderGivesTheSameResults) {
  NetworkBuilder stored = BranchedClosedNetwork();
  CircuitStudy first;
  ASSERT_TRUE(first.Closed(stored));
  // Every record after the first in reverse order, the drops going with their sections.
  NetworkBuilder reversed;
  reversed.Add("ANT", "1");
  for (int n = 10; n >= 2; --n) {
    const SectionRecord& s = stored[n];
    int added = reversed.Add(FirstSectionCode(s.Name), SecondSectionCode(s.Name));
    reversed[added].TotalDrop = s.TotalDrop;
    if (s.SomaDrop != 0) reversed.Unit(added, s.WaterFlow, s.SomaDrop);
  }
  reversed[1].TotalDrop = stored[1].TotalDrop;
  CircuitStudy second;
  ASSERT_TRUE(second.Closed(reversed));

  std::map<std::string, float> byName;
  for (const SectionRecord& r : first.sections) byName[r.Name] = r.AvaiPres;
  for (const SectionRecord& r : second.sections) EXPECT_FLOAT_EQ(r.AvaiPres, byName[r.Name]) << r.Name;
  EXPECT_FLOAT_EQ(second.state.PumpHeadMM, first.state.PumpHeadMM);
  // The critical circuit runs through the same sections, numbered as they are stored.
  std::vector<std::string> firstNames, secondNames;
  for (int c : CircuitSections(first.state.CriticalCircuit)) firstNames.push_back(first.sections[c - 1].Name);
  for (int c : CircuitSections(second.state.CriticalCircuit)) secondNames.push_back(second.sections[c - 1].Name);
  EXPECT_EQ(secondNames, firstNames);
}

TEST(BalanceClosedCircuits, PumpHeadIsRoundedToTenThousandthsOfAMillimetre) {
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Unit(net.Add("1", "2"), 1000, 20);
  net.Add("2", "ANT");
  SetDrops(net, {100, 23.45678f, 0});
  CircuitStudy s;
  ASSERT_TRUE(s.Closed(net));
  EXPECT_FLOAT_EQ(s.state.PumpHeadMM, 123.4568f);
  EXPECT_FLOAT_EQ(s.state.PumpHead, 0.1234568f);
  for (const SectionRecord& r : s.sections) EXPECT_FLOAT_EQ(r.DP, 123.4568f);
  EXPECT_EQ(AvailablePressures(s.sections), (std::vector<float>{23.46f, 0, 0}));
}

TEST(BalanceClosedCircuits, OfTwoEquallyDemandingCircuitsTheFirstUnitsIsCritical) {
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Unit(net.Add("1", "3"), 200, 10);
  net.Unit(net.Add("1", "2"), 200, 10);
  net.Add("2", "3");
  net.Add("3", "ANT");
  SetDrops(net, {10, 50, 30, 20, 5});
  CircuitStudy s;
  ASSERT_TRUE(s.Closed(net));
  EXPECT_EQ(s.state.UnitCircuits, (std::vector<std::string>{"  1-  2-  5-", "  1-  3-  4-  5-"}));
  EXPECT_EQ(s.state.CriticalCircuit, "  1-  2-  5-");
  EXPECT_FLOAT_EQ(s.state.PumpHeadMM, 65);
}

TEST(BuildClosedCircuits, LeavesTheSectionsOffTheCriticalCircuitAsTheyWere) {
  NetworkBuilder net = BranchedClosedNetwork();
  for (int n = 1; n <= 10; ++n) net[n].AvaiPres = -1;
  CircuitStudy s;
  s.state.IsClosedSystem = true;
  net.FillTables(s.state);
  s.sections = net.sections();
  ASSERT_TRUE(BuildClosedCircuits(s.state, s.presenter, s.sections, s.state.UnitTable));
  EXPECT_EQ(AvailablePressures(s.sections), (std::vector<float>{132, 112, -1, -1, 12, -1, 7, 0, -1, -1}));
  EXPECT_FLOAT_EQ(s.sections[3].DP, 142);
}

// The example of the open stage: sections 1 (fed by the pump), 2 and 3 (both fed by 1); an
// outlet on 2 (flow pressure 0.5 m w.g., 3 m high) and one on 3 (1.0 m w.g., at the pump's
// height); drops 100, 200 and 300 mm w.g.
NetworkBuilder OpenExample() {
  NetworkBuilder net;
  net.Add("1", "ANT");
  net.Unit(net.Add("2", "1"), 600, 0.5f);
  net.Unit(net.Add("3", "1"), 900, 1.0f);
  net[2].HeightDiff = 3;
  SetDrops(net, {100, 200, 300});
  return net;
}

TEST(CalcOpenCircuits, TheHighestOutletIsServed) {
  CircuitStudy s;
  ASSERT_TRUE(s.Open(OpenExample()));
  EXPECT_EQ(s.state.UnitCircuits, (std::vector<std::string>{"  1-  2-", "  1-  3-"}));
  // Outlet 2 needs 100 + 200 + 500 + 3000 (its lift), outlet 3 100 + 300 + 1000.
  EXPECT_EQ(s.state.CriticalCircuit, "  1-  2-");
  EXPECT_FLOAT_EQ(s.state.PumpHeadMM, 4300);
  EXPECT_FLOAT_EQ(s.state.PumpHead, 4.3f);
  // Outlet 2 keeps its flow pressure and the 500 mm reserve.
  EXPECT_EQ(AvailablePressures(s.sections), (std::vector<float>{4200, 1000, 3900}));
  for (const SectionRecord& r : s.sections) {
    EXPECT_FLOAT_EQ(r.DP, 4300);
    EXPECT_FLOAT_EQ(r.PAR, 1.5f);
  }
}

TEST(CalcOpenCircuits, ASectionStoredBeforeItsFeedingSectionGetsTheSameResults) {
  // The example with outlet 3 fed through an intermediate section, stored before it.
  NetworkBuilder pumpFirst;
  pumpFirst.Add("1", "ANT");
  pumpFirst.Unit(pumpFirst.Add("2", "1"), 600, 0.5f);
  pumpFirst.Add("3", "1");
  pumpFirst.Unit(pumpFirst.Add("4", "3"), 900, 1.0f);
  pumpFirst[4].HeightDiff = 2;
  SetDrops(pumpFirst, {100, 200, 50, 300});
  NetworkBuilder fedLater;
  fedLater.Add("1", "ANT");
  fedLater.Unit(fedLater.Add("2", "1"), 600, 0.5f);
  fedLater.Unit(fedLater.Add("3", "4"), 900, 1.0f);
  fedLater.Add("4", "1");
  fedLater[3].HeightDiff = 2;
  SetDrops(fedLater, {100, 200, 300, 50});

  CircuitStudy a, b;
  ASSERT_TRUE(a.Open(pumpFirst));
  ASSERT_TRUE(b.Open(fedLater));
  EXPECT_EQ(AvailablePressures(a.sections), (std::vector<float>{3850, 3650, 3800, 1500}));
  EXPECT_EQ(AvailablePressures(b.sections), (std::vector<float>{3850, 3650, 1500, 3800}));
  EXPECT_EQ(b.state.CriticalCircuit, "  1-  4-  3-");
  EXPECT_FLOAT_EQ(b.state.PumpHeadMM, a.state.PumpHeadMM);
}

TEST(CalcOpenCircuits, PumpHeadRoundingByMethodAndTheFirstOutletOnATie) {
  // One section: drop 1233.56789 + 1000 · 0.001 = 1234.56789 mm w.g., no lift.
  NetworkBuilder net;
  net.Unit(net.Add("1", "ANT"), 500, 0.001f);
  SetDrops(net, {1233.56789f});
  CircuitStudy a, b;
  ASSERT_TRUE(a.Open(net, CircuitMethod::A));
  ASSERT_TRUE(b.Open(net, CircuitMethod::B));
  EXPECT_FLOAT_EQ(a.state.PumpHeadMM, 1734.5679f);
  EXPECT_FLOAT_EQ(a.state.PumpHead, 1.7346f);
  EXPECT_FLOAT_EQ(b.state.PumpHeadMM, 1734.5679f);
  EXPECT_FLOAT_EQ(b.state.PumpHead, 1.7345679f);
  EXPECT_EQ(a.state.CriticalCircuit, "  1-");

  NetworkBuilder tie;
  tie.Add("1", "ANT");
  tie.Unit(tie.Add("2", "1"), 100, 1.0f);
  tie.Unit(tie.Add("3", "1"), 100, 0.5f);
  SetDrops(tie, {10, 100, 600});
  CircuitStudy t;
  ASSERT_TRUE(t.Open(tie));
  EXPECT_EQ(t.state.CriticalCircuit, "  1-  2-");
}

TEST(CircuitStages, WalksThatNeverReachThePumpAndNetworksTooLargeAreRefused) {
  struct Case {
    const char* what;
    bool closed;
    NetworkBuilder net;
  };
  std::vector<Case> cases;
  {
    NetworkBuilder net;  // the return of the unit circles between nodes 2 and 3
    net.Add("ANT", "1");
    net.Unit(net.Add("1", "2"), 100, 10);
    net.Add("2", "3");
    net.Add("3", "2");
    cases.push_back({"closed loop", true, net});
  }
  {
    NetworkBuilder net;  // sections 2 and 3 feed each other
    net.Add("1", "ANT");
    net.Unit(net.Add("2", "3"), 100, 1);
    net.Add("3", "2");
    cases.push_back({"feeding loop", false, net});
  }
  {
    NetworkBuilder net;  // 1000 sections
    net.Add("1", "ANT");
    for (int n = 2; n <= 1000; ++n) net.Add("2", "1");
    net.Unit(2, 100, 1);
    cases.push_back({"1000 sections", false, net});
  }
  for (Case& c : cases) {
    CircuitStudy s;
    EXPECT_FALSE(c.closed ? s.Closed(c.net) : s.Open(c.net)) << c.what;
    EXPECT_EQ(s.state.StatusCode, status::kCalcFault) << c.what;
    ASSERT_EQ(s.presenter.shown.size(), 1u) << c.what;
    EXPECT_EQ(s.presenter.shown[0].title, "  ! !  ΠΡΟΣΟΧΗ : Διακοπή των Υπολογισμών ! ! ") << c.what;
  }
}

}  // namespace
}  // namespace flumen
