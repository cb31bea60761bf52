// From the title to the main menu: the single running copy, the kinds, and the recovery of
// what an interrupted run left in the working files.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QLockFile>

#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>

#include "common/file_io.h"
#include "common/fluid_library.h"
#include "common/instance_lock.h"
#include "interrupted_files.h"
#include "lock_holder.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "shell/FrmTitle.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::FolderFiles;
using flumen::testing::CommandRun;
using flumen::testing::RunCommand;
using flumen::testing::ShellFixture;

namespace {

// A study of three sections as the working files hold it.
std::vector<SectionRecord> Study(bool closed, const std::string& title, int sections = 3) {
  std::vector<SectionRecord> records;
  for (int i = 1; i <= sections; ++i) {
    SectionRecord r = closed ? testing::Section(i, i == 1 ? "ANT" : std::to_string(i - 1), i == sections ? "ANT" : std::to_string(i))
                             : testing::Section(i, std::to_string(i), i == 1 ? "ANT" : std::to_string(i - 1));
    r.Thema = title;
    r.KLEIS = closed ? -1 : 0;
    r.ANOIK = closed ? 0 : -1;
    r.FileNumber = 1;
    r.MeanTemp = 70;
    r.MeanVel = 0.8f;
    records.push_back(r);
  }
  records.back().SomaDrop = 1000;
  records.back().WaterFlow = 500;
  return records;
}

void WriteStudy(ShellFixture& f, const std::string& file, bool closed, const std::string& title, int sections = 3) {
  QCOMPARE(RecordFile<SectionRecord>(f.File(file)).ReplaceAll(Study(closed, title, sections)), FileStatus::Ok);
}

// Counts the paints of the window of that name and of what it holds.
class PaintCounter : public QObject {
 public:
  PaintCounter(QString window, int& paints) : window_(std::move(window)), paints_(paints) {
    qApp->installEventFilter(this);
  }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->objectName() == window_)
      ++paints_;
    return false;
  }

 private:
  QString window_;
  int& paints_;
};

