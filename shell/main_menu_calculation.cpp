// The calculate command of the main menu: the engine's road with the menu's wait box, error
// list, method dialog and results grid.
#include "shell/FrmBsMnu.h"

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/unit_entry.h"
#include "engine/calculate_command.h"
#include "shell/FrmCalcs.h"
#include "shell/FrmError.h"

namespace flumen {

namespace {

// The calculate command's questions and windows, answered by the main menu.
class MenuCalculationUi : public CalculationUi {
 public:
  MenuCalculationUi(FrmBsMnu& menu, AppContext& context) : menu_(menu), context_(context) {}
  bool NoPipeSystem(const StudyValues&) override { return menu_.LookIfNoPipeSystem(); }
  void ShowWait() override { menu_.ShowWait(); }
  void HideWait() override { menu_.HideWait(); }
  void PlayMenuSound() override { context_.PlayMenuSound(); }
  void ShowErrorList() override { FrmError::ShowErrors(context_, &menu_); }
  void ShowResultsGrid() override {
    context_.state.ViewMode = View::Grid;
    context_.windows->Show(QStringLiteral("FrmRes_Sheet"));
  }
  bool ChooseMethod(CalculationValues&) override { return FrmCalcs::ChooseMethod(context_, &menu_); }
  void UnitPassEnded() override {
    EndUnitPass(context_.state);
    context_.state.ReviewMode = false;
  }
  void StoppedOnFault() override { NoteCalculationFault(context_.state); }

 private:
  FrmBsMnu& menu_;
  AppContext& context_;
};

}  // namespace

void FrmBsMnu::Cmd_Calc_Click() {
  MenuCalculationUi ui(*this, context_);
  CalculateCommand(context_.state, context_.messages(), ui);
}

}  // namespace flumen
