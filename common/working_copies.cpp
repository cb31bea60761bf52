// The door's copies beside the section file: the safety copies of the diameter-change cycle, the
// winter file and the summer sections set aside, and the grid edit's saved study values.
#include "common/working_study.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/quoted_items.h"
#include "common/sections.h"
#include "common/work_files.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {
// Sets copies of the section file DATARES.TMP aside and puts them back around a change of sizes, a
// return to the first results or a view of the winter circuit, and saves the study values of a
// grid edit as text. The files themselves carry the state: which copies are present decides what
// most of these functions do, so a copy must not be made or removed out of turn. Where several
// files must change together they are gathered in a FileSetReplacement and committed as the last
// step.
constexpr size_t kGridIntroFields = 7;
const std::string kClosedKindWord = "CLOSED";
const std::string kOpenKindWord = "OPEN";
}  // namespace

// --- Safety copies of the section file -----------------------------------------------------

FileStatus CopySectionsTo(const ProgramSession& session, const std::string& copyName) {
  return CopyFileAtomically(session.WorkFile(workfile::kSections), session.WorkFile(copyName));
}

FileStatus PutBackSectionsCopy(const ProgramSession& session, const std::string& copyName) {
  // A move and not a copy, since the presence of a copy is what other functions here take as a
  // sign that something is still set aside.
  return MoveFileOver(session.WorkFile(copyName), session.WorkFile(workfile::kSections));
}

// Takes both files into memory for RestoreFirstResults; an empty member records that the file was
// not there.
CalculatedCompanions ReadCalculatedCompanions(const ProgramSession& session) {
  return {ReadWorkFile(session, workfile::kStatistics), ReadWorkFile(session, workfile::kSequence)};
}

FileStatus RestoreFirstResults(const ProgramSession& session, const CalculatedCompanions& firstCompanions,
                               std::string& failedFile) {
  Bytes first;
  // Read before any change is gathered, so a missing or unreadable file ends the call with the
  // working files as they were.
  FileStatus read = ReadWholeFile(session.WorkFile(workfile::kFirstResults), first);
  if (read != FileStatus::Ok) {
    failedFile = workfile::kFirstResults;
    return read;
  }
  FileSetReplacement files;
  files.Write(session.WorkFile(workfile::kSections), std::move(first));
  for (const auto& [name, bytes] : {std::pair{workfile::kStatistics, &firstCompanions.quantities},
                                    std::pair{workfile::kSequence, &firstCompanions.circuit}}) {
    // `bytes` points to an optional: a file that existed gets its old content back, and one that
    // did not is removed, so that no later result stays beside the restored sections.
    if (*bytes)
      files.Write(session.WorkFile(name), **bytes);
    else
      files.Remove(session.WorkFile(name));
  }
  // Removed in the same commit that writes its content to DATARES.TMP, so both steps belong to one
  // replacement.
  files.Remove(session.WorkFile(workfile::kFirstResults));
  RemoveWaitingSnapshots(session, files);
  fs::path failed;
  FileStatus committed = files.Commit(&failed);
  if (committed != FileStatus::Ok) failedFile = failed.filename().string();
  return committed;
}

FileStatus KeepCalculatedSections(const ProgramSession& session) {
  // With no sizes waiting, DATARES.TMP itself is the calculated state and is copied. Otherwise a
  // DATARES.PRV already there is kept, and a missing one is made from the safety copy DATARES.@@@,
  // not from the section file with its waiting sizes.
  if (!SizesWaiting(session)) return CopySectionsTo(session, workfile::kSectionsBeforeChange);
  if (HasWorkFile(session, workfile::kSectionsBeforeChange)) return FileStatus::Ok;
  return CopyFileAtomically(session.WorkFile(workfile::kSectionsSafetyCopy),
                            session.WorkFile(workfile::kSectionsBeforeChange));
}

FileStatus DropWaitingSizes(const ProgramSession& session) {
  // Without DATARES.PRV the safety copy is the state to return to.
  if (!HasWorkFile(session, workfile::kSectionsBeforeChange))
    return PutBackSectionsCopy(session, workfile::kSectionsSafetyCopy);
  Bytes calculated;
  FileStatus read = ReadWholeFile(session.WorkFile(workfile::kSectionsBeforeChange), calculated);
  if (read != FileStatus::Ok) return read;
  FileSetReplacement files;
  files.Write(session.WorkFile(workfile::kSections), std::move(calculated));
  // The safety copy goes in the same commit that restores the sections. DATARES.PRV is only read
  // and stays in place.
  if (HasWorkFile(session, workfile::kSectionsSafetyCopy)) files.Remove(session.WorkFile(workfile::kSectionsSafetyCopy));
  return files.Commit();
}

