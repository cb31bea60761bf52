// The terminal-unit and outlet editors as the user reaches them (the main menu's units command,
// the end of section entry): units typed and stored, the refusals, the end of entries with the
// flows it distributes, the review pass, a distribution that fails, the abort and its chord, and
// a whole study entered in the forms from an empty program folder and calculated.
#include <QAction>
#include <QComboBox>
#include <QLabel>

#include "common/locale_numbers.h"
#include "common/ui/spread_grid.h"
#include "common/unit_entry.h"
#include "entry/FrmF12.h"
#include "entry_fixture.h"

using namespace flumen;
using flumen::testing::EntryStudy;
using flumen::testing::Network;
using flumen::testing::TypedSection;

namespace {

// A closed circuit: the pump feeds node 1, the unit sits between nodes 2 and 3 or further on.
std::vector<SectionRecord> Chain() {
  return Network(true, {{"ANT", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}, {"4", "ANT"}});
}

// Two units side by side: on 1/2 and on 1/3, both returning through node 4.
std::vector<SectionRecord> Branching() {
  return Network(true, {{"ANT", "1"}, {"1", "2"}, {"1", "3"}, {"2", "4"}, {"3", "4"}, {"4", "ANT"}});
}

std::vector<SectionRecord> OpenFour() { return Network(false, {{"1", "ANT"}, {"2", "1"}, {"3", "1"}, {"4", "2"}}); }

// A section as typed: the fifteen boxes in tab order.
TypedSection Typed(const QStringList& boxes) {
  TypedSection t{};
  QString* fields[] = {&t.first,   &t.second,           &t.length,        &t.elbows, &t.bends,
                       &t.valves,  &t.straightSwitches, &t.angleSwitches, &t.branch, &t.straight,
                       &t.counter, &t.junction,         &t.checkValves,   &t.dropMm, &t.dropM};
  for (int k = 0; k < boxes.size(); ++k) *fields[k] = boxes[k];
  return t;
}

SectionRecord UnitOn(const std::vector<SectionRecord>& sections, int number, float flow, float drop) {
  SectionRecord unit = sections[number - 1];
  unit.WaterFlow = flow;
  unit.SomaDrop = drop;
  return unit;
}

struct UnitStudy : EntryStudy {
  explicit UnitStudy(bool closed, bool presetStudy = true) : EntryStudy(closed, presetStudy) {}

  UnitEditorForm* Editor() {
    if (FrmSoma* units = entry().unitEditor()) return units;
    return entry().outletEditor();
  }
  // The main menu's units command.
  UnitEditorForm* OpenUnits() {
    menu->Cmd_Somata->click();
    UnitEditorForm* form = Editor();
    if (form) {
      form->activateWindow();
      (void)QTest::qWaitForWindowActive(form);
    }
    return form;
  }
  QWidget* FocusedBox() {
    QApplication::processEvents();
    return Editor() ? Editor()->focusWidget() : nullptr;
  }
  // The focused box takes the text (its old text selected and replaced), then Enter.
  void UnitTypeAndEnter(const QString& text) {
    auto* box = qobject_cast<QLineEdit*>(FocusedBox());
    QVERIFY(box);
    box->selectAll();
    if (!text.isEmpty()) QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
  }
  // A key press as the keyboard sends it (modifier keys and AltGr included).
  void UnitKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(FocusedBox(), &press);
    QApplication::processEvents();
  }
  // A unit typed into the boxes and stored with Next.
  void StoreUnit(FrmSoma* form, const QString& number, const QString& flow, const QString& drop) {
    form->Text1->setText(number);
    form->Text3->setText(flow);
    form->Text4->setText(drop);
    form->SSCmdNext->click();
  }
  std::vector<SectionRecord> Units(const std::string& name = workfile::kUnits) {
    std::vector<SectionRecord> units;
    RecordFile<SectionRecord>(File(name)).ReadAll(units);
    return units;
  }
  void WriteUnits(const std::vector<SectionRecord>& units) {
    QCOMPARE(RecordFile<SectionRecord>(File(workfile::kUnits)).ReplaceAll(units), FileStatus::Ok);
    state().UnitCount = static_cast<int>(units.size());
  }
  struct Unit {
    int section;
    float flow, drop;
  };
  // The sections with the units on them, and the unit file.
  void WriteStudy(std::vector<SectionRecord> sections, std::initializer_list<Unit> placed) {
    std::vector<SectionRecord> units;
    for (const Unit& u : placed) {
      units.push_back(UnitOn(sections, u.section, u.flow, u.drop));
      sections[size_t(u.section - 1)] = units.back();
    }
    WriteSections(sections);
    WriteUnits(units);
  }
  std::vector<int> Codes() const { return presenter.Codes(); }
};

}  // namespace

