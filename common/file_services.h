// File, folder and system services: existence tests, path pieces, disk sizes and the register
// of installed programs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <string_view>

namespace flumen {

constexpr char kPathSeparator = '/';
inline const std::string kInstalledProgramsName = "VoraProgs.log";

// True for an ordinary file of exactly that name (no wildcards); folders and hidden files
// (a name starting with ".") are not found, and any fault counts as missing.
bool FileExists(const std::string& path);
void FileExistsLen(const std::string& path, bool& exists, std::int64_t& length);

// The folder path with a trailing separator.
std::string AddBackslash(const std::string& path);

// Position (from 1) of the last occurrence of c, 0 when none.
int FindLastOf(const std::string& text, char c);

// Drive (always empty here), folder with its trailing separator, and file name.
void SplitPath(const std::string& full, std::string& drive, std::string& folder, std::string& fileName);

// The ordinary files of the folder whose names equal `name` when letter case is ignored (ASCII
// letters), the exact name first. Sets copied from systems that ignore case keep their files.
std::vector<std::filesystem::path> FilesNamedIgnoringCase(const std::filesystem::path& folder, const std::string& name);
// The file of that name found without regard to case; folder/name when there is none.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder, const std::string& name);

// Date and time texts of the file's last change, local time: "d/M/yyyy" and the 24-hour
// "H:mm:ss". False (texts empty) when the file cannot be examined.
bool SplitFileDateTime(const std::string& path, std::string& date, std::string& time);

// Bytes of the file system that holds the path; -1 when it cannot be told.
std::int64_t DiskFreeBytes(const std::string& path);
std::int64_t DiskTotalBytes(const std::string& path);

// The folder where the system's own programs live.
std::string GetSystemFolder();

// Records the program's title, folder and executable in the register of the program folder,
// replacing the record of the same title. Returns false when the register cannot be written;
// the caller goes on regardless.
bool RegisterInstalledProgram(const std::string& programFolder, const std::string& title,
                              const std::string& programPath, const std::string& exe);

}  // namespace flumen
