// Pipe-table libraries: each list item stands for the number in its own file name, so a gap
// or an unreadable file never shifts the other kinds.
#include "common/pipe_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "common/common_texts.h"
#include "common/file_services.h"
#include "common/text_util.h"

namespace flumen {

namespace fs = std::filesystem;

std::string PipeLibraryFileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.ftb", number);
  return name;
}

// Accepts exactly four digits and the extension, so "0012.FTB" gives 12 while "12.ftb" gives 0.
// "0000.ftb" also gives 0, the same answer as a foreign name, which is why callers test for a
// number above 0. The length is checked before substr and the digit loop rely on it.
int PipeLibraryNumber(const std::string& fileName) {
  std::string lower = LowerAscii(fileName);
  if (lower.size() != 8 || lower.substr(4) != ".ftb") return 0;
  int number = 0;
  for (int i = 0; i < 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return 0;
    number = number * 10 + (lower[i] - '0');
  }
  return number;
}

fs::path PipeLibraryPath(const fs::path& folder, int number) {
  return FindFileIgnoringCase(folder, PipeLibraryFileName(number));
}

std::string PipeLibraryDisplayText(int number, const std::string& kindName) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return std::string(" ") + digits + ". " + kindName + " ";
}

// Collects the candidate names first and opens them afterwards in sorted order. A folder that
// cannot be opened leaves the range empty, so the listing comes back empty rather than throwing.
PipeLibraryListing ListPipeLibraries(const fs::path& folder, bool removeEmpty) {
  PipeLibraryListing listing;
  std::vector<std::pair<std::string, fs::path>> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (PipeLibraryNumber(name) > 0 && entry.is_regular_file(ec)) files.emplace_back(name, entry.path());
  }
  // Sorting on the lower-case name puts names that differ only in case side by side, which the
  // duplicate test below needs because it looks only at the last listed item.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return LowerAscii(a.first) < LowerAscii(b.first); });

  for (const auto& [name, path] : files) {
    int number = PipeLibraryNumber(name);
    // Two names of one number in different case: the first one stands.
    if (!listing.items.empty() && listing.items.back().number == number) continue;
    PipeTableFile file(path);
    int count = 0;
    FileStatus status = file.Count(count);
    // Only files of an unusable size are reported by name; a file that fails in another way, such
    // as one that has disappeared meanwhile, is passed over silently.
    if (status == FileStatus::BadLength || status == FileStatus::TooLarge) {
      listing.badLengthFiles.push_back(name);
      continue;
    }
    if (status != FileStatus::Ok) continue;
    if (count == 0) {
      if (removeEmpty) {
        fs::remove(path, ec);
        listing.removedEmptyFiles.push_back(name);
      }
      continue;
    }
    // Record 1 alone supplies the kind name, so the other records are not read here. If it cannot
    // be read, the number simply has no item.
    TubeRecord first;
    if (file.Read(1, first) != FileStatus::Ok) continue;
    PipeLibraryItem item;
    item.number = number;
    item.kindName = TrimBlanks(first.KindName);
    item.fileName = name;
    item.displayText = PipeLibraryDisplayText(number, item.kindName);
    listing.items.push_back(std::move(item));
  }
  return listing;
}

FileStatus LoadPipeTable(const fs::path& folder, int number, std::vector<TubeRecord>& sizes) {
  return PipeTableFile(PipeLibraryPath(folder, number)).ReadAll(sizes);
}

}  // namespace flumen

#include "common/messages.h"

namespace flumen {

// Shows one box per file, so three unfit libraries mean three boxes in listing order; an empty
// list shows nothing.
void ReportBadPipeLibraries(MessagePresenter& presenter, const PipeLibraryListing& listing) {
  for (const std::string& name : listing.badLengthFiles)
    ShowNotice(presenter, common_text::kUnfitLibrariesTitle, JoinLines({common_text::kUnfitLibrariesLine, "< " + name + " >"}),
               box::kOkCritical);
}

void ReportVanishedPipeKind(MessagePresenter& presenter, const PipeLibraryItem& kind) {
  ShowNotice(presenter, common_text::kUnfitLibrariesTitle,
             JoinLines({common_text::VanishedPipeKindLine(TrimBlanks(kind.displayText), kind.fileName),
                        common_text::kChooseAnotherPipeKindLine}),
             box::kOkExclamation);
}

}  // namespace flumen

#include <cmath>

#include "common/cp1253.h"
#include "common/quoted_items.h"

