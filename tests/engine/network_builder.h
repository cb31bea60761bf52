// A tiny network built in code for the engine tests: sections named by their two codes, units
// or outlets on them, and the working files, tables and workspace a calculation starts from.
#pragma once

#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/study_state.h"
#include "common/work_files.h"
#include "engine/network.h"
#include "engine/workspace.h"
#include "test_support.h"

namespace flumen::testing {

class NetworkBuilder {
 public:
  // Adds the next section, named "first/second"; returns its number.
  int Add(const std::string& first, const std::string& second, float length = 10.0f) {
    sections_.push_back(Section(static_cast<int>(sections_.size()) + 1, first, second, length));
    return static_cast<int>(sections_.size());
  }
  // Puts a terminal unit (closed: drop in mm w.g.) or outlet (open: flow pressure in m w.g.) on
  // a section.
  NetworkBuilder& Unit(int section, float flow, float drop) {
    sections_[section - 1].WaterFlow = flow;
    sections_[section - 1].SomaDrop = drop;
    return *this;
  }
  SectionRecord& operator[](int section) { return sections_[section - 1]; }
  const std::vector<SectionRecord>& sections() const { return sections_; }

  // The unit file as the rebuild writes it: a copy of every section that carries a unit.
  std::vector<SectionRecord> Units() const {
    std::vector<SectionRecord> units;
    for (const SectionRecord& s : sections_)
      if (s.SomaDrop != 0) units.push_back(s);
    return units;
  }

  CalcWorkspace Workspace() const {
    CalcWorkspace w;
    w.sections = sections_;
    w.units = Units();
    return w;
  }

  // The section and unit tables as the calculate command finds them.
  void FillTables(StudyState& state) const {
    CalcWorkspace w = Workspace();
    BuildSectionTable(state, w);
    BuildUnitTable(state, w.units);
    state.UnitCount = static_cast<int>(state.UnitTable.size());
  }

  void WriteFiles(const StudyState& state) const {
    WorkingSections(state).ReplaceAll(sections_);
    RecordFile<SectionRecord>(state.WorkFile(workfile::kUnits)).ReplaceAll(Units());
  }

 private:
  std::vector<SectionRecord> sections_;
};

// A study in its own program folder, with a presenter that records every message.
struct StudyFixture {
  TempFolder dir;
  StudyState state = dir.State();
  ScriptedPresenter presenter;
};

// Flows of the section table's flow column read back as numbers.
inline std::vector<double> TableFlows(StudyState& state) {
  std::vector<double> flows;
  for (const auto& row : state.SectionTable) flows.push_back(ParseNumber(state, row[2]));
  return flows;
}

}  // namespace flumen::testing
