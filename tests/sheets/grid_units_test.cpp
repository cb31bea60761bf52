// The units and outlets of a study stay on their own sections when the section grid inserts and
// deletes rows: the outlet editor that follows the grid, and the one opened from the main menu,
// show each outlet's own values and keep them, and the calculation gives what a fresh
// calculation of the edited network gives; a closed study's unit editor shows each unit on the
// section that carries it.
#include <tuple>

#include "entry/entry_fixture.h"
#include "common/locale_numbers.h"
#include "entry/FrmSoma.h"
#include "entry/FrmYpodo.h"
#include "sheets_fixture.h"
#include "tools/headless_calculation.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

struct OutletValues {
  float flow, pressure, height;
};

// Sections 3 to 6 are outlets, each with its own values; the shower on 4 needs 720 l/h at 6 m.
// The feeding sections carry the flows the outlet editor left them.
std::vector<SectionRecord> OpenWithFourOutlets() {
  std::vector<SectionRecord> s =
      Network(false, {{"1", "ANT"}, {"2", "1"}, {"3", "2"}, {"4", "2"}, {"5", "2"}, {"6", "1"}});
  const std::pair<int, OutletValues> outlets[] = {
      {3, {360, 5, 3}}, {4, {720, 6, 4}}, {5, {200, 4, 2.5f}}, {6, {500, 8, 6.2f}}};
  for (const auto& [n, v] : outlets) {
    s[n - 1].WaterFlow = v.flow;
    s[n - 1].SomaDrop = v.pressure;
    s[n - 1].HeightDiff = v.height;
  }
  s[1].WaterFlow = 1280;
  s[0].WaterFlow = 1780;
  for (SectionRecord& r : s) {
    r.FileNumber = 1;
    r.MeanTemp = 70;
    r.MeanVel = 0.8f;
    r.ANOIK = 1;
    r.KLEIS = 0;
  }
  return s;
}

// The outlets as the editor walks them: section number and values.
struct Outlet {
  int section;
  OutletValues values;
};

struct GridUnitsStudy : GridStudy {
  explicit GridUnitsStudy(bool closed) : GridStudy(closed) {
    menu->Cbo_PipeKind->setCurrentIndex(0);
    menu->Cbo_PipeKind_Click(0);
    presenter.shown.clear();
  }

  // The row's cursor, then the grid's insert or (confirmed) delete.
  void InsertRow(int row) {
    grid()->setActiveCell(row, gridcol::kLength);
    form()->Cmd_InsRow->click();
  }
  void DeleteRow(int row) {
    grid()->setActiveCell(row, gridcol::kLength);
    presenter.Queue(MessageReply::Yes);
    form()->Cmd_DelRow->click();
  }
  FrmYpodo* Outlets() {
    FrmYpodo* form = entry().outletEditor();
    if (form) {
      form->activateWindow();
      (void)QTest::qWaitForWindowActive(form);
    }
    return form;
  }

  // Walks the outlet editor: each outlet shows its section and its values (an outlet never
  // entered shows none and is typed), and Next keeps them; Back ends it.
  void WalkOutlets(FrmYpodo* form, const std::vector<Outlet>& expected, const std::vector<bool>& typed) {
    QVERIFY(form);
    for (size_t k = 0; k < expected.size(); ++k) {
      const Outlet& o = expected[k];
      const QString trace = QStringLiteral("outlet %1 on section %2").arg(k + 1).arg(o.section);
      QVERIFY2(form->Text1->text() == QString::number(o.section), qPrintable(trace + " " + form->Text1->text()));
      if (typed[k]) {
        QVERIFY2(ParseNumber(state(), form->Text3->text().toStdString()) == 0, qPrintable(trace));
        form->Text3->setText(QString::fromStdString(NumberToText(state(), o.values.flow)));
        form->Text4->setText(QString::fromStdString(NumberToText(state(), o.values.pressure)));
        form->Text5->setText(QString::fromStdString(NumberToText(state(), o.values.height)));
      }
      QVERIFY2(form->Text3->text() == QString::fromStdString(NumberToText(state(), o.values.flow)), qPrintable(trace));
      QVERIFY2(form->Text4->text() == QString::fromStdString(NumberToText(state(), o.values.pressure)),
               qPrintable(trace));
      QVERIFY2(form->Text5->text() == QString::fromStdString(NumberToText(state(), o.values.height)),
               qPrintable(trace));
      form->SSCmdNext->click();
    }
    QVERIFY(form->SSCmdBack->isEnabled());
    form->SSCmdBack->click();
    QTRY_VERIFY(!entry().outletEditor());
  }
};

}  // namespace

