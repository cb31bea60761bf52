// Flumen as main builds it.
#include "program/flumen_program.h"

#include "app/app_context.h"
#include "common/study_files.h"
#include "common/ui/form_services.h"
#include "common/ui/greek_qt_texts.h"
#include "common/ui/system_services.h"
#include "entry/FrmData.h"
#include "entry/entry_windows.h"
#include "reports/reports_windows.h"
#include "results/results_windows.h"
#include "sheets/sheets_windows.h"
#include "studyfiles/studyfiles_windows.h"

namespace flumen {

FlumenProgram::FlumenProgram(AppContext& context, ShellSettings settings)
    : shell_(context, std::move(settings)),
      entry_(RegisterEntryWindows(shell_.windows(), context, shell_.frameServices())),
      results_(RegisterResultsWindows(shell_.windows(), context, shell_.frameServices())),
      reports_(RegisterReportsWindows(shell_.windows(), context, shell_.frameServices())),
      studyFiles_(RegisterStudyFileWindows(shell_.windows(), context, shell_.frameServices(), shell_)),
      sheets_(RegisterSheetsWindows(shell_.windows(), context, shell_.frameServices())) {
  KeepStandardCNumbers();
  // Qt's own texts (buttons, file dialog) are Greek before the first window is built.
  InstallGreekQtTexts();
  KeepWindowsOverTheirOwners();
  // One go-to list serves the section editor and the section results form.
  results_->SetSectionEditorGoTo(
      [this](int oldSection, int newSection) {
        if (FrmData* editor = entry_->dataForm()) editor->PutDataOnForm(oldSection, newSection);
      },
      [this]() -> QWidget* { return entry_->dataForm(); });
  // The study-file windows reach the main menu's study-title entry and show an opened study.
  StudyOpening& opening = studyFiles_->opening();
  opening.hideTitleEntry = [this] {
    if (FrmBsMnu* menu = shell_.mainMenu()) menu->HideTitleEntry();
  };
  opening.studyOpened = [this] {
    if (FrmBsMnu* menu = shell_.mainMenu()) menu->ShowOpenedStudy();
  };
  // The winter form's closing saves the study with the main menu's save command.
  results_->SetStudySave([this, &context] { return SaveStudy(context.state, context.messages(), shell_); });
  // The start form's revival of a grid edit and the opening of a study in grid mode retrieve the
  // grid's own save.
  shell_.SetSectionGridRetrieve([this] { sheets_->ShowGridAndRetrieve(); });
}

FlumenProgram::~FlumenProgram() = default;

}  // namespace flumen
