// The replacement of files: one file, a set of files of one folder as one commit, a report
// streamed into place, and the completion of a commit that a process left unfinished.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "common/file_io.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

// --- Names ----------------------------------------------------------------------------------

// The files a replacement makes for itself are hidden and named by a fixed prefix and a random
// part, never after their target, so that they stay short: a scratch file holds new content, a
// kept one the old content while the set is replaced.
const std::string kScratchPrefix = ".flumen-new-";
const std::string kKeptPrefix = ".flumen-old-";
constexpr size_t kRandomLength = 12;  // characters of 62: 71 bits
// The commit record of a set being replaced, and the same record while the old set is put back.
const std::string kCommitRecordName = ".flumen-commit";
const std::string kUndoRecordName = ".flumen-undo";
// Earlier versions named their scratch files ".TARGET" + a mark + six characters.
const std::string kLegacyMarks[] = {".flumen-scratch-", ".flumen-kept-"};
constexpr size_t kLegacyUniqueLength = 6;

constexpr int kNameAttempts = 16;  // a random name taken already is drawn again
constexpr mode_t kNewFileMode = 0666;  // less what the umask takes away
const char kNameCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kNameCharacterCount = sizeof kNameCharacters - 1;

// From the system's generator; where it has none to give, from the process, a counter and the
// clock (the exclusive creation still refuses a name that is taken).
std::string RandomPart() {
  unsigned char random[kRandomLength];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    static std::atomic<unsigned> counter{0};
    unsigned long long value = (static_cast<unsigned long long>(::getpid()) << 32) ^ (counter++ * 2654435761u) ^
                               static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned char& c : random) {
      value = value * 6364136223846793005ULL + 1442695040888963407ULL;
      c = static_cast<unsigned char>(value >> 56);
    }
  }
  std::string part(kRandomLength, '0');
  for (size_t i = 0; i < kRandomLength; ++i) part[i] = kNameCharacters[random[i] % kNameCharacterCount];
  return part;
}

bool HasRandomPart(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kRandomLength && name.compare(0, prefix.size(), prefix) == 0 &&
         name.find_first_not_of(kNameCharacters, prefix.size()) == std::string::npos;
}
bool IsScratchName(const std::string& name) { return HasRandomPart(name, kScratchPrefix); }
bool IsKeptName(const std::string& name) { return HasRandomPart(name, kKeptPrefix); }

bool IsLegacyScratchName(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return false;
  for (const std::string& mark : kLegacyMarks) {
    size_t at = name.rfind(mark);
    if (at != std::string::npos && at > 0 && name.size() == at + mark.size() + kLegacyUniqueLength) return true;
  }
  return false;
}

fs::path FolderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool SameFolder(const fs::path& a, const fs::path& b) { return FolderOf(a).lexically_normal() == FolderOf(b).lexically_normal(); }

