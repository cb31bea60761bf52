// What the calculation may see of the study state, read from the sources: no engine file names
// the whole study state or a field of the windows' flags and unit-entry pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = FLUMEN_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The member names of `struct NAME { ... };` in the text; a line may declare several.
std::set<std::string> MemberNames(const std::string& text, const std::string& name) {
  std::set<std::string> names;
  const size_t start = text.find("struct " + name + " {");
  if (start == std::string::npos) return names;
  std::istringstream body(text.substr(start, text.find("\n};", start) - start));
  std::string line;
  std::getline(body, line);  // the struct's own line
  const std::regex lastWord(R"((\w+)\s*$)");
  while (std::getline(body, line)) {
    line = line.substr(0, line.find("//"));
    if (line.find(';') == std::string::npos) continue;
    std::string declarators = line.substr(0, line.find_first_of("=;"));
    std::istringstream pieces(declarators);
    for (std::string piece; std::getline(pieces, piece, ',');) {
      std::smatch word;
      if (std::regex_search(piece, word, lastWord)) names.insert(word[1]);
    }
  }
  return names;
}

std::vector<fs::path> EngineFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSourceRoot / "engine"))
    if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp") files.push_back(entry.path());
  return files;
}

bool NamesWord(const std::string& text, const std::string& word) {
  return std::regex_search(text, std::regex("\\b" + word + "\\b"));
}

TEST(EngineSources, NameNeitherTheWholeStudyStateNorAWindowFlag) {
  const std::string state = ReadText(kSourceRoot / "common/study_state.h");
  std::set<std::string> windowNames = MemberNames(state, "WindowFlags");
  for (const std::string& name : MemberNames(state, "UnitEntryValues")) windowNames.insert(name);
  // The rule is only as good as the list it reads.
  for (const char* known : {"ViewMode", "BackFromDataForm", "ReviewMode", "FromRecentList", "UnitEntryMarks",
                            "RememberedDropCL", "RememberedHeightOP"})
    ASSERT_TRUE(windowNames.count(known)) << known << " was not read from common/study_state.h";
  const std::vector<fs::path> files = EngineFiles();
  ASSERT_GT(files.size(), 10u);

  for (const fs::path& file : files) {
    const std::string text = ReadText(file);
    const std::string name = file.filename().string();
    EXPECT_FALSE(NamesWord(text, "StudyState")) << "engine/" << name << " names StudyState";
    for (const std::string& flag : windowNames)
      EXPECT_FALSE(NamesWord(text, flag)) << "engine/" << name << " names the window field " << flag;
  }
}

}  // namespace
