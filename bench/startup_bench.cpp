// Start-up of the windows: Flumen until its main frame has painted, Tubolex until its editor
// has, each as a whole process against a bare Qt window started in turn with it, under the
// offscreen platform (or the one QT_QPA_PLATFORM names). The counters give the medians and
// their ratio; the goal is the programs within 1.2 times the bare window.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
  Process(std::string program, std::vector<std::string> environment) : argv_{std::move(program)} {
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("FLUMEN_", 0) != 0) environment_.push_back(entry);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    environment_.push_back(std::string("QT_QPA_PLATFORM=") + (platform && *platform ? platform : "offscreen"));
    for (std::string& e : environment) environment_.push_back(std::move(e));
    posix_spawn_file_actions_init(&quiet_);
    posix_spawn_file_actions_addopen(&quiet_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  ~Process() { posix_spawn_file_actions_destroy(&quiet_); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Seconds from the start to the end of the process; below 0 when it failed.
  double Run() {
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
    return ok ? took.count() : -1;
  }

 private:
  std::vector<std::string> argv_;
  std::vector<std::string> environment_;
  posix_spawn_file_actions_t quiet_;
};

void StartupAgainstBareWindow(benchmark::State& state, const char* program, const char* window) {
  const fs::path home = fs::temp_directory_path() / ("flumen-bench-startup-" + std::string(window));
  fs::remove_all(home);
  fs::create_directories(home);
  Process bare(FLUMEN_BARE_WINDOW, {});
  Process measured(program, {"FLUMEN_HOME=" + home.string(), "FLUMEN_SPLASH_SECONDS=0",
                             std::string("FLUMEN_QUIT_AFTER_PAINT=") + window});
  // A first start seeds the program folder and warms the caches; it is not counted.
  if (measured.Run() < 0 || bare.Run() < 0) {
    state.SkipWithError("a program did not start and end cleanly");
    return;
  }
  std::vector<double> bareTimes, programTimes;
  for (auto _ : state) {
    const double b = bare.Run();
    const double p = measured.Run();
    if (b < 0 || p < 0) {
      state.SkipWithError("a program did not start and end cleanly");
      break;
    }
    bareTimes.push_back(b);
    programTimes.push_back(p);
    state.SetIterationTime(p);
  }
  const double bareMedian = Median(bareTimes);
  state.counters["bare_ms"] = bareMedian * 1000;
  state.counters["program_ms"] = Median(programTimes) * 1000;
  state.counters["ratio"] = bareMedian > 0 ? Median(programTimes) / bareMedian : 0;
  fs::remove_all(home);
}

BENCHMARK_CAPTURE(StartupAgainstBareWindow, Flumen, FLUMEN_PROGRAM, "MDIForm1")
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartupAgainstBareWindow, Tubolex, TUBOLEX_PROGRAM, "FrmTube")
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace
