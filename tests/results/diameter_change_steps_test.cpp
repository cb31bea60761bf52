// Diameter-change bookkeeping: the comparison with the snapshots, the recalculation and
// redisplay after a change, the hand-set marks and the rollback of a recalculation that stops.
#include <gtest/gtest.h>

#include <cmath>

#include "calc_study.h"
#include "engine/diameter_change.h"
#include "engine/dispatcher.h"
#include "results/diameter_change.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::GeneratedOpenNetwork;

class RecordingChangeUi : public DiameterChangeUi {
 public:
  void UnloadSectionResultsForm() override { calls.push_back("unload FrmRes"); }
  void UnloadResultsGrid() override { calls.push_back("unload FrmRes_Sheet"); }
  void ProcessPendingEvents() override { calls.push_back("events"); }
  void ShowSectionResults(StudyState& state) override {
    calls.push_back("FrmRes " + std::to_string(state.CurrentSection));
  }
  void ShowGridResults(StudyState& state) override { calls.push_back("FrmRes_Sheet"); }
  std::vector<std::string> calls;
};

// An open study with results, as the change commands of the results views leave it: the first
// results in FIRSTONE.TMP and DATARES.PRV.
struct ChangeStudy : CalcStudy {
  ChangeStudy() : CalcStudy(false) {
    Write(GeneratedOpenNetwork(50));
    Calculate();
    first = Sections();
    CopyFileAtomically(state.WorkFile(workfile::kSections), state.WorkFile(workfile::kFirstResults));
    CopyFileAtomically(state.WorkFile(workfile::kSections), state.WorkFile(workfile::kSectionsBeforeChange));
    state.ViewMode = View::Grid;
    state.DataChanged = false;
  }
  // What the single-diameter form writes: a size chosen by hand.
  void ChooseSize(int section, const TubeRecord& size) {
    std::vector<SectionRecord> records = Sections();
    records[section - 1].NomiDiam = TrimBlanks(size.NominalSize);
    records[section - 1].InDiameter = -size.InnerDiam;
    WorkingSections(state).ReplaceAll(records);
  }
  const TubeRecord& SizeOf(int section, int step) const {
    static const std::vector<TubeRecord> pipes = testing::SteelPipeTable();
    for (size_t k = 0; k < pipes.size(); ++k)
      if (TrimBlanks(pipes[k].NominalSize) == first[section - 1].NomiDiam) return pipes[k + step];
    return pipes.front();
  }
  std::string File(const std::string& name) const { return dir.ReadBytes(name); }

  std::vector<SectionRecord> first;
  RecordingChangeUi changeUi;
};

TEST(ApplyDiameterChange, NothingHappensWhenNoSizeDiffersOrThereIsNoSnapshot) {
  ChangeStudy same;
  same.ChooseSize(3, same.SizeOf(3, 0));  // the size the section already had
  EXPECT_FALSE(ApplyDiameterChange(same.state, same.presenter, same.changeUi));
  EXPECT_TRUE(same.changeUi.calls.empty());
  EXPECT_FALSE(same.state.DataChanged);
  EXPECT_EQ(same.File("DATARES.PRV"), same.dir.ReadBytes("FIRSTONE.TMP"));

  ChangeStudy noSnapshot;
  std::filesystem::remove(noSnapshot.dir / "DATARES.PRV");
  noSnapshot.ChooseSize(3, noSnapshot.SizeOf(3, 1));
  EXPECT_FALSE(ApplyDiameterChange(noSnapshot.state, noSnapshot.presenter, noSnapshot.changeUi));
  EXPECT_TRUE(noSnapshot.changeUi.calls.empty());
}

