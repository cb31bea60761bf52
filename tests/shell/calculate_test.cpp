// The calculate command from the main menu: its checks in order, the question when results
// exist, the method dialog, and a calculated study opening the results grid.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <fstream>
#include <set>

#include "common/file_io.h"
#include "common/pipe_library.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "tools/headless_calculation.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::ShellFixture;

namespace {

std::vector<SectionRecord> Network(bool closed) {
  using testing::Section;
  std::vector<SectionRecord> s;
  if (closed) {
    s = {Section(1, "ANT", "1", 5), Section(2, "1", "2", 3), Section(3, "1", "4", 6),
         Section(4, "4", "3", 3),   Section(5, "2", "3", 6), Section(6, "3", "ANT", 5)};
    s[1].WaterFlow = 400, s[1].SomaDrop = 1500;
    s[3].WaterFlow = 600, s[3].SomaDrop = 1200;
  } else {
    // Every branch point feeds two sections: a single child would be a needless change of name.
    s = {Section(1, "1", "ANT", 5), Section(2, "2", "1", 8), Section(3, "3", "1", 12), Section(4, "4", "2", 2),
         Section(5, "5", "2", 2),   Section(6, "6", "3", 2), Section(7, "7", "3", 2)};
    s[3].WaterFlow = 300, s[3].SomaDrop = 1.5f, s[3].HeightDiff = 4;
    s[4].WaterFlow = 250, s[4].SomaDrop = 1.0f;
    s[5].WaterFlow = 400, s[5].SomaDrop = 2.0f, s[5].HeightDiff = 6;
    s[6].WaterFlow = 350, s[6].SomaDrop = 1.0f;
  }
  for (SectionRecord& r : s) {
    r.KLEIS = closed ? 1 : 0;
    r.ANOIK = closed ? 0 : -1;
    r.FileNumber = 1;
    r.MeanTemp = 70;
    r.MeanVel = 0.8f;
    r.AnglePOP = 2;
    r.GateValve = 1;
  }
  return s;
}

// A menu with a whole study as data entry leaves it, the first library chosen.
struct Study : ShellFixture {
  explicit Study(bool closed = true) {
    QVERIFY(Start());
    Go(closed);
    menu = shell->mainMenu();
    std::vector<SectionRecord> sections = Network(closed);
    std::vector<SectionRecord> units;
    for (const SectionRecord& r : sections)
      if (r.SomaDrop != 0) units.push_back(r);
    QCOMPARE(WorkingSections(state()).ReplaceAll(sections), FileStatus::Ok);
    QCOMPARE(RecordFile<SectionRecord>(File(workfile::kUnits)).ReplaceAll(units), FileStatus::Ok);
    state().UnitCount = static_cast<int>(units.size());
    state().StudyTitle = "Δοκιμή";
    state().MeanTemperature = 70;
    state().MeanVelocity = 0.8f;
    menu->Cbo_PipeKind->setCurrentIndex(0);
    menu->Cbo_PipeKind_Click(0);
    state().DataChanged = false;
    presenter.shown.clear();
  }
  // The last numbered message (the results grid's own notice has no number).
  int LastCode() const {
    for (auto it = presenter.shown.rbegin(); it != presenter.shown.rend(); ++it)
      if (it->code) return *it->code;
    return 0;
  }
  int ResultsRequests() const { return static_cast<int>(shell->windows().requests().count("FrmRes_Sheet")); }
  FrmBsMnu* menu = nullptr;
};

// The pipe-library editor makes a kind while Flumen runs: the first kind under another name, as
// the next number of the folder.
int MakeKind(const std::filesystem::path& folder, const std::string& name) {
  PipeKind kind;
  if (PipeKind::Load(PipeLibraryPath(folder, 1), kind) != FileStatus::Ok) return 0;
  TubeRecord renamed;
  renamed.KindName = name;
  kind.SetFieldsOfAll(renamed, kTubeKindName);
  const int number = FirstFreePipeLibraryNumber(folder);
  return kind.Save(PipeLibraryPath(folder, number)) == FileStatus::Ok ? number : 0;
}

QWidget* OpenWindow(const QString& name) {
  QTest::qWait(0);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// The list opened as the user opens it, and the row of that kind chosen in it.
void ChooseInOpenedList(QComboBox* list, const QString& item) {
  list->showPopup();
  const int row = list->findText(item);
  QVERIFY2(row >= 0, qPrintable(item));
  list->view()->setCurrentIndex(list->model()->index(row, 0));
  QTest::keyClick(list->view(), Qt::Key_Return);
  QCOMPARE(list->currentText(), item);
}

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT
 private slots:
  void checksInOrder_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    QTest::newRow("no fluid, before all else") << true << "no-fluid" << 2005;
    QTest::newRow("units to check") << true << "units-recheck" << 2003;
    QTest::newRow("no pipe kind, before the units") << true << "no-kind" << 406;
    QTest::newRow("no units") << true << "no-units" << 407;
    QTest::newRow("no section file") << true << "no-sections" << 139;
    QTest::newRow("no unit file, closed") << true << "no-unit-file" << 142;
    QTest::newRow("no unit file, open") << false << "no-unit-file" << 143;
    QTest::newRow("names to check, closed") << true << "names" << 10;
    QTest::newRow("names to check, open, none missing") << false << "names" << 12;
  }

