// The lock of a program folder, shared by Flumen's windows and the calculation without windows.
#include "common/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>
#include <thread>

namespace flumen {

namespace fs = std::filesystem;

namespace {

constexpr int kTakeAttempts = 50;
constexpr auto kAttemptPause = std::chrono::milliseconds(10);  // while another takes a left lock over
constexpr size_t kLongestLockFile = 4096;  // bytes read of a lock file; it holds a few short lines
// A lock file is made first and its lines written a moment later: one without them is being
// written for this long after it was last changed, and left by a process that ended afterwards.
constexpr time_t kBeingWrittenSeconds = kLockWritingSeconds;
// Another host's process cannot be asked: its file, with no lock seen, is left once older than
// this, as Qt's lock files judge it.
constexpr time_t kOtherHostSeconds = 30;

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::string FileLine(const char* path) {
  std::string line(64, '\0');
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  const ssize_t n = ::read(fd, line.data(), line.size());
  ::close(fd);
  line.resize(n > 0 ? static_cast<size_t>(n) : 0);
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

// The lines of a lock file: process number, program, host, and after Qt's machine the boot's
// identity. `whole` once the first two lines are there.
struct LockLines {
  LockHolder holder;
  std::string host;
  std::string boot;
  bool whole = false;
};

LockLines ReadLockLines(int fd) {
  std::string text(kLongestLockFile, '\0');
  size_t length = 0;
  for (ssize_t n; length < text.size() && (n = ::pread(fd, text.data() + length, text.size() - length,
                                                      static_cast<off_t>(length))) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    length += static_cast<size_t>(n);
  }
  text.resize(length);
  LockLines lines;
  std::string_view rest = text;
  int ended = 0;  // lines read up to their end
  auto line = [&rest, &ended] {
    const size_t end = rest.find('\n');
    std::string_view taken = rest.substr(0, end);
    if (end != std::string_view::npos) ++ended;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return std::string(taken);
  };
  const std::string pid = line();
  long long number = 0;
  const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), number);
  if (error == std::errc() && end == pid.data() + pid.size() && number > 0 && number <= INT_MAX)
    lines.holder.pid = number;
  lines.holder.program = line();
  lines.host = line();
  line();  // the machine's identity: the host's name tells it here
  lines.boot = line();
  lines.whole = lines.holder.pid > 0 && ended >= 2;
  return lines;
}

// The name of the program a running process runs, as Qt's lock files name it; none when it
// cannot be read (another user's process, no /proc). `gone` when the process has ended.
std::optional<std::string> ProgramOf(long long pid, bool& gone) {
  gone = false;
  std::string target(PATH_MAX, '\0');
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
  if (n < 0) {
    // No program behind a process that exists: an ended one not yet reaped.
    gone = errno == ENOENT && ::access("/proc/self/exe", F_OK) == 0;
    return std::nullopt;
  }
  target.resize(static_cast<size_t>(n));
  constexpr std::string_view kDeleted = " (deleted)";  // its program file was replaced since
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return fs::path(target).filename().string();
}

// Whether a running process whose program cannot be read (another user's) may have made the lock
// file: a process makes its files as its own user, so one of another user than the file's owner
// has not made it, and holds nothing. When either cannot be looked at, it may have.
bool MayHaveMade(long long pid, int fd) {
  struct stat file {}, process {};
  const std::string folder = "/proc/" + std::to_string(pid);
  if (::fstat(fd, &file) != 0 || ::stat(folder.c_str(), &process) != 0) return true;
  return file.st_uid == process.st_uid;
}

// Whether the file was last changed less than that long ago (or ahead, by a clock that differs).
bool ChangedWithin(int fd, time_t seconds) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return true;
  const time_t age = std::time(nullptr) - info.st_mtime;
  return age < seconds && age > -seconds;
}

// Whether the lock file's lines show it held by a process still running: the process it names
// runs on this host, since the host's start, under the program's name (a number the system gave
// again to another program holds nothing).
bool NamedProcessRuns(const LockLines& lines, int fd) {
  if (!lines.whole) return ChangedWithin(fd, kBeingWrittenSeconds);
  if (!lines.host.empty() && lines.host != HostName()) return ChangedWithin(fd, kOtherHostSeconds);
  const std::string boot = FileLine("/proc/sys/kernel/random/boot_id");
  if (!lines.boot.empty() && !boot.empty() && lines.boot != boot) return false;
  if (::kill(static_cast<pid_t>(lines.holder.pid), 0) != 0 && errno == ESRCH) return false;
  bool gone;
  const std::optional<std::string> program = ProgramOf(lines.holder.pid, gone);
  if (!program) return !gone && MayHaveMade(lines.holder.pid, fd);
  return *program == fs::path(lines.holder.program).filename().string();
}

