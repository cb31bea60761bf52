// Start-up of the windows: Flumen until its main frame has painted, Tubolex until its editor
// has, each against a bare Qt window started in turn with it, under the offscreen platform (or
// the one QT_QPA_PLATFORM names). Each program writes the moment it had painted; the counters
// give the medians from the start to it and their ratio (the goal: the programs within 1.2 times
// the bare window), and beside them the whole processes, ended right after the paint.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One program started again and again with the same environment; its output is discarded.
class Process {
 public:
  Process(std::string program, std::vector<std::string> environment, const fs::path& stampFile)
      : argv_{std::move(program)}, stampFile_(stampFile.string()) {
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("FLUMEN_", 0) != 0) environment_.push_back(entry);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    environment_.push_back(std::string("QT_QPA_PLATFORM=") + (platform && *platform ? platform : "offscreen"));
    for (std::string& e : environment) environment_.push_back(std::move(e));
    environment_.push_back("FLUMEN_PAINTED_AT=" + stampFile_);
    posix_spawn_file_actions_init(&quiet_);
    posix_spawn_file_actions_addopen(&quiet_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  ~Process() { posix_spawn_file_actions_destroy(&quiet_); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  struct Times {
    double painted = -1;  // seconds from the start to the window's first paint
    double ended = -1;    // to the end of the process
  };

  // Both below 0 when the process failed or wrote no moment of its paint.
  Times Run() {
    std::vector<char*> argv{argv_[0].data(), nullptr};
    std::vector<char*> env;
    for (std::string& e : environment_) env.push_back(e.data());
    env.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ok = posix_spawn(&pid, argv[0], &quiet_, nullptr, argv.data(), env.data()) == 0 &&
                    waitpid(pid, &status, 0) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    long long paintedAt = 0;  // the monotonic clock's nanoseconds, as steady_clock counts
    std::ifstream stamp(stampFile_);
    if (!ok || !(stamp >> paintedAt)) return {};
    stamp.close();
    std::filesystem::remove(stampFile_);
    const std::chrono::duration<double> painted =
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(paintedAt)) - start;
    return {painted.count(), took.count()};
  }

 private:
  std::vector<std::string> argv_;
  std::vector<std::string> environment_;
  std::string stampFile_;
  posix_spawn_file_actions_t quiet_;
};

void StartupAgainstBareWindow(benchmark::State& state, const char* program, const char* window) {
  const fs::path home = fs::temp_directory_path() / ("flumen-bench-startup-" + std::string(window));
  fs::remove_all(home);
  fs::create_directories(home);
  Process bare(FLUMEN_BARE_WINDOW, {}, home / "bare-painted"),
      measured(program,
               {"FLUMEN_HOME=" + home.string(), "FLUMEN_SPLASH_SECONDS=0", std::string("FLUMEN_QUIT_AFTER_PAINT=") + window},
               home / "painted");
  // A first start seeds the program folder and warms the caches; it is not counted.
  if (measured.Run().painted < 0 || bare.Run().painted < 0) {
    state.SkipWithError("a program did not start, paint and end cleanly");
    return;
  }
  std::vector<double> barePainted, programPainted, bareEnded, programEnded;
  for (auto _ : state) {
    const Process::Times b = bare.Run();
    const Process::Times p = measured.Run();
    if (b.painted < 0 || p.painted < 0) {
      state.SkipWithError("a program did not start, paint and end cleanly");
      break;
    }
    barePainted.push_back(b.painted);
    programPainted.push_back(p.painted);
    bareEnded.push_back(b.ended);
    programEnded.push_back(p.ended);
    state.SetIterationTime(p.painted);
  }
  const double bareMedian = Median(barePainted), programMedian = Median(programPainted);
  state.counters["bare_ms"] = bareMedian * 1000;
  state.counters["program_ms"] = programMedian * 1000;
  state.counters["ratio"] = bareMedian > 0 ? programMedian / bareMedian : 0;
  const double bareEndMedian = Median(bareEnded), programEndMedian = Median(programEnded);
  state.counters["ended_bare_ms"] = bareEndMedian * 1000;
  state.counters["ended_program_ms"] = programEndMedian * 1000;
  state.counters["ended_ratio"] = bareEndMedian > 0 ? programEndMedian / bareEndMedian : 0;
  fs::remove_all(home);
}

BENCHMARK_CAPTURE(StartupAgainstBareWindow, Flumen, FLUMEN_PROGRAM, "MDIForm1")
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartupAgainstBareWindow, Tubolex, TUBOLEX_PROGRAM, "FrmTube")
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace
