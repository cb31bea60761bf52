// Windows-1253 by a table of its 128 non-ASCII bytes, which reads every text and writes the
// texts made of those characters without iconv (nor its module loaded); any other text is
// written through iconv, one character at a time so that a character it cannot convert is
// replaced instead of failing the whole text.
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

// iconv descriptors are not shareable between threads, so the converter is guarded.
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

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}


// The UTF-8 bytes of a character of the Basic Multilingual Plane outside ASCII.
std::string CharacterUtf8(char32_t c) {
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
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

// The character of each non-ASCII byte, 0x80 first, as the system's iconv reads Windows-1253;
// 0 where the encoding leaves the byte undefined.
constexpr std::array<char16_t, kNonAsciiBytes> kByteCharacters = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0000, 0x2039, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0000, 0x203A, 0x0000, 0x0000, 0x0000, 0x0000,
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x0000, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,
    0x03A0, 0x03A1, 0x0000, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0x0000,
};

// Each non-ASCII byte's UTF-8 text (an undefined byte its private-use character), made once, on
// the first text that needs it.
class ReadTable {
 public:
  ReadTable() {
    for (size_t i = 0; i < kNonAsciiBytes; ++i) {
      const char16_t c = kByteCharacters[i];
      const std::string utf8 = CharacterUtf8(c != 0 ? c : kUndefinedByteBase + 0x80 + i);
      std::copy(utf8.begin(), utf8.end(), entries_[i].utf8.begin());
      entries_[i].length = static_cast<uint8_t>(utf8.size());
    }
  }

  void AppendUtf8(unsigned char byte, std::string& out) const { out.append(Utf8Of(byte - 0x80)); }
  std::string_view Utf8Of(size_t index) const { return {entries_[index].utf8.data(), entries_[index].length}; }

 private:
  struct Entry {
    std::array<char, 3> utf8{};
    uint8_t length = 0;
  };
  std::array<Entry, kNonAsciiBytes> entries_{};
};

const ReadTable& Reading() {
  static const ReadTable table;
  return table;
}

// The byte of each text of the read table, for writing (the iconv routine above writes each of
// those texts back as its byte): made once, on the first non-ASCII text written.
class WriteTable {
 public:
  explicit WriteTable(const ReadTable& read) {
    for (size_t i = 0; i < kNonAsciiBytes; ++i) keys_[i] = {SequenceKey(read.Utf8Of(i)), static_cast<char>(0x80 + i)};
    std::sort(keys_.begin(), keys_.end());
  }

  // The byte of the UTF-8 sequence of two or three bytes; none when the table has none.
  std::optional<char> ByteOf(std::string_view sequence) const {
    const uint32_t key = SequenceKey(sequence);
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, [](const auto& entry, uint32_t k) { return entry.first < k; });
    if (at == keys_.end() || at->first != key) return std::nullopt;
    return at->second;
  }

 private:
  std::array<std::pair<uint32_t, char>, kNonAsciiBytes> keys_{};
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
    else
      table.AppendUtf8(b, out);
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
