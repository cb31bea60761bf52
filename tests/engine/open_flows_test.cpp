// The open-system distribution: every section carries the outlets fed through it.
#include <gtest/gtest.h>

#include "common/messages.h"
#include "engine/flow_distribution.h"
#include "engine/network.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::NetworkBuilder;
using testing::TableFlows;
using testing::TempFolder;

// Builds small pipe networks in memory, runs DistributeFlows on them and compares the flow of
// every section with sums worked out by hand. The builder fills the state's tables and yields a
// workspace of section and outlet records; the distribution then works on both, and the tests read
// the result from the workspace. The open-system flag is set before the tables are filled. Tests
// that need outlet records unlike their sections take these steps themselves, because Distribute
// replaces the workspace with a fresh one from the builder.
struct Fixture : testing::StudyFixture {
  CalcWorkspace workspace;

  bool Distribute(const NetworkBuilder& net) {
    state.IsOpenSystem = true;
    net.FillTables(state);
    workspace = net.Workspace();
    return DistributeFlows(state, presenter, workspace);
  }
  std::vector<float> RecordFlows() const {
    std::vector<float> flows;
    for (const SectionRecord& s : workspace.sections) flows.push_back(s.WaterFlow);
    return flows;
  }
};

// Section 1 (fed by the pump) feeds 2 and 3; 2 feeds 4 and 5. Outlets 10 on 4, 20 on 5, 30 on 3.
NetworkBuilder BranchedSupply() {
  NetworkBuilder net;
  net.Add("1", "ANT");
  net.Add("2", "1");
  // Add yields the section number that Unit takes, followed by the outlet's flow and its flow
  // pressure.
  net.Unit(net.Add("3", "1"), 30, 1.5f);
  net.Unit(net.Add("4", "2"), 10, 1.0f);
  net.Unit(net.Add("5", "2"), 20, 2.0f);
  return net;
}

TEST(DistributeFlows, EverySectionCarriesTheOutletsItFeeds) {
  Fixture f;
  NetworkBuilder net = BranchedSupply();
  f.state.IsOpenSystem = true;
  net.FillTables(f.state);
  // The row names just one of the three outlets, so a table rebuilt during the distribution would
  // differ from the copy taken below.
  f.state.UnitTable = {{"3", "30", "1,5"}};  // the table the circuits walk belongs to its caller
  f.workspace = net.Workspace();
  const TableRows before = f.state.UnitTable;
  ASSERT_TRUE(DistributeFlows(f.state, f.presenter, f.workspace));
  EXPECT_EQ(f.state.UnitTable, before);
  // Section 2 carries 10 + 20 = 30, and section 1 carries that plus the 30 of section 3. Element i
  // belongs to section i + 1.
  EXPECT_EQ(f.RecordFlows(), (std::vector<float>{60, 30, 30, 10, 20}));
  EXPECT_EQ(TableFlows(f.state), (std::vector<double>{60, 30, 30, 10, 20}));
  EXPECT_EQ(f.workspace.sections[2].SomaDrop, 1.5f);
  // Flow is summed towards the pump but flow pressure is not: section 2 has no outlet of its own
  // and stays at 0.
  EXPECT_EQ(f.workspace.sections[1].SomaDrop, 0);
  EXPECT_EQ(f.state.UnitCount, 3);
  EXPECT_TRUE(f.workspace.sectionsChanged);
  EXPECT_TRUE(f.presenter.shown.empty());
}

TEST(DistributeFlows, OutletsOnTheWayAndOnThePumpSectionAddUp) {
  Fixture f;
  NetworkBuilder net;
  net.Unit(net.Add("1", "ANT"), 5, 1);
  net.Unit(net.Add("2", "1"), 7, 1);  // an outlet on a section that feeds another
  net.Unit(net.Add("3", "2"), 11, 1);
  ASSERT_TRUE(f.Distribute(net));
  // Section 2 adds its own 7 to the 11 passing through it, and section 1 adds its own 5 to those
  // 18.
  EXPECT_EQ(f.RecordFlows(), (std::vector<float>{23, 18, 11}));
}

