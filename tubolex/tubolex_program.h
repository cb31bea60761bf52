// Tubolex as main builds it: the editor window on the context's program folder.
#pragma once

#include <memory>

#include "tubolex/tubolex_context.h"

namespace flumen {

class FrmTube;

class TubolexProgram {
 public:
  explicit TubolexProgram(TubolexContext& context);
  ~TubolexProgram();

  // Learns the locale's separators unless they are set already, then loads and shows the editor.
  // False, after saying why, when the program folder holds a record of an interrupted
  // replacement that cannot be read or verified: the program then ends, every file as it was.
  bool Main();
  FrmTube* editor() const { return editor_.get(); }

 private:
  TubolexContext& context_;
  std::unique_ptr<FrmTube> editor_;
};

}  // namespace flumen
