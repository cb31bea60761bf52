// Rules every source file of the programs keeps, read from the source tree: each include names
// the layer it reaches, so that the build's walls between layers decide what a file can see.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace flumen {
namespace {

namespace fs = std::filesystem;

// The folders of the programs' own sources, each a layer or within one.
const std::vector<std::string> kProductFolders = {"common", "engine",  "app",        "shell",   "entry",
                                                   "sheets", "results", "studyfiles", "report",  "reports",
                                                   "program", "tubolex", "tools"};
// The product with its tests and benchmarks, which keep the first rule too.
const std::vector<std::string> kAllFolders = [] {
  std::vector<std::string> folders = kProductFolders;
  folders.insert(folders.end(), {"tests", "bench"});
  return folders;
}();

struct Finding {
  std::string file;
  int line;
  std::string text;
};

std::vector<fs::path> Sources(const std::vector<std::string>& folders) {
  std::vector<fs::path> files;
  for (const std::string& folder : folders)
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(FLUMEN_SOURCE_DIR) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(entry.path());
    }
  return files;
}

// The quoted includes of the sources in `folders` whose path breaks `rule`.
template <typename Rule>
std::vector<Finding> IncludesBreaking(const std::vector<std::string>& folders, Rule rule) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]*)\")");
  std::vector<Finding> findings;
  for (const fs::path& file : Sources(folders)) {
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (std::regex_search(text, match, quoted) && !rule(match[1].str()))
        findings.push_back({fs::relative(file, FLUMEN_SOURCE_DIR).string(), line, text});
    }
  }
  return findings;
}

std::string Listed(const std::vector<Finding>& findings) {
  std::string list;
  for (const Finding& f : findings) list += "\n  " + f.file + ":" + std::to_string(f.line) + ": " + f.text;
  return list;
}

TEST(SourceRules, NoIncludeClimbsOutOfItsFolder) {
  // "../" walks past the include roots, and with them past the walls between layers.
  auto findings =
      IncludesBreaking(kAllFolders, [](const std::string& path) { return path.find("..") == std::string::npos; });
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

TEST(SourceRules, EveryIncludeNamesItsLayer) {
  // A bare name, or one inside the includer's folder ("ui/wait.h" from common/), is found beside
  // the file and so bypasses the layer's own root.
  const std::set<std::string> layers(kProductFolders.begin(), kProductFolders.end());
  auto findings = IncludesBreaking(kProductFolders, [&layers](const std::string& path) {
    const auto slash = path.find('/');
    return slash != std::string::npos && layers.count(path.substr(0, slash)) > 0;
  });
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

TEST(SourceRules, ReadsTheIncludesOfTheProduct) {
  // Guards the rules above against passing on a wrong source folder or a pattern that never matches.
  auto every = IncludesBreaking(kAllFolders, [](const std::string&) { return false; });
  auto door = std::find_if(every.begin(), every.end(), [](const Finding& f) {
    return f.file == "shell/FrmIntro.cpp" && f.text.find("common/working_study.h") != std::string::npos;
  });
  EXPECT_NE(door, every.end());
}

}  // namespace
}  // namespace flumen
