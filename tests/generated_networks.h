// Networks of a building generated in code, as data entry leaves them, for the tests and the
// benchmarks: a riser with a floor branch on every level, the depth growing with the size.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/fluid_library.h"
#include "common/pipe_library.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/study_state.h"
#include "common/work_files.h"
#include "engine/network.h"

namespace flumen::testing {

inline constexpr float kGeneratedTemperature = 70.0f;  // °C
inline constexpr float kGeneratedVelocity = 0.8f;      // m/s
inline constexpr int kGeneratedPipeTable = 1;

// A steel pipe series from DN10 to DN250, smallest first.
inline std::vector<TubeRecord> SteelPipeTable() {
  const float bores[] = {12.5f, 16.0f, 21.6f, 27.2f, 35.9f, 41.8f, 53.0f, 68.8f, 80.8f, 105.3f, 130.0f, 155.4f, 206.5f, 260.4f};
  const char* labels[] = {"DN10", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50",
                          "DN65", "DN80", "DN100", "DN125", "DN150", "DN200", "DN250"};
  std::vector<TubeRecord> pipes;
  for (int k = 0; k < static_cast<int>(std::size(bores)); ++k) {
    TubeRecord t;
    t.KindName = "Χαλυβδοσωλήνες";
    t.EntryNo = static_cast<int16_t>(k + 1);
    t.MaterialName = "STEEL";
    t.NominalSize = labels[k];
    t.InnerDiam = bores[k];
    t.OuterDiam = bores[k] + 5;
    t.BoreArea = 3.14159265f / 4 * bores[k] * bores[k];
    t.Roughness = 0.045f;
    pipes.push_back(t);
  }
  return pipes;
}

// The values data entry writes into every record of a study.
inline void StampEntryValues(std::vector<SectionRecord>& sections, bool closed) {
  int units = 0;
  for (const SectionRecord& s : sections) units += s.SomaDrop != 0;
  for (size_t i = 0; i < sections.size(); ++i) {
    SectionRecord& s = sections[i];
    s.RecordNumber = s.SectionNo = static_cast<int16_t>(i + 1);
    s.FileNumber = kGeneratedPipeTable;
    s.MeanTemp = kGeneratedTemperature;
    s.MeanVel = kGeneratedVelocity;
    s.KLEIS = closed ? 1 : 0;
    s.ANOIK = closed ? 0 : -1;
    s.TOT = static_cast<int16_t>(sections.size());
    s.Outlets = static_cast<int16_t>(units);
  }
}

namespace generated {

inline SectionRecord Pipe(const std::string& first, const std::string& second, float length) {
  SectionRecord s;
  s.Name = MakeSectionName(first, second);
  s.Length = length;
  s.AnglePOP = 2;
  s.GateValve = 1;
  s.DieTee = 1;
  return s;
}

// Levels and units (or outlets) per level for about `size` sections, `perUnit` sections each,
// with `extraBranches` branches more than levels.
inline void Shape(int size, int perUnit, int extraBranches, int& levels, int& perLevel) {
  levels = std::max(1, static_cast<int>(std::lround(std::sqrt(size) / 3.5)));
  perLevel = std::max(2, (size / (levels + extraBranches) - 2) / perUnit);
}

}  // namespace generated

// A two-pipe closed network: a supply and a return riser; on each level (one per entry of
// `unitsPerLevel`, bottom first) a supply branch whose every node feeds a unit, the units'
// returns running back along a return branch to the return riser. Two sections per level and
// three per unit.
inline std::vector<SectionRecord> ClosedNetworkOfLevels(const std::vector<int>& unitsPerLevel) {
  using generated::Pipe;
  std::vector<SectionRecord> sections;
  int nextNode = 0;
  auto node = [&] { return std::to_string(++nextNode); };
  std::string supplyBelow = "ANT", returnBelow = "ANT";
  int unitIndex = 0;
  for (int perLevel : unitsPerLevel) {
    std::string supply = node(), ret = node();
    sections.push_back(Pipe(supplyBelow, supply, 3.0f));
    sections.push_back(Pipe(ret, returnBelow, 3.0f));
    std::string from = supply, back = ret;
    for (int j = 1; j <= perLevel; ++j) {
      std::string a = node(), b = node();
      sections.push_back(Pipe(from, a, 4.0f));
      SectionRecord unit = Pipe(a, b, 2.0f);
      unit.WaterFlow = static_cast<float>(300 + 20 * (++unitIndex % 9));
      unit.SomaDrop = 1200;
      sections.push_back(unit);
      sections.push_back(Pipe(b, back, 4.0f));
      from = a;
      back = b;
    }
    supplyBelow = supply;
    returnBelow = ret;
  }
  StampEntryValues(sections, true);
  return sections;
}

// A two-pipe closed network of about `size` sections, the depth growing with the size.
inline std::vector<SectionRecord> GeneratedClosedNetwork(int size) {
  int levels = 0, perLevel = 0;
  generated::Shape(size, 3, 0, levels, perLevel);
  return ClosedNetworkOfLevels(std::vector<int>(static_cast<size_t>(levels), perLevel));
}

// An open supply network: a riser; on each level (one per entry of `branchNodes`, bottom
// first) branches of that many nodes each, whose every node feeds the next node and an outlet,
// the last node two outlets. One section per level, two per node and one more per branch.
// Codes are the section numbers.
inline std::vector<SectionRecord> OpenNetworkOfLevels(const std::vector<std::vector<int>>& branchNodes) {
  std::vector<SectionRecord> sections;
  auto add = [&](int feeder, float length) {
    int number = static_cast<int>(sections.size()) + 1;
    sections.push_back(generated::Pipe(std::to_string(number), feeder == 0 ? "ANT" : std::to_string(feeder), length));
    return number;
  };
  auto outlet = [&](int feeder, int level, int index) {
    SectionRecord& s = sections[add(feeder, 1.5f) - 1];
    s.WaterFlow = static_cast<float>(200 + 25 * (index % 7));
    s.SomaDrop = 1.0f + 0.5f * (index % 3);  // flow pressure, m w.g.
    s.HeightDiff = 3.0f * level;             // m above the pump
  };
  int riser = 0, outlets = 0, level = 0;
  for (const std::vector<int>& branches : branchNodes) {
    riser = add(riser, 3.0f);
    ++level;
    for (int nodes : branches) {
      int from = riser;
      for (int j = 1; j <= nodes; ++j) {
        from = add(from, 4.0f);
        outlet(from, level, ++outlets);
        if (j == nodes) outlet(from, level, ++outlets);
      }
    }
  }
  StampEntryValues(sections, false);
  return sections;
}

// An open supply network of about `size` sections, one branch a level, the top riser section
// feeding two.
inline std::vector<SectionRecord> GeneratedOpenNetwork(int size) {
  int levels = 0, perLevel = 0;
  generated::Shape(size, 2, 1, levels, perLevel);
  std::vector<std::vector<int>> branchNodes(static_cast<size_t>(levels), std::vector<int>{perLevel});
  branchNodes.back().push_back(perLevel);
  return OpenNetworkOfLevels(branchNodes);
}

// The studies the benchmarks compare, of exactly 999, 998 and 1 sections: a bushy building
// (the shape above, units spread over nine levels), a single branch off the pump whose every
// node feeds a unit or outlet (the deepest network of its size), and one section alone (the
// exchanger "ANT/ANT" of a closed study, one outlet fed by the pump in an open one).
enum class StudyShape { Bushy999, Branch998, Single };

inline std::vector<SectionRecord> ShapedClosedNetwork(StudyShape shape) {
  constexpr int kBushyLevels = 9, kBushyUnits = 327, kBranchUnits = 332;
  switch (shape) {
    case StudyShape::Bushy999: {
      std::vector<int> units(kBushyLevels, kBushyUnits / kBushyLevels);
      for (int extra = 0; extra < kBushyUnits % kBushyLevels; ++extra) ++units[extra];
      return ClosedNetworkOfLevels(units);
    }
    case StudyShape::Branch998: return ClosedNetworkOfLevels({kBranchUnits});
    case StudyShape::Single: break;
  }
  SectionRecord exchanger = generated::Pipe("ANT", "ANT", 6.0f);
  exchanger.WaterFlow = 860;
  exchanger.SomaDrop = 1500;
  std::vector<SectionRecord> sections{exchanger};
  StampEntryValues(sections, true);
  return sections;
}

// A single branch off the pump: every node feeds the next node and an outlet, the last node
// `lastOutlets` outlets. Codes are the section numbers.
inline std::vector<SectionRecord> OpenBranchNetwork(int nodes, int lastOutlets) {
  std::vector<SectionRecord> sections;
  auto add = [&](int feeder, float length) {
    int number = static_cast<int>(sections.size()) + 1;
    sections.push_back(generated::Pipe(std::to_string(number), feeder == 0 ? "ANT" : std::to_string(feeder), length));
    return number;
  };
  int from = 0, outlets = 0;
  for (int j = 1; j <= nodes; ++j) {
    from = add(from, 4.0f);
    for (int k = 0; k < (j == nodes ? lastOutlets : 1); ++k) {
      SectionRecord& s = sections[add(from, 1.5f) - 1];
      ++outlets;
      s.WaterFlow = static_cast<float>(200 + 25 * (outlets % 7));
      s.SomaDrop = 1.0f + 0.5f * (outlets % 3);  // flow pressure, m w.g.
      s.HeightDiff = 3.0f;                       // m above the pump
    }
  }
  StampEntryValues(sections, false);
  return sections;
}

// One outlet fed by the pump.
inline SectionRecord OpenSingleOutlet() {
  SectionRecord outlet = generated::Pipe("1", "ANT", 5.0f);
  outlet.WaterFlow = 540;
  outlet.SomaDrop = 5;
  outlet.HeightDiff = 3;
  std::vector<SectionRecord> sections{outlet};
  StampEntryValues(sections, false);
  return sections.front();
}

inline std::vector<SectionRecord> ShapedOpenNetwork(StudyShape shape) {
  constexpr int kBushyLevels = 9, kBushyNodes = 490, kBranchNodes = 498;
  switch (shape) {
    case StudyShape::Bushy999: {
      std::vector<std::vector<int>> levels(kBushyLevels, std::vector<int>{kBushyNodes / (kBushyLevels + 1)});
      levels.back().push_back(kBushyNodes / (kBushyLevels + 1));
      return OpenNetworkOfLevels(levels);
    }
    case StudyShape::Branch998: break;
    case StudyShape::Single: return {OpenSingleOutlet()};
  }
  // The pump feeds the first node of the branch; the last node feeds three outlets.
  return OpenBranchNetwork(kBranchNodes, 3);
}


// The study values of a generated study: system kind, general data, pipe kind and water.
inline void SetGeneratedStudyValues(StudyState& state, bool closed) {
  state.IsClosedSystem = closed;
  state.IsOpenSystem = !closed;
  state.MeanTemperature = kGeneratedTemperature;
  state.MeanVelocity = kGeneratedVelocity;
  state.PipeTableNo = kGeneratedPipeTable;
  state.LiquidName = kWaterName;
}

// The unit table, count and total flow (m³/h) the unit and outlet entry leave in the study.
inline void SetEnteredUnits(StudyState& state, const std::vector<SectionRecord>& sections) {
  std::vector<SectionRecord> units;
  float total = 0;
  for (const SectionRecord& s : sections)
    if (s.SomaDrop != 0) {
      units.push_back(s);
      total += s.WaterFlow;
    }
  BuildUnitTable(state, units);
  state.UnitCount = static_cast<int>(units.size());
  state.PumpFlow = total / 1000.0f;
}

// The working files of a study as data entry leaves them: DATARES.TMP, SOMATA.TMP (the records
// that carry a unit or outlet), the pipe table and, unless told otherwise, water as the fluid.
inline void WriteStudyFiles(const std::filesystem::path& folder, const std::vector<SectionRecord>& sections,
                            bool withFluid = true) {
  std::vector<SectionRecord> units;
  for (const SectionRecord& s : sections)
    if (s.SomaDrop != 0) units.push_back(s);
  RecordFile<SectionRecord>(folder / workfile::kSections).ReplaceAll(sections);
  RecordFile<SectionRecord>(folder / workfile::kUnits).ReplaceAll(units);
  PipeTableFile(folder / PipeLibraryFileName(kGeneratedPipeTable)).ReplaceAll(SteelPipeTable());
  if (withFluid) RecordFile<LiquidRecord>(folder / workfile::kLiquid).ReplaceAll({WaterRecord()});
}

}  // namespace flumen::testing