// Whether there is a file (or a link) of that name.
bool Present(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

// A folder in the way cannot be replaced by a rename; found before anything is renamed.
bool Replaceable(const fs::path& target) {
  struct stat info {};
  return ::lstat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

// --- Writing --------------------------------------------------------------------------------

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

// Writes the bytes to the open file, starts writing them to the disk and closes it.
bool FillAndClose(int fd, std::string_view bytes) {
  bool ok = WriteAll(fd, bytes);
  // Only a hint: the flush that follows waits for the disk all the same.
  if (ok) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return (::close(fd) == 0) && ok;
}

// A new file of that name, never through a link, with the permissions a new file gets.
int CreateExclusively(const fs::path& file) {
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
}

// A new file in the folder named by the prefix and a random part.
int CreateNamed(const fs::path& folder, const std::string& prefix, fs::path& made) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    fs::path name = folder / (prefix + RandomPart());
    int fd = CreateExclusively(name);
    if (fd >= 0) {
      made = std::move(name);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

// A file that replaces a target takes the target's permissions; a new target keeps those the
// umask gave.
bool TakePermissions(int fd, const fs::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return true;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

int MakeScratchFile(const fs::path& target, fs::path& scratch) {
  int fd = CreateNamed(FolderOf(target), kScratchPrefix, scratch);
  if (fd < 0 || TakePermissions(fd, target)) return fd;
  ::close(fd);
  ::unlink(scratch.c_str());
  return -1;
}

// The whole content of a plain file, not read through a link, of at most `limit` bytes.
std::optional<Bytes> ReadPlainFile(const fs::path& file, std::uintmax_t limit) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  Bytes bytes;
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadOpenFile(fd, bytes, limit) == FileStatus::Ok;
  ::close(fd);
  if (!read) return std::nullopt;
  return bytes;
}

// Whether the next bytes of the open file are the piece, read a part at a time.
bool NextIs(int fd, std::string_view bytes) {
  char part[16u << 10];
  while (!bytes.empty()) {
    ssize_t n = ::read(fd, part, std::min(sizeof part, bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    const size_t got = static_cast<size_t>(n);
    if (std::memcmp(part, bytes.data(), got) != 0) return false;
    bytes.remove_prefix(got);
  }
  return true;
}

bool AtEnd(int fd) {
  char byte;
  ssize_t n;
  do n = ::read(fd, &byte, 1);
  while (n < 0 && errno == EINTR);
  return n == 0;
}

// Whether the target is a plain file whose content is the new one: such a file is only flushed,
// not written again (a run that leaves a file as it was costs no copy, rename or link). Its
// writing to the disk is started when it is.
bool HoldsAlready(const fs::path& target, const FileContent& content) {
  int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uintmax_t>(info.st_size) == content.size();
  // Once a piece differs, the rest is only passed over.
  if (same) content.EachPiece([&](std::string_view piece) { same = same && NextIs(fd, piece); });
  same = same && AtEnd(fd);
  // Its flush comes after the scratch files are written: the disk may start on it now.
  if (same) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
  return same;
}

// --- The folder lock --------------------------------------------------------------------------

// The folder opened and locked (LOCK_EX or LOCK_SH, with LOCK_NB when it is not to wait); its
// descriptor, -1 when it cannot be opened (the work in the folder then fails on its own). `busy`
// when another holds it. A file system without locks goes unlocked.
int LockFolder(const fs::path& folder, int operation, bool& busy) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  busy = false;
  if (fd < 0) return fd;
  int locked;
  do locked = ::flock(fd, operation);
  while (locked != 0 && errno == EINTR);
  busy = locked != 0 && errno == EWOULDBLOCK;
  return fd;
}

// Commits and recoveries of one folder take turns through a lock on the folder itself, so that a
// recovery never meets a commit half made. Each takes the lock and leaves it whole; none takes
// it inside another, so a process never waits for itself.
class FolderLock {
 public:
  // Waits for the lock for as long as another holds it.
  explicit FolderLock(const fs::path& folder) { fd_ = LockFolder(folder, LOCK_EX, busy_); }
  // Waits for it at most `within`: busy() when another holds it still.
  FolderLock(const fs::path& folder, std::chrono::milliseconds within) {
    constexpr auto kPause = std::chrono::milliseconds(5);
    const auto until = std::chrono::steady_clock::now() + within;
    fd_ = LockFolder(folder, LOCK_EX | LOCK_NB, busy_);
    while (busy_ && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(kPause);
      busy_ = ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool busy() const { return busy_; }

 private:
  int fd_;
  bool busy_ = false;
};

// A scratch file written over a longer time (by a library, or as a report is made) stays open and
// locked until it is committed, so that a recovery of its folder by another program does not take
// it for a leftover; it is made under the folder's lock, so that no recovery sees it unlocked.
int MakeHeldScratch(FileOperations& operations, const fs::path& target, fs::path& scratch) {
  FolderLock folder(FolderOf(target));
  if (!Replaceable(target)) return -1;
  int fd = operations.MakeScratch(target, scratch);
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);  // a file system without locks holds it unlocked
  return fd;
}

bool HeldByAWriter(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// --- The commit record ----------------------------------------------------------------------

// One member of a set as its record names it, by names inside the set's folder.
struct RecordEntry {
  bool removal = false;
  std::string scratch;  // the new content, for a member written
  std::string kept;     // the old content, when the target was there; empty when it was not
  std::string target;
  std::uintmax_t size = 0;  // of the new content
  std::uint64_t digest = 0;
};

const std::string kRecordMagic = "flumen-commit 1";
constexpr std::uintmax_t kLargestRecord = 1u << 20;  // bytes; a set holds a few files

// A digest of a content, for the record: enough to tell a scratch file that the disk did not keep
// whole from the one written, or a record cut short from a whole one. It is taken as the content
// passes, a piece at a time, and is the same however the content is cut into pieces.
class Digester {
 public:
  explicit Digester(std::uint64_t size) : h_(kBasis ^ size) {}

  void Add(std::string_view bytes) {
    if (carried_ > 0) {
      const size_t n = std::min(sizeof carry_ - carried_, bytes.size());
      std::memcpy(carry_ + carried_, bytes.data(), n);
      carried_ += n;
      bytes.remove_prefix(n);
      if (carried_ < sizeof carry_) return;
      h_ = Words(h_, carry_, sizeof carry_);
      carried_ = 0;
    }
    const size_t whole = bytes.size() / kWord * kWord;
    h_ = Words(h_, bytes.data(), whole);
    carried_ = bytes.size() - whole;
    std::memcpy(carry_, bytes.data() + whole, carried_);
  }

  // The bytes after the last whole word count one by one.
  std::uint64_t Finish() const {
    std::uint64_t h = h_;
    for (size_t i = 0; i < carried_; ++i) h = (h ^ static_cast<unsigned char>(carry_[i])) * kPrime;
    return h;
  }

 private:
  static constexpr std::uint64_t kBasis = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  static constexpr size_t kWord = sizeof(std::uint64_t);

  static std::uint64_t Word(std::uint64_t h, const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    h = (h ^ word) * kPrime;
    return h ^ (h >> 29);
  }
  // Four words a turn: the loop's own count is a quarter of a word's.
  static std::uint64_t Words(std::uint64_t h, const char* at, size_t length) {
    const char* const end = at + length;
    for (; end - at >= 4 * static_cast<std::ptrdiff_t>(kWord); at += 4 * kWord)
      h = Word(Word(Word(Word(h, at), at + kWord), at + 2 * kWord), at + 3 * kWord);
    for (; at != end; at += kWord) h = Word(h, at);
    return h;
  }

  std::uint64_t h_;
  char carry_[kWord];
  size_t carried_ = 0;
};

std::uint64_t Digest(std::string_view bytes) {
  Digester digester(bytes.size());
  digester.Add(bytes);
  return digester.Finish();
}

std::string Hex(std::uint64_t value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xf];
  return text;
}

// A file name holds neither '/' nor NUL; the record's fields are parted by '/' and its lines by
// line ends, so '%' and the line ends a name may hold are written as %25, %0A and %0D.
std::string EscapeName(const std::string& name) {
  std::string text;
  for (char c : name) {
    if (c == '%') text += "%25";
    else if (c == '\n') text += "%0A";
    else if (c == '\r') text += "%0D";
    else text += c;
  }
  return text;
}

std::optional<std::string> UnescapeName(std::string_view text) {
  std::string name;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    const std::string_view code = text.substr(i + 1, 2);
    if (code == "25") name += '%';
    else if (code == "0A") name += '\n';
    else if (code == "0D") name += '\r';
    else return std::nullopt;
    i += 2;
  }
  return name;
}

std::string EncodeRecord(const std::vector<RecordEntry>& entries) {
  std::string text = kRecordMagic + "\n";
  for (const RecordEntry& e : entries) {
    if (e.removal)
      text += "R/" + EscapeName(e.kept) + "/" + EscapeName(e.target) + "\n";
    else
      text += "W/" + EscapeName(e.scratch) + "/" + EscapeName(e.kept) + "/" + EscapeName(e.target) + "/" +
              std::to_string(e.size) + "/" + Hex(e.digest) + "\n";
  }
  return text + "S/" + Hex(Digest(text)) + "\n";
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A target named by a record is a plain name of the folder, and never one of the replacement's
// own files: a record is read from the folder, and only names it may hold are acted on.
bool UsableTargetName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && !IsScratchFileName(name);
}

std::optional<RecordEntry> DecodeEntry(std::string_view line) {
  std::vector<std::string_view> fields = Split(line, '/');
  RecordEntry e;
  std::vector<std::optional<std::string>> names;
  for (size_t i = 1; i < fields.size(); ++i) names.push_back(UnescapeName(fields[i]));
  auto name = [&](size_t i) { return names[i - 1].value_or(""); };
  if (fields.size() == 3 && fields[0] == "R") {
    e.removal = true;
    e.kept = name(1);
    e.target = name(2);
    if (!IsKeptName(e.kept) || !UsableTargetName(e.target)) return std::nullopt;
    return e;
  }
  if (fields.size() != 6 || fields[0] != "W") return std::nullopt;
  e.scratch = name(1);
  e.kept = name(2);
  e.target = name(3);
  const std::string_view size = fields[4], digest = fields[5];
  if (std::from_chars(size.data(), size.data() + size.size(), e.size).ptr != size.data() + size.size() ||
      digest.size() != 16 || std::from_chars(digest.data(), digest.data() + 16, e.digest, 16).ptr != digest.data() + 16)
    return std::nullopt;
  if (!IsScratchName(e.scratch) || (!e.kept.empty() && !IsKeptName(e.kept)) || !UsableTargetName(e.target))
    return std::nullopt;
  return e;
}

// The entries of a whole record: its sum is right and every line is one this program writes.
std::optional<std::vector<RecordEntry>> DecodeRecord(std::string_view text) {
  if (text.size() < 2 || text.back() != '\n') return std::nullopt;
  const size_t sumLine = text.rfind('\n', text.size() - 2);
  if (sumLine == std::string_view::npos) return std::nullopt;
  const std::string_view body = text.substr(0, sumLine + 1);
  if (text.substr(sumLine + 1) != "S/" + Hex(Digest(body)) + "\n") return std::nullopt;
  std::vector<std::string_view> lines = Split(body.substr(0, body.size() - 1), '\n');
  if (lines.front() != kRecordMagic) return std::nullopt;
  std::vector<RecordEntry> entries;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::optional<RecordEntry> entry = DecodeEntry(lines[i]);
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

std::optional<std::vector<RecordEntry>> ReadRecord(const fs::path& record) {
  std::optional<Bytes> bytes = ReadPlainFile(record, kLargestRecord);
  if (!bytes) return std::nullopt;
  return DecodeRecord(*bytes);
}

bool HoldsContent(const fs::path& file, std::uintmax_t size, std::uint64_t digest) {
  std::optional<Bytes> bytes = ReadPlainFile(file, size);
  return bytes && bytes->size() == size && Digest(*bytes) == digest;
}

// What became of a record an interrupted commit left in a folder.
enum class PendingSet {
  Done,        // none was there, or it has been carried out
  Unfinished,  // a whole record that could not be carried out
  Unverified,  // a record that cannot be read or verified, beside kept copies: every file stays
};

// --- Completing and undoing a set by its record -------------------------------------------------
//
// Both act only on what the folder shows, so that doing either twice (a process ended while it
// ran), or on a record that was left behind once its set was done, changes nothing more.

// The kept copies, then the record: once the record is gone the set is done.
bool FinishSet(FileOperations& operations, const fs::path& folder, const std::vector<RecordEntry>& entries,
               const fs::path& record) {
  bool removed = true;
  for (const RecordEntry& e : entries)
    if (!e.kept.empty()) removed = operations.Remove(folder / e.kept) && removed;
  return operations.Remove(record) && removed;
}

// A member whose scratch file is still there is renamed over its target; a removal whose kept
// copy is still there is made.
bool RollForward(FileOperations& operations, const fs::path& folder, const std::vector<RecordEntry>& entries,
                 const fs::path& record) {
  for (const RecordEntry& e : entries) {
    const fs::path target = folder / e.target;
    if (!e.removal && Present(folder / e.scratch) && !operations.Rename(folder / e.scratch, target)) return false;
    if (e.removal && Present(folder / e.kept) && !operations.Remove(target)) return false;
  }
  operations.SyncFolder(folder);
  return FinishSet(operations, folder, entries, record);
}

// The old set in place again: a kept copy still there goes back over its target; a target that
// had none and holds its new content goes.
bool PutBackOldSet(FileOperations& operations, const fs::path& folder, const std::vector<RecordEntry>& entries) {
  bool ok = true;
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    const fs::path target = folder / e->target;
    if (!e->kept.empty()) {
      if (Present(folder / e->kept)) ok = operations.Rename(folder / e->kept, target) && ok;
    } else if (!e->removal && !Present(folder / e->scratch) && HoldsContent(target, e->size, e->digest)) {
      ok = operations.Remove(target) && ok;
    }
  }
  if (ok) operations.SyncFolder(folder);
  return ok;
}

// Once the old set is back: the scratch files and kept copies left, then the record.
bool ClearPutBackSet(FileOperations& operations, const fs::path& folder, const std::vector<RecordEntry>& entries,
                     const fs::path& record) {
  bool ok = true;
  for (const RecordEntry& e : entries)
    if (!e.removal) ok = operations.Remove(folder / e.scratch) && ok;
  return ok && FinishSet(operations, folder, entries, record);
}

bool RollBack(FileOperations& operations, const fs::path& folder, const std::vector<RecordEntry>& entries,
              const fs::path& record) {
  return PutBackOldSet(operations, folder, entries) && ClearPutBackSet(operations, folder, entries, record);
}

// A record written beside scratch files that the disk had not all kept when the process ended:
// every one is still there (no rename had begun) and one does not hold what the record says.
bool TornScratchFiles(const fs::path& folder, const std::vector<RecordEntry>& entries) {
  for (const RecordEntry& e : entries)
    if (!e.removal && !Present(folder / e.scratch)) return false;
  for (const RecordEntry& e : entries)
    if (!e.removal && !HoldsContent(folder / e.scratch, e.size, e.digest)) return true;
  return false;
}

// What the kept copies beside a record that cannot be read show: every one still a second name
// of a file of the folder (its target untouched), or one whose target has been replaced or
// removed. A commit renames the members that replace a file before those it adds, so while every
// kept copy has its twin no rename has been made; a kept copy made as a copy (a file system
// without links) cannot show it and counts as replaced.
bool KeptCopiesUntouched(const fs::path& folder) {
  std::error_code ec;
  std::vector<std::pair<dev_t, ino_t>> kept, others;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0) {
      if (IsKeptName(name)) return false;
      continue;
    }
    if (IsKeptName(name)) {
      if (!S_ISREG(info.st_mode) || info.st_nlink < 2) return false;
      kept.emplace_back(info.st_dev, info.st_ino);
    } else if (!IsScratchFileName(name) && S_ISREG(info.st_mode)) {
      others.emplace_back(info.st_dev, info.st_ino);
    }
  }
  if (ec) return false;
  std::sort(others.begin(), others.end());
  return std::all_of(kept.begin(), kept.end(),
                     [&](const auto& file) { return std::binary_search(others.begin(), others.end(), file); });
}

// A record that cannot be read or verified goes, its targets never touched, only while the kept
// copies show that no rename was made (a record torn by a process that ended before its renames);
// otherwise it and every file stay for someone to look at.
PendingSet DropUnreadableRecord(FileOperations& operations, const fs::path& folder, const fs::path& record,
                                fs::path* unverified) {
  if (!KeptCopiesUntouched(folder)) {
    if (unverified) *unverified = record;
    return PendingSet::Unverified;
  }
  return operations.Remove(record) ? PendingSet::Done : PendingSet::Unfinished;
}

// Carries out a record an interrupted commit left in the folder: a whole one is completed (or,
// when the old set was being put back, that is finished); a torn one goes, its targets never
// touched.
PendingSet ResolvePendingSet(FileOperations& operations, const fs::path& folder, fs::path* unverified) {
  const fs::path undo = folder / kUndoRecordName, record = folder / kCommitRecordName;
  if (Present(undo)) {
    if (std::optional<std::vector<RecordEntry>> entries = ReadRecord(undo)) {
      if (!RollBack(operations, folder, *entries, undo)) return PendingSet::Unfinished;
    } else if (PendingSet dropped = DropUnreadableRecord(operations, folder, undo, unverified);
               dropped != PendingSet::Done) {
      return dropped;
    }
  }
  if (!Present(record)) return PendingSet::Done;
  std::optional<std::vector<RecordEntry>> entries = ReadRecord(record);
  if (!entries) return DropUnreadableRecord(operations, folder, record, unverified);
  if (!TornScratchFiles(folder, *entries))
    return RollForward(operations, folder, *entries, record) ? PendingSet::Done : PendingSet::Unfinished;
  return operations.Remove(record) ? PendingSet::Done : PendingSet::Unfinished;
}

bool SetIsWhole(FileOperations& operations, const fs::path& folder) {
  return ResolvePendingSet(operations, folder, nullptr) == PendingSet::Done;
}

// The scratch files and kept copies no record names any more: their targets were never touched.
// One that a running program holds locked is being written now.
void RemoveLeftovers(FileOperations& operations, const fs::path& folder, bool scratchOnly = false) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsScratchName(name) || (!scratchOnly && (IsKeptName(name) || IsLegacyScratchName(name))))
      found.push_back(it->path());
  }
  for (const fs::path& file : found)
    if (!HeldByAWriter(file)) operations.Remove(file);
}

