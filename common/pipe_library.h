// Pipe-table libraries "NNNN.ftb" of the program folder: naming, listing and loading.
#pragma once

#include <filesystem>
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
}  // namespace flumen