namespace flumen {

namespace {

struct FieldPlace {
  TubeField field;
  size_t offset;
  size_t width;
};

// Where each field lies in the 146-byte record.
constexpr FieldPlace kTubeFieldPlaces[] = {
    {kTubeKindName, 0, 78},     {kTubeEntryNo, 78, 2},      {kTubeMaterialName, 80, 30}, {kTubeNominalSize, 110, 12},
    {kTubeOuterDiam, 122, 4},   {kTubeInnerDiam, 126, 4},   {kTubeBoreArea, 130, 4},     {kTubeWeightPerM, 134, 4},
    {kTubeRoughness, 138, 4},   {kTubeSpecGrav, 142, 4},
};

// Copies the bytes of each field whose bit is set to the same offset in the target. With
// kTubeInnerDiam alone, bytes 126 to 129 change and the rest stay as they were. Both strings must
// be full records, since the offsets are applied to each.
void CopyFields(Bytes& entry, const Bytes& from, TubeFields fields) {
  for (const FieldPlace& place : kTubeFieldPlaces)
    if (fields & place.field) entry.replace(place.offset, place.width, from, place.offset, place.width);
}

// Gives the entries from index `from` onward the number of their place, index 0 being entry 1. The
// number goes through an encoded blank record so that it is stored in the file's own format, and
// the mask keeps the blank's other fields out.
void Renumber(std::vector<Bytes>& entries, size_t from) {
  for (size_t i = from; i < entries.size(); ++i) {
    TubeRecord number;
    number.EntryNo = static_cast<int16_t>(i + 1);
    CopyFields(entries[i], EncodeRecord(number), kTubeEntryNo);
  }
}

}  // namespace

FileStatus PipeKind::Load(const fs::path& path, PipeKind& out) {
  out.entries_.clear();
  Bytes bytes;
  FileStatus status = ReadWholeFile(path, bytes);
  if (status != FileStatus::Ok) return status;
  // Only whole records are accepted: 292 bytes make two entries, 300 are refused. A file of zero
  // bytes passes and gives a kind without entries.
  if (bytes.size() % TubeRecord::kSize != 0) return FileStatus::BadLength;
  for (size_t at = 0; at < bytes.size(); at += TubeRecord::kSize) out.entries_.push_back(bytes.substr(at, TubeRecord::kSize));
  return FileStatus::Ok;
}

Bytes PipeKind::bytes() const {
  Bytes all;
  all.reserve(entries_.size() * TubeRecord::kSize);
  for (const Bytes& entry : entries_) all += entry;
  return all;
}

FileStatus PipeKind::Save(const fs::path& path) const { return WriteFileAtomically(path, bytes()); }

// Numbers start at 1 and the vector at 0, hence the subtraction; at() throws for a number outside
// the kind.
TubeRecord PipeKind::entry(int number) const { return DecodeRecord<TubeRecord>(entries_.at(number - 1)); }

void PipeKind::SetFields(int number, const TubeRecord& values, TubeFields fields) {
  CopyFields(entries_.at(number - 1), EncodeRecord(values), fields);
}

// The values are encoded once and the same bytes serve every entry.
void PipeKind::SetFieldsOfAll(const TubeRecord& values, TubeFields fields) {
  const Bytes from = EncodeRecord(values);
  for (Bytes& entry : entries_) CopyFields(entry, from, fields);
}

// The record is stored as given, its EntryNo included; unlike InsertCopy and Remove, this does not
// renumber.
void PipeKind::Put(int number, const TubeRecord& record) {
  if (number == count() + 1)
    entries_.push_back(EncodeRecord(record));
  else
    entries_.at(number - 1) = EncodeRecord(record);
}

// The copy is taken before the insertion, which shifts entries and may reallocate them. With three
// entries, InsertCopy(2, 3) makes the copy entry 2, and the old 2 and 3 become 3 and 4. `number`
// must lie between 1 and count() + 1, the latter placing the copy at the end.
void PipeKind::InsertCopy(int number, int from) {
  Bytes copy = entries_.at(from - 1);
  entries_.insert(entries_.begin() + (number - 1), std::move(copy));
  Renumber(entries_, number - 1);
}

// `number` must name an existing entry, because erase does no range check. Renumbering starts at
// the gap, where the next entry now stands; after removing the last one there is nothing to
// renumber.
void PipeKind::Remove(int number) {
  entries_.erase(entries_.begin() + (number - 1));
  Renumber(entries_, number - 1);
}

// Changes the kind in memory and returns before Save if loading fails, so an unreadable or badly
// sized file is never overwritten.
FileStatus SetFieldsOfWholeKind(const fs::path& path, const TubeRecord& values, TubeFields fields) {
  PipeKind kind;
  FileStatus status = PipeKind::Load(path, kind);
  if (status != FileStatus::Ok) return status;
  kind.SetFieldsOfAll(values, fields);
  return kind.Save(path);
}

// Goes by names without opening the files, so empty and badly sized libraries appear here although
// ListPipeLibraries leaves them out.
std::vector<std::string> PipeLibraryFileNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (PipeLibraryNumber(name) > 0 && entry.is_regular_file(ec)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
  return names;
}

int FirstFreePipeLibraryNumber(const fs::path& folder) {
  // Slot 0 absorbs every entry that is not a library name, for which PipeLibraryNumber gives 0;
  // the search starts at 1 and never looks at it. The extra element makes 9999 a valid index.
  std::vector<bool> taken(kMaxPipeLibraryNumber + 1, false);
  std::error_code ec;
  // Any entry of the name counts: a folder of that name would make the file impossible too.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    taken[PipeLibraryNumber(entry.path().filename().string())] = true;
  for (int n = 1; n <= kMaxPipeLibraryNumber; ++n)
    if (!taken[n]) return n;
  return 0;
}

// The width is measured after conversion: twelve Greek letters take 24 bytes in UTF-8 but fit a
// width of 12. Whether the text is convertible is tested first.
bool FitsTubeText(const std::string& utf8, size_t width) {
  return FitsCp1253(utf8) && Utf8ToCp1253(utf8).size() <= width;
}

// Stops at the first problem, so the order of the checks decides which field is reported.
std::optional<TubeEntryProblem> CheckTubeEntry(const TubeRecord& e) {
  const std::string nominal = TrimBlanks(e.NominalSize);
  if (nominal.empty()) return TubeEntryProblem{kTubeNominalSize, common_text::kNoNominalSize};
  if (!FitsTubeText(nominal, kNominalSizeWidth))
    return TubeEntryProblem{kTubeNominalSize, common_text::kNominalSizeTooLong};
  struct Positive {
    TubeField field;
    float value;
    const char* name;
  };
  const Positive positives[] = {{kTubeOuterDiam, e.OuterDiam, common_text::kOuterDiameterName},
                                {kTubeInnerDiam, e.InnerDiam, common_text::kInnerDiameterName},
                                {kTubeBoreArea, e.BoreArea, common_text::kBoreAreaName},
                                {kTubeWeightPerM, e.WeightPerM, common_text::kWeightPerMetreName}};
  // The finite test is needed because NaN compares false with everything and would slip past `<=
  // 0`. Running this loop first also means the diameters compared below are real numbers.
  for (const Positive& p : positives)
    if (!std::isfinite(p.value) || p.value <= 0)
      return TubeEntryProblem{p.field, common_text::NotPositive(p.name)};
  if (e.InnerDiam >= e.OuterDiam)
    return TubeEntryProblem{kTubeInnerDiam, common_text::kInnerNotBelowOuter};
  if (!std::isfinite(e.Roughness) || e.Roughness < 0)
    return TubeEntryProblem{kTubeRoughness, common_text::kNegativeRoughness};
  if (!std::isfinite(e.SpecGrav) || e.SpecGrav < 0)
    return TubeEntryProblem{kTubeSpecGrav, common_text::kNegativeSpecificWeight};
  return std::nullopt;
}

namespace {
constexpr double kPi = 3.141592654;
// The cast makes the multiplication run in double precision rather than squaring a float.
double ExactBoreArea(float innerDiam) { return static_cast<double>(innerDiam) * innerDiam * kPi / 4.0; }
}  // namespace

// Adding 0.5 before floor rounds to the nearest whole number: a 20 mm bore has 314.159 mm² and
// gives 314.
double BoreAreaOf(float innerDiam) { return std::floor(ExactBoreArea(innerDiam) + 0.5); }

// For a 20 mm bore, 314 differs by 0.159 and is accepted, while 315 differs by 0.841 and is
// refused. The half allows for the rounding in BoreAreaOf.
bool AreaFitsBore(double area, float innerDiam) {
  const double exact = ExactBoreArea(innerDiam);
  // A millionth more for what single precision does to both numbers.
  return std::fabs(area - exact) <= 0.5 + 1e-6 * exact;
}

// The list is cleared first, so after a failed read it is empty rather than stale. Names that are
// blank after trimming are dropped.
FileStatus ReadMaterialList(const fs::path& folder, std::vector<std::string>& names) {
  names.clear();
  Bytes text;
  FileStatus status = ReadWholeFile(FindFileIgnoringCase(folder, kMaterialListName), text);
  if (status != FileStatus::Ok) return status;
  for (std::string& name : QuotedItems(text)) {
    name = TrimBlanks(name);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return FileStatus::Ok;
}

// Rewrites the whole list with the name added. A name already there returns Ok with `added` false
// and no write; stored items are trimmed before the comparison, `name` is taken as passed.
FileStatus AddMaterial(const fs::path& folder, const std::string& name, bool& added) {
  added = false;
  const fs::path path = FindFileIgnoringCase(folder, kMaterialListName);
  Bytes text;
  FileStatus status = ReadWholeFile(path, text);
  // A missing list starts as an empty one. Other read failures end here, since going on would
  // replace the existing list with a single name.
  if (status == FileStatus::Missing) text.clear();
  else if (status != FileStatus::Ok) return status;
  for (const std::string& item : QuotedItems(text))
    if (TrimBlanks(item) == name) return FileStatus::Ok;
  // A last line without a line end is closed first, so the new name gets a line of its own.
  if (!text.empty() && text.back() != '\n') text += kCrLf;
  text += QuotedLine(name, kCrLf);
  status = WriteFileAtomically(path, text);
  added = status == FileStatus::Ok;
  return status;
}

}  // namespace flumen
