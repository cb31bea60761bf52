// Conversion between the program's UTF-8 texts and the Windows-1253 (Greek) bytes of the record files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace flumen {

// Whether the text is ASCII, which both encodings write alike.
inline bool IsAsciiText(std::string_view text) {
  // Eight bytes at a time, then byte by byte: a byte of 0x80 or more sets its top bit.
  constexpr uint64_t kTopBits = 0x8080808080808080u;
  size_t at = 0;
  for (uint64_t block; at + sizeof block <= text.size(); at += sizeof block) {
    std::memcpy(&block, text.data() + at, sizeof block);
    if (block & kTopBits) return false;
  }
  for (; at < text.size(); ++at)
    if (static_cast<unsigned char>(text[at]) >= 0x80) return false;
  return true;
}
// Characters that Windows-1253 cannot hold become '?'.
std::string Utf8ToCp1253(std::string_view utf8);
// Bytes that Windows-1253 leaves undefined become private-use characters that encode back to
// the same bytes, so a text read and written again keeps every byte as stored.
std::string Cp1253ToUtf8(std::string_view bytes);
// True when every character of the text has a Windows-1253 byte.
bool FitsCp1253(std::string_view utf8);
// The text as a Windows-1253 field of `width` bytes holds it: cut after `width` characters (not
// bytes: a Greek letter is one byte stored, two in UTF-8) and padded with blanks to the width.
std::string StoredText(std::string_view utf8, size_t width);

}  // namespace flumen
