// Changing pipe sizes in the results: one section through the available diameters, many through
// the mass change, the recalculation, keeping or cancelling on leaving, the refusals, and the
// changes made from the form's menus that wait for their recalculation.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "common/locale_numbers.h"
#include "common/ui/form_services.h"
#include "common/working_study.h"
#include "engine/circuits.h"
#include "engine/dispatcher.h"
#include "results/results_values.h"
#include "results_fixture.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

constexpr double kPi = 3.14159265358979;

// The velocity (m/s) of a section's flow (l/h) in a bore (mm).
double Velocity(const SectionRecord& s) {
  const double d = std::fabs(s.InDiameter) / 1000.0;
  return s.WaterFlow / 3.6e6 / (kPi * d * d / 4);
}

// The section's results were calculated with the bore it holds.
// The section's results were calculated with the bore it holds (velocities are kept to 0.01 m/s).
bool Recalculated(const SectionRecord& s) { return std::fabs(s.Velocity - Velocity(s)) <= 0.006; }

const TubeRecord& Size(int row) {
  static const std::vector<TubeRecord> pipes = SteelPipeTable();
  return pipes[size_t(row - 1)];
}

int SizeRowOf(const SectionRecord& s) { return SizeRow(TrimBlanks(s.NomiDiam)); }

void OpenOneSectionDialog(ResultsFixture& f, int row) {
  f.grid()->fpSpread1->setActiveCell(row, FrmRes_Sheet::kSize);
  f.grid()->CmdChD->click();
  QVERIFY(f.avaiD());
}

void Replace(ResultsFixture& f, int sizeRow) {
  f.avaiD()->fpSpread1->setActiveCell(sizeRow, 1);
  f.avaiD()->CmdReplace->click();
}

