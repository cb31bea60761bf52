// Text files of one quoted item per line.
#include "common/quoted_items.h"

namespace flumen {

// Two text formats are written and read here. QuotedLine puts an item between quotes without
// escaping, and QuotedItems takes off just that outer pair, so a quote inside an item survives but
// a line break would split it. QuotedField doubles inner quotes, and SequentialFields undoes this,
// so such a field may hold commas and line breaks.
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
    // Text ending in a line end becomes empty here, which ends the loop without an extra item; a
    // blank line in between still gives an empty one.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The length test keeps a lone quote from counting as both ends.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    items.emplace_back(line);
  }
  return items;
}

std::string QuotedField(std::string_view text) {
  std::string field = "\"";
  for (char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + '"';
}

std::vector<std::string> SequentialFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string field;
    if (i < text.size() && text[i] == '"') {
      size_t close = text.find('"', i + 1);
      // A doubled quote stands for one quote of the text.
      for (;;) {
        // An unclosed quote runs to the end of the text.
        if (close == std::string_view::npos) close = text.size();
        field += text.substr(i + 1, close - i - 1);
        // For "a""b" the quote at 2 is followed by one at 3, so a quote is added and the search
        // resumes at 4, giving a"b.
        if (close + 1 >= text.size() || text[close + 1] != '"') break;
        field += '"';
        i = close + 1;
        close = text.find('"', i + 1);
      }
      i = close + 1;
      while (i < text.size() && text[i] != ',' && text[i] != '\n') ++i;
    } else {
      size_t end = text.find_first_of(",\n", i);
      if (end == std::string_view::npos) end = text.size();
      std::string_view raw = text.substr(i, end - i);
      while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r' || raw.back() == '\t')) raw.remove_suffix(1);
      field = std::string(raw);
      i = end;
    }
    fields.push_back(std::move(field));
    if (i < text.size()) {
      bool lineEnd = text[i] == '\n';
      ++i;
      // A line end after the last field of the file does not start another field.
      if (lineEnd && text.find_first_not_of(" \t\r\n", i) == std::string_view::npos) break;
    }
  }
  return fields;
}

}  // namespace flumen
