// Windows-1253 through iconv, one character at a time so that a character it cannot convert
// is replaced instead of failing the whole text.
#include "common/cp1253.h"

#include <iconv.h>

#include <cerrno>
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

}  // namespace

std::string Utf8ToCp1253(std::string_view utf8) {
  if (IsAsciiText(utf8)) return std::string(utf8);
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

std::string Cp1253ToUtf8(std::string_view bytes) {
  if (IsAsciiText(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  while (!bytes.empty()) {
    if (FromCp1253().Convert(bytes, out)) break;
    out.append(UndefinedByteAsUtf8(static_cast<unsigned char>(bytes.front())));
    bytes.remove_prefix(1);
  }
  return out;
}

bool FitsCp1253(std::string_view utf8) {
  std::string out;
  return ToCp1253().Convert(utf8, out);
}

std::string StoredText(std::string_view utf8, size_t width) {
  if (IsAsciiText(utf8)) {
    std::string text(utf8.substr(0, width));
    text.resize(width, ' ');
    return text;
  }
  std::string stored = Utf8ToCp1253(utf8);
  stored.resize(width, ' ');
  return Cp1253ToUtf8(stored);
}

}  // namespace flumen