// --- The commit of a set ----------------------------------------------------------------------

// One target of a commit and what has been made for it.
struct Step {
  explicit Step(fs::path to, std::optional<FileContent> given = std::nullopt)
      : target(std::move(to)), content(std::move(given)) {}
  fs::path target;
  std::optional<FileContent> content;  // the new content from memory; none for a removal
  bool byPath = false;                 // the new content is in `scratch` already
  bool after = false;                  // a report that goes in right after the set, not one of its files
  bool placed = false;                 // renamed into place
  bool unlessSame = false;             // left as it is when it holds the new content already
  bool asItIs = false;                 // left as it is, whatever it holds
  bool unchanged = false;
  std::optional<std::uint64_t> digest;  // of a content made in pieces, taken as it was written
  fs::path scratch, kept;
  bool removal() const { return !content && !byPath; }
};

// The commit of the steps' targets, in their order (see FileSetReplacement).
class SetCommit {
 public:
  SetCommit(FileOperations& operations, std::vector<Step>& steps)
      : operations_(operations), steps_(steps), folder_(FolderOf(steps.front().target)) {}

  FileStatus Run(fs::path* failed) {
    for (const Step& step : steps_)
      if (!SameFolder(step.target, steps_.front().target)) return Fail(step.target, failed);
    FolderLock lock(folder_);
    if (!SetIsWhole(operations_, folder_)) return Fail(steps_.back().target, failed);
    if (!WriteScratchFiles()) return Fail(failing_, failed);
    std::vector<Step*> changing;
    for (Step& step : steps_)
      if (!step.unchanged && !step.after) changing.push_back(&step);
    // The files a set replaces are renamed before those it adds, each kind in its order (the
    // removals come last): while every kept copy still has its target beside it, nothing has been
    // renamed, which a record that can no longer be read then shows.
    std::stable_partition(changing.begin(), changing.end(),
                          [](const Step* step) { return !step->removal() && Present(step->target); });
    // One rename or removal is whole by itself; more need the record.
    if (changing.size() >= 2 && !WriteRecord(changing)) return Fail(failing_, failed);
    if (!FlushAll()) return Fail(failing_, failed);
    for (Step* step : changing) {
      const bool done = step->removal() ? operations_.Remove(step->target) : operations_.Rename(step->scratch, step->target);
      if (!done) {
        DropReportsAfter();
        return record_ ? Undo(step->target, failed) : Fail(step->target, failed);
      }
      step->scratch.clear();
    }
    // A report follows the set: a process ended before it leaves the old report beside the new set.
    for (Step& step : steps_) {
      if (!step.after) continue;
      step.placed = operations_.Rename(step.scratch, step.target);
      if (!step.placed) operations_.Remove(step.scratch);
      step.scratch.clear();
    }
    operations_.SyncFolder(folder_);
    // What cannot be removed now goes at the next recovery.
    if (record_) FinishSet(operations_, folder_, entries_, RecordPath());
    return FileStatus::Ok;
  }

