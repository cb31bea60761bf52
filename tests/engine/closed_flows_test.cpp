// The closed-system distribution, its flow report and the rebuild of the terminal units.
#include <gtest/gtest.h>

#include <map>

#include "common/messages.h"
#include "engine/flow_distribution.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::NetworkBuilder;
using testing::TableFlows;
using testing::TempFolder;

const std::string kRule(73, '=');

// ANT -> 1 -> 2 -> [unit 500 on 2/3] -> 3 -> 4 -> ANT.
NetworkBuilder FiveSectionLoop() {
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Add("1", "2");
  net.Unit(net.Add("2", "3"), 500, 1200);
  net.Add("3", "4");
  net.Add("4", "ANT");
  return net;
}

// Two supply branches from node 1; units on 2/20, 3/30, 3/31 and 4/40; the returns merge at 20.
NetworkBuilder TwoPipeNetwork() {
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Add("1", "2");
  net.Unit(net.Add("2", "20"), 100, 500);
  net.Add("2", "3");
  net.Unit(net.Add("3", "30"), 200, 500);
  net.Unit(net.Add("3", "31"), 300, 500);
  net.Add("30", "31");
  net.Add("31", "20");
  net.Add("1", "4");
  net.Unit(net.Add("4", "40"), 400, 500);
  net.Add("40", "20");
  net.Add("20", "ANT");
  return net;
}

struct Fixture : testing::StudyFixture {

  bool Distribute(const NetworkBuilder& net) {
    net.FillTables(state);
    return WriteSectionsFlows(state, presenter);
  }
};

TEST(WriteSectionsFlows, CarriesTheUnitFlowRoundItsCircuitAndReportsTheReturnSections) {
  Fixture f;
  ASSERT_TRUE(f.Distribute(FiveSectionLoop()));
  EXPECT_EQ(TableFlows(f.state), (std::vector<double>{500, 500, 500, 500, 500}));
  EXPECT_EQ(f.dir.ReadBytes("SectionsFlows.txt"),
            kRule + "\n"
                    "Το Σώμα < 3 >, με κόμβους :   2/3   και παροχή : 500 [Lit/h],\n"
                    "επηρεάζει τα εξής τμήματα του Σωληνοδικτύου :\n"
                    "- 4 -> κόμβοι:   3/4  , μεταβάλλοντας την παροχή του σε :  500 [Lit/h]\n"
                    "- 5 -> κόμβοι:   4/ANT, μεταβάλλοντας την παροχή του σε :  500 [Lit/h]\n" +
                kRule + "\n");
}

TEST(WriteSectionsFlows, SharedSectionsCarryTheSumAndTheReportShowsTheRunningTotal) {
  Fixture f;
  f.state.DecimalChar = ',';  // Greek separators: the table writes "250,5", the report "750.5"
  f.state.ThousandsChar = '.';
  NetworkBuilder net = FiveSectionLoop();
  net.Unit(net.Add("2", "4"), 250.5f, 800);  // a second unit between nodes 2 and 4
  ASSERT_TRUE(f.Distribute(net));
  EXPECT_EQ(TableFlows(f.state), (std::vector<double>{750.5, 750.5, 500, 500, 750.5, 250.5}));
  std::string report = f.dir.ReadBytes("SectionsFlows.txt");
  EXPECT_NE(report.find("Το Σώμα < 6 >, με κόμβους :   2/4   και παροχή : 250,5 [Lit/h],\n"
                        "επηρεάζει τα εξής τμήματα του Σωληνοδικτύου :\n"
                        "- 5 -> κόμβοι:   4/ANT, μεταβάλλοντας την παροχή του σε :  750.5 [Lit/h]\n"),
            std::string::npos)
      << report;
}

TEST(WriteSectionsFlows, ConservesTheFlowAtEveryNode) {
  Fixture f;
  ASSERT_TRUE(f.Distribute(TwoPipeNetwork()));
  std::vector<double> flows = TableFlows(f.state);
  EXPECT_EQ(flows, (std::vector<double>{1000, 600, 100, 500, 200, 300, 200, 500, 400, 400, 400, 1000}));
  std::map<std::string, double> in, out;
  for (size_t row = 0; row < flows.size(); ++row) {
    const std::string& name = f.state.SectionTable[row][1];
    out[TrimBlanks(FirstSectionField(name))] += flows[row];
    in[TrimBlanks(SecondSectionField(name))] += flows[row];
  }
  for (const auto& [node, leaving] : out) EXPECT_DOUBLE_EQ(in[node], leaving) << "node " << node;
  EXPECT_DOUBLE_EQ(out["ANT"], 1000);
}

