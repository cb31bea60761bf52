// What saving and opening a study file set share: its companions, the names of its files and
// the reads of its members. Inside the data layer only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/common_texts.h"
#include "common/file_io.h"
#include "common/record_codec.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen::studyset {

inline const std::string& kAttentionTitle = common_text::kWarningTitle;

std::string LastFour(const std::string& path);
std::string WithoutLastFour(const std::string& path);

// The critical-circuit file holds two short lines; anything longer is not one, bytes.
constexpr std::uintmax_t kLargestCircuitFile = 64u << 10;

// One companion of the set, with the working file it is copied from and to.
struct Companion {
  std::string extension;
  std::string workFile;
  size_t recordSize;  // 0 for the text file of the critical circuit
};
Companion CircuitCompanion(const StudyState& s);
Companion QuantitiesCompanion(const StudyState& s);
Companion WinterCompanion();
Companion FluidCompanion();
// The companions a set of this system kind may hold.
std::vector<Companion> Companions(const StudyState& s);

// The file of a set member: the exact name, or the same name in other letter case.
std::filesystem::path FindMember(const std::string& path);
// Name, folder, date and time of the study file after a save or an open.
void RecordStudyFileNames(StudyState& state);

template <class Record>
std::vector<Record> DecodeAll(const Bytes& bytes) {
  std::vector<Record> out;
  DecodeRecords<Record>(bytes, out);
  return out;
}

// A working companion read for the set: whole records only.
FileStatus ReadCompanionSource(const std::filesystem::path& path, size_t recordSize, Bytes& bytes);

}  // namespace flumen::studyset
