// Conversion between the program's UTF-8 texts and the Windows-1253 (Greek) bytes of the record files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace flumen {

// Whether the text is ASCII, which both encodings write alike.
inline bool IsAsciiText(std::string_view text) {
  // Eight bytes at a time, the last eight overlapping the block before them; a shorter text as
  // two overlapping halves: a byte of 0x80 or more sets its top bit. Most texts are short names.
  constexpr uint64_t kTopBits = 0x8080808080808080u;
  const char* at = text.data();
  const size_t size = text.size();
  if (size >= sizeof(uint64_t)) {
    uint64_t block;
    for (const char* last = at + size - sizeof block; at < last; at += sizeof block) {
      std::memcpy(&block, at, sizeof block);
      if (block & kTopBits) return false;
    }
    std::memcpy(&block, text.data() + size - sizeof block, sizeof block);
    return !(block & kTopBits);
  }
  if (size >= sizeof(uint32_t)) {
    uint32_t first, last;
    std::memcpy(&first, at, sizeof first);
    std::memcpy(&last, at + size - sizeof last, sizeof last);
    return !((first | last) & static_cast<uint32_t>(kTopBits));
  }
  unsigned bits = 0;
  for (size_t i = 0; i < size; ++i) bits |= static_cast<unsigned char>(at[i]);
  return bits < 0x80;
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
