// Flumen as main builds it.
#include "program/flumen_program.h"

#include "common/ui/greek_qt_texts.h"
#include "results/results_windows.h"

namespace flumen {

FlumenProgram::FlumenProgram(AppContext& context, ShellSettings settings)
    : shell_(context, std::move(settings)),
      results_(RegisterResultsWindows(shell_.windows(), context, shell_.frameServices())) {
  // Qt's own texts (buttons, file dialog) are Greek before the first window is built.
  InstallGreekQtTexts();
}

FlumenProgram::~FlumenProgram() = default;

}  // namespace flumen
