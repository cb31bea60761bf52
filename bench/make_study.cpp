// Writes the working files of one of the generated studies the benchmarks compare into a folder,
// for checks and profiles of flumen-calc outside the benchmark.
//   flumen-bench-study closed|open bushy999|branch998|single FOLDER
#include <filesystem>
#include <iostream>
#include <string>

#include "generated_networks.h"

int main(int argc, char** argv) {
  using namespace flumen::testing;
  const std::string kind = argc == 4 ? argv[1] : "", shapeName = argc == 4 ? argv[2] : "";
  const bool closed = kind == "closed";
  StudyShape shape = StudyShape::Single;
  if (shapeName == "bushy999") shape = StudyShape::Bushy999;
  else if (shapeName == "branch998") shape = StudyShape::Branch998;
  if ((kind != "closed" && kind != "open") ||
      (shapeName != "bushy999" && shapeName != "branch998" && shapeName != "single")) {
    std::cerr << "usage: flumen-bench-study closed|open bushy999|branch998|single FOLDER\n";
    return 1;
  }
  std::filesystem::create_directories(argv[3]);
  WriteStudyFiles(argv[3], closed ? ShapedClosedNetwork(shape) : ShapedOpenNetwork(shape));
  return 0;
}
