// Build-time tool: turns the readable pipe table of data/ into the NNNN.ftb libraries,
// writes the default fluid library "Liquids.dat" and synthesises the menu click "echo.wav".
//   flumen-make-data PIPE_TABLES.csv OUTPUT_FOLDER
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/fluid_library.h"
#include "common/pipe_library.h"
#include "common/quoted_items.h"

namespace {

// Empty fields between two separators are kept, but a separator at the very end adds none: "a;;b"
// gives three fields, "a;b;" gives two. A row whose last column is empty therefore comes out one
// field short and is refused by the count in main.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ';')) fields.push_back(field);
  return fields;
}

// Main reads f[0] to f[9] without further checks, so this count has to grow with the highest index
// used there.
constexpr size_t kColumns = 10;

// A short click with two fading echoes: 16-bit mono PCM.
std::string MenuClickWave() {
  constexpr int kRate = 22050;           // samples per second
  constexpr double kSeconds = 0.3;
  constexpr double kToneHz = 1000.0;
  constexpr double kDecayPerSecond = 120.0;
  const double echoes[][2] = {{0.0, 0.6}, {0.08, 0.3}, {0.16, 0.15}};  // delay s, amplitude
  // 22050 · 0.3 = 6615 samples, which make 13230 bytes of PCM.
  const int samples = static_cast<int>(kRate * kSeconds);
  std::string pcm;
  for (int i = 0; i < samples; ++i) {
    double t = static_cast<double>(i) / kRate, v = 0;
    // Each burst stays silent until its delay has passed and then decays from its own start. After
    // 0.08 s the first has fallen to exp(-9.6), under a ten-thousandth, so the bursts are heard
    // apart.
    for (const auto& e : echoes)
      if (t >= e[0]) v += e[1] * std::exp(-kDecayPerSecond * (t - e[0])) * std::sin(2 * M_PI * kToneHz * (t - e[0]));
    // Clamping before scaling keeps the value within ±32767, so the narrowing cast cannot wrap
    // round.
    auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    pcm.push_back(static_cast<char>(s & 0xFF));
    pcm.push_back(static_cast<char>((s >> 8) & 0xFF));
  }
  // WAV numbers are stored lowest byte first whatever the machine: le(22050, 4) gives 22 56 00 00
  // in hex.
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
  };
  // The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of the format chunk and
  // 8 of the data chunk's head make 36, plus the samples.
  return "RIFF" + le(36 + pcm.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(kRate, 4) +
         le(kRate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(pcm.size(), 4) + pcm;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace flumen;
  if (argc != 3) {
    std::cerr << "usage: flumen-make-data PIPE_TABLES.csv OUTPUT_FOLDER\n";
    return 1;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::filesystem::path out(argv[2]);
  std::filesystem::create_directories(out);

  // Ordered by library number, which also fixes the order of the material list below. The whole
  // table is read before the first file is written, so a refused row leaves no half-made set of
  // libraries.
  std::map<int, std::vector<TubeRecord>> libraries;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Counted before comments and empty lines are skipped, so messages give the line as an editor
    // shows it.
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = SplitFields(line);
    if (f.size() != kColumns) {
      std::cerr << argv[1] << ":" << lineNo << ": expected " << kColumns << " fields\n";
      return 1;
    }
    int number = std::stoi(f[0]);
    std::vector<TubeRecord>& sizes = libraries[number];
    TubeRecord r;
    r.KindName = f[1];
    // Entries count from 1 within their library, even when its rows are scattered over the table.
    r.EntryNo = static_cast<int16_t>(sizes.size() + 1);
    r.MaterialName = f[2];
    r.NominalSize = f[3];
    r.OuterDiam = std::stof(f[4]);
    r.InnerDiam = std::stof(f[5]);
    r.BoreArea = std::stof(f[6]);
    r.WeightPerM = std::stof(f[7]);
    r.Roughness = std::stof(f[8]);
    r.SpecGrav = std::stof(f[9]);
    // Equal inner diameters are refused too.
    if (!sizes.empty() && r.InnerDiam <= sizes.back().InnerDiam) {
      std::cerr << argv[1] << ":" << lineNo << ": sizes must run smallest first\n";
      return 1;
    }
    sizes.push_back(r);
  }
  for (const auto& [number, sizes] : libraries) {
    if (PipeTableFile(out / PipeLibraryFileName(number)).ReplaceAll(sizes) != FileStatus::Ok) {
      std::cerr << "cannot write library " << number << "\n";
      return 1;
    }
  }
  // The material list of the pipe-library editor: every material of the table, first seen first.
  std::string materials;
  std::vector<std::string> seen;
  for (const auto& [number, sizes] : libraries)
    for (const TubeRecord& r : sizes)
      if (std::find(seen.begin(), seen.end(), r.MaterialName) == seen.end()) {
        seen.push_back(r.MaterialName);
        materials += QuotedLine(r.MaterialName, kCrLf);
      }
  if (WriteFileAtomically(out / kMaterialListName, materials) != FileStatus::Ok) {
    std::cerr << "cannot write " << kMaterialListName << "\n";
    return 1;
  }
  if (FluidFile(out / kFluidLibraryName).ReplaceAll(DefaultFluids()) != FileStatus::Ok) {
    std::cerr << "cannot write " << kFluidLibraryName << "\n";
    return 1;
  }
  if (WriteFileAtomically(out / "echo.wav", MenuClickWave()) != FileStatus::Ok) {
    std::cerr << "cannot write echo.wav\n";
    return 1;
  }
  return 0;
}
