// The study-file dialog.
#include "shell/study_file_dialog.h"

#include <QFileDialog>

#include "app/app_context.h"
#include "common/new_study.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/study_folder.h"

namespace flumen {

namespace {

// Asks for a study path through a replaceable chooser and turns the answer into study state.
// Saving loops until the path is free, its overwriting is confirmed, or the user cancels; opening
// works on a reset state and puts the old one back on failure. Both start in the same folder with
// the pattern of the current system kind.
QString StudiesFolder(const StudyState& state) { return QString::fromStdString(StudyFilesFolder(state)); }

QString Pattern(const StudyState& state) {
  return QString::fromStdString(state.IsOpenSystem ? "*.PCA" : "*.PCK");
}

}  // namespace

StudyFileChooser PlainFileDialogChooser() {
  return [](bool save, const QString& folder, const QString& pattern) {
    // Both letter cases are listed, as in "(*.PCK *.pck)", for file systems that tell them apart.
    QString filter = QStringLiteral("Αρχεία Μελετών (%1 %2)").arg(pattern, pattern.toLower());
    // The dialog's own overwrite question is off because ChooseStudyFileToSave asks it.
    if (save)
      return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Δημιουργία Αρχείου"), folder, filter, nullptr,
                                          QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Ανάκληση Αρχείου"), folder, filter);
  };
}

void ChooseStudyFileToSave(AppContext& context, const StudyFileChooser& choose) {
  StudyState& s = context.state;
  for (;;) {
    QString path = choose(true, StudiesFolder(s), Pattern(s));
    if (path.isEmpty()) {
      s.StudyPath = kCancelledStudyPath;
      return;
    }
    // The extension is completed before the existence test, so the question concerns the final
    // name.
    s.StudyPath = CompleteStudyExtension(s, path.toStdString());
    if (!StudyFileExists(s) || ConfirmOverwrite(s, context.messages())) {
      s.StatusCode = status::kConfirmed;
      return;
    }
    s.StatusCode = status::kNone;  // "No": choose again
  }
}

bool ChooseStudyFileToOpen(AppContext& context, const StudyFileChooser& choose, StudyFileUi& ui) {
  StudyState& s = context.state;
  QString path = choose(false, StudiesFolder(s), Pattern(s));
  if (path.isEmpty()) {
    s.StudyPath = kCancelledStudyPath;
    return false;
  }
  // The study being edited comes back whole when the chosen one cannot be opened.
  StudyState before = s;
  // Must follow the copy into before, which also supplies SavedStudyPath.
  ResetStudyValues(s);
  s.StudyPath = path.toStdString();
  s.SavedStudyPath = before.StudyPath;
  if (LoadStudyIntoWorkFiles(s, context.messages(), ui) == LoadOutcome::Loaded) return true;
  s = before;
  return false;
}

}  // namespace flumen
