// Tubolex as main builds it.
#include "tubolex/tubolex_program.h"

#include "common/ui/form_services.h"
#include "common/ui/greek_qt_texts.h"
#include "common/ui/system_services.h"
#include "common/working_study.h"
#include "tubolex/FrmTube.h"

namespace flumen {

TubolexProgram::TubolexProgram(TubolexContext& context) : context_(context) {
  KeepStandardCNumbers();
  // Qt's own texts (buttons, file dialog) are Greek before the first window is built.
  InstallGreekQtTexts();
  KeepWindowsOverTheirOwners();
}

TubolexProgram::~TubolexProgram() = default;

bool TubolexProgram::Main() {
  if (context_.separators.DecimalChar == 0) DetectLocaleSeparators(context_.separators);
  // A library, or Flumen's working files, that an interrupted program was writing are made whole
  // before any is listed; a set that cannot be has been reported, and the libraries are single
  // files. A record that cannot be verified keeps the folder as it is, for someone to look at.
  FolderRecovery recovery = FolderRecovery::Done;
  CompleteInterruptedSaves(context_.session.ProgramFolder, context_.messages(), &recovery);
  if (recovery == FolderRecovery::Unverified) return false;
  editor_ = std::make_unique<FrmTube>(context_);
  editor_->Form_Load();
  editor_->show();
  return true;
}

}  // namespace flumen