 private:
  fs::path RecordPath() const { return folder_ / kCommitRecordName; }

  // Each of the steps below says in `failing_` which target it failed on.
  bool FailOn(const fs::path& target) {
    failing_ = target;
    return false;
  }

  bool WriteScratchFiles() {
    for (Step& step : steps_) {
      if (step.removal()) continue;
      if (!Replaceable(step.target)) return FailOn(step.target);
      if (step.byPath) continue;
      step.unchanged = step.asItIs || (step.unlessSame && HoldsAlready(step.target, *step.content));
      if (!step.unchanged && !WriteScratch(step)) {
        step.scratch.clear();
        return FailOn(step.target);
      }
    }
    return true;
  }

  // Content made in pieces is written as it is made, through a scratch file made as any other;
  // its digest is taken on the way, as it cannot be read again without being made again.
  bool WriteScratch(Step& step) {
    const FileContent& content = *step.content;
    if (content.whole()) return operations_.WriteScratch(step.target, *content.whole(), step.scratch);
    int fd = operations_.MakeScratch(step.target, step.scratch);
    if (fd < 0) return false;
    Digester digester(content.size());
    std::uintmax_t written = 0;
    bool ok = true;
    content.EachPiece([&](std::string_view piece) {
      digester.Add(piece);
      written += piece.size();
      ok = ok && WriteAll(fd, piece);
    });
    if (FillAndClose(fd, {}) && ok && written == content.size()) {
      step.digest = digester.Finish();
      return true;
    }
    ::unlink(step.scratch.c_str());
    return false;
  }

