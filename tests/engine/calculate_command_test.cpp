// The calculate command: its checks in order, the closed, open and single-exchanger roads, the
// question on existing results, the method dialog and the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "calc_study.h"
#include "engine/circuits.h"
#include "engine/hydraulics.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::GeneratedClosedNetwork;
using testing::GeneratedOpenNetwork;
using testing::NetworkBuilder;
using testing::SmallClosed;
using testing::SmallOpen;

// Runs CalculateCommand on small studies in folders of their own and judges it by the recorded
// boxes and windows, the study state and the section file DATARES.TMP. CommandStudy writes a
// network that calculates as it stands, and a test then spoils files or state; these changes must
// follow the write, which sets the files and entered units anew. Tests that change the network
// itself start from CalcStudy and write afterwards. Refused runs are compared with the section
// file's bytes from before the call, completed ones with flows added up by hand or with a second
// run.
struct CommandStudy : CalcStudy {
  explicit CommandStudy(bool closed) : CalcStudy(closed) { Write(closed ? SmallClosed() : SmallOpen()); }
  std::string SectionFile() const { return dir.ReadBytes("DATARES.TMP"); }
};

TEST(CalculateCommand, ASmallClosedStudyIsCalculatedWrittenAndShownInTheGrid) {
  CommandStudy s(true);
  s.Calculate();
  EXPECT_TRUE(s.presenter.shown.empty());
  EXPECT_EQ(s.ui.resultsShown, 1);
  EXPECT_EQ(s.ui.methodDialogs, 0);
  EXPECT_FALSE(s.ui.waitShown);
  EXPECT_EQ(s.ui.unitPassesEnded, 1);
  EXPECT_TRUE(s.state.ResultsValid);
  EXPECT_TRUE(s.state.DataChanged);
  EXPECT_EQ(s.state.StatusCode, 0);
  // The two units take 400 and 600 l/h; their sum of 1000 l/h is 1.0 in the unit of PumpFlow, a
  // thousand times larger.
  EXPECT_FLOAT_EQ(s.state.PumpFlow, 1.0f);
  std::vector<SectionRecord> results = s.Sections();
  for (const SectionRecord& r : results) {
    EXPECT_GT(r.TotalDrop, 0);
    EXPECT_FLOAT_EQ(r.PAR, 1.0f);
    // The pump head is one value for the network, repeated in every section record.
    EXPECT_EQ(r.DP, s.state.PumpHeadMM);
    EXPECT_EQ(r.INILAMDA, kMethodAStamp);
  }
  // These indexes count from 0: record 1 is section 1/2 with the unit of 400 l/h, and record 0
  // leaves the pump with the whole flow.
  EXPECT_EQ(results[1].WaterFlow, 400);
  EXPECT_EQ(results[0].WaterFlow, 1000);
  // The last record, 3/ANT, ends at the pump, where no pressure is left over.
  EXPECT_EQ(results.back().AvaiPres, 0);
  EXPECT_FALSE(s.dir.ReadBytes("STATIST.TMP").empty());
  EXPECT_FALSE(s.dir.ReadBytes("SectionsFlows.txt").empty());
}

TEST(CalculateCommand, AUnitTableBehindTheSectionFileIsRebuiltAndDistributedAgain) {
  CommandStudy s(true);
  // The section file still says 400 for this unit. The two now disagree, and the file has to win.
  s.state.UnitTable[0][1] = "999";  // left by an earlier entry
  s.Calculate();
  ASSERT_EQ(s.ui.resultsShown, 1);
  EXPECT_EQ(s.state.UnitTable[0][1], "400");
  std::vector<SectionRecord> results = s.Sections();
  EXPECT_EQ(results[0].WaterFlow, 1000);
  // Section 2/3 carries no unit of its own; it gets its 400 l/h from the unit on 1/2 just before
  // it. With the stale 999 the sum at the pump would be wrong too.
  EXPECT_EQ(results[4].WaterFlow, 400);
  EXPECT_NE(s.dir.ReadBytes("SectionsFlows.txt").find("παροχή : 400 [Lit/h]"), std::string::npos);
}

