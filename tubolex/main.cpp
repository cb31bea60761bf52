// Tubolex: the editor of the pipe-size libraries that Flumen reads.
#include <QApplication>

#include "common/ui/greek_qt_texts.h"
#include "common/ui/program_folder.h"
#include "common/ui/qt_presenter.h"
#include "common/ui/start_reads.h"
#include "common/ui/system_services.h"
#include "tubolex/tubolex_program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Read while the program folder is seeded and made whole; the editor measures text and makes
  // icons.
  flumen::StartReads reads;
  QApplication::setApplicationName(QStringLiteral("Tubolex"));
  // Greek before the first box: a folder that cannot be used is said with a Greek button.
  flumen::InstallGreekQtTexts();
  flumen::QuitAfterFirstPaintIfAsked();
  // The program folder Flumen uses: the first argument, FLUMEN_HOME or the default.
  const QString folder = flumen::StartInProgramFolder(QApplication::arguments());
  if (folder.isEmpty()) return 1;

  flumen::QtPresenter presenter;
  flumen::TubolexContext context;
  context.presenter = &presenter;
  context.session.ProgramFolder = (folder + QLatin1Char('/')).toStdString();

  flumen::TubolexProgram program(context);
  if (!program.Main()) return 1;
  return app.exec();
}