class GridUnitsTest : public QObject {
  Q_OBJECT
 private slots:
  // A new outlet inserted before the last section and the outlet of 360 l/h deleted: the outlets
  // between move up, and each keeps its own flow, flow pressure and height.
  void outletsStayOnTheirSectionsThroughAGridInsertAndDelete() {
    std::vector<SectionRecord> edited;
    float pumpFlow = 0, pumpHead = 0;
    {
      GridUnitsStudy p(false);
      p.WriteSections(OpenWithFourOutlets());
      FrmData_Sheet* form = p.OpenGrid();
      QVERIFY(form);
      p.InsertRow(6);
      p.TypeRow(6, QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("7"));
      p.DeleteRow(3);  // the outlet of 360 l/h
      QCOMPARE(p.Text(6, gridcol::kEnd), QStringLiteral("1"));
      form->Cmd_Exit->click();
      QTRY_VERIFY(!p.form());

      // The new outlet is typed; the others show what they had.
      const std::vector<Outlet> outlets = {
          {3, {720, 6, 4}}, {4, {200, 4, 2.5f}}, {5, {150, 3, 1.5f}}, {6, {500, 8, 6.2f}}};
      p.WalkOutlets(p.Outlets(), outlets, {false, false, true, false});
      const std::vector<SectionRecord> after = p.Sections();
      QCOMPARE(after.size(), size_t(6));
      for (const Outlet& o : outlets) {
        QCOMPARE(after[size_t(o.section - 1)].WaterFlow, o.values.flow);
        QCOMPARE(after[size_t(o.section - 1)].SomaDrop, o.values.pressure);
        QCOMPARE(after[size_t(o.section - 1)].HeightDiff, o.values.height);
      }
      // The main menu's editor shows every outlet as stored, and keeps it.
      p.menu->Cmd_Somata->click();
      p.WalkOutlets(p.Outlets(), outlets, {false, false, false, false});

      ShellFixture::AnswerNextModal("SSCommand1");
      p.presenter.shown.clear();
      p.menu->Cmd_Calc->click();
      QVERIFY(p.state().ResultsValid);
      edited = p.Sections();
      pumpFlow = p.state().PumpFlow;
      pumpHead = p.state().PumpHead;
    }

    // The same network calculated fresh: the sections in their new order and numbers, the new
    // outlet as typed.
    std::vector<SectionRecord> fresh = OpenWithFourOutlets();
    SectionRecord added = fresh[2];
    fresh.erase(fresh.begin() + 2);  // the deleted outlet
    added.Length = 7;
    added.AnglePOP = 0;
    added.GateValve = 0;
    added.WaterFlow = 150;
    added.SomaDrop = 3;
    added.HeightDiff = 1.5f;
    fresh.insert(fresh.begin() + 4, added);
    const std::pair<std::string, std::string> names[] = {{"1", "ANT"}, {"2", "1"}, {"3", "2"},
                                                         {"4", "2"},   {"5", "2"}, {"6", "1"}};
    for (size_t i = 0; i < fresh.size(); ++i) {
      fresh[i].RecordNumber = fresh[i].SectionNo = static_cast<int16_t>(i + 1);
      fresh[i].Name = MakeSectionName(names[i].first, names[i].second);
    }
    ShellFixture f;
    QCOMPARE(RecordFile<SectionRecord>(f.File(workfile::kSections)).ReplaceAll(fresh), FileStatus::Ok);
    StudyState state = f.dir.State();
    ScriptedPresenter quiet;
    QVERIFY(CalculateWorkingStudy(state, quiet, /*methodA=*/true) == HeadlessOutcome::Written);
    std::vector<SectionRecord> calculated;
    QCOMPARE(RecordFile<SectionRecord>(f.File(workfile::kSections)).ReadAll(calculated), FileStatus::Ok);
    QCOMPARE(edited.size(), calculated.size());
    // The pump as the fresh network needs it (the menu shows the head to 0.01 m; every record
    // holds it whole in DP).
    QCOMPARE(pumpFlow, state.PumpFlow);
    QCOMPARE(pumpHead, std::round(state.PumpHead * 100) / 100);
    QVERIFY(pumpHead > 15);
    // Each section's name, flow, size and drops, exactly.
    auto results = [](const SectionRecord& r) {
      return std::tuple(r.Name, r.WaterFlow, r.NomiDiam, r.InDiameter, r.Velocity, r.TotalDrop, r.AvaiPres, r.DP);
    };
    for (size_t i = 0; i < edited.size(); ++i)
      QVERIFY2(results(edited[i]) == results(calculated[i]), qPrintable(QStringLiteral("section %1").arg(i + 1)));
  }