// The process holding a record lock on the file, seen without taking any lock (a taken one,
// however short, could refuse its holder's own): 0 when none, -1 for an unknown one.
long long RecordLockHolder(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) return 0;
  return probe.l_pid > 0 ? probe.l_pid : -1;
}

// The holder of the lock file when a running process holds it; a lock file this user cannot open
// counts as held, by a holder it cannot name.
std::optional<LockHolder> RunningHolderOf(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return LockHolder{};
  }
  const LockLines lines = ReadLockLines(fd);
  const long long locker = RecordLockHolder(fd);
  const bool held = locker != 0 || NamedProcessRuns(lines, fd);
  ::close(fd);
  if (!held) return std::nullopt;
  LockHolder holder = lines.whole ? lines.holder : LockHolder{};
  if (holder.pid <= 0 && locker > 0) holder.pid = locker;
  return holder;
}

// Locks the open lock file as Qt's lock files are locked, with a file lock (which Qt's takeover
// of a left file must take first), and with a record lock of this open file, which another
// process sees without taking anything. False when another holds either; a file system without
// them keeps the file unlocked, held by its lines alone.
bool LockOpenFile(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) return false;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) != 0 && (errno == EAGAIN || errno == EACCES || errno == EINTR)) {
    ::flock(fd, LOCK_UN);
    return false;
  }
  return true;
}

bool SameFile(int fd, const fs::path& path) {
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Locks the lock file this process has just made. Nobody else holds it but one taking it for left
// (it is then removed under it) or, for a moment, a look by an earlier version of the programs.
bool LockOwnFile(int fd, const fs::path& path) {
  for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
    if (LockOpenFile(fd)) return SameFile(fd, path);
    if (!SameFile(fd, path)) return false;
    std::this_thread::sleep_for(kAttemptPause);
  }
  return false;
}

}  // namespace

std::optional<LockHolder> RunningLockHolder(const fs::path& folder) { return RunningHolderOf(folder / kInstanceLockName); }

std::string ThisProgramName() {
  bool gone;
  return ProgramOf(::getpid(), gone).value_or("flumen");
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
  if (fd_ >= 0) {
    if (SameFile(fd_, path_)) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }
  if (replaced_ >= 0) ::close(replaced_);
  replaced_ = -1;
}

InstanceLock::Outcome InstanceLock::Take(const fs::path& folder, const std::string& program) {
  path_ = folder / kInstanceLockName;
  for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Held only once locked: a file another keeps locked is left to it (it takes it for left).
      if (!LockOwnFile(fd, path_)) {
        ::close(fd);
        continue;
      }
      const std::string lines = std::to_string(::getpid()) + "\n" + program + "\n" + HostName() + "\n";
      // A lock file left without its lines is still held by its descriptor.
      (void)!::write(fd, lines.data(), lines.size());
      fd_ = fd;
      return Outcome::Taken;
    }
    if (errno != EEXIST) return Outcome::NotWritable;
    if (std::optional<LockHolder> running = RunningHolderOf(path_)) {
      holder_ = *running;
      return Outcome::Held;
    }
    // Left by a process that ended: removed once this process holds it, only while the name is
    // still that file's, and only if its lines still show it left (a maker that was slow to lock
    // it has written them since). It stays open until the end, so that a remover that opened it
    // before cannot lock it afterwards and remove this process's file in its place.
    const int left = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (left < 0) {
      if (errno == ENOENT) continue;
      return Outcome::NotWritable;
    }
    if (LockOpenFile(left) && SameFile(left, path_) && !NamedProcessRuns(ReadLockLines(left), left)) {
      if (::unlink(path_.c_str()) == 0) {
        if (replaced_ >= 0) ::close(replaced_);
        replaced_ = left;
        continue;
      }
      // A left file that may not be removed: no lock file of this process can stand there either.
      if (errno == EACCES || errno == EPERM || errno == EROFS) {
        ::close(left);
        return Outcome::NotWritable;
      }
    }
    ::close(left);
    std::this_thread::sleep_for(kAttemptPause);
  }
  // Another program kept taking it over: held by whoever it names now.
  holder_ = RunningHolderOf(path_).value_or(LockHolder{});
  return Outcome::Held;
}

}  // namespace flumen