  void checksInOrder() {
    QFETCH(bool, closed);
    QFETCH(QString, situation);
    QFETCH(int, code);
    Study f(closed);
    std::error_code ignored;
    if (situation == "no-fluid") {
      std::filesystem::remove(f.File(workfile::kLiquid));
      f.state().UnitCount = 0;  // a later refusal too: the fluid comes first
    }
    if (situation == "units-recheck") f.state().UnitsRecheckNeeded = true;
    if (situation == "no-kind") {
      f.menu->SelectPipeKind(0);
      f.state().UnitCount = 0;
    }
    if (situation == "no-units") f.state().UnitCount = 0;
    if (situation == "no-sections") {
      std::filesystem::remove(f.File(workfile::kSections));
      f.state().CurrentSection = 1;  // refused whatever the current section
    }
    if (situation == "no-unit-file") std::filesystem::remove(f.File(workfile::kUnits));
    if (situation == "names") f.state().NamesCheckPending = true;
    std::string before = f.dir.ReadBytes(workfile::kSections);
    f.menu->Cmd_Calc->click();
    QCOMPARE(f.LastCode(), code);
    QCOMPARE(f.ResultsRequests(), 0);
    QVERIFY(!f.state().ResultsValid);
    QCOMPARE(f.dir.ReadBytes(workfile::kSections), before);
  }

  void aClosedStudyCalculatesAndOpensTheResultsGrid() {
    Study f(true);
    // Left by a unit pass that was never ended: the units the calculation shares out end it.
    f.state().UnitEntryStarted = true;
    f.state().UnitEntryMarks = {3, 5};
    f.state().ReviewMode = true;
    f.menu->Cmd_Calc->click();
    QCOMPARE(f.ResultsRequests(), 1);
    QVERIFY(f.state().ResultsValid);
    QVERIFY(f.state().DataChanged);
    QCOMPARE(f.state().ViewMode, View::Grid);
    QVERIFY(!f.state().UnitEntryStarted);
    QVERIFY(f.state().UnitEntryMarks.empty());
    QVERIFY(!f.state().ReviewMode);
    QVERIFY(f.state().PumpFlow > 0.99f && f.state().PumpFlow < 1.01f);  // 400 + 600 l/h
    std::vector<SectionRecord> records;
    QCOMPARE(WorkingSections(f.state()).ReadAll(records), FileStatus::Ok);
    for (const SectionRecord& r : records) {
      QVERIFY(!r.NomiDiam.empty());
      QVERIFY(r.TotalDrop > 0);
    }

    // Results exist: question 190. "No" shows them unchanged; "Cancel" does nothing.
    std::string calculated = f.dir.ReadBytes(workfile::kSections);
    f.presenter.Queue(MessageReply::No);
    f.menu->Mnu_Mean->trigger();
    QCOMPARE(f.LastCode(), 190);
    QCOMPARE(f.ResultsRequests(), 2);
    QVERIFY(f.state().Answer.empty());
    f.presenter.Queue(MessageReply::Cancel);
    f.menu->mnuPUForm_Calc->trigger();
    QCOMPARE(f.ResultsRequests(), 2);
    QCOMPARE(f.dir.ReadBytes(workfile::kSections), calculated);
  }