TEST(DistributeFlows, FlowReachesThePumpSectionAlsoBesideABranchWithoutOutlets) {
  Fixture f;
  NetworkBuilder net = BranchedSupply();
  net.Unit(3, 0, 0);  // section 3 now carries nothing
  ASSERT_TRUE(f.Distribute(net));
  EXPECT_EQ(f.RecordFlows(), (std::vector<float>{30, 30, 0, 10, 20}));
}

TEST(DistributeFlows, AnOutletThatCannotBeFedOrIsNoOutletKeepsItsFlowOnItsOwnSection) {
  Fixture f;
  NetworkBuilder net = BranchedSupply();
  // Section 4 still carries its own 10, but its way to the pump is cut.
  net[4].Name = MakeSectionName("4", "8");  // fed by a section that does not exist
  CalcWorkspace w = net.Workspace();
  w.units[2].SomaDrop = 0;  // the outlet record on section 5 has no flow pressure
  f.state.IsOpenSystem = true;
  net.FillTables(f.state);
  f.workspace = w;
  ASSERT_TRUE(DistributeFlows(f.state, f.presenter, f.workspace));
  // Neither the 10 nor the 20 moves upwards, so section 2 ends at 0 and section 1 gets just the 30
  // of section 3.
  EXPECT_EQ(f.RecordFlows(), (std::vector<float>{30, 0, 30, 10, 20}));
  EXPECT_TRUE(f.presenter.shown.empty());
}

TEST(DistributeFlows, ASectionStartsWithItsFirstOutletRecordAndEveryRecordFeedsUpwards) {
  Fixture f;
  NetworkBuilder net = BranchedSupply();
  CalcWorkspace w = net.Workspace();
  SectionRecord again = w.units[0];  // a second record on section 3
  again.WaterFlow = 99;
  again.SomaDrop = 4;
  w.units.push_back(again);
  f.state.IsOpenSystem = true;
  net.FillTables(f.state);
  f.workspace = w;
  ASSERT_TRUE(DistributeFlows(f.state, f.presenter, f.workspace));
  // Section 3 shows the 30 of its first record, while section 1 collects both: 30 + 99 + 10 + 20 =
  // 159.
  EXPECT_EQ(f.RecordFlows(), (std::vector<float>{159, 30, 30, 10, 20}));
  EXPECT_EQ(f.workspace.sections[2].SomaDrop, 1.5f);
}

TEST(DistributeFlows, AFeedingLoopIsRefusedNamingTheOutletsSection) {
  Fixture f;
  NetworkBuilder net;
  net.Add("1", "ANT");
  // Sections 2 and 3 feed each other, so the way up from the outlet never meets the pump.
  net.Unit(net.Add("2", "3"), 10, 1);
  net.Add("3", "2");
  std::vector<SectionRecord> before = net.sections();
  f.state.IsOpenSystem = true;
  net.FillTables(f.state);
  f.workspace = net.Workspace();
  f.workspace.units[0].WaterFlow = 25;  // the outlet record differs from its section
  f.workspace.units[0].SomaDrop = 3;
  EXPECT_FALSE(DistributeFlows(f.state, f.presenter, f.workspace));
  EXPECT_EQ(f.state.StatusCode, status::kRefused);
  ASSERT_EQ(f.presenter.shown.size(), 1u);
  EXPECT_NE(f.presenter.shown[0].text.find("Τμήματος 2 ΔΕΝ καταλήγει στην Αντλία"), std::string::npos);
  // The outlet's 25 and 3 must not have reached section 2 either: a refusal leaves the sections
  // exactly as they were.
  EXPECT_EQ(f.workspace.sections, before);
  EXPECT_FALSE(f.workspace.sectionsChanged);
}

}  // namespace
}  // namespace flumen