  // The section form's insertion handed to the grid (Shift+F12): the outlet editor that opens
  // between them keeps the review it was opened in when the section form closes under it.
  void theSectionFormsSwitchKeepsTheOutletsReviewed() {
    GridUnitsStudy p(false);
    p.WriteSections(OpenWithFourOutlets());
    FrmData* data = p.OpenSections(1);
    QVERIFY(data);
    for (int k = 0; k < 3; ++k) data->Cmd_Next->click();
    QCOMPARE(data->Txt_aa->text(), QStringLiteral("4"));
    data->Cmd_Ins->click();  // a copy of the shower's section before it
    data->activateWindow();
    QTest::keyClick(data, Qt::Key_F12, Qt::ShiftModifier);
    QTRY_VERIFY(p.form());
    QVERIFY(!p.data());
    const std::vector<Outlet> outlets = {
        {3, {360, 5, 3}}, {4, {720, 6, 4}}, {5, {720, 6, 4}}, {6, {200, 4, 2.5f}}, {7, {500, 8, 6.2f}}};
    p.WalkOutlets(p.Outlets(), outlets, {false, false, false, false, false});
  }

  // A closed circuit's section moved above its units: the unit editor that follows the grid
  // shows each unit on the section that carries it, and its end gives each its own values.
  void unitsStayOnTheirSectionsThroughAGridInsertAndDelete() {
    GridUnitsStudy p(true);
    std::vector<SectionRecord> sections =
        Network(true, {{"ANT", "1"}, {"1", "2"}, {"1", "3"}, {"2", "4"}, {"3", "4"}, {"4", "ANT"}});
    const std::pair<int, OutletValues> units[] = {{2, {800, 1500, 0}}, {3, {600, 1200, 0}}};
    std::vector<SectionRecord> unitRecords;
    for (const auto& [n, v] : units) {
      sections[size_t(n - 1)].WaterFlow = v.flow;
      sections[size_t(n - 1)].SomaDrop = v.pressure;
      unitRecords.push_back(sections[size_t(n - 1)]);
    }
    p.WriteSections(sections);
    QCOMPARE(RecordFile<SectionRecord>(p.File(workfile::kUnits)).ReplaceAll(unitRecords), FileStatus::Ok);
    p.state().UnitCount = 2;

    FrmData_Sheet* form = p.OpenGrid();
    QVERIFY(form);
    p.InsertRow(2);
    p.TypeRow(2, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("9"));
    p.DeleteRow(5);  // the section 2/4 that the new row stands for
    form->Cmd_Exit->click();
    QTRY_VERIFY(!p.form());

    FrmSoma* editor = p.entry().unitEditor();
    QVERIFY(editor);
    const struct {
      QString number, name, flow, drop;
    } shown[] = {{"3", "  1/2  ", "800", "1500"}, {"4", "  1/3  ", "600", "1200"}};
    for (const auto& unit : shown) {
      QCOMPARE(editor->Text1->text(), unit.number);
      QCOMPARE(editor->Text2->text(), unit.name);
      QCOMPARE(editor->Text3->text(), unit.flow);
      QCOMPARE(editor->Text4->text(), unit.drop);
      editor->SSCmdNext->click();
    }
    editor->SSCmdBack->click();
    QTRY_VERIFY(!p.entry().unitEditor());
    const std::vector<SectionRecord> after = p.Sections();
    QCOMPARE(after.size(), size_t(6));
    const float drops[] = {0, 0, 1500, 1200, 0, 0};
    for (size_t i = 0; i < after.size(); ++i) QCOMPARE(after[i].SomaDrop, drops[i]);
    QCOMPARE(after[2].WaterFlow, 800.0f);
    QCOMPARE(after[3].WaterFlow, 600.0f);
    QCOMPARE(after[0].WaterFlow, 1400.0f);
    std::vector<SectionRecord> unitFile;
    QCOMPARE(RecordFile<SectionRecord>(p.File(workfile::kUnits)).ReadAll(unitFile), FileStatus::Ok);
    QCOMPARE(unitFile.size(), size_t(2));
    QCOMPARE(unitFile[0].RecordNumber, 3);
    QCOMPARE(unitFile[1].RecordNumber, 4);
  }
};

QTEST_MAIN(GridUnitsTest)
#include "grid_units_test.moc"
