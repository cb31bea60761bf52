// Whole-file reads and atomic replacement, and the random-access record file on top of them.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/record_codec.h"
#include "common/records.h"

namespace flumen {

enum class FileStatus {
  Ok,
  Missing,       // the file does not exist
  BadLength,     // the length is not a whole number of records
  ReadFailed,    // it exists but could not be read
  WriteFailed,   // it could not be written; the old file stays
  // A set whose renames failed part-way and could not be undone now: its record stands, and the
  // next recovery of the folder completes the new set, or puts the old one back.
  CompletedAtNextOpen,
  RestoredAtNextOpen,
  NoSuchRecord,  // a record number outside the file
  TooLarge,      // longer than its format allows; refused before it is read
};

// No file of the program comes near this; a longer one is not read into memory, bytes.
constexpr std::uintmax_t kLargestFileRead = 16u << 20;

// The whole of an open file, read from its descriptor; a file longer than `maxLength` bytes is
// refused (TooLarge).
FileStatus ReadOpenFile(int fd, Bytes& out, std::uintmax_t maxLength);
// Reads the whole file; never creates it. A file longer than `maxLength` bytes is refused
// (TooLarge) from its size, before it is read.
FileStatus ReadWholeFile(const std::filesystem::path& path, Bytes& out, std::uintmax_t maxLength = kLargestFileRead);
// A file of records read a piece of whole records at a time into a small buffer of its own, so
// that a large file is never held whole: `take` gets each piece with the file's length. Refused
// as ReadWholeFile refuses, and BadLength when the length is not a whole number of records,
// before any piece is taken.
FileStatus ReadRecordPieces(const std::filesystem::path& path, std::uintmax_t maxLength, size_t recordSize,
                            const std::function<void(std::string_view piece, std::uintmax_t length)>& take);
// `size` bytes of the file from `offset`: ReadFailed when it cannot be opened or ends first.
FileStatus ReadFileBytesAt(const std::filesystem::path& path, std::uintmax_t offset, char* at, size_t size);
// Writes a scratch file beside the target and renames it over the target, so the target is
// either the old file or the whole new one.
FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Copies through WriteFileAtomically.
FileStatus CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);
// Puts a file of the same folder in the place of the target, in one rename.
FileStatus MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

// The file operations of a replacement and of the completion of an interrupted one, one by
// one, so that a test can make any of them fail or end the process there. The default ones are
// the system's; writing past the file-size limit fails the write instead of ending the process
// (SIGXFSZ is ignored once they are first used).
class FileOperations {
 public:
  FileOperations();
  virtual ~FileOperations() = default;
  // A new empty scratch file in the target's folder under a short name of its own (the target's
  // name is no part of it, so a target whose name is near the file system's limit is replaced
  // all the same), created exclusively and never through a link, with the target's permissions
  // or, for a new target, those the umask gives a new file. Its open descriptor, or -1.
  virtual int MakeScratch(const std::filesystem::path& target, std::filesystem::path& scratch);
  // A scratch file made so, holding the bytes, whose writing to the disk has started. On failure
  // no scratch file is left.
  virtual bool WriteScratch(const std::filesystem::path& target, std::string_view bytes, std::filesystem::path& scratch);
  // Waits until a file written before (a scratch file, a commit record, or a target left as it
  // was) is on the disk.
  virtual bool FlushScratch(const std::filesystem::path& file);
  // Keeps the present content of `target` under a scratch name beside it (a second link to it,
  // or a copy where links are not possible); `target` stays as it is.
  virtual bool Keep(const std::filesystem::path& target, std::filesystem::path& kept);
  // Writes the commit record of a set, a new file of that name, and starts writing it to the disk.
  virtual bool WriteRecord(const std::filesystem::path& record, std::string_view bytes);
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual bool Remove(const std::filesystem::path& file);
  // Makes the names made, renamed and removed inside the folder durable.
  virtual void SyncFolder(const std::filesystem::path& folder);
};
FileOperations& SystemFileOperations();
// The operations every replacement and completion uses unless it is given others: the system's,
// or those a test put in place for as long as its ScopedFileOperations lives.
FileOperations& CurrentFileOperations();
class ScopedFileOperations {
 public:
  explicit ScopedFileOperations(FileOperations& operations);
  ~ScopedFileOperations();
  ScopedFileOperations(const ScopedFileOperations&) = delete;
  ScopedFileOperations& operator=(const ScopedFileOperations&) = delete;