  // Every target there is kept (for a failure part-way), then the record names the set.
  bool WriteRecord(const std::vector<Step*>& changing) {
    for (Step* step : changing) {
      if (Present(step->target) && !operations_.Keep(step->target, step->kept)) {
        step->kept.clear();
        return FailOn(step->target);
      }
      RecordEntry entry;
      entry.removal = step->removal();
      entry.kept = step->kept.filename().string();
      entry.target = step->target.filename().string();
      if (!entry.removal) {
        entry.scratch = step->scratch.filename().string();
        std::optional<Bytes> written;
        if (step->byPath && !(written = ReadPlainFile(step->scratch, UINTMAX_MAX))) return FailOn(step->target);
        if (step->digest) {
          entry.size = step->content->size();
          entry.digest = *step->digest;
        } else {
          const std::string_view bytes = step->byPath ? std::string_view(*written) : *step->content->whole();
          entry.size = bytes.size();
          entry.digest = Digest(bytes);
        }
      }
      entries_.push_back(std::move(entry));
    }
    if (!operations_.WriteRecord(RecordPath(), EncodeRecord(entries_))) return FailOn(changing.back()->target);
    record_ = true;
    return true;
  }

  // An unchanged member is flushed as it stands: the set on the disk holds it all the same. The
  // record's name is on the disk before the first rename is.
  bool FlushAll() {
    for (Step& step : steps_)
      if (!step.removal() && !operations_.FlushScratch(step.unchanged ? step.target : step.scratch))
        return FailOn(step.target);
    if (!record_) return true;
    if (!operations_.FlushScratch(RecordPath())) return FailOn(steps_.back().target);
    operations_.SyncFolder(folder_);
    return true;
  }

