// Small text helpers shared by the data layer.
#pragma once

#include <string>
#include <string_view>

namespace flumen {

// The text without its leading and trailing blanks, as a view of it.
inline std::string_view TrimmedView(std::string_view text) {
  size_t first = 0, end = text.size();
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  return text.substr(first, end - first);
}

// The text without its leading and trailing blanks.
inline std::string TrimBlanks(std::string_view text) { return std::string(TrimmedView(text)); }

// The text filled with blanks on the right up to `width` bytes; a longer one as it is.
inline std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// ASCII letters in lower case; other bytes (Greek in UTF-8 among them) as they are.
inline std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The number of characters of a UTF-8 text.
inline size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace flumen
