// What saving, opening, deleting and inserting sections ask of the windows. Every method does
// nothing by default, so a caller without windows (or a test) supplies only what it needs.
#pragma once

#include <string>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

// The two name boxes of the section form.
enum class SectionNameBox { Txt0, Txt1 };

class StudyFileUi {
 public:
  virtual ~StudyFileUi() = default;

  // The study-file dialog FrmFileOS, modal: leaves the chosen path in StudyPath and sets
  // StatusCode to 10 when a choice is confirmed; a cancelled dialog leaves "Escape".
  virtual void ShowStudyFileDialog(StudyState& state, MessagePresenter& presenter) {
    state.StudyPath = kCancelledStudyPath;
  }
  virtual void PlayMenuSound() {}
  // The main menu's fluid box FrmBsMnu.Txt_Ixod.
  virtual void ShowFluidCaption(const std::string& caption) {}
  // The main menu's pipe-kind list FrmBsMnu.Cbo_PipeKind: the library of that number.
  virtual void SelectPipeKind(int libraryNumber) {}
  // The unfinished-study form FrmOldStudy.
  virtual void HideOldStudyForm() {}
  // The grid editor FrmData_Sheet, shown and reloaded from its own saved edit (Cmd_Retrieve).
  virtual void ShowSectionGridAndRetrieve() {}
  // The section form FrmData: record CurrentSection (ShowSectionRecord), its number box
  // Txt_aa and the focus.
  virtual void ShowSectionRecord(StudyState& state) {}
  virtual void SetSectionNumberText(const std::string& text) {}
  virtual void FocusSectionNameBox(SectionNameBox box) {}
};

}  // namespace flumen