  void DropReportsAfter() {
    for (Step& step : steps_)
      if (step.after && !step.scratch.empty()) {
        operations_.Remove(step.scratch);
        step.scratch.clear();
      }
  }

  // Before any rename: the record goes first, so that a process ended here leaves only files no
  // record names; then the scratch files and kept copies.
  FileStatus Fail(const fs::path& which, fs::path* failed) {
    if (record_) operations_.Remove(RecordPath());
    for (Step& step : steps_) {
      if (!step.scratch.empty()) operations_.Remove(step.scratch);
      if (!step.kept.empty()) operations_.Remove(step.kept);
    }
    if (failed) *failed = which;
    return FileStatus::WriteFailed;
  }

  // A rename or removal failed part-way: the record becomes the record of putting the old set
  // back, which the next recovery finishes if this process cannot. When even that rename fails
  // the record stands, and the next recovery completes the new set. The status says which.
  FileStatus Undo(const fs::path& which, fs::path* failed) {
    const fs::path undo = folder_ / kUndoRecordName;
    if (failed) *failed = which;
    if (!operations_.Rename(RecordPath(), undo)) return FileStatus::CompletedAtNextOpen;
    operations_.SyncFolder(folder_);
    if (!PutBackOldSet(operations_, folder_, entries_)) return FileStatus::RestoredAtNextOpen;
    // What cannot be removed now goes at the next recovery.
    ClearPutBackSet(operations_, folder_, entries_, undo);
    return FileStatus::WriteFailed;
  }

  FileOperations& operations_;
  std::vector<Step>& steps_;
  const fs::path folder_;
  fs::path failing_;
  std::vector<RecordEntry> entries_;
  bool record_ = false;
};

FileStatus CommitSteps(FileOperations& operations, std::vector<Step>& steps, fs::path* failed) {
  if (steps.empty()) return FileStatus::Ok;
  return SetCommit(operations, steps).Run(failed);
}

FileOperations* testOperations = nullptr;

}  // namespace

