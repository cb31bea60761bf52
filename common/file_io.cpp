// Whole-file reads; the replacement of files is in file_set.cpp.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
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

PathKind KindOfPath(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Other;
  if (S_ISREG(info.st_mode)) return PathKind::File;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  if (S_ISFIFO(info.st_mode)) return PathKind::Fifo;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return PathKind::Device;
  return PathKind::Other;
}

namespace {

// Bytes of a piece of a record file, rounded down to whole records: four pages, so that the
// buffer costs few fresh pages of memory; a few more reads cost less.
constexpr size_t kRecordPieceBytes = 16u << 10;

// Exactly `size` bytes of the open file; false when it ends first (it shrank while it was read)
// or a read fails.
bool ReadFully(int fd, char* at, size_t size) {
  for (size_t done = 0; done < size;) {
    ssize_t n = ::read(fd, at + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The length of the open file, refused when it is longer than `maxLength` (it may have grown
// since its length was taken) or no plain file (it may have been put in the place of one).
FileStatus OpenLength(int fd, std::uintmax_t maxLength, std::uintmax_t& length) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return FileStatus::ReadFailed;
  length = static_cast<std::uintmax_t>(info.st_size);
  return length > maxLength ? FileStatus::TooLarge : FileStatus::Ok;
}

// The file opened for `read`; never created, and refused from its length before it is opened.
FileStatus ReadThrough(const fs::path& path, std::uintmax_t maxLength, const std::function<FileStatus(int)>& read) {
  std::uintmax_t length = 0;
  FileStatus status = FileLength(path, length);
  if (status != FileStatus::Ok) return status;
  if (length > maxLength) return FileStatus::TooLarge;
  // Without waiting: a FIFO put in the file's place since its length was taken is refused open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileStatus::ReadFailed;
  status = read(fd);
  ::close(fd);
  return status;
}

FileStatus ReadPiecesOfOpenFile(int fd, std::uintmax_t maxLength, size_t recordSize,
                                const std::function<void(std::string_view, std::uintmax_t)>& take) {
  std::uintmax_t length = 0;
  if (FileStatus status = OpenLength(fd, maxLength, length); status != FileStatus::Ok) return status;
  if (recordSize == 0 || length % recordSize != 0) return FileStatus::BadLength;
  const size_t pieceSize = std::max<size_t>(1, kRecordPieceBytes / recordSize) * recordSize;
  // Never filled first: the reads fill it.
  const auto piece = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(std::min<std::uintmax_t>(pieceSize, length)));
  for (std::uintmax_t left = length; left > 0;) {
    const size_t size = static_cast<size_t>(std::min<std::uintmax_t>(pieceSize, left));
    if (!ReadFully(fd, piece.get(), size)) return FileStatus::ReadFailed;
    take(std::string_view(piece.get(), size), length);
    left -= size;
  }
  return FileStatus::Ok;
}

}  // namespace

FileStatus ReadOpenFile(int fd, Bytes& out, std::uintmax_t maxLength) {
  std::uintmax_t length = 0;
  if (FileStatus status = OpenLength(fd, maxLength, length); status != FileStatus::Ok) return status;
  out.resize(static_cast<size_t>(length));
  return ReadFully(fd, out.data(), out.size()) ? FileStatus::Ok : FileStatus::ReadFailed;
}

FileStatus ReadWholeFile(const fs::path& path, Bytes& out, std::uintmax_t maxLength) {
  out.clear();
  FileStatus status = ReadThrough(path, maxLength, [&](int fd) { return ReadOpenFile(fd, out, maxLength); });
  if (status != FileStatus::Ok) out.clear();
  return status;
}

FileStatus ReadRecordPieces(const fs::path& path, std::uintmax_t maxLength, size_t recordSize,
                            const std::function<void(std::string_view, std::uintmax_t)>& take) {
  return ReadThrough(path, maxLength, [&](int fd) { return ReadPiecesOfOpenFile(fd, maxLength, recordSize, take); });
}

FileStatus ReadFileBytesAt(const fs::path& path, std::uintmax_t offset, char* at, size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileStatus::ReadFailed;
  struct stat info {};
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  for (size_t done = 0; read && done < size;) {
    ssize_t n = ::pread(fd, at + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    read = n > 0;
    if (read) done += static_cast<size_t>(n);
  }
  ::close(fd);
  return read ? FileStatus::Ok : FileStatus::ReadFailed;
}

FileStatus CopyFileAtomically(const fs::path& from, const fs::path& to) {
  Bytes bytes;
  FileStatus status = ReadWholeFile(from, bytes);
  if (status != FileStatus::Ok) return status;
  return WriteFileAtomically(to, bytes);
}

}  // namespace flumen
