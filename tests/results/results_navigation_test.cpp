// Moving about the results: Shift+F12 between grid and form, the section keys, the key help,
// F5 and the go-to list, and leaving for the main menu.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "shell/shell_fixture.h"
#include "results_fixture.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

// Opens the one-section dialog on grid row `row` and applies the size of table row `sizeRow`.
void ReplaceInGrid(ResultsFixture& f, int row, int sizeRow) {
  f.grid()->fpSpread1->setActiveCell(row, FrmRes_Sheet::kSize);
  f.grid()->CmdChD->click();
  // A failed QVERIFY returns from this helper alone, not from the test that called it; here it
  // keeps the next lines from using a dialog that did not open.
  QVERIFY(f.avaiD());
  f.avaiD()->fpSpread1->setActiveCell(sizeRow, 1);
  f.avaiD()->CmdReplace->click();
}

void ShiftF12(QWidget* target) { QTest::keyClick(target, Qt::Key_F12, Qt::ShiftModifier); }

}  // namespace

// Each slot builds its own fixture, so that the working files, the presenter's record and the open
// windows of one test do not reach the next.
class ResultsNavigationTest : public QObject {
  Q_OBJECT
 private slots:
  // The visit's baseline is the first-results file: its bytes are taken after the calculation and
  // compared again after each switch, while the sections file has already changed through
  // ReplaceInGrid. A switch that wrote the baseline anew would lose the size change, and leaving
  // could then neither ask about it nor undo it.
  void shiftF12SwitchesTheViewsAndKeepsTheVisitsBaseline() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    const std::string before = f.Bytes(workfile::kSections);
    QCOMPARE(f.Bytes(workfile::kFirstResults), before);
    // Index 1 of the records is grid row 2. SizeRow counts from 1, so size + 1 in the next step
    // picks the next row of the steel table and the sections file is sure to differ.
    const int size = SizeRow(TrimBlanks(f.Sections()[1].NomiDiam));
    ReplaceInGrid(f, 2, size + 1);
    QVERIFY(f.Bytes(workfile::kSections) != before);

    // The dialog is open: the switch does nothing.
    ShiftF12(f.grid()->fpSpread1);
    QVERIFY(f.grid());
    QVERIFY(!f.form());
    f.avaiD()->Cmd_Close->click();
    QVERIFY(!f.state().DiameterFormOpen);

    ShiftF12(f.grid()->fpSpread1);
    // The accessors are read without Settle in between: they must answer for the new view as soon
    // as the key has been handled.
    QVERIFY(!f.grid());
    QVERIFY(f.form());
    QCOMPARE(f.state().ViewMode, View::Form);
    QCOMPARE(f.Bytes(workfile::kFirstResults), before);
    ShiftF12(f.form()->Text12);
    QVERIFY(f.grid());
    QVERIFY(!f.form());
    QCOMPARE(f.state().ViewMode, View::Grid);
    QCOMPARE(f.Bytes(workfile::kFirstResults), before);

