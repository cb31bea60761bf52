// Pipe-table libraries: each list item stands for the number in its own file name, so a gap
// or an unreadable file never shifts the other kinds.
#include "common/pipe_library.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "common/file_services.h"
#include "common/text_util.h"

namespace flumen {

namespace fs = std::filesystem;

std::string PipeLibraryFileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.ftb", number);
  return name;
}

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

PipeLibraryListing ListPipeLibraries(const fs::path& folder, bool removeEmpty) {
  PipeLibraryListing listing;
  std::vector<std::pair<std::string, fs::path>> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (PipeLibraryNumber(name) > 0 && entry.is_regular_file(ec)) files.emplace_back(name, entry.path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return LowerAscii(a.first) < LowerAscii(b.first); });

  for (const auto& [name, path] : files) {
    int number = PipeLibraryNumber(name);
    // Two names of one number in different case: the first one stands.
    if (!listing.items.empty() && listing.items.back().number == number) continue;
    PipeTableFile file(path);
    int count = 0;
    FileStatus status = file.Count(count);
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

void ReportBadPipeLibraries(MessagePresenter& presenter, const PipeLibraryListing& listing) {
  for (const std::string& name : listing.badLengthFiles)
    ShowNotice(presenter, "! ΠΡΟΣΟΧΗ !", JoinLines({"Ακατάλληλες Βιβλιοθήκες Σωλήνων", "< " + name + " >"}),
               box::kOkCritical);
}

}  // namespace flumen
