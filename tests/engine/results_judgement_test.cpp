// Results belong to the data, by one test (JudgeResults): every calculation, whatever its road,
// leaves working files judged with results; every edit of a section, unit or outlet that reaches
// the files leaves them judged without, and the calculate command then calculates afresh; the
// regression studies hold results of their data.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "calc_study.h"
#include "common/fluid_library.h"
#include "common/general_data.h"
#include "common/section_edit.h"
#include "common/section_entry.h"
#include "common/section_grid.h"
#include "common/study_files.h"
#include "common/study_file_ui.h"
#include "common/unit_entry.h"
#include "common/working_study.h"
#include "engine/dispatcher.h"
#include "engine/flow_distribution.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::CalcStudy;
using testing::GeneratedClosedNetwork;
using testing::GeneratedOpenNetwork;
using testing::NetworkBuilder;
using testing::SmallClosed;
using testing::SmallOpen;

// The folder judged as a program that comes to it judges it: a state of its own, of the kind.
bool JudgedWithResults(const CalcStudy& s) {
  StudyState fresh;
  fresh.ProgramFolder = s.state.ProgramFolder;
  SetSystemKind(fresh, s.state.IsOpenSystem ? StudyKind::Open : StudyKind::Closed);
  return JudgeResults(fresh);
}

// Two units in series on one circuit: the second unit's section carries both flows.
NetworkBuilder ChainedClosed() {
  NetworkBuilder net;
  net.Add("ANT", "1", 5);
  net.Unit(net.Add("1", "2", 3), 400, 1500);
  net.Unit(net.Add("2", "3", 3), 600, 1200);
  net.Add("3", "ANT", 5);
  return net;
}

// The exchanger record alone.
NetworkBuilder SingleExchanger() {
  NetworkBuilder net;
  net.Unit(net.Add("ANT", "ANT", 6), 2000, 500);
  return net;
}

struct Calculated : CalcStudy {
  Calculated(bool closed, const std::vector<SectionRecord>& network, bool methodA = true) : CalcStudy(closed) {
    ui.methodA = methodA;
    Write(network);
    Calculate();
    EXPECT_EQ(ui.resultsShown, 1);
    presenter.shown.clear();
  }
  SectionRecord Record(int number) const { return Sections()[size_t(number - 1)]; }
};

