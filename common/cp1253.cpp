// Windows-1253 through iconv, one character at a time so that a character it cannot convert
// is replaced instead of failing the whole text. Tables of the 128 non-ASCII bytes, asked of
// iconv once, serve the texts made of them; any other text still goes through iconv.
#include "common/cp1253.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>

namespace flumen {
namespace {

constexpr char kReplacementByte = '?';
// An undefined byte b stands for the private-use character U+F700 + b (U+F780 to U+F7FF).
constexpr char32_t kUndefinedByteBase = 0xF700;
constexpr char32_t kUndefinedFirst = kUndefinedByteBase + 0x80;
constexpr char32_t kUndefinedLast = kUndefinedByteBase + 0xFF;

// One converter per direction; iconv descriptors are not shareable between threads, so they
// are guarded.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  // Converts the whole input; returns false at the first sequence that cannot be converted,
  // leaving `in` at it.
  bool Convert(std::string_view& in, std::string& out) {
    std::lock_guard lock(mutex_);
    if (handle_ == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        in = std::string_view(src, srcLeft);
        return false;
      }
    }
    in = {};
    return true;
  }

 private:
  iconv_t handle_;
  std::mutex mutex_;
};

Converter& ToCp1253() {
  static Converter c("CP1253", "UTF-8");
  return c;
}
Converter& FromCp1253() {
  static Converter c("UTF-8", "CP1253");
  return c;
}

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}


// The three UTF-8 bytes of a private-use character that stands for an undefined byte.
std::string UndefinedByteAsUtf8(unsigned char byte) {
  char32_t c = kUndefinedByteBase + byte;
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

// The undefined byte the UTF-8 text starts with, when it starts with such a character.
std::optional<char> UndefinedByteAtFront(std::string_view utf8) {
  if (utf8.size() < 3 || static_cast<unsigned char>(utf8[0]) != 0xEF) return std::nullopt;
  auto b1 = static_cast<unsigned char>(utf8[1]), b2 = static_cast<unsigned char>(utf8[2]);
  if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return std::nullopt;
  char32_t c = 0xF000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
  if (c < kUndefinedFirst || c > kUndefinedLast) return std::nullopt;
  return static_cast<char>(c - kUndefinedByteBase);
}

std::string Utf8ToCp1253ByIconv(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    if (ToCp1253().Convert(utf8, out)) break;
    if (std::optional<char> undefined = UndefinedByteAtFront(utf8)) {
      out.push_back(*undefined);
      utf8.remove_prefix(3);
      continue;
    }
    out.push_back(kReplacementByte);
    size_t skip = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8.front())), utf8.size());
    utf8.remove_prefix(skip);
  }
  return out;
}

std::string Cp1253ToUtf8ByIconv(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  while (!bytes.empty()) {
    if (FromCp1253().Convert(bytes, out)) break;
    out.append(UndefinedByteAsUtf8(static_cast<unsigned char>(bytes.front())));
    bytes.remove_prefix(1);
  }
  return out;
}

// A UTF-8 sequence of two or three bytes as one number: the lead byte tells the length, so the
// keys of the two lengths never meet.
uint32_t SequenceKey(std::string_view utf8) {
  uint32_t key = 0;
  for (char c : utf8) key = (key << 8) | static_cast<unsigned char>(c);
  return key;
}

// The length of the UTF-8 sequence of two or three bytes the lead byte starts; 0 for any other.
size_t TableSequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 0;
}

constexpr size_t kNonAsciiBytes = 128;  // 0x80 to 0xFF

