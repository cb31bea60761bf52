// Copies of study file sets into another folder, for the copy tool: which files a set holds, in
// which order they are copied, and the copy of one set as one replacement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_io.h"

namespace flumen {

class MessagePresenter;

// The folders below the chosen target folder that receive the copies.
inline const std::string kCopyTargetSubfolders = "VORA-THERMIKI/PFILES/";

// The companions a main file's set may hold, in copy order: ".STC", ".DPC", ".WNT", ".LQD" for
// ".PCK"; ".STO", ".DPO", ".LQD" for ".PCA" (the study save writes the fluid for both kinds);
// none for any other extension. Letter case of the main file's extension is ignored.
std::vector<std::string> CopyCompanionExtensions(const std::string& mainPath);

// One file of a copy run and its length in bytes.
struct CopyMember {
  std::filesystem::path path;
  std::uintmax_t size = 0;
};

// The files of the set of `mainPath` as they stand now: the main file, then each companion that
// exists (found without regard to letter case), in copy order. Empty when the main file is gone.
std::vector<CopyMember> StudySetMembers(const std::filesystem::path& mainPath);

// Whether the target folder already holds a main file of that name (letter case ignored).
bool StudySetPresentIn(const std::filesystem::path& mainPath, const std::filesystem::path& targetFolder);

// Whether the two paths name one folder (links followed); false when either cannot be reached.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// Creates every missing folder of the path. True when it then is a folder.
bool CreateFolderPath(const std::filesystem::path& folder);

// A set as read for a copy: its files in copy order, each with its bytes.
struct StudySetCopy {
  std::vector<CopyMember> members;
  std::vector<Bytes> contents;
};

// Reads the set of `mainPath` whole for a copy. Its folder is first made whole, as every program
// that opens a study there makes it, and the files are read under the folder's hold for reading,
// so that no save there comes between two of them (HoldFolderWhole): the set is the old one or
// the new one, never a mix. None, after saying why, when the folder's set cannot be made whole:
// nothing is read. Otherwise Ok, or the status of the file `failed` that could not be read
// (Missing: the main file is gone).
std::optional<FileStatus> ReadStudySetWhole(const std::filesystem::path& mainPath, MessagePresenter& presenter,
                                            StudySetCopy& set, std::filesystem::path& failed);

// Copies the set into `targetFolder` as one replacement: the target then holds the old set or
// the whole new one, never a mix; files of the same base name that belong to an older set there
// (a companion this set lacks, a member in other letter case) are removed; every copy keeps its
// source's modification time. `beforeEach` is called before each file is written, in order. On
// failure `failed` names the file that could not be written.
FileStatus CopyStudySet(const StudySetCopy& set, const std::filesystem::path& targetFolder,
                        const std::function<void(const CopyMember&)>& beforeEach, std::filesystem::path& failed);

}  // namespace flumen