// A calculation of any road leaves results in every section, and the files judged with them; a
// size set by hand waits for its recalculation with the results standing, and the recalculation
// leaves them too. Calculated again, the study is asked question 190.
TEST(ResultsJudgement, EveryCalculationLeavesResultsOfItsData) {
  struct Case {
    const char* what;
    bool closed;
    std::vector<SectionRecord> network;
    bool methodA;
  };
  const Case cases[] = {
      {"closed", true, GeneratedClosedNetwork(40), true},
      {"closed, units in series", true, ChainedClosed().sections(), true},
      {"the exchanger record alone", true, SingleExchanger().sections(), true},
      {"open, method A", false, GeneratedOpenNetwork(40), true},
      {"open, method B", false, GeneratedOpenNetwork(40), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calculated s(c.closed, c.network, c.methodA);
    EXPECT_TRUE(s.state.ResultsValid);
    for (const SectionRecord& r : s.Sections()) EXPECT_TRUE(CarriesResults(r)) << r.RecordNumber;
    EXPECT_TRUE(JudgedWithResults(s));

    const TubeRecord larger = testing::SteelPipeTable().back();
    ASSERT_EQ(SetSectionSize(s.state, 1, larger), FileStatus::Ok);
    EXPECT_TRUE(JudgedWithResults(s));
    ASSERT_TRUE(RecalculateStudy(s.state, s.presenter));
    EXPECT_LT(s.Record(1).InDiameter, 0);
    EXPECT_TRUE(JudgedWithResults(s));

    s.presenter.Queue(MessageReply::No);
    s.Calculate();
    EXPECT_EQ(s.presenter.Codes(), std::vector<int>{190});
  }
}

// Each edit that reaches the working files, judged afterwards; the study calculated before it.
struct Edit {
  const char* what;
  bool closed;
  std::function<void(Calculated&)> make;
  bool resultsAfter;
};

SectionTexts TextsOf(Calculated& s, int number) { return SectionTextsOf(s.state, s.Record(number)); }

void StoreUnit(Calculated& s, int position, SectionRecord unit, bool restartCopy = false) {
  ASSERT_EQ(StoreEnteredUnit(s.state, position, unit, restartCopy), FileStatus::Ok);
}

// The end of a unit or outlet pass, as the editors end it.
void EndPass(Calculated& s) {
  CalcWorkspace w;
  ASSERT_TRUE(LoadWorkspace(s.state, s.presenter, w, workspace_part::kSections | workspace_part::kUnits));
  if (s.state.IsClosedSystem) {
    std::vector<SectionRecord> entered;
    ASSERT_EQ(ReadEnteredUnits(s.state, entered), FileStatus::Ok);
    ASSERT_TRUE(TakeEnteredTerminalUnits(s.state, s.presenter, w, entered));
  } else {
    ASSERT_TRUE(TakeEnteredOutlets(s.state, s.presenter, w));
  }
  ASSERT_TRUE(SaveWorkspace(s.state, s.presenter, w));
  RemoveUnitsWorkingCopy(s.state);
}

const std::vector<Edit>& Edits() {
  static const std::vector<Edit> edits = {
      {"a section's length", true,
       [](Calculated& s) {
         SectionTexts texts = TextsOf(s, 3);
         At(texts, SectionBox::Txt2) = "50";
         ASSERT_TRUE(StoreSection(s.state, 3, texts).written);
       },
       false},
      {"a section stored as it was", true, [](Calculated& s) { ASSERT_FALSE(StoreSection(s.state, 3, TextsOf(s, 3)).written); },
       true},
      {"a unit's flow stored over it in a pass", true,
       [](Calculated& s) {
         ASSERT_EQ(StartUnitsWorkingCopy(s.state), FileStatus::Ok);
         SectionRecord unit = s.Record(2);
         unit.WaterFlow = 255;
         StoreUnit(s, 1, unit);
         ASSERT_EQ(PutUnitValuesIntoSection(s.state, 2, unit.WaterFlow, unit.SomaDrop), FileStatus::Ok);
       },
       false},
      {"a unit stored again as its section carries it", true,
       [](Calculated& s) {
         ASSERT_EQ(StartUnitsWorkingCopy(s.state), FileStatus::Ok);
         const SectionRecord unit = s.Record(2);
         StoreUnit(s, 1, unit);
         ASSERT_EQ(PutUnitValuesIntoSection(s.state, 2, unit.WaterFlow, unit.SomaDrop), FileStatus::Ok);
       },
       true},
      {"a unit added in a pass not yet ended", true,
       [](Calculated& s) {
         ASSERT_EQ(StartUnitsWorkingCopy(s.state), FileStatus::Ok);
         SectionRecord unit = s.Record(3);
         unit.WaterFlow = 150, unit.SomaDrop = 1000;
         StoreUnit(s, 3, unit);
       },
       false},
      {"the end of a pass with a unit's flow changed", true,
       [](Calculated& s) {
         ASSERT_EQ(StartUnitsWorkingCopy(s.state), FileStatus::Ok);
         SectionRecord unit = s.Record(4);
         unit.WaterFlow = 700;
         StoreUnit(s, 2, unit);
         EndPass(s);
         EXPECT_FALSE(s.state.ResultsValid);
       },
       false},
      {"an outlet stored in a pass not yet ended", false,
       [](Calculated& s) {
         SectionRecord outlet;
         ASSERT_EQ(ReadUnit(s.state, 1, outlet), FileStatus::Ok);
         outlet.WaterFlow = 252;
         ASSERT_EQ(WriteUnit(s.state, 1, outlet), FileStatus::Ok);
       },
       false},
      {"the end of an outlet pass with an outlet's height changed", false,
       [](Calculated& s) {
         SectionRecord outlet;
         ASSERT_EQ(ReadUnit(s.state, 2, outlet), FileStatus::Ok);
         outlet.HeightDiff = 9;
         ASSERT_EQ(WriteUnit(s.state, 2, outlet), FileStatus::Ok);
         EndPass(s);
         EXPECT_FALSE(s.state.ResultsValid);
       },
       false},
      {"the end of an outlet pass that changed nothing", false, [](Calculated& s) { EndPass(s); }, true},
      {"a section deleted", false,
       [](Calculated& s) {
         StudyFileUi noWindows;
         s.state.CurrentSection = 7;
         ASSERT_TRUE(DeleteSectionRecord(s.state, s.presenter, noWindows));
       },
       false},
      {"a section inserted", true,
       [](Calculated& s) {
         StudyFileUi noWindows;
         s.state.CurrentSection = 3;
         ASSERT_TRUE(InsertSectionRecord(s.state, s.presenter, noWindows));
       },
       false},
      {"another pipe kind", true, [](Calculated& s) { ASSERT_EQ(StampPipeLibrary(s.state, 2), FileStatus::Ok); }, false},
      {"another fluid", false,
       [](Calculated& s) { ASSERT_EQ(SetStudyFluid(s.state, DefaultFluids()[1], true), FileStatus::Ok); }, false},
      {"other general data", true,
       [](Calculated& s) {
         s.state.ReviewMode = true;
         ASSERT_EQ(WriteIntroSnapshot(s.state), FileStatus::Ok);
         GeneralData accepted = CurrentGeneralData(s.state);
         accepted.MeanVelocity = 1.0f;
         ASSERT_TRUE(StoreGeneralData(s.state, accepted).changed);
       },
       false},
      {"another title", true,
       [](Calculated& s) {
         ASSERT_EQ(StampEverySection(s.state, [](SectionRecord& r, int) { r.Thema = "Άλλη Μελέτη"; }), FileStatus::Ok);
       },
       true},
  };
  return edits;
}

TEST(ResultsJudgement, AnEditThatReachesTheFilesLeavesNoResults) {
  for (const Edit& edit : Edits()) {
    SCOPED_TRACE(edit.what);
    Calculated s(edit.closed, (edit.closed ? SmallClosed() : SmallOpen()).sections());
    ASSERT_TRUE(JudgedWithResults(s));
    edit.make(s);
    EXPECT_EQ(JudgedWithResults(s), edit.resultsAfter);
  }
}

// An outlet changed and taken over: the calculate command asks no question 190 but calculates
// afresh, the method dialog and the flow distribution included, to the results of a study
// entered with that outlet from the start.
TEST(ResultsJudgement, AChangedStudyIsCalculatedAfreshWithoutTheQuestion) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    const int unitSection = closed ? 4 : 5;
    Calculated s(closed, (closed ? SmallClosed() : SmallOpen()).sections());
    SectionRecord unit = s.Record(unitSection);
    unit.WaterFlow = 252;
    if (closed) {
      ASSERT_EQ(StartUnitsWorkingCopy(s.state), FileStatus::Ok);
      StoreUnit(s, 2, unit);
      ASSERT_EQ(PutUnitValuesIntoSection(s.state, unitSection, unit.WaterFlow, unit.SomaDrop), FileStatus::Ok);
    } else {
      ASSERT_EQ(WriteUnit(s.state, 2, unit), FileStatus::Ok);
    }
    EndPass(s);
    s.state.ResultsValid = true;  // as an edit path that forgot it would leave it
    s.Calculate();
    EXPECT_EQ(s.presenter.Codes(), std::vector<int>{});
    EXPECT_EQ(s.ui.resultsShown, 2);
    EXPECT_EQ(s.ui.methodDialogs, closed ? 0 : 2);

    NetworkBuilder entered = closed ? SmallClosed() : SmallOpen();
    entered[unitSection].WaterFlow = 252;
    Calculated fresh(closed, entered.sections());
    testing::ExpectSameResults(s.Sections(), fresh.Sections());
    for (size_t i = 0; i < fresh.Sections().size(); ++i)
      EXPECT_EQ(s.Sections()[i].WaterFlow, fresh.Sections()[i].WaterFlow) << i + 1;
    EXPECT_EQ(s.dir.ReadBytes(workfile::kStatistics), fresh.dir.ReadBytes(workfile::kStatistics));
  }
}

