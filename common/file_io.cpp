// Whole-file reads and atomic replacement of one file or of a set of files.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

namespace flumen {

namespace fs = std::filesystem;

FileStatus FileLength(const fs::path& path, std::uintmax_t& length) {
  length = 0;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return FileStatus::Missing;
  length = fs::file_size(path, ec);
  return ec ? FileStatus::ReadFailed : FileStatus::Ok;
}

namespace {
// The whole open file into `out`, straight from the descriptor.
FileStatus ReadOpenFile(int fd, Bytes& out, std::uintmax_t maxLength) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < 0) return FileStatus::ReadFailed;
  // The file may have grown since its length was taken.
  if (static_cast<std::uintmax_t>(info.st_size) > maxLength) return FileStatus::TooLarge;
  out.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A file that shrank while it was read is not read whole.
    if (n <= 0) return FileStatus::ReadFailed;
    done += static_cast<size_t>(n);
  }
  return FileStatus::Ok;
}
}  // namespace

FileStatus ReadWholeFile(const fs::path& path, Bytes& out, std::uintmax_t maxLength) {
  out.clear();
  std::uintmax_t length = 0;
  FileStatus status = FileLength(path, length);
  if (status != FileStatus::Ok) return status;
  if (length > maxLength) return FileStatus::TooLarge;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileStatus::ReadFailed;
  status = ReadOpenFile(fd, out, maxLength);
  ::close(fd);
  if (status != FileStatus::Ok) out.clear();
  return status;
}

namespace {

constexpr mode_t kNewFileMode = 0644;
// Scratch files are hidden and carry these marks, so that those an interrupted replacement left
// are found again: ".NAME" + mark + six characters of mkstemp.
const std::string kScratchMark = ".flumen-scratch-";
const std::string kKeptMark = ".flumen-kept-";
constexpr size_t kUniqueLength = 6;  // the "XXXXXX" of mkstemp

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

constexpr int kKeepAttempts = 8;

// ".NAME" + mark + the unique part, beside the target.
fs::path ScratchName(const fs::path& target, const std::string& mark, const std::string& unique) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  return folder / ("." + target.filename().string() + mark + unique);
}

// Six characters made of the process, a counter and the clock; a name that is taken already
// is tried again with the next.
std::string UniqueSuffix() {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static std::atomic<unsigned> counter{0};
  unsigned long long value = (static_cast<unsigned long long>(::getpid()) << 24) ^ (counter++ * 2654435761u) ^
                             static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string suffix(kUniqueLength, '0');
  for (char& c : suffix) {
    c = kDigits[value % (sizeof kDigits - 1)];
    value /= sizeof kDigits - 1;
  }
  return suffix;
}

// A new empty file beside the target with the mark in its name; -1 when none can be made.
int MakeScratchBeside(const fs::path& target, const std::string& mark, fs::path& made) {
  std::string name = ScratchName(target, mark, std::string(kUniqueLength, 'X')).string();
  int fd = ::mkstemp(name.data());
  if (fd >= 0) made = name;
  return fd;
}

// Gives the new file the target's permissions (a new file gets the usual ones rather than
// mkstemp's private ones).
bool TakePermissions(int fd, const fs::path& target) {
  struct stat old {};
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : kNewFileMode;
  return ::fchmod(fd, mode) == 0;
}

// Writes the bytes to the new file with the target's permissions and, with `flush`, waits until
// they are on the disk; otherwise only starts writing them there. Closes the file.
bool FillScratch(int fd, const fs::path& target, std::string_view bytes, bool flush) {
  bool ok = TakePermissions(fd, target) && WriteAll(fd, bytes);
  if (ok && flush) ok = ::fsync(fd) == 0;
  // Only a hint: the flush that follows waits for the disk all the same.
  if (ok && !flush) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return (::close(fd) == 0) && ok;
}

// A folder in the way cannot be replaced by a rename; found before anything is renamed.
bool Replaceable(const fs::path& target) {
  std::error_code ec;
  return !fs::is_directory(fs::symlink_status(target, ec));
}