// The non-ASCII bytes in order.
std::string NonAsciiBytes() {
  std::string bytes;
  for (size_t b = 0x80; b <= 0xFF; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// Each non-ASCII byte's UTF-8 text as the iconv routine above reads it: all of them read in one
// conversion, made once, on the first text that needs it. Each byte is one character; a
// conversion that does not split so leaves the table empty, and every text to iconv.
class ReadTable {
 public:
  ReadTable() {
    const std::string utf8 = Cp1253ToUtf8ByIconv(NonAsciiBytes());
    std::string_view rest = utf8;
    std::array<Entry, kNonAsciiBytes> entries{};
    for (Entry& e : entries) {
      const size_t length = rest.empty() ? 0 : TableSequenceLength(static_cast<unsigned char>(rest.front()));
      if (length == 0 || length > rest.size()) return;
      std::copy_n(rest.begin(), length, e.utf8.begin());
      e.length = static_cast<uint8_t>(length);
      rest.remove_prefix(length);
    }
    if (!rest.empty()) return;
    entries_ = entries;
    all_ = utf8;
  }

  // Appends the UTF-8 text of the byte; false when the table has none.
  bool AppendUtf8(unsigned char byte, std::string& out) const {
    const Entry& e = entries_[byte - 0x80];
    if (e.length == 0) return false;
    out.append(e.utf8.data(), e.length);
    return true;
  }
  std::string_view Utf8Of(size_t index) const { return {entries_[index].utf8.data(), entries_[index].length}; }
  // The texts of all the bytes one after the other; empty when the table is.
  const std::string& All() const { return all_; }

 private:
  struct Entry {
    std::array<char, 3> utf8{};
    uint8_t length = 0;  // 0: not in the table
  };
  std::array<Entry, kNonAsciiBytes> entries_{};
  std::string all_;
};

const ReadTable& Reading() {
  static const ReadTable table;
  return table;
}

// The byte of each text of the read table, for writing: made once, on the first non-ASCII text
// written, and kept only when the iconv routine above writes all those texts back as their bytes.
class WriteTable {
 public:
  explicit WriteTable(const ReadTable& read) {
    const std::string bytes = NonAsciiBytes();
    if (read.All().empty() || Utf8ToCp1253ByIconv(read.All()) != bytes) return;
    for (size_t i = 0; i < kNonAsciiBytes; ++i) keys_[i] = {SequenceKey(read.Utf8Of(i)), bytes[i]};
    std::sort(keys_.begin(), keys_.end());
    count_ = kNonAsciiBytes;
  }

  // The byte of the UTF-8 sequence of two or three bytes; none when the table has none.
  std::optional<char> ByteOf(std::string_view sequence) const {
    const uint32_t key = SequenceKey(sequence);
    auto end = keys_.begin() + count_;
    auto at = std::lower_bound(keys_.begin(), end, key, [](const auto& entry, uint32_t k) { return entry.first < k; });
    if (at == end || at->first != key) return std::nullopt;
    return at->second;
  }

 private:
  std::array<std::pair<uint32_t, char>, kNonAsciiBytes> keys_{};
  size_t count_ = 0;
};

const WriteTable& Writing() {
  static const WriteTable table(Reading());
  return table;
}

}  // namespace

std::string Utf8ToCp1253(std::string_view utf8) {
  if (IsAsciiText(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  const WriteTable& table = Writing();
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    const size_t length = TableSequenceLength(c);
    std::optional<char> byte;
    if (length != 0 && i + length <= utf8.size()) byte = table.ByteOf(utf8.substr(i, length));
    // A character the table does not know (or a broken sequence) is iconv's to judge.
    if (!byte) return Utf8ToCp1253ByIconv(utf8);
    out.push_back(*byte);
    i += length;
  }
  return out;
}

std::string Cp1253ToUtf8(std::string_view bytes) {
  if (IsAsciiText(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  const ReadTable& table = Reading();
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else if (!table.AppendUtf8(b, out))
      return Cp1253ToUtf8ByIconv(bytes);
  }
  return out;
}

bool FitsCp1253(std::string_view utf8) {
  std::string out;
  return ToCp1253().Convert(utf8, out);
}

std::string StoredText(std::string_view utf8, size_t width) {
  if (IsAsciiText(utf8)) {
    if (utf8.size() >= width) return std::string(utf8.substr(0, width));
    std::string text(utf8);
    text.append(width - utf8.size(), ' ');
    return text;
  }
  std::string stored = Utf8ToCp1253(utf8);
  stored.resize(width, ' ');
  return Cp1253ToUtf8(stored);
}

}  // namespace flumen
