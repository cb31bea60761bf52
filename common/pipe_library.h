// Pipe-table libraries "NNNN.ftb" of the program folder: naming, listing and loading.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/records.h"

namespace flumen {

using PipeTableFile = RecordFile<TubeRecord>;

constexpr int kMaxPipeLibraryNumber = 9999;

struct PipeLibraryItem {
  int number = 0;          // the number in the file's own name
  std::string kindName;    // record 1's KindName, trimmed
  std::string fileName;    // as found on disk
  std::string displayText; // " 0003. Name "
};

struct PipeLibraryListing {
  std::vector<PipeLibraryItem> items;     // in file-name order
  std::vector<std::string> badLengthFiles;  // left out
  std::vector<std::string> removedEmptyFiles;
};

// "0007.ftb" for 7.
std::string PipeLibraryFileName(int number);
// The library file of a number, found without regard to case; the lower-case name when none
// exists yet.
std::filesystem::path PipeLibraryPath(const std::filesystem::path& folder, int number);
// The number of a library file name ("0007.FTB" gives 7), 0 when the name is not one.
int PipeLibraryNumber(const std::string& fileName);

// Lists the libraries of the folder. Files of a bad length are left out and named; empty
// files are deleted when `removeEmpty` (the main menu's listing), else left out.
PipeLibraryListing ListPipeLibraries(const std::filesystem::path& folder, bool removeEmpty);

// Loads every size of a library; refuses a file of bad length.
FileStatus LoadPipeTable(const std::filesystem::path& folder, int number, std::vector<TubeRecord>& sizes);

// The text of an item: a blank, the number in four digits, ". ", the name and a blank.
std::string PipeLibraryDisplayText(int number, const std::string& kindName);

}  // namespace flumen

namespace flumen {
class MessagePresenter;
// "Ακατάλληλες Βιβλιοθήκες Σωλήνων" for every library left out for its length.
void ReportBadPipeLibraries(MessagePresenter& presenter, const PipeLibraryListing& listing);
// A kind that was listed is no longer in the folder: the user is told which, and to choose another.
void ReportVanishedPipeKind(MessagePresenter& presenter, const PipeLibraryItem& kind);
}  // namespace flumen

// Writing pipe kinds (the pipe-library editor; Flumen only reads). A kind is held as the bytes of
// its entries, so that a change rewrites the bytes of the fields it means and no others, and every
// save replaces the whole file atomically.
namespace flumen {

// The fields of an entry, as bits of a mask.
enum TubeField : unsigned {
  kTubeKindName = 1u << 0,
  kTubeEntryNo = 1u << 1,
  kTubeMaterialName = 1u << 2,
  kTubeNominalSize = 1u << 3,
  kTubeOuterDiam = 1u << 4,
  kTubeInnerDiam = 1u << 5,
  kTubeBoreArea = 1u << 6,
  kTubeWeightPerM = 1u << 7,
  kTubeRoughness = 1u << 8,
  kTubeSpecGrav = 1u << 9,
};
using TubeFields = unsigned;

// Widths of the text fields, in Windows-1253 characters.
constexpr size_t kKindNameWidth = 78;
constexpr size_t kMaterialNameWidth = 30;
constexpr size_t kNominalSizeWidth = 12;
// Entry numbers are 16-bit.
constexpr int kMaxPipeKindEntries = 32767;

class PipeKind {
 public:
  // Missing, BadLength or ReadFailed leave `out` empty.
  static FileStatus Load(const std::filesystem::path& path, PipeKind& out);
  FileStatus Save(const std::filesystem::path& path) const;
  // The whole file as it would be saved.
  Bytes bytes() const;

  int count() const { return static_cast<int>(entries_.size()); }
  // Entry `number`, from 1.
  TubeRecord entry(int number) const;

  // The chosen fields of entry `number` take their values from `values`; the other bytes stay.
  void SetFields(int number, const TubeRecord& values, TubeFields fields);
  void SetFieldsOfAll(const TubeRecord& values, TubeFields fields);
  // Entry `number` takes the whole record, or is appended when it is one past the last.
  void Put(int number, const TubeRecord& record);
  // A copy of entry `from`, byte for byte but for its entry number, becomes entry `number`; the
  // entries from there on move one place down and their entry numbers follow their places.
  void InsertCopy(int number, int from);
  // Removes the entry at that place; the later ones move up and their entry numbers follow.
  void Remove(int number);

 private:
  std::vector<Bytes> entries_;
};

// Every entry of the kind file takes the chosen fields of `values` (a new name, a new material);
// nothing else of the file changes. The file stays as it was when it cannot be rewritten.
FileStatus SetFieldsOfWholeKind(const std::filesystem::path& path, const TubeRecord& values, TubeFields fields);

// The first number from 1 to 9999 whose library file (any letter case) is not in the folder, 0
// when every number is taken.
int FirstFreePipeLibraryNumber(const std::filesystem::path& folder);
// The names of the library files of the folder ("NNNN.ftb", any case, any length), in name order.
std::vector<std::string> PipeLibraryFileNames(const std::filesystem::path& folder);

// True when the text can be stored in a text field of that width (Windows-1253 holds every
// character and the text is not cut).
bool FitsTubeText(const std::string& utf8, size_t width);

// What is wrong with an entry: the first field refused and a Greek text saying why; none when
// the entry can be stored. A pipe has a size label, positive diameters, area and weight, a bore
// smaller than its outside, and a roughness and density that are not negative.
struct TubeEntryProblem {
  TubeField field;
  std::string text;
};
std::optional<TubeEntryProblem> CheckTubeEntry(const TubeRecord& entry);

// The area in mm² the editor gives a bore in mm: π d² / 4 to the nearest whole mm².
double BoreAreaOf(float innerDiam);
// Whether an area belongs to the bore: within half a mm² of π d² / 4, as the editor's whole-mm²
// area and any finer one are. The calculation takes the velocity from the area and the friction
// from the bore, so the two must describe one pipe.
bool AreaFitsBore(double area, float innerDiam);

// The material list "Material.mtr": one quoted name per line, UTF-8, new names at the end.
inline const std::string kMaterialListName = "Material.mtr";
FileStatus ReadMaterialList(const std::filesystem::path& folder, std::vector<std::string>& names);
// Appends the name unless the list holds it exactly; `added` tells which.
FileStatus AddMaterial(const std::filesystem::path& folder, const std::string& name, bool& added);

}  // namespace flumen
