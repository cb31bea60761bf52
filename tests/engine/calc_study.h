// A whole study in its own program folder, as data entry leaves it (section, unit, fluid and
// pipe-table files and the study values), and the windows of the calculate command recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculate_command.h"
#include "generated_networks.h"
#include "network_builder.h"

namespace flumen::testing {

// What the calculate command asked of its windows.
class RecordingUi : public CalculationUi {
 public:
  bool ChooseMethod(StudyState& state) override {
    ++methodDialogs;
    if (!chooseMethod) return false;
    state.SimpleMethod = methodA;
    return true;
  }
  void ShowWait() override { waitShown = true; }
  void HideWait() override { waitShown = false; }
  void ShowErrorList() override { ++errorLists; }
  void ShowResultsGrid() override { ++resultsShown; }

  bool methodA = true;
  bool chooseMethod = true;  // false: the dialog is closed without a choice
  int methodDialogs = 0;
  int errorLists = 0;
  int resultsShown = 0;
  bool waitShown = false;
};

struct CalcStudy : StudyFixture {
  explicit CalcStudy(bool closed) {
    state.IsClosedSystem = closed;
    state.IsOpenSystem = !closed;
    state.MeanTemperature = kGeneratedTemperature;
    state.MeanVelocity = kGeneratedVelocity;
    state.PipeTableNo = kGeneratedPipeTable;
    state.LiquidName = kWaterName;
  }

  // Writes the study's files; the unit table and count as the unit editors leave them.
  void Write(std::vector<SectionRecord> sections) {
    StampEntryValues(sections, state.IsClosedSystem);
    WriteStudyFiles(dir.path(), sections);
    std::vector<SectionRecord> units;
    for (const SectionRecord& s : sections)
      if (s.SomaDrop != 0) units.push_back(s);
    BuildUnitTable(state, units);
    state.UnitCount = static_cast<int>(units.size());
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
