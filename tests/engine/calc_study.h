// A whole study in its own program folder, as data entry leaves it (section, unit, fluid and
// pipe-table files and the study values), and the windows of the calculate command recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calculate_command.h"
#include "generated_networks.h"
#include "network_builder.h"

namespace flumen::testing {

// ANT -> 1, a unit from 1 to 2 and one from 1 to 3 through 2 -> 3, back from 3 to the pump.
inline NetworkBuilder SmallClosed() {
  NetworkBuilder net;
  net.Add("ANT", "1", 5);
  net.Unit(net.Add("1", "2", 3), 400, 1500);
  net.Add("1", "4", 6);
  net.Unit(net.Add("4", "3", 3), 600, 1200);
  net.Add("2", "3", 6);
  net.Add("3", "ANT", 5);
  return net;
}

// A pump section feeding two branches of two outlets each.
inline NetworkBuilder SmallOpen() {
  NetworkBuilder net;
  net.Add("1", "ANT", 5);
  net.Add("2", "1", 8);
  net.Add("3", "1", 12);
  net.Unit(net.Add("4", "2", 2), 300, 1.5f);
  net.Unit(net.Add("5", "2", 2), 250, 1.0f);
  net.Unit(net.Add("6", "3", 2), 400, 2.0f);
  net.Unit(net.Add("7", "3", 2), 350, 1.0f);
  net[6].HeightDiff = 6;
  return net;
}

// What the calculate command asked of its windows.
class RecordingUi : public CalculationUi {
 public:
  bool ChooseMethod(CalculationValues& values) override {
    ++methodDialogs;
    if (!chooseMethod) return false;
    values.SimpleMethod = methodA;
    return true;
  }
  void ShowWait() override { waitShown = true; }
  void HideWait() override { waitShown = false; }
  void ShowErrorList() override { ++errorLists; }
  void ShowResultsGrid() override { ++resultsShown; }
  void UnitPassEnded() override { ++unitPassesEnded; }
  void StoppedOnFault() override { ++faultStops; }

  bool methodA = true;
  bool chooseMethod = true;  // false: the dialog is closed without a choice
  int methodDialogs = 0;
  int errorLists = 0;
  int resultsShown = 0;
  int unitPassesEnded = 0;
  int faultStops = 0;
  bool waitShown = false;
};

struct CalcStudy : StudyFixture {
  explicit CalcStudy(bool closed) { SetGeneratedStudyValues(state, closed); }

  // Writes the study's files; the unit table, count and total flow as the unit editors leave
  // them.
  void Write(std::vector<SectionRecord> sections) {
    StampEntryValues(sections, state.IsClosedSystem);
    WriteStudyFiles(dir.path(), sections);
    SetEnteredUnits(state, sections);
  }
  void Write(const NetworkBuilder& net) { Write(net.sections()); }

  void Calculate() { CalculateCommand(state, presenter, ui); }

  std::vector<SectionRecord> Sections() const {
    std::vector<SectionRecord> records;
    WorkingSections(state).ReadAll(records);
    return records;
  }

  CalcWorkspace Workspace() {
    CalcWorkspace workspace;
    LoadWorkspace(state, presenter, workspace);
    return workspace;
  }

  RecordingUi ui;
};

// The results of two section files agree field by field.
inline void ExpectSameResults(const std::vector<SectionRecord>& actual, const std::vector<SectionRecord>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    const SectionRecord &a = actual[i], &e = expected[i];
    SCOPED_TRACE("section " + std::to_string(i + 1));
    EXPECT_EQ(a.NomiDiam, e.NomiDiam);
    EXPECT_EQ(a.InDiameter, e.InDiameter);
    EXPECT_EQ(a.Velocity, e.Velocity);
    EXPECT_EQ(a.Reynolds, e.Reynolds);
    EXPECT_EQ(a.Lamda, e.Lamda);
    EXPECT_EQ(a.FrictionRate, e.FrictionRate);
    EXPECT_EQ(a.TotalDrop, e.TotalDrop);
    EXPECT_EQ(a.AvaiPres, e.AvaiPres);
    EXPECT_EQ(a.DP, e.DP);
    EXPECT_EQ(a.PAR, e.PAR);
  }
}

}  // namespace flumen::testing
