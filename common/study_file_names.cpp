// The names of a study file set and its members, and the helpers saving and opening share.
#include "common/study_files.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>

#include "common/common_texts.h"
#include "common/file_services.h"
#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/quoted_items.h"
#include "common/study_file_set.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace fs = std::filesystem;

namespace studyset {

namespace {
// Derives the names of a study set from its path and the kind of system, and checks a chosen name
// for length. Companions ties each extension to its working file and record size; StudyNameFits
// measures the same list, so a companion added there is counted in the length check too. Names are
// split as plain strings at the last four characters, so CompleteStudyExtension has to run before
// CompanionPath on a name typed without its extension.
constexpr size_t kExtensionLength = 4;  // ".PCK"
}  // namespace

std::string LastFour(const std::string& path) {
  return path.size() < kExtensionLength ? path : path.substr(path.size() - kExtensionLength);
}

// Joined to LastFour it gives the path back: HOUSE.PCK splits into HOUSE and .PCK, while ABC
// splits into an empty string and ABC.
std::string WithoutLastFour(const std::string& path) {
  return path.substr(0, path.size() < kExtensionLength ? 0 : path.size() - kExtensionLength);
}

Companion CircuitCompanion(const StudyState& s) {
  return {s.IsOpenSystem ? studyext::kOpenCircuit : studyext::kClosedCircuit, workfile::kSequence, 0};
}
Companion QuantitiesCompanion(const StudyState& s) {
  return {s.IsOpenSystem ? studyext::kOpenQuantities : studyext::kClosedQuantities, workfile::kStatistics,
          StatRecord::kSize};
}
Companion WinterCompanion() { return {studyext::kWinter, workfile::kWinter, SectionRecord::kSize}; }
Companion FluidCompanion() { return {studyext::kFluid, workfile::kLiquid, LiquidRecord::kSize}; }

std::vector<Companion> Companions(const StudyState& s) {
  std::vector<Companion> all{CircuitCompanion(s), QuantitiesCompanion(s)};
  if (!s.IsOpenSystem) all.push_back(WinterCompanion());
  all.push_back(FluidCompanion());
  return all;
}

fs::path FindMember(const std::string& path) {
  fs::path p(path);
  return FindFileIgnoringCase(p.parent_path(), p.filename().string());
}

void RecordStudyFileNames(StudyState& state) {
  fs::path path(state.StudyPath);
  state.SavedStudyPath = state.StudyPath;
  state.StudyFileName = path.filename().string();
  state.StudyFileTitle = WithoutLastFour(state.StudyFileName);
  // The file name is the tail of the path, so cutting its length leaves the folder; a bare file
  // name leaves it empty.
  std::string folder = state.StudyPath.substr(0, state.StudyPath.size() - state.StudyFileName.size());
  state.StudyFileFolder = folder.empty() ? folder : AddBackslash(folder);
  SplitFileDateTime(state.StudyPath, state.StudyFileDate, state.StudyFileTime);
}

FileStatus ReadCompanionSource(const fs::path& path, size_t recordSize, Bytes& bytes) {
  FileStatus status = ReadWholeFile(path, bytes);
  // A record size of 0 skips the test; with records of 100 bytes, 250 bytes give BadLength, and an
  // empty file passes.
  if (status == FileStatus::Ok && recordSize != 0 && bytes.size() % recordSize != 0) return FileStatus::BadLength;
  return status;
}

}  // namespace studyset

using namespace studyset;

Bytes CircuitFileText(const std::string& circuit, const SectionRecord& first) {
  std::string word = first.INILAMDA == kMethodAStamp ? kSimpleMethodWord : "";
  return QuotedLine(circuit, kCrLf) + QuotedLine(word, kCrLf);
}

std::string StudyExtension(const StudyState& state) {
  return state.IsOpenSystem ? studyext::kOpenMain : studyext::kClosedMain;
}

std::string CompleteStudyExtension(const StudyState& state, const std::string& path) {
  std::string extension = StudyExtension(state);
  // With .PCK expected, house.pck stays as typed, HOUSE becomes HOUSE.PCK and HOUSE.PCA becomes
  // HOUSE.PCA.PCK.
  return LowerAscii(LastFour(path)) == LowerAscii(extension) ? path : path + extension;
}

std::string CompanionPath(const std::string& mainPath, const std::string& extension) {
  return WithoutLastFour(mainPath) + extension;
}

namespace {

// The longest file name the folder takes, bytes.
size_t FolderNameLimit(const fs::path& folder) {
  // An empty folder means the current one. pathconf gives -1 on an error or when there is no
  // limit, and NAME_MAX then stands in.
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
}

}  // namespace

bool StudyNameFits(const StudyState& state, MessagePresenter& presenter, const std::string& path) {
  const std::string main = CompleteStudyExtension(state, path);
  size_t extension = LastFour(main).size();
  for (const Companion& member : Companions(state)) extension = std::max(extension, member.extension.size());
  const fs::path file(WithoutLastFour(main));
  // Sizes are bytes, not letters, and the folder part is not counted: with a limit of 255 and
  // extensions of four bytes, a base of 251 fits and one of 252 does not.
  const size_t longest = file.filename().string().size() + extension, limit = FolderNameLimit(file.parent_path());
  if (longest <= limit) return true;
  ShowNotice(presenter, kAttentionTitle,
             JoinLines({common_text::kStudyNameTooLongLine, common_text::StudyNameBytesLine(longest, limit)}),
             box::kOkExclamation);
  return false;
}

void SplitStudyPath(StudyState& state) {
  // A name without a separator is left alone, so a second call does not cut four more characters.
  if (state.StudyPath.empty() || state.StudyPath.find(kPathSeparator) == std::string::npos) return;
  std::string bare = WithoutLastFour(state.StudyPath);
  bare = bare.substr(bare.rfind(kPathSeparator) == std::string::npos ? 0 : bare.rfind(kPathSeparator) + 1);
  state.StudyPath = bare;
  state.StudyFileTitle = bare;
}

bool ConfirmOverwrite(StudyState& state, MessagePresenter& presenter) {
  DoubleBeep(presenter);
  std::string text = common_text::kReplaceFileQuestion;
  // Any answer but yes counts as a refusal, and StatusCode carries the same decision as the return
  // value.
  bool replace = ShowNotice(presenter, kAttentionTitle, text, box::kYesNoCritical) == answer::kYes;
  state.StatusCode = replace ? status::kConfirmed : status::kRefused;
  return replace;
}

}  // namespace flumen
