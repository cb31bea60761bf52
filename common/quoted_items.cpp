// Text files of one quoted item per line.
#include "quoted_items.h"

namespace flumen {

std::string QuotedLine(std::string_view item, std::string_view lineEnd) {
  std::string line;
  line.reserve(item.size() + 2 + lineEnd.size());
  line += '"';
  line += item;
  line += '"';
  line += lineEnd;
  return line;
}

std::vector<std::string> QuotedItems(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    items.emplace_back(line);
  }
  return items;
}

}  // namespace flumen
