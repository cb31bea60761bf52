// A process that does a calculation run's file work and nothing else: it reads the working
// files a run reads, then writes the results a run of the same study wrote before (kept in
// ANSWERS) the way a run writes them, one durable set and the streamed flow report: the file
// work alone, timed beside flumen-calc's whole runs of the same studies.
//   flumen-bench-files ANSWERS FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "common/work_files.h"

namespace fs = std::filesystem;
using namespace flumen;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: flumen-bench-files ANSWERS FOLDER\n");
    return 2;
  }
  const fs::path answers = argv[1], folder = argv[2];
  Bytes bytes;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && ReadWholeFile(entry.path(), bytes) != FileStatus::Ok) return 1;

  // The files a closed or open run writes.
  FileSetReplacement results;
  for (const std::string& name : {workfile::kStatistics, workfile::kSequence, workfile::kSections}) {
    if (!fs::exists(answers / name)) continue;
    if (ReadWholeFile(answers / name, bytes) != FileStatus::Ok) return 1;
    results.Write(folder / name, bytes);
  }
  if (ReadWholeFile(answers / workfile::kUnits, bytes) == FileStatus::Ok)
    results.WriteUnlessSame(folder / workfile::kUnits, bytes);
  if (ReadWholeFile(answers / workfile::kSectionsFlows, bytes) == FileStatus::Ok) {
    StreamedFileReplacement report(folder / workfile::kSectionsFlows);
    report.Append(bytes);
    if (report.Commit() != FileStatus::Ok) return 1;
  }
  return results.Commit() == FileStatus::Ok ? 0 : 1;
}
