// Texts of a study's files as the tools without windows print them on a terminal.
#include "tools/terminal_text.h"

namespace flumen {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
}  // namespace

// The text must not be empty, since its first byte is read at once.
size_t Utf8SequenceAt(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  // Leads C0 and C1 could only begin overlong forms, and those above F4 only code points beyond
  // Unicode's range. The size test comes before the loop, so a sequence cut off at the end is not
  // read past.
  if (length == 0 || length > text.size() || (length == 2 && lead < 0xC2) || lead > 0xF4) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  // No overlong forms, surrogates or code points beyond U+10FFFF.
  auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return length;
}

bool IsControlSequence(std::string_view text, size_t length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  // C2 80 to C2 9F are the C1 controls; C2 A0, the no-break space, is let through.
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
}

std::string TerminalText(std::string_view text, bool keepLineEnds) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = Utf8SequenceAt(text);
    if (length == 0) {
      out += kReplacement;
      // Only one byte is dropped, so reading resumes at the next possible lead: a lone E2 82
      // becomes two replacement characters.
      text.remove_prefix(1);
      continue;
    }
    // Tabs and carriage returns are replaced even when line ends are kept.
    if (IsControlSequence(text, length) && !(keepLineEnds && text[0] == '\n'))
      out += kReplacement;
    else
      out.append(text.substr(0, length));
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace flumen