TEST(CalculateCommand, ASmallOpenStudyIsCalculatedByTheChosenMethodAndShownInTheGrid) {
  // Both methods must agree on the flows and the critical circuit; the stamp in INILAMDA tells
  // which of them ran.
  for (bool methodA : {true, false}) {
    CommandStudy s(false);
    s.ui.methodA = methodA;
    s.Calculate();
    EXPECT_TRUE(s.presenter.shown.empty());
    EXPECT_EQ(s.ui.methodDialogs, 1);
    EXPECT_EQ(s.ui.resultsShown, 1);
    EXPECT_TRUE(s.state.ResultsValid);
    std::vector<SectionRecord> results = s.Sections();
    // The four outlets add up to 300 + 250 + 400 + 350 = 1300 l/h, which PAR holds as 1.3.
    EXPECT_EQ(results[0].WaterFlow, 1300);
    EXPECT_FLOAT_EQ(results[0].PAR, 1.3f);
    EXPECT_EQ(results[0].INILAMDA, methodA ? kMethodAStamp : kMethodBStamp);
    // The outlet 6 m high is critical; it keeps its flow pressure and the reserve.
    EXPECT_EQ(s.state.CriticalCircuit, "  1-  3-  6-");
    EXPECT_FLOAT_EQ(results[5].AvaiPres, 2500);
  }
}

// A situation with several faults at once must show one code, that of the check that comes first.
// This is what fixes the order, so a check moved to another place changes the expected codes here.
TEST(CalculateCommand, TheStudysChecksInOrder) {
  struct Case {
    const char* situation;
    bool closed;
    std::function<void(CommandStudy&)> make;
    std::vector<int> codes;
    int errorLists = 0;
  };
  const std::vector<Case> cases = {
      {"no fluid file, no pipe kind, no units", true,
       [](CommandStudy& s) {
         // Three faults together give 2005 alone, so the fluid is checked before the pipe kind and
         // the units.
         std::filesystem::remove(s.dir / "LIQUID.TMP");
         s.state.PipeTableNo = 0;
         s.state.UnitCount = 0;
       },
       {2005}},
      {"an empty fluid file", false, [](CommandStudy& s) { s.dir.WriteBytes("LIQUID.TMP", ""); }, {2005}},
      {"units awaiting their check", true, [](CommandStudy& s) { s.state.UnitsRecheckNeeded = true; }, {2003}},
      {"no pipe kind and no units", true,
       [](CommandStudy& s) {
         // Of these two faults the pipe kind is reported, 406, and not the missing units, 407.
         s.state.PipeTableNo = 0;
         s.state.UnitCount = 0;
       },
       {406}},
      {"no units", false, [](CommandStudy& s) { s.state.UnitCount = 0; }, {407}},
      {"no section file while on section 1", true,
       [](CommandStudy& s) {
         std::filesystem::remove(s.dir / "DATARES.TMP");
         s.state.CurrentSection = 1;
       },
       {139}},
      {"an empty section file", false, [](CommandStudy& s) { s.dir.WriteBytes("DATARES.TMP", ""); }, {139}},
      {"no unit file, closed", true, [](CommandStudy& s) { std::filesystem::remove(s.dir / "SOMATA.TMP"); }, {142}},
      {"no outlet file, open", false, [](CommandStudy& s) { std::filesystem::remove(s.dir / "SOMATA.TMP"); }, {143}},
      {"closed names awaiting their check", true, [](CommandStudy& s) { s.state.NamesCheckPending = true; }, {10}},
      {"open names awaiting their check, a missing feeder", false,
       [](CommandStudy& s) {
         // The pending mark makes the command look at the names. Section 7 then names 9 as its
         // feeder, which none of the seven sections is, so the error list opens along with box 11;
         // in the next case the names are in order and box 12 comes alone.
         s.state.NamesCheckPending = true;
         std::vector<SectionRecord> records = s.Sections();
         records[6].Name = MakeSectionName("7", "9");
         WorkingSections(s.state).ReplaceAll(records);
       },
       {11},
       1},
      {"open names awaiting their check, none missing", false,
       [](CommandStudy& s) { s.state.NamesCheckPending = true; }, {12}},
  };
  for (const Case& c : cases) {
    CommandStudy s(c.closed);
    c.make(s);
    // Taken after the case has done its damage, so that only a write by the command itself makes a
    // difference. Where the case removed the file, both reads have to give the same.
    const std::string sections = s.SectionFile();
    s.Calculate();
    EXPECT_EQ(s.presenter.Codes(), c.codes) << c.situation;
    EXPECT_EQ(s.ui.errorLists, c.errorLists) << c.situation;
    EXPECT_EQ(s.ui.resultsShown, 0) << c.situation;
    EXPECT_EQ(s.ui.methodDialogs, 0) << c.situation;
    EXPECT_EQ(s.SectionFile(), sections) << c.situation;
    // A refusal has to leave the status at 0.
    EXPECT_EQ(s.state.StatusCode, 0) << c.situation;
    EXPECT_FALSE(s.state.ResultsValid) << c.situation;
  }
}