// --- The winter circuit -------------------------------------------------------------------

FileStatus ReadWinterSections(const ProgramSession& session, std::vector<SectionRecord>& records) {
  FileStatus status = RecordFile<SectionRecord>(session.WorkFile(workfile::kWinter)).ReadAll(records);
  // A winter file without records counts as no winter file, so after Ok the caller has at least
  // one record.
  if (status == FileStatus::Ok && records.empty()) return FileStatus::Missing;
  return status;
}

FileStatus PutBackWinterFile(const ProgramSession& session, const std::optional<Bytes>& previous) {
  // No previous bytes means there was no winter file before, so putting it back means removing the
  // present one. Finding none to remove is no error and gives Ok.
  if (previous) return WriteFileAtomically(session.WorkFile(workfile::kWinter), *previous);
  std::error_code failed;
  fs::remove(session.WorkFile(workfile::kWinter), failed);
  return failed ? FileStatus::WriteFailed : FileStatus::Ok;
}

FileStatus ShowWinterSections(const ProgramSession& session) {
  // The summer sections are set aside only once. On a second call DATARES.TMP already holds the
  // winter sections, and copying it again would overwrite the only summer copy.
  if (!HasWorkFile(session, workfile::kSummerSections)) {
    FileStatus kept = CopySectionsTo(session, workfile::kSummerSections);
    if (kept != FileStatus::Ok) return kept;
  }
  return CopyFileAtomically(session.WorkFile(workfile::kWinter), session.WorkFile(workfile::kSections));
}

FileStatus PutBackSummerSections(const ProgramSession& session) {
  // Without a copy nothing was set aside, so the call can be made at any time and gives Ok.
  if (!HasWorkFile(session, workfile::kSummerSections)) return FileStatus::Ok;
  return PutBackSectionsCopy(session, workfile::kSummerSections);
}

// --- The grid edit's study values -----------------------------------------------------------

FileStatus WriteGridIntro(const StudyState& state) {
  // Numbers with a point, as the reading takes them whatever the locale.
  auto number = [](auto value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A value that did not fit would give an empty field, not half a number.
    return std::string(buffer, error == std::errc() ? end : buffer);
  };
  // A study that is neither closed nor open stores an empty word, which ReadGridIntro passes over.
  const std::string kind = state.IsClosedSystem ? kClosedKindWord : state.IsOpenSystem ? kOpenKindWord : "";
  std::string text;
  // The order of these seven lines is the file's format: ReadGridIntro takes them by position as
  // f[0] to f[6], so both functions and kGridIntroFields must change together.
  for (const std::string& line : {QuotedField(state.StudyTitle), QuotedField(kind), number(state.PumpFlow),
                                  number(state.MeanTemperature), number(state.MeanVelocity), number(state.BoilerSection),
                                  number(state.PipeTableNo)})
    text += line + std::string(kCrLf);
  return WriteFileAtomically(state.WorkFile(workfile::kGridIntro), text);
}

bool HasUnfinishedGridEdit(const ProgramSession& session) {
  // Both files are needed, the study values and the saved grid; one alone does not count as an
  // unfinished edit.
  return HasWorkFile(session, workfile::kGridIntro) && HasWorkFile(session, workfile::kGridSave);
}

bool ReadGridIntro(StudyState& state) {
  std::optional<Bytes> text = ReadWorkFile(state, workfile::kGridIntro);
  if (!text) return false;
  std::vector<std::string> f = SequentialFields(*text);
  // Tested before the first assignment, so a file cut short leaves the state untouched.
  if (f.size() < kGridIntroFields) return false;
  state.StudyTitle = f[0];
  // Any other word leaves the kind that the state already has.
  if (f[1] == kClosedKindWord) SetSystemKind(state, StudyKind::Closed);
  else if (f[1] == kOpenKindWord) SetSystemKind(state, StudyKind::Open);
  // Written with "." by WriteGridIntro, read so whatever the process locale is.
  auto single = [](const std::string& text) {
    // from_chars leaves the value alone when the text is no number, so such a field reads as 0.
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  state.PumpFlow = single(f[2]);
  state.MeanTemperature = single(f[3]);
  state.MeanVelocity = single(f[4]);
  state.BoilerSection = std::atoi(f[5].c_str());
  state.PipeTableNo = std::atoi(f[6].c_str());
  return true;
}

}  // namespace flumen
