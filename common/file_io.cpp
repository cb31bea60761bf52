// Whole-file reads and atomic replacement.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

FileStatus ReadWholeFile(const fs::path& path, Bytes& out) {
  out.clear();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return FileStatus::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileStatus::ReadFailed;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return FileStatus::ReadFailed;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(out.data(), size)) return FileStatus::ReadFailed;
  return FileStatus::Ok;
}

namespace {

constexpr mode_t kNewFileMode = 0644;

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

// Writes the bytes to a new scratch file in the target's folder; the caller renames or
// removes it.
bool WriteScratchBeside(const fs::path& target, std::string_view bytes, std::string& scratch) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  scratch = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(scratch.data());
  if (fd < 0) return false;
  // The replacement keeps the old file's permissions; a new file gets the usual ones rather
  // than mkstemp's private ones.
  struct stat old {};
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : kNewFileMode;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) ::unlink(scratch.c_str());
  return ok;
}

// A folder in the way cannot be replaced by a rename; found before anything is renamed.
bool Replaceable(const fs::path& target) {
  std::error_code ec;
  return !fs::is_directory(fs::symlink_status(target, ec));
}

}  // namespace

FileStatus WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::string scratch;
  if (!Replaceable(path) || !WriteScratchBeside(path, bytes, scratch)) return FileStatus::WriteFailed;
  if (::rename(scratch.c_str(), path.c_str()) != 0) {
    ::unlink(scratch.c_str());
    return FileStatus::WriteFailed;
  }
  return FileStatus::Ok;
}

FileStatus CopyFileAtomically(const fs::path& from, const fs::path& to) {
  Bytes bytes;
  FileStatus status = ReadWholeFile(from, bytes);
  if (status != FileStatus::Ok) return status;
  return WriteFileAtomically(to, bytes);
}

void FileSetReplacement::Write(fs::path target, Bytes bytes) { writes_.emplace_back(std::move(target), std::move(bytes)); }

void FileSetReplacement::Remove(fs::path target) { removals_.push_back(std::move(target)); }

FileStatus FileSetReplacement::Commit(fs::path* failed) {
  std::vector<std::string> scratches;
  auto fail = [&](const fs::path& which) {
    for (const std::string& scratch : scratches) ::unlink(scratch.c_str());
    if (failed) *failed = which;
    return FileStatus::WriteFailed;
  };
  for (const auto& [target, bytes] : writes_) {
    std::string scratch;
    if (!Replaceable(target) || !WriteScratchBeside(target, bytes, scratch)) return fail(target);
    scratches.push_back(scratch);
  }
  for (size_t i = 0; i < writes_.size(); ++i) {
    if (::rename(scratches[i].c_str(), writes_[i].first.c_str()) != 0) {
      scratches.erase(scratches.begin(), scratches.begin() + static_cast<std::ptrdiff_t>(i));
      return fail(writes_[i].first);
    }
  }
  scratches.clear();
  for (const fs::path& target : removals_) {
    std::error_code ec;
    fs::remove(target, ec);
    if (ec) return fail(target);
  }
  return FileStatus::Ok;
}

}  // namespace flumen
