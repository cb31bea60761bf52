// Leaving the program, or the study, from any window: the frame's close box and the menu's exit
// with the section grid, the results grid, the section form, the unit editor or an open study's
// outlet editor open, answered Yes, No and Cancel; every window a child window of the frame; a new study asks whenever the
// exit would.
#include <QCheckBox>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QTimer>

#include "common/file_io.h"
#include "common/records.h"
#include "common/ui/numeric_line_edit.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "entry/FrmData.h"
#include "entry/FrmSoma.h"
#include "entry/FrmWhat.h"
#include "entry/FrmYpodo.h"
#include "entry/entry_windows.h"
#include "results/FrmRes_Sheet.h"
#include "results/FrmWinter.h"
#include "results/results_windows.h"
#include "sheets/FrmData_Sheet.h"
#include "sheets/sheets_windows.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::ShellFixture;

namespace {

const char kKept[] = "PFILES/Kept.PCK";
const char kOpenKept[] = "PFILES/Kept.PCA";
constexpr float kEditedLength = 77.0f;  // m, typed over the length of section 2 (or 1)
constexpr float kEditedFlow = 1234.0f;  // l/h, typed over the flow of the first unit or outlet
constexpr int kLoopGuardMs = 10000;     // a loop still running then has not ended
constexpr int kLoopNotEnded = 99;

// The closed example study, or the open one, opened through the menu, as a user opens it.
struct Program : ShellFixture {
  explicit Program(bool closed = true) {
    QVERIFY(Start());
    menu = OpenExample(closed);
    QVERIFY(menu);
    QVERIFY(state().ResultsValid);
    QVERIFY(!state().DataChanged);
    presenter.shown.clear();
  }

  // The window a user works in, opened from the menu and given one edit that only it holds.
  QWidget* OpenWithEdit(const QString& window) {
    if (window == "grid") {
      menu->ChkDataKind->setChecked(true);
      menu->Cmd_Sect->click();
      FrmData_Sheet* grid = shell->sheets().grid();
      grid->fpSpread1->setText(2, 4, QStringLiteral("77"));
      return grid;
    }
    if (window == "form") {
      menu->Cmd_Sect->click();
      shell->entry().actionChoice()->SSCommand1->click();
      FrmData* form = shell->entry().dataForm();
      form->Txt2->setText(QStringLiteral("77"));
      return form;
    }
    if (window == "units" || window == "outlets") {
      menu->Cmd_Somata->click();
      if (window == "units") return StoreFirstFlow(shell->entry().unitEditor());
      return StoreFirstFlow(shell->entry().outletEditor());
    }
    // The results hold no edit of their own: the change was made before they were opened.
    state().DataChanged = true;
    menu->Cmd_Res->click();
    return shell->results().grid();
  }

  // The unit or outlet editor's first flow typed over and stored with Next.
  template <class Editor>
  static QWidget* StoreFirstFlow(Editor* editor) {
    editor->Text3->setText(QStringLiteral("1234"));
    editor->SSCmdNext->click();
    return editor;
  }

  // The user's way out: the frame's close box, or the menu's exit and then the start form's.
  void Leave(const QString& road) {
    if (road == "frame") {
      shell->frame()->close();
      return;
    }
    menu->Mnu_Exit->trigger();
    if (StartShown()) shell->startForm()->findChild<QPushButton*>(QStringLiteral("Cmd_Exit"))->click();
  }

  bool StartShown() const { return shell->startForm() && shell->startForm()->parentWidget()->isVisible(); }
  bool LockFree() const {
    QLockFile lock(context.programFolder + QStringLiteral("/flumen.lock"));
    return lock.tryLock(0);
  }
  std::vector<std::string> WorkFilesLeft() const {
    std::vector<std::string> left;
    for (const std::string& name : WorkFileNames())
      if (std::filesystem::exists(File(name))) left.push_back(name);
    return left;
  }

  FrmBsMnu* menu = nullptr;
};

// The event loop of the program runs `leave`; the exit code, or kLoopNotEnded when the loop was
// still running long after.
int RunLoop(std::function<void()> leave) {
  QTimer::singleShot(0, std::move(leave));
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kLoopNotEnded); });
  guard.start(kLoopGuardMs);
  return QApplication::exec();
}

