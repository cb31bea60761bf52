// A closed workbook is a zip of XML parts; each worksheet's numbers stand in its part as
// <c r="REF" ...><v>TEXT</v></c>, without the t attribute that texts and booleans carry.
#include "common/workbook_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <zip.h>

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "common/file_io.h"
#include "common/shared_library.h"

namespace flumen {

namespace {

namespace fs = std::filesystem;

// A workbook or one of its parts larger than this is left as the writer made it.
constexpr std::uintmax_t kLargestWorkbook = 256u << 20;

// Gives the number cells of a finished .xlsx file their shortest decimal text, and tells whether a
// file is such a workbook. WorkbookNumbers collects values by sheet, row and column; its Apply
// reads the whole file, has RewrittenArchive replace the sheet parts in memory by way of
// Rewritten, and calls Overwrite only when the new archive is complete. libzip is reached through
// this table of functions from a shared library, so library.Complete() must be tested before the
// first call through it.
struct ZipFunctions {
  SharedLibrary library{FLUMEN_ZIP_LIBRARY};
  FLUMEN_LIBRARY_FUNCTION(zip_close);
  FLUMEN_LIBRARY_FUNCTION(zip_discard);
  FLUMEN_LIBRARY_FUNCTION(zip_error_fini);
  FLUMEN_LIBRARY_FUNCTION(zip_error_init);
  FLUMEN_LIBRARY_FUNCTION(zip_fclose);
  FLUMEN_LIBRARY_FUNCTION(zip_file_replace);
  FLUMEN_LIBRARY_FUNCTION(zip_fopen_index);
  FLUMEN_LIBRARY_FUNCTION(zip_fread);
  FLUMEN_LIBRARY_FUNCTION(zip_name_locate);
  FLUMEN_LIBRARY_FUNCTION(zip_open);
  FLUMEN_LIBRARY_FUNCTION(zip_open_from_source);
  FLUMEN_LIBRARY_FUNCTION(zip_source_buffer);
  FLUMEN_LIBRARY_FUNCTION(zip_source_buffer_create);
  FLUMEN_LIBRARY_FUNCTION(zip_source_close);
  FLUMEN_LIBRARY_FUNCTION(zip_source_free);
  FLUMEN_LIBRARY_FUNCTION(zip_source_keep);
  FLUMEN_LIBRARY_FUNCTION(zip_source_open);
  FLUMEN_LIBRARY_FUNCTION(zip_source_read);
  FLUMEN_LIBRARY_FUNCTION(zip_source_stat);
  FLUMEN_LIBRARY_FUNCTION(zip_stat_index);
  FLUMEN_LIBRARY_FUNCTION(zip_stat_init);
};

// libzip, opened at the first workbook written or looked into.
constexpr auto Zip = &OpenedAtFirstUse<ZipFunctions>;

template <typename Number>
std::string ShortestText(Number value) {
  // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of room
  // here and its error is not looked at.
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// "AB12" as zero-based row and column; none for anything else.
std::optional<std::pair<int, int>> CellPosition(std::string_view reference) {
  int column = 0;
  size_t i = 0;
  // Letters count in base 26 with A as 1, not 0, so that "A" and "AA" differ: "AB" gives 1 * 26 +
  // 2 = 28. With the ones taken off at the end, "AB12" becomes row 11, column 27.
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) column = column * 26 + (reference[i] - 'A' + 1);
  int row = 0;
  auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), row);
  // Refuses a reference without letters ("12"), with anything after the digits ("A1B") or with row
  // 0 ("A0").
  if (i == 0 || error != std::errc() || end != reference.data() + reference.size() || row < 1) return std::nullopt;
  return std::make_pair(row - 1, column - 1);
}