// These faults lie in the network, so the study's files and values are complete and the checks of
// the test above pass. An empty list of codes means that the error list opens in place of a box.
TEST(CalculateCommand, NetworkChecksStopTheRoadBeforeAnythingIsCalculated) {
  struct Case {
    const char* situation;
    bool closed;
    std::function<void(NetworkBuilder&)> make;
    std::vector<int> codes;  // 0: a box without a number
    int errorLists;
  };
  const std::vector<Case> cases = {
      {"two sections return to the pump", true, [](NetworkBuilder& n) { n.Add("2", "ANT"); }, {2004}, 0},
      {"an end node no section starts from", true,
       [](NetworkBuilder& n) {
         // Section 1/8 leads to node 8, from which nothing goes on, and 9/3 starts at node 9,
         // which nothing reaches.
         n.Add("1", "8");
         n.Add("9", "3");
       },
       {},
       1},
      {"the first section does not leave the pump", true,
       [](NetworkBuilder& n) { n[1].Name = MakeSectionName("5", "1"); }, {0}, 0},
      {"two sections with one code", false, [](NetworkBuilder& n) { n[5].Name = MakeSectionName("4", "2"); }, {}, 1},
      {"a section feeding only one other", false,
       [](NetworkBuilder& n) { n.Unit(n.Add("8", "7"), 100, 1); }, {}, 1},
      {"sections feeding each other", false,
       [](NetworkBuilder& n) {
         // The builder counts sections from 1. Section 2 is now fed by 4 and section 4 by 2, so
         // following the feeders from either goes round and never comes to the pump.
         n[2].Name = MakeSectionName("2", "4");
         n[4].Name = MakeSectionName("4", "2");
       },
       {0},
       0},
  };
  for (const Case& c : cases) {
    NetworkBuilder net = c.closed ? SmallClosed() : SmallOpen();
    c.make(net);
    // The network is changed before it is written, so the unit table and the total flow are those
    // of the changed network.
    CalcStudy s(c.closed);
    s.Write(net);
    const std::string sections = s.dir.ReadBytes("DATARES.TMP");
    s.Calculate();
    EXPECT_EQ(s.presenter.Codes(), c.codes) << c.situation;
    EXPECT_EQ(s.ui.errorLists, c.errorLists) << c.situation;
    EXPECT_EQ(s.ui.resultsShown, 0) << c.situation;
    EXPECT_FALSE(s.ui.waitShown) << c.situation;
    EXPECT_EQ(s.dir.ReadBytes("DATARES.TMP"), sections) << c.situation;
    EXPECT_EQ(s.state.StatusCode, 0) << c.situation;
  }
}

