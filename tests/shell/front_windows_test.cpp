// Every window of Flumen, opened as a user opens it (a button, a menu of the menu bar, a key, a
// double click) from each window that opens it, stays in front of the window it was opened from
// on a desktop with a stacking window manager, and comes up as the active window; a message box,
// one that follows another at once included, belongs to the window worked in; after the boxes, the
// save question and its dialog, and after a restore from minimised, that window has the keys.
// The general data and the results take typing at once.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <deque>
#include <functional>

#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/qt_presenter.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "results/FrmAvaiD.h"
#include "results/FrmRes.h"
#include "results/FrmRes_Sheet.h"
#include "results/results_windows.h"
#include "sheets/FrmData_Sheet.h"
#include "sheets/sheets_windows.h"
#include "shell/MDIForm1.h"
#include "studyfiles/FrmFileOS.h"
#include "studyfiles/folder_lists.h"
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

// The shown window of that name once it is the active window, as a user finds a window before
// working in it (a click on it makes it so); none when it never becomes active.
QWidget* Active(const QString& name) {
  QWidget* w = nullptr;
  QTest::qWaitFor([&] {
    w = Shown(name);
    return w && QApplication::activeWindow() == w->window();
  }, kActivationWaitMs);
  return w && QApplication::activeWindow() == w->window() ? w : nullptr;
}

// The button of a shown window pressed, as a click does.
void Press(const QString& window, const char* button) {
  QWidget* w = Active(window);
  QVERIFY2(w, qPrintable(window + QStringLiteral(" is not the active window")));
  auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(button));
  QVERIFY2(b, button);
  b->click();
}

// An item of a window's menu bar chosen with the mouse: its menu opened from the bar, then the
// item clicked in it.
void ChooseFromMenuBar(const QString& window, const char* item) {
  QWidget* w = Active(window);
  QVERIFY2(w, qPrintable(window + QStringLiteral(" is not the active window")));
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

// What the user does in a window once that window, still to open (a modal one, say), is active.
void OnceActive(const QString& window, std::function<void(QWidget*)> act) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [poll, window, act] {
    QWidget* w = Shown(window);
    if (!w || QApplication::activeWindow() != w) return;
    poll->deleteLater();
    poll->stop();
    act(w);
  });
  poll->start(10);
}

// The button of a window pressed once that window is active.
void PressOnceActive(const QString& window, const char* button) {
  OnceActive(window, [button](QWidget* w) {
    if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(button))) b->click();
  });
}

// A key typed in the active window of that name.
void Key(const QString& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* w = Active(window);
  QVERIFY2(w, qPrintable(window + QStringLiteral(" is not the active window")));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, key, modifiers);
}

// A double click on a part of the active window of that name.
void DoubleClickOn(const QString& window, const char* part) {
  QWidget* w = Active(window);
  QVERIFY2(w, qPrintable(window + QStringLiteral(" is not the active window")));
  QWidget* target = part ? w->findChild<QWidget*>(QString::fromLatin1(part)) : w;
  QVERIFY2(target, part);
  DoubleClick(target);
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
    // The closed dialog hands the keys back to the frame, as a window manager does.
    shell->frame()->activateWindow();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == shell->frame(); }, kActivationWaitMs));
  }
  // Another pipe kind: the results must be calculated anew, without a question.
  void ChangeData() {
    menu->Cbo_PipeKind->setCurrentIndex((menu->Cbo_PipeKind->currentIndex() + 1) % menu->Cbo_PipeKind->count());
    menu->Cbo_PipeKind_Click(menu->Cbo_PipeKind->currentIndex());
  }
  FrmBsMnu* menu = nullptr;
};

// How a user opens one window, and the window it must stay over: the window it was opened from,
// or the frame when that window went as this one came (the twin views of the results, the
// action choice before the section editor, the open-by-title window before the study-file
// dialog).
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
const QString kEditor = QStringLiteral("FrmData");
const QString kSectionGrid = QStringLiteral("FrmData_Sheet");

// The results grid, then its row of section 1 chosen on the size column.
void ResultsOnFirstSize(Program& p) {
  Press(kMenu, "Cmd_Res");
  QVERIFY(Active(kGrid));
  p.shell->results().grid()->fpSpread1->setActiveCell(1, FrmRes_Sheet::kSize);
}

// The section results form, reached from the results grid.
void SectionResults(Program&) {
  Press(kMenu, "Cmd_Res");
  Press(kGrid, "SSCommand1");
}

void SectionEditor(Program&) {
  Press(kMenu, "Cmd_Sect");
  Press(QStringLiteral("FrmWhat"), "SSCommand1");
}

void SectionGrid(Program& p) {
  p.menu->ChkDataKind->click();
  Press(kMenu, "Cmd_Sect");
}

const std::vector<Opening>& Openings() {
  static const std::vector<Opening> rows = {
      // The frame's own windows.
      {"general data, button", "FrmIntro", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_GenData"); }},
      {"general data, menu bar", "FrmIntro", "MDIForm1", true, [](Program&) { ChooseFromMenuBar(kMenu, "Mnu_DataG"); }},
      {"fluid library", "FrmLiquid", "MDIForm1", true, [](Program&) { Press(kMenu, "CmdLiquid"); }},
      {"study folder", "FrmFF", "MDIForm1", true, [](Program&) { Press(kMenu, "CmdFF"); }},
      {"version box", "FrmVers", "MDIForm1", true, [](Program&) { DoubleClickOn(kMenu, "Label1"); }},
      {"version box, section results", "FrmVers", "FrmRes", true,
       [](Program& p) {
         SectionResults(p);
         DoubleClickOn(kForm, nullptr);
       }},
      {"version box, section editor", "FrmVers", "FrmData", true,
       [](Program& p) {
         SectionEditor(p);
         DoubleClickOn(kEditor, nullptr);
       }},
      {"current-file box", "FrmCurFL", "MDIForm1", true, [](Program&) { DoubleClickOn(kMenu, "Image1"); }},
      {"current-file box, general data", "FrmCurFL", "FrmIntro", true,
       [](Program&) {
         Press(kMenu, "Cmd_GenData");
         DoubleClickOn(QStringLiteral("FrmIntro"), "Image1");
       }},
      {"text-editor choice", "FrmEditor", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Nodes"); }},
      {"text-editor choice, results", "FrmEditor", "FrmRes_Sheet", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         Press(kGrid, "Cmd_Nodes");
       }},
      {"error list, current-file box", "FrmError", "FrmCurFL", true,
       [](Program& p) {
         // A section ending at a node nothing starts from.
         flumen::testing::ChangeRecords<SectionRecord>(workfile::kSections, [](std::vector<SectionRecord>& sections) {
           sections[2].Name = MakeSectionName(TrimBlanks(sections[2].Name.substr(0, 3)), "99");
         })(p.dir);
         DoubleClickOn(kMenu, "Image1");
         QWidget* box = Active(QStringLiteral("FrmCurFL"));
         QVERIFY(box);
         box->findChild<QAction*>(QStringLiteral("mnuActs_CheckNames"))->trigger();
       }},
      // The results, however the road to them.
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
      {"calculation of changed data, button", "FrmRes_Sheet", "MDIForm1", true,
       [](Program& p) {
         p.ChangeData();
         Press(kMenu, "Cmd_Calc");
       }},
      {"calculation of changed data, menu bar", "FrmRes_Sheet", "MDIForm1", true,
       [](Program& p) {
         p.ChangeData();
         ChooseFromMenuBar(kMenu, "Mnu_Mean");
       }},
      {"section results, results grid", "FrmRes", "MDIForm1", true, SectionResults},
      {"results grid, section results", "FrmRes_Sheet", "MDIForm1", true,
       [](Program& p) {
         SectionResults(p);
         Press(kForm, "SSCommand1");
       }},
      {"pump summary, section results", "FrmResGn", "FrmRes", true,
       [](Program& p) {
         SectionResults(p);
         Press(kForm, "CmdPump");
       }},
      {"go-to list, section results", "FrmGoTo", "FrmRes", true,
       [](Program& p) {
         SectionResults(p);
         Press(kForm, "CmdGoTo");
       }},
      {"go-to list, section editor", "FrmGoTo", "FrmData", true,
       [](Program& p) {
         SectionEditor(p);
         Key(kEditor, Qt::Key_F5);
       }},
      {"available sizes, results grid", "FrmAvaiD", "FrmRes_Sheet", true,
       [](Program& p) {
         ResultsOnFirstSize(p);
         Press(kGrid, "CmdChD");
       }},
      {"available sizes, section results", "FrmAvaiD", "FrmRes", true,
       [](Program& p) {
         SectionResults(p);
         Press(kForm, "CmdChD");
       }},
      {"mass size change, results grid", "FrmChang", "FrmRes_Sheet", true,
       [](Program& p) {
         ResultsOnFirstSize(p);
         Press(kGrid, "CmdNewD");
       }},
      {"mass size change, section results", "FrmChang", "FrmRes", true,
       [](Program& p) {
         SectionResults(p);
         Press(kForm, "CmdNewD");
       }},
      {"quantities, results grid", "FrmStatS", "FrmRes_Sheet", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         Press(kGrid, "CmdExar");
       }},
      {"quantities, section results", "FrmStatS", "FrmRes", true,
       [](Program& p) {
         SectionResults(p);
         Press(kForm, "CmdExar");
       }},
      {"print dialog, results grid", "FrmPRNR1", "FrmRes_Sheet", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         Press(kGrid, "CmdPrn");
       }},
      {"print dialog, results grid's menu bar", "FrmPRNR1", "FrmRes_Sheet", true,
       [](Program&) {
         Press(kMenu, "Cmd_Res");
         ChooseFromMenuBar(kGrid, "mnuPrinting_Res");
       }},
      {"print dialog, section results", "FrmPRNR1", "FrmRes", true,
       [](Program& p) {
         SectionResults(p);
         Press(kForm, "CmdPrn");
       }},
      {"winter", "FrmWinter", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Winter"); }},
      // The data entry.
      {"action choice", "FrmWhat", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Sect"); }},
      {"section editor, action choice", "FrmData", "MDIForm1", true, SectionEditor},
      {"tee picker, section editor", "FrmTauCross", "FrmData", true,
       [](Program& p) {
         SectionEditor(p);
         Press(kEditor, "Cmd_Tau");
       }},
      {"unit editor", "FrmSoma", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Somata"); }},
      {"new-values dialog, unit editor", "FrmF12", "FrmSoma", true,
       [](Program&) {
         Press(kMenu, "Cmd_Somata");
         Key(QStringLiteral("FrmSoma"), Qt::Key_Control, Qt::AltModifier);
       }},
      {"outlet editor", "FrmYpodo", "MDIForm1", false, [](Program&) { Press(kMenu, "Cmd_Somata"); }},
      {"method choice", "FrmCalcs", "MDIForm1", false,
       [](Program& p) {
         p.ChangeData();
         Press(kMenu, "Cmd_Calc");
       }},
      {"section grid", "FrmData_Sheet", "MDIForm1", true, SectionGrid},
      {"grid tee picker, section grid", "FrmTauCross_S", "FrmData_Sheet", true,
       [](Program& p) {
         SectionGrid(p);
         Press(kSectionGrid, "Cmd_Tau");
       }},
      // The study files.
      {"study-file dialog", "FrmFileOS", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_Save"); }},
      {"open by title", "FrmOpenSave", "MDIForm1", true,
       [](Program& p) {
         p.presenter.Queue(MessageReply::Yes);  // open another study
         Press(kMenu, "Cmd_Open");
       }},
      {"study-file dialog, open by title", "FrmFileOS", "MDIForm1", true,
       [](Program& p) {
         p.presenter.Queue(MessageReply::Yes);  // open another study
         PressOnceActive(QStringLiteral("FrmOpenSave"), "CmdClassic");
         Press(kMenu, "Cmd_Open");
       }},
      {"recent files", "FrmRecFiles_S", "MDIForm1", true,
       [](Program&) { ChooseFromMenuBar(kMenu, "Mnu_RecentFiles"); }},
      {"copy tool", "FrmCopy", "MDIForm1", true, [](Program&) { Press(kMenu, "CmdCopyFiles"); }},
      // The prints.
      {"print route", "FrmXLorNOT", "MDIForm1", true, [](Program&) { ChooseFromMenuBar(kMenu, "Mnu_PrintD"); }},
      {"print dialog", "FrmPRNR1", "MDIForm1", true, [](Program&) { Press(kMenu, "Cmd_PrnData"); }},
      {"author register, print dialog", "FrmCLient", "FrmPRNR1", true,
       [](Program&) {
         Press(kMenu, "Cmd_PrnData");
         Press(QStringLiteral("FrmPRNR1"), "Cmd_Client");
       }},
  };
  return rows;
}

// The program's own message boxes answered in turn as a user answers them, each once it is the
// active window; what each belongs to is noted as it is answered.
class BoxAnswers : public QObject {
 public:
  struct Box {
    QString text;
    QString parent;  // the window of its parent widget
    QString owner;   // the window its native window is transient for
  };
  explicit BoxAnswers(std::deque<QMessageBox::StandardButton> replies) : replies_(std::move(replies)) {
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(10);
  }
  std::vector<Box> boxes;

 private:
  static QString NameOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (window && w->windowHandle() == window) return w->objectName();
    return QStringLiteral("none");
  }

  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      clock_.invalidate();
      return;
    }
    if (!clock_.isValid()) clock_.start();
    if (QApplication::activeWindow() != box && clock_.elapsed() < kActivationWaitMs) return;
    clock_.invalidate();
    const QWidget* parent = box->parentWidget();
    boxes.push_back({box->text(), parent ? parent->window()->objectName() : QStringLiteral("none"),
                     NameOf(box->windowHandle()->transientParent())});
    QAbstractButton* reply = replies_.empty() ? nullptr : box->button(replies_.front());
    if (!replies_.empty()) replies_.pop_front();
    if (reply) reply->click();
    else box->reject();
  }

  std::deque<QMessageBox::StandardButton> replies_;
  QTimer poll_;
  QElapsedTimer clock_;
};

// A road to a box shown at once after another, and the window the user works in there: every box
// belongs to that window, and it has the keys after them when it stays.
struct BoxRoad {
  const char* row;
  QString workedIn;
  std::deque<QMessageBox::StandardButton> replies;
  int boxes;
  bool stays;
  std::function<void(Program&)> before;  // the windows reached, the answers still the test's own
  std::function<void(Program&)> ask;     // the command that asks
};

// The shown section's size replaced by the next one through the available diameters, the list
// closed.
void ReplaceFirstSize(Program& p, FrmAvaiD* sizes) {
  QVERIFY(sizes);
  sizes->fpSpread1->setActiveCell(sizes->fpSpread1->activeRow() + 1, 1);
  sizes->CmdReplace->click();
  sizes->Cmd_Close->click();
  QVERIFY(!p.shell->results().availableDiameters());
}

const std::vector<BoxRoad>& BoxRoads() {
  static const std::vector<BoxRoad> roads = {
      {"the save notice after the replace question", QStringLiteral("FrmFileOS"),
       {QMessageBox::Yes, QMessageBox::Ok}, 2, false, [](Program&) {},
       [](Program& p) {
         // The example's own name in its own folder: the file is there.
         const QString folder = QString::fromStdString(p.File("PFILES").string());
         OnceActive(QStringLiteral("FrmFileOS"), [folder](QWidget* w) {
           auto* dialog = static_cast<FrmFileOS*>(w);
           dialog->DirList->setPath(folder);
           dialog->TxtFileName->setText(QStringLiteral("Thermansi-Katoikias"));
           dialog->CmdOK->click();
         });
         Press(kMenu, "Cmd_Save");
       }},
      {"the kept sizes' notice after the leaving question", kGrid, {QMessageBox::Yes, QMessageBox::Ok}, 2, false,
       [](Program& p) {
         ResultsOnFirstSize(p);
         Press(kGrid, "CmdChD");
         ReplaceFirstSize(p, p.shell->results().availableDiameters());
         p.shell->results().grid()->activateWindow();  // the user clicks the grid
       },
       [](Program&) { Press(kGrid, "Cmd_Back"); }},
      {"question 306 after 304 answered No", kGrid, {QMessageBox::No, QMessageBox::No}, 2, true,
       [](Program& p) {
         SectionResults(p);
         QVERIFY(Active(kForm));
         p.shell->results().form()->mnuPUForm_ChCur->trigger();  // a size that waits
         ReplaceFirstSize(p, p.shell->results().availableDiameters());
         Press(kForm, "SSCommand1");
       },
       [](Program&) { Press(kGrid, "CmdExar"); }},
  };
  return roads;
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

  // The window manager is told the window belongs over its opener (a click on the opener, its
  // margin or its menus never hides it), and the window takes the focus as it opens.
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

  void aBoxAfterABoxBelongsToTheWindowWorkedIn_data() {
    QTest::addColumn<int>("row");
    for (size_t k = 0; k < BoxRoads().size(); ++k) QTest::newRow(BoxRoads()[k].row) << int(k);
  }

  // A box shown as the one before it closes, while the window manager has yet to hand the
  // activation on and no window is active, still belongs to the window the user works in (a box
  // of none stays in front of nothing), and that window has the keys after them.
  void aBoxAfterABoxBelongsToTheWindowWorkedIn() {
    QFETCH(int, row);
    const BoxRoad& road = BoxRoads()[row];
    Program p;
    road.before(p);
    QtPresenter presenter;
    p.context.presenter = &presenter;
    BoxAnswers answers(road.replies);
    road.ask(p);
    p.context.presenter = &p.presenter;
    QCOMPARE(int(answers.boxes.size()), road.boxes);
    for (const BoxAnswers::Box& box : answers.boxes) {
      QVERIFY2(box.parent == road.workedIn, qPrintable(box.parent + QStringLiteral(": ") + box.text));
      QVERIFY2(box.owner == road.workedIn, qPrintable(box.owner + QStringLiteral(": ") + box.text));
    }
    if (road.stays) QTRY_COMPARE(QApplication::activeWindow(), Shown(road.workedIn));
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

  // Changed data calculated from the menu bar: the results grid opens with the keys in its
  // results, and Down goes on to the next section.
  void theKeysReachTheResultsAfterTheMenuBarCalculation() {
    Program p;
    p.ChangeData();
    ChooseFromMenuBar(kMenu, "Mnu_Mean");
    QWidget* grid = Active(kGrid);
    QVERIFY(grid);
    auto* results = p.shell->results().grid()->fpSpread1;
    QTRY_COMPARE(QApplication::focusWidget(), results);
    const int row = results->activeRow();
    QTest::keyClick(results, Qt::Key_Down);
    QCOMPARE(results->activeRow(), row + 1);
  }

  // A window whose opener closes passes to the window that one belonged to: the quantities stay
  // in front of the frame once the results grid they were opened from has gone.
  void aWindowOutlivingItsOpenerStaysOverTheFrame() {
    Program p;
    Press(kMenu, "Cmd_Res");
    Press(kGrid, "CmdExar");
    QWidget* quantities = Active(QStringLiteral("FrmStatS"));
    QVERIFY(quantities);
    QString fault = StackingFault(quantities, Shown(kGrid));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    p.shell->results().UnloadGrid();
    QVERIFY(!Shown(kGrid));
    QVERIFY(quantities->isVisible());
    fault = StackingFault(quantities, p.shell->frame());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // Minimised and restored, the frame takes the keys from the window manager; they go back to
  // the section grid worked in, and a digit typed lands in its cell.
  void theWindowWorkedInHasTheKeysAfterARestore() {
    Program p;
    SectionGrid(p);
    QWidget* grid = Active(kSectionGrid);
    QVERIFY(grid);
    auto* cells = p.shell->sheets().grid()->fpSpread1;
    cells->setActiveCell(2, 4);
    cells->setFocus();
    MDIForm1* frame = p.shell->frame();
    frame->showMinimized();
    frame->showNormal();
    frame->activateWindow();  // as the window manager gives the restored window the keys
    QTest::qWait(100);        // and that has come
    QTRY_COMPARE(QApplication::activeWindow(), grid);
    QTRY_VERIFY(QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && cells->isAncestorOf(editor));
    QCOMPARE(editor->text(), QStringLiteral("7"));
    // A later click on the frame is the user's own: it keeps the keys.
    QTest::qWait(1100);
    frame->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), frame);
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), frame);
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
