// The questions before another study is opened, and the open.
#include "studyfiles/study_opening.h"

#include "app/app_context.h"
#include "common/message_codes.h"
#include "common/new_study.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"

namespace flumen {

bool StudyOpening::SettleUnsavedChanges(bool clearFlagOnNo) {
  StudyState& s = context_.state;
  if (!s.DataChanged) return true;
  std::string reply = context_.Message(msg::kSaveChanges);
  if (reply == answer::kCancel) return false;  // Answer stays "CANCEL"
  s.Answer.clear();
  if (reply == answer::kYes) {
    // A save that was cancelled or failed keeps the study: nothing is opened over it.
    if (SaveStudy(s, context_.messages(), ui_) && !s.DataChanged) return true;
    s.Answer = answer::kCancel;
    return false;
  }
  changesDropped_ = true;
  if (clearFlagOnNo) s.DataChanged = false;
  return true;
}

bool StudyOpening::AskOpenAnotherOnce() {
  StudyState& s = context_.state;
  if (s.DataChanged || s.SectionCount == 0 || s.AskSaveFirstDone) return true;
  s.AskSaveFirstDone = true;
  if (context_.Message(msg::kOpenAnother) == answer::kNo) return false;  // Answer stays "NO"
  s.Answer.clear();
  return true;
}

bool StudyOpening::AskSaveBeforeOpen() {
  if (!SettleUnsavedChanges(/*clearFlagOnNo=*/true)) return false;
  return AskOpenAnotherOnce();
}

bool StudyOpening::OpenStudyWithSaveQuestion() {
  StudyState& s = context_.state;
  if (!SettleUnsavedChanges(/*clearFlagOnNo=*/false) || !AskOpenAnotherOnce()) {
    s.Answer.clear();
    return false;
  }
  if (hideTitleEntry) hideTitleEntry();
  // The working files stay until another study has been read: the loader replaces them.
  s.DataChanged = false;
  return true;
}

bool StudyOpening::Open(const std::string& path) {
  StudyState& s = context_.state;
  StudyState before = s;
  ResetStudyValues(s);
  s.StudyPath = path;
  s.SavedStudyPath = before.StudyPath;
  if (LoadStudyIntoWorkFiles(s, context_.messages(), ui_) != LoadOutcome::Loaded) {
    s = before;
    return false;
  }
  changesDropped_ = false;
  s.DataChanged = false;
  if (hideTitleEntry) hideTitleEntry();
  if (studyOpened) studyOpened();
  return true;
}

void StudyOpening::EndWithoutOpening() {
  StudyState& s = context_.state;
  if (changesDropped_) s.DataChanged = true;
  changesDropped_ = false;
  if (s.StudyPath == kCancelledStudyPath) s.StudyPath = s.SavedStudyPath;
}

}  // namespace flumen
