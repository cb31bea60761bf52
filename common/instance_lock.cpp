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
#include <thread>

namespace flumen {

namespace fs = std::filesystem;

namespace {

constexpr int kTakeAttempts = 50;
constexpr auto kAttemptPause = std::chrono::milliseconds(10);  // while another takes a left lock over
constexpr size_t kLongestLockFile = 4096;  // bytes read of a lock file; it holds a few short lines

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

// The lines of a lock file: process number, program, host.
struct LockLines {
  LockHolder holder;
  std::string host;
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
  auto line = [&rest] {
    const size_t end = rest.find('\n');
    std::string_view taken = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return std::string(taken);
  };
  const std::string pid = line();
  std::from_chars(pid.data(), pid.data() + pid.size(), lines.holder.pid);
  lines.holder.program = line();
  lines.host = line();
  return lines;
}

// On a file system without file locks, the process the file names, when it runs on this host.
bool NamedProcessRuns(const LockLines& lines) {
  if (lines.holder.pid <= 0) return false;
  if (!lines.host.empty() && lines.host != HostName()) return true;  // another host's: cannot be told
  return ::kill(static_cast<pid_t>(lines.holder.pid), 0) == 0 || errno == EPERM;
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
  bool held;
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
    held = false;
  else
    held = errno == EWOULDBLOCK || NamedProcessRuns(lines);
  ::close(fd);
  if (!held) return std::nullopt;
  return lines.holder;
}

// Locks the open lock file as Qt's lock files are locked: a file lock, and a record lock for
// network file systems. A file system without them keeps the file unlocked.
void LockOpenFile(int fd) {
  ::flock(fd, LOCK_EX | LOCK_NB);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ::fcntl(fd, F_SETLK, &whole);
}

bool SameFile(int fd, const fs::path& path) {
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

}  // namespace

std::optional<LockHolder> RunningLockHolder(const fs::path& folder) { return RunningHolderOf(folder / kInstanceLockName); }

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) {
    if (SameFile(fd_, path_)) ::unlink(path_.c_str());
    ::close(fd_);
  }
  if (replaced_ >= 0) ::close(replaced_);
}

InstanceLock::Outcome InstanceLock::Take(const fs::path& folder, const std::string& program) {
  path_ = folder / kInstanceLockName;
  for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      LockOpenFile(fd);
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
    // Left by a process that ended: removed once this process holds it, and only while the name
    // is still that file's. It stays open until the end, so that a remover that opened it before
    // cannot lock it afterwards and remove this process's file in its place.
    const int left = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (left < 0) {
      if (errno == ENOENT) continue;
      return Outcome::NotWritable;
    }
    const bool locked = ::flock(left, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (locked && SameFile(left, path_) && ::unlink(path_.c_str()) == 0) {
      if (replaced_ >= 0) ::close(replaced_);
      replaced_ = left;
      continue;
    }
    ::close(left);
    std::this_thread::sleep_for(kAttemptPause);
  }
  // Another program kept taking it over: held by whoever it names now.
  holder_ = RunningHolderOf(path_).value_or(LockHolder{});
  return Outcome::Held;
}

}  // namespace flumen
