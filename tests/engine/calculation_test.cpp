// The dispatcher's chains, method B's re-sizing, the recalculation with given diameters and the
// single-section network, on whole studies.
#include <gtest/gtest.h>

#include <cmath>

#include "calc_study.h"
#include "engine/circuits.h"
#include "engine/diameter_adjustment.h"
#include "engine/dispatcher.h"
#include "engine/flow_distribution.h"
#include "engine/hydraulics.h"
#include "engine/quantities.h"
#include "engine/recalculation.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::ExpectSameResults;
using testing::GeneratedClosedNetwork;
using testing::GeneratedOpenNetwork;
using testing::NetworkBuilder;

// Reads the statistics back from the study's work file, so that comparing with them checks what a
// calculation wrote to disk and not only what the state holds in memory.
std::vector<StatRecord> StoredStatistics(const StudyState& state) {
  std::vector<StatRecord> records;
  RecordFile<StatRecord>(state.WorkFile(workfile::kStatistics)).ReadAll(records);
  return records;
}

// A closed study prepared as the calculate command leaves it before the dispatcher.
CalcWorkspace PreparedClosed(CalcStudy& s, int size) {
  // The order matters: the study files must exist before the workspace is taken from them, and the
  // state's section table is filled before the rebuild distributes the unit flows over it. The
  // rebuild is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  s.Write(GeneratedClosedNetwork(size));
  CalcWorkspace w = s.Workspace();
  BuildSectionTable(s.state, w);
  EXPECT_TRUE(RebuildTerminalUnits(s.state, s.presenter, w));
  return w;
}

// Two copies of one open network are calculated, one by each method, and compared section by
// section. Method B's stored result is then recalculated from its own sizes and must come out the
// same, down to the statistics.
TEST(MethodB, NeverEnlargesASectionAndARecalculationWithItsSizesReproducesItsResults) {
  CalcStudy a(false), b(false);
  a.Write(GeneratedOpenNetwork(200));
  b.Write(GeneratedOpenNetwork(200));
  b.ui.methodA = false;
  // A low design velocity leaves the outlets' pipes above the smallest size, so they can shrink.
  a.state.MeanVelocity = b.state.MeanVelocity = 0.4f;
  a.Calculate();
  b.Calculate();
  ASSERT_EQ(a.ui.resultsShown, 1);
  ASSERT_EQ(b.ui.resultsShown, 1);
  std::vector<SectionRecord> byA = a.Sections(), byB = b.Sections();

  int smaller = 0;
  for (size_t i = 0; i < byB.size(); ++i) {
    // Bores are compared by magnitude, since a negative InDiameter marks a size chosen by hand and
    // its sign says nothing about the bore.
    EXPECT_LE(std::fabs(byB[i].InDiameter), std::fabs(byA[i].InDiameter)) << "section " << i + 1;
    smaller += std::fabs(byB[i].InDiameter) < std::fabs(byA[i].InDiameter);
    EXPECT_EQ(byB[i].INILAMDA, kMethodBStamp);
    EXPECT_EQ(TrimBlanks(b.state.SizeLabels[i]), byB[i].NomiDiam);
  }
  // Without this count the test would also pass if method B changed no size at all.
  EXPECT_GT(smaller, 0);
  // The circuit that was critical when the re-sizing began keeps its sizes, and no other
  // circuit comes to need more: the pump stays the one method A chose.
  for (int c : CircuitSections(a.state.CriticalCircuit)) EXPECT_EQ(byB[c - 1].NomiDiam, byA[c - 1].NomiDiam);
  EXPECT_LE(b.state.PumpHeadMM, a.state.PumpHeadMM);
  EXPECT_EQ(byB.front().DP, byA.front().DP);

  // The recalculation of a diameter change, with nothing changed; the section the results view
  // shows stays its current section.
  StudyState again = b.state;
  // Set to a section in the middle of the network because the circuit stage moves CurrentSection
  // itself; the recalculation has to put this value back.
  again.CurrentSection = 3;
  CalcWorkspace w = b.Workspace();
  ASSERT_TRUE(RecalculateWithGivenDiameters(again, b.presenter, w));
  EXPECT_EQ(again.CurrentSection, 3);
  ExpectSameResults(w.sections, byB);
  EXPECT_EQ(again.CriticalCircuit, b.state.CriticalCircuit);
  EXPECT_EQ(again.PumpHeadMM, b.state.PumpHeadMM);
  EXPECT_EQ(again.SizeStatistics, StoredStatistics(b.state));
}

