// flumen-calc as a whole process (start, revive, calculate, write, print) on the generated
// studies of exactly 999, 998 and 1 sections, run in turns so that the ratios the calculation's
// cost is judged by are measured side by side: the bushy 999 against the single section, the
// single branch of 998 against the bushy 999. Beside the times, the guards of one run: the
// instructions it executes (counted by callgrind) and the page faults it takes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "generated_networks.h"

extern char** environ;

namespace {

using namespace flumen;
using namespace flumen::testing;
namespace fs = std::filesystem;

// A program started with its output to /dev/null and its errors to `errors` (or /dev/null):
// whether it exited with 0, and the resources it used.
bool Spawn(const std::vector<std::string>& command, rusage& usage, const char* errors = "/dev/null") {
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int status = 0;
  usage = {};
  bool ok = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0 &&
            wait4(pid, &status, 0, &usage) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  posix_spawn_file_actions_destroy(&files);
  return ok;
}

// Whether a program of that name is on the path.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// One study, its program folder and the driver's command line. A files-only run starts the
// process that does the run's file work alone, writing files of the sizes a first real run wrote.
class ProcessRun {
 public:
  ProcessRun(const std::string& name, bool closed, StudyShape shape, bool filesOnly = false, const char* method = "A")
      : folder_(fs::temp_directory_path() / ("flumen-bench-process-" + name)),
        answers_(fs::temp_directory_path() / ("flumen-bench-answers-" + name)),
        sections_(closed ? ShapedClosedNetwork(shape) : ShapedOpenNetwork(shape)),
        argv_{FLUMEN_CALC, "--method", method, "--json", folder_.string()} {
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
    rusage usage;
    const auto start = std::chrono::steady_clock::now();
    bool ok = Spawn(argv_, usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1;
  }

  // The page faults of one run on fresh working files; none when it failed.
  std::optional<double> Faults() {
    Prepare();
    rusage usage;
    if (!Spawn(argv_, usage)) return std::nullopt;
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
  }

  // The instructions of one run on fresh working files as callgrind counts them; none when
  // callgrind is not there or the run failed.
  std::optional<double> Instructions() {
    if (!OnPath("valgrind")) return std::nullopt;
    Prepare();
    const fs::path log = fs::temp_directory_path() / "flumen-bench-callgrind.log";
    std::vector<std::string> command{"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"};
    command.insert(command.end(), argv_.begin(), argv_.end());
    rusage usage;
    const bool ok = Spawn(command, usage, log.c_str());
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(log);
    std::smatch found;
    if (!ok || !std::regex_search(text, found, std::regex("Collected : ([0-9]+)"))) return std::nullopt;
    return std::stod(found[1]);
  }

 private:
  fs::path folder_, answers_;
  std::vector<SectionRecord> sections_;
  std::vector<std::string> argv_;
};

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Each iteration runs study `a`, then study `b`, each on freshly written working files; the
// time of an iteration is the two runs. Counters: the median run of each (ms) and `ratio`, the
// median of `a` over the median of `b` (medians, as a disk flush now and then takes far longer).
// With `filesOnly`, `a` is the file work alone of its run and `b` a whole run.
void ProcessPair(benchmark::State& bench, bool closed, StudyShape a, StudyShape b, bool filesOnly = false,
                 const char* method = "A") {
  const std::string kind = std::string(closed ? "closed-" : "open-") + (filesOnly ? "files-" : "") + method;
  ProcessRun first(kind + "a", closed, a, filesOnly, method), second(kind + "b", closed, b, false, method);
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
void BM_Process_Open_MethodB_Bushy999_vs_Single(benchmark::State& bench) {
  ProcessPair(bench, false, StudyShape::Bushy999, StudyShape::Single, false, "B");
}
// The single branch of 998 against the bushy 999: at most 1.5.
void BM_Process_Closed_Branch998_vs_Bushy999(benchmark::State& bench) {
  ProcessPair(bench, true, StudyShape::Branch998, StudyShape::Bushy999);
}
void BM_Process_Open_Branch998_vs_Bushy999(benchmark::State& bench) {
  ProcessPair(bench, false, StudyShape::Branch998, StudyShape::Bushy999);
}

// The 999 run's file work alone against the whole 1-section run: the ratio above cannot go below
// it, since the run does that file work and more.
void BM_Process_Closed_FilesOnly_Bushy999_vs_Single(benchmark::State& bench) {
  ProcessPair(bench, true, StudyShape::Bushy999, StudyShape::Single, true);
}
void BM_Process_Open_FilesOnly_Bushy999_vs_Single(benchmark::State& bench) {
  ProcessPair(bench, false, StudyShape::Bushy999, StudyShape::Single, true);
}

// The guards of one run of the closed bushy 999: at most kMaxInstructions instructions and
// kMaxFaults page faults. Counters: both counts of the 999 and of the single section, and their
// ratios; a guard exceeded fails the benchmark with the counts. The faults are the median of a
// few runs; the instructions, counted by callgrind when it is installed, of one.
constexpr double kMaxInstructions = 8e6;
constexpr double kMaxFaults = 300;
constexpr int kFaultRuns = 5;

void BM_Process_Closed_Bushy999_Guards(benchmark::State& bench) {
  ProcessRun large("closed-guard-a", true, StudyShape::Bushy999), small("closed-guard-b", true, StudyShape::Single);
  std::optional<double> instructions, singleInstructions;
  std::vector<double> faults, singleFaults;
  for (auto _ : bench) {
    instructions = large.Instructions();
    singleInstructions = small.Instructions();
    for (int run = 0; run < kFaultRuns; ++run) {
      std::optional<double> a = large.Faults(), b = small.Faults();
      if (!a || !b) {
        bench.SkipWithError("flumen-calc did not write results");
        return;
      }
      faults.push_back(*a);
      singleFaults.push_back(*b);
    }
  }
  const double medianFaults = Median(faults), medianSingleFaults = Median(singleFaults);
  bench.counters["faults"] = medianFaults;
  bench.counters["faults_1"] = medianSingleFaults;
  bench.counters["faults_ratio"] = medianFaults / medianSingleFaults;
  std::string exceeded;
  auto over = [&](const char* what, double count, double limit) {
    if (count > limit)
      exceeded += std::string(what) + " " + std::to_string(std::lround(count)) + " > " + std::to_string(std::lround(limit)) + "; ";
  };
  over("page faults", medianFaults, kMaxFaults);
  if (instructions) {
    bench.counters["instructions"] = *instructions;
    over("instructions", *instructions, kMaxInstructions);
  }
  if (instructions && singleInstructions) {
    bench.counters["instructions_1"] = *singleInstructions;
    bench.counters["instructions_ratio"] = *instructions / *singleInstructions;
  }
  const std::string counted = instructions ? "" : "instructions not counted (no valgrind); ";
  std::string single = "1 section: " + std::to_string(std::lround(medianSingleFaults)) + " page faults";
  if (singleInstructions) single += ", " + std::to_string(std::lround(*singleInstructions)) + " instructions";
  if (!exceeded.empty())
    bench.SkipWithError(("guard exceeded: " + exceeded + counted + single).c_str());
  else
    bench.SetLabel(counted + "guards met");
}

BENCHMARK(BM_Process_Closed_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Open_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Open_MethodB_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Closed_Branch998_vs_Bushy999)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Open_Branch998_vs_Bushy999)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Closed_FilesOnly_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Open_FilesOnly_Bushy999_vs_Single)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Closed_Bushy999_Guards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