 private:
  FileOperations* previous_;
};

// The new content of a file: bytes held whole, or made a piece at a time each time the commit
// reads it, so that a large file is never held whole. What the pieces are made from must stay as
// it is until the commit is over.
class FileContent {
 public:
  using Take = std::function<void(std::string_view piece)>;
  using Make = std::function<void(const Take& take)>;

  FileContent(std::string_view whole) : size_(whole.size()), whole_(whole) {}
  // `make` hands `take` the `size` bytes, in order, in pieces of any length.
  FileContent(std::uintmax_t size, Make make) : size_(size), make_(std::move(make)) {}

  std::uintmax_t size() const { return size_; }
  // The bytes when they are held whole.
  const std::optional<std::string_view>& whole() const { return whole_; }
  void EachPiece(const Take& take) const {
    if (whole_)
      take(*whole_);
    else
      make_(take);
  }

 private:
  std::uintmax_t size_;
  std::optional<std::string_view> whole_;
  Make make_;
};

// The largest piece of a record file made as it is written, bytes: small enough to fit in memory
// a run has already given back.
inline constexpr size_t kRecordPieceBytes = 32u << 10;

// The bytes of a record file made a piece of whole records at a time into one room of at most
// kRecordPieceBytes: the records must stay as they are until the commit is over.
template <class Record>
FileContent RecordFileContent(const std::vector<Record>& records) {
  return FileContent(records.size() * Record::kSize, [&records](const FileContent::Take& take) {
    constexpr size_t kPieceRecords = kRecordPieceBytes / Record::kSize;
    const size_t room = std::clamp<size_t>(records.size(), 1, kPieceRecords) * Record::kSize;
    const auto bytes = std::make_unique_for_overwrite<char[]>(room);
    EncodeRecordPieces(records, bytes.get(), room, take);
  });
}

// Whether the file is a plain file holding exactly the content; its writing to the disk is
// started when it does.
bool FileHolds(const std::filesystem::path& file, const FileContent& content);

// Several files of one folder replaced as one commit. Every new content goes to a scratch file
// beside its target; when all of them are written and on the disk (flushed together: the disk
// writes them all while the first flush waits), a set of two or more changes first writes a
// commit record naming them, and then they are renamed over their targets: the files that
// replace a file first, then those that are new, each in the order given; the files listed for
// removal go last. A failure part-way puts the old set back; a process ended part-way leaves the
// record, from which the next RecoverFolder completes the set. So the set is the old one or the
// new one, never a mix, and no scratch file stays.
class StreamedFileReplacement;

class FileSetReplacement {
 public:
  explicit FileSetReplacement(FileOperations& operations = CurrentFileOperations()) : operations_(operations) {}
  // The scratch files of members written by path go with an uncommitted replacement.
  ~FileSetReplacement();
  FileSetReplacement(const FileSetReplacement&) = delete;
  FileSetReplacement& operator=(const FileSetReplacement&) = delete;

  void Write(std::filesystem::path target, Bytes bytes);
  // As Write, but a target that is a plain file holding these bytes already is only flushed,
  // not replaced: for a member that a run often leaves as it was.
  void WriteUnlessSame(std::filesystem::path target, Bytes bytes);
  // As Write and WriteUnlessSame, the content made a piece at a time when the commit reads it.
  void Write(std::filesystem::path target, FileContent content);
  void WriteUnlessSame(std::filesystem::path target, FileContent content);
  // A member left as it stands, whatever it holds: only flushed with the set, as a member
  // written unless the same is when it holds its content already. The target must be a file.
  void LeaveAsItIs(std::filesystem::path target);
  // A member written by a library that writes by path: the path of a new empty scratch file
  // beside the target, which the library fills and the commit then flushes and renames like
  // the others; empty when none can be made.
  std::filesystem::path WriteByPath(std::filesystem::path target);
  void Remove(std::filesystem::path target);
  // A report streamed so far goes in with the set: flushed with the set's files, so that it costs
  // no flush of its own, and renamed right after them. It is not one of the set's files: a process
  // ended between the two leaves the new set beside the old report, as two replacements one after
  // the other would. False, leaving the report as it was, when its scratch file could not be
  // written.
  bool Take(StreamedFileReplacement& report);
  // After a commit: whether it succeeded with every report taken in place.
  bool ReportsIn() const { return reportsIn_; }
  // On failure `failed` names the file that could not be written, renamed or removed. Every
  // target must be in the same folder; a set spanning folders is refused before anything is
  // written.
  FileStatus Commit(std::filesystem::path* failed = nullptr);