// The number of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  void startToMainMenu_data() {
    QTest::addColumn<bool>("closed");
    QTest::newRow("closed") << true;
    QTest::newRow("open") << false;
  }

  void startToMainMenu() {
    QFETCH(bool, closed);
    ShellFixture f;
    QVERIFY(f.Start());
    QCOMPARE(f.shell->frame()->windowTitle(), QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Νερού < Rheoflux >"));
    QCOMPARE(f.shell->startForm()->windowTitle(), QStringLiteral("Πρόγραμμα < Rheoflux > - ΕΠΙΛΟΓΗ ΣΥΣΤΗΜΑΤΟΣ ΣΩΛΗΝΩΝ"));
    f.Go(closed);
    FrmBsMnu* menu = f.shell->mainMenu();
    QVERIFY(menu);
    QCOMPARE(f.state().IsClosedSystem, closed);
    QCOMPARE(menu->TxtProgram->text(),
             closed ? QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών  < Rheoflux > / ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ")
                    : QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών  < Rheoflux > / ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
    QCOMPARE(menu->Txt_System->text(), closed ? QStringLiteral("Κλειστό") : QStringLiteral("Ανοικτό"));
    QCOMPARE(menu->Cmd_Somata->text(), closed ? QStringLiteral("Δεδομένα Σωμάτων") : QStringLiteral("Δεδομένα Υποδοχέων"));
    QCOMPARE(menu->Txt_Ixod->text(), QStringLiteral("Υγρό : Νερό"));
    QCOMPARE(menu->Cmd_Nodes->isVisibleTo(menu), closed);
    QCOMPARE(menu->Cmd_Winter->isVisibleTo(menu), closed);
    QCOMPARE(menu->ChkSound->text(), QStringLiteral(" On-Off Ήχων "));
    // The shipped libraries are listed and none is chosen for the user.
    QVERIFY(menu->Cbo_PipeKind->count() >= 12);
    QCOMPARE(menu->Cbo_PipeKind->currentIndex(), -1);
    QCOMPARE(f.state().FilePattern, closed ? std::string("*.PCK") : std::string("*.PCA"));
    QVERIFY(std::filesystem::exists(f.File(workfile::kLiquid)));
    QVERIFY(std::filesystem::exists(f.File("~vora.ffl")));
    QVERIFY(!f.shell->startForm()->parentWidget()->isVisible());
    QVERIFY(f.presenter.shown.empty());
  }

  // The start form goes into a frame already on the screen; it is painted by the frame's first
  // paint, not again after it.
  void theStartFormIsPaintedOnce() {
    struct PaintCount : QObject {
      int paints = 0;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("FrmStart")) ++paints;
        return false;
      }
    } count;
    qApp->installEventFilter(&count);
    ShellFixture f;
    QVERIFY(f.Start());
    QVERIFY(QTest::qWaitFor([&count] { return count.paints > 0; }, 5000));
    QTest::qWait(200);
    qApp->removeEventFilter(&count);
    QCOMPARE(count.paints, 1);
  }

  void aSecondCopyOnTheSameFolderIsRefused() {
    ShellFixture f;
    QLockFile running(f.context.programFolder + QStringLiteral("/flumen.lock"));
    QVERIFY(running.tryLock(0));
    f.shell = std::make_unique<FlumenProgram>(f.context, f.settings);
    QVERIFY(!f.shell->Main());
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QCOMPARE(f.presenter.shown[0].title, std::string("Π Ρ Ο Σ Ο Χ Η"));
    QCOMPARE(f.presenter.shown[0].text,
             std::string("Το πρόγραμμα < Rheoflux > τρέχει ήδη και δεν μπορείτε να το τρέξετε σε πολλαπλά παράθυρα!"));
    QVERIFY(!f.shell->startForm());
  }

  // flumen-calc never works on a folder the program holds; once the program has ended, or was
  // killed and left its lock file behind, it does.
  void aCalculationWithoutWindowsIsRefusedWhileTheProgramHoldsTheFolder() {
    ShellFixture f;
    std::filesystem::copy_file(f.File("PFILES/Thermansi-Katoikias.PCK"), f.File(workfile::kSections));
    QVERIFY(f.Start());
    const std::string calculate = std::string(FLUMEN_CALC) + " '" + f.dir.path().string() + "'";
    const auto before = FolderFiles(f.dir.path());
    const CommandRun refused = RunCommand(calculate);
    QCOMPARE(refused.exit, 1);
    for (const std::string& said : {"< " + f.dir.path().string() + " >", std::string("< Rheoflux >"),
                                    " " + std::to_string(::getpid()) + " ", std::string("κανένα Αρχείο ΔΕΝ άλλαξε")})
      QVERIFY2(refused.out.find(said) != std::string::npos, refused.out.c_str());
    QCOMPARE(FolderFiles(f.dir.path()), before);

    f.shell.reset();
    QCOMPARE(RunCommand(calculate).exit, 0);
    f.dir.WriteBytes("flumen.lock", std::to_string(EndedProcess()) + "\nflumen\n");
    const CommandRun afterKill = RunCommand(calculate);
    QVERIFY2(afterKill.exit == 0, afterKill.out.c_str());
    QVERIFY(!std::filesystem::exists(f.File("flumen.lock")));
  }

  // A calculation without windows holds the folder only while it runs: the program waits for its
  // end, and refuses the folder, naming the calculation, when it goes on past the wait.
  void aCalculationWithoutWindowsOnTheFolderIsWaitedFor() {
    {
      ShellFixture f;
      f.settings.calculationWaitSeconds = 0.2;
      InstanceLock calculation;
      QCOMPARE(calculation.Take(f.dir.path(), kCalcProgramName), InstanceLock::Outcome::Taken);
      f.shell = std::make_unique<FlumenProgram>(f.context, f.settings);
      QVERIFY(!f.shell->Main());
      QCOMPARE(f.presenter.shown.size(), size_t(1));
      QVERIFY(f.presenter.shown[0].text.find("< flumen-calc >") != std::string::npos);
      QVERIFY(f.presenter.shown[0].text.find(f.dir.path().string()) != std::string::npos);
    }
    ShellFixture f;
    testing::LockInAnotherProcess calculation(f.dir.path(), kCalcProgramName, std::chrono::milliseconds(300));
    QVERIFY(calculation.taken());
    QVERIFY(f.Start());
    QVERIFY(f.presenter.shown.empty());
    calculation.Wait();
  }

  // A program folder where no lock file can be made is refused at once, saying why: there is no
  // other copy to wait for, whatever lock file an ended program left there.
  void aProgramFolderThatCannotBeWrittenIsSaidAtOnce_data() {
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QByteArray>("leftLock");
    QTest::newRow("read-only") << false << QByteArray();
    QTest::newRow("read-only, a lock an ended program left")
        << false << QByteArray::fromStdString(testing::LockLines(EndedProcess(), "flumen"));
    QTest::newRow("read-only, a lock left without its lines") << false << QByteArray("-");
    QTest::newRow("gone") << true << QByteArray();
  }

  void aProgramFolderThatCannotBeWrittenIsSaidAtOnce() {
    QFETCH(bool, gone);
    QFETCH(QByteArray, leftLock);
    ShellFixture f;
    if (!leftLock.isEmpty()) {
      f.dir.WriteBytes("flumen.lock", leftLock == "-" ? "" : leftLock.toStdString());
      std::filesystem::last_write_time(f.File("flumen.lock"),
                                       std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
      std::filesystem::permissions(f.File("flumen.lock"), std::filesystem::perms::all);
    }
    if (gone) f.context.programFolder += QStringLiteral("/gone");
    else std::filesystem::permissions(f.dir.path(), std::filesystem::perms::owner_write |
                                                        std::filesystem::perms::group_write |
                                                        std::filesystem::perms::others_write,
                                      std::filesystem::perm_options::remove);
    f.shell = std::make_unique<FlumenProgram>(f.context, f.settings);
    {
      // Root writes anywhere: the folder is tried with another user's rights.
      const int rights = ::setfsuid(::geteuid() == 0 ? 65534 : ::geteuid());
      QElapsedTimer waited;
      waited.start();
      QVERIFY(!f.shell->Main());
      ::setfsuid(rights);
      QVERIFY(waited.elapsed() < 2000);
    }
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QCOMPARE(f.presenter.shown[0].text, "!! Ο Φάκελος του Προγράμματος < " + f.context.programFolder.toStdString() +
                                            " > ΔΕΝ υπάρχει ή ΔΕΝ επιτρέπει εγγραφή !!");
    QVERIFY(!f.shell->startForm());
  }

  // A lock that a calculation without windows left when it was ended is taken over by the start,
  // as is one naming a process number the system has since given to another program.
  void theStartTakesOverALockAnEndedCalculationLeft_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("killed") << true;
    QTest::newRow("its number given again") << false;
  }

  void theStartTakesOverALockAnEndedCalculationLeft() {
    QFETCH(bool, killed);
    ShellFixture f;
    if (killed) {
      testing::LockInAnotherProcess calculation(f.dir.path(), kCalcProgramName);
      QVERIFY(calculation.taken());
      calculation.Kill();
    } else {
      f.dir.WriteBytes("flumen.lock", testing::LockLines(::getpid(), kCalcProgramName));
    }
    QVERIFY(std::filesystem::exists(f.File("flumen.lock")));
    QVERIFY(f.Start());
    QVERIFY(f.presenter.shown.empty());
    QVERIFY(f.dir.ReadBytes("flumen.lock").starts_with(std::to_string(::getpid()) + "\n"));
  }

  // A lock file left without its lines (its maker ended between making it and writing them) is no
  // program running there: the start takes it over once the few seconds a maker takes to write
  // them are over, waiting for the rest of them, and never says the program is running.
  void aLockFileLeftWithoutItsLinesIsTakenOverOnceItsWritingIsOver_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("secondsOld");
    QTest::newRow("empty, ten seconds old") << QByteArray() << 10;
    QTest::newRow("empty, made four seconds ago") << QByteArray() << 4;
    QTest::newRow("a process number without its line's end, ten seconds old") << QByteArray("4242") << 10;
  }

  void aLockFileLeftWithoutItsLinesIsTakenOverOnceItsWritingIsOver() {
    QFETCH(QByteArray, lines);
    QFETCH(int, secondsOld);
    ShellFixture f;
    f.dir.WriteBytes("flumen.lock", lines.toStdString());
    std::filesystem::last_write_time(f.File("flumen.lock"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsOld));
    QElapsedTimer waited;
    waited.start();
    QVERIFY(f.Start());
    QVERIFY(f.presenter.shown.empty());
    QVERIFY(f.dir.ReadBytes("flumen.lock").starts_with(std::to_string(::getpid()) + "\n"));
    QVERIFY(waited.elapsed() < (secondsOld >= kLockWritingSeconds ? 1000 : 3000));
  }

  // A start that waits for the program folder says so while it waits, naming the folder, in a
  // notice painted at once and gone when the wait ends; a start that waits for nothing shows none.
  void aStartThatWaitsForTheFolderSaysSo_data() {
    QTest::addColumn<bool>("calculation");
    QTest::newRow("a lock file without its lines") << false;
    QTest::newRow("a calculation without windows") << true;
  }

  void aStartThatWaitsForTheFolderSaysSo() {
    QFETCH(bool, calculation);
    ShellFixture f;
    std::unique_ptr<testing::LockInAnotherProcess> calculationRun;
    if (calculation) {
      calculationRun = std::make_unique<testing::LockInAnotherProcess>(f.dir.path(), kCalcProgramName,
                                                                        std::chrono::milliseconds(1500));
      QVERIFY(calculationRun->taken());
    } else {
      f.dir.WriteBytes("flumen.lock", "");
      std::filesystem::last_write_time(f.File("flumen.lock"),
                                       std::filesystem::file_time_type::clock::now() - std::chrono::seconds(4));
    }
    QStringList said;
    int paints = 0;
    PaintCounter counter(QStringLiteral("LockWaitNotice"), paints);
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("LockWaitNotice") && w->isVisible())
          for (QLabel* label : w->findChildren<QLabel*>()) said << label->text();
    });
    look.start(100);
    QVERIFY(f.Start());
    look.stop();
    if (calculationRun) calculationRun->Wait();
    QVERIFY(f.presenter.shown.empty());
    QVERIFY2(said.join(QLatin1Char('\n')).contains(QStringLiteral("< %1 >").arg(f.context.programFolder)),
             qPrintable(said.join(QLatin1Char('\n'))));
    QVERIFY(said.contains(QStringLiteral("... Παρακαλώ, Περιμένετε ...")));
    QVERIFY(paints > 0);
    for (QWidget* w : QApplication::topLevelWidgets())
      QVERIFY(w->objectName() != QStringLiteral("LockWaitNotice"));

    // Nothing to wait for: no notice.
    ShellFixture again;
    paints = 0;
    PaintCounter none(QStringLiteral("LockWaitNotice"), paints);
    QVERIFY(again.Start());
    QCOMPARE(paints, 0);
  }

  // A lock file whose maker writes its lines while the start waits is a program running there.
  void aLockFileWhoseMakerWritesItsLinesIsAProgramRunningThere() {
    ShellFixture f;
    const std::string lock = f.File("flumen.lock").string();
    const pid_t maker = ::fork();
    if (maker == 0) {
      const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      ::usleep(300 * 1000);
      const std::string lines = testing::LockLines(::getpid(), testing::ThisProgram());
      if (fd < 0 || ::write(fd, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) ::_exit(1);
      for (;;) ::pause();
    }
    QVERIFY(QTest::qWaitFor([&] { return std::filesystem::exists(lock); }, 2000));
    f.shell = std::make_unique<FlumenProgram>(f.context, f.settings);
    const bool started = f.shell->Main();
    ::kill(maker, SIGKILL);
    ::waitpid(maker, nullptr, 0);
    QVERIFY(!started);
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QCOMPARE(f.presenter.shown[0].text,
             std::string("Το πρόγραμμα < Rheoflux > τρέχει ήδη και δεν μπορείτε να το τρέξετε σε πολλαπλά παράθυρα!"));
  }

  // A running calculation's lock is never taken over, however long it has run: the start waits,
  // then refuses naming it.
  void theStartNeverTakesOverARunningCalculationsLock() {
    ShellFixture f;
    f.settings.calculationWaitSeconds = 0.2;
    testing::LockInAnotherProcess calculation(f.dir.path(), kCalcProgramName);
    QVERIFY(calculation.taken());
    const std::string lines = f.dir.ReadBytes("flumen.lock");
    std::filesystem::last_write_time(f.File("flumen.lock"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
    f.shell = std::make_unique<FlumenProgram>(f.context, f.settings);
    QVERIFY(!f.shell->Main());
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QVERIFY(f.presenter.shown[0].text.find("< flumen-calc >") != std::string::npos);
    QCOMPARE(f.dir.ReadBytes("flumen.lock"), lines);
    QCOMPARE(RunningLockHolder(f.dir.path())->pid, static_cast<long long>(calculation.pid()));
  }

  // A record of an interrupted replacement that cannot be verified beside the old copies it keeps:
  // the start goes no further, says so naming the folder and the record, and changes no file.
  void aRecordThatCannotBeVerifiedKeepsTheProgramFolderAsItIs() {
    ShellFixture f;
    WriteStudy(f, workfile::kSections, true, "Μισή");
    f.dir.WriteBytes(".flumen-commit", "flumen-commit 1\nW/.flumen-new-a1b2c3d4e5f6/.flumen-old-a1b2c3d4e5f6/DATA");
    f.dir.WriteBytes(".flumen-old-a1b2c3d4e5f6", "the sections before");
    QVERIFY(f.Start());
    const auto before = FolderFiles(f.dir.path());
    f.Go(true);
    QVERIFY(!f.shell->mainMenu());
    QVERIFY(f.shell->startForm()->parentWidget()->isVisible());
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QVERIFY(f.presenter.shown[0].text.find("< .flumen-commit >") != std::string::npos);
    QCOMPARE(FolderFiles(f.dir.path()), before);
  }

  // The title shows its picture for as long as it waits; a wait of no time shows no title.
  void theTitleShowsOnlyWhenItWaits_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no wait") << 0.0 << false;
    QTest::newRow("a wait") << 600.0 << true;
  }

  void theTitleShowsOnlyWhenItWaits() {
    QFETCH(double, seconds);
    QFETCH(bool, shown);
    ShellFixture f;
    f.settings.splashSeconds = seconds;
    f.shell = std::make_unique<FlumenProgram>(f.context, f.settings);
    QVERIFY(f.shell->Main());
    FrmTitle* title = f.shell->title();
    QVERIFY(title);
    QCOMPARE(title->isVisible(), shown);
    QCOMPARE(!title->findChild<QPushButton*>("SSCommand1")->icon().isNull(), shown);
    if (!shown) QVERIFY(QTest::qWaitFor([&f] { return f.shell->startForm() != nullptr; }, 5000));
  }

  void aClickEndsTheSplashAndTheRegisterKeepsOneRecord() {
    ShellFixture f;
    f.settings.splashSeconds = 600;
    for (int run = 0; run < 2; ++run) {
      f.shell = std::make_unique<FlumenProgram>(f.context, f.settings);
      QVERIFY(f.shell->Main());
      QVERIFY(!f.shell->startForm());
      f.shell->title()->findChild<QPushButton*>("SSCommand1")->click();
      QVERIFY(f.shell->startForm());
      f.shell.reset();
    }
    std::vector<InstalledProgramRecord> programs;
    QCOMPARE(RecordFile<InstalledProgramRecord>(f.File("VoraProgs.log")).ReadAll(programs), FileStatus::Ok);
    QCOMPARE(programs.size(), size_t(1));
    QCOMPARE(programs[0].ProgTitle, std::string("Rheoflux"));
  }

  void anEmptySectionFileIsDeletedWithoutAQuestion() {
    ShellFixture f;
    f.dir.WriteBytes(workfile::kSections, "");
    QVERIFY(f.Start());
    f.Go(true);
    QVERIFY(f.shell->mainMenu());
    QVERIFY(f.presenter.shown.empty());
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSections)));
  }

  void theSafetyCopyComesBackAndIsOffered() {
    ShellFixture f;
    WriteStudy(f, workfile::kSections, true, "Μετά την αλλαγή");
    WriteStudy(f, workfile::kSectionsSafetyCopy, true, "Πριν την αλλαγή", 4);
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command1");  // ΝΑΙ
    f.Go(true);
    QVERIFY(f.shell->mainMenu());
    QCOMPARE(f.state().StudyTitle, std::string("Πριν την αλλαγή"));
    QCOMPARE(f.state().SectionCount, 4);
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSectionsSafetyCopy)));
    QVERIFY(std::filesystem::exists(f.File(workfile::kSections)));
    QCOMPARE(f.shell->mainMenu()->Cbo_PipeKind->currentIndex(), 0);
  }

  void aLeftoverOfEitherKindIsOffered_data() {
    QTest::addColumn<bool>("leftoverClosed");
    QTest::addColumn<bool>("chosenClosed");
    QTest::newRow("same kind") << true << true;
    QTest::newRow("other kind") << false << true;
    QTest::newRow("closed leftover, open chosen") << true << false;
  }

  void aLeftoverOfEitherKindIsOffered() {
    QFETCH(bool, leftoverClosed);
    QFETCH(bool, chosenClosed);
    ShellFixture f;
    WriteStudy(f, workfile::kSections, leftoverClosed, "Ημιτελής μελέτη");
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command1");
    f.Go(chosenClosed);
    QVERIFY(f.shell->mainMenu());
    // Reviving switches to the study's kind.
    QCOMPARE(f.state().IsClosedSystem, leftoverClosed);
    QCOMPARE(f.state().StudyTitle, std::string("Ημιτελής μελέτη"));
    QCOMPARE(f.shell->mainMenu()->Txt_System->text(), leftoverClosed ? QStringLiteral("Κλειστό") : QStringLiteral("Ανοικτό"));
    QVERIFY(std::filesystem::exists(f.File(workfile::kSections)));
  }

  // A run that ended while the winter form showed winter results: the summer sections set aside
  // come back before anything is offered, and the winter copy is gone.
  void aRunEndedInWinterModeGetsItsSummerSectionsBack() {
    ShellFixture f;
    WriteStudy(f, workfile::kSections, true, "Χειμερινά αποτελέσματα", 5);
    WriteStudy(f, workfile::kSummerSections, true, "Θερινή μελέτη");
    const std::string summer = f.dir.ReadBytes(workfile::kSummerSections);
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command1");
    f.Go(true);
    QVERIFY(f.shell->mainMenu());
    QCOMPARE(f.dir.ReadBytes(workfile::kSections), summer);
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSummerSections)));
    QCOMPARE(f.state().StudyTitle, std::string("Θερινή μελέτη"));
    QCOMPARE(f.state().SectionCount, 3);
  }

  void answeringNoLeadsToTheMenuWithTheFilesGone() {
    ShellFixture f;
    WriteStudy(f, workfile::kSections, false, "Ημιτελής μελέτη");
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command2");  // ΟΧΙ
    f.Go(false);
    QVERIFY(f.shell->mainMenu());
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSections)));
    QVERIFY(f.state().StudyTitle.empty());
  }

  void anOfferedLeftoverSuppressesTheGridEditOffer() {
    ShellFixture f;
    WriteStudy(f, workfile::kSections, true, "Α");
    f.dir.WriteBytes(workfile::kGridIntro, "\"Τίτλος\",\"OPEN\",1.5,80,.8,1,1\r\n");
    f.dir.WriteBytes(workfile::kGridSave, "grid");
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command2");
    f.Go(true);
    QVERIFY(f.shell->mainMenu());  // one question only: the menu opened after it
  }

  void declinedGridEditLeavesTheGridModeAsItWas() {
    ShellFixture f;
    f.dir.WriteBytes(workfile::kGridIntro, "\"Τίτλος\",\"OPEN\",1.5,80,.8,1,1\r\n");
    f.dir.WriteBytes(workfile::kGridSave, "grid");
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command2");
    f.Go(true);
    QVERIFY(f.shell->mainMenu());
    QCOMPARE(f.state().ViewMode, View::None);
    QVERIFY(f.state().IsClosedSystem);
  }

  // The revived grid edit opens the section grid over the main menu with its study; a save that
  // is not a grid is reported by its name and leaves the grid empty.
  void revivedGridEditOpensTheGridWithItsStudy() {
    ShellFixture f;
    f.dir.WriteBytes(workfile::kGridIntro, "\"Τίτλος, με κόμμα\",\"OPEN\",1.5,80,.8,2,3\r\n");
    f.dir.WriteBytes(workfile::kGridSave, "grid");
    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command1");
    f.Go(true);
    FrmBsMnu* menu = f.shell->mainMenu();
    QVERIFY(menu && !menu->isVisible());
    QVERIFY(!f.shell->startForm()->parentWidget()->isVisible());
    QCOMPARE(menu->LblThema->text(), QStringLiteral("Τίτλος, με κόμμα"));
    QCOMPARE(menu->Txt_System->text(), QStringLiteral("Ανοικτό"));
    QVERIFY(menu->ChkDataKind->isChecked());
    QWidget* grid = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("FrmData_Sheet") && w->isVisible()) grid = w;
    QVERIFY(grid);
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QVERIFY(f.presenter.shown[0].text.find("Spread.ss2") != std::string::npos);
    const StudyState& s = f.state();
    QCOMPARE(s.StudyTitle, std::string("Τίτλος, με κόμμα"));
    QVERIFY(s.IsOpenSystem);
    QCOMPARE(s.PumpFlow, 1.5f);
    QCOMPARE(s.MeanTemperature, 80.0f);
    QCOMPARE(s.MeanVelocity, 0.8f);
    QCOMPARE(s.BoilerSection, 2);
    QCOMPARE(s.PipeTableNo, 3);
    QVERIFY(s.DataChanged);
    QCOMPARE(f.shell->windows().requests().back(), QStringLiteral("FrmData_Sheet"));
  }

  // Working files that cannot be revived are never lost unasked: the start names the file and
  // what is wrong with it, and nothing is removed before the user answers; kept, they stay as
  // they are with the start form; lost, the main menu starts a new study without them.
  void workingFilesThatCannotBeRevivedAreNamedAndKeptUntilTheUserAnswers_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("both kind flags") << "both flags" << QStringList{"< DATARES.TMP >", "Ανοικτό, Κλειστό Σύστημα = -1, 1"};
    QTest::newRow("a record of garbage") << "garbage" << QStringList{"< DATARES.TMP >", "Εγγραφή 2"};
    QTest::newRow("cut") << "cut" << QStringList{"< DATARES.TMP > είναι κατεστραμμένο"};
    QTest::newRow("a kind flag of no kind") << "flag 2" << QStringList{"< DATARES.TMP >", "Ανοικτό, Κλειστό Σύστημα = 0, 2"};
    QTest::newRow("an unknown kind") << "no kind"
                                     << QStringList{"< DATARES.TMP > ΔΕΝ δείχνει αν η Μελέτη είναι Κλειστού ή Ανοικτού"};
    QTest::newRow("a pipe library not in the folder") << "library" << QStringList{"< 0077.ftb > ΔΕΝ βρέθηκε"};
  }

  void workingFilesThatCannotBeRevivedAreNamedAndKeptUntilTheUserAnswers() {
    QFETCH(QString, damage);
    QFETCH(QStringList, named);
    // The folder as the question finds it.
    struct WatchingPresenter : ScriptedPresenter {
      std::function<void()> onQuestion;
      MessageReply Show(const MessageBoxSpec& box) override {
        if (box.isQuestion() && onQuestion) onQuestion();
        return ScriptedPresenter::Show(box);
      }
    } presenter;
    ShellFixture f;
    f.context.presenter = &presenter;
    std::vector<SectionRecord> study = Study(true, "Ημιτελής μελέτη");
    if (damage == "both flags") study[0].ANOIK = -1, study[0].KLEIS = 1;
    if (damage == "flag 2") study[0].KLEIS = 2;
    if (damage == "no kind") {
      for (SectionRecord& r : study) r.KLEIS = 0;
      study[0].Name = MakeSectionName("7", "1");
    }
    if (damage == "library")
      for (SectionRecord& r : study) r.FileNumber = 77;
    Bytes sections = EncodeRecords(study);
    if (damage == "garbage") {
      std::mt19937 noise(49);
      for (size_t i = SectionRecord::kSize; i < 2 * SectionRecord::kSize; ++i) sections[i] = static_cast<char>(noise());
    }
    if (damage == "cut") sections.resize(sections.size() - 100);
    f.dir.WriteBytes(workfile::kSections, sections);
    f.dir.WriteBytes(workfile::kUnits, EncodeRecords(std::vector<SectionRecord>{study.back()}));
    f.dir.WriteBytes(workfile::kStatistics, std::string(StatRecord::kSize, '\0'));
    f.dir.WriteBytes(workfile::kSequence, "\"  1-  2-  3-\"\r\n\"Simple\"\r\n");
    f.dir.WriteBytes(workfile::kLiquid, EncodeRecord(WaterRecord()));
    QVERIFY(f.Start());
    const auto before = FolderFiles(f.dir.path());
    std::map<std::string, std::string> atQuestion;
    presenter.onQuestion = [&] { atQuestion = FolderFiles(f.dir.path()); };

    presenter.Queue(MessageReply::No);
    f.Go(true);
    QVERIFY(!f.shell->mainMenu());
    QVERIFY(f.shell->startForm()->parentWidget()->isVisible());
    QCOMPARE(presenter.shown.size(), size_t(1));
    const MessageBoxSpec& question = presenter.shown[0];
    QVERIFY(question.isQuestion());
    QCOMPARE(question.defaultReply(), MessageReply::No);
    for (const QString& said : named)
      QVERIFY2(question.text.find(said.toStdString()) != std::string::npos, question.text.c_str());
    QVERIFY(question.text.find("< " + f.dir.path().string() + " >") != std::string::npos);
    QCOMPARE(atQuestion, before);
    QCOMPARE(FolderFiles(f.dir.path()), before);

    presenter.Queue(MessageReply::Yes);
    f.Go(true);
    QVERIFY(f.shell->mainMenu());
    QCOMPARE(presenter.shown.size(), size_t(2));
    QCOMPARE(atQuestion, before);
    for (const std::string& name : {workfile::kSections, workfile::kUnits, workfile::kStatistics, workfile::kSequence})
      QVERIFY2(!std::filesystem::exists(f.File(name)), name.c_str());
    QVERIFY(f.state().StudyTitle.empty());
  }

  // What a replacement ended part-way left is settled before the start form shows: a set whose
  // record was written is completed, and the scratch files and kept copies go either way, for a
  // user who leaves from the start form too.
  void aReplacementEndedPartWayLeavesNoScratchFileAtTheStartForm_data() {
    QTest::addColumn<bool>("recordWritten");
    QTest::newRow("ended before its record") << false;
    QTest::newRow("ended after its record") << true;
  }

  void aReplacementEndedPartWayLeavesNoScratchFileAtTheStartForm() {
    QFETCH(bool, recordWritten);
    ShellFixture f;
    WriteStudy(f, workfile::kSections, true, "Πριν");
    const Bytes results = EncodeRecords(Study(true, "Μετά"));
    const auto replace = [&](const std::filesystem::path& folder) {
      FileSetReplacement files;
      files.Write(folder / workfile::kSections, results);
      files.Write(folder / workfile::kStatistics, std::string(StatRecord::kSize, '\0'));
      files.Commit();
    };
    testing::InterruptedOperations counted;
    {
      testing::TempFolder elsewhere;
      RecordFile<SectionRecord>(elsewhere / workfile::kSections).ReplaceAll(Study(true, "Πριν"));
      ScopedFileOperations inPlace(counted);
      replace(elsewhere.path());
    }
    QVERIFY(counted.recordAt() > 1);
    QVERIFY(testing::EndsAtOperation(counted.recordAt() + (recordWritten ? 1 : -1), [&] { replace(f.dir.path()); }));
    QVERIFY(testing::HoldsReplacementFiles(f.dir.path()));
    QVERIFY(f.Start());
    QVERIFY(!testing::HoldsReplacementFiles(f.dir.path()));
    QCOMPARE(f.dir.ReadBytes(workfile::kSections) == results, recordWritten);
    QCOMPARE(std::filesystem::exists(f.File(workfile::kStatistics)), recordWritten);
    QVERIFY(f.presenter.shown.empty());
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
