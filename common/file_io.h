// Whole-file reads and atomic replacement, and the random-access record file on top of them.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "common/record_codec.h"

namespace flumen {

enum class FileStatus {
  Ok,
  Missing,       // the file does not exist
  BadLength,     // the length is not a whole number of records
  ReadFailed,    // it exists but could not be read
  WriteFailed,   // it could not be written; the old file stays
  NoSuchRecord,  // a record number outside the file
};

// Reads the whole file; never creates it.
FileStatus ReadWholeFile(const std::filesystem::path& path, Bytes& out);
// Writes a scratch file beside the target and renames it over the target, so the target is
// either the old file or the whole new one.
FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Copies through WriteFileAtomically.
FileStatus CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

// Several files replaced as one: every new content goes to a scratch file beside its target,
// and only when all of them are written are they renamed over their targets, in the order
// given; the files listed for removal go last. A failed write leaves every target as it was.
class FileSetReplacement {
 public:
  void Write(std::filesystem::path target, Bytes bytes);
  void Remove(std::filesystem::path target);
  // On failure `failed` names the file that could not be written, renamed or removed.
  FileStatus Commit(std::filesystem::path* failed = nullptr);

 private:
  std::vector<std::pair<std::filesystem::path, Bytes>> writes_;
  std::vector<std::filesystem::path> removals_;
};
// Length of an ordinary file, or Missing.
FileStatus FileLength(const std::filesystem::path& path, std::uintmax_t& length);

// A file of fixed-length records, numbered from 1, without header. Every write replaces the
// whole file atomically.
template <class Record>
class RecordFile {
 public:
  explicit RecordFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  FileStatus Count(int& count) const {
    count = 0;
    std::uintmax_t length = 0;
    FileStatus status = FileLength(path_, length);
    if (status != FileStatus::Ok) return status;
    if (length % Record::kSize != 0) return FileStatus::BadLength;
    count = static_cast<int>(length / Record::kSize);
    return FileStatus::Ok;
  }

  FileStatus ReadAll(std::vector<Record>& out) const {
    out.clear();
    Bytes bytes;
    FileStatus status = ReadWholeFile(path_, bytes);
    if (status != FileStatus::Ok) return status;
    if (bytes.size() % Record::kSize != 0) return FileStatus::BadLength;
    out.reserve(bytes.size() / Record::kSize);
    for (size_t at = 0; at < bytes.size(); at += Record::kSize)
      out.push_back(DecodeRecord<Record>(std::string_view(bytes).substr(at, Record::kSize)));
    return FileStatus::Ok;
  }

  FileStatus Read(int number, Record& out) const {
    int count = 0;
    FileStatus status = Count(count);
    if (status != FileStatus::Ok) return status;
    if (number < 1 || number > count) return FileStatus::NoSuchRecord;
    std::ifstream in(path_, std::ios::binary);
    Bytes bytes(Record::kSize, '\0');
    in.seekg(static_cast<std::streamoff>(number - 1) * Record::kSize);
    if (!in.read(bytes.data(), Record::kSize)) return FileStatus::ReadFailed;
    out = DecodeRecord<Record>(bytes);
    return FileStatus::Ok;
  }

  // Writes record `number` in place, or appends it when it is one past the last; a missing
  // file is created by writing record 1.
  FileStatus Write(int number, const Record& record) const {
    std::vector<Record> all;
    FileStatus status = ReadAll(all);
    if (status == FileStatus::Missing) status = FileStatus::Ok;
    if (status != FileStatus::Ok) return status;
    if (number < 1 || number > static_cast<int>(all.size()) + 1) return FileStatus::NoSuchRecord;
    if (number == static_cast<int>(all.size()) + 1)
      all.push_back(record);
    else
      all[number - 1] = record;
    return ReplaceAll(all);
  }

  FileStatus Append(const Record& record) const {
    int count = 0;
    FileStatus status = Count(count);
    if (status == FileStatus::Missing) count = 0;
    else if (status != FileStatus::Ok) return status;
    return Write(count + 1, record);
  }

  FileStatus ReplaceAll(const std::vector<Record>& records) const {
    return WriteFileAtomically(path_, EncodeRecords(records));
  }

 private:
  std::filesystem::path path_;
};

}  // namespace flumen