void SelectRows(SpreadGrid* list, std::initializer_list<int> rows) {
  list->clearSelection();
  for (int row : rows)
    list->selectionModel()->select(list->model()->index(row - 1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool ShownNotice(const ResultsFixture& f, const std::string& start) {
  for (const std::string& text : f.Texts())
    if (text.rfind(start, 0) == 0) return true;
  return false;
}

}  // namespace

class DiameterChangeTest : public QObject {
  Q_OBJECT
 private slots:
  void replacingOneSizeRecalculatesTheNetwork() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    const std::vector<SectionRecord> before = f.Sections();
    const int original = SizeRowOf(before[1]);
    OpenOneSectionDialog(f, 2);
    FrmAvaiD* dialog = f.avaiD();
    QVERIFY(f.state().DiameterFormOpen);
    QCOMPARE(dialog->fpSpread1->rows(), FrmAvaiD::kMinimumRows);
    QCOMPARE(dialog->fpSpread1->activeRow(), original);
    QCOMPARE(dialog->fpSpread1->text(3, 2), QStringLiteral(" [ 21,6 ]"));
    QCOMPARE(dialog->fpSpread1->text(3, 1), QStringLiteral("DN20        "));
    QCOMPARE(f.Bytes(workfile::kSectionsBeforeChange), f.Bytes(workfile::kSections));

    Replace(f, original + 1);
    std::vector<SectionRecord> after = f.Sections();
    QCOMPARE(after[1].NomiDiam, Size(original + 1).NominalSize);
    QCOMPARE(after[1].InDiameter, -Size(original + 1).InnerDiam);
    QVERIFY(Recalculated(after[1]));
    QVERIFY(after[1].Velocity < before[1].Velocity);
    QCOMPARE(f.grid()->fpSpread1->text(2, FrmRes_Sheet::kSize), QString::fromStdString(Size(original + 1).NominalSize));
    QCOMPARE(f.grid()->fpSpread1->background(2, FrmRes_Sheet::kSize), QColor(255, 255, 0));
    QCOMPARE(f.Bytes(workfile::kSectionsBeforeChange), f.Bytes(workfile::kSections));
    QVERIFY(f.state().ResultsValid);
    QVERIFY(f.state().DataChanged);

    // The list follows the row the user moves to.
    f.grid()->fpSpread1->setActiveCell(1, FrmRes_Sheet::kName);
    QCOMPARE(dialog->fpSpread1->activeRow(), SizeRowOf(after[0]));

    // Back to the first size: a positive bore and the colour of a calculated size again.
    f.grid()->fpSpread1->setActiveCell(2, FrmRes_Sheet::kSize);
    Replace(f, original);
    after = f.Sections();
    QCOMPARE(after[1].InDiameter, before[1].InDiameter);
    QVERIFY(after[1].InDiameter > 0);
    QCOMPARE(f.grid()->fpSpread1->background(2, FrmRes_Sheet::kSize), QColor(128, 255, 128));
    dialog->Cmd_Close->click();
    QVERIFY(!f.state().DiameterFormOpen);
    f.grid()->Cmd_Back->click();
    QVERIFY(f.Codes().empty());  // nothing differs from the first results
    QVERIFY(!f.Exists(workfile::kFirstResults));
  }

  void theListLeavesTheViewCentred_data() {
    QTest::addColumn<bool>("form");
    QTest::addColumn<QPoint>("movedByUser");
    QTest::newRow("the form where it opened") << true << QPoint();
    QTest::newRow("the form where the user put it") << true << QPoint(70, -30);
    QTest::newRow("the grid narrowed by the user") << false << QPoint();
    QTest::newRow("the grid narrowed and moved by the user") << false << QPoint(-60, 45);
  }

  // The available diameters stand beside the results view in use, the two centred on the screen
  // as a pair; closed, they leave the view centred again: where it stood when it was centred
  // before, never a few pixels off, where the user's next click meets the next button.
  void theListLeavesTheViewCentred() {
    QFETCH(bool, form);
    QFETCH(QPoint, movedByUser);
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    if (form) f.grid()->SSCommand1->click();
    QWidget* view = form ? static_cast<QWidget*>(f.form()) : f.grid();
    QVERIFY(view && QTest::qWaitForWindowExposed(view));
    if (!form) {
      view->resize(420, 500);  // the grid and the list fit on the test's screen side by side
      CenterForm(view);
    }
    const QRect centred = view->frameGeometry();
    view->move(view->pos() + movedByUser);
    const QRect before = view->frameGeometry();

    if (form)
      f.form()->CmdChD->click();
    else
      OpenOneSectionDialog(f, 2);
    FrmAvaiD* sizes = f.avaiD();
    QVERIFY(sizes && QTest::qWaitForWindowExposed(sizes));
    const QRect list = sizes->frameGeometry();
    QCOMPARE(list.top(), before.top());
    // The form is wider than the room the pair has on the test's screen.
    if (!form) {
      const QRect screen = view->screen()->availableGeometry();
      QCOMPARE(view->frameGeometry().left(), list.right() + 1);
      QVERIFY(qAbs((list.left() - screen.left()) - (screen.right() - view->frameGeometry().right())) <= 1);
    }

    sizes->Cmd_Close->click();
    QCOMPARE(view->frameGeometry(), centred);
  }

  void theSameSizeAgainChangesNothing() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    OpenOneSectionDialog(f, 3);
    const std::string before = f.Bytes(workfile::kSections);
    Replace(f, SizeRowOf(f.Sections()[2]));
    QCOMPARE(f.Bytes(workfile::kSections), before);
    QVERIFY(f.presenter.shown.empty());
  }

  void theMassChangeRecalculatesOnceOnReturn() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    const std::vector<SectionRecord> before = f.Sections();
    QVERIFY(before.size() >= 8);
    f.grid()->CmdNewD->click();
    FrmChang* dialog = f.chang();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Αλλαγή Διαμέτρων Σωλήνων"));
    QCOMPARE(dialog->fpSpread1->rows(), std::max(int(before.size()), FrmChang::kMinimumSectionRows));
    QCOMPARE(dialog->fpSpread2->rows(), FrmChang::kMinimumSizeRows);
    QCOMPARE(dialog->fpSpread1->text(2, 1), QStringLiteral("  2."));
    QCOMPARE(dialog->fpSpread1->text(2, 2).size(), 7);
    // Both lists show every column whole, a changed bore ("[ -53 ]") included.
    QApplication::processEvents();
    for (SpreadGrid* list : {dialog->fpSpread1, dialog->fpSpread2})
      QVERIFY(list->viewport()->width() >= list->horizontalHeader()->length());

    const int dn50 = SizeRow("DN50"), dn65 = SizeRow("DN65");
    SelectRows(dialog->fpSpread1, {2, 5, 7});
    dialog->fpSpread2->setActiveCell(dn50, 1);
    dialog->CmdChange->click();
    std::vector<SectionRecord> changed = f.Sections();
    for (int i = 1; i <= int(before.size()); ++i) {
      const SectionRecord& s = changed[size_t(i - 1)];
      if (i == 2 || i == 5 || i == 7) {
        QCOMPARE(s.NomiDiam, std::string("DN50"));
        QCOMPARE(s.InDiameter, -53.0f);
        QCOMPARE(s.Velocity, before[size_t(i - 1)].Velocity);  // not recalculated yet
      } else {
        QCOMPARE(s, before[size_t(i - 1)]);
      }
    }
    QCOMPARE(dialog->fpSpread1->text(5, 3), QStringLiteral("DN50"));
    QCOMPARE(dialog->fpSpread1->text(5, 4), QStringLiteral("[ -53 ]"));
    QVERIFY(dialog->fpSpread1->text(4, 4).startsWith(QStringLiteral(" [ ")));

    SelectRows(dialog->fpSpread1, {3});
    dialog->fpSpread2->setActiveCell(dn65, 1);
    dialog->CmdChange->click();
    QCOMPARE(f.Sections()[2].Velocity, before[2].Velocity);

    dialog->CmdBack->click();
    QVERIFY(!f.chang());
    changed = f.Sections();
    for (int i : {2, 3, 5, 7}) QVERIFY2(Recalculated(changed[size_t(i - 1)]), qPrintable(QString::number(i)));
    QCOMPARE(changed[2].NomiDiam, std::string("DN65"));
    QCOMPARE(f.Bytes(workfile::kSectionsBeforeChange), f.Bytes(workfile::kSections));
    QCOMPARE(f.grid()->fpSpread1->text(7, FrmRes_Sheet::kSize), QStringLiteral("DN50"));
    QCOMPARE(f.grid()->fpSpread1->background(7, FrmRes_Sheet::kSize), QColor(255, 255, 0));
  }

  // A mass change after a change of one section, from either view: the calculation of the
  // first change must not leave the views at a section past the last, and the sizes stand
  // with the results a fresh calculation gives them.
  void aMassChangeAfterASingleChangeIsRecalculatedAsAFreshCalculation_data() {
    QTest::addColumn<bool>("fromForm");
    QTest::newRow("results grid") << false;
    QTest::newRow("results form") << true;
  }

  void aMassChangeAfterASingleChangeIsRecalculatedAsAFreshCalculation() {
    QFETCH(bool, fromForm);
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    const std::vector<SectionRecord> before = f.Sections();
    if (fromForm) {
      f.grid()->SSCommand1->click();
      f.form()->CmdNext->click();
      f.form()->CmdChD->click();
    } else {
      OpenOneSectionDialog(f, 2);
    }
    Replace(f, SizeRowOf(before[1]) + 1);
    f.avaiD()->Cmd_Close->click();
    QVERIFY(f.presenter.shown.empty());

    if (fromForm)
      f.form()->CmdNewD->click();
    else
      f.grid()->CmdNewD->click();
    QVERIFY(f.chang());
    // The mass change lists every bore by its magnitude, the one set by hand before as well; the
    // rows it changes itself show their new bore with the hand-set sign.
    const float singleBore = Size(SizeRowOf(before[1]) + 1).InnerDiam;
    QCOMPARE(f.Sections()[1].InDiameter, -singleBore);
    QCOMPARE(f.chang()->fpSpread1->text(2, 4).toStdString(), " [ " + NumberToText(f.state(), singleBore) + " ]");
    SelectRows(f.chang()->fpSpread1, {4, 6});
    f.chang()->fpSpread2->setActiveCell(SizeRow("DN50"), 1);
    f.chang()->CmdChange->click();
    for (int row : {4, 6})
      QCOMPARE(f.chang()->fpSpread1->text(row, 4).toStdString(),
               "[ " + NumberToText(f.state(), -Size(SizeRow("DN50")).InnerDiam) + " ]");
    f.chang()->CmdBack->click();
    QVERIFY2(f.presenter.shown.empty(), f.presenter.shown.empty() ? "" : f.presenter.shown.front().text.c_str());
    // Every section set by hand in either dialog keeps its mark unless it is back at the bore of
    // the first results; the results grid colours the marked sizes.
    const std::vector<SectionRecord> marked = f.Sections();
    for (size_t i = 0; i < marked.size(); ++i) {
      const bool handSet = (i == 1 || i == 3 || i == 5) && std::fabs(marked[i].InDiameter) != before[i].InDiameter;
      QCOMPARE(marked[i].InDiameter < 0, handSet);
      if (!fromForm)
        QCOMPARE(f.grid()->fpSpread1->background(int(i) + 1, FrmRes_Sheet::kSize),
                 handSet ? results_colour::kYellow : results_colour::kLightGreen);
    }
    QVERIFY(marked[1].InDiameter < 0);
    if (fromForm) {
      QCOMPARE(f.state().CurrentSection, 2);
      QCOMPARE(f.form()->Text16->text().toStdString(), Size(SizeRowOf(before[1]) + 1).NominalSize);
    }

    const std::vector<SectionRecord> changed = f.Sections();
    QCOMPARE(changed[1].NomiDiam, Size(SizeRowOf(before[1]) + 1).NominalSize);
    for (int i : {4, 6}) QCOMPARE(changed[size_t(i - 1)].NomiDiam, std::string("DN50"));
    const std::string sections = f.Bytes(workfile::kSections);
    const std::string statistics = f.Bytes(workfile::kStatistics);
    const std::string pumpHead = (fromForm ? f.form()->Text4 : f.grid()->Text4)->text().toStdString();
    StudyState fresh = f.state();
    QVERIFY(RecalculateStudy(fresh, f.presenter));
    QCOMPARE(f.Bytes(workfile::kSections), sections);
    QCOMPARE(f.Bytes(workfile::kStatistics), statistics);
    QCOMPARE(PumpHeadText(fresh), pumpHead);
  }

  void closingTheMassChangeIsItsReturn() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    f.grid()->CmdNewD->click();
    SelectRows(f.chang()->fpSpread1, {4});
    f.chang()->fpSpread2->setActiveCell(SizeRow("DN40"), 1);
    f.chang()->CmdChange->click();
    f.chang()->close();
    QVERIFY(!f.chang());
    QCOMPARE(f.Sections()[3].NomiDiam, std::string("DN40"));
    QVERIFY(Recalculated(f.Sections()[3]));
  }

  void leavingKeepsOrCancelsEveryChangeOfTheVisit_data() {
    QTest::addColumn<bool>("fromForm");
    QTest::addColumn<bool>("keep");
    QTest::newRow("grid, keep") << false << true;
    QTest::newRow("grid, cancel") << false << false;
    QTest::newRow("form, keep") << true << true;
    QTest::newRow("form, cancel") << true << false;
  }

  void leavingKeepsOrCancelsEveryChangeOfTheVisit() {
    QFETCH(bool, fromForm);
    QFETCH(bool, keep);
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    const std::string sections = f.Bytes(workfile::kSections);
    const std::string statistics = f.Bytes(workfile::kStatistics);
    const std::string circuitFile = f.Bytes(workfile::kSequence);
    const std::string circuit = f.state().CriticalCircuit;
    const float head = f.state().PumpHead;

    // The critical circuit's unit and its two pipes two sizes up: another unit's circuit
    // becomes the critical one, with another pump and other quantities.
    const std::vector<int> critical = CircuitSections(circuit);
    const std::vector<SectionRecord> before = f.Sections();
    size_t unit = 1;
    while (unit + 1 < critical.size() && before[size_t(critical[unit] - 1)].SomaDrop == 0) ++unit;
    QVERIFY(unit + 1 < critical.size());
    f.grid()->CmdNewD->click();
    SelectRows(f.chang()->fpSpread1, {critical[unit - 1], critical[unit], critical[unit + 1]});
    f.chang()->fpSpread2->setActiveCell(SizeRow("DN32"), 1);
    f.chang()->CmdChange->click();
    f.chang()->CmdBack->click();
    QVERIFY(f.Bytes(workfile::kStatistics) != statistics);
    QVERIFY(f.Bytes(workfile::kSequence) != circuitFile);
    QVERIFY(f.state().CriticalCircuit != circuit);
    const std::string changed = f.Bytes(workfile::kSections);
    if (fromForm) {
      f.grid()->SSCommand1->click();
      QVERIFY(f.form());
    }

    f.presenter.Queue(keep ? MessageReply::Yes : MessageReply::No);
    if (fromForm)
      f.form()->CmdBack->click();
    else
      f.grid()->Cmd_Back->click();
    QCOMPARE(f.Codes(), (std::vector<int>{307, 0}));
    QVERIFY(f.state().Answer.empty());
    QVERIFY(!f.Exists(workfile::kFirstResults));
    QCOMPARE(f.state().ViewMode, View::None);
    QVERIFY(f.hostCalls.contains(QStringLiteral("showMainMenu")));
    if (keep) {
      QVERIFY(ShownNotice(f, "ΕΠΙΚΥΡΩΣΗ ΑΛΛΑΓΩΝ ΔΙΑΜΕΤΡΩΝ"));
      QCOMPARE(f.Bytes(workfile::kSections), changed);
      QVERIFY(f.state().CriticalCircuit != circuit);
    } else {
      QVERIFY(ShownNotice(f, "ΑΚΥΡΩΣΗ ΑΛΛΑΓΩΝ ΔΙΑΜΕΤΡΩΝ"));
      QCOMPARE(f.Bytes(workfile::kSections), sections);
      QCOMPARE(f.Bytes(workfile::kStatistics), statistics);
      QCOMPARE(f.Bytes(workfile::kSequence), circuitFile);  // a revival finds the circuit put back
      QCOMPARE(f.state().CriticalCircuit, circuit);
      QCOMPARE(f.state().PumpHead, head);
      QCOMPARE(f.state().PumpFlow, f.Sections().front().PAR);
    }
  }

  void changeCommandsAreRefusedWhileTheyCannotApply() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    OpenOneSectionDialog(f, 2);
    const std::string snapshot = f.Bytes(workfile::kSectionsBeforeChange);
    f.presenter.shown.clear();
    f.grid()->CmdNewD->click();
    QCOMPARE(f.Codes(), std::vector<int>{401});
    QVERIFY(!f.chang());
    QCOMPARE(f.Bytes(workfile::kSectionsBeforeChange), snapshot);
    f.avaiD()->Cmd_Close->click();

    // Winter results: every change command of both views.
    f.state().WinterMode = true;
    std::filesystem::remove(f.folder / workfile::kSectionsBeforeChange);
    f.presenter.shown.clear();
    f.grid()->CmdChD->click();
    f.grid()->CmdNewD->click();
    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    for (QPushButton* b : {form->CmdChD, form->CmdNewD}) b->click();
    for (QAction* a : {form->mnuChangeDiam_One, form->mnuChangeDiam_Mass, form->mnuPUForm_ChCur}) a->trigger();
    QCOMPARE(f.Codes(), (std::vector<int>{402, 402, 402, 402, 402, 402, 402}));
    QVERIFY(!f.avaiD());
    QVERIFY(!f.chang());
    QVERIFY(!f.Exists(workfile::kSectionsBeforeChange));
    QVERIFY(!f.Exists(workfile::kSectionsSafetyCopy));
  }

  void rowsBeyondTheDataAreNeverWritten() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    const int count = f.state().SectionCount;
    QVERIFY(count < 20);
    const std::string before = f.Bytes(workfile::kSections);

    // A grid row without a section.
    f.grid()->fpSpread1->setActiveCell(count + 3, FrmRes_Sheet::kSize);
    f.grid()->CmdChD->click();
    QVERIFY(!f.avaiD());
    QCOMPARE(f.Codes(), std::vector<int>{0});
    QCOMPARE(f.presenter.shown.back().title, std::string("  ! !   ΠΡΟΣΟΧΗ   ! ! "));
    QVERIFY(!f.Exists(workfile::kSectionsBeforeChange));

    // A size row below the table's last size, in both dialogs.
    OpenOneSectionDialog(f, 2);
    Replace(f, int(SteelPipeTable().size()) + 2);
    f.avaiD()->Cmd_Close->click();
    f.grid()->CmdNewD->click();
    SelectRows(f.chang()->fpSpread1, {2});
    f.chang()->fpSpread2->setActiveCell(int(SteelPipeTable().size()) + 1, 1);
    f.chang()->CmdChange->click();
    QCOMPARE(f.Codes(), (std::vector<int>{0, 0, 0}));
    // Selected rows without sections.
    SelectRows(f.chang()->fpSpread1, {count + 1, count + 2, count + 5});
    f.chang()->fpSpread2->setActiveCell(1, 1);
    f.chang()->CmdChange->click();
    QCOMPARE(f.presenter.shown.size(), size_t(3));
    QCOMPARE(f.Bytes(workfile::kSections), before);
    QCOMPARE(int(f.Sections().size()), count);
  }

  void aSizeBackAtTheFirstResultsLosesItsMarkByItsMagnitude_data() {
    QTest::addColumn<float>("firstBore");
    QTest::addColumn<float>("currentBore");
    QTest::addColumn<bool>("sameLabel");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<float>("stored");
    QTest::newRow("set by hand, back at the first size") << 27.2f << -27.2f << true << false << 27.2f;
    QTest::newRow("already positive stays positive") << 27.2f << 27.2f << true << false << 27.2f;
    QTest::newRow("first results set by hand too") << -27.2f << -27.2f << true << false << 27.2f;
    QTest::newRow("another size keeps its mark") << 27.2f << -35.9f << false << true << -35.9f;
  }

  void aSizeBackAtTheFirstResultsLosesItsMarkByItsMagnitude() {
    QFETCH(float, firstBore);
    QFETCH(float, currentBore);
    QFETCH(bool, sameLabel);
    QFETCH(bool, changed);
    QFETCH(float, stored);
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    std::vector<SectionRecord> first = f.Sections();
    first[1].NomiDiam = "DN25";
    first[1].InDiameter = firstBore;
    RecordFile<SectionRecord>(f.folder / workfile::kFirstResults).ReplaceAll(first);
    std::vector<SectionRecord> current = first;
    current[1].NomiDiam = sameLabel ? "DN25" : "DN32";
    current[1].InDiameter = currentBore;
    WorkingSections(f.state()).ReplaceAll(current);
    OpenOneSectionDialog(f, 2);
    QCOMPARE(f.avaiD()->CheckTheOriginalDia(2), changed);
    QCOMPARE(f.Sections()[1].InDiameter, stored);
  }

  // A change applied to one section takes the hand-set mark only off sections back at the first
  // results' bore: a size those results already held as set by hand keeps it.
  void aSizeTheFirstResultsSetByHandKeepsItsMarkAtTheNextChange() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    std::vector<SectionRecord> sections = f.Sections();
    const float bore = sections[1].InDiameter;
    QVERIFY(bore > 0);
    sections[1].InDiameter = -bore;  // set by hand at the size the calculation chose
    RecordFile<SectionRecord>(f.folder / workfile::kFirstResults).ReplaceAll(sections);
    WorkingSections(f.state()).ReplaceAll(sections);
    OpenOneSectionDialog(f, 3);
    Replace(f, SizeRowOf(sections[2]) + 1);
    const std::vector<SectionRecord> after = f.Sections();
    QVERIFY(Recalculated(after[2]));
    QVERIFY(after[2].InDiameter < 0);
    QCOMPARE(after[1].InDiameter, -bore);
    QCOMPARE(after[0].InDiameter, sections[0].InDiameter);  // a calculated size stays calculated
  }

  void menuChangesWaitForTheirRecalculation() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true);
    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    form->CmdNext->click();
    const std::string beforeChange = f.Bytes(workfile::kSections);
    const SectionRecord second = f.Sections()[1];

    form->mnuChangeDiam_One->trigger();
    QVERIFY(f.avaiD());
    QCOMPARE(f.Bytes(workfile::kSectionsSafetyCopy), beforeChange);
    Replace(f, SizeRowOf(second) + 1);
    f.avaiD()->Cmd_Close->click();
    // No earlier snapshot to compare with: the size waits for its recalculation.
    QCOMPARE(f.Sections()[1].Velocity, second.Velocity);

    // Recalculate? No. Drop the changes? No. Nothing happens, the button does not act.
    f.presenter.Queue(MessageReply::No);
    f.presenter.Queue(MessageReply::No);
    form->CmdPump->click();
    QCOMPARE(f.Codes(), (std::vector<int>{304, 306}));
    QVERIFY(!f.summary());
    QVERIFY(f.Exists(workfile::kSectionsSafetyCopy));
    QVERIFY(f.state().Answer.empty());

    // The menu items act at once.
    f.presenter.shown.clear();
    form->mnuResPres_Pump->trigger();
    QVERIFY(f.summary());
    QVERIFY(f.presenter.shown.empty());
    f.summary()->SSCommand1->click();  // back to the form under it
    QVERIFY(!f.summary());
    QVERIFY(f.form());

    // Recalculate? Yes: the summary takes over from the form.
    f.presenter.Queue(MessageReply::Yes);
    form->CmdDiff->click();
    ResultsFixture::Settle();
    QVERIFY(Recalculated(f.Sections()[1]));
    QVERIFY(!f.form());
    QVERIFY(f.summary());
    QVERIFY(!f.Exists(workfile::kSectionsSafetyCopy));
    QVERIFY(!f.Exists(workfile::kFirstResults));
    QVERIFY(f.hostCalls.contains(QStringLiteral("showWait")));
    QCOMPARE(f.Codes().back(), 304);  // the worst branch itself is not shown
  }

  // A change from the form's menus still waits while the single-change dialog is open and after
  // it closes unused: the files keep saying so. Its first replacement recalculates both.
  void aMenuChangeStillWaitsWhenTheButtonChangeOpens() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    form->mnuChangeDiam_Mass->trigger();
    SelectRows(f.chang()->fpSpread1, {3});
    f.chang()->fpSpread2->setActiveCell(SizeRow("DN65"), 1);
    f.chang()->CmdChange->click();
    f.chang()->CmdBack->click();
    QVERIFY(!Recalculated(f.Sections()[2]));
    QVERIFY(!JudgeResults(f.state()));

    form->CmdChD->click();
    QVERIFY(f.avaiD());
    QVERIFY(!JudgeResults(f.state()));
    f.avaiD()->Cmd_Close->click();
    QVERIFY(!JudgeResults(f.state()));

    form->CmdChD->click();
    Replace(f, SizeRowOf(f.Sections()[0]) + 1);
    QVERIFY(f.Sections()[0].InDiameter < 0);
    QVERIFY(Recalculated(f.Sections()[0]));
    QVERIFY(Recalculated(f.Sections()[2]));
    QVERIFY(JudgeResults(f.state()));
  }

  void droppingMenuChangesPutsTheCopyBack() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    const std::string beforeChange = f.Bytes(workfile::kSections);
    const int size = SizeRowOf(f.Sections()[0]);
    form->mnuPUForm_ChCur->trigger();
    Replace(f, size + 2);
    f.avaiD()->Cmd_Close->click();
    QCOMPARE(form->Text16->text().toStdString(), Size(size + 2).NominalSize);

    f.presenter.Queue(MessageReply::No);
    f.presenter.Queue(MessageReply::Yes);
    form->CmdExar->click();
    QCOMPARE(f.Codes(), (std::vector<int>{304, 306}));
    QCOMPARE(f.Bytes(workfile::kSections), beforeChange);
    QVERIFY(!f.Exists(workfile::kSectionsSafetyCopy));
    QCOMPARE(form->Text16->text().toStdString(), Size(size).NominalSize);
    QVERIFY(!f.registry.requests().contains(QStringLiteral("FrmStatS")));  // the button did not act
    // Nothing waits any more: the button acts.
    form->CmdExar->click();
    QCOMPARE(f.registry.requests().last(), QStringLiteral("FrmStatS"));
  }

  void keepingRecalculatesWhatStillWaits() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    f.grid()->SSCommand1->click();
    f.form()->mnuChangeDiam_Mass->trigger();
    SelectRows(f.chang()->fpSpread1, {3});
    f.chang()->fpSpread2->setActiveCell(SizeRow("DN65"), 1);
    f.chang()->CmdChange->click();
    f.chang()->CmdBack->click();
    QVERIFY(!Recalculated(f.Sections()[2]));

    f.presenter.Queue(MessageReply::Yes);
    f.form()->CmdBack->click();
    QCOMPARE(f.Codes(), (std::vector<int>{307, 0}));  // the question and the notice of new sizes
    QVERIFY(ShownNotice(f, "ΕΠΙΚΥΡΩΣΗ ΑΛΛΑΓΩΝ ΔΙΑΜΕΤΡΩΝ"));
    QCOMPARE(f.Sections()[2].NomiDiam, std::string("DN65"));
    QVERIFY(Recalculated(f.Sections()[2]));
    QVERIFY(!f.Exists(workfile::kSectionsSafetyCopy));
  }

  void aKeepWhoseRecalculationStopsGoesBack() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    const std::string sections = f.Bytes(workfile::kSections);
    f.grid()->SSCommand1->click();
    // A unit's section at the largest size: its flow no longer moves in it.
    f.form()->CmdLast->click();
    f.form()->mnuChangeDiam_One->trigger();
    Replace(f, int(SteelPipeTable().size()));
    f.avaiD()->Cmd_Close->click();
    f.presenter.Queue(MessageReply::Yes);
    f.form()->CmdBack->click();
    QCOMPARE(f.Codes().front(), 307);
    QVERIFY(ShownNotice(f, "ΑΚΥΡΩΣΗ ΑΛΛΑΓΩΝ ΔΙΑΜΕΤΡΩΝ"));
    QCOMPARE(f.Bytes(workfile::kSections), sections);
  }

  void theWorstBranchOfOneSectionLeavesTheStudysCircuit() {
    ResultsFixture f;
    f.Calculate(SingleExchangerNetwork(), true);
    QVERIFY(f.state().SingleBranch);
    const std::string circuit = f.state().CriticalCircuit;
    f.grid()->CmdDiff->click();
    QCOMPARE(f.Codes(), std::vector<int>{302});
    QCOMPARE(f.presenter.shown.back().text, std::string("1\r"));
    QCOMPARE(f.state().CriticalCircuit, circuit);
    f.grid()->Cmd_Nodes->click();
    QVERIFY(f.hostCalls.filter(QStringLiteral("report")).isEmpty());

    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    for (QPushButton* b : {form->CmdNext, form->CmdLast, form->CmdPrev, form->CmdFirst}) b->click();
    QCOMPARE(f.state().CurrentSection, 1);
    form->CmdDiff->click();
    QCOMPARE(f.presenter.shown.back().text, std::string("1\r"));
    QCOMPARE(f.state().CriticalCircuit, circuit);
  }
};

QTEST_MAIN(DiameterChangeTest)
#include "diameter_change_test.moc"
