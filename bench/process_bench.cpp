// flumen-calc as a whole process (start, revive, calculate, write, print) on the generated
// studies of exactly 999, 998 and 1 sections, run in turns so that the ratios the calculation's
// cost is judged by are measured side by side: the bushy 999 against the single section, the
// single branch of 998 against the bushy 999.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "generated_networks.h"

extern char** environ;

namespace {

using namespace flumen;
using namespace flumen::testing;
namespace fs = std::filesystem;

// One study, its program folder and the driver's command line. A files-only run starts the
// process that does the run's file work alone, with the results a first real run wrote.
class ProcessRun {
 public:
  ProcessRun(const std::string& name, bool closed, StudyShape shape, bool filesOnly = false)
      : folder_(fs::temp_directory_path() / ("flumen-bench-process-" + name)),
        answers_(fs::temp_directory_path() / ("flumen-bench-answers-" + name)),
        sections_(closed ? ShapedClosedNetwork(shape) : ShapedOpenNetwork(shape)) {
    posix_spawn_file_actions_init(&quiet_);
    posix_spawn_file_actions_addopen(&quiet_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (filesOnly) {
      Prepare();
      if (Run() >= 0) {
        fs::remove_all(answers_);
        fs::copy(folder_, answers_);
        argv_ = {FLUMEN_BENCH_FILES, answers_.string(), folder_.string()};
      }
    }
  }
  ~ProcessRun() {
    posix_spawn_file_actions_destroy(&quiet_);
    fs::remove_all(folder_);
    fs::remove_all(answers_);
  }
  ProcessRun(const ProcessRun&) = delete;
  ProcessRun& operator=(const ProcessRun&) = delete;

  // The working files as data entry leaves them, in a folder of their own.
  void Prepare() {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteStudyFiles(folder_, sections_);
  }

  // Seconds the driver took to calculate the study and write its results; below 0 when it
  // did not write them.
  double Run() {
    std::vector<char*> argv;
    for (std::string& argument : argv_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    bool ok = posix_spawn(&pid, argv[0], &quiet_, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) >= 0 &&
              WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1;
  }

 private:
  fs::path folder_, answers_;
  std::vector<SectionRecord> sections_;
  std::vector<std::string> argv_{FLUMEN_CALC, "--json", folder_.string()};
  posix_spawn_file_actions_t quiet_;
};

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Each iteration runs study `a`, then study `b`, each on freshly written working files; the
// time of an iteration is the two runs. Counters: the median run of each (ms) and `ratio`, the
// median of `a` over the median of `b` (medians, as a disk flush now and then takes far longer).
void ProcessPair(benchmark::State& bench, bool closed, StudyShape a, StudyShape b, bool filesOnly = false) {
  const std::string kind = std::string(closed ? "closed-" : "open-") + (filesOnly ? "files-" : "");
  ProcessRun first(kind + "a", closed, a, filesOnly), second(kind + "b", closed, b, filesOnly);
  std::vector<double> timesA, timesB;
  for (auto _ : bench) {
    first.Prepare();
    second.Prepare();
    const double timeA = first.Run(), timeB = second.Run();
    if (timeA < 0 || timeB < 0) {
      bench.SkipWithError("flumen-calc did not write results");
      break;
    }
    timesA.push_back(timeA);
    timesB.push_back(timeB);
    bench.SetIterationTime(timeA + timeB);
  }
  if (timesA.empty()) return;
  const double medianA = Median(timesA), medianB = Median(timesB);
  bench.counters["a_ms"] = medianA * 1e3;
  bench.counters["b_ms"] = medianB * 1e3;
  bench.counters["ratio"] = medianA / medianB;
}

// The bushy 999 against the single section: at most 1.3.
void BM_Process_Closed_Bushy999_vs_Single(benchmark::State& bench) {
  ProcessPair(bench, true, StudyShape::Bushy999, StudyShape::Single);
}
void BM_Process_Open_Bushy999_vs_Single(benchmark::State& bench) {
  ProcessPair(bench, false, StudyShape::Bushy999, StudyShape::Single);
}
// The single branch of 998 against the bushy 999: at most 1.5.
void BM_Process_Closed_Branch998_vs_Bushy999(benchmark::State& bench) {
  ProcessPair(bench, true, StudyShape::Branch998, StudyShape::Bushy999);
}
void BM_Process_Open_Branch998_vs_Bushy999(benchmark::State& bench) {
  ProcessPair(bench, false, StudyShape::Branch998, StudyShape::Bushy999);
}

// The same pair doing only the file work of those runs: the floor under the ratio above.
void BM_Process_Closed_FilesOnly_Bushy999_vs_Single(benchmark::State& bench) {
  ProcessPair(bench, true, StudyShape::Bushy999, StudyShape::Single, true);
}
void BM_Process_Open_FilesOnly_Bushy999_vs_Single(benchmark::State& bench) {
  ProcessPair(bench, false, StudyShape::Bushy999, StudyShape::Single, true);
}

BENCHMARK(BM_Process_Closed_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Open_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Closed_Branch998_vs_Bushy999)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Open_Branch998_vs_Bushy999)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Closed_FilesOnly_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Open_FilesOnly_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