bool FileHolds(const fs::path& file, const FileContent& content) { return HoldsAlready(file, content); }

// --- The operations -----------------------------------------------------------------------------

FileOperations::FileOperations() {
  // Beyond the file-size limit a write fails with EFBIG and is reported, instead of the signal
  // ending the program with the replacement half done.
  static const bool fileSizeSignalIgnored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)fileSizeSignalIgnored;
}

int FileOperations::MakeScratch(const fs::path& target, fs::path& scratch) { return MakeScratchFile(target, scratch); }

bool FileOperations::WriteScratch(const fs::path& target, std::string_view bytes, fs::path& scratch) {
  int fd = MakeScratchFile(target, scratch);
  if (fd < 0) return false;
  if (FillAndClose(fd, bytes)) return true;
  ::unlink(scratch.c_str());
  return false;
}

bool FileOperations::FlushScratch(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fdatasync(fd) == 0;
  return (::close(fd) == 0) && ok;
}

bool FileOperations::Keep(const fs::path& target, fs::path& kept) {
  const fs::path folder = FolderOf(target);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    kept = folder / (kKeptPrefix + RandomPart());
    if (::link(target.c_str(), kept.c_str()) == 0) return true;
    if (errno != EEXIST) break;
  }
  // Where the file system has no links, a copy, on the disk before anything is renamed.
  int fd = CreateNamed(folder, kKeptPrefix, kept);
  if (fd < 0) return false;
  Bytes bytes;
  bool ok = TakePermissions(fd, target) && ReadWholeFile(target, bytes, UINTMAX_MAX) == FileStatus::Ok &&
            WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) ::unlink(kept.c_str());
  return ok;
}

bool FileOperations::WriteRecord(const fs::path& record, std::string_view bytes) {
  int fd = CreateExclusively(record);
  if (fd < 0) return false;
  if (FillAndClose(fd, bytes)) return true;
  ::unlink(record.c_str());
  return false;
}

bool FileOperations::Rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool FileOperations::Remove(const fs::path& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

void FileOperations::SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the renames stand all the same.
  ::fsync(fd);
  ::close(fd);
}

FileOperations& SystemFileOperations() {
  static FileOperations operations;
  return operations;
}

FileOperations& CurrentFileOperations() { return testOperations ? *testOperations : SystemFileOperations(); }

ScopedFileOperations::ScopedFileOperations(FileOperations& operations) : previous_(testOperations) {
  testOperations = &operations;
}

ScopedFileOperations::~ScopedFileOperations() { testOperations = previous_; }

// --- One file, a set, a report ------------------------------------------------------------------

FileStatus WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::vector<Step> steps{Step(path, bytes)};
  return CommitSteps(CurrentFileOperations(), steps, nullptr);
}

FileStatus MoveFileOver(const fs::path& from, const fs::path& to) {
  FileOperations& operations = CurrentFileOperations();
  if (!SameFolder(from, to)) return FileStatus::WriteFailed;
  const fs::path folder = FolderOf(to);
  FolderLock lock(folder);
  if (!SetIsWhole(operations, folder) || !Replaceable(to) || !operations.Rename(from, to))
    return FileStatus::WriteFailed;
  operations.SyncFolder(folder);
  return FileStatus::Ok;
}

FileSetReplacement::~FileSetReplacement() {
  for (Member& member : writes_) {
    if (!member.scratch.empty()) operations_.Remove(member.scratch);
    if (member.held >= 0) ::close(member.held);
  }
}

void FileSetReplacement::Write(fs::path target, Bytes bytes) { writes_.emplace_back(std::move(target), std::move(bytes)); }

void FileSetReplacement::WriteUnlessSame(fs::path target, Bytes bytes) {
  writes_.emplace_back(std::move(target), std::move(bytes)).unlessSame = true;
}

void FileSetReplacement::Write(fs::path target, FileContent content) {
  writes_.emplace_back(std::move(target), std::move(content));
}

void FileSetReplacement::WriteUnlessSame(fs::path target, FileContent content) {
  writes_.emplace_back(std::move(target), std::move(content)).unlessSame = true;
}

void FileSetReplacement::LeaveAsItIs(fs::path target) { writes_.emplace_back(std::move(target), Bytes{}).asItIs = true; }

fs::path FileSetReplacement::WriteByPath(fs::path target) {
  Member member(std::move(target), {});
  member.held = MakeHeldScratch(operations_, member.target, member.scratch);
  if (member.held < 0) return {};
  writes_.push_back(std::move(member));
  return writes_.back().scratch;
}

void FileSetReplacement::Remove(fs::path target) { removals_.push_back(std::move(target)); }

