// The study-file dialog: saving the study under a chosen name, or choosing a study to open.
// A plain file dialog stands in for the program's own study-file window until that window is
// built; the choice itself can be replaced (tests answer it in code).
#pragma once

#include <QString>
#include <functional>

namespace flumen {

struct AppContext;

// Asks for a file: `save` for a new name, else an existing file; empty when cancelled.
using StudyFileChooser = std::function<QString(bool save, const QString& folder, const QString& pattern)>;

StudyFileChooser PlainFileDialogChooser();

// Save mode (DataChanged set): the chosen path goes into StudyPath with StatusCode 10; an
// existing file is replaced only after the overwrite question's "Yes"; "No" asks again.
// Cancel leaves "Escape" in StudyPath.
void ChooseStudyFileToSave(AppContext& context, const StudyFileChooser& choose);

// Open mode: the chosen study is read into the working files; the study being edited stays as
// it was when the chosen one cannot be opened. True when another study was opened.
bool ChooseStudyFileToOpen(AppContext& context, const StudyFileChooser& choose, class StudyFileUi& ui);

}  // namespace flumen
