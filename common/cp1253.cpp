// Windows-1253 through iconv, one character at a time so that a character it cannot convert
// is replaced instead of failing the whole text.
#include "common/cp1253.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace flumen {
namespace {

constexpr char kReplacementByte = '?';
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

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

// Both encodings agree on ASCII, which most record texts are.
bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string Utf8ToCp1253(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    if (ToCp1253().Convert(utf8, out)) break;
    out.push_back(kReplacementByte);
    size_t skip = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8.front())), utf8.size());
    utf8.remove_prefix(skip);
  }
  return out;
}

std::string Cp1253ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  while (!bytes.empty()) {
    if (FromCp1253().Convert(bytes, out)) break;
    out.append(kReplacementUtf8);
    bytes.remove_prefix(1);
  }
  return out;
}

bool FitsCp1253(std::string_view utf8) {
  std::string out;
  return ToCp1253().Convert(utf8, out);
}

}  // namespace flumen
