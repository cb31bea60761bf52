// The study index and the listing of a folder's study main files.
#include "common/study_index.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/file_services.h"
#include "common/text_util.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

// The strict size test keeps the substr offset from wrapping and rejects a name that is only the
// extension: "a.pck" against ".PCK" compares from offset 1, while ".pck" alone fails.
bool EndsWithIgnoringCase(const std::string& name, const std::string& tail) {
  return name.size() > tail.size() && LowerAscii(name.substr(name.size() - tail.size())) == LowerAscii(tail);
}

}  // namespace

std::vector<std::string> ListStudyMainFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code keeps the iteration from throwing: an unreadable folder gives an empty list,
  // and a failure midway ends the loop with the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Kept apart from ec, so that an entry whose type cannot be read is skipped without ending the
    // loop.
    std::error_code typeError;
    if (name.front() == '.' || !it->is_regular_file(typeError)) continue;
    if (EndsWithIgnoringCase(name, extension)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = LowerAscii(a), lb = LowerAscii(b);
    // Names differing only in case, such as "a.PCK" and "A.PCK", fall back to the exact
    // comparison, so their order is fixed.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

FileStatus ReadStudyTitle(const std::string& mainPath, std::string& title) {
  title.clear();
  SectionRecord first;
  FileStatus status = RecordFile<SectionRecord>(mainPath).Read(1, first);
  if (status == FileStatus::Ok) title = TrimBlanks(first.Thema);
  return status;
}

FileStatus MakeCurrentStudiesFile(const ProgramSession& session, const std::string& folder,
                                  const std::vector<std::string>& files, std::vector<StudyIndexEntry>& entries) {
  entries.clear();
  const std::string base = AddBackslash(folder);
  std::vector<StudyIndexRecord> records;
  for (const std::string& file : files) {
    StudyIndexEntry entry;
    entry.folder = base;
    entry.file = file;
    // The status is dropped on purpose: a failed read leaves the title empty and the study stays
    // listed.
    ReadStudyTitle(entry.path(), entry.title);
    SplitFileDateTime(entry.path(), entry.date, entry.time);
    StudyIndexRecord record;
    // Taken before the push, so the first record gets 1.
    record.StdNo = static_cast<int16_t>(records.size() + 1);
    record.StdTitle = entry.title;
    record.StdFolder = entry.folder;
    record.StdFile = entry.file;
    record.StdDate = entry.date;
    record.StdTime = entry.time;
    records.push_back(record);
    entries.push_back(std::move(entry));
  }
  // The entries are already complete here, so the caller has them even when this write fails.
  return RecordFile<StudyIndexRecord>(session.WorkFile(kStudyIndexName)).ReplaceAll(records);
}

}  // namespace flumen
