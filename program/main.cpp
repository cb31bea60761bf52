// Flumen: hydraulic design of liquid pipe networks.
#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include "app/app_context.h"
#include "common/ui/greek_qt_texts.h"
#include "common/ui/program_folder.h"
#include "common/ui/qt_presenter.h"
#include "common/ui/start_reads.h"
#include "common/ui/system_services.h"
#include "program/flumen_program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Read while the lock, the seeding and the register are written; the start form measures text
  // and makes icons.
  flumen::StartReads reads;
  QApplication::setApplicationName(QStringLiteral("Flumen"));
  flumen::InstallGreekQtTexts();
  flumen::QuitAfterFirstPaintIfAsked();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

  flumen::ProgramFolderChoice folder =
      flumen::ResolveProgramFolder(QApplication::arguments(), environment.value(QStringLiteral("FLUMEN_HOME")));
  if (folder.path.isEmpty()) {
    QMessageBox::critical(nullptr, QStringLiteral("  ! !   ΠΡΟΣΟΧΗ   ! ! "), folder.error);
    return 1;
  }
  flumen::SeedProgramFolder(folder.path, flumen::ShippedDataFolder());

  flumen::QtPresenter presenter;
  flumen::AppContext context;
  context.presenter = &presenter;
  context.programFolder = folder.path;
  context.state.ProgramFolder = (folder.path + QLatin1Char('/')).toStdString();

  flumen::ShellSettings settings;
  bool ok = false;
  double splash = environment.value(QStringLiteral("FLUMEN_SPLASH_SECONDS")).toDouble(&ok);
  if (ok && splash >= 0) settings.splashSeconds = splash;

  // The shell's exit road ends the loop; Qt's own quit at the last window would first ask every
  // window left to close, and their closing steps belong to a study already settled.
  QApplication::setQuitOnLastWindowClosed(false);
  flumen::FlumenProgram program(context, settings);
  if (!program.Main()) return 1;
  return app.exec();
}
