// A Flumen shell started on its own temporary program folder, with scripted answers.
#pragma once

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <memory>

#include "app/app_context.h"
#include "common/messages.h"
#include "program/flumen_program.h"
#include "studyfiles/FrmFileOS.h"
#include "studyfiles/FrmOpenSave.h"
#include "studyfiles/folder_lists.h"
#include "test_support.h"

namespace flumen::testing {

// Answers the study-file windows as a user answers them, from a list of files: a save dialog
// goes to the next file's folder, types its name and presses OK; the open-by-title window
// opens the next file when it lists it, else switches to the study-file dialog and picks it
// there. With no file left, each window is cancelled. The windows shown are counted.
class StudyFileAnswers : public QObject {
 public:
  std::deque<QString> chosenFiles;
  int saveDialogs = 0, openDialogs = 0;
  bool enabled = true;  // off for a test that drives the windows itself

  StudyFileAnswers() { if (qApp) qApp->installEventFilter(this); }
  ~StudyFileAnswers() override { if (qApp) qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (enabled && event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<FrmFileOS*>(watched))
        QTimer::singleShot(0, dialog, [this, dialog] { Answer(dialog); });
      else if (auto* window = qobject_cast<FrmOpenSave*>(watched))
        QTimer::singleShot(0, window, [this, window] { Answer(window); });
    }
    return false;
  }

 private:
  static QString BareName(const QString& name) {
    for (const QString& extension : {QStringLiteral(".PCK"), QStringLiteral(".PCA")})
      if (name.endsWith(extension, Qt::CaseInsensitive)) return name.left(name.size() - extension.size());
    return name;
  }

  void Answer(FrmFileOS* dialog) {
    if (dialog->mode() == FrmFileOS::Mode::Create) ++saveDialogs;
    else if (pending_.isEmpty()) ++openDialogs;
    QString path = pending_;
    pending_.clear();
    if (path.isEmpty() && !chosenFiles.empty()) {
      path = chosenFiles.front();
      chosenFiles.pop_front();
    }
    if (path.isEmpty()) {
      dialog->CmdExit->click();
      return;
    }
    QFileInfo file(path);
    dialog->DirList->setPath(file.absolutePath());
    if (dialog->mode() == FrmFileOS::Mode::Create) dialog->TxtFileName->setText(BareName(file.fileName()));
    else dialog->FilList->selectName(file.fileName());
    dialog->CmdOK->click();
    if (dialog->isVisible()) dialog->CmdExit->click();  // refused: the choice is given up
  }

  void Answer(FrmOpenSave* window) {
    ++openDialogs;
    if (chosenFiles.empty()) {
      window->reject();
      return;
    }
    QFileInfo file(chosenFiles.front());
    chosenFiles.pop_front();
    const auto& studies = window->studies();
    for (size_t row = 0; row < studies.size(); ++row) {
      if (QString::fromStdString(studies[row].path()) != file.absoluteFilePath()) continue;
      window->LstStudies->setCurrentRow(static_cast<int>(row));
      window->CmdOpenSave->click();
      if (window->isVisible()) window->reject();
      return;
    }
    pending_ = file.absoluteFilePath();
    window->CmdClassic->click();
  }

  QString pending_;  // chosen in the open-by-title window, picked in the study-file dialog
};

// A double click with the left button, delivered to the widget itself.
inline void DoubleClick(QWidget* widget) {
  const QPointF at(2, 2);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

class ShellFixture {
 public:
  ShellFixture() {
    std::filesystem::copy(FLUMEN_DATA_OUT, dir.path(), std::filesystem::copy_options::recursive);
    context.presenter = &presenter;
    context.programFolder = QString::fromStdString(dir.path().string());
    context.state.ProgramFolder = dir.path().string() + "/";
    settings.splashSeconds = 0;
    // No outside program ever starts from a test: the viewers only record what they were given.
    settings.viewers.document = [this](const QString& file) {
      documentsShown << file;
      return viewersStart;
    };
    settings.viewers.textFile = [this](const std::string&, const QString& file) {
      textFilesShown << file;
      return viewersStart;
    };
  }

  // Title, then the start form.
  bool Start() {
    shell = std::make_unique<FlumenProgram>(context, settings);
    if (!shell->Main()) return false;
    return QTest::qWaitFor([this] { return shell->startForm() != nullptr; }, 5000);
  }

  // Chooses the kind and presses Cmd_Go.
  void Go(bool closed) {
    FrmStart* start = shell->startForm();
    start->findChild<QRadioButton*>(closed ? "Opt_Closed" : "Opt_Open")->click();
    start->findChild<QPushButton*>("Cmd_Go")->click();
  }

  // The kind chosen on the start form, then the example study of that kind opened through the
  // main menu's open command, as a user opens it; the main menu, none when it did not open.
  FrmBsMnu* OpenExample(bool closed) {
    Go(closed);
    FrmBsMnu* menu = shell->mainMenu();
    if (!menu) return nullptr;
    const char* example = closed ? "PFILES/Thermansi-Katoikias.PCK" : "PFILES/Ydreusi-Polykatoikias.PCA";
    chosenFiles.push_back(QString::fromStdString(File(example).string()));
    menu->Cmd_Open->click();
    return menu;
  }

  // Presses a button of the next modal window as soon as it shows.
  static void AnswerNextModal(const QString& button) {
    QTimer::singleShot(0, [button] {
      QWidget* modal = QApplication::activeModalWidget();
      QVERIFY2(modal, "no modal window");
      auto* b = modal->findChild<QPushButton*>(button);
      QVERIFY2(b, qPrintable(button));
      b->click();
    });
  }

  StudyState& state() { return context.state; }
  std::filesystem::path File(const std::string& name) const { return dir / name; }

  TempFolder dir;
  ScriptedPresenter presenter;
  AppContext context;
  ShellSettings settings;
  StudyFileAnswers studyFiles;
  std::deque<QString>& chosenFiles = studyFiles.chosenFiles;
  int& saveDialogs = studyFiles.saveDialogs;
  int& openDialogs = studyFiles.openDialogs;
  QStringList documentsShown, textFilesShown;
  bool viewersStart = true;  // whether the outside viewers could start
  std::unique_ptr<FlumenProgram> shell;
};

}  // namespace flumen::testing