// Follows the closed chain step by step: sizing, then the circuits, which give the critical
// circuit and the pump head, then the adjustment, which relies on both. The sizes are copied just
// before the adjustment so that its effect alone is measured.
TEST(AdjustClosedDiameters, MakesOwnSectionsSmallerWithinThePumpHeadAndMovesThemInTheQuantities) {
  CalcStudy s(true);
  CalcWorkspace w = PreparedClosed(s, 200);
  ApplyGeneralData(s.state, w.sections);
  ASSERT_TRUE(SizeAndCalcSectionsB(s.state, s.presenter, w));
  ASSERT_TRUE(BuildClosedCircuits(s.state, s.presenter, w.sections, s.state.UnitTable));
  const std::vector<SectionRecord> sized = w.sections;
  const std::string critical = s.state.CriticalCircuit;
  ASSERT_TRUE(AdjustClosedDiameters(s.state, s.presenter, w));

  int smaller = 0;
  for (size_t i = 0; i < sized.size(); ++i) {
    EXPECT_LE(w.sections[i].InDiameter, sized[i].InDiameter) << "section " << i + 1;
    smaller += w.sections[i].InDiameter < sized[i].InDiameter;
  }
  EXPECT_GT(smaller, 0);
  EXPECT_EQ(s.state.CriticalCircuit, critical);
  // Circuit texts hold section numbers counted from 1, so section c is at index c - 1.
  for (int c : CircuitSections(critical)) EXPECT_EQ(w.sections[c - 1].NomiDiam, sized[c - 1].NomiDiam);
  for (const std::string& circuit : s.state.UnitCircuits) {
    double drop = 0;
    for (int c : CircuitSections(circuit)) drop += w.sections[c - 1].TotalDrop;
    // No circuit may need more than the pump gives, or shrinking its pipes would have made it the
    // critical one. The small margin absorbs float rounding in the summed drops.
    EXPECT_LE(drop, s.state.PumpHeadMM + 1e-3) << circuit;
  }
  // The quantities are those of the final sizes.
  StudyState fresh = s.state;
  CalcWorkspace copy = w;
  // Recounts the lengths per size from nothing, on copies, as the reference for the quantities the
  // adjustment left. A length still counted under a section's former size would show as a
  // difference in two entries.
  ASSERT_TRUE(RecalcSections(fresh, s.presenter, copy));
  ASSERT_EQ(fresh.SizeStatistics.size(), s.state.SizeStatistics.size());
  for (size_t k = 0; k < fresh.SizeStatistics.size(); ++k)
    EXPECT_NEAR(s.state.SizeStatistics[k].Length, fresh.SizeStatistics[k].Length, 1e-3) << k;
}

TEST(RunCalculation, AClosedStudyIsAlwaysCalculatedByMethodA) {
  CalcStudy s(true);
  CalcWorkspace w = PreparedClosed(s, 50);
  // Asks for the other method on purpose: the run has to turn the flag back to true as well as
  // stamp the sections for method A.
  s.state.SimpleMethod = false;
  ASSERT_TRUE(RunCalculation(s.state, s.presenter, w));
  EXPECT_TRUE(s.state.SimpleMethod);
  for (const SectionRecord& r : w.sections) EXPECT_EQ(r.INILAMDA, kMethodAStamp);
  EXPECT_FALSE(s.state.CriticalCircuit.empty());
}

TEST(RunCalculation, AFluidThatDoesNotSuitTheTemperatureStopsBeforeTheCircuits) {
  CalcStudy s(false);
  s.Write(GeneratedOpenNetwork(50));
  LiquidRecord glycol = DefaultFluids()[1];
  glycol.FluidTemp = 20;
  RecordFile<LiquidRecord>(s.state.WorkFile(workfile::kLiquid)).ReplaceAll({glycol});
  s.state.LiquidName = TrimBlanks(glycol.FluidName);
  // A marker no circuit stage could produce; finding it unchanged at the end proves that the run
  // stopped before the circuits were built.
  s.state.CriticalCircuit = "earlier";
  CalcWorkspace w = s.Workspace();
  BuildSectionTable(s.state, w);
  ASSERT_TRUE(DistributeFlows(s.state, s.presenter, w));
  EXPECT_FALSE(RunCalculation(s.state, s.presenter, w));
  EXPECT_EQ(s.state.StatusCode, status::kFluidMismatch);
  EXPECT_EQ(s.state.CriticalCircuit, "earlier");
}

