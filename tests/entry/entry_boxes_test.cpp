// The action choice, the current-file box and its name check, and the general data refusing a
// boiler on a section the study does not have; all reached from the main menu.
#include <QCheckBox>
#include <QLabel>

#include <functional>

#include "entry_fixture.h"
#include "shell/FrmIntro.h"

using namespace flumen;
using flumen::testing::DoubleClick;
using flumen::testing::EntryStudy;

namespace {

// Finds a window by its object name among the visible top-level ones. A window that exists but is
// hidden counts as absent, so a null result also proves that a box did not open.
QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each one builds its own EntryStudy, so no
// mode flag, message or file passes from one test to the next.
class EntryBoxesTest : public QObject {
  Q_OBJECT
 private slots:
  void actionChoiceOpensTheEditorInTheChosenMode() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    f.state().SoundOn = true;
    f.menu->Cmd_Sect->click();
    FrmWhat* what = f.entry().actionChoice();
    QVERIFY(what);
    QCOMPARE(what->windowTitle(), QStringLiteral("ΕΠΙΛΟΓΗ ΕΝΕΡΓΕΙΑΣ"));
    QVERIFY(what->SSOption1->isChecked());
    // Opening the choice must not open the editor yet; that waits for the confirmation.
    QVERIFY(!f.data());
    // This menu entry only moves the choice to the second option. The OK entry below is what
    // confirms it and opens the editor.
    what->mnuActs_Cont->trigger();
    QVERIFY(what->SSOption2->isChecked());
    what->mnuActs_OK->trigger();
    QVERIFY(f.data());
    // Polled, because the window may go only after further events have run.
    QTRY_VERIFY(!f.entry().actionChoice());
    QVERIFY(f.state().ContinueEntryMode);
    QVERIFY(!f.state().ReviewMode);
    // The two flags tell which window the editor was reached from; exactly the data one is set
    // here.
    QVERIFY(f.state().GoToFromData);
    QVERIFY(!f.state().GoToFromResults);
  }

  // The choice by keyboard alone: the window opens with the focus on the chosen option, the
  // arrow keys choose, and Enter takes the action chosen.
  void enterTakesTheChosenAction() {
    // False keeps the option that is preselected, which gives ReviewMode. True presses Down once
    // to reach the second option, which gives ContinueEntryMode.
    for (const bool goOn : {false, true}) {
      EntryStudy f(true);
      f.WriteSections(flumen::testing::ClosedFive());
      f.menu->Cmd_Sect->click();
      FrmWhat* what = f.entry().actionChoice();
      QVERIFY(what);
      // The application's focus widget is that of the active window, so the test waits for the
      // activation before reading it.
      QTRY_COMPARE(QApplication::activeWindow(), what);
      QCOMPARE(QApplication::focusWidget(), what->SSOption1);
      if (goOn) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QCOMPARE(what->SSOption2->isChecked(), goOn);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY(f.data());
      QCOMPARE(f.state().ReviewMode, !goOn);
      QCOMPARE(f.state().ContinueEntryMode, goOn);
    }
  }

