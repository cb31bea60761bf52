// Small text helpers shared by the data layer.
#pragma once

#include <string>
#include <string_view>

namespace flumen {

// The text without its leading and trailing blanks.
inline std::string TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// ASCII letters in lower case; other bytes (Greek in UTF-8 among them) as they are.
inline std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace flumen
