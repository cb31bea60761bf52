// Text files of quoted items: the recent-files list, the critical-circuit file and the files
// of sequential fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flumen {

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kLf = "\n";

// The item between double quotes, followed by the line end.
std::string QuotedLine(std::string_view item, std::string_view lineEnd);

// The items of the text, one per line (CR LF or LF), each without one pair of surrounding
// quotes. A last line end does not start another item.
std::vector<std::string> QuotedItems(std::string_view text);

// The fields of a file of sequential fields: separated by commas or line ends, a quoted field
// taken whole (commas included) without its quotes and with each doubled quote inside it read as
// one, blanks around unquoted fields dropped.
std::vector<std::string> SequentialFields(std::string_view text);
// A text as a quoted sequential field: within double quotes, each quote inside it doubled.
std::string QuotedField(std::string_view text);

}  // namespace flumen
