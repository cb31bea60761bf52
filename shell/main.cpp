// Flumen: hydraulic design of liquid pipe networks.
#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include "app_context.h"
#include "flumen_shell.h"
#include "program_folder.h"
#include "qt_presenter.h"

// Settles the program folder first, since seeding, the context and the shell all depend on it;
// without one the program says why and ends with code 1. The event loop starts only if the shell's
// Main succeeds.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Flumen"));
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
  // The state's copy of the folder ends in a slash, while the context's copy does not.
  context.state.ProgramFolder = (folder.path + QLatin1Char('/')).toStdString();

  flumen::ShellSettings settings;
  bool ok = false;
  // An unset or non-numeric value leaves ok false and keeps the default; "0" is accepted, "-1" is
  // not.
  double splash = environment.value(QStringLiteral("FLUMEN_SPLASH_SECONDS")).toDouble(&ok);
  if (ok && splash >= 0) settings.splashSeconds = splash;

  flumen::FlumenShell shell(context, settings);
  if (!shell.Main()) return 1;
  return app.exec();
}
