// The program folder's lock held by another process, as a running Flumen or flumen-calc holds it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "common/instance_lock.h"

namespace flumen::testing {

// The lines of a lock file naming a process as the lock's maker names it: its number, its
// program and the host.
inline std::string LockLines(long long pid, const std::string& program) {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return std::to_string(pid) + "\n" + program + "\n" + host + "\n";
}

// The name Qt's lock files give this process's program.
inline std::string ThisProgram() { return ThisProgramName(); }

class LockInAnotherProcess {
 public:
  // A child process takes the lock under the program's name and holds it until it is killed or,
  // with `holdFor`, gives it back by itself after that time.
  LockInAnotherProcess(const std::filesystem::path& folder, const std::string& program,
                       std::optional<std::chrono::milliseconds> holdFor = std::nullopt) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      {
        InstanceLock lock;
        const char taken = lock.Take(folder, program) == InstanceLock::Outcome::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        if (holdFor) std::this_thread::sleep_for(*holdFor);
        else
          for (;;) ::pause();
      }
      ::_exit(0);
    }
    char taken = 0;
    taken_ = pid_ > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~LockInAnotherProcess() { Kill(); }
  LockInAnotherProcess(const LockInAnotherProcess&) = delete;
  LockInAnotherProcess& operator=(const LockInAnotherProcess&) = delete;

  bool taken() const { return taken_; }
  pid_t pid() const { return pid_; }
  // Ends the holder as a kill does: its lock file stays behind.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
  }
  // Waits for the end of a holder that gives the lock back by itself.
  void Wait() {
    if (pid_ <= 0) return;
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool taken_ = false;
};

}  // namespace flumen::testing