// Sections 1 to 4 of the chained study: their flows and what each keeps apart (HeightDiff), and
// the units of the unit file.
struct SeriesState {
  std::vector<float> flows, kept, units;
  float pump;
};

void ExpectSeriesState(const Calculated& s, const SeriesState& expected) {
  std::vector<float> flows, kept, units;
  for (const SectionRecord& r : s.Sections()) flows.push_back(r.WaterFlow), kept.push_back(r.HeightDiff);
  std::vector<SectionRecord> unitFile;
  ASSERT_EQ(ReadUnits(s.state, unitFile), FileStatus::Ok);
  for (const SectionRecord& u : unitFile) units.push_back(u.WaterFlow);
  EXPECT_EQ(flows, expected.flows);
  EXPECT_EQ(kept, expected.kept);
  EXPECT_EQ(units, expected.units);
  EXPECT_FLOAT_EQ(s.state.PumpFlow, expected.pump);
  EXPECT_FLOAT_EQ(s.Record(1).PAR, expected.pump);
}

// Units in series, calculated again after each change of the general data: the same flows and
// pump every time, the unit file holding the units as entered, the files judged with results and
// the revival (with windows and without) keeping them.
TEST(ResultsJudgement, UnitsInSeriesCalculateTheSameEveryTime) {
  Calculated s(true, ChainedClosed().sections());
  const SeriesState expected{{1000, 1000, 1000, 1000}, {0, 400, 600, 0}, {400, 600}, 1.0f};
  const std::vector<SectionRecord> first = s.Sections();
  for (int calculation = 1; calculation <= 3; ++calculation) {
    SCOPED_TRACE(calculation);
    if (calculation > 1) {
      s.state.ReviewMode = true;
      ASSERT_EQ(WriteIntroSnapshot(s.state), FileStatus::Ok);
      GeneralData accepted = CurrentGeneralData(s.state);
      accepted.MeanTemperature = calculation == 2 ? 60.0f : 70.0f;
      ASSERT_TRUE(StoreGeneralData(s.state, accepted).changed);
      EXPECT_FALSE(JudgedWithResults(s));
      s.Calculate();
      EXPECT_EQ(s.presenter.Codes(), std::vector<int>{});  // afresh, no question 190
      EXPECT_EQ(s.ui.resultsShown, calculation);
    }
    ExpectSeriesState(s, expected);
    EXPECT_TRUE(JudgedWithResults(s));
    StudyState revived = s.state;
    revived.DataChanged = false;  // as a program starting on the folder
    std::vector<SectionRecord> sections;
    StudyFileUi noWindows;
    ASSERT_EQ(ReviveStudyForCalculation(revived, s.presenter, noWindows, sections), LoadOutcome::Loaded);
    EXPECT_TRUE(revived.ResultsValid);
    EXPECT_EQ(sections, s.Sections());
  }
  // Back at the first temperature: the very sections of the first calculation.
  EXPECT_EQ(s.Sections(), first);
}

