// Helpers shared by the tests: a temporary folder per test and small record builders.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/record_codec.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/study_state.h"

namespace flumen::testing {

// A command run through the shell: its exit status and what it wrote, both streams.
struct CommandRun {
  int exit = -1;
  std::string out;
};
inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A fresh folder, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("flumen-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // A study state whose program folder is this folder.
  StudyState State() const {
    StudyState s;
    s.ProgramFolder = path_.string() + "/";
    return s;
  }

  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
  }

  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// A change made to a study folder: a damage, say.
using FolderChange = std::function<void(const TempFolder&)>;

// The records of one file of the folder read, changed and written back.
template <class Record>
FolderChange ChangeRecords(const std::string& name, std::function<void(std::vector<Record>&)> change) {
  return [name, change](const TempFolder& dir) {
    std::vector<Record> records;
    RecordFile<Record>(dir / name).ReadAll(records);
    change(records);
    dir.WriteBytes(name, EncodeRecords(records));
  };
}

// A disk that fills up half-way through the write: a file-size limit holds even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

// A section named "AAA/BBB" as the name field holds it.
// The words in Latin letters, of three letters or more, that a tool's message holds once the names
// it quotes (paths, options, file names) are taken out: a message said in Greek has none.
inline std::vector<std::string> LatinWords(std::string text, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    for (size_t at; !name.empty() && (at = text.find(name)) != std::string::npos;) text.erase(at, name.size());
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + ' ') {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += c;
      continue;
    }
    if (word.size() >= 3) words.push_back(word);
    word.clear();
  }
  return words;
}

inline SectionRecord Section(int number, const std::string& own, const std::string& feeder, float length = 10.0f) {
  SectionRecord r;
  r.RecordNumber = r.SectionNo = static_cast<int16_t>(number);
  r.Name = MakeSectionName(own, feeder);
  r.Length = length;
  return r;
}

inline TubeRecord PipeSize(const std::string& kind, int entry, const std::string& label, float inner,
                           const std::string& material = "STEEL") {
  TubeRecord t;
  t.KindName = kind;
  t.EntryNo = static_cast<int16_t>(entry);
  t.MaterialName = material;
  t.NominalSize = label;
  t.InnerDiam = inner;
  t.OuterDiam = inner + 4;
  t.BoreArea = 3.14159265f / 4 * inner * inner;
  t.Roughness = 0.045f;
  return t;
}

}  // namespace flumen::testing