class UnitEditorTest : public QObject {
  Q_OBJECT
 private slots:
  // The unit on section 3 of a chain: stored, refused twice, and the end of entries gives every
  // section its flow and every record the pump flow.
  void closedUnitsAreStoredAndEndedIntoTheSections() {
    UnitStudy f(true);
    f.WriteSections(Chain());
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Στοιχεία Σωμάτων Δικτύου (ΚΛΕΙΣΤΟ ΚΥΚΛΩΜΑ)"));
    QVERIFY(f.state().ReviewMode);
    QVERIFY(!f.menu->parentWidget()->isVisible());
    QCOMPARE(form->LblTotal->text(), QStringLiteral("0"));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text1));
    QCOMPARE(form->TxtHelp->text(),
             QStringLiteral("... Δώσε τον α/α του Τμήματος, που περιλαμβάνει Εναλλάκτη (Σώμα) ..."));

    // Past the last section, also a number too long for a record field: message 400.
    for (const QString& number : {QStringLiteral("6"), QStringLiteral("99999999999")}) {
      f.presenter.shown.clear();
      f.UnitTypeAndEnter(number);
      QTRY_COMPARE(f.Codes(), std::vector<int>{400});
      QCOMPARE(form->Text1->text(), QString());
      QTRY_COMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text1));
    }
    f.UnitTypeAndEnter(QStringLiteral("3"));
    QTRY_COMPARE(form->Text2->text(), QStringLiteral("  2/3  "));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text3));
    f.UnitTypeAndEnter(QStringLiteral("500"));
    f.UnitTypeAndEnter(QStringLiteral("1200"));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->SSCmdNext));
    f.UnitKey(Qt::Key_Return);  // Enter presses the command in focus
    QCOMPARE(form->list()->text(1, 1), QStringLiteral("α/α : 3"));
    QCOMPARE(form->list()->text(1, 2), QStringLiteral("Ονομασία :   2/3  "));
    QCOMPARE(form->list()->text(1, 3), QStringLiteral("Παροχή : 500,0"));
    QCOMPARE(form->list()->text(1, 4), QStringLiteral("Πτώση Πίεσης : 1.200,0"));
    QCOMPARE(form->LblCurrent->text(), QStringLiteral("1"));
    // Appended: number and name empty, flow and drop offered for the next unit.
    QCOMPARE(form->Text1->text(), QString());
    QCOMPARE(form->Text3->text(), QStringLiteral("500"));
    QCOMPARE(form->Text4->text(), QStringLiteral("1200"));
    QVERIFY(f.state().UnitEntryStarted);

    // The same section twice in a pass: message 150, nothing written.
    f.presenter.shown.clear();
    f.UnitTypeAndEnter(QStringLiteral("3"));
    form->SSCmdNext->click();
    QCOMPARE(f.Codes(), std::vector<int>{150});
    QCOMPARE(f.Units().size(), size_t(1));

    form->SSCmdBack->click();
    QTRY_VERIFY(!f.entry().unitEditor());
    const std::vector<SectionRecord> units = f.Units();
    QCOMPARE(units.size(), size_t(1));
    QCOMPARE(units[0].RecordNumber, 3);
    QCOMPARE(units[0].WaterFlow, 500.0f);
    QCOMPARE(units[0].SomaDrop, 1200.0f);
    for (const SectionRecord& r : f.Sections()) {
      QCOMPARE(r.WaterFlow, 500.0f);
      QCOMPARE(r.SomaDrop, r.RecordNumber == 3 ? 1200.0f : 0.0f);
      QCOMPARE(r.PAR, 0.5f);
      QCOMPARE(r.Outlets, 1);
      QCOMPARE(r.TOT, 5);
      QCOMPARE(r.KLEIS, 1);
    }
    QCOMPARE(f.state().PumpFlow, 0.5f);
    QVERIFY(!f.state().UnitsRecheckNeeded);
    QVERIFY(!f.state().UnitEntryStarted);
    QVERIFY(f.state().UnitEntryMarks.empty());
    QVERIFY(!std::filesystem::exists(f.File(workfile::kUnitsScratch)));
    QVERIFY(std::filesystem::exists(f.File(workfile::kSectionsFlows)));
    QVERIFY(f.menu->parentWidget()->isVisible());
  }

  // After a unit is stored the number box is empty and has the focus: Tab and Shift+Tab leave
  // it, so "Τέλος Καταχωρήσεων" is reached by keyboard; a number typed there is checked as before.
  void tabLeavesAnEmptyNumberBox() {
    UnitStudy f(true);
    f.WriteSections(Chain());
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    f.UnitTypeAndEnter(QStringLiteral("3"));
    f.UnitTypeAndEnter(QStringLiteral("500"));
    f.UnitTypeAndEnter(QStringLiteral("1200"));
    f.UnitKey(Qt::Key_Return);  // Next
    QCOMPARE(form->Text1->text(), QString());
    QTRY_COMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text1));

    f.UnitKey(Qt::Key_Tab);
    QTRY_COMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text3));
    f.UnitKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text1));
    f.UnitKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(f.FocusedBox() != form->Text1);
    QTest::qWait(20);  // a box that held the focus would have taken it back by now
    QVERIFY(f.FocusedBox() != form->Text1);

    // Typed numbers: zero keeps the focus, one past the sections is refused with message 400.
    form->Text1->setFocus();
    for (const char* typed : {"0", "9"}) {
      f.presenter.shown.clear();
      QTest::keyClicks(form->Text1, QString::fromLatin1(typed));
      f.UnitKey(Qt::Key_Tab);
      QTRY_COMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text1));
      QCOMPARE(f.Codes(), typed[0] == '9' ? std::vector<int>{400} : std::vector<int>{});
      form->Text1->clear();
    }

    // Tab on to the end of entries, and Enter there ends them.
    for (QWidget* next : {static_cast<QWidget*>(form->Text3), static_cast<QWidget*>(form->Text4),
                          static_cast<QWidget*>(form->SSCmdNext), static_cast<QWidget*>(form->SSCmdBack)}) {
      f.UnitKey(Qt::Key_Tab);
      QTRY_COMPARE(f.FocusedBox(), next);
    }
    f.UnitKey(Qt::Key_Return);
    QTRY_VERIFY(!f.entry().unitEditor());
    QCOMPARE(f.Units().size(), size_t(1));
  }

  // Next refuses empty boxes without a message, in the order of the pass's stage; Ctrl+End
  // needs every box; the list grows past 15 rows with its last unit in view.
  void nextRefusesEmptyBoxesAndTheListGrows() {
    UnitStudy f(true);
    std::vector<std::pair<std::string, std::string>> names{{"ANT", "1"}};
    for (int n = 1; n < 17; ++n) names.push_back({std::to_string(n), std::to_string(n + 1)});
    f.WriteSections(Network(true, names));
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    form->SSCmdNext->click();
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text1));
    form->Text1->setText(QStringLiteral("2"));
    form->SSCmdNext->click();
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text3));
    form->Text3->setText(QStringLiteral("100"));
    f.UnitKey(Qt::Key_End, Qt::ControlModifier);  // the drop is empty: nothing
    QVERIFY(f.Units().empty());
    QVERIFY(f.presenter.shown.empty());
    for (int n = 1; n <= 16; ++n) {
      form->Text1->setText(QString::number(n));
      form->Text2->setText(QStringLiteral("x"));
      form->Text3->setText(QStringLiteral("100"));
      form->Text4->setText(QStringLiteral("900"));
      f.UnitKey(Qt::Key_End, Qt::ControlModifier);
      QCOMPARE(form->list()->rows(), std::max(15, n));
    }
    QCOMPARE(form->listedRows(), 16);
    QCOMPARE(form->list()->activeRow(), 16);
    QCOMPARE(f.Units().size(), size_t(16));
    // Once the pass has begun the flow is asked first.
    form->Text1->clear();
    form->Text3->clear();
    form->SSCmdNext->click();
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text3));
    QVERIFY(f.presenter.shown.empty());
  }

  // Review: the units are walked in file order; those the pass does not reach stay, and their
  // sections cannot be taken twice. The pump flow is the sum of the flows at the pump.
  void reviewKeepsTheUnitsNotReached() {
    UnitStudy f(true);
    f.WriteStudy(Branching(), {{2, 120, 800}, {3, 250, 900}});
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    QCOMPARE(form->LblTotal->text(), QStringLiteral("2"));
    QCOMPARE(form->Text1->text(), QStringLiteral("2"));
    QCOMPARE(form->Text2->text(), QStringLiteral("  1/2  "));
    QCOMPARE(form->Text3->text(), QStringLiteral("120"));
    form->Text1->setText(QStringLiteral("3"));  // the second unit's section
    form->SSCmdNext->click();
    QCOMPARE(f.Codes(), std::vector<int>{150});
    form->Text1->setText(QStringLiteral("2"));
    form->Text3->setText(QStringLiteral("300"));
    form->SSCmdNext->click();
    QCOMPARE(form->Text1->text(), QStringLiteral("3"));  // the second unit shown
    QCOMPARE(form->Text3->text(), QStringLiteral("250"));
    QCOMPARE(f.Sections()[1].WaterFlow, 300.0f);  // an overwritten unit reaches its section at once
    form->SSCmdBack->click();
    QTRY_VERIFY(!f.entry().unitEditor());
    const std::vector<SectionRecord> units = f.Units();
    QCOMPARE(units.size(), size_t(2));
    QCOMPARE(units[0].WaterFlow, 300.0f);
    QCOMPARE(units[1].RecordNumber, 3);
    QCOMPARE(units[1].WaterFlow, 250.0f);
    const std::vector<SectionRecord> after = f.Sections();
    const float expected[] = {550, 300, 250, 300, 250, 550};
    for (size_t i = 0; i < after.size(); ++i) QCOMPARE(after[i].WaterFlow, expected[i]);
    QCOMPARE(f.state().PumpFlow, 0.55f);
    QCOMPARE(after[5].WaterFlow, after[0].PAR * 1000);
  }

  // A network whose return branch is missing: End stops with message 2004, keeps the units and
  // the section file, the section editor takes input again, and once the branch is entered End
  // completes.
  void aFailedDistributionStopsEndAndKeepsTheData() {
    UnitStudy f(true);
    FrmData* data = f.OpenSections();
    QVERIFY(data);
    const std::vector<TypedSection> typed = {
        Typed({"", "", "10", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
        Typed({"1", "2", "10", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
        Typed({"2", "3", "10", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
    };
    for (size_t i = 0; i < typed.size(); ++i) {
      f.TypeSection(typed[i], i == 0);
      if (i + 1 < typed.size()) f.Key(Qt::Key_PageDown);
    }
    data->Cmd_End->click();
    auto* form = f.entry().unitEditor();
    QVERIFY(form);
    QVERIFY(!data->isEnabled());
    f.StoreUnit(form, QStringLiteral("2"), QStringLiteral("400"), QStringLiteral("1500"));
    const std::string sectionsBefore = f.Bytes();
    f.presenter.shown.clear();
    form->SSCmdBack->click();
    QCOMPARE(f.Codes(), std::vector<int>{2004});
    QVERIFY(f.entry().unitEditor());
    QVERIFY(form->SSCmdNext->isEnabled());
    QVERIFY(!form->LblWait->isVisible());
    QVERIFY(f.state().UnitsRecheckNeeded);
    QVERIFY(f.state().UnitEntryStarted);
    QCOMPARE(f.Bytes(), sectionsBefore);
    QCOMPARE(f.Units().size(), size_t(1));
    QVERIFY(data->isEnabled());

    // The calculation waits for the units.
    f.presenter.shown.clear();
    f.menu->Cmd_Calc->click();
    QCOMPARE(f.Codes(), std::vector<int>{2003});

    // The return branch 3/ANT, then End of the sections brings the unit editor back.
    data->activateWindow();
    (void)QTest::qWaitForWindowActive(data);
    data->Txt0->setFocus();
    f.Key(Qt::Key_PageDown);
    QCOMPARE(data->Txt_aa->text(), QStringLiteral("4"));
    f.TypeAndEnter(QStringLiteral("3"));
    f.TextKey(Qt::Key_A, QStringLiteral("A"));
    f.TypeAndEnter(QStringLiteral("10"));
    data->Cmd_End->click();
    QVERIFY(!data->isEnabled());
    QCOMPARE(f.entry().unitEditor(), form);
    form->SSCmdBack->click();
    QTRY_VERIFY(!f.entry().unitEditor());
    QTRY_VERIFY(!f.data());
    for (const SectionRecord& r : f.Sections()) QCOMPARE(r.WaterFlow, 400.0f);
    QVERIFY(!f.state().UnitsRecheckNeeded);
  }

  // Correcting a closed study: sections deleted, a unit pass after each, the section editor's End
  // again; every End either ends its pass or says why, and the road back to the main menu never
  // needs the close box.
  void reviewPassesAfterDeletionsEndWithoutTheCloseBox() {
    UnitStudy f(true);
    // Units on 1/2 and 1/3, returning through nodes 4 and 5; the last two sections are bypasses
    // from the supply to the return that can go without breaking the network.
    f.WriteStudy(Network(true, {{"ANT", "1"}, {"1", "2"}, {"2", "4"}, {"4", "5"}, {"1", "3"}, {"3", "5"}, {"5", "ANT"},
                                {"2", "5"}, {"1", "4"}}),
                 {{2, 300, 900}, {5, 200, 700}});
    FrmData* data = f.OpenSections(1);
    QVERIFY(data);
    QVERIFY(f.state().ReviewMode);

    for (int round = 0; round < 2; ++round) {
      // The last section goes; End of the correction leads to the units.
      data->Cmd_Last->click();
      f.presenter.Queue(MessageReply::Yes);
      data->Cmd_Del->click();
      QCOMPARE(f.Sections().size(), size_t(8 - round));
      data->Cmd_End->click();
      auto* form = f.entry().unitEditor();
      QVERIFY(form);
      QCOMPARE(form->LblTotal->text(), QStringLiteral("2"));
      QCOMPARE(form->Text1->text(), QStringLiteral("2"));  // the first unit shown

      // Nothing stored yet: End says why and the pass goes on.
      f.presenter.shown.clear();
      form->SSCmdBack->click();
      QCOMPARE(f.presenter.shown.size(), size_t(1));
      QVERIFY(f.presenter.shown[0].text.find("ΔΕΝ έχει καταχωρηθεί κανένα Σώμα") != std::string::npos);
      QCOMPARE(f.entry().unitEditor(), form);

      form->SSCmdNext->click();
      form->SSCmdBack->click();
      QTRY_VERIFY(!f.entry().unitEditor());
      QVERIFY(!f.state().UnitsRecheckNeeded);
      QTRY_VERIFY(data->isEnabled());
      QVERIFY(f.state().ReviewMode);  // still correcting
    }
    QCOMPARE(f.Units().size(), size_t(2));
    QCOMPARE(f.Sections()[0].WaterFlow, 500.0f);

    // Nothing deleted since: End of the correction closes the editor.
    f.presenter.shown.clear();
    data->Cmd_End->click();
    QTRY_VERIFY(!f.data());
    QVERIFY(!f.entry().unitEditor());
    QVERIFY(f.menu->parentWidget()->isVisible());
    QVERIFY(!f.state().ReviewMode);
  }

  // Node errors found at the end of entries open the error list.
  void nodeErrorsAtTheEndOpenTheErrorList() {
    UnitStudy f(true);
    std::vector<SectionRecord> sections = Chain();
    sections.push_back(Network(true, {{"1", "2"}, {"2", "7"}})[1]);
    sections.back().RecordNumber = sections.back().SectionNo = 6;
    f.WriteSections(sections);
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    f.StoreUnit(form, QStringLiteral("3"), QStringLiteral("500"), QStringLiteral("1200"));
    form->SSCmdBack->click();
    QTRY_VERIFY(!f.entry().unitEditor());
    QVERIFY(f.registry().requests().contains(QStringLiteral("FrmError")));
    QVERIFY(f.dir.ReadBytes(workfile::kErrors).find("έχει ανύπαρκτο Τελικό Κόμβο") != std::string::npos);
  }

  // Alt+Shift and AltGr are keyboard-layout keys and never abort; Ctrl+Shift+F4 asks first.
  void theAbortIsAConfirmedChord() {
    UnitStudy f(true);
    f.WriteSections(Chain());
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    f.StoreUnit(form, QStringLiteral("3"), QStringLiteral("500"), QStringLiteral("1200"));
    f.UnitKey(Qt::Key_Shift, Qt::AltModifier);
    f.UnitKey(Qt::Key_Alt, Qt::ShiftModifier);
    f.UnitKey(Qt::Key_AltGr);
    f.UnitKey(Qt::Key_5, Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(f.presenter.shown.empty());
    f.presenter.Queue(MessageReply::No);
    f.UnitKey(Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.presenter.shown.size(), size_t(1));
    QVERIFY(f.entry().unitEditor());
    QVERIFY(!f.state().UnitsRecheckNeeded);
    f.presenter.Queue(MessageReply::Yes);
    f.UnitKey(Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.presenter.shown.size(), size_t(3));
    QCOMPARE(f.Codes().back(), 2003);
    QTRY_VERIFY(!f.entry().unitEditor());
    QVERIFY(f.state().UnitsRecheckNeeded);
    QVERIFY(!f.state().ReviewMode);
    QVERIFY(f.state().UnitEntryStarted);  // End works at once in the next pass
    QVERIFY(std::filesystem::exists(f.File(workfile::kUnitsScratch)));
    QVERIFY(f.menu->parentWidget()->isVisible());
  }

  // The close box: a form opened for a look closes at once; once a unit is stored it asks, as
  // the abort does.
  void theCloseBoxAsksOnlyOnceSomethingWasStored() {
    UnitStudy f(true);
    f.WriteSections(Chain());
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    form->close();
    QTRY_VERIFY(!f.entry().unitEditor());
    QVERIFY(f.presenter.shown.empty());
    QVERIFY(!f.state().UnitsRecheckNeeded);
    QVERIFY(f.menu->parentWidget()->isVisible());

    form = qobject_cast<FrmSoma*>(f.OpenUnits());
    f.StoreUnit(form, QStringLiteral("3"), QStringLiteral("500"), QStringLiteral("1200"));
    f.presenter.Queue(MessageReply::No);
    form->close();
    QVERIFY(f.entry().unitEditor());
    f.presenter.Queue(MessageReply::Yes);
    form->close();
    QTRY_VERIFY(!f.entry().unitEditor());
    QCOMPARE(f.Codes().back(), 2003);
    QVERIFY(f.state().UnitsRecheckNeeded);
  }

  // Alt+Ctrl opens the new-values dialog with the last listed unit's values; what it remembers
  // F12 copies in review only.
  void newValuesDialogRemembersWhatF12Copies() {
    UnitStudy f(true);
    f.WriteSections(Chain());
    auto* form = qobject_cast<FrmSoma*>(f.OpenUnits());
    QVERIFY(form);
    for (auto [number, flow] : {std::pair{"2", "120"}, std::pair{"3", "250"}}) {
      form->Text1->setText(QString::fromLatin1(number));
      form->Text3->setText(QString::fromLatin1(flow));
      form->Text4->setText(QStringLiteral("900,5"));
      form->SSCmdNext->click();
    }
    f.UnitKey(Qt::Key_Control, Qt::AltModifier);
    FrmF12* dialog = f.entry().newValuesDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ΝΕΕΣ ΤΙΜΕΣ ΠΑΡΟΧΩΝ & ΠΤΩΣΕΩΝ ΠΙΕΣΗΣ"));
    QVERIFY(!dialog->Text3->isVisibleTo(dialog));
    QCOMPARE(dialog->Text1->text(), QStringLiteral("250"));
    QCOMPARE(dialog->Text2->text(), QStringLiteral("900,5"));
    QVERIFY(f.state().NewValuesDialogOpen);
    dialog->Text2->clear();
    dialog->Cmd_OK->click();
    QTRY_VERIFY(!f.entry().newValuesDialog());
    QVERIFY(!f.state().NewValuesDialogOpen);
    QCOMPARE(f.state().RememberedFlowCL, std::optional<float>(250));
    QVERIFY(!f.state().RememberedDropCL);

    form->Text1->setFocus();
    form->Text3->clear();
    form->Text4->setText(QStringLiteral("7"));
    f.UnitKey(Qt::Key_F12);
    QCOMPARE(form->Text3->text(), QStringLiteral("250"));
    QCOMPARE(form->Text4->text(), QStringLiteral("7"));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text4));

    f.UnitKey(Qt::Key_Control, Qt::AltModifier);
    f.entry().newValuesDialog()->Cmd_Delete->click();
    QVERIFY(!f.state().RememberedFlowCL);
    form->Text3->clear();
    f.UnitKey(Qt::Key_Insert);
    QCOMPARE(form->Text3->text(), QString());

    // Outside review F12 copies nothing.
    f.state().RememberedFlowCL = 400.0f;
    f.state().ReviewMode = false;
    f.UnitKey(Qt::Key_F12);
    QCOMPARE(form->Text3->text(), QString());
  }

  // The open network 1/ANT, 2/1, 3/1, 4/2: the outlets 3 and 4 are found, walked and ended.
  void outletsAreFoundWalkedAndEnded() {
    UnitStudy f(false);
    std::vector<SectionRecord> sections = OpenFour();
    sections[1].HeightDiff = 9;  // section 2 was an outlet once
    f.WriteSections(sections);
    auto* form = qobject_cast<FrmYpodo*>(f.OpenUnits());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Στοιχεία Υποδοχέων Δικτύου (ΑΝΟΙΚΤΟ ΚΥΚΛΩΜΑ)"));
    std::vector<SectionRecord> outlets = f.Units();
    QCOMPARE(outlets.size(), size_t(2));
    QCOMPARE(outlets[0].RecordNumber, 3);
    QCOMPARE(outlets[1].RecordNumber, 4);
    QCOMPARE(form->LblTotal->text(), QStringLiteral("2"));
    QCOMPARE(form->Text1->text(), QStringLiteral("3"));
    QCOMPARE(form->Text2->text(), QStringLiteral("  3/1  "));
    QVERIFY(!form->SSCmdBack->isEnabled());
    QVERIFY(form->SSCmdNext->isDefault());
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text3));

    form->Text3->clear();
    form->SSCmdNext->click();  // no flow: the focus stays, nothing stored
    QCOMPARE(form->listedRows(), 0);
    for (auto [flow, pressure, height] : {std::tuple{"120", "5", "3"}, std::tuple{"80", "2,5", "7"}}) {
      form->Text3->setText(QString::fromLatin1(flow));
      form->Text4->setText(QString::fromLatin1(pressure));
      form->Text5->setText(QString::fromLatin1(height));
      f.UnitKey(Qt::Key_End, Qt::ControlModifier);
    }
    QCOMPARE(form->list()->text(2, 4), QStringLiteral("Πίεση Ροής : 2,5"));
    QCOMPARE(form->list()->text(2, 5), QStringLiteral("Υψος από Αντλία : 7,0"));
    QVERIFY(!form->SSCmdNext->isEnabled());
    QVERIFY(form->SSCmdBack->isEnabled());
    QVERIFY(form->SSCmdBack->isDefault());
    QCOMPARE(form->Text3->text(), QString());
    QVERIFY(std::filesystem::exists(f.File(workfile::kSections)));

    form->SSCmdBack->click();
    QTRY_VERIFY(!f.entry().outletEditor());
    const std::vector<SectionRecord> after = f.Sections();
    const float flows[] = {200, 80, 120, 80};
    const float pressures[] = {0, 0, 5, 2.5f};
    const float heights[] = {0, 0, 3, 7};
    for (size_t i = 0; i < after.size(); ++i) {
      QCOMPARE(after[i].WaterFlow, flows[i]);
      QCOMPARE(after[i].SomaDrop, pressures[i]);
      QCOMPARE(after[i].HeightDiff, heights[i]);
      QCOMPARE(after[i].PAR, 0.2f);
      QCOMPARE(after[i].ANOIK, 1);
      QCOMPARE(after[i].KLEIS, 0);
      QCOMPARE(after[i].Outlets, 2);
    }
    QCOMPARE(f.state().UnitTable.size(), size_t(2));
    QVERIFY(!f.state().ReviewMode);
    QVERIFY(f.menu->parentWidget()->isVisible());
  }

  // New entry offers one outlet's values for the next; F12 copies the remembered outlet
  // values, a height of 0 or below the pump included; the dialog offers the last outlet's.
  void outletValuesCarryOverAndCopy() {
    UnitStudy f(false);
    f.WriteSections(OpenFour());
    f.state().ReviewMode = false;
    f.registry().Show(QStringLiteral("FrmYpodo"));
    auto* form = f.entry().outletEditor();
    QVERIFY(form);
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);
    QCOMPARE(form->Text3->text(), QString());
    form->Text3->setText(QStringLiteral("120"));
    form->Text4->setText(QStringLiteral("5"));
    form->Text5->setText(QStringLiteral("3"));
    form->SSCmdNext->click();
    QCOMPARE(form->Text1->text(), QStringLiteral("4"));
    QCOMPARE(form->Text3->text(), QStringLiteral("120"));
    QCOMPARE(form->Text5->text(), QStringLiteral("3"));

    f.UnitKey(Qt::Key_Alt, Qt::ControlModifier);
    FrmF12* dialog = f.entry().newValuesDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ΝΕΕΣ ΤΙΜΕΣ"));
    QCOMPARE(dialog->Text3->text(), QStringLiteral("3"));
    dialog->Text1->setText(QStringLiteral("90"));
    dialog->Text2->clear();
    dialog->Text3->setText(QStringLiteral("0"));
    dialog->Cmd_OK->click();
    QCOMPARE(f.state().RememberedHeightOP, std::optional<float>(0));
    QVERIFY(!f.state().RememberedFlowPressureOP);

    f.state().ReviewMode = true;
    for (float height : {0.0f, -1.5f}) {
      f.state().RememberedHeightOP = height;
      form->Text3->setFocus();
      form->Text5->setText(QStringLiteral("3"));
      f.UnitKey(Qt::Key_F12);
      QCOMPARE(form->Text3->text(), QStringLiteral("90"));
      QCOMPARE(form->Text4->text(), QStringLiteral("5"));
      QCOMPARE(form->Text5->text(), QString::fromStdString(NumberToText(f.state(), height)));
      QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text5));
    }
    // A flow pressure of 0 remembered is no value: nothing is copied.
    f.state().RememberedFlowPressureOP = 0.0f;
    form->Text3->clear();
    f.UnitKey(Qt::Key_F12);
    QCOMPARE(form->Text3->text(), QString());
  }

  // Heights are measured from the pump: an outlet in a basement is typed with its minus sign and
  // reaches the sections. No box takes more than the study files may hold.
  void outletHeightsBelowThePumpAreTypedAndBoxesKeepTheirLimits() {
    UnitStudy f(false);
    f.WriteSections(OpenFour());
    auto* form = qobject_cast<FrmYpodo*>(f.OpenUnits());
    QVERIFY(form);
    struct Typed {
      NumericLineEdit* box;
      const char* keys;
      const char* shown;
    };
    for (const Typed& t : {Typed{form->Text3, "1000001", "100000"}, Typed{form->Text3, "120", "120"},
                           Typed{form->Text4, "1001", "100"}, Typed{form->Text4, "2,5", "2,5"},
                           Typed{form->Text5, "-1001", "-100"}, Typed{form->Text5, "1001", "100"},
                           Typed{form->Text5, "-3,5", "-3,5"}}) {
      t.box->clear();
      t.box->setFocus();
      QTest::keyClicks(t.box, QString::fromLatin1(t.keys));
      QCOMPARE(t.box->text(), QString::fromLatin1(t.shown));
    }
    f.UnitKey(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(form->list()->text(1, 5), QStringLiteral("Υψος από Αντλία : -3,5"));
    form->Text3->setText(QStringLiteral("80"));
    form->Text4->setText(QStringLiteral("1"));
    form->Text5->setText(QStringLiteral("0"));
    f.UnitKey(Qt::Key_End, Qt::ControlModifier);
    form->SSCmdBack->click();
    QTRY_VERIFY(!f.entry().outletEditor());
    QCOMPARE(f.Sections()[2].HeightDiff, -3.5f);
  }

  // Enter moves on from every box of the outlet editor: "252 Enter 5" is a flow of 252 and a
  // flow pressure of 5, not a flow of 2525.
  void enterMovesOnFromEveryOutletBox() {
    UnitStudy f(false);
    f.WriteSections(OpenFour());
    f.state().ReviewMode = false;
    auto* form = qobject_cast<FrmYpodo*>(f.OpenUnits());
    QVERIFY(form);
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text3));
    f.UnitTypeAndEnter(QStringLiteral("252"));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text4));
    f.UnitTypeAndEnter(QStringLiteral("5"));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->Text5));
    f.UnitTypeAndEnter(QStringLiteral("3.5"));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(form->SSCmdNext));
    QCOMPARE(form->Text3->text(), QStringLiteral("252"));
    QCOMPARE(form->Text4->text(), QStringLiteral("5"));
    QCOMPARE(form->Text5->text(), QStringLiteral("3,5"));
    QTest::keyClick(form->SSCmdNext, Qt::Key_Return);
    const std::vector<SectionRecord> outlets = f.Units();
    QCOMPARE(outlets[0].WaterFlow, 252.0f);
    QCOMPARE(outlets[0].SomaDrop, 5.0f);
    QCOMPARE(outlets[0].HeightDiff, 3.5f);
    QCOMPARE(form->Text1->text(), QStringLiteral("4"));
  }

  // Names that give no outlet: nothing to walk, Next is off and Back is the way out.
  void noOutletsLeaveOnlyBack() {
    UnitStudy f(false);
    f.WriteSections(Network(false, {{"1", "2"}, {"2", "1"}}));
    auto* form = qobject_cast<FrmYpodo*>(f.OpenUnits());
    QVERIFY(form);
    QVERIFY(!std::filesystem::exists(f.File(workfile::kUnits)));
    QVERIFY(!form->SSCmdNext->isEnabled());
    QVERIFY(form->SSCmdBack->isEnabled());
    f.UnitKey(Qt::Key_End, Qt::ControlModifier);
    form->mnuActs_Next->trigger();
    QVERIFY(!std::filesystem::exists(f.File(workfile::kUnits)));
  }

  // From an empty program folder: the title, the general data, the sections and the units all
  // entered in the forms, then the calculation from the main menu opens the results grid.
  void aStudyEnteredInTheFormsIsCalculated() {
    UnitStudy f(true, /*presetStudy=*/false);
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSections)));
    f.menu->Cmd_Thema->click();
    f.menu->TxtThema->setText(QStringLiteral("Κατοικία Νικολάου"));
    f.menu->CmdThemaOK->click();
    QCOMPARE(f.state().StudyTitle, std::string("Κατοικία Νικολάου"));

    f.menu->Cmd_GenData->click();
    QPointer<QWidget> intro;
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == QStringLiteral("FrmIntro") && w->isVisible()) intro = w;
    QVERIFY(intro);
    for (auto [name, text] : {std::pair{"Text4", "70"}, std::pair{"Text6", "0,8"}}) {
      auto* box = intro->findChild<QLineEdit*>(QString::fromLatin1(name));
      box->clear();
      QTest::keyClicks(box, QString::fromLatin1(text));
    }
    auto* kinds = intro->findChild<QComboBox*>(QStringLiteral("CboPipes"));
    QVERIFY(kinds->count() > 0);
    kinds->setCurrentIndex(0);
    intro->findChild<QPushButton*>(QStringLiteral("Cmd_Back"))->click();
    QTRY_VERIFY(!intro || !intro->isVisible());
    QCOMPARE(f.state().MeanTemperature, 70.0f);
    QVERIFY(f.state().PipeTableNo != 0);

    FrmData* data = f.OpenSections();
    QVERIFY(data);
    const std::vector<TypedSection> typed = {
        Typed({"", "", "12", "2", "0", "2", "0", "0", "0", "1", "0", "0", "0", "0", "0"}),
        Typed({"1", "2", "8", "1", "2", "0", "1", "0", "1", "0", "0", "0", "0", "0", "0"}),
        Typed({"2", "3", "4", "2", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0"}),
        Typed({"3", "4", "8", "1", "2", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0"}),
    };
    for (size_t i = 0; i < typed.size(); ++i) {
      f.TypeSection(typed[i], i == 0);
      f.Key(Qt::Key_PageDown);
    }
    f.TypeAndEnter(QStringLiteral("4"));
    f.TextKey(Qt::Key_A, QStringLiteral("A"));  // the return to the pump
    f.TypeAndEnter(QStringLiteral("12"));
    data->Cmd_End->click();

    auto* units = f.entry().unitEditor();
    QVERIFY(units);
    units->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(units));
    QCOMPARE(f.FocusedBox(), static_cast<QWidget*>(units->Text1));
    f.UnitTypeAndEnter(QStringLiteral("3"));
    f.UnitTypeAndEnter(QStringLiteral("1500"));
    f.UnitTypeAndEnter(QStringLiteral("1800"));
    units->SSCmdNext->click();
    units->SSCmdBack->click();
    QTRY_VERIFY(!f.entry().unitEditor());
    QTRY_VERIFY(!f.data());
    QVERIFY(f.menu->parentWidget()->isVisible());

    f.presenter.shown.clear();
    f.menu->Cmd_Calc->click();
    QTRY_VERIFY(f.registry().IsLoaded(QStringLiteral("FrmRes_Sheet")));
    QVERIFY(f.state().ResultsValid);
    QVERIFY(f.state().PumpHead > 0);
    QCOMPARE(f.state().PumpFlow, 1.5f);
    for (const SectionRecord& r : f.Sections()) {
      QCOMPARE(r.WaterFlow, 1500.0f);
      QVERIFY(r.Velocity > 0);
    }
  }
};

QTEST_MAIN(UnitEditorTest)
#include "unit_editor_test.moc"
