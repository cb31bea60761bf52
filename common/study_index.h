// The study index "Studies.std" of the program folder: one 526-byte record per main file of the
// studies folder, rebuilt each time the open-by-title window lists the studies by their titles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/record_codec.h"
#include "common/study_state.h"

namespace flumen {

inline const std::string kStudyIndexName = "Studies.std";

struct StudyIndexRecord {
  static constexpr size_t kSize = 526;
  static constexpr size_t kReservedBytes = 18;  // four fields never assigned: always zero

  int16_t StdNo = 0;      // the record's own number, from 1
  std::string StdTitle;   // 120: the title (Thema) of the main file's first record
  std::string StdFolder;  // 264: the studies folder, ending in a separator
  std::string StdFile;    // 100: the main file's name with its extension
  std::string StdDate;    // 12
  std::string StdTime;    // 10, 24-hour form
  std::string Reserved;   // never assigned

  template <class Io, class Self>
  static void Fields(Io& io, Self& r) {
    io.I16(r.StdNo);
    io.Text(r.StdTitle, 120);
    io.Text(r.StdFolder, 264);
    io.Text(r.StdFile, 100);
    io.Text(r.StdDate, 12);
    io.Text(r.StdTime, 10);
    io.Text(r.Reserved, kReservedBytes, TextPad::Zero);
  }
};

// One study of the index as the window keeps it: whole texts, whatever the record's widths cut.
struct StudyIndexEntry {
  std::string title;   // trimmed
  std::string folder;  // ending in a separator
  std::string file;
  std::string date;
  std::string time;

  std::string path() const { return folder + file; }
};

// The main files of the folder whose names end in `extension` (letter case ignored), sorted by
// name as a file list sorts them (letter case ignored); no folders, no hidden files.
std::vector<std::string> ListStudyMainFiles(const std::string& folder, const std::string& extension);

// The title (Thema) of a main file's first record, trimmed; empty and the reason when the file
// is missing or is no file of section records. Reading never creates the file.
FileStatus ReadStudyTitle(const std::string& mainPath, std::string& title);

// Rebuilds "Studies.std" from the main files `files` of `folder` (in that order) and gives the
// entries; the file is replaced whole. An unreadable main file is listed with an empty title,
// to be refused when it is opened. The status is the index file's write.
FileStatus MakeCurrentStudiesFile(const ProgramSession& session, const std::string& folder,
                                  const std::vector<std::string>& files, std::vector<StudyIndexEntry>& entries);

}  // namespace flumen