// A section that stops the pass leaves every section, those before it too, and the quantities as
// they were.
TEST(RecalcSections, AStopOnALaterSectionLeavesEverySectionAndTheQuantitiesAsTheyWere) {
  CalcStudy s(true);
  CalcWorkspace w = PreparedClosed(s, 50);
  ASSERT_TRUE(RunCalculation(s.state, s.presenter, w));
  w.sections[0].InDiameter = -35.9f;  // its results would change
  w.sections[0].NomiDiam = "DN32";
  // Index 10 is section 11, so ten sections have been passed when the zero flow stops the
  // calculation. Section 1, altered above, would show any result stored too early.
  w.sections[10].WaterFlow = 0;
  // Taken after the edits: a failed pass must keep the altered input as it stands, not return to
  // the calculated sections.
  const std::vector<SectionRecord> before = w.sections;
  const std::vector<StatRecord> quantities = s.state.SizeStatistics;
  EXPECT_FALSE(RecalcSections(s.state, s.presenter, w));
  EXPECT_EQ(s.state.StatusCode, status::kCalcFault);
  EXPECT_TRUE(w.sections == before);
  EXPECT_TRUE(s.state.SizeStatistics == quantities);
}

TEST(RecalcSections, UsesTheMagnitudeOfAHandSetDiameterAndTheRecordsMaterialClass) {
  CalcStudy s(true);
  CalcWorkspace w = PreparedClosed(s, 50);
  ASSERT_TRUE(RunCalculation(s.state, s.presenter, w));
  const std::vector<SectionRecord> calculated = w.sections;

  // Unchanged sizes give the same sections.
  StudyState state = s.state;
  // State and workspace are both copied, so the edits below start from the calculated study and
  // not from this first recalculation.
  CalcWorkspace same = w;
  ASSERT_TRUE(RecalcSections(state, s.presenter, same));
  ExpectSameResults(same.sections, calculated);

  w.sections[2].InDiameter = -35.9f;  // DN32 chosen by hand
  w.sections[2].NomiDiam = "DN32";
  w.sections[3].Material = "";        // no class: not steel
  w.sections[4].InDiameter = 30.0f;   // a bore no size of the table has
  w.sections[4].INILAMDA = kMethodBStamp;
  const float velocity = s.state.MeanVelocity;
  ASSERT_TRUE(RecalcSections(s.state, s.presenter, w));

  HydraulicInputs inputs{w.pipes.front().Roughness, s.state.KinematicViscosity, s.state.FluidDensity, false};
  struct Case {
    int row;
    float bore;
    const std::string& materialClass;
  };
  // The expected values come from calling the section formula directly. Row 2 holds -35.9 in its
  // record but is expected to match a bore of +35.9; row 3 keeps its calculated bore and differs
  // only in material class; row 4 uses 30.0 as given, not the nearest table size.
  for (Case c : {Case{2, 35.9f, kSteelClass}, Case{3, std::fabs(calculated[3].InDiameter), kNotSteelClass},
                 Case{4, 30.0f, kSteelClass}}) {
    SectionHydraulics expected;
    ASSERT_FALSE(CalcSectionHydraulics(w.sections[c.row], c.row + 1, c.bore, c.materialClass, c.bore, inputs, expected));
    EXPECT_EQ(w.sections[c.row].TotalDrop, expected.TotalDrop) << c.row;
    EXPECT_EQ(w.sections[c.row].Velocity, expected.Velocity) << c.row;
  }
  // Only the calculation uses the magnitude; the record keeps its sign, and with it the mark of a
  // hand-set size.
  EXPECT_EQ(w.sections[2].InDiameter, -35.9f);
  EXPECT_EQ(w.sections[4].INILAMDA, kMethodBStamp);
  EXPECT_EQ(s.state.MeanVelocity, velocity);
  // The bore without a size is counted under the largest size.
  const StatRecord& largest = s.state.SizeStatistics.back();
  // At least, not equal: other sections may be counted under the largest size too.
  EXPECT_GE(largest.Length, w.sections[4].Length);
}