 private:
  FileOperations& operations_;
  struct Member {
    Member(std::filesystem::path to, Bytes content) : target(std::move(to)), bytes(std::move(content)) {}
    Member(std::filesystem::path to, FileContent content) : target(std::move(to)), made(std::move(content)) {}
    std::filesystem::path target;
    Bytes bytes;
    std::optional<FileContent> made;  // none: the content is `bytes`
    bool unlessSame = false;
    bool asItIs = false;            // see LeaveAsItIs
    std::filesystem::path scratch;  // the file a library writes, for a member written by path
    int held = -1;                  // its descriptor, locked while it is written
    bool after = false;             // a report taken, renamed after the set
  };
  std::vector<Member> writes_;
  std::vector<std::filesystem::path> removals_;
  bool reportsIn_ = false;
};

// A text report written as it is made, through a buffer, into a scratch file beside its target
// that replaces the target in one rename when it is complete and on the disk. Left uncommitted,
// the scratch file is removed and the old report stays.
class StreamedFileReplacement {
 public:
  // The longest piece that Room hands out, bytes.
  static constexpr size_t kBufferSize = 64u << 10;  // bytes written to the file at a time

  explicit StreamedFileReplacement(std::filesystem::path target);
  ~StreamedFileReplacement();
  StreamedFileReplacement(const StreamedFileReplacement&) = delete;
  StreamedFileReplacement& operator=(const StreamedFileReplacement&) = delete;
  // The report made so far, and its scratch file, go with the move.
  StreamedFileReplacement(StreamedFileReplacement&& other) noexcept;

  const std::filesystem::path& target() const { return target_; }

  void Append(std::string_view text) {
    if (text.size() > kBufferSize - used_) return AppendAfterDrain(text);
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Append(char c) { *Room(1) = c, ++used_; }
  // Where up to `size` bytes (at most kBufferSize) can be put straight into the buffer; those
  // put are then counted with Used.
  char* Room(size_t size) {
    if (size > kBufferSize - used_) Drain();
    return buffer_.get() + used_;
  }
  void Used(size_t size) { used_ += size; }
  // WriteFailed when the scratch file could not be made or written, or the rename failed.
  FileStatus Commit();
  // Everything appended goes to the scratch file and the buffer is let go: for a report made
  // whole that waits for its commit (Commit, or a set's Take). Nothing may be appended after.
  void Finish();

 private:
  friend class FileSetReplacement;
  void Drain();
  // Out of line, so that the usual Append stays small enough to be inlined.
  void AppendAfterDrain(std::string_view text);
  std::filesystem::path target_, scratch_;
  // Never filled first: only the bytes a report puts there are touched.
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  int fd_ = -1;
  bool failed_ = false;
};

// Whether the file name is one of those a replacement makes for itself: a scratch file, a kept
// copy or a commit record (and the scratch files of earlier versions of the programs).
bool IsScratchFileName(const std::string& name);

enum class FolderRecovery {
  Done,        // nothing was left, or what was left has been completed or removed
  Busy,        // another process held the folder for all the wait: a replacement under way there
               // completes itself
  Unfinished,  // a commit record stands that could not be carried out: the set may be mixed
  Unverified,  // a commit record that cannot be read or verified stands beside the old copies of
               // files it may have replaced: every file is left as it is
};
// What a program does first on a folder it works in: completes the replacement an interrupted
// process left there when its commit record is whole (or puts the old set back when it was
// being put back), and removes the scratch files, kept copies and torn records of one that never
// got so far, whose targets were never touched. With Unverified, `unverifiedRecord` names the
// record. The commits and reads that hold the folder, each short, are waited for up to `wait`.
inline constexpr std::chrono::milliseconds kFolderRecoveryWait = std::chrono::seconds(10);
FolderRecovery RecoverFolder(const std::filesystem::path& folder, std::filesystem::path* unverifiedRecord = nullptr,
                             std::chrono::milliseconds wait = kFolderRecoveryWait);

// Removes the scratch files of new content that writers ended before their commit left in a
// folder (a report's), and nothing else: none that a running writer holds, and none at all
// while a commit record stands there.
void RemoveLeftScratchFiles(const std::filesystem::path& folder);

// Holds off the commits of a folder (after one under way has ended) while a set of its files is
// read, so that no rename comes between two reads. No file of the folder may be replaced by this
// process while it lives. `whole`: no commit record stood when it was taken.
class FolderReading {
 public:
  explicit FolderReading(const std::filesystem::path& folder);
  ~FolderReading();
  FolderReading(const FolderReading&) = delete;
  FolderReading& operator=(const FolderReading&) = delete;
  bool whole() const { return whole_; }