TEST(WriteSectionsFlows, AUnitBesideThePumpWalksOnlyTheOtherSide) {
  Fixture f;
  NetworkBuilder net;
  net.Unit(net.Add("ANT", "1"), 300, 900);  // leaves the pump: no supply walk
  net.Add("1", "2");
  net.Unit(net.Add("2", "ANT"), 200, 900);  // enters the pump: no return walk
  net.Add("1", "3");
  net.Add("3", "2");
  ASSERT_TRUE(f.Distribute(net));
  // 300 goes 1 -> 2 -> ANT through the first section that starts at 1; 200 comes from ANT via 1 -> 2.
  EXPECT_EQ(TableFlows(f.state), (std::vector<double>{500, 500, 500, 0, 0}));
  EXPECT_EQ(f.state.SectionTable[3][2], "");
}

TEST(WriteSectionsFlows, FailsUnlessExactlyOneSectionEndsAtThePump) {
  for (int endings : {0, 2}) {
    Fixture f;
    NetworkBuilder net = FiveSectionLoop();
    net[5].Name = endings == 0 ? MakeSectionName("4", "5") : net[5].Name;
    if (endings == 2) net.Add("3", "ANT");
    f.state.StatusCode = 0;
    EXPECT_FALSE(f.Distribute(net));
    EXPECT_EQ(f.state.StatusCode, 1);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "SectionsFlows.txt"));
  }
}

TEST(WriteSectionsFlows, AWalkThatFindsNoWayOnStopsAndNamesItsNode) {
  NetworkBuilder missingReturn = FiveSectionLoop();
  missingReturn[4].Name = MakeSectionName("3", "7");  // nothing starts at 7
  NetworkBuilder missingSupply = FiveSectionLoop();
  missingSupply[2].Name = MakeSectionName("1", "9");  // nothing ends at 2
  for (auto [net, node] : {std::pair{missingReturn, 7}, std::pair{missingSupply, 2}}) {
    Fixture f;
    EXPECT_FALSE(f.Distribute(net));
    EXPECT_EQ(f.state.StatusCode, node);
    // The report keeps what was written before the walk stopped.
    EXPECT_EQ(f.dir.ReadBytes("SectionsFlows.txt").rfind(kRule + "\nΤο Σώμα < 3 >", 0), 0u);
  }
}

TEST(WriteSectionsFlows, AWalkRoundALoopEndsAtTheBoundOnALoopNode) {
  Fixture f;
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Unit(net.Add("1", "3"), 500, 100);
  net.Add("3", "4");
  net.Add("4", "3");  // 3 -> 4 -> 3 -> ... never reaches the pump
  net.Add("5", "ANT");
  EXPECT_FALSE(f.Distribute(net));
  EXPECT_TRUE(f.state.StatusCode == 3 || f.state.StatusCode == 4) << f.state.StatusCode;
}

TEST(WriteSectionsFlows, AUnitGoesOnTheFirstSectionOfItsNumberWhereverTheTableHoldsIt) {
  // The rows are numbered out of order and 3 twice: the unit "03" is on row 2 (2/3), the first 3.
  Fixture f;
  FiveSectionLoop().FillTables(f.state);
  for (auto [row, number] : {std::pair{0, "9"}, std::pair{1, "8"}, std::pair{3, "3"}, std::pair{4, "7"}})
    f.state.SectionTable[row][0] = number;
  f.state.UnitTable[0][0] = "03";
  ASSERT_TRUE(WriteSectionsFlows(f.state, f.presenter));
  EXPECT_NE(f.dir.ReadBytes("SectionsFlows.txt").find("Το Σώμα < 03 >, με κόμβους :   2/3   και"), std::string::npos);

  // A unit on a number no section has stops the distribution without a node.
  Fixture g;
  FiveSectionLoop().FillTables(g.state);
  g.state.UnitTable[0][0] = "6";
  EXPECT_FALSE(WriteSectionsFlows(g.state, g.presenter));
  EXPECT_EQ(g.state.StatusCode, 1);
}

