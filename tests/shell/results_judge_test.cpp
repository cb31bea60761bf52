// Whether the study has results is the files' one test, through the windows: a value typed in the
// unit or outlet editor and never stored changes nothing, and the results, calculate and save
// commands agree; a look at the general data keeps the study as it was; sizes set by hand that
// wait for their recalculation reach neither the bill of quantities nor a print nor flumen-report.
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <map>

#include "common/file_io.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "entry/FrmSoma.h"
#include "entry/FrmYpodo.h"
#include "entry/entry_windows.h"
#include "reports/FrmPRNR1.h"
#include "reports/FrmStatS.h"
#include "reports/reports_windows.h"
#include "results/FrmAvaiD.h"
#include "results/FrmChang.h"
#include "results/FrmRes_Sheet.h"
#include "results/results_windows.h"
#include "shell/FrmBsMnu.h"
#include "shell_fixture.h"

using namespace flumen;
using flumen::testing::CommandRun;
using flumen::testing::RunCommand;
using flumen::testing::ShellFixture;
using flumen::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What a killed Flumen leaves: its folder's files as they stand, the lock it held aside.
void CopyFolderAsLeft(const fs::path& from, const fs::path& to) {
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (entry.path().filename() == "flumen.lock") continue;
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

// The section's velocity is the one of its flow in the bore it holds (kept to 0.01 m/s).
bool Recalculated(const SectionRecord& s) {
  const double d = std::fabs(s.InDiameter) / 1000.0;
  return std::fabs(s.Velocity - s.WaterFlow / 3.6e6 / (kPi * d * d / 4)) <= 0.006;
}

QWidget* ShownWindow(const QString& name) {
  QTest::qWait(0);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

struct Program : ShellFixture {
  // The example of the kind opened through the main menu, as a user opens it.
  void OpenExample(bool closed) {
    QVERIFY(Start());
    menu = ShellFixture::OpenExample(closed);
    QVERIFY(menu);
    QVERIFY(state().ResultsValid);
    presenter.shown.clear();
  }
  // Flumen started on a folder a killed Flumen left, the study revived.
  void Revive() {
    QVERIFY(Start());
    AnswerNextModal(QStringLiteral("Command1"));
    Go(true);
    menu = shell->mainMenu();
    QVERIFY(menu);
    presenter.shown.clear();
  }
  ResultsWindows& results() { return shell->results(); }
  // 2/ANT and 1/3 set to DN40 in the mass change opened from the results grid, not returned
  // from; `dn40` takes DN40's row of the library.
  void ChangeToDN40(int& dn40) {
    const int rows[] = {Row("2/ANT"), Row("1/3")};
    QVERIFY(rows[0] > 0 && rows[1] > 0);
    menu->Cmd_Res->click();
    QVERIFY(results().grid());
    results().grid()->CmdNewD->click();
    FrmChang* change = results().change();
    QVERIFY(change);
    change->fpSpread1->clearSelection();
    for (int row : rows)
      change->fpSpread1->selectionModel()->select(change->fpSpread1->model()->index(row - 1, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dn40 = 1;
    while (dn40 <= change->fpSpread2->rows() && change->fpSpread2->text(dn40, 1).trimmed() != "DN40") ++dn40;
    change->fpSpread2->setActiveCell(dn40, 1);
    change->CmdChange->click();
    for (int row : rows) QCOMPARE(Sections()[size_t(row - 1)].NomiDiam, std::string("DN40"));
  }
  // The texts of the boxes shown.
  std::string ShownTexts() const {
    std::string texts;
    for (const MessageBoxSpec& box : presenter.shown) texts += box.title + "\n" + box.text + "\n";
    return texts;
  }
  // Section `row` one size up, set by hand in the results grid, recalculated and kept.
  void SetSizeByHand(int row) {
    menu->Cmd_Res->click();
    FrmRes_Sheet* grid = results().grid();
    QVERIFY(grid);
    grid->fpSpread1->setActiveCell(row, FrmRes_Sheet::kSize);
    grid->CmdChD->click();
    FrmAvaiD* sizes = results().availableDiameters();
    QVERIFY(sizes);
    sizes->fpSpread1->setActiveCell(sizes->fpSpread1->activeRow() + 1, 1);
    sizes->CmdReplace->click();
    sizes->Cmd_Close->click();
    presenter.Queue(MessageReply::Yes);  // the new sizes stand
    grid->Cmd_Back->click();
    QCOMPARE(presenter.Codes(), (std::vector<int>{307, 0}));
    QVERIFY(Sections()[size_t(row - 1)].InDiameter < 0);
    presenter.shown.clear();
  }
  // The files a calculation writes as one set.
  std::map<std::string, std::string> ResultFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : {workfile::kSections, workfile::kStatistics, workfile::kSequence})
      files[name] = dir.ReadBytes(name);
    return files;
  }
  // The program folder's files, but the snapshot the general data take when they open.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
      if (entry.is_regular_file() && entry.path().filename() != workfile::kIntro)
        files[entry.path().filename().string()] = dir.ReadBytes(entry.path().filename().string());
    return files;
  }
  std::vector<SectionRecord> Sections() const {
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(File(workfile::kSections)).ReadAll(records);
    return records;
  }
  int Row(const std::string& name) const {
    const std::vector<SectionRecord> sections = Sections();
    for (size_t i = 0; i < sections.size(); ++i)
      if (TrimBlanks(StoredSectionName(sections[i].Name)) == name) return int(i) + 1;
    return 0;
  }
  CommandRun Report(const std::string& kind) const {
    return RunCommand(std::string(FLUMEN_REPORT) + " --xlsx " + Quoted(dir / "report.xlsx") + " --report " + kind +
                      " " + Quoted(dir.path()));
  }

  FrmBsMnu* menu = nullptr;
};

}  // namespace

class ResultsJudgeTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qApp->setQuitOnLastWindowClosed(false); }

  // A size set by hand, then 255 typed in the flow box, Tab, and the editor closed with its close
  // box: nothing is stored, so nothing changed. The results show, the calculate command finds
  // them (question 190), and the save keeps them, the size set by hand included.
  void aValueTypedAndNotStoredChangesNothing_data() {
    QTest::addColumn<bool>("closed");
    QTest::newRow("unit editor") << true;
    QTest::newRow("outlet editor") << false;
  }
  void aValueTypedAndNotStoredChangesNothing() {
    QFETCH(bool, closed);
    Program p;
    p.OpenExample(closed);
    p.SetSizeByHand(1);
    const auto files = p.ResultFiles();
    const bool changed = p.state().DataChanged;

    p.menu->Cmd_Somata->click();
    QWidget* editor = closed ? static_cast<QWidget*>(p.shell->entry().unitEditor())
                             : static_cast<QWidget*>(p.shell->entry().outletEditor());
    QVERIFY(editor);
    QLineEdit* flow = editor->findChild<QLineEdit*>(QStringLiteral("Text3"));
    QApplication::setActiveWindow(editor);
    flow->setFocus();
    flow->selectAll();
    QTest::keyClicks(flow, QStringLiteral("255"));
    QTest::keyClick(flow, Qt::Key_Tab);
    QVERIFY(!flow->hasFocus());
    editor->close();
    QTRY_VERIFY(!p.shell->entry().unitEditor() && !p.shell->entry().outletEditor());
    QVERIFY(p.ResultFiles() == files);
    QCOMPARE(p.state().DataChanged, changed);

    p.menu->Cmd_Res->click();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{});
    QVERIFY(p.results().grid());
    p.results().grid()->Cmd_Back->click();

    p.presenter.Queue(MessageReply::No);  // no new calculation: the results as they are
    p.menu->Cmd_Calc->click();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{190});
    QVERIFY(p.results().grid());
    p.results().grid()->Cmd_Back->click();
    QVERIFY(p.ResultFiles() == files);

    const std::string saved = closed ? "PFILES/Αποθήκευση.PCK" : "PFILES/Αποθήκευση.PCA";
    p.chosenFiles.push_back(QString::fromStdString(p.File(saved).string()));
    p.menu->Cmd_Save->click();
    QCOMPARE(p.saveDialogs, 1);
    QCOMPARE(p.dir.ReadBytes(saved), p.dir.ReadBytes(workfile::kSections));
    std::vector<SectionRecord> records;
    QCOMPARE(RecordFile<SectionRecord>(p.File(saved)).ReadAll(records), FileStatus::Ok);
    QVERIFY(records.front().InDiameter < 0);
    for (const SectionRecord& r : records) QVERIFY(CarriesResults(r));
    QVERIFY(JudgeResults(p.state()));
  }

  // The general data accepted as they opened keep every file as it was, results and a size set by
  // hand included, though the total flow and the velocity show rounded; a value changed clears
  // the results.
  void aLookAtTheGeneralDataChangesNothing_data() {
    QTest::addColumn<bool>("closed");
    QTest::newRow("closed example") << true;
    QTest::newRow("open example") << false;
  }
  void aLookAtTheGeneralDataChangesNothing() {
    QFETCH(bool, closed);
    Program p;
    p.OpenExample(closed);
    p.SetSizeByHand(2);
    const auto files = p.Files();
    const bool changed = p.state().DataChanged;

    p.menu->Cmd_GenData->click();
    QWidget* general = ShownWindow(QStringLiteral("FrmIntro"));
    QVERIFY(general);
    general->findChild<QPushButton*>(QStringLiteral("Cmd_Back"))->click();
    QVERIFY(!ShownWindow(QStringLiteral("FrmIntro")));
    QCOMPARE(p.presenter.Codes(), std::vector<int>{});
    QVERIFY(p.Files() == files);
    QCOMPARE(p.state().DataChanged, changed);
    QVERIFY(JudgeResults(p.state()));

    p.menu->Cmd_GenData->click();
    general = ShownWindow(QStringLiteral("FrmIntro"));
    QVERIFY(general);
    general->findChild<QLineEdit*>(QStringLiteral("Text4"))->setText(QStringLiteral("45"));
    general->findChild<QPushButton*>(QStringLiteral("Cmd_Back"))->click();
    QVERIFY(!ShownWindow(QStringLiteral("FrmIntro")));
    QVERIFY(!JudgeResults(p.state()));
    QVERIFY(p.state().DataChanged);
    for (const SectionRecord& r : p.Sections()) {
      QCOMPARE(r.MeanTemp, 45.0f);
      QVERIFY(!CarriesResults(r));
      QCOMPARE(r.InDiameter, 0.0f);
    }
  }

  // 2/ANT and 1/3 changed to DN40 in the mass change, not returned from: flumen-report refuses
  // the results and the quantities; the grid's bill of quantities and print ask question 304 and
  // show nothing while the sizes wait; reached otherwise, the quantities and the print say there
  // are none. Recalculated at the question, the results are the new sizes' everywhere.
  void aWaitingMassChangeReachesNoScreenOrPaper() {
    Program p;
    p.OpenExample(true);
    const std::vector<SectionRecord> before = p.Sections();
    const int rows[] = {p.Row("2/ANT"), p.Row("1/3")};
    int dn40 = 0;
    p.ChangeToDN40(dn40);
    FrmRes_Sheet* grid = p.results().grid();
    for (int row : rows) QCOMPARE(p.Sections()[size_t(row - 1)].Velocity, before[size_t(row - 1)].Velocity);
    QVERIFY(!JudgeResults(p.state()));

    const CommandRun results = p.Report("results");
    QCOMPARE(results.exit, 2);
    QVERIFY2(results.out.find("ΔΕΝ υπάρχουν Αποτελέσματα") != std::string::npos, results.out.c_str());
    const CommandRun quantities = p.Report("quantities");
    QCOMPARE(quantities.exit, 2);
    QVERIFY2(quantities.out.find("ΔΕΝ υπάρχουν Ποσότητες Σωλήνων") != std::string::npos, quantities.out.c_str());

    // Recalculate? No. Drop the changes? No. The sizes wait, and nothing is shown.
    p.presenter.Queue(MessageReply::No);
    p.presenter.Queue(MessageReply::No);
    grid->CmdExar->click();
    p.presenter.Queue(MessageReply::Cancel);
    grid->CmdPrn->click();
    QCOMPARE(p.presenter.Codes(), (std::vector<int>{304, 306, 304}));
    QVERIFY(!p.shell->reports().quantities());
    QVERIFY(!p.shell->reports().printDialog());
    QVERIFY(p.results().change());

    // Reached without the grid's question, the quantities and the print have none to show.
    p.presenter.shown.clear();
    FrmStatS* shown = p.shell->reports().ShowQuantities();
    QVERIFY(shown);
    QVERIFY(!p.presenter.shown.empty());
    QVERIFY(p.presenter.shown.front().text.find("ΔΕΝ υπάρχουν Ποσότητες Σωλήνων") != std::string::npos);
    QVERIFY(shown->fpSpread1->text(1, 2).isEmpty());
    p.shell->reports().UnloadQuantities();
    p.state().PrintKind = 2;
    p.shell->reports().PrintCommand();
    QCOMPARE(p.presenter.Codes().back(), 140);
    QVERIFY(!p.shell->reports().printDialog());

    // Recalculate? Yes: the mass change closes, the grid shows the new sizes' results, and the
    // bill of quantities and the reports are theirs.
    p.presenter.shown.clear();
    p.presenter.Queue(MessageReply::Yes);
    grid->CmdExar->click();
    QCOMPARE(p.presenter.Codes(), std::vector<int>{304});
    QVERIFY(!p.results().change());
    QVERIFY(!p.shell->reports().quantities());  // given again, below
    for (int row : rows) {
      const SectionRecord section = p.Sections()[size_t(row - 1)];
      QVERIFY(Recalculated(section));
      QVERIFY(section.Velocity < before[size_t(row - 1)].Velocity);
    }
    QVERIFY(JudgeResults(p.state()));
    grid->CmdExar->click();
    QVERIFY(p.shell->reports().quantities());
    QVERIFY(p.shell->reports().quantities()->fpSpread1->text(dn40, 2) != QStringLiteral("---"));
    QCOMPARE(p.Report("results").exit, 0);
    QCOMPARE(p.Report("quantities").exit, 0);
  }

  // The closed example opened, 2/ANT and 1/3 set to DN40 in the mass change, and the change
  // dropped at the grid's bill of quantities (304 No, 306 Yes), or Flumen killed while it waits:
  // the sections, the quantities and the worst branch are the study's as it was opened. Revived,
  // it has its results and its worst branch, saves whole (.DPC and .STC with the rest) and
  // without a word, and flumen-report prints its bill of quantities.
  void aMassChangeDroppedOrCutShortLeavesTheStudyWhole_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("dropped") << true;
    QTest::newRow("killed while it waits") << false;
  }
  void aMassChangeDroppedOrCutShortLeavesTheStudyWhole() {
    QFETCH(bool, dropped);
    const std::string example = "PFILES/Thermansi-Katoikias";
    TempFolder left;
    std::map<std::string, std::string> opened;
    {
      Program p;
      p.OpenExample(true);
      opened = p.ResultFiles();
      // The working files hold the study whole, its worst branch with its sections.
      QCOMPARE(opened[workfile::kSequence], p.dir.ReadBytes(example + ".DPC"));
      QCOMPARE(opened[workfile::kStatistics], p.dir.ReadBytes(example + ".STC"));
      int dn40 = 0;
      p.ChangeToDN40(dn40);
      if (dropped) {
        p.presenter.Queue(MessageReply::No);
        p.presenter.Queue(MessageReply::Yes);
        p.results().grid()->CmdExar->click();
        QCOMPARE(p.presenter.Codes(), (std::vector<int>{304, 306}));
        QVERIFY(p.ResultFiles() == opened);
        QVERIFY(JudgeResults(p.state()));
      }
      CopyFolderAsLeft(p.dir.path(), left.path());
    }

    Program q;
    CopyFolderAsLeft(left.path(), q.dir.path());
    q.Revive();
    QVERIFY(q.state().ResultsValid);
    QVERIFY(q.ResultFiles() == opened);
    QVERIFY(!q.state().CriticalCircuit.empty());
    QVERIFY(opened[workfile::kSequence].find(q.state().CriticalCircuit) != std::string::npos);
    q.menu->Cmd_Res->click();
    FrmRes_Sheet* grid = q.results().grid();
    QVERIFY(grid);
    grid->CmdDiff->click();
    QCOMPARE(q.presenter.Codes(), std::vector<int>{302});
    QCOMPARE(q.presenter.shown.back().text, JoinLines({TrimBlanks(q.state().CriticalCircuit)}));
    grid->Cmd_Back->click();
    QCOMPARE(q.presenter.Codes(), std::vector<int>{302});  // nothing changed: no question

    q.presenter.shown.clear();
    q.chosenFiles.push_back(QString::fromStdString(q.File("PFILES/Ch19.PCK").string()));
    q.menu->Cmd_Save->click();
    QCOMPARE(q.saveDialogs, 1);
    QCOMPARE(q.presenter.shown.size(), size_t(1));  // where it was saved, and nothing left out
    QVERIFY2(q.ShownTexts().find("Η Μελέτη σώθηκε") != std::string::npos, q.ShownTexts().c_str());
    for (const char* extension : {".PCK", ".DPC", ".STC", ".LQD"})
      QVERIFY2(fs::exists(q.File(std::string("PFILES/Ch19") + extension)), extension);
    QCOMPARE(q.dir.ReadBytes("PFILES/Ch19.DPC"), opened[workfile::kSequence]);
    QCOMPARE(q.dir.ReadBytes("PFILES/Ch19.STC"), opened[workfile::kStatistics]);
    const CommandRun quantities = q.Report("quantities");
    QVERIFY2(quantities.exit == 0, quantities.out.c_str());
  }
};

QTEST_MAIN(ResultsJudgeTest)
#include "results_judge_test.moc"
