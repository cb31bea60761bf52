// Helpers shared by the tests: a temporary folder per test and small record builders.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "records.h"
#include "study_state.h"

namespace flumen::testing {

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

// A section "AAA/BBB" as the name field holds it: first part right-aligned, second left-aligned.
inline std::string SectionName(const std::string& own, const std::string& feeder) {
  std::string a = own.size() < 3 ? std::string(3 - own.size(), ' ') + own : own;
  std::string b = feeder + std::string(feeder.size() < 3 ? 3 - feeder.size() : 0, ' ');
  return a + "/" + b;
}

inline SectionRecord Section(int number, const std::string& own, const std::string& feeder, float length = 10.0f) {
  SectionRecord r;
  r.RecordNumber = r.SectionNo = static_cast<int16_t>(number);
  r.Name = SectionName(own, feeder);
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
