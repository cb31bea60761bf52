// Whole-file reads; the replacement of files is in file_set.cpp.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

FileStatus CopyFileAtomically(const fs::path& from, const fs::path& to) {
  Bytes bytes;
  FileStatus status = ReadWholeFile(from, bytes);
  if (status != FileStatus::Ok) return status;
  return WriteFileAtomically(to, bytes);
}

}  // namespace flumen