// Flumen started again on the folder: the start form, then straight to the main menu with no
// unfinished study offered.
void StartsAgainClean(const Program& first) {
  ScriptedPresenter presenter;
  AppContext context;
  context.presenter = &presenter;
  context.programFolder = first.context.programFolder;
  context.state.ProgramFolder = first.context.state.ProgramFolder;
  ShellSettings settings;
  settings.splashSeconds = 0;
  FlumenProgram again(context, settings);
  QVERIFY(again.Main());
  QVERIFY(QTest::qWaitFor([&again] { return again.startForm() != nullptr; }, 5000));
  again.startForm()->findChild<QPushButton*>(QStringLiteral("Cmd_Go"))->click();
  QVERIFY(again.mainMenu());
  QVERIFY(presenter.shown.empty());
  QVERIFY(!std::filesystem::exists(first.File(workfile::kSections)));
}

// The section records of a saved study's main file.
std::vector<SectionRecord> SavedSections(const Program& p, const char* study) {
  std::vector<SectionRecord> sections;
  RecordFile<SectionRecord>(p.File(study)).ReadAll(sections);
  return sections;
}

}  // namespace

class LeavingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qApp->setQuitOnLastWindowClosed(false); }

  void leavingFromAWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("reply");
    for (const char* window : {"grid", "results", "form", "units", "outlets"})
      for (const char* road : {"frame", "menu"})
        for (MessageReply reply : {MessageReply::Yes, MessageReply::No, MessageReply::Cancel})
          QTest::addRow("%s, %s, %s", window, road,
                        reply == MessageReply::Yes ? "Yes" : reply == MessageReply::No ? "No" : "Cancel")
              << window << road << int(reply);
  }

  // One question covers the edit the window holds; Yes saves it and ends, No ends and leaves no
  // working file (nothing the next start could revive), Cancel keeps everything with the window
  // in front. An ending ends the event loop, frees the lock, and Flumen starts again.
  void leavingFromAWindow() {
    QFETCH(QString, window);
    QFETCH(QString, road);
    QFETCH(int, reply);
    const bool openStudy = window == "outlets";
    const char* kept = openStudy ? kOpenKept : kKept;
    Program p(!openStudy);
    QWidget* open = p.OpenWithEdit(window);
    QVERIFY(open && open->isVisible());
    QVERIFY(!p.LockFree());
    const std::string sectionsBefore = p.dir.ReadBytes(workfile::kSections);
    const std::string unitsBefore = p.dir.ReadBytes(workfile::kUnits);
    p.presenter.shown.clear();
    p.presenter.Queue(static_cast<MessageReply>(reply));
    if (reply == int(MessageReply::Yes)) p.chosenFiles.push_back(QString::fromStdString(p.File(kept).string()));

    if (reply == int(MessageReply::Cancel)) {
      // The user clicked the frame (its close box) or the menu: the window went behind it.
      p.shell->frame()->activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), p.shell->frame());
      p.Leave(road);
      QCOMPARE(p.presenter.Codes(), std::vector<int>{130});
      QTRY_COMPARE(QApplication::activeWindow(), open);
      QVERIFY(open->isVisible());
      QVERIFY(p.shell->frame()->isVisible());
      QCOMPARE(p.dir.ReadBytes(workfile::kSections), sectionsBefore);
      QCOMPARE(p.dir.ReadBytes(workfile::kUnits), unitsBefore);
      QVERIFY(!p.LockFree());
      return;
    }

    QCOMPARE(RunLoop([&p, road] { p.Leave(road); }), 0);
    std::vector<int> codes{130};
    if (reply == int(MessageReply::Yes)) codes.push_back(0);  // the word that the study was saved
    QCOMPARE(p.presenter.Codes(), codes);
    QVERIFY(!p.shell->frame()->isVisible());
    QCOMPARE(p.WorkFilesLeft(), std::vector<std::string>{});
    QVERIFY(p.LockFree());
    if (reply == int(MessageReply::Yes)) {
      const std::vector<SectionRecord> saved = SavedSections(p, kept);
      QVERIFY(saved.size() >= 2);
      if (window == "grid") QCOMPARE(saved[1].Length, kEditedLength);
      if (window == "form") QCOMPARE(saved[0].Length, kEditedLength);
      if (window == "units" || window == "outlets") {
        const std::vector<SectionRecord>::const_iterator unit = std::find_if(
            saved.begin(), saved.end(), [](const SectionRecord& r) { return r.WaterFlow == kEditedFlow; });
        QVERIFY(unit != saved.end());
      }
    }
    StartsAgainClean(p);
  }

  // The winter form leaves the main menu in use and holds the summer data apart: a new study
  // asks for them, and No gives them up with the winter form closed and the summer back.
  void aNewStudyAsksWhateverIsUnsaved_data() {
    QTest::addColumn<QString>("unsaved");
    QTest::addColumn<int>("reply");
    for (const char* unsaved : {"winter", "broken off"})
      for (MessageReply reply : {MessageReply::No, MessageReply::Cancel})
        QTest::addRow("%s, %s", unsaved, reply == MessageReply::No ? "No" : "Cancel") << unsaved << int(reply);
  }

  void aNewStudyAsksWhateverIsUnsaved() {
    QFETCH(QString, unsaved);
    QFETCH(int, reply);
    Program p;
    if (unsaved == "winter") {
      p.state().DataChanged = true;  // summer data changed before the winter form opened
      p.menu->Cmd_Winter->click();
      QVERIFY(p.shell->results().winter());
      QVERIFY(!p.state().DataChanged);
    } else {
      // Units entered in a study saved before it had any, then broken off with Ctrl+Shift+F4.
      std::filesystem::remove(p.File(workfile::kUnits));
      p.menu->Cmd_Somata->click();
      FrmSoma* units = p.shell->entry().unitEditor();
      units->Text1->setText(QStringLiteral("2"));
      units->Text3->setText(QStringLiteral("1234"));
      units->Text4->setText(QStringLiteral("500"));
      units->SSCmdNext->click();
      p.presenter.Queue(MessageReply::Yes);
      QTest::keyClick(static_cast<QWidget*>(units), Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
      QTRY_VERIFY(!p.shell->entry().unitEditor());
    }
    p.presenter.shown.clear();
    p.presenter.Queue(static_cast<MessageReply>(reply));
    p.menu->Cmd_New->click();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{130});
    const bool kept = reply == int(MessageReply::Cancel);
    QCOMPARE(std::filesystem::exists(p.File(workfile::kSections)), kept);
    QCOMPARE(p.menu->TxtThema->isVisibleTo(p.menu), !kept);
    if (unsaved == "winter") {
      QCOMPARE(p.shell->results().winter() != nullptr, kept);
      QCOMPARE(p.state().WinterMode, kept);
    }
  }

  // Every window stays in front of the frame: a child window of it, so a click on the frame's
  // background never hides it.
  void everyWindowIsAChildWindowOfTheFrame() {
    Program p;
    auto checkOpenWindows = [&p] {
      QTest::qWait(0);
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == p.shell->frame()) continue;
        QWidget* over = w->parentWidget();
        while (over && over != p.shell->frame()) over = over->parentWidget();
        QVERIFY2(over, qPrintable(w->objectName()));
      }
    };
    p.menu->ChkDataKind->setChecked(true);
    p.menu->Cmd_Sect->click();
    p.shell->sheets().grid()->Cmd_Tau->click();
    QVERIFY(p.shell->sheets().teePicker());
    checkOpenWindows();
    p.shell->sheets().grid()->CmdShift_F12->click();
    FrmData* form = p.shell->entry().dataForm();
    QVERIFY(form);
    form->Cmd_Tau->click();
    QVERIFY(p.shell->entry().teePicker());
    p.shell->entry().ShowCurrentFile();
    checkOpenWindows();
    form->Cmd_End->click();
    p.menu->Cmd_Somata->click();
    QVERIFY(p.shell->entry().unitEditor());
    checkOpenWindows();
    p.shell->entry().unitEditor()->Unload();
    p.menu->Cmd_Res->click();
    p.menu->Cmd_GenData->click();
    checkOpenWindows();
  }
};

QTEST_MAIN(LeavingTest)
#include "leaving_test.moc"
