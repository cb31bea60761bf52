// Tubolex as main builds it.
#include "tubolex/tubolex_program.h"

#include "common/ui/system_services.h"
#include "tubolex/FrmTube.h"

namespace flumen {

TubolexProgram::TubolexProgram(TubolexContext& context) : context_(context) { KeepStandardCNumbers(); }

TubolexProgram::~TubolexProgram() = default;

void TubolexProgram::Main() {
  if (context_.separators.DecimalChar == 0) DetectLocaleSeparators(context_.separators);
  editor_ = std::make_unique<FrmTube>(context_);
  editor_->Form_Load();
  editor_->show();
}

}  // namespace flumen
