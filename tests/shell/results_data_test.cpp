// Results belong to the data, through the windows: an outlet edited and taken over is calculated
// afresh, to flumen-calc's results over the same files; a section edited while Flumen runs leaves
// flumen-report no results to print; a study revived after a kill during unit entry calculates as
// a fresh calculation of its units; a revived study asks the save question when it is left; units
// in series calculate the same every time, and the tools and the revival agree with the windows.
#include <QLineEdit>
#include <QPushButton>


#include "common/file_io.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/ui/numeric_line_edit.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "entry/FrmData.h"
#include "entry/FrmSoma.h"
#include "entry/FrmWhat.h"
#include "entry/FrmYpodo.h"
#include "entry/entry_windows.h"
#include "shell/FrmBsMnu.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::CommandRun;
using flumen::testing::RunCommand;
using flumen::testing::ShellFixture;
using flumen::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

const char kExample[] = "PFILES/Thermansi-Katoikias.PCK";
const char kOpenExample[] = "PFILES/Ydreusi-Polykatoikias.PCA";
// The files a calculation writes as one set.
const char* const kResultFiles[] = {"DATARES.TMP", "STATIST.TMP", "SEQUENT.TMP"};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What a killed Flumen leaves: its folder's files as they stand, the lock it held aside.
void CopyFolderAsLeft(const fs::path& from, const fs::path& to) {
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (entry.path().filename() == "flumen.lock") continue;
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

// flumen-calc over a copy of the folder as it stands: its result files.
std::map<std::string, std::string> CalculatedWithoutWindows(const fs::path& folder) {
  TempFolder copy;
  CopyFolderAsLeft(folder, copy.path());
  const CommandRun run = RunCommand(std::string(FLUMEN_CALC) + " " + Quoted(copy.path()));
  if (run.exit != 0) qWarning("flumen-calc: %s", run.out.c_str());
  std::map<std::string, std::string> files;
  for (const char* name : kResultFiles) files[name] = copy.ReadBytes(name);
  return files;
}

struct Program : ShellFixture {
  // Flumen on the folder, at the main menu; a leftover study is revived.
  void ToMainMenu(bool closed, bool revive = false) {
    QVERIFY(Start());
    if (revive) AnswerNextModal(QStringLiteral("Command1"));
    Go(closed);
    menu = shell->mainMenu();
    QVERIFY(menu);
  }
  // The example opened through the menu, as a user opens it.
  void OpenExample(bool closed) {
    ToMainMenu(closed);
    chosenFiles.push_back(QString::fromStdString(File(closed ? kExample : kOpenExample).string()));
    menu->Cmd_Open->click();
    QVERIFY(state().ResultsValid);
    presenter.shown.clear();
  }
  // The calculate command; an open study calculated afresh is given method A.
  void Calculate() {
    if (state().IsOpenSystem) AnswerNextModal(QStringLiteral("SSCommand1"));
    menu->Cmd_Calc->click();
  }
  std::map<std::string, std::string> ResultFiles() const {
    std::map<std::string, std::string> files;
    for (const char* name : kResultFiles) files[name] = dir.ReadBytes(name);
    return files;
  }
  std::vector<SectionRecord> Sections() const {
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(File(workfile::kSections)).ReadAll(records);
    return records;
  }
  int ResultsRequests() const { return static_cast<int>(shell->windows().requests().count("FrmRes_Sheet")); }
  std::vector<float> UnitFlows() const {
    std::vector<SectionRecord> units;
    RecordFile<SectionRecord>(File(workfile::kUnits)).ReadAll(units);
    std::vector<float> flows;
    for (const SectionRecord& u : units) flows.push_back(u.WaterFlow);
    return flows;
  }
  // The general data's temperature typed over and accepted with the arrow.
  void ChangeTemperature(const char* typed) {
    menu->Cmd_GenData->click();
    QTest::qWait(0);
    QWidget* general = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("FrmIntro") && w->isVisible()) general = w;
    QVERIFY(general);
    auto* temperature = general->findChild<QLineEdit*>(QStringLiteral("Text4"));
    temperature->setFocus();
    temperature->selectAll();
    QTest::keyClick(temperature, Qt::Key_Backspace);
    QTest::keyClicks(temperature, typed);
    general->findChild<QPushButton*>(QStringLiteral("Cmd_Back"))->click();
    QVERIFY(!general->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as the event loop goes on
  }

  FrmBsMnu* menu = nullptr;
};

// The one-pipe loop ANT/1, 1/2 (a unit of 100 l/h), 2/3 (a unit of 200 l/h), 3/ANT as its files
// were entered, not yet calculated: the sections and the unit file in the program folder, the
// study values those of the closed example.
void WriteSeriesStudy(const Program& p) {
  std::vector<SectionRecord> example;
  QCOMPARE(RecordFile<SectionRecord>(p.File(kExample)).ReadAll(example), FileStatus::Ok);
  const std::pair<std::pair<const char*, const char*>, float> loop[] = {
      {{"ANT", "1"}, 0}, {{"1", "2"}, 100}, {{"2", "3"}, 200}, {{"3", "ANT"}, 0}};
  std::vector<SectionRecord> sections;
  for (const auto& [name, flow] : loop) {
    SectionRecord r = testing::Section(static_cast<int>(sections.size()) + 1, name.first, name.second, 8);
    r.Thema = example.front().Thema;
    r.FileNumber = example.front().FileNumber;
    r.MeanTemp = example.front().MeanTemp;
    r.MeanVel = example.front().MeanVel;
    r.KLEIS = -1;
    r.BurChil = 1;
    r.Auxi = BoilerMarker(r.RecordNumber, 1);
    r.AnglePOP = 2;
    r.WaterFlow = flow;
    r.SomaDrop = flow == 0 ? 0 : 1000;
    sections.push_back(r);
  }
  QCOMPARE(RecordFile<SectionRecord>(p.File(workfile::kSections)).ReplaceAll(sections), FileStatus::Ok);
  std::vector<SectionRecord> units;
  AppendUnitRecords(sections, true, units);
  QCOMPARE(RecordFile<SectionRecord>(p.File(workfile::kUnits)).ReplaceAll(units), FileStatus::Ok);
}

// The folder as Flumen left it, judged by the others: flumen-calc calculates it again to the same
// files and pump, flumen-report prints its results, and a program reviving it keeps them.
void ExpectToolsAgree(Program& p, const char* pump) {
  TempFolder copy;
  CopyFolderAsLeft(p.dir.path(), copy.path());
  const CommandRun calc = RunCommand(std::string(FLUMEN_CALC) + " " + Quoted(copy.path()));
  QVERIFY2(calc.exit == 0, calc.out.c_str());
  QVERIFY2(calc.out.find(std::string("Παροχή Αντλίας : ") + pump + " m³/h") != std::string::npos, calc.out.c_str());
  for (const char* name : kResultFiles) QVERIFY2(copy.ReadBytes(name) == p.dir.ReadBytes(name), name);
  std::vector<SectionRecord> units;
  QCOMPARE(RecordFile<SectionRecord>(copy / workfile::kUnits).ReadAll(units), FileStatus::Ok);
  QCOMPARE(units.size(), p.UnitFlows().size());
  for (size_t u = 0; u < units.size(); ++u) QCOMPARE(units[u].WaterFlow, p.UnitFlows()[u]);

  const CommandRun report = RunCommand(std::string(FLUMEN_REPORT) + " --xlsx " + Quoted(p.dir / "results.xlsx") +
                                       " --report results " + Quoted(p.dir.path()));
  QVERIFY2(report.exit == 0, report.out.c_str());

  TempFolder revived;
  CopyFolderAsLeft(p.dir.path(), revived.path());
  StudyState state = revived.State();
  SetSystemKind(state, StudyKind::Closed);
  std::vector<SectionRecord> sections;
  StudyFileUi noWindows;
  QCOMPARE(ReviveStudyForCalculation(state, p.presenter, noWindows, sections), LoadOutcome::Loaded);
  QVERIFY(state.ResultsValid);
  QVERIFY(sections == p.Sections());
}

}  // namespace

class ResultsDataTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qApp->setQuitOnLastWindowClosed(false); }

  // Outlet 4 from 300 to 252 l/h, every outlet passed with Next, Επιστροφή: the new flows reach
  // the sections, and the calculate command asks no question 190 but calculates afresh.
  void anEditedOutletIsCalculatedAfresh() {
    Program p;
    p.OpenExample(false);
    p.menu->Cmd_Somata->click();
    FrmYpodo* outlets = p.shell->entry().outletEditor();
    QVERIFY(outlets);
    QCOMPARE(outlets->Text1->text(), QStringLiteral("4"));
    QCOMPARE(outlets->Text3->text(), QStringLiteral("300"));
    outlets->Text3->setText(QStringLiteral("252"));
    while (outlets->SSCmdNext->isEnabled()) outlets->SSCmdNext->click();
    outlets->SSCmdBack->click();
    QTRY_VERIFY(!p.shell->entry().outletEditor());
    QCOMPARE(p.Sections()[0].WaterFlow, 5922.0f);
    QVERIFY(!p.state().ResultsValid);
    const auto withoutWindows = CalculatedWithoutWindows(p.dir.path());

    p.Calculate();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{});
    QCOMPARE(p.ResultsRequests(), 1);
    QVERIFY(p.state().ResultsValid);
    QVERIFY(p.ResultFiles() == withoutWindows);
    QCOMPARE(p.Sections()[3].WaterFlow, 252.0f);
  }

  // Section 3's length from 5 to 50 m in the section form, not calculated: flumen-report finds
  // no results to print and no quantities, as for results cleared; the data still print.
  void aSectionEditedLeavesTheReportsNoResults() {
    Program p;
    p.OpenExample(false);
    const fs::path out = p.dir / "report.xlsx";
    const std::string report = std::string(FLUMEN_REPORT) + " --xlsx " + Quoted(out) + " --report ";
    const CommandRun before = RunCommand(report + "results " + Quoted(p.dir.path()));
    QVERIFY2(before.exit == 0, before.out.c_str());

    p.menu->Cmd_Sect->click();
    p.shell->entry().actionChoice()->SSCommand1->click();
    FrmData* form = p.shell->entry().dataForm();
    QVERIFY(form);
    form->Cmd_Next->click();
    form->Cmd_Next->click();
    QCOMPARE(form->Txt2->text(), QStringLiteral("5"));
    form->Txt2->setText(QStringLiteral("50"));
    form->Cmd_Next->click();
    QCOMPARE(p.Sections()[2].Length, 50.0f);

    const CommandRun results = RunCommand(report + "results " + Quoted(p.dir.path()));
    QCOMPARE(results.exit, 2);
    QVERIFY2(results.out.find("ΔΕΝ υπάρχουν Αποτελέσματα") != std::string::npos, results.out.c_str());
    const CommandRun quantities = RunCommand(report + "quantities " + Quoted(p.dir.path()));
    QCOMPARE(quantities.exit, 2);
    QVERIFY2(quantities.out.find("ΔΕΝ υπάρχουν Ποσότητες Σωλήνων") != std::string::npos, quantities.out.c_str());
    const CommandRun data = RunCommand(report + "data " + Quoted(p.dir.path()));
    QVERIFY2(data.exit == 0, data.out.c_str());
  }

  // Unit 1 from 155 to 255 l/h stored with "Επόμενο Τμήμα-Σώμα", then Flumen killed: started
  // again and revived, the study has no results, and its calculation distributes the flows of the
  // units as the files hold them, as flumen-calc does over the same files.
  void aStudyRevivedDuringUnitEntryCalculatesItsUnits() {
    TempFolder left;
    {
      Program killed;
      killed.OpenExample(true);
      killed.menu->Cmd_Somata->click();
      FrmSoma* units = killed.shell->entry().unitEditor();
      QVERIFY(units);
      QCOMPARE(units->Text1->text(), QStringLiteral("4"));
      QCOMPARE(units->Text3->text(), QStringLiteral("155"));
      units->Text3->setText(QStringLiteral("255"));
      units->SSCmdNext->click();
      CopyFolderAsLeft(killed.dir.path(), left.path());
    }
    const auto withoutWindows = CalculatedWithoutWindows(left.path());

    Program p;
    CopyFolderAsLeft(left.path(), p.dir.path());
    p.ToMainMenu(true, /*revive=*/true);
    QVERIFY(!p.state().ResultsValid);
    QVERIFY(p.state().DataChanged);
    p.Calculate();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{});
    QCOMPARE(p.ResultsRequests(), 1);
    QVERIFY(p.ResultFiles() == withoutWindows);
    const std::vector<SectionRecord> sections = p.Sections();
    QCOMPARE(sections[0].WaterFlow, 1915.0f);  // ANT/1
    QCOMPARE(sections[2].WaterFlow, 1045.0f);  // 1/3
    QCOMPARE(sections[3].WaterFlow, 255.0f);
    QCOMPARE(p.state().PumpFlow, 1.915f);
  }

  // A revived study is work not saved: the close box asks the save question, and Άκυρο keeps
  // the program and its files.
  void aRevivedStudyAsksToBeSaved() {
    Program p;
    fs::copy_file(p.File(kExample), p.File(workfile::kSections));
    p.ToMainMenu(true, /*revive=*/true);
    QVERIFY(p.state().ResultsValid);
    QVERIFY(p.state().DataChanged);
    p.presenter.shown.clear();
    p.presenter.Queue(MessageReply::Cancel);
    p.shell->frame()->close();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{130});
    QVERIFY(p.shell->frame()->isVisible());
    QVERIFY(fs::exists(p.File(workfile::kSections)));
  }

  // The one-pipe loop, revived from its files: calculated, the temperature changed in the general
  // data and calculated, again, calculated once more over its results, saved, opened and
  // calculated, the temperature changed and calculated: 0.3 m³/h every time, every section
  // 300 l/h, the unit file the units as entered, and the tools and the revival agree each time.
  void unitsInSeriesCalculateTheSameEveryTime() {
    Program p;
    WriteSeriesStudy(p);
    p.ToMainMenu(true, /*revive=*/true);
    QVERIFY(!p.state().ResultsValid);
    int results = 0;
    auto expectLoop = [&](const char* when) {
      QVERIFY2(p.presenter.Codes().empty(), when);
      QCOMPARE(p.ResultsRequests(), ++results);
      QVERIFY2(p.state().ResultsValid, when);
      QCOMPARE(p.state().PumpFlow, 0.3f);
      for (const SectionRecord& r : p.Sections()) {
        QCOMPARE(r.WaterFlow, 300.0f);
        QCOMPARE(r.PAR, 0.3f);
      }
      QCOMPARE(p.UnitFlows(), (std::vector<float>{100, 200}));
      ExpectToolsAgree(p, "0.300");
      p.presenter.shown.clear();
    };
    p.Calculate();
    expectLoop("first");
    p.ChangeTemperature("60");
    QVERIFY(!p.state().ResultsValid);
    p.Calculate();
    expectLoop("at 60 °C");
    p.ChangeTemperature("50");
    p.Calculate();
    expectLoop("at 50 °C");
    p.presenter.Queue(MessageReply::Yes);
    p.Calculate();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{190});
    p.presenter.shown.clear();
    expectLoop("over its results");

    const QString saved = QString::fromStdString(p.File("PFILES/Monosolinio").string());
    p.chosenFiles.push_back(saved);
    p.menu->Cmd_Save->click();
    QVERIFY(fs::exists(p.File("PFILES/Monosolinio.PCK")));
    QVERIFY(!p.state().DataChanged);
    p.presenter.shown.clear();
    p.chosenFiles.push_back(saved + QStringLiteral(".PCK"));
    p.presenter.Queue(MessageReply::Yes);  // 135: the study saved, open another
    p.menu->Cmd_Open->click();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{135});
    p.presenter.shown.clear();
    QVERIFY(p.state().ResultsValid);
    QCOMPARE(p.state().PumpFlow, 0.3f);
    QCOMPARE(p.UnitFlows(), (std::vector<float>{100, 200}));
    p.presenter.Queue(MessageReply::Yes);
    p.Calculate();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{190});
    p.presenter.shown.clear();
    expectLoop("opened");
    p.ChangeTemperature("70");
    p.Calculate();
    expectLoop("opened, at 70 °C");
  }

  // A flow stored over a unit of the loop in the unit editor is that unit's own from then on:
  // 150 for the first unit, and the loop calculates to 0.35 m³/h, again and again.
  void aFlowStoredOverAUnitInSeriesIsItsOwn() {
    Program p;
    WriteSeriesStudy(p);
    p.ToMainMenu(true, /*revive=*/true);
    p.Calculate();
    QVERIFY(p.state().ResultsValid);
    p.menu->Cmd_Somata->click();
    FrmSoma* units = p.shell->entry().unitEditor();
    QVERIFY(units);
    QCOMPARE(units->Text1->text(), QStringLiteral("2"));
    QCOMPARE(units->Text3->text(), QStringLiteral("100"));
    units->Text3->setText(QStringLiteral("150"));
    units->SSCmdNext->click();
    QCOMPARE(units->Text3->text(), QStringLiteral("200"));
    units->SSCmdNext->click();
    units->SSCmdBack->click();
    QTRY_VERIFY(!p.shell->entry().unitEditor());
    QCOMPARE(p.UnitFlows(), (std::vector<float>{150, 200}));
    QVERIFY(!p.state().ResultsValid);
    for (int calculation = 0; calculation < 2; ++calculation) {
      p.presenter.shown.clear();
      if (calculation > 0) p.ChangeTemperature("60");
      p.Calculate();
      QVERIFY(p.presenter.Codes().empty());
      QCOMPARE(p.state().PumpFlow, 0.35f);
      QCOMPARE(p.Sections()[1].WaterFlow, 350.0f);
      QCOMPARE(p.UnitFlows(), (std::vector<float>{150, 200}));
      ExpectToolsAgree(p, "0.350");
    }
  }
};

QTEST_MAIN(ResultsDataTest)
#include "results_data_test.moc"
