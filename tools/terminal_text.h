// Texts of a study's files as the tools without windows print them on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace flumen {

// The length of the UTF-8 sequence at the text's start, 0 when it is not a valid one.
size_t Utf8SequenceAt(std::string_view text);

// Whether the valid sequence of that length at the text's start is a control character: C0,
// DEL or C1 (U+0080 to U+009F).
bool IsControlSequence(std::string_view text, size_t length);

// The text with every control character, and every byte that is not UTF-8, made U+FFFD, so that
// nothing a study file holds (a section's name, say) moves the cursor, clears the screen or
// retitles the window. Line ends stay when asked.
std::string TerminalText(std::string_view text, bool keepLineEnds = true);

}  // namespace flumen