  void anOpenStudyAsksForTheMethod() {
    Study f(false);
    // The method dialog closed without a choice calculates nothing.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->objectName(), QStringLiteral("FrmCalcs"));
      dialog->reject();
    });
    f.menu->Cmd_Calc->click();
    QCOMPARE(f.ResultsRequests(), 0);
    QVERIFY(!f.state().ResultsValid);
    QVERIFY(!f.menu->TxtWait->isVisibleTo(f.menu));
    QCOMPARE(f.state().StatusCode, 0);

    ShellFixture::AnswerNextModal("SSCommand1");
    f.menu->Cmd_Calc->click();
    QCOMPARE(f.ResultsRequests(), 1);
    QVERIFY(f.state().ResultsValid);
  }

  // A kind made while the main menu is shown is offered by both lists, chosen in either, and
  // the study calculates with it.
  void aKindMadeMeanwhileIsListedChosenAndCalculated_data() {
    QTest::addColumn<bool>("inGeneralData");
    QTest::newRow("chosen in the main menu") << false;
    QTest::newRow("chosen in the general data") << true;
  }

  void aKindMadeMeanwhileIsListedChosenAndCalculated() {
    QFETCH(bool, inGeneralData);
    Study f(true);
    const int number = MakeKind(f.dir.path(), "Νέοι Χαλκοσωλήνες");
    QCOMPARE(number, 14);
    const QString item = QStringLiteral(" 0014. Νέοι Χαλκοσωλήνες ");
    if (!inGeneralData) {
      ChooseInOpenedList(f.menu->Cbo_PipeKind, item);
      QCOMPARE(f.state().PipeTableNo, number);
    }
    f.menu->Cmd_GenData->click();
    QWidget* general = OpenWindow(QStringLiteral("FrmIntro"));
    QVERIFY(general);
    auto* kinds = general->findChild<QComboBox*>(QStringLiteral("CboPipes"));
    QVERIFY(kinds->findText(item) >= 0);
    if (inGeneralData) ChooseInOpenedList(kinds, item);
    QCOMPARE(kinds->currentText(), item);
    general->findChild<QPushButton*>(QStringLiteral("Cmd_Back"))->click();
    QVERIFY(!OpenWindow(QStringLiteral("FrmIntro")));
    QCOMPARE(f.state().PipeTableNo, number);
    QCOMPARE(f.menu->Cbo_PipeKind->currentText(), item);

    f.presenter.shown.clear();
    f.menu->Cmd_Calc->click();
    QCOMPARE(f.LastCode(), 0);
    QCOMPARE(f.ResultsRequests(), 1);
    QVERIFY(f.state().ResultsValid);
    std::vector<SectionRecord> records;
    QCOMPARE(WorkingSections(f.state()).ReadAll(records), FileStatus::Ok);
    for (const SectionRecord& r : records) {
      QCOMPARE(r.FileNumber, int16_t(number));
      QVERIFY(!TrimBlanks(r.NomiDiam).empty());
    }
  }

  // The kind the main menu shows is removed from the folder: the list, read again, says so and
  // shows none, and the commands that need a kind refuse; the kind's file back, it is offered again.
  void aKindThatVanishedIsSaidSo() {
    Study f(true);
    const int number = MakeKind(f.dir.path(), "Προσωρινό Είδος");
    const QString item = QStringLiteral(" 0014. Προσωρινό Είδος ");
    ChooseInOpenedList(f.menu->Cbo_PipeKind, item);
    f.menu->Cbo_PipeKind->hidePopup();
    const std::filesystem::path file = PipeLibraryPath(f.dir.path(), number);
    const std::string bytes = f.dir.ReadBytes(file.filename().string());
    std::filesystem::remove(file);
    f.presenter.shown.clear();
    f.menu->Cbo_PipeKind->showPopup();
    f.menu->Cbo_PipeKind->hidePopup();
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QVERIFY(f.presenter.shown.front().text.find("< 0014. Προσωρινό Είδος >") != std::string::npos);
    QVERIFY(f.presenter.shown.front().text.find("0014.ftb") != std::string::npos);
    QCOMPARE(f.menu->Cbo_PipeKind->currentIndex(), -1);
    QCOMPARE(f.menu->Cbo_PipeKind->findText(item), -1);
    // Said once: the list shows no kind now, so opening it again says nothing.
    f.menu->Cbo_PipeKind->showPopup();
    f.menu->Cbo_PipeKind->hidePopup();
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    f.menu->Cmd_Calc->click();
    QCOMPARE(f.LastCode(), 406);
    QCOMPARE(f.ResultsRequests(), 0);

    std::ofstream(file, std::ios::binary) << bytes;
    f.menu->Cbo_PipeKind->showPopup();
    f.menu->Cbo_PipeKind->hidePopup();
    QVERIFY(f.menu->Cbo_PipeKind->findText(item) >= 0);
  }

  // An open study calculated by the second method and interrupted is calculated again by that
  // method after the restart: a repeated calculation asks for no method, so it must not fall
  // back to the first one. The revived files hold the results of their data: they are shown.
  void aRevivedOpenStudyKeepsItsMethod() {
    ShellFixture f;
    std::vector<SectionRecord> sections = Network(false);
    std::vector<SectionRecord> units;
    for (const SectionRecord& r : sections)
      if (r.SomaDrop != 0) units.push_back(r);
    QCOMPARE(RecordFile<SectionRecord>(f.File(workfile::kSections)).ReplaceAll(sections), FileStatus::Ok);
    QCOMPARE(RecordFile<SectionRecord>(f.File(workfile::kUnits)).ReplaceAll(units), FileStatus::Ok);
    StudyState interrupted = f.dir.State();
    ScriptedPresenter quiet;
    QVERIFY(CalculateWorkingStudy(interrupted, quiet, /*methodA=*/false) == HeadlessOutcome::Written);
    auto stamps = [&f] {
      std::vector<SectionRecord> records;
      RecordFile<SectionRecord>(f.File(workfile::kSections)).ReadAll(records);
      std::set<float> found;
      for (const SectionRecord& r : records) found.insert(r.INILAMDA);
      return found;
    };
    QCOMPARE(stamps(), std::set<float>{kMethodBStamp});

    QVERIFY(f.Start());
    ShellFixture::AnswerNextModal("Command1");
    f.Go(false);
    FrmBsMnu* menu = f.shell->mainMenu();
    QVERIFY(menu);
    QVERIFY(f.state().ResultsValid);
    QVERIFY(!f.state().SimpleMethod);
    f.presenter.shown.clear();
    menu->Cmd_Res->click();
    QCOMPARE(f.presenter.Codes(), std::vector<int>{});
    QCOMPARE(static_cast<int>(f.shell->windows().requests().count("FrmRes_Sheet")), 1);

    f.presenter.Queue(MessageReply::Yes);  // 190: calculate again
    menu->Cmd_Calc->click();
    QCOMPARE(f.presenter.Codes(), (std::vector<int>{190}));
    QVERIFY(f.state().ResultsValid);
    QCOMPARE(stamps(), std::set<float>{kMethodBStamp});
  }
};

QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