// Whether there is a file (or a link) of that name to be kept or removed.
bool Present(const fs::path& target) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(target, ec));
}

}  // namespace

FileOperations::FileOperations() {
  // Beyond the file-size limit a write fails with EFBIG and is reported, instead of the signal
  // ending the program with the replacement half done.
  static const bool fileSizeSignalIgnored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)fileSizeSignalIgnored;
}

bool FileOperations::WriteScratch(const fs::path& target, std::string_view bytes, fs::path& scratch) {
  int fd = MakeScratchBeside(target, kScratchMark, scratch);
  if (fd < 0) return false;
  if (FillScratch(fd, target, bytes, false)) return true;
  ::unlink(scratch.c_str());
  return false;
}

bool FileOperations::FlushScratch(const fs::path& scratch) {
  int fd = ::open(scratch.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fdatasync(fd) == 0;
  return (::close(fd) == 0) && ok;
}

bool FileOperations::Keep(const fs::path& target, fs::path& kept) {
  // A second link under a new name; where the file system has no links, a copy.
  for (int attempt = 0; attempt < kKeepAttempts; ++attempt) {
    kept = ScratchName(target, kKeptMark, UniqueSuffix());
    if (::link(target.c_str(), kept.c_str()) == 0) return true;
    if (errno != EEXIST) break;
  }
  int fd = MakeScratchBeside(target, kKeptMark, kept);
  if (fd < 0) return false;
  Bytes bytes;
  if (ReadWholeFile(target, bytes, UINTMAX_MAX) == FileStatus::Ok && FillScratch(fd, target, bytes, true)) return true;
  ::unlink(kept.c_str());
  return false;
}

bool FileOperations::Rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool FileOperations::Remove(const fs::path& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

void FileOperations::SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the renames stand all the same.
  ::fsync(fd);
  ::close(fd);
}

FileOperations& SystemFileOperations() {
  static FileOperations operations;
  return operations;
}

FileStatus CopyFileAtomically(const fs::path& from, const fs::path& to) {
  Bytes bytes;
  FileStatus status = ReadWholeFile(from, bytes);
  if (status != FileStatus::Ok) return status;
  return WriteFileAtomically(to, bytes);
}

void FileSetReplacement::Write(fs::path target, Bytes bytes) {
  writes_.push_back({std::move(target), std::move(bytes), false});
}

void FileSetReplacement::WriteUnlessSame(fs::path target, Bytes bytes) {
  writes_.push_back({std::move(target), std::move(bytes), true});
}

void FileSetReplacement::Remove(fs::path target) { removals_.push_back(std::move(target)); }

namespace {

// One target of a replacement and what has been done to it so far.
struct Step {
  fs::path target;
  std::optional<std::string_view> bytes;  // the new content; none for a removal
  fs::path scratch;                       // the new content, until it is renamed
  fs::path kept;                          // the old content while the set is replaced, if any
  bool applied = false;
  bool unlessSame = false;  // left as it is when it holds the new content already
  bool unchanged = false;   // the target is a plain file holding the new content already
};

// Whether the target is a plain file whose content is the bytes: such a file is only flushed,
// not written again (a run that leaves a file as it was costs no copy, rename or link).
bool HoldsAlready(const fs::path& target, std::string_view bytes) {
  int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info {};
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) == bytes.size();
  if (same && !bytes.empty()) {
    std::unique_ptr<char[]> old(new char[bytes.size()]);
    size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, old.get() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    same = got == bytes.size() && std::memcmp(old.get(), bytes.data(), bytes.size()) == 0;
  }
  ::close(fd);
  return same;
}

// The replacement of the targets of the steps, in their order (see FileSetReplacement).
FileStatus CommitSteps(FileOperations& operations, std::vector<Step>& steps, fs::path* failed) {
  // Puts every applied step back, last first, and removes every scratch file.
  auto fail = [&](const fs::path& which) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      if (step->applied && step->kept.empty())
        operations.Remove(step->target);
      else if (step->applied && operations.Rename(step->kept, step->target))
        step->kept.clear();
      if (!step->scratch.empty()) operations.Remove(step->scratch);
      if (!step->kept.empty()) operations.Remove(step->kept);
    }
    if (failed) *failed = which;
    return FileStatus::WriteFailed;
  };

  for (Step& step : steps) {
    if (!step.bytes) continue;
    step.unchanged = step.unlessSame && HoldsAlready(step.target, *step.bytes);
    if (step.unchanged) continue;
    if (!Replaceable(step.target) || !operations.WriteScratch(step.target, *step.bytes, step.scratch)) {
      step.scratch.clear();
      return fail(step.target);
    }
  }
  // An unchanged file is flushed as it stands: the set on the disk holds it all the same.
  for (Step& step : steps)
    if (step.bytes && !operations.FlushScratch(step.unchanged ? step.target : step.scratch)) return fail(step.target);
  for (Step& step : steps) {
    // The last step is never put back: nothing after it can fail.
    const bool last = &step == &steps.back();
    if (step.unchanged) continue;
    if (step.bytes) {
      if (!last && Present(step.target) && !operations.Keep(step.target, step.kept)) {
        step.kept.clear();
        return fail(step.target);
      }
      if (!operations.Rename(step.scratch, step.target)) return fail(step.target);
      step.scratch.clear();
    } else {
      // A removed file is kept aside until the set is whole, in case it must be put back.
      if (!last && !operations.Keep(step.target, step.kept)) {
        step.kept.clear();
        return fail(step.target);
      }
      if (!operations.Remove(step.target)) return fail(step.target);
    }
    step.applied = true;
  }

  std::set<fs::path> folders;
  for (const Step& step : steps) folders.insert(step.target.parent_path());
  for (const fs::path& folder : folders) operations.SyncFolder(folder);
  for (const Step& step : steps)
    if (!step.kept.empty()) operations.Remove(step.kept);
  return FileStatus::Ok;
}

}  // namespace

