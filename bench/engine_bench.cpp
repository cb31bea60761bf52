// The engine's preparation and section pass on generated networks of 50, 200 and 999 sections:
// checks, flow distribution and sizing, all in memory once the working files are loaded.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "flow_distribution.h"
#include "hydraulics.h"
#include "locale_numbers.h"
#include "messages.h"
#include "network.h"
#include "network_checks.h"
#include "workspace.h"

namespace {

using namespace flumen;

SectionRecord MakeSection(int number, const std::string& first, const std::string& second) {
  SectionRecord r;
  r.RecordNumber = r.SectionNo = static_cast<int16_t>(number);
  r.Name = std::string(3 - std::min<size_t>(3, first.size()), ' ') + first + "/" + second;
  r.Length = 8;
  r.AnglePOP = 2;
  r.GateValve = 1;
  r.DieTee = 1;
  return r;
}

// A two-pipe closed network: supply nodes 1..m in a row, a unit from every supply node i to
// its return node m+i, the returns running back to the pump. About `sections` sections.
CalcWorkspace ClosedNetwork(int sections) {
  const int m = sections / 3;
  CalcWorkspace w;
  auto add = [&](const std::string& a, const std::string& b) {
    w.sections.push_back(MakeSection(static_cast<int>(w.sections.size()) + 1, a, b));
    return &w.sections.back();
  };
  add("ANT", "1");
  for (int i = 1; i <= m; ++i) {
    SectionRecord* unit = add(std::to_string(i), std::to_string(m + i));
    unit->WaterFlow = 400 + 10 * (i % 7);
    unit->SomaDrop = 1500;
    if (i < m) add(std::to_string(i), std::to_string(i + 1));
    add(std::to_string(m + i), i == 1 ? "ANT" : std::to_string(m + i - 1));
  }
  for (const SectionRecord& s : w.sections)
    if (s.SomaDrop != 0) w.units.push_back(s);
  return w;
}

// An open network as a binary tree: section i is fed by section i/2, the leaves carry outlets.
CalcWorkspace OpenNetwork(int sections) {
  CalcWorkspace w;
  for (int i = 1; i <= sections; ++i) {
    SectionRecord s = MakeSection(i, std::to_string(i), i == 1 ? "ANT" : std::to_string(i / 2));
    if (2 * i > sections) {
      s.WaterFlow = 300;
      s.SomaDrop = 1.5f;
      w.units.push_back(s);
    }
    w.sections.push_back(s);
  }
  return w;
}

std::vector<TubeRecord> SteelTable() {
  std::vector<TubeRecord> pipes;
  const float bores[] = {12.5f, 16, 21.6f, 27.2f, 35.9f, 41.8f, 53, 68.8f, 80.8f, 105.3f, 130, 155.4f, 206.5f, 260.4f};
  for (int k = 0; k < static_cast<int>(std::size(bores)); ++k) {
    TubeRecord t;
    t.EntryNo = static_cast<int16_t>(k + 1);
    t.MaterialName = "STEEL";
    t.NominalSize = "DN" + std::to_string(k + 1);
    t.InnerDiam = bores[k];
    t.BoreArea = 3.14159265f / 4 * bores[k] * bores[k];
    t.Roughness = 0.045f;
    pipes.push_back(t);
  }
  return pipes;
}

struct BenchStudy {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "flumen-engine-bench";
  StudyState state;
  ScriptedPresenter presenter;
  BenchStudy(bool closed) {
    std::filesystem::create_directories(folder);
    state.ProgramFolder = folder.string() + "/";
    state.IsClosedSystem = closed;
    state.IsOpenSystem = !closed;
    state.MeanTemperature = 70;
    state.MeanVelocity = 0.8f;
  }
  ~BenchStudy() { std::filesystem::remove_all(folder); }
};

void BM_ClosedPreparation(benchmark::State& bench) {
  BenchStudy study(true);
  CalcWorkspace network = ClosedNetwork(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    CalcWorkspace w = network;
    BuildSectionTable(study.state, w);
    bool ok = CheckNetworkShape(study.state, study.presenter) && CheckSectionNodes(study.state, study.presenter) &&
              RebuildTerminalUnits(study.state, study.presenter, w);
    if (!ok) bench.SkipWithError("the generated closed network was refused");
    benchmark::DoNotOptimize(w.sections.data());
  }
}
BENCHMARK(BM_ClosedPreparation)->Arg(50)->Arg(200)->Arg(999);

void BM_OpenPreparation(benchmark::State& bench) {
  BenchStudy study(false);
  CalcWorkspace network = OpenNetwork(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    CalcWorkspace w = network;
    BuildSectionTable(study.state, w);
    bool ok = CheckNetworkShape(study.state, study.presenter) && DistributeFlows(study.state, study.presenter, w) &&
              CheckNameDuplicates(study.state, study.presenter);
    if (!ok) bench.SkipWithError("the generated open network was refused");
    benchmark::DoNotOptimize(w.sections.data());
  }
}
BENCHMARK(BM_OpenPreparation)->Arg(50)->Arg(200)->Arg(999);

void BM_SizeAndCalcSections(benchmark::State& bench) {
  BenchStudy study(false);
  CalcWorkspace network = OpenNetwork(static_cast<int>(bench.range(0)));
  network.pipes = SteelTable();
  BuildSectionTable(study.state, network);
  DistributeFlows(study.state, study.presenter, network);
  for (auto _ : bench) {
    CalcWorkspace w = network;
    study.state.MeanVelocity = 0.8f;
    if (!SizeAndCalcSections(study.state, study.presenter, w)) bench.SkipWithError("the sizing stopped");
    benchmark::DoNotOptimize(w.sections.data());
  }
}
BENCHMARK(BM_SizeAndCalcSections)->Arg(50)->Arg(200)->Arg(999);

}  // namespace
