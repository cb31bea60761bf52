// A study's working files calculated without windows: the study values are taken from the
// records as when an interrupted run is revived, then the calculate command runs with its
// questions answered. Shared by the headless driver and the build of the example studies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

// The system kind from the records' flags, else from the first section's name; a first section
// that does not start at the pump is an open network's.
void SetSystemKindFromRecords(StudyValues& values, const SectionRecord& first);

// Why the folder a tool was given cannot be worked on, in the tools' words, naming it: it is
// missing, no folder, not readable to this user, or its name leads nowhere. None when it can.
std::optional<std::string> FolderProblem(const std::filesystem::path& folder);

enum class InputFiles {
  Usable,
  Refused,    // no data, or a file that is no plain file or holds nothing (said)
  Unreadable  // the section file cannot be read by this user (said)
};

// The working files a run without windows reads, looked at before any is opened: a section file
// missing or empty is no data (139); a section or fluid file that is no plain file (a folder, a
// FIFO, a device), and a fluid file that holds nothing, are refused naming the file. A folder
// without a fluid file is of water. Where the study's own sections stand set aside beside winter
// results (DATARES.SMR, left by a program that ended while it showed them), they are its section
// file from now on (SummerSectionsAside), as the program's start would put them back.
InputFiles CheckInputFiles(StudyState& state, MessagePresenter& presenter);

enum class HeadlessOutcome {
  Written,      // the results were written into the working files
  Stopped,      // a check, a refusal or a fault stopped it; the messages say why
  WriteFailed,  // the results could not be written (reported); every file kept its content
};

// Scratch files an interrupted write left are removed first. A stopped run changes no input
// file: the unit file of the revived study is written only with the results. The findings of
// the error list, which no window shows here, are shown as one message. Each working file is
// read once: the sections the revival read go on to the calculation, and with `written` the
// sections written with the results are given back there. Sections read from those set aside
// (see CheckInputFiles) are replaced by the results in DATARES.TMP, and go with that set.
HeadlessOutcome CalculateWorkingStudy(StudyState& state, MessagePresenter& presenter, bool methodA,
                                      std::vector<SectionRecord>* written = nullptr);

// The winter calculation of a closed study's working files: the summer sizes of its section file
// (DATARES.TMP, or the sections set aside, see CheckInputFiles) with the winter values of the
// units that WINTCIRC.TMP holds (every section carrying a winter drop, with its winter length and
// own flow, as the winter form saves them), at the winter mean temperature `temperature` (°C).
// Refused before anything is calculated: an open study, a study without summer results (403), a
// temperature outside 30 to 100 °C (405), a winter file that is missing, damaged, holds unusable
// values, belongs to another network or names no unit. Writes WINTCIRC.TMP only, and only when
// the whole calculation succeeded.
HeadlessOutcome CalculateWorkingWinter(StudyState& state, MessagePresenter& presenter, float temperature);

}  // namespace flumen