// The part with every noted number cell of the sheet given its text.
std::string Rewritten(const std::string& part, int sheet, const std::map<std::tuple<int, int, int>, double>& values) {
  static const std::string kCellStart = "<c r=\"", kValueStart = "<v>", kValueEnd = "</v>";
  std::string out;
  out.reserve(part.size());
  // `at` is the first byte of the part not yet copied to `out`; each turn of the loop copies up to
  // some point and moves `at` there, so no byte is lost or doubled.
  size_t at = 0;
  while (true) {
    const size_t cell = part.find(kCellStart, at);
    if (cell == std::string::npos) break;
    const size_t referenceEnd = part.find('"', cell + kCellStart.size());
    const size_t tagEnd = part.find('>', cell);
    if (referenceEnd == std::string::npos || tagEnd == std::string::npos) break;
    const std::string_view tag(part.data() + cell, tagEnd - cell);
    const size_t valueEnd = part.find(kValueEnd, tagEnd);
    const auto position = CellPosition(std::string_view(part).substr(cell + kCellStart.size(), referenceEnd - cell - kCellStart.size()));
    // The tag is held without its ">", so a last "/" marks an empty cell such as <c r="A1"/>. The
    // value must follow the tag directly, which leaves a cell that has a formula before its value
    // as it is.
    const bool number = tag.back() != '/' && tag.find(" t=\"") == std::string_view::npos &&
                        part.compare(tagEnd + 1, kValueStart.size(), kValueStart) == 0 && valueEnd != std::string::npos;
    auto noted = position ? values.find({sheet, position->first, position->second}) : values.end();
    if (!number || noted == values.end()) {
      // Only the opening tag is copied here; what the cell holds goes out with the next append.
      out.append(part, at, tagEnd + 1 - at);
      at = tagEnd + 1;
      continue;
    }
    // For a cell <c r="A1"><v>8.122999999999999</v></c> noted as 8.123, this copies through <v>,
    // the new text follows, and copying resumes at </v>, so the old digits are skipped.
    out.append(part, at, tagEnd + 1 + kValueStart.size() - at);
    out += DoubleText(noted->second);
    at = valueEnd;
  }
  out.append(part, at, std::string::npos);
  return out;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { Zip().zip_discard(archive); }
};

bool ReadPart(zip_t* archive, zip_uint64_t index, std::string& out) {
  zip_stat_t stat;
  Zip().zip_stat_init(&stat);
  // The unpacked size must be known, because it sets the buffer, and it is held to the limit
  // before any memory is taken for it.
  if (Zip().zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > kLargestWorkbook)
    return false;
  zip_file_t* file = Zip().zip_fopen_index(archive, index, 0);
  if (!file) return false;
  out.resize(stat.size);
  zip_uint64_t got = 0;
  // One read may deliver less than was asked for, so reading goes on until the size is reached; an
  // early end or an error shows as a short count and gives false.
  while (got < stat.size) {
    const zip_int64_t n = Zip().zip_fread(file, out.data() + got, stat.size - got);
    if (n <= 0) break;
    got += static_cast<zip_uint64_t>(n);
  }
  Zip().zip_fclose(file);
  return got == stat.size;
}

