// The engine on generated building networks of 50, 200 and 999 sections: the preparation and the
// sizing pass in memory, the whole calculate command in process (load, checks, distribution,
// sizing, circuits, write), and the headless driver as a whole process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/messages.h"
#include "engine/calculate_command.h"
#include "engine/dispatcher.h"
#include "engine/flow_distribution.h"
#include "engine/hydraulics.h"
#include "engine/network.h"
#include "engine/network_checks.h"
#include "engine/workspace.h"
#include "generated_networks.h"

// POSIX leaves this declaration to the program. DriverBench hands it to posix_spawn so that the
// driver inherits the benchmark's environment.
extern char** environ;

namespace {

using namespace flumen;
using namespace flumen::testing;

// A program folder of its own, removed at the end.
struct BenchFolder {
  std::filesystem::path path;
  explicit BenchFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("flumen-bench-" + name)) {
    // The name is the same in every run, so a folder left by an interrupted one is found again and
    // emptied here.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

// The study values the program holds when the calculate command starts.
StudyState StudyOf(const BenchFolder& folder, const std::vector<SectionRecord>& sections, bool closed) {
  StudyState state;
  // The study's folder ends in a slash, unlike AppContext::programFolder, which has none.
  state.ProgramFolder = folder.path.string() + "/";
  SetGeneratedStudyValues(state, closed);
  SetEnteredUnits(state, sections);
  return state;
}

// Builds in memory the three inputs the passes work on: all sections, the terminal units and the
// pipe table. The units are copies of the sections with a nonzero SomaDrop, in the same order, so
// a later change to a section does not reach its unit.
CalcWorkspace WorkspaceOf(const std::vector<SectionRecord>& sections) {
  CalcWorkspace w;
  w.sections = sections;
  for (const SectionRecord& s : sections)
    if (s.SomaDrop != 0) w.units.push_back(s);
  w.pipes = SteelPipeTable();
  return w;
}

void BM_ClosedPreparation(benchmark::State& bench) {
  BenchFolder folder("closed-preparation");
  std::vector<SectionRecord> sections = GeneratedClosedNetwork(static_cast<int>(bench.range(0)));
  StudyState study = StudyOf(folder, sections, true);
  ScriptedPresenter presenter;
  CalcWorkspace network = WorkspaceOf(sections);
  for (auto _ : bench) {
    // Each iteration starts from an untouched copy, so no result of the last one carries over. The
    // copy is inside the timed loop and counts in the figure.
    CalcWorkspace w = network;
    BuildSectionTable(study, w);
    // The checks stop at the first refusal, so a refused network never reaches the rebuilding of
    // the units.
    bool ok = CheckNetworkShape(study, presenter) && CheckSectionNodes(study, presenter) &&
              RebuildTerminalUnits(study, presenter, w);
    // SkipWithError does not leave the body; the loop ends when it next asks for an iteration.
    if (!ok) bench.SkipWithError("the generated closed network was refused");
    // Makes the result count as used, so that the compiler cannot drop the work being timed.
    benchmark::DoNotOptimize(w.sections.data());
  }
}
// Each Arg is one run of its own, read back in the body as bench.range(0), the number of sections
// asked for.
BENCHMARK(BM_ClosedPreparation)->Arg(50)->Arg(200)->Arg(999)->Unit(benchmark::kMicrosecond);

// The open counterpart of BM_ClosedPreparation: the flows are distributed and the names checked
// for duplicates, in place of the node check and the rebuilding of terminal units.
void BM_OpenPreparation(benchmark::State& bench) {
  BenchFolder folder("open-preparation");
  std::vector<SectionRecord> sections = GeneratedOpenNetwork(static_cast<int>(bench.range(0)));
  StudyState study = StudyOf(folder, sections, false);
  ScriptedPresenter presenter;
  CalcWorkspace network = WorkspaceOf(sections);
  for (auto _ : bench) {
    CalcWorkspace w = network;
    BuildSectionTable(study, w);
    bool ok = CheckNetworkShape(study, presenter) && DistributeFlows(study, presenter, w) &&
              CheckNameDuplicates(study, presenter);
    if (!ok) bench.SkipWithError("the generated open network was refused");
    benchmark::DoNotOptimize(w.sections.data());
  }
}
BENCHMARK(BM_OpenPreparation)->Arg(50)->Arg(200)->Arg(999)->Unit(benchmark::kMicrosecond);

void BM_SizeAndCalcSections(benchmark::State& bench) {
  BenchFolder folder("sizing");
  std::vector<SectionRecord> sections = GeneratedOpenNetwork(static_cast<int>(bench.range(0)));
  StudyState study = StudyOf(folder, sections, false);
  ScriptedPresenter presenter;
  CalcWorkspace network = WorkspaceOf(sections);
  // The table and the flows are made once, ahead of the loop, so that the time holds only the copy
  // of the workspace and the sizing pass.
  BuildSectionTable(study, network);
  DistributeFlows(study, presenter, network);
  for (auto _ : bench) {
    CalcWorkspace w = network;
    // The study is shared by all iterations, so the velocity is set again for each pass to start
    // from the same value, whatever the last pass left there.
    study.MeanVelocity = kGeneratedVelocity;
    if (!SizeAndCalcSections(study, presenter, w)) bench.SkipWithError("the sizing stopped");
    benchmark::DoNotOptimize(w.sections.data());
  }
}
BENCHMARK(BM_SizeAndCalcSections)->Arg(50)->Arg(200)->Arg(999)->Unit(benchmark::kMicrosecond);

// The whole calculation in process on records in memory, as the calculate command runs it once
// the working files are read and before its results are written: the checks, the distribution
// (with its flow report for a closed study), the capacity check, the sizing and the circuits.
// Goal: under 2 ms for the bushy 999 sections.
void CalculationInProcess(benchmark::State& bench, bool closed, StudyShape shape) {
  BenchFolder folder(closed ? "closed-calculation" : "open-calculation");
  std::vector<SectionRecord> sections = closed ? ShapedClosedNetwork(shape) : ShapedOpenNetwork(shape);
  const StudyState study = StudyOf(folder, sections, closed);
  ScriptedPresenter presenter;
  const CalcWorkspace network = WorkspaceOf(sections);
  const StudyState noTable;
  for (auto _ : bench) {
    // The links of the table are made once per run, as in a run of its own: not kept from the last.
    LinksOfTable(noTable);
    // Study and workspace are both copied afresh from const originals, since the steps below take
    // them to work on. Both copies are timed.
    StudyState state = study;
    state.SimpleMethod = true;
    CalcWorkspace w = network;
    BuildSectionTable(state, w);
    // `ok` carries the first refusal through either chain below: once it is false, the later steps
    // and RunCalculation are not called.
    bool ok = CheckNetworkShape(state, presenter);
    // The two kinds of study take different steps in a different order. A closed one checks the
    // pipe table's capacity before its terminal units are rebuilt; an open one does so last, once
    // its flows are distributed and its names checked.
    if (closed)
      ok = ok && WriteSectionsFlows(state, presenter) && CheckSectionNodes(state, presenter) &&
           CheckPipeTableCapacity(state, presenter, w) && RebuildTerminalUnits(state, presenter, w, true);
    else
      ok = ok && CheckDifferentNames(state, presenter, w) && DistributeFlows(state, presenter, w) &&
           CheckNameDuplicates(state, presenter) && CheckPipeTableCapacity(state, presenter, w);
    if (!ok || !RunCalculation(state, presenter, w)) bench.SkipWithError("the generated study was refused");
    benchmark::DoNotOptimize(w.sections.data());
  }
  // The count comes from the generated records and not from the shape's name, so the report shows
  // the size that really ran.
  bench.counters["sections"] = static_cast<double>(sections.size());
}

void BM_ClosedCalculationInProcess_Bushy999(benchmark::State& bench) {
  CalculationInProcess(bench, true, StudyShape::Bushy999);
}
void BM_OpenCalculationInProcess_Bushy999(benchmark::State& bench) {
  CalculationInProcess(bench, false, StudyShape::Bushy999);
}
void BM_ClosedCalculationInProcess_Branch998(benchmark::State& bench) {
  CalculationInProcess(bench, true, StudyShape::Branch998);
}
void BM_OpenCalculationInProcess_Branch998(benchmark::State& bench) {
  CalculationInProcess(bench, false, StudyShape::Branch998);
}
// No Arg here: the shape passed by each function fixes the size of its network.
BENCHMARK(BM_ClosedCalculationInProcess_Bushy999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalculationInProcess_Bushy999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosedCalculationInProcess_Branch998)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalculationInProcess_Branch998)->Unit(benchmark::kMillisecond);

// The calculate command from the files data entry leaves to the written results.
void CalculateCommandBench(benchmark::State& bench, bool closed, bool methodA) {
  BenchFolder folder(closed ? "closed-command" : "open-command");
  const int size = static_cast<int>(bench.range(0));
  std::vector<SectionRecord> sections = closed ? GeneratedClosedNetwork(size) : GeneratedOpenNetwork(size);
  const StudyState study = StudyOf(folder, sections, closed);
  ScriptedPresenter presenter;
  for (auto _ : bench) {
    // The files and the study are renewed for every run with the clock stopped, so each command
    // starts from the same input and the writing of that input is not measured.
    bench.PauseTiming();
    WriteStudyFiles(folder.path, sections);
    StudyState state = study;
    // Made anew each time, so that resultsShown can only come from this run.
    HeadlessCalculationUi ui(methodA);
    bench.ResumeTiming();
    CalculateCommand(state, presenter, ui);
    // The command's outcome is read from the UI: a run that ends without showing results fails the
    // benchmark.
    if (!ui.resultsShown) bench.SkipWithError("the calculation stopped");
  }
  bench.counters["sections"] = static_cast<double>(sections.size());
}

void BM_ClosedCalculateCommand(benchmark::State& bench) { CalculateCommandBench(bench, true, true); }
BENCHMARK(BM_ClosedCalculateCommand)->Arg(50)->Arg(200)->Arg(999)->Unit(benchmark::kMillisecond);

void BM_OpenCalculateCommand(benchmark::State& bench) { CalculateCommandBench(bench, false, true); }
BENCHMARK(BM_OpenCalculateCommand)->Arg(50)->Arg(200)->Arg(999)->Unit(benchmark::kMillisecond);

// Differs from BM_OpenCalculateCommand only in passing false for methodA to the headless UI.
void BM_OpenCalculateCommandMethodB(benchmark::State& bench) { CalculateCommandBench(bench, false, false); }
BENCHMARK(BM_OpenCalculateCommandMethodB)->Arg(50)->Arg(200)->Arg(999)->Unit(benchmark::kMillisecond);

// flumen-calc as a whole process: start, revive the study, calculate, write, print.
void DriverBench(benchmark::State& bench, bool closed) {
  BenchFolder folder(closed ? "closed-driver" : "open-driver");
  const int size = static_cast<int>(bench.range(0));
  std::vector<SectionRecord> sections = closed ? GeneratedClosedNetwork(size) : GeneratedOpenNetwork(size);
  // posix_spawn takes pointers to non-const char, so the arguments live in strings of their own,
  // which must outlast the loop. The array ends with a null pointer, as the call requires.
  std::string program = FLUMEN_CALC, json = "--json", path = folder.path.string();
  char* argv[] = {program.data(), json.data(), path.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // The driver's JSON goes to /dev/null and stays out of the benchmark's report; its stderr is
  // still inherited. One action list serves every spawn and is destroyed after the loop.
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : bench) {
    bench.PauseTiming();
    // The whole folder is emptied, not just overwritten, so that nothing the last driver run wrote
    // is there for the next.
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path);
    WriteStudyFiles(folder.path, sections);
    bench.ResumeTiming();
    pid_t pid = 0;
    int status = 0;
    // The time runs until waitpid returns, so it covers the driver from start to exit. The order
    // matters: status is read only after a successful wait, and WEXITSTATUS only after a normal
    // exit. An exit code of 1 passes the first three tests and is caught by the last; an end by
    // signal is caught by WIFEXITED.
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      bench.SkipWithError("flumen-calc did not write results");
  }
  posix_spawn_file_actions_destroy(&quiet);
}

void BM_ClosedDriverProcess(benchmark::State& bench) { DriverBench(bench, true); }
// Read the wall time of these runs: the CPU column covers the benchmark's own process, which
// mostly waits, and not the driver's work.
BENCHMARK(BM_ClosedDriverProcess)->Arg(50)->Arg(999)->Unit(benchmark::kMillisecond);

void BM_OpenDriverProcess(benchmark::State& bench) { DriverBench(bench, false); }
BENCHMARK(BM_OpenDriverProcess)->Arg(50)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace
