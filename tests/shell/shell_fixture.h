// A Flumen shell started on its own temporary program folder, with scripted answers.
#pragma once

#include <QApplication>
#include <QMdiArea>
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
#include "test_support.h"

namespace flumen::testing {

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
    settings.chooseStudyFile = [this](bool save, const QString&, const QString&) {
      ++(save ? saveDialogs : openDialogs);
      if (chosenFiles.empty()) return QString();
      QString next = chosenFiles.front();
      chosenFiles.pop_front();
      return next;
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
  std::deque<QString> chosenFiles;
  int saveDialogs = 0, openDialogs = 0;
  QStringList documentsShown, textFilesShown;
  bool viewersStart = true;  // whether the outside viewers could start
  std::unique_ptr<FlumenProgram> shell;
};

}  // namespace flumen::testing