TEST(WriteSectionsFlows, ALongReportKeepsEveryLineWithWholeFractionalAndNegativeFlows) {
  // ANT -> 1 -> [units on 1/2] -> 2 -> 3 -> ... -> 40 -> ANT: every unit lists the 39 sections of
  // the return, so the report runs to many kilobytes.
  constexpr int kLast = 40;
  Fixture f;
  NetworkBuilder net;
  net.Add("ANT", "1");
  const std::vector<float> unitFlows = {1200, 0.25f, -1500.25f};
  std::vector<int> unitSections;
  for (size_t u = 0; u < unitFlows.size(); ++u) unitSections.push_back(net.Add("1", "2"));
  for (int node = 2; node < kLast; ++node) net.Add(std::to_string(node), std::to_string(node + 1));
  net.Add(std::to_string(kLast), "ANT");
  for (size_t u = 0; u < unitFlows.size(); ++u) net.Unit(unitSections[u], unitFlows[u], 100);
  ASSERT_TRUE(f.Distribute(net));

  // Not negative with a blank before it; "." as decimal character.
  const std::vector<std::string> runningTotals = {" 1200", " 1200.25", "-300"};
  std::string expected = kRule + "\n";
  for (size_t u = 0; u < unitFlows.size(); ++u) {
    expected += "Το Σώμα < " + std::to_string(unitSections[u]) + " >, με κόμβους :   1/2   και παροχή : " +
                f.state.UnitTable[u][1] + " [Lit/h],\nεπηρεάζει τα εξής τμήματα του Σωληνοδικτύου :\n";
    for (int node = 2; node <= kLast; ++node) {
      const int number = static_cast<int>(unitFlows.size()) + node;
      expected += "- " + std::to_string(number) + " -> κόμβοι: " + StoredSectionName(net[number].Name) +
                  ", μεταβάλλοντας την παροχή του σε : " + runningTotals[u] + " [Lit/h]\n";
    }
    expected += kRule + "\n";
  }
  const std::string report = f.dir.ReadBytes("SectionsFlows.txt");
  EXPECT_GT(report.size(), 8000u);
  EXPECT_EQ(report, expected);
  EXPECT_EQ(f.state.SectionTable[0][2], "-300");
  EXPECT_EQ(f.state.SectionTable[2][2], ".25");
}

TEST(WriteSectionsFlows, ALineOfAnyLengthIsReportedWhole) {
  // The table is input: a number text far longer than any the program writes still gives its
  // whole line, between lines of the usual length.
  Fixture f;
  FiveSectionLoop().FillTables(f.state);
  const std::string longNumber = std::string(70, '0') + "4";
  f.state.SectionTable[3][0] = longNumber;
  // A unit's flow text longer than the report's buffer.
  const std::string longFlow = std::string(70000, '0') + "500";
  f.state.UnitTable[0][1] = longFlow;
  ASSERT_TRUE(WriteSectionsFlows(f.state, f.presenter));
  const std::string report = f.dir.ReadBytes("SectionsFlows.txt");
  EXPECT_NE(report.find(" και παροχή : " + longFlow + " [Lit/h],\n"), std::string::npos);
  EXPECT_NE(report
                .find("επηρεάζει τα εξής τμήματα του Σωληνοδικτύου :\n"
                      "- " + longNumber + " -> κόμβοι:   3/4  , μεταβάλλοντας την παροχή του σε :  500 [Lit/h]\n"
                      "- 5 -> κόμβοι:   4/ANT, μεταβάλλοντας την παροχή του σε :  500 [Lit/h]\n" + kRule),
            std::string::npos);
}

