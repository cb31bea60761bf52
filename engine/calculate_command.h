// The calculate command: the checks of a study, the network checks, the calculation and the
// opening of the results. The program's main menu and the headless driver run this one road;
// they differ only in how they answer its questions and show its windows.
#pragma once

#include "messages.h"
#include "study_state.h"

namespace flumen {

// What the road asks of the windows around it.
class CalculationUi {
 public:
  virtual ~CalculationUi() = default;
  // No pipe kind chosen in the main menu's list.
  virtual bool NoPipeSystem(const StudyState& state) { return state.PipeTableNo == 0; }
  // The main menu's wait text.
  virtual void ShowWait() {}
  virtual void HideWait() {}
  virtual void PlayMenuSound() {}
  // The error list of ERRORS.TMP, modeless.
  virtual void ShowErrorList() {}
  // The results grid, modeless (ViewMode is already 2).
  virtual void ShowResultsGrid() {}
  // The method dialog of an open study, modal: sets SimpleMethod and returns true, or returns
  // false when it was closed without a choice.
  virtual bool ChooseMethod(StudyState& state) = 0;
};

// The main menu's calculate command.
void CalculateCommand(StudyState& state, MessagePresenter& presenter, CalculationUi& ui);

}  // namespace flumen