TEST(SizeAndCalcSectionsB, SizesAsMethodAAndStampsTwo) {
  CalcStudy s(false);
  s.Write(GeneratedOpenNetwork(50));
  CalcWorkspace w = s.Workspace();
  BuildSectionTable(s.state, w);
  ASSERT_TRUE(DistributeFlows(s.state, s.presenter, w));
  CalcWorkspace a = w, b = w;
  ASSERT_TRUE(SizeAndCalcSections(s.state, s.presenter, a));
  ASSERT_TRUE(SizeAndCalcSectionsB(s.state, s.presenter, b));
  for (SectionRecord& r : b.sections) {
    EXPECT_EQ(r.INILAMDA, kMethodBStamp);
    // The stamp is the one permitted difference; once it is levelled, whole records can be
    // compared and any other field that differs fails the test.
    r.INILAMDA = kMethodAStamp;
  }
  EXPECT_EQ(a.sections, b.sections);
}

// The exchanger record alone: the pump feeds the boiler directly.
NetworkBuilder SingleExchanger() {
  // The record starts and ends at the pump, with a unit of 2000 lit/h and a drop of 500 mm w.g.
  // The tests below set the matching pump flow of 2.0 m³/h by hand, as they skip the rebuild that
  // would derive it.
  NetworkBuilder net;
  net.Unit(net.Add("ANT", "ANT", 6.0f), 2000, 500);
  return net;
}

TEST(CalcNetwork, TheExchangerRecordAloneGivesThePumpItsFlowAndItsDrop) {
  CalcStudy s(true);
  s.Write(SingleExchanger());
  s.state.SingleBranch = true;
  s.state.PumpFlow = 2.0f;
  CalcWorkspace w = s.Workspace();
  ASSERT_TRUE(CalcNetwork(s.state, s.presenter, w));
  const SectionRecord& r = w.sections.front();
  // The total exceeds the unit's own 500 because the drop of the pipe is added to it.
  EXPECT_GT(r.TotalDrop, 500);
  EXPECT_FLOAT_EQ(r.PAR, 2.0f);
  // With one section the pump head is exactly that section's drop, so no pressure remains after
  // it. PumpHead is the same figure in metres, hence the division by 1000.
  EXPECT_EQ(r.DP, r.TotalDrop);
  EXPECT_EQ(r.AvaiPres, 0);
  EXPECT_FLOAT_EQ(s.state.PumpHead, r.TotalDrop / 1000);
  EXPECT_EQ(s.state.CriticalCircuit, "  1-");
  EXPECT_FALSE(s.state.SizeStatistics.empty());
}

TEST(CalcNetwork, APipeTableTooSmallForTheFlowStopsItAfterMessage300) {
  CalcStudy s(true);
  s.Write(SingleExchanger());
  s.state.SingleBranch = true;
  s.state.PumpFlow = 2.0f;
  // At this velocity 2000 lit/h needs about 0.56 m² of cross-section, a bore of some 840 mm, which
  // is beyond the pipe table.
  s.state.MeanVelocity = 0.001f;
  CalcWorkspace w = s.Workspace();
  EXPECT_FALSE(CalcNetwork(s.state, s.presenter, w));
  EXPECT_EQ(s.presenter.Codes(), std::vector<int>{300});
  EXPECT_EQ(w.sections.front().TotalDrop, 0);
}

TEST(SetSingleSectionPump, ChangesNothingButTheSingleExchangerRecord) {
  // Two near misses: a single record that does not return to the pump, and the exchanger record
  // followed by a second section. Each meets only one half of the condition.
  NetworkBuilder other;
  other.Unit(other.Add("ANT", "1"), 2000, 500);
  NetworkBuilder two = SingleExchanger();
  two.Add("1", "ANT");
  for (const NetworkBuilder& net : {other, two}) {
    CalcStudy s(true);
    CalcWorkspace w = net.Workspace();
    // A drop other than zero makes a wrongly set pump visible: 700 mm would appear as a head of
    // 0.7 instead of 0.
    for (SectionRecord& r : w.sections) r.TotalDrop = 700;
    const std::vector<SectionRecord> before = w.sections;
    SetSingleSectionPump(s.state, w);
    EXPECT_EQ(w.sections, before);
    EXPECT_EQ(s.state.PumpHead, 0);
  }
}

}  // namespace
}  // namespace flumen
