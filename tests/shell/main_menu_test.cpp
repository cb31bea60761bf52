// The main menu: captions and title, the pipe kind, the refusals of its commands, and leaving
// a study (new, open, exit, closing the frame) without losing unsaved work.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/file_io.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::ShellFixture;

namespace {

// Builds a two-record loop: record 1 is made with "ANT" and "1", record 2 with the same two names
// swapped, so the pair closes on itself. Both get the same title and FileNumber 1, the number that
// choosing index 0 in Cbo_PipeKind puts into PipeTableNo. Only the second carries SomaDrop and
// WaterFlow.
std::vector<SectionRecord> ClosedStudy(const std::string& title) {
  std::vector<SectionRecord> records{testing::Section(1, "ANT", "1"), testing::Section(2, "1", "ANT")};
  for (SectionRecord& r : records) {
    r.Thema = title;
    r.KLEIS = -1;
    r.FileNumber = 1;
    r.MeanTemp = 70;
    r.MeanVel = 0.8f;
  }
  records[1].SomaDrop = 1000;
  records[1].WaterFlow = 800;
  return records;
}

// A menu reached from the start form, closed system.
struct Menu : ShellFixture {
  Menu() {
    QVERIFY(Start());
    Go(true);
    menu = shell->mainMenu();
    QVERIFY(menu);
    // Messages from starting up and reaching the menu are dropped, so LastCode and the counts of
    // shown messages reflect only what the test itself does.
    presenter.shown.clear();
  }
  // Writes the working file directly, past the menu. StudyTitle, DataChanged and SectionCount do
  // not follow from it; a test that depends on them sets them by hand.
  void WriteSections(const std::string& title = "Μελέτη") {
    QCOMPARE(WorkingSections(state()).ReplaceAll(ClosedStudy(title)), FileStatus::Ok);
  }
  // Sees the last message only. 0 means either that nothing was shown or that the last message had
  // no code, so a test cannot tell those two apart here.
  int LastCode() const { return presenter.shown.empty() ? 0 : presenter.shown.back().code.value_or(0); }
  FrmBsMnu* menu = nullptr;
};

}  // namespace

// Qt Test runs each private slot as a test and feeds refusals from the slot of the same name
// ending in _data. Every test builds its own Menu and brings it to the state it needs, so none
// relies on the order of the slots.
class MainMenuTest : public QObject {
  Q_OBJECT
 private slots:
  void titleIsAcceptedIntoEveryRecord() {
    Menu m;
    m.WriteSections("Παλαιός");
    m.menu->Cmd_Thema->click();
    QVERIFY(m.menu->TxtThema->isVisibleTo(m.menu));
    // The box opens empty although the records hold a title: StudyTitle is still empty, and the
    // title in the file is not offered.
    QCOMPARE(m.menu->TxtThema->text(), QString());
    m.menu->TxtThema->setText(QStringLiteral("   "));
    m.menu->CmdThemaOK->click();
    QVERIFY(m.state().StudyTitle.empty());  // a blank title is not taken
    // Outer spaces are cut and the inner one is kept, so the 14 characters typed become the 11 of
    // the title compared below.
    m.menu->TxtThema->setText(QStringLiteral("  Νέος τίτλος "));
    m.menu->CmdThemaOK->click();
    QCOMPARE(m.state().StudyTitle, std::string("Νέος τίτλος"));
    QCOMPARE(m.menu->LblThema->text(), QStringLiteral("Νέος τίτλος"));
    QVERIFY(m.state().DataChanged);
    std::vector<SectionRecord> records;
    QCOMPARE(WorkingSections(m.state()).ReadAll(records), FileStatus::Ok);
    for (const SectionRecord& r : records) QCOMPARE(r.Thema, std::string("Νέος τίτλος"));
    // The same title again touches nothing.
    m.state().DataChanged = false;
    // The raw bytes are kept rather than parsed records, so a difference anywhere in the file
    // would show.
    std::string before = m.dir.ReadBytes(workfile::kSections);
    m.menu->Cmd_Thema->click();
    m.menu->CmdThemaOK->click();
    QVERIFY(!m.state().DataChanged);
    QCOMPARE(m.dir.ReadBytes(workfile::kSections), before);
  }