bool FileSetReplacement::Take(StreamedFileReplacement& report) {
  report.Drain();
  if (report.failed_) return false;
  // Its bytes start for the disk while the other members are made; the commit's flush waits.
  ::sync_file_range(report.fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  Member member(report.target_, Bytes{});
  member.held = std::exchange(report.fd_, -1);
  member.scratch = std::exchange(report.scratch_, {});
  member.after = true;
  writes_.push_back(std::move(member));
  return true;
}

FileStatus FileSetReplacement::Commit(fs::path* failed) {
  std::vector<Step> steps;
  for (const Member& member : writes_) {
    Step step(member.target);
    if (member.held >= 0) {
      step.byPath = true;
      step.after = member.after;
      step.scratch = member.scratch;
    } else {
      step.content = member.made ? *member.made : FileContent(member.bytes);
      step.unlessSame = member.unlessSame;
      step.asItIs = member.asItIs;
    }
    steps.push_back(std::move(step));
  }
  for (const fs::path& target : removals_)
    if (Present(target)) steps.emplace_back(target);
  FileStatus status = CommitSteps(operations_, steps, failed);
  // Renamed or removed by the commit either way.
  for (Member& member : writes_) member.scratch.clear();
  reportsIn_ = status == FileStatus::Ok &&
               std::all_of(steps.begin(), steps.end(), [](const Step& step) { return !step.after || step.placed; });
  return status;
}

StreamedFileReplacement::StreamedFileReplacement(fs::path target)
    : target_(std::move(target)), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

StreamedFileReplacement::StreamedFileReplacement(StreamedFileReplacement&& other) noexcept
    : target_(std::move(other.target_)),
      scratch_(std::exchange(other.scratch_, {})),
      buffer_(std::move(other.buffer_)),
      used_(std::exchange(other.used_, 0)),
      fd_(std::exchange(other.fd_, -1)),
      failed_(other.failed_) {}

StreamedFileReplacement::~StreamedFileReplacement() {
  if (!scratch_.empty()) CurrentFileOperations().Remove(scratch_);
  if (fd_ >= 0) ::close(fd_);
}

void StreamedFileReplacement::Drain() {
  if (!buffer_) return;  // finished: everything is in the file
  if (!failed_ && fd_ < 0) {
    fd_ = MakeHeldScratch(CurrentFileOperations(), target_, scratch_);
    failed_ = fd_ < 0;
  }
  if (!failed_ && !WriteAll(fd_, std::string_view(buffer_.get(), used_))) failed_ = true;
  used_ = 0;
}

void StreamedFileReplacement::Finish() {
  if (!buffer_) return;
  Drain();
  buffer_.reset();
}

void StreamedFileReplacement::AppendAfterDrain(std::string_view text) {
  Drain();
  if (text.size() <= kBufferSize) return Append(text);
  if (!failed_ && !WriteAll(fd_, text)) failed_ = true;
}

FileStatus StreamedFileReplacement::Commit() {
  Drain();
  FileOperations& operations = CurrentFileOperations();
  // On the disk before it is renamed, still held, so that no recovery takes it for a leftover.
  if (failed_ || !operations.FlushScratch(scratch_)) return FileStatus::WriteFailed;
  const fs::path folder = FolderOf(target_);
  FolderLock lock(folder);
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!closed || !SetIsWhole(operations, folder) || !operations.Rename(scratch_, target_))
    return FileStatus::WriteFailed;
  scratch_.clear();
  operations.SyncFolder(folder);
  return FileStatus::Ok;
}

// --- Names and recovery -----------------------------------------------------------------------

bool IsScratchFileName(const std::string& name) {
  return IsScratchName(name) || IsKeptName(name) || IsLegacyScratchName(name) || name == kCommitRecordName ||
         name == kUndoRecordName;
}

FolderRecovery RecoverFolder(const fs::path& given, fs::path* unverifiedRecord, std::chrono::milliseconds wait) {
  FileOperations& operations = CurrentFileOperations();
  const fs::path folder = given.empty() ? fs::path(".") : given;
  // A reader's hold is waited out as a commit's is: the set beside it may be half renamed, and
  // is this recovery's to complete.
  FolderLock lock(folder, wait);
  if (lock.busy()) return FolderRecovery::Busy;
  switch (ResolvePendingSet(operations, folder, unverifiedRecord)) {
    case PendingSet::Done: break;
    case PendingSet::Unfinished: return FolderRecovery::Unfinished;
    case PendingSet::Unverified: return FolderRecovery::Unverified;
  }
  RemoveLeftovers(operations, folder);
  return FolderRecovery::Done;
}

void RemoveLeftScratchFiles(const fs::path& given) {
  const fs::path folder = given.empty() ? fs::path(".") : given;
  FolderLock lock(folder);
  // The scratch files a record names hold its new set: they are the folder's recovery's to settle.
  if (Present(folder / kCommitRecordName) || Present(folder / kUndoRecordName)) return;
  RemoveLeftovers(CurrentFileOperations(), folder, true);
}

FolderReading::FolderReading(const fs::path& given) {
  const fs::path folder = given.empty() ? fs::path(".") : given;
  bool busy;
  fd_ = LockFolder(folder, LOCK_SH, busy);
  whole_ = !Present(folder / kCommitRecordName) && !Present(folder / kUndoRecordName);
}

FolderReading::~FolderReading() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace flumen