    // Leaving still knows the change made before the switches.
    f.presenter.Queue(MessageReply::No);
    // The reply has to be queued before the click, because the question is asked while the click
    // is being handled. No puts the sections file back to the bytes it had before the size was
    // replaced.
    f.grid()->Cmd_Back->click();
    QCOMPARE(f.Codes().front(), 307);
    QCOMPARE(f.Bytes(workfile::kSections), before);
  }

  // The steps run one after another on the same form, so each expected section depends on the one
  // before it: 1, 2, 3, 2, last, last, 1, 1.
  void theSectionKeysMoveWithinTheNetwork() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    const int last = f.state().SectionCount;
    struct Step {
      int key;
      Qt::KeyboardModifiers modifiers;
      int section;
    };
    const Step steps[] = {
        {Qt::Key_PageUp, Qt::NoModifier, 1},          // nothing before the first
        {Qt::Key_PageDown, Qt::NoModifier, 2},        //
        {Qt::Key_PageDown, Qt::NoModifier, 3},        //
        {Qt::Key_PageUp, Qt::ShiftModifier, 2},       // with Shift too
        {Qt::Key_End, Qt::ControlModifier, last},     //
        {Qt::Key_PageDown, Qt::NoModifier, last},     // nothing after the last
        {Qt::Key_Home, Qt::ControlModifier, 1},       //
        {Qt::Key_End, Qt::NoModifier, 1},             // End alone is not Ctrl+End
    };
    for (const Step& step : steps) {
      QTest::keyClick(form->Text12, Qt::Key(step.key), step.modifiers);
      QCOMPARE(f.state().CurrentSection, step.section);
      QCOMPARE(form->Lbl_aa->text(), QString::number(step.section));
      // Section numbers count from 1 and the records from 0, hence the minus one; section 3 is
      // read from index 2.
      QCOMPARE(form->Text12->text().toStdString(), TrimBlanks(f.Sections()[size_t(step.section - 1)].Name));
    }
    QVERIFY(f.presenter.shown.empty());
    // Pressing past either end is silent: no box and no beep, although the steps try it at both
    // the first and the last section.
    QCOMPARE(f.presenter.beeps, 0);
  }

  // The same key is sent to both views. On the grid it leaves no box behind; on the form it shows
  // a single one, whose title, style, rule line and one of its key lines are compared.
  void f1ShowsTheKeyHelpOfTheResults() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    QTest::keyClick(f.grid()->fpSpread1, Qt::Key_F1);
    QVERIFY(f.presenter.shown.empty());  // the grid swallows it
    f.grid()->SSCommand1->click();
    QTest::keyClick(f.form()->Text12, Qt::Key_F1);
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    const MessageBoxSpec& help = f.presenter.shown.front();
    QCOMPARE(help.title, std::string(" ... ΒΟΗΘΕΙΑ ΠΛΗΚΤΡΟΛΟΓΗΣΕΩΝ ..."));
    QCOMPARE(help.style, box::kOkInformation);
    QVERIFY(help.text.find("  ... < Shift+F12 > ----> Αποτελέσματα σε μορφή Spreadsheet ...\r") != std::string::npos);
    // The text opens with a rule of 52 equals signs and a carriage return, 53 characters together.
    QCOMPARE(help.text.substr(0, 53), std::string(52, '=') + "\r");
    QCOMPARE(f.presenter.beeps, 2);
  }

  // CmdNext first moves the form to section 2, so the list must open on row 1, counted from 0. The
  // two ways of choosing are then tried in turn, each with a newly opened list: the button from
  // row 6 to section 7, and Enter from row 10 to section 11.
  void f5ChoosesASectionFromTheGoToList() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    QVERIFY(f.state().GoToFromResults);
    QVERIFY(!f.state().GoToFromData);
    form->CmdNext->click();
    QTest::keyClick(form->Text12, Qt::Key_F5);
    FrmGoTo* goTo = f.windows->goTo();
    QVERIFY(goTo);
    QVERIFY(goTo->isVisible());
    QCOMPARE(goTo->windowTitle(), QStringLiteral("Πήγαινε στο Τμήμα..."));
    const std::vector<SectionRecord> sections = f.Sections();
    QCOMPARE(goTo->LstSections->count(), int(sections.size()));
    QCOMPARE(goTo->LstSections->currentRow(), 1);
    QCOMPARE(goTo->LstSections->item(0)->text(),
             QStringLiteral("   1. -> ") + QString::fromStdString(TrimBlanks(sections[0].Name)));
    // The number takes four places, filled with blanks on the left, so that one and two digit
    // sections line up; the nine characters compared are those four and the five of the arrow
    // part.
    QCOMPARE(goTo->LstSections->item(9)->text().left(9), QStringLiteral("  10. -> "));

    goTo->LstSections->setCurrentRow(6);
    goTo->Cmd_GoToR->click();
    QCOMPARE(f.state().CurrentSection, 7);
    QCOMPARE(form->Lbl_aa->text(), QStringLiteral("7"));
    QCOMPARE(form->Text12->text().toStdString(), TrimBlanks(sections[6].Name));
    // The list window is deleted through a posted event. Settle runs that deletion, and after it
    // the accessor must read null.
    ResultsFixture::Settle();
    QVERIFY(!f.windows->goTo());

    // Enter in the list goes to the chosen section, as the button does.
    QTest::keyClick(form->Text12, Qt::Key_F5);
    goTo = f.windows->goTo();
    QVERIFY(goTo);
    goTo->LstSections->setCurrentRow(10);
    QTest::keyClick(goTo->LstSections, Qt::Key_Return);
    QCOMPARE(f.state().CurrentSection, 11);
    QCOMPARE(form->Lbl_aa->text(), QStringLiteral("11"));
    ResultsFixture::Settle();
    QVERIFY(!f.windows->goTo());
  }

  // Here the windows live in the whole shell and not in ResultsFixture, so the real main menu is
  // hidden and shown again. It leaves once through the form and once from the grid, and each time
  // the first-results file must be gone, since it belongs to one visit.
  void leavingReturnsToTheMainMenu() {
    ShellFixture f;
    QVERIFY(f.Start());
    f.Go(true);
    FrmBsMnu* menu = f.shell->mainMenu();
    for (const char* name : {"FrmRes_Sheet", "FrmRes", "FrmResGn", "FrmAvaiD", "FrmChang", "FrmGoTo"})
      QVERIFY2(f.shell->windows().Has(QString::fromLatin1(name)), name);
    CalculateStudy(f.state(), f.presenter, f.shell->windows(), GeneratedClosedNetwork(8), true);
    ResultsWindows& results = f.shell->results();
    QVERIFY(results.grid());
    QVERIFY(!menu->parentWidget()->isVisible());

    // Through the form view and back out.
    results.grid()->SSCommand1->click();
    QVERIFY(results.form());
    results.form()->CmdBack->click();
    ResultsFixture::Settle();
    QVERIFY(!results.form());
    QVERIFY(!results.grid());
    QVERIFY(menu->parentWidget()->isVisible());
    QCOMPARE(f.state().ViewMode, View::None);
    QVERIFY(!std::filesystem::exists(f.File(workfile::kFirstResults)));
    QVERIFY(f.presenter.shown.empty());

    // The menu's results command opens the grid again; its return goes back the same way.
    menu->SelectPipeKind(kGeneratedPipeTable);
    menu->Cmd_Res->click();
    QVERIFY(results.grid());
    QVERIFY(!menu->parentWidget()->isVisible());
    results.grid()->Cmd_Back->click();
    QVERIFY(menu->parentWidget()->isVisible());
    QVERIFY(!results.grid());
    QVERIFY(!std::filesystem::exists(f.File(workfile::kFirstResults)));
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSectionsSafetyCopy)));

    // The pump summary: Esc leaves it as its close box does.
    QVERIFY(f.shell->windows().Show(QStringLiteral("FrmResGn")));
    FrmResGn* summary = results.summary();
    QVERIFY(summary);
    // The summary is made the active window, and that is waited for, before Esc is sent to a
    // button inside it.
    QApplication::setActiveWindow(summary);
    QVERIFY(QTest::qWaitForWindowActive(summary));
    QTest::keyClick(summary->SSCommand1, Qt::Key_Escape);
    ResultsFixture::Settle();
    QVERIFY(!results.summary());
  }
};

// The test class is declared in this source file, so the moc output is included below it; without
// that include the class's meta-object would be undefined at link time.
QTEST_MAIN(ResultsNavigationTest)
#include "results_navigation_test.moc"
