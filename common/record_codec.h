// Field-by-field little-endian codec of the fixed-length records: 16-bit integers, 32-bit floats
// and Windows-1253 texts padded to their width.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1253.h"

namespace flumen {

// Raw bytes of a record or a file.
using Bytes = std::string;

enum class TextPad : char { Blank = ' ', Zero = '\0' };

// Fixed-size little-endian values whatever the machine: copied as they stand on a little-endian
// one, their bytes reversed on any other.
template <class Unsigned>
Unsigned LittleEndian(Unsigned u) {
  if constexpr (std::endian::native == std::endian::little) {
    return u;
  } else {
    Unsigned out = 0;
    for (size_t i = 0; i < sizeof u; ++i) out = static_cast<Unsigned>((out << 8) | ((u >> (8 * i)) & 0xFF));
    return out;
  }
}

// Where the padding of a stored text starts: its trailing blanks and NULs. Padding is most of
// a field, so whole blocks of eight blanks or eight NULs are passed over first.
inline size_t PaddingStart(std::string_view field) {
  constexpr uint64_t kEightBlanks = 0x2020202020202020u;
  size_t end = field.size();
  for (uint64_t block; end >= sizeof block; end -= sizeof block) {
    std::memcpy(&block, field.data() + end - sizeof block, sizeof block);
    if (block != kEightBlanks && block != 0) break;
  }
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return end;
}

// Whether the field holds blanks alone (as wide as the widest field of the records, else none).
inline bool IsAllBlanks(std::string_view field) {
  static constexpr auto kBlanks = [] {
    std::array<char, 256> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  return field.size() <= kBlanks.size() && std::memcmp(field.data(), kBlanks.data(), field.size()) == 0;
}

// Writes the fields one after the other into a room of a record's size. It holds no bytes of its
// own, so that, inlined, its place and the room left stay in registers and the bounds of fields
// of fixed widths are known when it is compiled.
class FieldWriter {
 public:
  FieldWriter(char* at, size_t size) : at_(at), left_(size) {}
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;

  void I16(int16_t value) { Put(static_cast<uint16_t>(value)); }
  void F32(float value) { Put(std::bit_cast<uint32_t>(value)); }
  // Longer texts are cut at the width, shorter ones padded on the right.
  void Text(const std::string& utf8, size_t width, TextPad pad = TextPad::Blank) {
    char* field = Take(width);
    // ASCII, most texts of the records, is the same in both encodings.
    if (IsAsciiText(utf8))
      Fill(field, width, utf8, pad);
    else
      Fill(field, width, Utf8ToCp1253(utf8), pad);
  }

 private:
  // The field padded whole, then the text laid over it: most texts are empty.
  static void Fill(char* field, size_t width, std::string_view stored, TextPad pad) {
    std::memset(field, static_cast<char>(pad), width);
    if (!stored.empty()) std::memcpy(field, stored.data(), std::min(stored.size(), width));
  }
  template <class Unsigned>
  void Put(Unsigned u) {
    u = LittleEndian(u);
    std::memcpy(Take(sizeof u), &u, sizeof u);
  }
  char* Take(size_t n) {
    if (n > left_) throw std::out_of_range("record longer than its size");
    char* out = at_;
    at_ += n;
    left_ -= n;
    return out;
  }

  char* at_;
  size_t left_;
};

// The bytes a RecordWriter writes into: made before the writer that points into them.
struct RecordBytes {
  Bytes own;
};

// A record's own bytes, written field by field.
class RecordWriter : private RecordBytes, public FieldWriter {
 public:
  explicit RecordWriter(size_t size) : RecordBytes{Bytes(size, '\0')}, FieldWriter(own.data(), size) {}
  const Bytes& bytes() const { return own; }
  Bytes& bytes() { return own; }
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
  void I16(int16_t& value) { value = static_cast<int16_t>(Get<uint16_t>()); }
  void F32(float& value) { value = std::bit_cast<float>(Get<uint32_t>()); }
  // Trailing blanks and NULs are padding; leading blanks are kept (names are right-aligned).
  void Text(std::string& utf8, size_t width, TextPad = TextPad::Blank) {
    std::string_view b = Take(width);
    // A field of blanks alone, the most common of all, is told in one comparison.
    if (IsAllBlanks(b)) return utf8.clear();
    b = b.substr(0, PaddingStart(b));
    if (b.empty())  // most fields of most records
      utf8.clear();
    else if (IsAsciiText(b))
      utf8.assign(b.data(), b.size());
    else
      utf8 = Cp1253ToUtf8(b);
  }
  size_t position() const { return pos_; }

 private:
  template <class Unsigned>
  Unsigned Get() {
    Unsigned u;
    std::memcpy(&u, Take(sizeof u).data(), sizeof u);
    return LittleEndian(u);
  }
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
  return std::move(writer.bytes());
}

// The records one after the other, as a record file holds them, made in `room` (of `roomSize`
// bytes, at least one record) and handed to `take` whenever it is full, and at the end.
template <class Record, class Take>
[[gnu::flatten]] void EncodeRecordPieces(const std::vector<Record>& records, char* room, size_t roomSize, Take&& take) {
  size_t used = 0;
  for (const Record& r : records) {
    FieldWriter writer(room + used, Record::kSize);
    Record::Fields(writer, r);
    used += Record::kSize;
    if (roomSize - used < Record::kSize) {
      take(std::string_view(room, used));
      used = 0;
    }
  }
  if (used > 0) take(std::string_view(room, used));
}

// The records one after the other, as a record file holds them: each made in a record's room
// and added to the file's bytes, which are never filled first.
template <class Record>
[[gnu::flatten]] Bytes EncodeRecords(const std::vector<Record>& records) {
  Bytes bytes;
  bytes.reserve(records.size() * Record::kSize);
  char room[Record::kSize];
  EncodeRecordPieces(records, room, sizeof room, [&](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

template <class Record>
Record DecodeRecord(std::string_view bytes) {
  Record record;
  RecordReader reader(bytes);
  Record::Fields(reader, record);
  return record;
}

// The whole records of a file's bytes, decoded in their places at the end of `out`.
template <class Record>
[[gnu::flatten]] void DecodeRecords(std::string_view bytes, std::vector<Record>& out) {
  out.reserve(out.size() + bytes.size() / Record::kSize);
  for (size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
    RecordReader reader(std::string_view(bytes.data() + at, Record::kSize));
    Record::Fields(reader, out.emplace_back());
  }
}

// Where a field of a record lies in its stored bytes, as the record's Fields lay them out: a
// record is laid out once and the field's place noted. For reading a few fields of many records
// without decoding the rest.
template <class Record, class Field>
size_t FieldOffset(Field Record::*member) {
  struct Locator {
    const void* target;
    size_t at = 0;
    size_t found = SIZE_MAX;
    void Note(const void* field, size_t size) {
      if (field == target) found = at;
      at += size;
    }
    void I16(const int16_t& value) { Note(&value, sizeof value); }
    void F32(const float& value) { Note(&value, sizeof value); }
    void Text(const std::string& text, size_t width, TextPad = TextPad::Blank) { Note(&text, width); }
  };
  const Record probe{};
  Locator locator{&(probe.*member)};
  Record::Fields(locator, probe);
  if (locator.found == SIZE_MAX) throw std::logic_error("no such field in the record");
  return locator.found;
}

// Single fields of a whole record's stored bytes at their offsets (FieldOffset), which the
// caller knows to lie inside it.
template <class Unsigned>
Unsigned StoredAt(const char* record, size_t offset) {
  Unsigned u;
  std::memcpy(&u, record + offset, sizeof u);
  return LittleEndian(u);
}
inline int16_t StoredI16At(const char* record, size_t offset) {
  return static_cast<int16_t>(StoredAt<uint16_t>(record, offset));
}
inline float StoredF32At(const char* record, size_t offset) { return std::bit_cast<float>(StoredAt<uint32_t>(record, offset)); }

}  // namespace flumen
