// The study file set: a main file (".PCK" closed, ".PCA" open) and its companions of the same
// base name, saved from the working files and opened back into them.
#pragma once

#include <string>

#include "common/file_io.h"
#include "common/messages.h"
#include "common/study_file_ui.h"
#include "common/study_state.h"

namespace flumen {

// Companion extensions by system kind.
namespace studyext {
inline const std::string kClosedMain = ".PCK";
inline const std::string kOpenMain = ".PCA";
inline const std::string kClosedCircuit = ".DPC";
inline const std::string kOpenCircuit = ".DPO";
inline const std::string kClosedQuantities = ".STC";
inline const std::string kOpenQuantities = ".STO";
inline const std::string kWinter = ".WNT";  // closed systems only
inline const std::string kFluid = ".LQD";
}  // namespace studyext

// The second line of the critical-circuit file for a study sized by the design velocity.
inline const std::string kSimpleMethodWord = "Simple";

// The critical-circuit file SEQUENT.TMP (and its companion): two quoted lines, the critical
// circuit and the method word ("Simple" when the first section carries method A's stamp).
Bytes CircuitFileText(const std::string& circuit, const SectionRecord& first);

// ".PCK" for a closed system, ".PCA" for an open one.
std::string StudyExtension(const StudyState& state);
// The path with the study extension appended when it does not already end in it (letter case
// ignored).
std::string CompleteStudyExtension(const StudyState& state, const std::string& path);
// The companion of a main file: its path less the last four characters, plus the extension.
std::string CompanionPath(const std::string& mainPath, const std::string& extension);

// Whether every file of the set the path names (its base name with the longest extension of the
// set, in bytes) fits the name limit of its folder; when not, says so and gives false. Checked
// before anything is written, so that the refusal names the study, not a file.
bool StudyNameFits(const StudyState& state, MessagePresenter& presenter, const std::string& path);
// Reduces StudyPath to the bare base name (no folder, no extension) and copies it into
// StudyFileTitle; a path without a folder is left as it is. Callers keep StudyPath in
// SavedStudyPath first.
void SplitStudyPath(StudyState& state);

// Asks whether the existing file at StudyPath is to be replaced. Yes: StatusCode 10, true;
// No: StatusCode -1, false. The file itself is left alone: saving replaces it only once the
// new set is written.
bool ConfirmOverwrite(StudyState& state, MessagePresenter& presenter);

// Makes sure LIQUID.TMP holds the study's fluid (the first fluid of the library when there is
// none), sets LiquidRec and LiquidName and shows the fluid on the main menu. A damaged LIQUID.TMP
// is left as it is and its status returned; nothing else changes.
FileStatus EnsureFluidFile(StudyState& state, StudyFileUi& ui);

// The save command: asks for the file in the study-file dialog and writes the set.
// True when the set was written.
bool SaveStudy(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui);
// Shows the study-file dialog, completes the chosen path's extension and records it in the
// recent-files list.
void CheckStudyExtension(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui);
// Writes the working files as the set named by StudyPath, the sections with the results they
// hold. The whole set is written to scratch files first and then replaces the old set; companions the new set lacks are removed. A
// failure is reported, keeps the old set, leaves DataChanged set and StatusCode -1.
bool SaveStudyFiles(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui);

enum class LoadOutcome {
  Loaded,
  Cancelled,    // StudyPath was "Escape"
  ShownInGrid,  // the grid editor took over (ViewMode 2)
  Unsettled,    // unsaved changes: the caller settles them first
  Refused,      // an incomplete or damaged set; nothing changed
};

// Opens the set named by StudyPath into the working files and rebuilds the study's values
// from it; with ReviveStudy, rebuilds them from the working files of an interrupted run, whose
// unit file's units are kept (TakeLeftUnits in study_open.cpp: the sections take them and lose
// the results they change), and marks the study changed (DataChanged). ResultsValid is judged
// by JudgeResults over the files as they then stand. The whole set is checked before a working file is touched: the main file (or DATARES.TMP), the
// library it names, the companions (or LIQUID.TMP) must be whole, not larger than their format
// allows, and hold values a calculation can use. A refused open shows the incomplete-set message
// with the reason, leaves the working files and the study as they were, and sets StatusCode -1.
LoadOutcome LoadStudyIntoWorkFiles(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui);

// Why the study of the working files cannot be revived: DATARES.TMP, the pipe library its
// sections name and LIQUID.TMP, read and checked as the revival checks them (see above), in the
// lines told after the incomplete-set message; none when it can. Nothing is changed.
std::optional<std::string> WorkingStudyRefusal(const StudyState& state);
// The incomplete-set message, followed by that reason.
void ShowIncompleteSet(MessagePresenter& presenter, const std::string& reason);

// The revival of an interrupted run for a calculation without windows: LoadStudyIntoWorkFiles
// with ReviveStudy (cleared again afterwards), except that no working file is written. The
// records of DATARES.TMP as read and checked, with the units of the unit file taken as a revival
// takes them, are given in `sections`, so that the calculation does not read the file again;
// their unit records (those with a drop) are the units, for the calculation to write with its
// results.
LoadOutcome ReviveStudyForCalculation(StudyState& state, MessagePresenter& presenter, StudyFileUi& ui,
                                      std::vector<SectionRecord>& sections);

}  // namespace flumen