FileStatus FileSetReplacement::Commit(fs::path* failed) {
  std::vector<Step> steps;
  for (const Member& member : writes_) steps.push_back({member.target, member.bytes, {}, {}, false, member.unlessSame});
  for (const fs::path& target : removals_)
    if (Present(target)) steps.push_back({target, std::nullopt, {}, {}, false, false});
  return CommitSteps(operations_, steps, failed);
}

FileStatus WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::vector<Step> steps{{path, bytes, {}, {}, false, false}};
  return CommitSteps(SystemFileOperations(), steps, nullptr);
}

StreamedFileReplacement::StreamedFileReplacement(fs::path target) : target_(std::move(target)) {
  buffer_.reserve(kBufferSize);
}

StreamedFileReplacement::~StreamedFileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!scratch_.empty()) ::unlink(scratch_.c_str());
}

void StreamedFileReplacement::Drain() {
  if (!failed_ && fd_ < 0) {
    fd_ = Replaceable(target_) ? MakeScratchBeside(target_, kScratchMark, scratch_) : -1;
    failed_ = fd_ < 0 || !TakePermissions(fd_, target_);
  }
  if (!failed_ && !WriteAll(fd_, buffer_)) failed_ = true;
  buffer_.clear();
}

FileStatus StreamedFileReplacement::Commit() {
  Drain();
  if (fd_ >= 0 && ::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  if (failed_ || ::rename(scratch_.c_str(), target_.c_str()) != 0) return FileStatus::WriteFailed;
  scratch_.clear();
  return FileStatus::Ok;
}

bool IsScratchFileName(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return false;
  for (const std::string& mark : {kScratchMark, kKeptMark}) {
    size_t at = name.rfind(mark);
    if (at != std::string::npos && at > 0 && name.size() == at + mark.size() + kUniqueLength) return true;
  }
  return false;
}

void RemoveScratchFiles(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> scratches;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec))
    if (IsScratchFileName(it->path().filename().string())) scratches.push_back(it->path());
  for (const fs::path& scratch : scratches) ::unlink(scratch.c_str());
}

}  // namespace flumen
