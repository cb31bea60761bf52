// Field-by-field little-endian codec of the fixed-length records: 16-bit integers, 32-bit floats
// and Windows-1253 texts padded to their width.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1253.h"

namespace flumen {

// Raw bytes of a record or a file.
using Bytes = std::string;

enum class TextPad : char { Blank = ' ', Zero = '\0' };

class RecordWriter {
 public:
  explicit RecordWriter(size_t size) { bytes_.reserve(size); }
  void I16(int16_t value) { Put(static_cast<uint16_t>(value)); }
  void F32(float value) { Put(std::bit_cast<uint32_t>(value)); }
  // Longer texts are cut at the width, shorter ones padded on the right.
  void Text(const std::string& utf8, size_t width, TextPad pad = TextPad::Blank) {
    // ASCII, most texts of the records, is the same in both encodings.
    const std::string encoded = IsAsciiText(utf8) ? std::string() : Utf8ToCp1253(utf8);
    const std::string& stored = encoded.empty() ? utf8 : encoded;
    const size_t kept = std::min(stored.size(), width);
    bytes_.append(stored, 0, kept);
    bytes_.append(width - kept, static_cast<char>(pad));
  }
  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

 private:
  // Little-endian whatever the machine.
  template <class Unsigned>
  void Put(Unsigned u) {
    char b[sizeof u];
    for (size_t i = 0; i < sizeof u; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    bytes_.append(b, sizeof u);
  }

  Bytes bytes_;
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
  void I16(int16_t& value) {
    auto lo = static_cast<uint8_t>(Take(2)[0]);
    auto hi = static_cast<uint8_t>(bytes_[pos_ - 1]);
    value = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  void F32(float& value) {
    std::string_view b = Take(4);
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(b[i]);
    value = std::bit_cast<float>(u);
  }
  // Trailing blanks and NULs are padding; leading blanks are kept (names are right-aligned).
  void Text(std::string& utf8, size_t width, TextPad = TextPad::Blank) {
    std::string_view b = Take(width);
    size_t end = b.size();
    while (end > 0 && (b[end - 1] == ' ' || b[end - 1] == '\0')) --end;
    if (IsAsciiText(b.substr(0, end)))
      utf8.assign(b.data(), end);
    else
      utf8 = Cp1253ToUtf8(b.substr(0, end));
  }
  size_t position() const { return pos_; }

 private:
  std::string_view Take(size_t n) {
    if (pos_ + n > bytes_.size()) throw std::out_of_range("record shorter than its fields");
    std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Each record type lists its fields once, in a static template `Fields(io, record)`, which
// serves both directions.
template <class Record>
Bytes EncodeRecord(const Record& record) {
  RecordWriter writer(Record::kSize);
  Record::Fields(writer, record);
  return writer.bytes();
}

// The records one after the other, as a record file holds them.
template <class Record>
Bytes EncodeRecords(const std::vector<Record>& records) {
  RecordWriter writer(records.size() * Record::kSize);
  for (const Record& r : records) Record::Fields(writer, r);
  return std::move(writer.bytes());
}

template <class Record>
Record DecodeRecord(std::string_view bytes) {
  Record record;
  RecordReader reader(bytes);
  Record::Fields(reader, record);
  return record;
}

}  // namespace flumen
