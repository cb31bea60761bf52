// Removal of the working files.
#include "common/work_files.h"

#include <sys/stat.h>

#include <system_error>

#include "common/file_io.h"
#include "common/file_services.h"
#include "common/fluid_library.h"
#include "common/pipe_library.h"
#include "common/program_settings.h"
#include "common/recent_files.h"
#include "common/study_files.h"
#include "common/study_folder.h"
#include "common/study_index.h"
#include "common/text_util.h"

namespace flumen {

// Keeps the list of working file names and answers two needs from it: DeleteWorkFiles clears those
// files from the program folder, and ProgramFileReplacedBy names the kept file that an output path
// would overwrite. That check runs from the widest rule to the narrowest: names kept in any
// folder, then an existing target compared by identity with the entries of the program folder,
// then a bare name judged by the folder it lands in. It only answers and changes no file.
const std::vector<std::string>& WorkFileNames() {
  using namespace workfile;
  static const std::vector<std::string> names = {
      kSections, kSectionsBeforeInsert, kSummerSections, kSectionsSafetyCopy, kSectionsBeforeChange, kResults,
      kUnits, kUnitsScratch, kRewriteBuffer, kBalanceWorkList, kIntro, kErrors, kSequence, kStatistics, kWinter,
      kGridSave, kGridIntro, kFirstResults, kFirstResultsOld, kLiquid, kSectionsFlows};
  return names;
}

void DeleteWorkFiles(const ProgramSession& session) {
  for (const std::string& name : WorkFileNames()) {
    // The overload with an error code does not throw, so one file that cannot be removed does not
    // stop the removal of the rest.
    std::error_code ignored;
    std::filesystem::remove(session.WorkFile(name), ignored);
  }
}

namespace {

namespace fs = std::filesystem;

bool IsProgramFileName(const std::string& name, const std::vector<std::string>& others) {
  if (PipeLibraryNumber(name) > 0) return true;
  const std::string lower = LowerAscii(name);
  // Both sides are lowered before they are compared, so "datares.tmp" matches DATARES.TMP.
  auto among = [&lower](const std::vector<std::string>& names) {
    for (const std::string& n : names)
      if (LowerAscii(n) == lower) return true;
    return false;
  };
  static const std::vector<std::string> kept = {
      kFluidLibraryName, kFluidLibraryScratchName, kSettingsFileName,  kMaterialListName,  kRecentFilesName,
      kStudyFolderMarkerName, kStudyIndexName,   kInstalledProgramsName, kManualFileName, kMenuSoundFileName,
      kSeededMarkerName, kInstanceLockName};
  return among(WorkFileNames()) || among(kept) || among(others);
}

const std::string kReplacementNamePrefix = ".flumen-";

// A name kept wherever it stands: a member of a study set, or a file of a replacement.
bool IsKeptAnywhere(const std::string& name) {
  static const std::vector<std::string> studyExtensions = {
      studyext::kClosedMain,       studyext::kOpenMain,        studyext::kClosedCircuit, studyext::kOpenCircuit,
      studyext::kClosedQuantities, studyext::kOpenQuantities, studyext::kWinter,        studyext::kFluid};
  const std::string lower = LowerAscii(name);
  // The name must be longer than the extension: a file named by the extension alone does not
  // match, and the subtraction cannot wrap below zero.
  for (const std::string& extension : studyExtensions)
    if (lower.size() > extension.size() && lower.compare(lower.size() - extension.size(), extension.size(), LowerAscii(extension)) == 0)
      return true;
  // The replacement's own names, and any other of their family, which an opener may take for one.
  return IsScratchFileName(name) || name.rfind(kReplacementNamePrefix, 0) == 0;
}

// An inode number is unique only within its device, so both must agree.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The path a link leads to, link after link; a link that leads nowhere gives where it points.
fs::path Followed(fs::path path) {
  constexpr int kMostLinks = 40;  // as the system itself follows them
  std::error_code error;
  // The count ends a ring of links, such as a to b and b to a, which would otherwise be followed
  // forever.
  for (int k = 0; k < kMostLinks && fs::is_symlink(path, error); ++k) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    // A relative target counts from the folder of the link, not from the current one: /a/b/link
    // pointing to ../c gives /a/b/../c.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  // The weak form accepts a path whose last parts do not exist yet, as an output file often does
  // not.
  return fs::weakly_canonical(path, error);
}

}  // namespace

std::optional<std::string> ProgramFileReplacedBy(const fs::path& folder, const fs::path& output,
                                                 const std::vector<std::string>& others) {
  struct stat target {};
  const bool exists = ::stat(output.c_str(), &target) == 0;
  std::error_code error;
  const fs::path landing = Followed(output);
  const std::string name = landing.filename().string();
  // Both names are tested, since a link with a plain name may lead to a study file and a link with
  // a study file's name may lead to a plain one.
  for (const std::string& given : {name, output.filename().string()})
    if (IsKeptAnywhere(given)) return given;
  // Comparing identities finds the kept file under another spelling, through a hard link or
  // through a link in the folder itself. The name returned is the folder entry's, which may differ
  // from the one the caller gave.
  if (exists)
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      const std::string entryName = entry.path().filename().string();
      struct stat member {};
      if (IsProgramFileName(entryName, others) && ::stat(entry.path().c_str(), &member) == 0 && SameFile(member, target))
        return entryName;
    }
  // Also covers a working file that is not there yet, where no entry could match. The two folders
  // are compared by identity because the same folder can be written as different paths.
  struct stat landingFolder {}, programFolder {};
  if (::stat(landing.parent_path().c_str(), &landingFolder) == 0 && ::stat(folder.c_str(), &programFolder) == 0 &&
      SameFile(landingFolder, programFolder) && IsProgramFileName(name, others))
    return name;
  return std::nullopt;
}

}  // namespace flumen
