// Conversion between the program's UTF-8 texts and the Windows-1253 (Greek) bytes of the record files.
#pragma once

#include <string>
#include <string_view>

namespace flumen {

// Characters that Windows-1253 cannot hold become '?'.
std::string Utf8ToCp1253(std::string_view utf8);
// Bytes that Windows-1253 leaves undefined become U+FFFD.
std::string Cp1253ToUtf8(std::string_view bytes);
// True when every character of the text has a Windows-1253 byte.
bool FitsCp1253(std::string_view utf8);

}  // namespace flumen