 private:
  int fd_;
  bool whole_ = false;
};

// Length of an ordinary file, or Missing.
FileStatus FileLength(const std::filesystem::path& path, std::uintmax_t& length);

// What stands at a path, through links: nothing (or a link to nothing), a plain file, or what is
// no file to be read whole: a folder, a FIFO, a device, or another kind (Other also when it
// cannot be looked at). Nothing is opened.
enum class PathKind { Missing, File, Folder, Fifo, Device, Other };
PathKind KindOfPath(const std::filesystem::path& path);

// A file of fixed-length records, numbered from 1, without header, of at most
// MaxRecordsOf<Record>() records. Every write replaces the whole file atomically.
template <class Record>
class RecordFile {
 public:
  explicit RecordFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  // The longest file of these records, bytes.
  static constexpr std::uintmax_t kLargest = static_cast<std::uintmax_t>(MaxRecordsOf<Record>()) * Record::kSize;

  FileStatus Count(int& count) const {
    count = 0;
    std::uintmax_t length = 0;
    FileStatus status = FileLength(path_, length);
    if (status != FileStatus::Ok) return status;
    if (length > kLargest) return FileStatus::TooLarge;
    if (length % Record::kSize != 0) return FileStatus::BadLength;
    count = static_cast<int>(length / Record::kSize);
    return FileStatus::Ok;
  }

  FileStatus ReadAll(std::vector<Record>& out) const {
    out.clear();
    FileStatus status = ReadRecordPieces(path_, kLargest, Record::kSize, [&](std::string_view piece, std::uintmax_t length) {
      if (out.empty()) out.reserve(static_cast<size_t>(length / Record::kSize));
      DecodeRecords<Record>(piece, out);
    });
    if (status != FileStatus::Ok) out.clear();
    return status;
  }

  FileStatus Read(int number, Record& out) const {
    int count = 0;
    FileStatus status = Count(count);
    if (status != FileStatus::Ok) return status;
    if (number < 1 || number > count) return FileStatus::NoSuchRecord;
    char bytes[Record::kSize];
    status = ReadFileBytesAt(path_, static_cast<std::uintmax_t>(number - 1) * Record::kSize, bytes, sizeof bytes);
    if (status != FileStatus::Ok) return status;
    out = DecodeRecord<Record>(std::string_view(bytes, sizeof bytes));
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

  // More records than the format allows are not written: no reader would take the file.
  FileStatus ReplaceAll(const std::vector<Record>& records) const {
    if (records.size() > static_cast<size_t>(MaxRecordsOf<Record>())) return FileStatus::TooLarge;
    return WriteFileAtomically(path_, EncodeRecords(records));
  }

 private:
  std::filesystem::path path_;
};

}  // namespace flumen
