// What every Tubolex window shares: the parts of the common state it uses, the program folder,
// the message presenter and the choices a test may script.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

struct TubolexSettings {
  // The workbook the user picks, starting at `start`: a file to write when `save`, else one to
  // read; empty when cancelled. The file dialog when unset.
  std::function<QString(bool save, const QString& start)> chooseWorkbook;
};

struct TubolexContext {
  LocaleSeparators separators;
  ReportChannels report;
  ProgramSession session;
  MessagePresenter* presenter = nullptr;
  TubolexSettings settings;

  std::filesystem::path folder() const { return std::filesystem::path(session.ProgramFolder); }
  MessagePresenter& messages() { return *presenter; }
};

}  // namespace flumen
