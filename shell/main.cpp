// Flumen: hydraulic design of liquid pipe networks.
#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include "MDIForm1.h"
#include "app_context.h"
#include "program_folder.h"
#include "qt_presenter.h"
#include "system_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Flumen"));

  flumen::ProgramFolderChoice folder = flumen::ResolveProgramFolder(
      QApplication::arguments(), QProcessEnvironment::systemEnvironment().value(QStringLiteral("FLUMEN_HOME")));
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
  flumen::DetectLocaleSeparators(context.state);

  flumen::MDIForm1 frame(context);
  frame.FillScreen();
  frame.show();
  return app.exec();
}