TEST(RebuildTerminalUnits, RebuildsUnitsAndWritesTheDistributedFlowsIntoEverySection) {
  Fixture f;
  NetworkBuilder net = TwoPipeNetwork();
  CalcWorkspace w = net.Workspace();
  w.units.pop_back();  // the unit file lost a unit since the last rebuild
  net.FillTables(f.state);
  f.state.UnitCount = 4;
  f.state.MaterialClass = "STEEL";
  f.state.MeanTemperature = 80;
  f.state.MeanVelocity = 0.8f;
  f.state.NamesCheckPending = true;

  ASSERT_TRUE(RebuildTerminalUnits(f.state, f.presenter, w));
  EXPECT_TRUE(f.state.DataChanged);
  EXPECT_EQ(w.units, net.Units());
  EXPECT_TRUE(w.unitsChanged && w.sectionsChanged);
  EXPECT_FLOAT_EQ(f.state.PumpFlow, 1.0f);
  std::vector<float> flows;
  for (const SectionRecord& s : w.sections) {
    flows.push_back(s.WaterFlow);
    EXPECT_EQ(s.Material, "STEEL");
    EXPECT_EQ(s.MeanTemp, 80);
    EXPECT_EQ(s.TOT, 12);
    EXPECT_FLOAT_EQ(s.PAR, 1.0f);
    EXPECT_EQ(s.Outlets, 4);
    EXPECT_EQ(s.KLEIS, 1);
    EXPECT_EQ(s.ANOIK, 0);
  }
  EXPECT_EQ(flows, (std::vector<float>{1000, 600, 100, 500, 200, 300, 200, 500, 400, 400, 400, 1000}));
  EXPECT_EQ(w.sections[4].SomaDrop, 500);
  EXPECT_EQ(w.sections[3].SomaDrop, 0);
  EXPECT_FALSE(f.state.NamesCheckPending);  // the node check ran and found nothing
  EXPECT_TRUE(f.presenter.shown.empty());
}

TEST(RebuildTerminalUnits, AfterTheDistributionOnlyAChangedUnitOrSectionIsDistributedAgain) {
  enum class Change { None, UnitFlow, SectionName };
  for (Change change : {Change::None, Change::UnitFlow, Change::SectionName}) {
    Fixture f;
    NetworkBuilder net = TwoPipeNetwork();
    CalcWorkspace w = net.Workspace();
    ASSERT_TRUE(f.Distribute(net));
    std::filesystem::remove(f.dir / "SectionsFlows.txt");
    if (change == Change::UnitFlow) w.sections[2].WaterFlow = 150;  // the unit on 2/20
    if (change == Change::SectionName) w.sections[10].Name = MakeSectionName("41", "20");  // nothing leaves 40

    const bool rebuilt = RebuildTerminalUnits(f.state, f.presenter, w, true);
    EXPECT_EQ(rebuilt, change != Change::SectionName);
    // The report is made again only by a new distribution: one that succeeds leaves it waiting
    // for the results it goes in with, one that fails puts what it wrote in place at once.
    EXPECT_EQ(static_cast<bool>(w.flowReport), change == Change::UnitFlow);
    EXPECT_EQ(std::filesystem::exists(f.dir / "SectionsFlows.txt"), change == Change::SectionName);
    if (change == Change::SectionName) {
      EXPECT_EQ(f.presenter.Codes(), std::vector<int>{2004});
      continue;
    }
    const float extra = change == Change::UnitFlow ? 50 : 0;
    std::vector<float> flows;
    for (const SectionRecord& s : w.sections) flows.push_back(s.WaterFlow);
    EXPECT_EQ(flows, (std::vector<float>{1000 + extra, 600 + extra, 100 + extra, 500, 200, 300, 200, 500, 400,
                                         400, 400, 1000 + extra}));
  }
}

