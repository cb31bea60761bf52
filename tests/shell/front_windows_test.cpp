// Every window of Flumen, opened as a user opens it (a button, a menu of the menu bar, a key, a
// double click), stays in front of the window it was opened from on a desktop with a stacking
// window manager, and comes up as the active window; after the save question and its dialog the
// window worked in is back in front. The general data take typing in their first box at once.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <functional>

#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "results/FrmRes_Sheet.h"
#include "results/results_windows.h"
#include "sheets/FrmData_Sheet.h"
#include "sheets/sheets_windows.h"
#include "front_window.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::DoubleClick;
using flumen::testing::FrontCheck;
using flumen::testing::kActivationWaitMs;
using flumen::testing::ShellFixture;
using flumen::testing::Shown;
using flumen::testing::StackingFault;

namespace {

const QString kFrame = QStringLiteral("MDIForm1");

// The button of a shown window pressed, as a click does.
void Press(const QString& window, const char* button) {
  QWidget* w = Shown(window);
  QVERIFY2(w, qPrintable(window));
  auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(button));
  QVERIFY2(b, button);
  b->click();
}

// An item of a window's menu bar chosen with the mouse: its menu opened from the bar, then the
// item clicked in it.
void ChooseFromMenuBar(const QString& window, const char* item) {
  QWidget* w = Shown(window);
  QVERIFY2(w, qPrintable(window));
  auto* action = w->findChild<QAction*>(QString::fromLatin1(item));
  QVERIFY2(action, item);
  QMenuBar* bar = w->findChild<QMenuBar*>();
  QVERIFY(bar);
  QMenu* menu = nullptr;
  for (QObject* holder : action->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(holder)) menu = m;
  QVERIFY2(menu, item);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// The program started as a user starts it, with an example study opened through the menu.
struct Program : ShellFixture {
  explicit Program(bool closed = true) {
    QVERIFY(Start());
    menu = OpenExample(closed);
    QVERIFY(menu);
    QVERIFY(state().ResultsValid);
    presenter.shown.clear();
    // From here on the test answers the study-file windows itself.
    studyFiles.enabled = false;
  }
  FrmBsMnu* menu = nullptr;
};

// How a user opens one window, and the window it must stay over.
struct Opening {
  const char* row;
  const char* window;
  const char* opener;
  bool closedStudy;
  std::function<void(Program&)> open;
};

const QString kMenu = QStringLiteral("FrmBsMnu");
const QString kGrid = QStringLiteral("FrmRes_Sheet");
const QString kForm = QStringLiteral("FrmRes");

// The results grid, then its row of section 1 chosen on the size column.
void ResultsOnFirstSize(Program& p) {
  Press(kMenu, "Cmd_Res");
  p.shell->results().grid()->fpSpread1->setActiveCell(1, FrmRes_Sheet::kSize);
}

const std::vector<Opening>& Openings() {
  static const std::vector<Opening> rows = {
      {"general data, button", "FrmIntro", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_GenData"); }},
      {"general data, menu bar", "FrmIntro", "MDIForm1", true, [](Program&) { ChooseFromMenuBar(kMenu, "Mnu_DataG"); }},
      {"fluid library", "FrmLiquid", "MDIForm1", true, [](Program&) { Press(kMenu, "CmdLiquid"); }},
      {"study folder", "FrmFF", "MDIForm1", true, [](Program&) { Press(kMenu, "CmdFF"); }},
      {"version box", "FrmVers", "MDIForm1", true, [](Program& p) { DoubleClick(p.menu->Label1); }},
      {"current-file box", "FrmCurFL", "MDIForm1", true, [](Program& p) { DoubleClick(p.menu->Image1); }},
      {"text-editor choice", "FrmEditor", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Nodes"); }},
      {"error list", "FrmError", "MDIForm1", true,
       [](Program& p) {
         // A section ending at a node nothing starts from.
         flumen::testing::ChangeRecords<SectionRecord>(workfile::kSections, [](std::vector<SectionRecord>& sections) {
           sections[2].Name = MakeSectionName(TrimBlanks(sections[2].Name.substr(0, 3)), "99");
         })(p.dir);
         DoubleClick(p.menu->Image1);
         Shown(QStringLiteral("FrmCurFL"))->findChild<QAction*>(QStringLiteral("mnuActs_CheckNames"))->trigger();
       }},
      {"results, button", "FrmRes_Sheet", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Res"); }},
      {"results, menu bar", "FrmRes_Sheet", "MDIForm1", true, [](Program&) { ChooseFromMenuBar(kMenu, "Mnu_Results"); }},
      {"calculation, button", "FrmRes_Sheet", "MDIForm1", true,
       [](Program& p) {
         p.presenter.Queue(MessageReply::Yes);  // calculate again
         Press(kMenu, "Cmd_Calc");
       }},
      {"calculation, menu bar", "FrmRes_Sheet", "MDIForm1", true,
       [](Program& p) {
         p.presenter.Queue(MessageReply::Yes);
         ChooseFromMenuBar(kMenu, "Mnu_Mean");
       }},
      {"section results", "FrmRes", "MDIForm1", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         Press(kGrid, "SSCommand1");
       }},
      {"pump summary", "FrmResGn", "MDIForm1", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         Press(kGrid, "SSCommand1");
         Press(kForm, "CmdPump");
       }},
      {"go-to list", "FrmGoTo", "FrmRes", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         Press(kGrid, "SSCommand1");
         Press(kForm, "CmdGoTo");
       }},
      {"available sizes", "FrmAvaiD", "MDIForm1", true,
       [](Program& p) {
         ResultsOnFirstSize(p);
         Press(kGrid, "CmdChD");
       }},
      {"mass size change", "FrmChang", "MDIForm1", true,
       [](Program& p) {
         ResultsOnFirstSize(p);
         Press(kGrid, "CmdNewD");
       }},
      {"quantities", "FrmStatS", "MDIForm1", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         Press(kGrid, "CmdExar");
       }},
      {"winter", "FrmWinter", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Winter"); }},
      {"action choice", "FrmWhat", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Sect"); }},
      {"section editor", "FrmData", "MDIForm1", true,
       [](Program&) {
         Press(kMenu, "Cmd_Sect");
         Press(QStringLiteral("FrmWhat"), "SSCommand1");
       }},
      {"tee picker", "FrmTauCross", "MDIForm1", true,
       [](Program&) {
         Press(kMenu, "Cmd_Sect");
         Press(QStringLiteral("FrmWhat"), "SSCommand1");
         Press(QStringLiteral("FrmData"), "Cmd_Tau");
       }},
      {"unit editor", "FrmSoma", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Somata"); }},
      {"new-values dialog", "FrmF12", "FrmSoma", true,
       [](Program&) {
         Press(kMenu, "Cmd_Somata");
         QTest::keyClick(Shown(QStringLiteral("FrmSoma"))->focusWidget(), Qt::Key_Control, Qt::AltModifier);
       }},
      {"outlet editor", "FrmYpodo", "MDIForm1", false, [](Program&) { Press(kMenu, "Cmd_Somata"); }},
      {"method choice", "FrmCalcs", "MDIForm1", false,
       [](Program& p) {
         // Another pipe kind: the results must be calculated anew.
         p.menu->Cbo_PipeKind->setCurrentIndex((p.menu->Cbo_PipeKind->currentIndex() + 1) % p.menu->Cbo_PipeKind->count());
         p.menu->Cbo_PipeKind_Click(p.menu->Cbo_PipeKind->currentIndex());
         Press(kMenu, "Cmd_Calc");
       }},
      {"section grid", "FrmData_Sheet", "MDIForm1", true,
       [](Program& p) {
         p.menu->ChkDataKind->click();
         Press(kMenu, "Cmd_Sect");
       }},
      {"grid tee picker", "FrmTauCross_S", "MDIForm1", true,
       [](Program& p) {
         p.menu->ChkDataKind->click();
         Press(kMenu, "Cmd_Sect");
         Press(QStringLiteral("FrmData_Sheet"), "Cmd_Tau");
       }},
      {"study-file dialog", "FrmFileOS", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Save"); }},
      {"open by title", "FrmOpenSave", "MDIForm1", true,
       [](Program& p) {
         p.presenter.Queue(MessageReply::Yes);  // open another study
         Press(kMenu, "Cmd_Open");
       }},
      {"recent files", "FrmRecFiles_S", "MDIForm1", true,
       [](Program&) { ChooseFromMenuBar(kMenu, "Mnu_RecentFiles"); }},
      {"copy tool", "FrmCopy", "MDIForm1", true, [](Program&) { Press(kMenu, "CmdCopyFiles"); }},
      {"print route", "FrmXLorNOT", "MDIForm1", true, [](Program&) { ChooseFromMenuBar(kMenu, "Mnu_PrintD"); }},
      {"print dialog", "FrmPRNR1", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_PrnData"); }},
      {"author register", "FrmCLient", "FrmPRNR1", true,
       [](Program&) {
         Press(kMenu, "Cmd_PrnData");
         Press(QStringLiteral("FrmPRNR1"), "Cmd_Client");
       }},
  };
  return rows;
}

}  // namespace

class FrontWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qApp->setQuitOnLastWindowClosed(false); }

  void everyWindowOpensInFrontOfItsOpener_data() {
    QTest::addColumn<int>("row");
    for (size_t k = 0; k < Openings().size(); ++k) QTest::newRow(Openings()[k].row) << int(k);
  }

  // The window manager is told the window belongs over its opener (a click on the frame, its
  // menus or the main menu never hides it), and the window takes the focus as it opens.
  void everyWindowOpensInFrontOfItsOpener() {
    QFETCH(int, row);
    const Opening& opening = Openings()[row];
    Program p(opening.closedStudy);
    FrontCheck check(QString::fromLatin1(opening.window), QString::fromLatin1(opening.opener));
    opening.open(p);
    QTRY_VERIFY2_WITH_TIMEOUT(check.done(), opening.window, kActivationWaitMs * 2);
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
    QVERIFY2(check.active(), opening.window);
  }

  // The section grid holds an edit; the frame's close box asks to save, Yes opens the save
  // dialog, and its close box keeps the program: the grid is back in front, active.
  void theWindowWorkedInIsBackAfterTheSaveDialog() {
    Program p;
    p.menu->ChkDataKind->click();
    Press(kMenu, "Cmd_Sect");
    QWidget* grid = Shown(QStringLiteral("FrmData_Sheet"));
    QVERIFY(grid);
    p.shell->sheets().grid()->fpSpread1->setText(2, 4, QStringLiteral("77"));
    p.shell->frame()->activateWindow();  // the user clicked the frame
    QTRY_COMPARE(QApplication::activeWindow(), p.shell->frame());
    p.presenter.Queue(MessageReply::Yes);
    FrontCheck saveDialog(QStringLiteral("FrmFileOS"), kFrame);
    p.shell->frame()->close();
    QVERIFY(saveDialog.done());
    QVERIFY2(saveDialog.fault().isEmpty(), qPrintable(saveDialog.fault()));
    QVERIFY(p.shell->frame()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), grid);
    const QString fault = StackingFault(grid, p.shell->frame());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // The general data open with the focus in the temperature box: digits typed at once go there.
  void theGeneralDataTakeTypingInTheirFirstBox() {
    Program p;
    Press(kMenu, "Cmd_GenData");
    QWidget* intro = Shown(QStringLiteral("FrmIntro"));
    QVERIFY(intro);
    QTRY_COMPARE(QApplication::activeWindow(), intro);
    auto* temperature = intro->findChild<QLineEdit*>(QStringLiteral("Text4"));
    QCOMPARE(QApplication::focusWidget(), temperature);
    QTRY_COMPARE(temperature->selectedText(), temperature->text());  // the example's temperature
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("65"));
    QCOMPARE(temperature->text(), QStringLiteral("65"));
    // Tab goes on through the values (the example has a boiler section), the pipe kinds last.
    for (const char* next : {"Text6", "ChkChiller", "Text8", "Cmd_Back", "CboPipes", "Text4"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
  }
};

QTEST_MAIN(FrontWindowsTest)
#include "front_windows_test.moc"