  void choosingAPipeKind() {
    Menu m;
    m.menu->Cbo_PipeKind->setCurrentIndex(4);
    // The test calls the handler itself with the zero-based list index; the table number is one
    // higher, so index 4 gives PipeTableNo 5.
    m.menu->Cbo_PipeKind_Click(4);
    QCOMPARE(m.state().PipeTableNo, 5);
    QCOMPARE(m.state().MaterialClass, std::string("COPPER"));
    QVERIFY(m.state().DataChanged);
    QVERIFY(!std::filesystem::exists(m.File(workfile::kSections)));  // no file is created

    m.WriteSections();
    // Set by hand, so that its fall to false below can only come from the change of kind, here
    // from table 5 to table 1.
    m.state().ResultsValid = true;
    m.menu->Cbo_PipeKind->setCurrentIndex(0);
    m.menu->Cbo_PipeKind_Click(0);
    QCOMPARE(m.state().PipeTableNo, 1);
    QVERIFY(!m.state().ResultsValid);
    std::vector<SectionRecord> records;
    QCOMPARE(WorkingSections(m.state()).ReadAll(records), FileStatus::Ok);
    for (const SectionRecord& r : records) QCOMPARE(r.FileNumber, int16_t(1));

    // The kind in force again changes nothing.
    m.state().DataChanged = false;
    m.state().ResultsValid = true;
    // Index 0 is already current, and setCurrentIndex(0) would emit no change signal; the direct
    // call is what makes the handler run again.
    m.menu->Cbo_PipeKind_Click(0);
    QVERIFY(!m.state().DataChanged);
    QVERIFY(m.state().ResultsValid);
    QVERIFY(!m.menu->LookIfNoPipeSystem());
  }

  // Each row pairs a situation with the code of the message expected last. The situation must
  // match a string tested in refusals() exactly: a misspelt one would run no branch, and LastCode
  // would give 0, which no row expects.
  void refusals_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    QTest::newRow("sections without title") << "sections" << 1;
    QTest::newRow("sections without general data") << "sections-titled" << 2;
    QTest::newRow("units without sections") << "units" << 139;
    QTest::newRow("results before a calculation") << "results" << 140;
    QTest::newRow("results command, no sections") << "results-none" << 140;
    // Sections without results ask for the calculation, never claim changed diameters.
    QTest::newRow("results not calculated, button") << "results-pending" << 305;
    QTest::newRow("results not calculated, from the menu") << "results-pending-menu" << 305;
    QTest::newRow("print data, no section file") << "print-data" << 139;
    QTest::newRow("print data, empty section file") << "print-data-empty" << 139;
    QTest::newRow("print results, no results") << "print-results" << 140;
    QTest::newRow("print data, no pipe kind") << "print-data-no-kind" << 406;
    QTest::newRow("save, no pipe kind") << "save" << 406;
    QTest::newRow("winter, no pipe kind") << "winter" << 406;
    QTest::newRow("winter before summer results") << "winter-kind" << 403;
  }

  void refusals() {
    QFETCH(QString, situation);
    QFETCH(int, code);
    Menu m;
    FrmBsMnu* menu = m.menu;
    // Used only by the winter-kind row. The other rows leave the kind unchosen, which is what the
    // rows expecting 406 depend on.
    auto chooseKind = [&] {
      menu->Cbo_PipeKind->setCurrentIndex(0);
      menu->Cbo_PipeKind_Click(0);
    };
    if (situation == "sections") menu->Cmd_Sect->click();
    if (situation == "sections-titled") {
      m.state().StudyTitle = "Τίτλος";
      menu->Mnu_DataS->trigger();
    }
    if (situation == "units") menu->Cmd_Somata->click();
    if (situation == "results") menu->mnuPUForm_PresR->trigger();
    if (situation == "results-none") menu->Cmd_Res->click();
    if (situation == "results-pending") {
      m.WriteSections();
      menu->Cmd_Res->click();
    }
    if (situation == "results-pending-menu") {
      m.WriteSections();
      menu->Mnu_Results->trigger();
    }
    if (situation == "print-data") menu->Cmd_PrnData->click();
    if (situation == "print-data-empty") {
      // The file exists but has zero bytes, so this row shows that a file without records is
      // refused with the same code as an absent one.
      m.dir.WriteBytes(workfile::kSections, "");
      menu->mnuPUForm_PrintD->trigger();
    }
    if (situation == "print-results") {
      m.WriteSections();
      menu->Mnu_PrintR->trigger();
    }
    if (situation == "print-data-no-kind") {
      m.WriteSections();
      menu->Cmd_PrnData->click();
    }
    if (situation == "save") menu->Cmd_Save->click();
    if (situation == "winter") menu->Cmd_Winter->click();
    if (situation == "winter-kind") {
      chooseKind();
      // One record's length of spaces makes the units file present and non-empty. With a kind
      // chosen too, the refusal moves on from 406 to 403, as no results have been calculated.
      m.dir.WriteBytes(workfile::kUnits, std::string(SectionRecord::kSize, ' '));
      menu->Mnu_Avail->trigger();
    }
    QCOMPARE(m.LastCode(), code);
  }

  void windowsOfLaterAreasSayTheyAreNotAvailable() {
    Menu m;
    m.presenter.shown.clear();
    QVERIFY(!m.shell->windows().Show(QStringLiteral("FrmNotBuiltYet"), true));
    // Must stay ahead of the next check: a failed QCOMPARE returns from the test, so shown[0] is
    // not read from an empty list.
    QCOMPARE(m.presenter.shown.size(), size_t(1));
    QVERIFY(m.presenter.shown[0].text.find("ΔΕΝ είναι ακόμη διαθέσιμη") != std::string::npos);
  }

  void shiftEscapeShowsAndHidesTheFolderButtons() {
    Menu m;
    // The starting visibility is read, not assumed. isVisibleTo asks about the button relative to
    // the menu, so the answer holds even if the menu itself is not on screen.
    bool before = m.menu->CmdFF->isVisibleTo(m.menu);
    QTest::keyClick(m.menu, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(m.menu->CmdFF->isVisibleTo(m.menu), !before);
    QCOMPARE(m.menu->CmdCopyFiles->isVisibleTo(m.menu), !before);
    QTest::keyClick(m.menu, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(m.menu->CmdFF->isVisibleTo(m.menu), before);
  }

  void recentFilesWithoutAList() {
    Menu m;
    m.menu->Mnu_RecentFiles->trigger();
    QCOMPARE(m.presenter.shown.back().text, std::string("... ΔΕΝ υπάρχουν πρόσφατα Αρχεία ...\r"));
  }

  void newStudyAsksBeforeDroppingChanges() {
    Menu m;
    m.WriteSections("Αλλαγμένη");
    m.state().StudyTitle = "Αλλαγμένη";
    m.state().DataChanged = true;
    // Replies are queued before the click, because the question is asked and answered while the
    // click is being handled.
    m.presenter.Queue(MessageReply::Cancel);
    m.menu->Cmd_New->click();
    QCOMPARE(m.LastCode(), 130);
    QVERIFY(std::filesystem::exists(m.File(workfile::kSections)));
    QCOMPARE(m.state().StudyTitle, std::string("Αλλαγμένη"));

    m.presenter.Queue(MessageReply::No);
    m.menu->Mnu_New->trigger();
    QVERIFY(!std::filesystem::exists(m.File(workfile::kSections)));
    QVERIFY(m.state().StudyTitle.empty());
    QVERIFY(m.menu->TxtThema->isVisibleTo(m.menu));
  }

  void exitKeepsTheStudyUnlessTheSaveSucceeds() {
    Menu m;
    m.WriteSections();
    m.state().DataChanged = true;
    m.presenter.Queue(MessageReply::Cancel);
    m.menu->Cmd_Exit->click();
    QVERIFY(m.shell->mainMenu());

    // "Yes" with the file dialog cancelled: no save, so the study stays.
    m.presenter.Queue(MessageReply::Yes);
    // No path was added to chosenFiles, and that is how the cancelled file dialog is played.
    m.menu->Mnu_Exit->trigger();
    QVERIFY(m.shell->mainMenu());
    QVERIFY(std::filesystem::exists(m.File(workfile::kSections)));
    QVERIFY(m.state().DataChanged);

    m.presenter.Queue(MessageReply::No);
    m.menu->Cmd_Exit->click();
    // QTRY_VERIFY keeps processing events while it waits, so the menu may also disappear after the
    // click has returned.
    QTRY_VERIFY(!m.shell->mainMenu());
    QVERIFY(m.shell->startForm()->parentWidget()->isVisible());
    QVERIFY(!std::filesystem::exists(m.File(workfile::kSections)));
    QVERIFY(!std::filesystem::exists(m.File(workfile::kLiquid)));
  }

  void closingTheFrameGoesThroughTheExitQuestion() {
    Menu m;
    m.WriteSections();
    m.state().DataChanged = true;
    m.presenter.Queue(MessageReply::Cancel);
    // QWidget::close() returns false when the close event is ignored, which is how Cancel shows
    // here; after No the same call returns true.
    QVERIFY(!m.shell->frame()->close());
    QVERIFY(m.shell->frame()->isVisible());
    QVERIFY(std::filesystem::exists(m.File(workfile::kSections)));
    m.presenter.Queue(MessageReply::No);
    QVERIFY(m.shell->frame()->close());
    QVERIFY(!std::filesystem::exists(m.File(workfile::kSections)));
  }

  void saveThenOpenTheStudyBack() {
    Menu m;
    m.menu->Cbo_PipeKind->setCurrentIndex(0);
    // A kind has to be chosen first, since saving without one is refused with code 406.
    m.menu->Cbo_PipeKind_Click(0);
    m.WriteSections("Κτίριο Α");
    m.state().StudyTitle = "Κτίριο Α";
    m.state().DataChanged = true;
    std::filesystem::create_directories(m.File("PFILES"));
    // The name is given without an extension and the save adds .PCK; the open further down is
    // given the full name.
    QString saved = QString::fromStdString(m.File("PFILES/ktirio").string());
    m.chosenFiles.push_back(saved);
    m.menu->Cmd_Save->click();
    QVERIFY(std::filesystem::exists(m.File("PFILES/ktirio.PCK")));
    QVERIFY(!m.state().DataChanged);

    // Another study in the working files, then the saved one opened over it.
    m.presenter.Queue(MessageReply::No);
    m.menu->Cmd_New->click();
    m.chosenFiles.push_back(saved + QStringLiteral(".PCK"));
    m.menu->Cmd_Open->click();
    QCOMPARE(m.state().StudyTitle, std::string("Κτίριο Α"));
    QCOMPARE(m.menu->LblThema->text(), QStringLiteral("Κτίριο Α"));
    QCOMPARE(m.menu->Cbo_PipeKind->currentIndex(), 0);
    QCOMPARE(m.state().SectionCount, 2);
  }

  void aRefusedOpenLeavesTheStudyAsItWas() {
    Menu m;
    m.WriteSections("Τρέχουσα");
    m.state().StudyTitle = "Τρέχουσα";
    m.state().SectionCount = 2;
    m.state().AskSaveFirstDone = true;
    // Taken before the open, so the comparison at the end covers the whole working file as well as
    // the title in memory.
    std::string before = m.dir.ReadBytes(workfile::kSections);
    m.dir.WriteBytes("broken.PCK", std::string(100, 'x'));
    m.chosenFiles.push_back(QString::fromStdString(m.File("broken.PCK").string()));
    m.menu->Cmd_Open->click();
    QCOMPARE(m.state().StudyTitle, std::string("Τρέχουσα"));
    QCOMPARE(m.dir.ReadBytes(workfile::kSections), before);
  }
};

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
