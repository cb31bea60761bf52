// Flumen as main builds it.
#include "program/flumen_program.h"

#include "reports/reports_windows.h"
#include "results/results_windows.h"

namespace flumen {

FlumenProgram::FlumenProgram(AppContext& context, ShellSettings settings)
    : shell_(context, std::move(settings)),
      results_(RegisterResultsWindows(shell_.windows(), context, shell_.frameServices())),
      reports_(RegisterReportsWindows(shell_.windows(), context, shell_.frameServices())) {}

FlumenProgram::~FlumenProgram() = default;

}  // namespace flumen