// Units between the same two nodes each get their own flow: the walks search by node, never by
// name. Only a section that carries no unit and is left without flow because another section
// has its name is refused, naming both, in place of the message of a section without flow.
TEST(CalculateCommand, ParallelUnitsCalculateAndASectionEnteredTwiceIsNamed) {
  struct Case {
    const char* situation;
    std::function<void(NetworkBuilder&)> make;
    std::vector<float> flows;  // l/h of every section after the calculation
    const char* named;         // the refusal's text, or "" when the network calculates
  };
  // Flows stand in record order, with added sections at the end. In the first case the units on
  // 1/2 take 400 and 250, so 2/3 carries 650, and with the 600 of the other branch the pump
  // sections carry 1250.
  const std::vector<Case> cases = {
      {"a second unit beside the unit 1/2", [](NetworkBuilder& n) { n.Unit(n.Add("1", "2", 3), 250, 1200); },
       {1250, 400, 600, 600, 650, 1250, 250}, ""},
      {"three units on 4/3",
       [](NetworkBuilder& n) {
         // Three units on 4/3 take 600 + 150 + 50 = 800 l/h, which 1/4 has to supply; each keeps
         // its own flow, and the pump sections reach 1200.
         n.Unit(n.Add("4", "3", 4), 150, 900);
         n.Unit(n.Add("4", "3", 5), 50, 700);
       },
       {1200, 400, 800, 600, 400, 1200, 150, 50}, ""},
      // The supply walk of the unit on 2/3 reaches the first of the two, the pipe.
      {"a pipe entered before a unit between the same nodes",
       [](NetworkBuilder& n) {
         // Section 2 becomes a plain pipe and the unit of 300 l/h moves to section 5, 2/3. The
         // pipe then carries 300, the new unit beside it 400, and 2/3 both: 700.
         n[2].WaterFlow = n[2].SomaDrop = 0;
         n.Unit(5, 300, 1000);
         n.Unit(n.Add("1", "2", 3), 400, 1500);
       },
       {1300, 300, 600, 600, 700, 1300, 400}, ""},
      {"a pipe entered twice", [](NetworkBuilder& n) { n.Add("1", "4", 6); }, {},
       "Το Τμήμα 7 και το Τμήμα 3 έχουν το ίδιο όνομα («   1/4   »)"},
      {"a pipe entered again beside a unit", [](NetworkBuilder& n) { n.Add("1", "2", 3); }, {},
       "Το Τμήμα 7 και το Τμήμα 2 έχουν το ίδιο όνομα («   1/2   »)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    NetworkBuilder net = SmallClosed();
    c.make(net);
    CalcStudy s(true);
    s.Write(net);
    const std::string sections = s.dir.ReadBytes("DATARES.TMP");
    s.Calculate();
    // An empty text marks a network that must calculate; the checks after this block are for
    // refusals.
    if (std::string(c.named).empty()) {
      EXPECT_TRUE(s.presenter.shown.empty());
      ASSERT_EQ(s.ui.resultsShown, 1);
      std::vector<float> flows;
      for (const SectionRecord& r : s.Sections()) flows.push_back(r.WaterFlow);
      EXPECT_EQ(flows, c.flows);
      continue;
    }
    ASSERT_EQ(s.presenter.shown.size(), 1u);
    // Searched as a part of the text, since the box may say more than the two names.
    EXPECT_NE(s.presenter.shown[0].text.find(c.named), std::string::npos) << s.presenter.shown[0].text;
    EXPECT_EQ(s.presenter.shown[0].text.find("Παροχή"), std::string::npos);
    // The flows were distributed: their report is in place without results.
    EXPECT_NE(s.dir.ReadBytes("SectionsFlows.txt").find("3/ANT"), std::string::npos);
    EXPECT_EQ(s.ui.resultsShown, 0);
    EXPECT_EQ(s.dir.ReadBytes("DATARES.TMP"), sections);
    EXPECT_EQ(s.state.StatusCode, 0);
    EXPECT_FALSE(s.state.ResultsValid);
  }
}

// Yes calculates again, No opens the results as they are, and Cancel opens nothing. The study is
// calculated once first, because the question needs results to ask about.
TEST(CalculateCommand, ExistingResultsAskWhetherToCalculateAgain) {
  struct Case {
    bool closed;
    MessageReply reply;
    bool recalculated;
    int resultsShown;
  };
  const Case cases[] = {
      {true, MessageReply::Yes, true, 1},  {true, MessageReply::No, false, 1},
      {true, MessageReply::Cancel, false, 0}, {false, MessageReply::Yes, true, 1},
      {false, MessageReply::No, false, 1}, {false, MessageReply::Cancel, false, 0},
  };
  for (const Case& c : cases) {
    CommandStudy s(c.closed);
    // Method B is chosen here for the open study. The later reset puts methodA back to true, so a
    // B stamp after the second run can only come from the method of the first.
    s.ui.methodA = false;
    s.Calculate();
    ASSERT_EQ(s.ui.resultsShown, 1);
    // Spoil the stored drops so that a new calculation shows.
    std::vector<SectionRecord> records = s.Sections();
    // A calculated drop is above zero, so -1 stands out, and it survives unless the sections are
    // written again.
    for (SectionRecord& r : records) r.TotalDrop = -1;
    WorkingSections(s.state).ReplaceAll(records);
    const std::string spoiled = s.SectionFile();
    // Counters, recorded boxes and the queued reply must be set between the two runs, or the first
    // run would be counted in the second.
    s.ui = {};
    s.presenter.shown.clear();
    s.presenter.Queue(c.reply);
    s.Calculate();
    EXPECT_EQ(s.presenter.Codes(), std::vector<int>{190});
    // Calculating again does not ask for the method, even in an open study.
    EXPECT_EQ(s.ui.methodDialogs, 0);
    EXPECT_EQ(s.ui.resultsShown, c.resultsShown);
    EXPECT_EQ(s.SectionFile() != spoiled, c.recalculated);
    // The reply is used up; one left in the state could answer a later question.
    EXPECT_TRUE(s.state.Answer.empty());
    if (c.recalculated) {
      EXPECT_EQ(s.Sections().front().INILAMDA, c.closed ? kMethodAStamp : kMethodBStamp);
    }
  }
}

TEST(CalculateCommand, ClosingTheMethodDialogCalculatesNothing) {
  CommandStudy s(false);
  s.ui.chooseMethod = false;
  const std::string sections = s.SectionFile();
  s.Calculate();
  EXPECT_EQ(s.ui.methodDialogs, 1);
  EXPECT_EQ(s.ui.resultsShown, 0);
  // No wait window may stay open after the dialog is left without a choice.
  EXPECT_FALSE(s.ui.waitShown);
  EXPECT_EQ(s.state.StatusCode, 0);
  EXPECT_EQ(s.SectionFile(), sections);
  EXPECT_FALSE(s.state.ResultsValid);
}

TEST(CalculateCommand, AStoppedCalculationOpensNoResultsAndWritesNothing) {
  CommandStudy s(true);
  // The fluid at index 1 is given a temperature of 20, which does not suit it.
  LiquidRecord glycol = DefaultFluids()[1];
  glycol.FluidTemp = 20;
  RecordFile<LiquidRecord>(s.state.WorkFile(workfile::kLiquid)).ReplaceAll({glycol});
  // The study's fluid name has to follow the file, so that the two agree and the refusal comes
  // from the temperature.
  s.state.LiquidName = TrimBlanks(glycol.FluidName);
  const std::string sections = s.SectionFile();
  s.Calculate();
  EXPECT_EQ(s.presenter.shown.size(), 1u);
  EXPECT_EQ(s.ui.resultsShown, 0);
  EXPECT_EQ(s.ui.faultStops, 0);  // a fluid that does not suit is refused, not a fault
  EXPECT_FALSE(s.ui.waitShown);
  EXPECT_EQ(s.state.StatusCode, 0);
  EXPECT_FALSE(s.state.ResultsValid);
  EXPECT_EQ(s.SectionFile(), sections);
  // A completed closed calculation leaves STATIST.TMP, as the first test shows, so its absence
  // means that the run stopped before that report.
  EXPECT_FALSE(std::filesystem::exists(s.dir / "STATIST.TMP"));
}

TEST(CalculateCommand, TheExchangerRecordAloneGoesThroughTheCapacityCheckAndTheFinish) {
  NetworkBuilder net;
  // One section from the pump back to the pump makes up the whole network; its unit of 2000 l/h
  // gives a pump flow of 2.0.
  net.Unit(net.Add("ANT", "ANT", 6), 2000, 500);
  CalcStudy s(true);
  s.Write(net);
  s.Calculate();
  EXPECT_TRUE(s.presenter.shown.empty());
  EXPECT_EQ(s.ui.resultsShown, 1);
  EXPECT_TRUE(s.state.SingleBranch);
  EXPECT_FLOAT_EQ(s.state.PumpFlow, 2.0f);
  EXPECT_TRUE(s.state.ResultsValid);
  SectionRecord result = s.Sections().front();
  EXPECT_FLOAT_EQ(result.PAR, 2.0f);
  // With a single section there is no other circuit, and the pump head is that section's own drop.
  EXPECT_EQ(result.DP, result.TotalDrop);

  CalcStudy small(true);
  small.Write(net);
  // The same exchanger with a mean velocity so low that 2000 l/h fails the capacity check. No
  // reply is queued for question 300, and the run ends without results or a changed section file.
  small.state.MeanVelocity = 0.001f;
  const std::string sections = small.dir.ReadBytes("DATARES.TMP");
  small.Calculate();
  EXPECT_EQ(small.presenter.Codes(), std::vector<int>{300});
  EXPECT_EQ(small.ui.resultsShown, 0);
  EXPECT_FALSE(small.ui.waitShown);
  EXPECT_TRUE(small.state.Answer.empty());
  EXPECT_EQ(small.dir.ReadBytes("DATARES.TMP"), sections);
}

// Per section name: drop, available pressure and size.
std::map<std::string, std::tuple<float, float, std::string>> ResultsByName(const std::vector<SectionRecord>& records) {
  // The name is the key, so record order drops out of the comparison. Two sections with one name
  // would share an entry and hide a difference, so the networks given here need distinct names.
  std::map<std::string, std::tuple<float, float, std::string>> byName;
  for (const SectionRecord& r : records) byName[r.Name] = {r.TotalDrop, r.AvaiPres, r.NomiDiam};
  return byName;
}

// Calculates the network in both record orders; true when both showed their results.
bool CalculateBoth(CalcStudy& a, const std::vector<SectionRecord>& stored, CalcStudy& b,
                   const std::vector<SectionRecord>& reordered) {
  // Each study has its own folder and state; both are written before either calculates.
  a.Write(stored);
  b.Write(reordered);
  a.Calculate();
  b.Calculate();
  return a.ui.resultsShown == 1 && b.ui.resultsShown == 1;
}

TEST(CalculateCommand, TheSameClosedNetworkInAnotherRecordOrderGivesTheSameResults) {
  std::vector<SectionRecord> stored = GeneratedClosedNetwork(50);
  std::vector<SectionRecord> reordered = stored;
  // The first record stays in place, because a closed network whose first section does not leave
  // the pump is refused. The names need no change: they give nodes, not record numbers.
  std::reverse(reordered.begin() + 1, reordered.end());
  CalcStudy a(true), b(true);
  ASSERT_TRUE(CalculateBoth(a, stored, b, reordered));
  // Compared for exact equality: the order of the records may not even change the rounding.
  EXPECT_EQ(ResultsByName(a.Sections()), ResultsByName(b.Sections()));
  EXPECT_EQ(a.state.PumpHeadMM, b.state.PumpHeadMM);
}

TEST(CalculateCommand, TheSameOpenNetworkInAnotherRecordOrderGivesTheSameResults) {
  std::vector<SectionRecord> stored = GeneratedOpenNetwork(50);
  // Every section after the first moves to the mirrored place and is renamed by it.
  const int count = static_cast<int>(stored.size());
  // Swaps places from both ends and is its own inverse. With 7 sections, 2 goes to 7 + 2 - 2 = 7
  // and 7 goes back to 2, while 1 stays first.
  auto moved = [&](int number) { return number == 1 ? 1 : count + 2 - number; };
  std::vector<SectionRecord> reordered(stored.size());
  for (int n = 1; n <= count; ++n) {
    SectionRecord r = stored[n - 1];
    std::string feeder = SecondSectionCode(r.Name);
    // An open section is named by its own number and its feeder's, so both parts must move with
    // the record. With 7 sections, 4/2 becomes 5/7; ANT is no number and stays.
    r.Name = MakeSectionName(std::to_string(moved(n)),
                             feeder == "ANT" ? feeder : std::to_string(moved(std::stoi(feeder))));
    reordered[moved(n) - 1] = r;
  }
  CalcStudy a(false), b(false);
  ASSERT_TRUE(CalculateBoth(a, stored, b, reordered));
  std::vector<SectionRecord> byA = a.Sections(), byB = b.Sections();
  for (int n = 1; n <= count; ++n) {
    // Section n of the first study is compared with the same pipe at its new place in the second.
    EXPECT_EQ(byB[moved(n) - 1].TotalDrop, byA[n - 1].TotalDrop) << n;
    EXPECT_EQ(byB[moved(n) - 1].AvaiPres, byA[n - 1].AvaiPres) << n;
  }
  std::vector<int> critical;
  // The circuit is a text of section numbers, so it is taken apart, renumbered and put together
  // again in the same sequence. With 7 sections, 1-3-6 would have to read 1-6-3 in the other
  // study.
  for (int c : CircuitSections(a.state.CriticalCircuit)) critical.push_back(moved(c));
  EXPECT_EQ(CircuitText(critical), b.state.CriticalCircuit);
  EXPECT_EQ(a.state.PumpHeadMM, b.state.PumpHeadMM);
}

}  // namespace
}  // namespace flumen