// The archive's bytes with the sheets' parts rewritten; none when libzip cannot do it.
std::optional<Bytes> RewrittenArchive(const Bytes& bytes, const std::map<std::tuple<int, int, int>, double>& values) {
  zip_error_t error;
  Zip().zip_error_init(&error);
  // The 0 tells libzip not to free the buffer: the bytes stay the caller's and must outlive the
  // source.
  zip_source_t* source = Zip().zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  Zip().zip_error_fini(&error);
  if (!source) return std::nullopt;
  // Holds this function's own reference to the source. Declared before the archive, it is
  // destroyed after it on every early return.
  std::unique_ptr<zip_source_t, decltype(Zip().zip_source_free)> kept(source, Zip().zip_source_free);
  Zip().zip_error_init(&error);
  std::unique_ptr<zip_t, ArchiveCloser> archive(Zip().zip_open_from_source(source, 0, &error));
  Zip().zip_error_fini(&error);
  if (!archive) return std::nullopt;
  // The source outlives the archive, which writes the new bytes into it when it closes.
  Zip().zip_source_keep(source);

  // The new parts stay alive until the archive is closed.
  std::vector<std::unique_ptr<std::string>> parts;
  // One turn for each sheet with noted numbers, not for each number: Rewritten handles all cells
  // of a sheet in one go.
  for (auto it = values.begin(); it != values.end();) {
    const int sheet = std::get<0>(it->first);
    // Sheets are noted from 0 but their parts are numbered from 1: sheet 0 is sheet1.xml.
    const std::string name = "xl/worksheets/sheet" + std::to_string(sheet + 1) + ".xml";
    const zip_int64_t index = Zip().zip_name_locate(archive.get(), name.c_str(), 0);
    std::string part;
    if (index < 0 || !ReadPart(archive.get(), static_cast<zip_uint64_t>(index), part)) return std::nullopt;
    // Each text sits behind its own pointer because libzip keeps the address of the characters,
    // and a short string would move them when the vector grows.
    parts.push_back(std::make_unique<std::string>(Rewritten(part, sheet, values)));
    zip_source_t* replacement = Zip().zip_source_buffer(archive.get(), parts.back()->data(), parts.back()->size(), 0);
    if (!replacement) return std::nullopt;
    if (Zip().zip_file_replace(archive.get(), static_cast<zip_uint64_t>(index), replacement, 0) != 0) {
      // libzip takes over the replacement only when the call succeeds; after a failure it must be
      // freed here.
      Zip().zip_source_free(replacement);
      return std::nullopt;
    }
    // The keys are ordered by sheet first, so this jumps to the next sheet that has numbers: with
    // notes on sheets 0 and 2, the search for (1, 0, 0) lands on the first of sheet 2.
    it = values.lower_bound({sheet + 1, 0, 0});
  }
  if (Zip().zip_close(archive.get()) != 0) return std::nullopt;
  // A successful close has already freed the archive, so the pointer gives it up; otherwise
  // ArchiveCloser would discard it a second time. After a failed close the archive still exists
  // and is discarded.
  archive.release();

  zip_stat_t stat;
  Zip().zip_stat_init(&stat);
  // The source now holds the new archive, whose size differs from the input's and is therefore
  // asked for again.
  if (Zip().zip_source_stat(source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || Zip().zip_source_open(source) != 0)
    return std::nullopt;
  Bytes out(stat.size, '\0');
  const zip_int64_t read = Zip().zip_source_read(source, out.data(), stat.size);
  Zip().zip_source_close(source);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return std::nullopt;
  return out;
}

bool Overwrite(const fs::path& path, const Bytes& bytes) {
  // Without O_CREAT the file must already exist, and it keeps its identity and permissions.
  // O_NOFOLLOW makes the open fail when the last name of the path is a symbolic link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The close stands first so that the descriptor is closed after a short write too.
  return ::close(fd) == 0 && done == bytes.size();
}

}  // namespace

std::string SingleText(float value) { return ShortestText(value); }

// Goes through the text on purpose: a plain cast of 0.45f gives 0.449999988079071, while reading
// "0.45" gives the double nearest to 0.45.
double SingleValue(float value) {
  const std::string text = SingleText(value);
  double decimal = value;
  std::from_chars(text.data(), text.data() + text.size(), decimal);
  return decimal;
}

std::string DoubleText(double value) { return ShortestText(value); }

// A second note for the same cell replaces the first, as a later write into the cell would.
void WorkbookNumbers::Note(int sheet, int row, int column, double value) { values_[{sheet, row, column}] = value; }

bool WorkbookNumbers::Apply(const fs::path& path) const {
  // With nothing noted there is nothing to rewrite, and libzip is not even loaded.
  if (values_.empty()) return true;
  if (!Zip().library.Complete()) return false;
  Bytes bytes;
  if (ReadWholeFile(path, bytes, kLargestWorkbook) != FileStatus::Ok) return false;
  std::optional<Bytes> rewritten = RewrittenArchive(bytes, values_);
  return rewritten && Overwrite(path, *rewritten);
}

bool IsWorkbookFile(const fs::path& path) {
  std::error_code error;
  // The file test comes first, so a missing path or a folder is answered without loading libzip.
  if (!fs::is_regular_file(path, error) || !Zip().library.Complete()) return false;
  int opened = 0;
  // ZIP_CHECKCONS adds stricter consistency checks to the opening. The error code is required by
  // the call but not used: a null archive is answer enough.
  std::unique_ptr<zip_t, ArchiveCloser> archive(Zip().zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &opened));
  return archive && Zip().zip_name_locate(archive.get(), "xl/workbook.xml", 0) >= 0;
}

}  // namespace flumen
