// A process that does a calculation run's file work and nothing else: it reads the working
// files a run reads, then writes result files of the sizes a run of the same study wrote before
// (found in ANSWERS, whose contents are not read), the way a run writes them: one durable set
// that takes in the streamed flow report. What it writes is a filler of those sizes, since the cost of writing
// and flushing does not depend on the bytes; the unit file gets the folder's own units, which a
// run of these studies leaves as they are. So it does no more file work than the run.
//   flumen-bench-files ANSWERS FOLDER
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/file_io.h"
#include "common/work_files.h"

namespace fs = std::filesystem;
using namespace flumen;

namespace {

// A run makes its record files a piece of kRecordPieceBytes at most at a time, and streams its
// flow report through a buffer of kBufferSize.
constexpr size_t kPiece = std::max(kRecordPieceBytes, StreamedFileReplacement::kBufferSize);

// `size` bytes of filler handed over a piece of at most `most` bytes at a time, as a run makes them.
template <class Take>
void FillerPieces(const char* room, std::uintmax_t size, size_t most, Take&& take) {
  for (std::uintmax_t left = size; left > 0;) {
    const size_t piece = static_cast<size_t>(std::min<std::uintmax_t>(left, most));
    take(std::string_view(room, piece));
    left -= piece;
  }
}

FileContent Filler(const char* room, std::uintmax_t size) {
  return FileContent(size, [room, size](const FileContent::Take& take) {
    FillerPieces(room, size, kRecordPieceBytes, take);
  });
}

// The size of a file the earlier run left, or none.
bool AnswerSize(const fs::path& answers, const std::string& name, std::uintmax_t& size) {
  std::error_code error;
  size = fs::file_size(answers / name, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: flumen-bench-files ANSWERS FOLDER\n");
    return 2;
  }
  const fs::path answers = argv[1], folder = argv[2];
  Bytes bytes, units;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    if (ReadWholeFile(entry.path(), bytes) != FileStatus::Ok) return 1;
    if (entry.path().filename() == workfile::kUnits) units.swap(bytes);
  }

  const auto room = std::make_unique_for_overwrite<char[]>(kPiece);
  std::memset(room.get(), ' ', kPiece);
  FileSetReplacement results;
  std::uintmax_t size = 0;
  for (const std::string& name : {workfile::kStatistics, workfile::kSequence, workfile::kSections})
    if (AnswerSize(answers, name, size)) results.Write(folder / name, Filler(room.get(), size));
  if (AnswerSize(answers, workfile::kUnits, size)) results.WriteUnlessSame(folder / workfile::kUnits, std::move(units));
  // The flow report goes in with the results, as a run's does.
  StreamedFileReplacement report(folder / workfile::kSectionsFlows);
  if (AnswerSize(answers, workfile::kSectionsFlows, size)) {
    FillerPieces(room.get(), size, StreamedFileReplacement::kBufferSize,
                 [&report](std::string_view piece) { report.Append(piece); });
    if (!results.Take(report)) return 1;
  }
  return results.Commit() == FileStatus::Ok ? 0 : 1;
}