  void cancellingTheChoiceGoesBackToTheMenuAndChangesNoMode() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    // The menu's cancel, Esc and the close box leave alike.
    const std::function<void(FrmWhat*)> cancels[] = {
        [](FrmWhat* what) { what->mnuActs_Unload->trigger(); },
        [](FrmWhat* what) { QTest::keyClick(what->SSOption1, Qt::Key_Escape); },
        [](FrmWhat* what) { what->close(); },
    };
    // The three ways run on the same study, so each must leave the menu fit to open the choice
    // again in the next round.
    for (const auto& cancel : cancels) {
      f.menu->Cmd_Sect->click();
      FrmWhat* what = f.entry().actionChoice();
      QVERIFY(what);
      QApplication::setActiveWindow(what);
      QVERIFY(QTest::qWaitForWindowActive(what));
      cancel(what);
      QTRY_VERIFY(!f.entry().actionChoice());
      QVERIFY(!f.data());
      QVERIFY(!f.state().ReviewMode);
      QVERIFY(!f.state().ContinueEntryMode);
      QVERIFY(f.menu->parentWidget()->isVisible());
    }
    // Without a section file the choice creates none and the editor starts a first section.
    std::filesystem::remove(f.File(workfile::kSections));
    // Asked for through the registry, since the menu command skips the choice when the study has
    // no sections.
    f.registry().Show(QStringLiteral("FrmWhat"));
    QVERIFY(f.entry().actionChoice());
    f.entry().actionChoice()->SSCommand1->click();
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSections)));
    // Nothing to correct: the editor enters a first section.
    QVERIFY(f.data());
    // The choice was confirmed with its preselected option, which normally means review; without
    // sections that mode is not taken.
    QVERIFY(!f.state().ReviewMode);
    QCOMPARE(f.data()->Txt_aa->text(), QStringLiteral("1"));
  }

  void currentFileBoxShowsTheStudyFileAndChecksTheNames() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    StudyState& s = f.state();
    s.StudyFileName = "ΚΑΤΟΙΚΙΑ.PCK";
    // The blank at the end is deliberate: the box must show the folder without it.
    s.StudyFileFolder = "/home/mhx/Μελέτες ";
    s.StudyFileDate = "12/03/2024";
    s.StudyFileTime = "10:15";
    DoubleClick(f.menu->Image1);
    FrmCurFL* box = f.entry().currentFile();
    QVERIFY(box);
    QCOMPARE(box->Text2->text(), QStringLiteral("ΚΑΤΟΙΚΙΑ.PCK"));
    QCOMPARE(box->Text4->text(), QStringLiteral("/home/mhx/Μελέτες"));
    QCOMPARE(box->Text6->text(), QStringLiteral("12/03/2024"));
    QCOMPARE(box->Text8->text(), QStringLiteral("10:15"));

    // Set by hand so that the check has something to clear. ClosedFive has no open node, so the
    // check ends with message 23 and no error list.
    s.NamesCheckPending = true;
    box->Cmd_Names->click();
    QCOMPARE(f.presenter.Codes().back(), 23);
    QVERIFY(!s.NamesCheckPending);
    QVERIFY(!TopLevel("FrmError"));

    // A node that no section starts from: the findings open in the error list.
    f.WriteSections(flumen::testing::Network(true, {{"ANT", "1"}, {"1", "2"}, {"2", "9"}, {"2", "ANT"}}));
    const size_t shown = f.presenter.shown.size();
    box->mnuActs_CheckNames->trigger();
    // The count is unchanged: findings go to the error list and the error file, not to a message
    // box.
    QCOMPARE(f.presenter.shown.size(), shown);
    QVERIFY(TopLevel("FrmError"));
    QVERIFY(std::filesystem::exists(f.File(workfile::kErrors)));
    box->SSCommand1->click();
    QTRY_VERIFY(!f.entry().currentFile());
  }

  // The study has neither a file name nor sections here, so the double click must open no box.
  void currentFileBoxNeedsAStudyFileAndSections() {
    EntryStudy f(true);
    DoubleClick(f.menu->Image1);
    QVERIFY(!f.entry().currentFile());
  }

  // The study has five sections, so 7 is refused with message 400 and the stored value stays 0.
  // The limit itself is allowed: 5 is taken.
  void generalDataRefuseABoilerPastTheLastSection() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    f.menu->Cmd_GenData->click();
    FrmIntro* intro = qobject_cast<FrmIntro*>(TopLevel("FrmIntro"));
    QVERIFY(intro);
    auto* chiller = intro->findChild<QCheckBox*>(QStringLiteral("ChkChiller"));
    auto* boiler = intro->findChild<QLineEdit*>(QStringLiteral("Text8"));
    QVERIFY(chiller && boiler);
    chiller->click();
    boiler->setFocus();
    QTest::keyClicks(boiler, QStringLiteral("7"));
    // Emptied just before the command, so that the comparison below sees only the messages of this
    // one press.
    f.presenter.shown.clear();
    intro->findChild<QPushButton*>(QStringLiteral("Cmd_Back"))->click();
    QCOMPARE(f.presenter.Codes(), std::vector<int>{400});
    // The message must name the highest number allowed, here 5.
    QVERIFY(QString::fromStdString(f.presenter.shown.back().text).contains(QStringLiteral("< 5 >")));
    QCOMPARE(f.state().BoilerSection, 0);
    // The refusal leaves the form open with the 7 still in the box. Without selecting it first,
    // the new digit would be added to it instead of replacing it.
    boiler->selectAll();
    QTest::keyClicks(boiler, QStringLiteral("5"));
    intro->findChild<QPushButton*>(QStringLiteral("Cmd_Back"))->click();
    QCOMPARE(f.state().BoilerSection, 5);
  }
};

// Supplies main with a QApplication, which the windows need, and runs the slots of the class.
QTEST_MAIN(EntryBoxesTest)
#include "entry_boxes_test.moc"