// A flow stored over a unit of the chain is its new own flow; a section stored in the section form
// or the grid keeps its unit's own flow, whatever else of it changed.
TEST(ResultsJudgement, AFlowStoredOverAUnitInSeriesIsItsOwnFlowFromThen) {
  struct Case {
    const char* what;
    std::function<void(Calculated&)> edit;
    SeriesState after;  // calculated again
  };
  const Case cases[] = {
      {"a unit's flow stored over it in the unit editor",
       [](Calculated& s) {
         ASSERT_EQ(StartUnitsWorkingCopy(s.state), FileStatus::Ok);
         SectionRecord unit;
         ASSERT_EQ(ReadUnit(s.state, 1, unit), FileStatus::Ok);
         unit.WaterFlow = 150;
         StoreUnit(s, 1, unit);
         ASSERT_EQ(PutUnitValuesIntoSection(s.state, 2, 150, unit.SomaDrop), FileStatus::Ok);
         EXPECT_EQ(s.Record(2).WaterFlow, 150);
         EXPECT_EQ(s.Record(2).HeightDiff, 0);
         EndPass(s);
         EXPECT_EQ(s.Record(2).HeightDiff, 150);
       },
       {{750, 750, 750, 750}, {0, 150, 600, 0}, {150, 600}, 0.75f}},
      {"the unit stored again with its own flow",
       [](Calculated& s) {
         ASSERT_EQ(StartUnitsWorkingCopy(s.state), FileStatus::Ok);
         SectionRecord unit;
         ASSERT_EQ(ReadUnit(s.state, 2, unit), FileStatus::Ok);
         StoreUnit(s, 2, unit);
         ASSERT_EQ(PutUnitValuesIntoSection(s.state, 3, unit.WaterFlow, unit.SomaDrop), FileStatus::Ok);
         EXPECT_TRUE(JudgedWithResults(s));
         EndPass(s);
         EXPECT_TRUE(JudgedWithResults(s));
       },
       {{1000, 1000, 1000, 1000}, {0, 400, 600, 0}, {400, 600}, 1.0f}},
      {"the unit's section lengthened in the section form",
       [](Calculated& s) {
         SectionTexts texts = TextsOf(s, 3);
         At(texts, SectionBox::Txt2) = "8";
         ASSERT_TRUE(StoreSection(s.state, 3, texts).written);
         EXPECT_EQ(s.Record(3).HeightDiff, 600);
       },
       {{1000, 1000, 1000, 1000}, {0, 400, 600, 0}, {400, 600}, 1.0f}},
      {"the unit's section lengthened in the grid",
       [](Calculated& s) {
         const std::vector<SectionRecord> stored = s.Sections();
         std::vector<GridRow> rows;
         for (const SectionRecord& r : stored) rows.push_back(GridRowOfSection(s.state, r));
         Cell(rows[1], gridcol::kLength) = "8";
         const std::vector<SectionRecord> records = GridSectionRecords(s.state, rows, 4, {1, 2, 3, 4}, stored);
         EXPECT_EQ(records[1].HeightDiff, 400);
         ASSERT_EQ(ReplaceSections(s.state, records), FileStatus::Ok);
       },
       {{1000, 1000, 1000, 1000}, {0, 400, 600, 0}, {400, 600}, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calculated s(true, ChainedClosed().sections());
    c.edit(s);
    s.presenter.Queue(MessageReply::Yes);  // question 190 where the results stand
    s.Calculate();
    EXPECT_EQ(s.ui.resultsShown, 2);
    ExpectSeriesState(s, c.after);
    EXPECT_TRUE(JudgedWithResults(s));
  }
}

// The studies whose results an independent calculation checked: their calculated sections with
// the units they were entered with hold results of their data.
TEST(ResultsJudgement, TheRegressionStudiesHoldResultsOfTheirData) {
  const fs::path studies = fs::path(FLUMEN_SOURCE_DIR) / ".." / "shared" / "regression";
  if (!fs::is_directory(studies)) GTEST_SKIP() << "no regression studies beside the project";
  int judged = 0;
  for (const fs::directory_entry& study : fs::directory_iterator(studies)) {
    const fs::path calculated = study.path() / "expected" / workfile::kSections;
    const fs::path units = study.path() / "input" / workfile::kUnits;
    if (!fs::exists(calculated) || !fs::exists(units)) continue;
    SCOPED_TRACE(study.path().filename().string());
    testing::TempFolder folder;
    fs::copy_file(calculated, folder / workfile::kSections);
    fs::copy_file(units, folder / workfile::kUnits);
    StudyState state = folder.State();
    SectionRecord first;
    ASSERT_EQ(ReadFirstSection(state, first), FileStatus::Ok);
    SetSystemKind(state, KindFromFlags(first));
    EXPECT_TRUE(JudgeResults(state));
    ++judged;
  }
  EXPECT_GT(judged, 0);
}

}  // namespace
}  // namespace flumen
