// The lock of a program folder, "flumen.lock": the program that works on the folder's working
// files holds it for as long as it runs (Flumen for its session, flumen-calc for its run), so that
// one writer at a time works there. It is the lock file Qt's QLockFile makes, so that a program
// that locks with Qt sees it too: made exclusively, held by a lock on the open file, holding the
// process number, the program's name and the host's. A file is left by a process that ended, and
// taken over, when no lock is seen on it and the process it names no longer runs on this host
// under that program's name (a process of another user, whose program cannot be read, counts as
// its holder only when that user made the file); without its lines, once a few seconds old (until
// then it is being written); another host's, once older than Qt's lock files allow it. Every
// program of the folder judges by this one rule.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/work_files.h"

namespace flumen {

// The name the calculation without windows holds the lock under.
inline const std::string kCalcProgramName = "flumen-calc";

// How long a lock file without its lines counts as being written after it last changed, seconds.
inline constexpr int kLockWritingSeconds = 5;

struct LockHolder {
  long long pid = 0;
  std::string program;  // as the holder wrote it; empty while the file is being written
};

// The name this process's program is known by in a lock file: its program file's name.
std::string ThisProgramName();

// The running process that holds the folder's lock; none when there is no lock file or it was
// left. Only looks: no lock is taken, not even for a moment.
std::optional<LockHolder> RunningLockHolder(const std::filesystem::path& folder);

class InstanceLock {
 public:
  enum class Outcome {
    Taken,       // this process holds the folder now
    Held,        // a running process holds it: see holder()
    NotWritable  // no lock file can be made there: none stands, or one left there may not be removed
  };

  InstanceLock() = default;
  // Gives the folder back: the lock file goes.
  ~InstanceLock();
  void Release();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the folder's lock under the program's name; a lock file that no running process holds
  // is taken over.
  Outcome Take(const std::filesystem::path& folder, const std::string& program);
  const LockHolder& holder() const { return holder_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  int replaced_ = -1;  // the file taken over, held until the end, so that no other remover takes ours for it
  LockHolder holder_;
};

}  // namespace flumen