TEST(ApplyDiameterChange, RecalculatesShowsTheResultsAndMakesThemTheNextBaseline) {
  struct Case {
    View viewMode;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{View::Grid, {"unload FrmRes", "events", "FrmRes_Sheet"}},
                        Case{View::Form, {"unload FrmRes_Sheet", "events", "FrmRes 4"}}}) {
    ChangeStudy s;
    s.state.ViewMode = c.viewMode;
    s.state.CurrentSection = 4;
    s.state.ResultsValid = false;
    s.ChooseSize(3, s.SizeOf(3, 1));
    ASSERT_TRUE(ApplyDiameterChange(s.state, s.presenter, s.changeUi));
    EXPECT_EQ(s.changeUi.calls, c.calls);
    std::vector<SectionRecord> now = s.Sections();
    EXPECT_EQ(now[2].InDiameter, -s.SizeOf(3, 1).InnerDiam);
    EXPECT_LT(now[2].TotalDrop, s.first[2].TotalDrop);  // a larger pipe loses less
    EXPECT_TRUE(s.state.DataChanged);
    EXPECT_TRUE(s.state.ResultsValid);
    EXPECT_EQ(s.File("DATARES.PRV"), s.File("DATARES.TMP"));
    // The results are those of a recalculation with these sizes.
    CalcWorkspace w = s.Workspace();
    StudyState again = s.state;
    ASSERT_TRUE(RecalculateWithGivenDiameters(again, s.presenter, w));
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(w.sections[i].AvaiPres, now[i].AvaiPres) << i;
  }
}

TEST(ApplyDiameterChange, ASizeSetBackToItsFirstResultLosesItsHandSetMark) {
  ChangeStudy s;
  s.ChooseSize(3, s.SizeOf(3, 1));
  s.ChooseSize(5, s.SizeOf(5, 1));
  ASSERT_TRUE(ApplyDiameterChange(s.state, s.presenter, s.changeUi));
  // The second change is compared with the results of the first.
  s.ChooseSize(3, s.SizeOf(3, 0));
  ASSERT_TRUE(ApplyDiameterChange(s.state, s.presenter, s.changeUi));
  std::vector<SectionRecord> now = s.Sections();
  EXPECT_EQ(now[2].InDiameter, s.first[2].InDiameter);
  EXPECT_GT(now[2].InDiameter, 0);
  EXPECT_EQ(now[4].InDiameter, -s.SizeOf(5, 1).InnerDiam);
  // Leaving the results still finds a size that differs from the first results.
  EXPECT_TRUE(CompareWithSavedResults(s.state, true));
}

TEST(ApplyDiameterChange, ARecalculationThatStopsPutsTheResultsBeforeTheChangeBack) {
  ChangeStudy s;
  const std::string before = s.File("DATARES.PRV");
  const std::string statistics = s.File("STATIST.TMP");
  const float head = s.state.PumpHeadMM;
  // A size with no bore: the section's velocity cannot be computed.
  TubeRecord broken = s.SizeOf(3, 1);
  broken.InnerDiam = 0;
  s.ChooseSize(3, broken);
  EXPECT_FALSE(ApplyDiameterChange(s.state, s.presenter, s.changeUi));
  EXPECT_EQ(s.File("DATARES.TMP"), before);
  EXPECT_EQ(s.File("STATIST.TMP"), statistics);
  EXPECT_FALSE(s.state.DataChanged);
  EXPECT_EQ(s.state.PumpHeadMM, head);
  ASSERT_EQ(s.presenter.shown.size(), 2u);  // the stop, then the rollback
  EXPECT_NE(s.presenter.shown[1].text.find("ΔΕΝ εφαρμόστηκε"), std::string::npos);
  EXPECT_EQ(s.changeUi.calls.back(), "FrmRes_Sheet");
}

TEST(CompareWithSavedResults, ComparesTheTrimmedSizesWithTheChosenSnapshot) {
  ChangeStudy s;
  EXPECT_FALSE(CompareWithSavedResults(s.state, true));
  std::vector<SectionRecord> records = s.Sections();
  records[1].NomiDiam = " " + records[1].NomiDiam + "  ";  // blanks do not count
  records[1].InDiameter = 1;                               // nor does the bore
  WorkingSections(s.state).ReplaceAll(records);
  EXPECT_FALSE(CompareWithSavedResults(s.state, true));
  records[1].NomiDiam = "DN999";
  WorkingSections(s.state).ReplaceAll(records);
  EXPECT_TRUE(CompareWithSavedResults(s.state, true));
  EXPECT_TRUE(CompareWithSavedResults(s.state, false));
  s.dir.WriteBytes("FIRSTONE.TMP", "");
  EXPECT_FALSE(CompareWithSavedResults(s.state, true));
}

}  // namespace
}  // namespace flumen
