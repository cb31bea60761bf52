// The program as main builds it, used as a new user uses it: every main-menu command (button,
// menu item, pop-up item) opens one real window of its designed size that fits the screen, and
// its close box leaves the program usable; the close boxes of the start form, the main menu and
// the frame; the form keys wherever the focus is; the manual; Qt's own texts in Greek.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>

#include <fstream>

#include "app/window_registry.h"
#include "common/file_io.h"
#include "common/message_codes.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/ui/form_services.h"
#include "common/ui/qt_presenter.h"
#include "common/work_files.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::ShellFixture;

namespace {

const QSize kScreen(1366, 768);        // the smallest screen the program is laid out for, pixels
constexpr int kTitleBarAllowance = 60;  // the frame's and a window's title bars, pixels
const char kNotAvailable[] = "ΔΕΝ είναι ακόμη διαθέσιμη";

// Every live widget of that name: a program window, or a form inside the frame.
QList<QWidget*> Named(const QString& name) {
  QTest::qWait(0);  // windows closed a moment ago are gone
  QList<QWidget*> found;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name) found << w;
  return found;
}

// The program started as a user starts it, on the closed system, with the closed example study
// opened through the menu's open command.
struct Program : ShellFixture {
  explicit Program(bool withStudy = true) {
    QVERIFY(Start());
    if (withStudy) {
      menu = OpenExample(true);
      QVERIFY(menu);
      QVERIFY(state().ResultsValid);
      QCOMPARE(openDialogs, 1);
      openDialogs = 0;
    } else {
      Go(true);
      menu = shell->mainMenu();
      QVERIFY(menu);
    }
    presenter.shown.clear();
  }

  void Trigger(const QString& entry) {
    if (auto* button = menu->findChild<QPushButton*>(entry)) button->click();
    else if (auto* action = menu->findChild<QAction*>(entry)) action->trigger();
    else QFAIL(qPrintable(entry));
  }
  std::string LastText() const { return presenter.shown.empty() ? std::string() : presenter.shown.back().text; }
  bool MenuShown() const { return shell->mainMenu() && shell->mainMenu()->isVisible(); }
  bool StartShown() const { return shell->startForm() && shell->startForm()->parentWidget()->isVisible(); }

  FrmBsMnu* menu = nullptr;
};

// A window of at least its designed size, and that size fits the screen with its title bar.
void CheckWindowSize(QWidget* w) {
  QVERIFY2(w->isWindow(), qPrintable(w->objectName()));
  const QSize designed = w->sizeHint().expandedTo(w->minimumSize());
  QVERIFY2(w->width() >= designed.width() && w->height() >= designed.height(),
           qPrintable(QStringLiteral("%1: %2x%3 below %4x%5")
                          .arg(w->objectName())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(designed.width())
                          .arg(designed.height())));
  for (QSize size : {designed, w->size()})
    QVERIFY2(size.width() <= kScreen.width() && size.height() + kTitleBarAllowance <= kScreen.height(),
             qPrintable(QStringLiteral("%1: %2x%3").arg(w->objectName()).arg(size.width()).arg(size.height())));
  // Its title is never cut in the title bar.
  QVERIFY2(w->width() >= TitleBarWidth(w->windowTitle()), qPrintable(w->windowTitle()));
}

}  // namespace

class MenuWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void everyCommandOfTheMenu_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("outcome");  // a window's name, or what the command does instead
    const char* const rows[][2] = {
        {"Cmd_GenData", "FrmIntro"},        {"Mnu_DataG", "FrmIntro"},         {"Mnu_General", "FrmIntro"},
        {"mnuPUForm_Gen", "FrmIntro"},      {"CmdLiquid", "FrmLiquid"},        {"CmdFF", "FrmFF"},
        {"Cmd_Res", "FrmRes_Sheet"},        {"Mnu_Results", "FrmRes_Sheet"},   {"mnuPUForm_PresR", "FrmRes_Sheet"},
        {"Cmd_Calc", "FrmRes_Sheet"},       {"Mnu_Mean", "FrmRes_Sheet"},      {"mnuPUForm_Calc", "FrmRes_Sheet"},
        {"Cmd_Nodes", "FrmEditor"},         {"Cmd_Sect", "FrmWhat"},           {"Mnu_DataS", "FrmWhat"},
        {"grid:Cmd_Sect", "FrmData_Sheet"},
        {"Mnu_Sections", "FrmWhat"},        {"mnuPUForm_Sect", "FrmWhat"},      {"Cmd_Somata", "FrmSoma"},
        {"Mnu_Grilles", "FrmSoma"},         {"mnuPUForm_Som", "FrmSoma"},       {"Cmd_Winter", "FrmWinter"},
        {"Mnu_Avail", "FrmWinter"},         {"Cmd_PrnData", "FrmPRNR1"},       {"Cmd_PrnRes", "FrmPRNR1"},
        {"Mnu_PrintD", "route"},            {"Mnu_PrintR", "route"},           {"mnuPUForm_PrintD", "route"},
        {"mnuPUForm_PrintR", "route"},     {"CmdCopyFiles", "FrmCopy"},       {"Mnu_RecentFiles", "FrmRecFiles_S"},
        {"Cmd_Thema", "title"},             {"Mnu_Thema", "title"},            {"mnuPUForm_Thema", "title"},
        {"Cmd_New", "title"},               {"Mnu_New", "title"},              {"Cmd_Open", "open-dialog"},
        {"Mnu_Open", "open-dialog"},        {"mnuPUForm_Open", "open-dialog"}, {"Cmd_Save", "save-dialog"},
        {"Mnu_Save", "save-dialog"},        {"mnuPUForm_Save", "save-dialog"}, {"Cmd_Exit", "start"},
        {"Mnu_Exit", "start"},              {"CmdManual", "manual"},
    };
    for (const auto& row : rows) QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
  }

  void everyCommandOfTheMenu() {
    QFETCH(QString, entry);
    QFETCH(QString, outcome);
    Program p;
    // "grid:" first asks for the data in grids (the main menu's data-kind box).
    if (entry.startsWith(QStringLiteral("grid:"))) {
      p.menu->ChkDataKind->click();
      entry = entry.mid(5);
    }
    if (outcome == "open-dialog") {
      p.presenter.Queue(MessageReply::Yes);  // 135: open another study
      p.Trigger(entry);
      QCOMPARE(p.openDialogs, 1);
      QVERIFY(p.MenuShown());
      QVERIFY(p.state().ResultsValid);  // the dialog was cancelled: the study stays
      return;
    }
    if (outcome == "save-dialog") {
      p.Trigger(entry);
      QCOMPARE(p.saveDialogs, 1);
      QVERIFY(p.MenuShown());
      return;
    }
    for (int i = 0; i < 2; ++i) p.presenter.Queue(MessageReply::No);  // 190: show the old results
    if (outcome == "route") {
      // The choice of print route is modal: of its designed size, and its close box prints nothing.
      bool seen = false;
      QTimer::singleShot(0, [&seen] {
        QWidget* route = QApplication::activeModalWidget();
        QVERIFY(route && route->objectName() == QStringLiteral("FrmXLorNOT"));
        CheckWindowSize(route);
        seen = true;
        route->close();
      });
      p.Trigger(entry);
      QVERIFY(seen);
      QVERIFY(Named(QStringLiteral("FrmPRNR1")).isEmpty());
      QVERIFY(p.MenuShown());
      return;
    }
    p.Trigger(entry);
    if (outcome == "notice") {
      QVERIFY2(p.LastText().find(kNotAvailable) != std::string::npos, p.LastText().c_str());
      QVERIFY2(p.LastText().find("Frm") == std::string::npos, p.LastText().c_str());
      QVERIFY(p.MenuShown());
      return;
    }
    if (outcome == "title") {
      QVERIFY(p.menu->TxtThema->isVisible());
      QVERIFY(p.menu->CmdThemaOK->isVisible());
      return;
    }
    if (outcome == "start") {
      QTRY_VERIFY(!p.shell->mainMenu());
      QVERIFY(p.StartShown());
      return;
    }
    if (outcome == "manual") {
      QCOMPARE(p.documentsShown.size(), 1);
      QVERIFY(p.documentsShown[0].endsWith(QStringLiteral("Pipe.pdf")));
      QVERIFY(QFileInfo::exists(p.documentsShown[0]));
      QVERIFY(p.presenter.shown.empty());
      return;
    }

    // A window: real, visible, of its designed size, and one however often it is asked for.
    QList<QWidget*> windows = Named(outcome);
    QCOMPARE(windows.size(), 1);
    QWidget* window = windows[0];
    QVERIFY(window->isVisible());
    CheckWindowSize(window);
    p.Trigger(entry);
    QCOMPARE(Named(outcome).size(), 1);
    QCOMPARE(Named(outcome)[0], window);
    QVERIFY(window->isVisible());

    // Its close box leaves the main menu in use, the study as it was.
    const bool resultsValid = p.state().ResultsValid;
    window->close();
    QTRY_VERIFY(Named(outcome).isEmpty() || !Named(outcome)[0]->isVisible());
    QTRY_VERIFY(p.MenuShown());
    QVERIFY(p.StartShown() == false);
    QVERIFY(std::filesystem::exists(p.File(workfile::kSections)));
    QCOMPARE(p.state().ResultsValid, resultsValid);
    // Opening the print dialog fills a blank author line, a change of the study.
    if (outcome != QStringLiteral("FrmPRNR1")) QVERIFY(!p.state().DataChanged);
  }

  // The main menu and the start form fit the frame of a 1366x768 screen, title bars included.
  void theFrameFormsFitTheScreen() {
    Program p(false);
    for (QWidget* form : {static_cast<QWidget*>(p.menu), static_cast<QWidget*>(p.shell->startForm())}) {
      auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
      QVERIFY(sub);
      QVERIFY(sub->sizeHint().height() + kTitleBarAllowance <= kScreen.height());
      QVERIFY(sub->sizeHint().width() <= kScreen.width());
      QVERIFY(sub->pos().y() >= 0);
    }
  }

  // The results windows reached from the grid fit the screen too, at their designed size.
  void theResultsWindowsFitTheScreen() {
    Program p;
    p.menu->Cmd_Res->click();
    QList<QWidget*> grid = Named(QStringLiteral("FrmRes_Sheet"));
    QCOMPARE(grid.size(), 1);
    grid[0]->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
    QList<QWidget*> form = Named(QStringLiteral("FrmRes"));
    QCOMPARE(form.size(), 1);
    CheckWindowSize(form[0]);
    form[0]->findChild<QPushButton*>(QStringLiteral("CmdPump"))->click();
    QList<QWidget*> summary = Named(QStringLiteral("FrmResGn"));
    QCOMPARE(summary.size(), 1);
    CheckWindowSize(summary[0]);
  }

  void closeBoxes_data() {
    QTest::addColumn<QString>("window");  // whose close box
    QTest::addColumn<bool>("changed");    // unsaved changes
    QTest::addColumn<int>("reply");       // to question 130, when it is asked
    QTest::addColumn<bool>("saveChosen");  // the save dialog names a file
    QTest::addColumn<QString>("after");    // "start", "menu" or "ended"
    QTest::newRow("start form") << "start" << false << -1 << false << "ended";
    QTest::newRow("frame over the start form") << "frame-start" << false << -1 << false << "ended";
    QTest::newRow("menu, unchanged") << "menu" << false << -1 << false << "start";
    QTest::newRow("menu, Yes and saved") << "menu" << true << int(MessageReply::Yes) << true << "start";
    QTest::newRow("menu, Yes, save cancelled") << "menu" << true << int(MessageReply::Yes) << false << "menu";
    QTest::newRow("menu, No") << "menu" << true << int(MessageReply::No) << false << "start";
    QTest::newRow("menu, Cancel") << "menu" << true << int(MessageReply::Cancel) << false << "menu";
    QTest::newRow("frame, unchanged") << "frame" << false << -1 << false << "ended";
    QTest::newRow("frame, Yes and saved") << "frame" << true << int(MessageReply::Yes) << true << "ended";
    QTest::newRow("frame, No") << "frame" << true << int(MessageReply::No) << false << "ended";
    QTest::newRow("frame, Cancel") << "frame" << true << int(MessageReply::Cancel) << false << "menu";
  }

  void closeBoxes() {
    QFETCH(QString, window);
    QFETCH(bool, changed);
    QFETCH(int, reply);
    QFETCH(bool, saveChosen);
    QFETCH(QString, after);
    Program p(window != "start" && window != "frame-start");
    QSignalSpy ended(&p.shell->shell(), &FlumenShell::programEnds);
    if (window == "start" || window == "frame-start") {
      // Back on the start form, without a study.
      p.menu->Cmd_Exit->click();
      QTRY_VERIFY(p.StartShown());
    }
    p.state().DataChanged = changed;
    if (reply >= 0) p.presenter.Queue(static_cast<MessageReply>(reply));
    const QString saved = QString::fromStdString(p.File("PFILES/Kept.PCK").string());
    if (saveChosen) p.chosenFiles.push_back(saved);

    if (window == "start") p.shell->startForm()->parentWidget()->close();
    else if (window == "menu") p.menu->parentWidget()->close();
    else p.shell->frame()->close();
    QTest::qWait(0);

    // The question, and after a save the word that it was saved.
    std::vector<int> codes;
    if (reply >= 0) codes.push_back(130);
    if (saveChosen) codes.push_back(0);
    QCOMPARE(p.presenter.Codes(), codes);
    QCOMPARE(QFileInfo::exists(saved), saveChosen);
    if (saveChosen) QVERIFY(p.LastText().find("< Kept.PCK >") != std::string::npos);
    if (after == "ended") {
      QVERIFY(!p.shell->frame()->isVisible());
      QCOMPARE(ended.count(), 1);
      return;
    }
    QVERIFY(p.shell->frame()->isVisible());  // never an empty frame
    QCOMPARE(ended.count(), 0);
    if (after == "start") {
      QVERIFY(!p.shell->mainMenu());
      QVERIFY(p.StartShown());
      QVERIFY(!std::filesystem::exists(p.File(workfile::kSections)));
    } else {
      QVERIFY(p.MenuShown());
      QVERIFY(std::filesystem::exists(p.File(workfile::kSections)));
      QVERIFY(p.state().DataChanged);
    }
  }

  // The form's keys reach it wherever the focus is; Enter presses the button that has it, or
  // on the start form "Είσοδος".
  void formKeysWhereverTheFocusIs() {
    {
      Program p;
      const bool shown = p.menu->CmdFF->isVisible();
      QTest::keyClick(p.menu->Cbo_PipeKind, Qt::Key_Escape, Qt::ShiftModifier);
      QCOMPARE(p.menu->CmdFF->isVisible(), !shown);
      QCOMPARE(p.menu->CmdCopyFiles->isVisible(), !shown);
      QTest::keyClick(p.menu->ChkSound, Qt::Key_F2, Qt::ShiftModifier);
      QList<QWidget*> recent = Named(QStringLiteral("FrmRecFiles_S"));
      QCOMPARE(recent.size(), 1);
      recent[0]->close();
      QTest::keyClick(p.menu->Cmd_GenData, Qt::Key_Return);
      QCOMPARE(Named(QStringLiteral("FrmIntro")).size(), 1);
    }
    Program q(false);
    q.menu->Cmd_Exit->click();
    QTRY_VERIFY(q.StartShown());
    auto* open = q.shell->startForm()->findChild<QRadioButton*>(QStringLiteral("Opt_Open"));
    open->click();
    QTest::keyClick(open, Qt::Key_Return);
    QTRY_VERIFY(q.MenuShown());
    QVERIFY(q.state().IsOpenSystem);
  }

  // The manual ships as a PDF with pages, opens from the menu, and a missing viewer is said.
  void theManual() {
    std::ifstream in(std::filesystem::path(FLUMEN_DATA_OUT) / "Pipe.pdf", std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), {});
    QVERIFY(pdf.rfind("%PDF-", 0) == 0);
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    QVERIFY(QString::fromLatin1(pdf.data(), int(pdf.size())).count(page) >= 2);

    Program p(false);
    QVERIFY(std::filesystem::exists(p.File("Pipe.pdf")));  // seeded into the program folder
    p.menu->CmdManual->click();
    QCOMPARE(p.documentsShown, QStringList{QString::fromStdString(p.File("Pipe.pdf").string())});
    QVERIFY(p.presenter.shown.empty());
    p.viewersStart = false;
    p.menu->CmdManual->click();
    QCOMPARE(p.presenter.shown.size(), size_t(1));
    QVERIFY(p.LastText().find("PDF") != std::string::npos);
    QVERIFY(p.LastText().find("Pipe.pdf") != std::string::npos);
  }

  // The node report with no text editor that can start says so, naming the report's file.
  void theNodeReportWithoutAnEditor() {
    Program p;
    p.viewersStart = false;
    p.menu->Cmd_Nodes->click();
    QList<QWidget*> chooser = Named(QStringLiteral("FrmEditor"));
    QCOMPARE(chooser.size(), 1);
    chooser[0]->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    QCOMPARE(p.textFilesShown.size(), 1);
    QCOMPARE(p.presenter.shown.size(), size_t(1));
    QVERIFY(p.LastText().find("Επεξεργαστής Κειμένου") != std::string::npos);
    QVERIFY(p.LastText().find("SectionsFlows.txt") != std::string::npos);
  }

  // No English: the standard buttons of the message boxes and the file dialog are Greek, and a
  // window that is not there yet is never named by its form.
  void qtsOwnTextsAreGreek() {
    Program p(false);
    QtPresenter presenter;
    QStringList texts;
    auto readAndAnswer = [&texts] {
      QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        box->buttons().front()->click();
      });
    };
    readAndAnswer();
    Messages(p.state(), presenter, msg::kSaveChanges);  // Yes / No / Cancel
    readAndAnswer();
    ShowNotice(presenter, "Τίτλος", "Κείμενο", box::kOkInformation);
    QStringList greek{QStringLiteral("Ναι"), QStringLiteral("Όχι"), QStringLiteral("Άκυρο"), QStringLiteral("Εντάξει")};
    texts.sort();
    greek.sort();
    QCOMPARE(texts, greek);

    // A box is wide enough for its whole title, the worst branch's among them.
    int boxWidth = 0, titleWidth = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      boxWidth = box->width();
      titleWidth = TitleBarWidth(box->windowTitle());
      box->buttons().front()->click();
    });
    p.state().CriticalCircuit = "  1-  2-";
    Messages(p.state(), presenter, msg::kCriticalCircuit);
    QVERIFY2(boxWidth >= titleWidth, qPrintable(QStringLiteral("%1 %2").arg(boxWidth).arg(titleWidth)));

    QFileDialog dialog(nullptr, QStringLiteral("Ανάκληση Αρχείου"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    for (QLabel* label : dialog.findChildren<QLabel*>())
      QVERIFY2(!label->text().contains(latin), qPrintable(label->text()));
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      QVERIFY2(!button->text().contains(latin), qPrintable(button->text()));

    p.shell->windows().Show(QStringLiteral("FrmSomeLaterForm"));
    QVERIFY(p.LastText().find(kNotAvailable) != std::string::npos);
    QVERIFY(p.LastText().find("Frm") == std::string::npos);
  }
};

QTEST_MAIN(MenuWindowsTest)
#include "menu_windows_test.moc"
