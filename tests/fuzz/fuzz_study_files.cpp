// libFuzzer target: the record readers and checks on any bytes, and the calculation without
// windows on a mutated section file. Whatever the bytes, nothing crashes; a run either writes
// results that are all finite numbers, or stops and leaves every input file as it was; no
// scratch file is ever left.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/file_io.h"
#include "common/fluid_library.h"
#include "common/messages.h"
#include "common/record_checks.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "tools/headless_calculation.h"
#include "generated_networks.h"

namespace {

using namespace flumen;
namespace fs = std::filesystem;

// A broken invariant is a crash, which is what the fuzzer reports.
void Require(bool holds) {
  if (!holds) std::abort();
}

// Decoding, encoding and decoding again gives the same record, and the checks take any record.
template <class Record>
void ReadRecords(std::string_view bytes) {
  for (size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
    Record once = DecodeRecord<Record>(bytes.substr(at, Record::kSize));
    Bytes encoded = EncodeRecord(once);
    Require(encoded.size() == Record::kSize);
    Require(EncodeRecord(DecodeRecord<Record>(encoded)) == encoded);
    (void)AllNumbersFinite(once);
  }
}

void CheckRecords(std::string_view bytes) {
  ReadRecords<SectionRecord>(bytes);
  ReadRecords<TubeRecord>(bytes);
  ReadRecords<LiquidRecord>(bytes);
  ReadRecords<StatRecord>(bytes);
  std::vector<SectionRecord> sections;
  for (size_t at = 0; at + SectionRecord::kSize <= bytes.size(); at += SectionRecord::kSize)
    sections.push_back(DecodeRecord<SectionRecord>(bytes.substr(at, SectionRecord::kSize)));
  (void)SectionRecordsProblem(sections, workfile::kSections, SectionNumbering::Positions);
  if (bytes.size() >= LiquidRecord::kSize)
    (void)FluidRecordProblem(DecodeRecord<LiquidRecord>(bytes.substr(0, LiquidRecord::kSize)), workfile::kLiquid, true);
}

// The two studies a mutation starts from: a closed circuit of two units, an open network of
// four outlets.
std::vector<SectionRecord> BaseStudy(bool closed) {
  auto pipe = [](const char* first, const char* second, float length) {
    return testing::generated::Pipe(first, second, length);
  };
  std::vector<SectionRecord> s;
  if (closed) {
    s = {pipe("ANT", "1", 5), pipe("1", "2", 3), pipe("1", "4", 6), pipe("4", "3", 3), pipe("2", "3", 6), pipe("3", "ANT", 5)};
    s[1].WaterFlow = 400, s[1].SomaDrop = 1500;
    s[3].WaterFlow = 600, s[3].SomaDrop = 1200;
  } else {
    s = {pipe("1", "ANT", 5), pipe("2", "1", 8), pipe("3", "1", 12), pipe("4", "2", 2), pipe("5", "2", 2),
         pipe("6", "3", 2), pipe("7", "3", 2)};
    for (int k = 3; k < 7; ++k) s[k].WaterFlow = 250.0f + 50 * k, s[k].SomaDrop = 1.0f + 0.5f * k, s[k].HeightDiff = 3;
  }
  testing::StampEntryValues(s, closed);
  return s;
}

// A folder of its own for one run, on a memory file system where there is one (the
// replacements sync); removed when the run is over.
class RunFolder {
 public:
  RunFolder() {
    fs::path root = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = root / ("flumen-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~RunFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string Read(const fs::path& path) {
  Bytes bytes;
  ReadWholeFile(path, bytes, UINTMAX_MAX);
  return bytes;
}

// The section file made from the input: edits (two bytes of offset, one of value) to a base
// study, or with the first byte's lowest bit set, the bytes themselves.
Bytes SectionFileOf(const uint8_t* data, size_t size, bool& closed) {
  closed = size == 0 || (data[0] & 2) == 0;
  if (size > 0 && (data[0] & 1)) return Bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Bytes file = EncodeRecords(BaseStudy(closed));
  for (size_t at = 1; at + 3 <= size; at += 3) file[((data[at] << 8) | data[at + 1]) % file.size()] = static_cast<char>(data[at + 2]);
  return file;
}

void CalculateMutatedStudy(const uint8_t* data, size_t size) {
  RunFolder run;
  const fs::path& folder = run.path();
  bool closed = true;
  const Bytes sections = SectionFileOf(data, size, closed);
  std::vector<SectionRecord> units;
  for (const SectionRecord& s : BaseStudy(closed))
    if (s.SomaDrop != 0) units.push_back(s);
  const Bytes unitFile = EncodeRecords(units);
  const Bytes fluid = EncodeRecord(WaterRecord());
  std::ofstream(folder / workfile::kSections, std::ios::binary) << sections;
  std::ofstream(folder / workfile::kUnits, std::ios::binary) << unitFile;
  std::ofstream(folder / workfile::kLiquid, std::ios::binary) << fluid;
  std::ofstream(folder / "0001.ftb", std::ios::binary) << EncodeRecords(testing::SteelPipeTable());

  StudyState state;
  state.ProgramFolder = folder.string() + "/";
  state.DecimalChar = '.';
  state.ThousandsChar = ',';
  PlainTextPresenter presenter([](std::string_view) {}, MessageReply::Yes);
  HeadlessOutcome outcome = CalculateWorkingStudy(state, presenter, (size & 4) == 0);

  if (outcome == HeadlessOutcome::Written) {
    std::vector<SectionRecord> results;
    Require(WorkingSections(state).ReadAll(results) == FileStatus::Ok);
    for (const SectionRecord& r : results) Require(AllNumbersFinite(r));
    Require(std::isfinite(state.PumpHead));
  } else {
    // A stop says why and changes no input file.
    Require(!presenter.shown().empty());
    Require(Read(folder / workfile::kSections) == sections);
    Require(Read(folder / workfile::kUnits) == unitFile);
    Require(Read(folder / workfile::kLiquid) == fluid);
  }
  for (const auto& entry : fs::directory_iterator(folder)) Require(!IsScratchFileName(entry.path().filename().string()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckRecords(std::string_view(reinterpret_cast<const char*>(data), size));
  CalculateMutatedStudy(data, size);
  return 0;
}