// Units in series on one pipe (a one-pipe loop): a unit's section carries the flows of the others
// too, and keeps its own unit's flow apart in HeightDiff, so that the rebuild of every later
// calculation takes the units as they were entered: the same flows, unit file and pump each time.
// Every other section, and every section of a network without units in series, keeps HeightDiff
// 0. A study saved before the own flow was kept (HeightDiff 0) takes its sections' flows as its
// units', as it always did.
TEST(RebuildTerminalUnits, UnitsInSeriesKeepTheirOwnFlowsAndRebuildTheSameEveryTime) {
  auto loop = [](std::vector<float> units) {
    NetworkBuilder net;
    net.Add("ANT", "1");
    int node = 1;
    for (float flow : units) {
      net.Unit(net.Add(std::to_string(node), std::to_string(node + 1)), flow, 1000);
      ++node;
    }
    net.Add(std::to_string(node), "ANT");
    return net;
  };
  NetworkBuilder beside;  // 1/2 and 2/3 in series, 1/3 beside them
  beside.Add("ANT", "1");
  beside.Unit(beside.Add("1", "2"), 100, 1000);
  beside.Unit(beside.Add("2", "3"), 200, 1000);
  beside.Unit(beside.Add("1", "3"), 400, 1000);
  beside.Add("3", "ANT");
  NetworkBuilder savedCalculated = loop({100, 200});  // the distribution's flows, and no own flow kept
  for (int n = 1; n <= 4; ++n) savedCalculated[n].WaterFlow = 300;

  struct Case {
    const char* what;
    NetworkBuilder net;
    std::vector<float> flows, kept;  // every section's WaterFlow and HeightDiff
    std::vector<float> units;        // the unit file's flows
    float pump;                      // m³/h
  };
  const Case cases[] = {
      {"two units in series", loop({100, 200}), {300, 300, 300, 300}, {0, 100, 200, 0}, {100, 200}, 0.3f},
      {"three units in series", loop({100, 200, 300}), {600, 600, 600, 600, 600}, {0, 100, 200, 300, 0},
       {100, 200, 300}, 0.6f},
      {"units in series beside a parallel one", beside, {700, 300, 300, 400, 700}, {0, 100, 200, 0, 0},
       {100, 200, 400}, 0.7f},
      {"parallel units only", TwoPipeNetwork(), {1000, 600, 100, 500, 200, 300, 200, 500, 400, 400, 400, 1000},
       std::vector<float>(12, 0), {100, 200, 300, 400}, 1.0f},
      {"saved before, calculated", savedCalculated, {600, 600, 600, 600}, {0, 300, 300, 0}, {300, 300}, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    CalcWorkspace w = c.net.Workspace();
    for (int calculation = 1; calculation <= 3; ++calculation) {
      SCOPED_TRACE(calculation);
      // As the calculate command: the second and later distribute the unit table first.
      bool distributed = calculation > 1;
      if (distributed) {
        BuildSectionTable(f.state, w);
        ASSERT_TRUE(WriteSectionsFlows(f.state, f.presenter));
      }
      ASSERT_TRUE(RebuildTerminalUnits(f.state, f.presenter, w, distributed));
      std::vector<float> flows, kept, units;
      for (const SectionRecord& s : w.sections) flows.push_back(s.WaterFlow), kept.push_back(s.HeightDiff);
      for (const SectionRecord& u : w.units) {
        units.push_back(u.WaterFlow);
        EXPECT_EQ(u.HeightDiff, 0);
      }
      EXPECT_EQ(flows, c.flows);
      EXPECT_EQ(kept, c.kept);
      EXPECT_EQ(units, c.units);
      EXPECT_FLOAT_EQ(f.state.PumpFlow, c.pump);
      EXPECT_EQ(f.state.UnitTable.size(), c.units.size());
      for (size_t u = 0; u < c.units.size(); ++u) EXPECT_EQ(ParseNumber(f.state, f.state.UnitTable[u][1]), c.units[u]);
    }
    EXPECT_TRUE(f.presenter.shown.empty());
  }
}

TEST(RebuildTerminalUnits, ABrokenOrCyclicNetworkEndsWithAMessageNamingTheNode) {
  NetworkBuilder broken = FiveSectionLoop();
  broken[4].Name = MakeSectionName("3", "7");
  NetworkBuilder cyclic = FiveSectionLoop();
  cyclic[5].Name = MakeSectionName("4", "3");  // 3 -> 4 -> 3 ...
  cyclic.Add("5", "ANT");
  for (auto [net, node] : {std::pair{broken, "< Κόμβου Νο : 7 >"}, std::pair{cyclic, "< Κόμβου Νο : "}}) {
    Fixture f;
    CalcWorkspace w = net.Workspace();
    net.FillTables(f.state);
    EXPECT_FALSE(RebuildTerminalUnits(f.state, f.presenter, w));
    EXPECT_EQ(f.presenter.Codes(), std::vector<int>{2004});
    EXPECT_NE(f.presenter.shown[0].text.find(node), std::string::npos);
    EXPECT_EQ(f.state.StatusCode, status::kRefused);
  }
}

TEST(RebuildTerminalUnits, ASingleSectionNetworkSkipsTheDistribution) {
  Fixture f;
  NetworkBuilder net;
  net.Unit(net.Add("ANT", "ANT"), 1500, 2000);
  CalcWorkspace w = net.Workspace();
  net.FillTables(f.state);
  ASSERT_TRUE(RebuildTerminalUnits(f.state, f.presenter, w));
  EXPECT_TRUE(f.state.SingleBranch);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "SectionsFlows.txt"));
  EXPECT_EQ(w.sections[0].WaterFlow, 1500);
  EXPECT_FLOAT_EQ(f.state.PumpFlow, 1.5f);
}

}  // namespace
}  // namespace flumen
