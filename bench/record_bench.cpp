// Reading and writing a whole section file, as every calculation does once each way.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/file_io.h"
#include "common/records.h"

namespace {

using flumen::RecordFile;
using flumen::SectionRecord;

// Numbers run from 1 to n and are stored in 16 bits, so n must stay at or below 32767; the largest
// run asks for 999.
std::vector<SectionRecord> MakeSections(int n) {
  std::vector<SectionRecord> records(n);
  for (int i = 0; i < n; ++i) {
    records[i].RecordNumber = records[i].SectionNo = static_cast<int16_t>(i + 1);
    records[i].Name = "  1/2  ";
    records[i].Thema = "Μελέτη δοκιμής";
    records[i].Length = 10;
  }
  return records;
}

void BM_SectionFileRoundTrip(benchmark::State& state) {
  auto path = std::filesystem::temp_directory_path() / "flumen-bench-DATARES.TMP";
  RecordFile<SectionRecord> file(path);
  // The sections are made once, before the loop, so the timing covers only the writing and the
  // reading.
  auto records = MakeSections(static_cast<int>(state.range(0)));
  std::vector<SectionRecord> back;
  for (auto _ : state) {
    file.ReplaceAll(records);
    file.ReadAll(back);
    // Nothing else uses the sections read back; this keeps the compiler from treating the result
    // as unused.
    benchmark::DoNotOptimize(back.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SectionFileRoundTrip)->Arg(50)->Arg(200)->Arg(999);

}  // namespace
