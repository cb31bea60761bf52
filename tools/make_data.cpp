// Build-time tool: turns the readable pipe table of data/ into the NNNN.ftb libraries and writes
// the default fluid library "Liquids.dat".
//   flumen-make-data PIPE_TABLES.csv OUTPUT_FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_library.h"
#include "pipe_library.h"

namespace {

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ';')) fields.push_back(field);
  return fields;
}

constexpr size_t kColumns = 10;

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

  std::map<int, std::vector<TubeRecord>> libraries;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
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
    r.EntryNo = static_cast<int16_t>(sizes.size() + 1);
    r.MaterialName = f[2];
    r.NominalSize = f[3];
    r.OuterDiam = std::stof(f[4]);
    r.InnerDiam = std::stof(f[5]);
    r.BoreArea = std::stof(f[6]);
    r.WeightPerM = std::stof(f[7]);
    r.Roughness = std::stof(f[8]);
    r.SpecGrav = std::stof(f[9]);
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
  if (FluidFile(out / kFluidLibraryName).ReplaceAll(DefaultFluids()) != FileStatus::Ok) {
    std::cerr << "cannot write " << kFluidLibraryName << "\n";
    return 1;
  }
  return 0;
}
