// The general-data form: what it shows, the limits on leaving a box and again on acceptance,
// the stamp of a real change, and a return that leaves the study as it was.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>

#include "common/fluid_library.h"
#include "common/pipe_library.h"
#include "common/sections.h"
#include "shell/FrmIntro.h"
#include "desktop_locale.h"
#include "window_fixture.h"

using namespace flumen;
using flumen::testing::Child;
using flumen::testing::PipeSize;
using flumen::testing::Section;
using flumen::testing::WindowFixture;

// Drives the general-data form against real files in a temporary work folder. A test usually fills
// the study state and the section file, opens the form, types into its boxes and leaves by
// accepting or returning. The outcome is then read from three places: the shared state, the
// messages the presenter recorded, and the section file DATARES.TMP. Comparing that file byte for
// byte shows whether sections were stamped, since a stamp rewrites values in the records.
Q_DECLARE_METATYPE(const flumen::testing::Desktop*)

namespace {

// Builds a section that carries a flow and a nonzero drop of its own, unlike the bare ones from
// Section. The flows of such sections make up the total the form shows when the study holds none.
SectionRecord Unit(int number, const std::string& own, const std::string& feeder, float flow) {
  SectionRecord r = Section(number, own, feeder);
  r.WaterFlow = flow;  // l/h
  r.SomaDrop = 1200;
  return r;
}

// The study values that a refusal or a return must leave alone. Equality is exact, floats
// included, so a value that passed through a box's rounding, 1.27 becoming 1.3, counts as a
// change. ReviewMode and BackFromDataForm are left out because a plain return alters them too.
struct Snapshot {
  float flow, temperature, velocity;
  int boiler, kind;
  std::string material;
  bool dataChanged, resultsValid;
  bool operator==(const Snapshot&) const = default;
};

// The initializers follow the member order of Snapshot. The two flags at the end have the same
// type, so swapping them would still compile.
Snapshot Take(const StudyState& s) {
  return {s.PumpFlow, s.MeanTemperature, s.MeanVelocity, s.BoilerSection, s.PipeTableNo, s.MaterialClass,
          s.DataChanged, s.ResultsValid};
}

}  // namespace

class FrmIntroTest : public QObject {
  Q_OBJECT
 private:
  // Declared before form_, so it is destroyed after it by default: the form works on this
  // fixture's context.
  std::unique_ptr<WindowFixture> f_;
  std::unique_ptr<FrmIntro> form_;

  // Looks in the form open now; a pointer kept from it dangles once form_ is reset or replaced.
  template <class T = QLineEdit>
  T* c(const char* name) {
    return Child<T>(form_.get(), name);
  }
  // The new form is built before the assignment destroys the old one, so tests that change the
  // files between two openings reset form_ first. shownKind is the pipe library the main menu
  // shows, 0 for none.
  void open(int shownKind = 0) {
    form_ = std::make_unique<FrmIntro>(f_->context, shownKind);
    form_->show();
  }
  // Focus checks hold only in an active window; without this hasFocus() could fail although the
  // form had set the focus.
  void activate() {
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  // Typed by the user (the box counts as edited).
  void type(const char* box, const char* text) {
    // Clearing by code emits no textEdited, and typing an empty string sends no key. The 0 typed
    // and deleted again makes the box edited even when the wanted text is empty.
    c(box)->clear();
    QTest::keyClick(c(box), Qt::Key_0);
    QTest::keyClick(c(box), Qt::Key_Backspace);
    QTest::keyClicks(c(box), text);
  }
  // Reads the section file anew at each call, so a test sees what the form wrote and not the
  // records it put there itself.
  std::vector<SectionRecord> sections() {
    std::vector<SectionRecord> records;
    WorkingSections(f_->state()).ReadAll(records);
    return records;
  }
  // A study with three sections, two of them with units, general data entered and results.
  void studyWithSections() {
    StudyState& s = f_->state();
    WorkingSections(s).ReplaceAll({Section(1, "ANT", "1"), Unit(2, "1", "2", 1500), Unit(3, "1", "3", 2500)});
    // Deliberately not the sum of the units, which is 1500 + 2500 l/h, or 4.0 in this unit: a form
    // that recomputed the total instead of keeping the study's would be noticed.
    s.PumpFlow = 12.5f;
    s.MeanTemperature = 80;
    s.MeanVelocity = 1.2f;
    s.BoilerSection = 3;
    s.PipeTableNo = 11;
    s.MaterialClass = "PP-R";
    s.SectionCount = 3;
    s.ResultsValid = true;
    // Set so that tests can see a completed exit clear it and a refused acceptance keep it.
    s.ReviewMode = true;
  }

 private slots:
  // Qt Test runs this before each test function and each data row, so files and state start fresh.
  // The library numbers 1, 4 and 11 have gaps on purpose: list row 1 is library 4, and mixing up
  // row and number would show.
  void init() {
    f_ = std::make_unique<WindowFixture>();
    const std::filesystem::path folder = f_->folder.path();
    PipeTableFile(PipeLibraryPath(folder, 1)).ReplaceAll({PipeSize("Χαλυβδοσωλήνες", 1, "1/2\"", 16.1f)});
    PipeTableFile(PipeLibraryPath(folder, 4)).ReplaceAll({PipeSize("Χαλκοσωλήνες", 1, "15x1", 13, "COPPER")});
    PipeTableFile(PipeLibraryPath(folder, 11)).ReplaceAll({PipeSize("PP-R PN20", 1, "20", 13.2f, "PP-R")});
    StudyFluid(f_->state()).ReplaceAll({WaterRecord()});
  }
  void cleanup() {
    // The form goes first, as it was built on the fixture's context.
    form_.reset();
    f_.reset();
  }

  void openingShowsTheStudyAndTakesTheSnapshot() {
    studyWithSections();
    open();
    QCOMPARE(form_->windowTitle(), QStringLiteral("ΕΙΣΑΓΩΓΙΚΑ ΔΕΔΟΜΕΝΑ ΔΙΚΤΥΟΥ "));
    // The values as the form found them, in the order flow, temperature, velocity, boiler section,
    // pipe library. The file uses decimal points while the boxes below show commas.
    QCOMPARE(f_->folder.ReadBytes("INTRO.TMP"), std::string("12.5,80,1.2,3,11\n"));
    QCOMPARE(c("Text2")->text(), QStringLiteral("12,5"));
    QCOMPARE(c("Text4")->text(), QStringLiteral("80,0"));
    QCOMPARE(c("Text6")->text(), QStringLiteral("1,2"));
    // The study's boiler section is 3, so the box opens checked and the section number beside it
    // can be edited.
    QVERIFY(c<QCheckBox>("ChkChiller")->isChecked());
    QVERIFY(c("Text8")->isEnabled());
    QCOMPARE(c("Text8")->text(), QStringLiteral("3"));
    QCOMPARE(c("Text10")->text(), QStringLiteral("3"));
    QCOMPARE(c<QComboBox>("CboPipes")->count(), 3);
    QCOMPARE(c<QComboBox>("CboPipes")->currentText(), QStringLiteral(" 0011. PP-R PN20 "));
    QCOMPARE(c("Text11")->text(), QStringLiteral("Ρέον Μέσον : Νερό"));
    QCOMPARE(c("Text12")->text(), QStringLiteral("Μέση Θερμοκρασία (°C) : 80"));
    QCOMPARE(c("Text13")->text(), QStringLiteral("Πυκνότης Μέσου (Kg/m³) : ΘΑ ΥΠΟΛΟΓΙΣΘΕΙ ΚΑΤΑ ΤΗ ΦΑΣΗ ΤΩΝ ΥΠΟΛΟΓΙΣΜΩΝ"));
    QCOMPARE(c("TxtProgram")->text(), QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων < Rheoflux >"));
    QVERIFY(!c<QWidget>("LblWait1")->isVisible());
  }

  void aBrineTheUnitsFlowAndANewStudy() {
    // The brine brings its own temperature, density and viscosity, which the form shows at once;
    // for water the density is left to the calculation.
    StudyFluid(f_->state()).ReplaceAll({DefaultFluids()[1]});
    WorkingSections(f_->state()).ReplaceAll({Section(1, "ANT", "1"), Unit(2, "1", "2", 1500), Unit(3, "1", "3", 2500)});
    open();
    QCOMPARE(c("Text12")->text(), QStringLiteral("Μέση Θερμοκρασία (°C) : -6"));
    QCOMPARE(c("Text13")->text(), QStringLiteral("Πυκνότης Μέσου (Kg/m³) : 1033"));
    QCOMPARE(c("Text14")->text(), QStringLiteral("Κινηματικό Ιξώδες (cSt) : 5,3"));
    QCOMPARE(c("Text2")->text(), QStringLiteral("4,0"));  // 1500 + 2500 l/h
    QCOMPARE(c("Text10")->text(), QStringLiteral("3"));

    // The first form is gone before the files change, so the second opening must take everything
    // from the new state: no sections, water, and no temperature entered.
    form_.reset();
    std::filesystem::remove(f_->folder / "DATARES.TMP");
    f_->state().SectionCount = 0;
    StudyFluid(f_->state()).ReplaceAll({WaterRecord()});
    open();
    QCOMPARE(c("Text2")->text(), QStringLiteral("ΘΑ ΥΠΟΛ."));
    QCOMPARE(c("Text10")->text(), QStringLiteral("ΘΑ ΥΠΟΛ."));
    QCOMPARE(c("Text12")->text(), QStringLiteral("Μέση Θερμοκρασία (°C) : ΘΑ ΚΑΤΑΧΩΡΗΘΕΙ ΚΑΤΩΤΕΡΩ"));
    QVERIFY(c("Text4")->text().isEmpty());
    QVERIFY(!c("Text8")->isEnabled());
    QVERIFY(!std::filesystem::exists(f_->folder / "INTRO.TMP"));  // nothing entered yet
  }

  // Code 0 means no message. The rows sit close to the limits: water passes at 100 and fails at
  // 100,5, velocity passes at 4 and fails at 4,5. The temperature -6 is refused for water but
  // accepted for brine.
  void leavingABoxChecksItsLimit_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("brine");
    QTest::addColumn<int>("code");
    QTest::newRow("water at 100") << "Text4" << "100" << false << 0;
    QTest::newRow("water at 100,5") << "Text4" << "100,5" << false << 20;
    QTest::newRow("water at -6") << "Text4" << "-6" << false << 20;
    QTest::newRow("brine at -6") << "Text4" << "-6" << true << 0;
    QTest::newRow("brine at 150") << "Text4" << "150" << true << 20;
    QTest::newRow("velocity 4") << "Text6" << "4" << false << 0;
    QTest::newRow("velocity 0") << "Text6" << "0" << false << 21;
    QTest::newRow("velocity empty") << "Text6" << "" << false << 21;
    QTest::newRow("velocity 4,5") << "Text6" << "4,5" << false << 21;
    QTest::newRow("velocity 5,01") << "Text6" << "5,01" << false << 21;
  }

  void leavingABoxChecksItsLimit() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, brine);
    QFETCH(int, code);
    if (brine) StudyFluid(f_->state()).ReplaceAll({DefaultFluids()[1]});
    open();
    activate();
    // Kept in a variable because the constData() pointers below are valid only as long as the
    // array lives.
    const QByteArray name = box.toLatin1();
    c(name.constData())->setFocus(Qt::TabFocusReason);
    type(name.constData(), typed.toLatin1().constData());
    // Moving the focus to the list is what makes the box check its value.
    c<QComboBox>("CboPipes")->setFocus(Qt::TabFocusReason);
    if (code == 0) {
      QVERIFY(f_->presenter.shown.empty());
      // An accepted value stays as typed: 100 is not rewritten as 100,0.
      QCOMPARE(c(name.constData())->text(), typed);
      return;
    }
    QCOMPARE(f_->presenter.Codes(), std::vector<int>{code});
    QVERIFY(c(name.constData())->text().isEmpty());
    QTRY_VERIFY(c(name.constData())->hasFocus());
    QCOMPARE(f_->presenter.Codes().size(), size_t(1));  // the way back asks nothing more
  }

  // The codes differ from those on leaving a box: a velocity of 0 gives 4 here but 21 there, while
  // 4,5 gives 21 in both. The last column names the box that must receive the focus.
  void acceptanceChecksEveryValueAgainWhicheverWayItIsReached_data() {
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("velocity");
    QTest::addColumn<bool>("boiler");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no temperature") << "" << "1,2" << false << "" << 3 << "Text4";
    QTest::newRow("temperature above 100") << "100,5" << "1,2" << false << "" << 20 << "Text4";
    QTest::newRow("water below 0") << "-1" << "1,2" << false << "" << 20 << "Text4";
    QTest::newRow("no velocity") << "80" << "" << false << "" << 4 << "Text6";
    QTest::newRow("velocity 0") << "80" << "0" << false << "" << 4 << "Text6";
    QTest::newRow("velocity above 4") << "80" << "4,5" << false << "" << 21 << "Text6";
    QTest::newRow("boiler without section") << "80" << "1,2" << true << "" << 5 << "Text8";
  }

  void acceptanceChecksEveryValueAgainWhicheverWayItIsReached() {
    QFETCH(QString, temperature);
    QFETCH(QString, velocity);
    QFETCH(bool, boiler);
    QFETCH(QString, section);
    QFETCH(int, code);
    QFETCH(QString, focus);
    studyWithSections();
    const Snapshot before = Take(f_->state());
    const std::string file = f_->folder.ReadBytes("DATARES.TMP");
    for (const char* way : {"Cmd_Back", "mnuActs_Go"}) {
      open();
      activate();
      type("Text4", temperature.toLatin1().constData());
      type("Text6", velocity.toLatin1().constData());
      // The study opens with boiler section 3. Unchecking empties the section box, so checking
      // again leaves a boiler without a section, the case that gives code 5.
      c<QCheckBox>("ChkChiller")->setChecked(false);
      c<QCheckBox>("ChkChiller")->setChecked(boiler);
      if (boiler) type("Text8", section.toLatin1().constData());
      // Drops anything reported while the boxes were filled, so the codes compared are those of
      // the acceptance alone.
      f_->presenter.shown.clear();
      if (QString::fromLatin1(way) == QStringLiteral("Cmd_Back")) c<QPushButton>("Cmd_Back")->click();
      else c<QAction>("mnuActs_Go")->trigger();
      QCOMPARE(f_->presenter.Codes(), std::vector<int>{code});
      QVERIFY(form_->isVisible());
      QVERIFY(c(focus.toLatin1().constData())->hasFocus());
      QCOMPARE(Take(f_->state()), before);
      QCOMPARE(f_->folder.ReadBytes("DATARES.TMP"), file);
      form_.reset();
      // Puts the flag back as studyWithSections left it, so the second way starts from the same
      // state as the first.
      f_->state().ReviewMode = true;
    }
  }

  // A value left at what its box shows keeps the value the study holds, whatever its rounding,
  // and the total flow is only shown: nothing is stamped, the results stand. A value typed
  // otherwise is stored as typed and stamped, the study's own total flow with it.
  void aValueLeftAsShownKeepsTheStudysValue_data() {
    QTest::addColumn<float>("velocity");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");  // none: the box is left as it is
    QTest::addColumn<float>("stored");
    QTest::newRow("1.27 left as shown") << 1.27f << "1,3" << QString() << 1.27f;
    // 4.04 lies above the velocity limit of 4, yet its box shows 4,0. Left unedited it must be
    // accepted without a message and stay 4.04.
    QTest::newRow("4.04 left as shown") << 4.04f << "4,0" << QString() << 4.04f;
    QTest::newRow("1.27, the value shown typed again") << 1.27f << "1,3" << "1,3" << 1.27f;
    QTest::newRow("1.27, another value typed") << 1.27f << "1,3" << "1,4" << 1.4f;
  }
  void aValueLeftAsShownKeepsTheStudysValue() {
    QFETCH(float, velocity);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(float, stored);
    studyWithSections();
    f_->state().MeanVelocity = velocity;
    f_->state().PumpFlow = 12.34f;  // shown 12,3
    const std::string file = f_->folder.ReadBytes("DATARES.TMP");
    open();
    QCOMPARE(c("Text6")->text(), shown);
    QCOMPARE(c("Text2")->text(), QStringLiteral("12,3"));
    if (!typed.isEmpty()) type("Text6", typed.toLatin1().constData());
    QVERIFY(form_->Cmd_Back_Click());
    QVERIFY(f_->presenter.shown.empty());
    QCOMPARE(f_->state().MeanVelocity, stored);
    QCOMPARE(f_->state().PumpFlow, 12.34f);
    // Comparing floats exactly is sound here: a row that expects no change gives the same literal
    // for both values.
    const bool changed = stored != velocity;
    QCOMPARE(f_->state().ResultsValid, !changed);
    QCOMPARE(f_->state().DataChanged, changed);
    if (!changed) {
      QCOMPARE(f_->folder.ReadBytes("DATARES.TMP"), file);
      return;
    }
    for (const SectionRecord& r : sections()) {
      QCOMPARE(r.MeanVel, stored);
      // PAR carries the total flow of the study, so it must be 12.34 and not the 12,3 its box
      // shows.
      QCOMPARE(r.PAR, 12.34f);
    }
  }

  // The boxes on an English and on a Greek desktop, the C library's numbers set as each desktop
  // sets them: the desktop's separators, and an acceptance without an edit reads back exactly
  // what was shown (once "7.0,0" read back as 7).
  void theBoxesShowAndReadTheDesktopsNumbers_data() {
    // The pointer travels through QFETCH as a metatype, which needs the declaration at the top. It
    // points to a desktop defined outside this function, so it is still valid when the row runs.
    QTest::addColumn<const testing::Desktop*>("desktop");
    QTest::newRow("English") << &testing::kEnglishDesktop;
    QTest::newRow("Greek") << &testing::kGreekDesktop;
  }
  void theBoxesShowAndReadTheDesktopsNumbers() {
    QFETCH(const testing::Desktop*, desktop);
    studyWithSections();
    StudyState& s = f_->state();
    s.PumpFlow = 1815.2f;
    s.MeanTemperature = 70;
    s.MeanVelocity = 0.8f;
    s.DecimalChar = desktop->decimal;
    s.ThousandsChar = desktop->thousands;
    const Snapshot before = Take(s);
    // Set before the form opens and kept to the end of the test, so showing and reading back both
    // happen under the same number settings.
    testing::ProcessNumbers numbers(*desktop);
    if (!numbers.set()) QSKIP("this machine has no el_GR.UTF-8 locale");
    open();
    // The value above one thousand brings in both separators. Taking the thousands mark for the
    // decimal one would read 1815,2 as about 1.8, which the snapshot comparison below would catch.
    QCOMPARE(c("Text2")->text(), QString::fromStdString(desktop->Text("1.815,2")));
    QCOMPARE(c("Text4")->text(), QString::fromStdString(desktop->Text("70,0")));
    QCOMPARE(c("Text6")->text(), QString::fromStdString(desktop->Text("0,8")));
    QVERIFY(form_->Cmd_Back_Click());
    QCOMPARE(Take(s), before);
    QVERIFY(f_->presenter.shown.empty());
  }

  void acceptingUnchangedValuesLeavesTheSectionsByteForByte() {
    studyWithSections();  // every value with at most one decimal
    const std::string file = f_->folder.ReadBytes("DATARES.TMP");
    open();
    QSignalSpy kind(form_.get(), &FrmIntro::pipeKindChosen);
    QSignalSpy closed(form_.get(), &FrmIntro::closed);
    QCOMPARE(c("Text6")->text(), QStringLiteral("1,2"));
    QVERIFY(form_->Cmd_Back_Click());
    QCOMPARE(f_->folder.ReadBytes("DATARES.TMP"), file);
    QCOMPARE(f_->state().MeanVelocity, 1.2f);
    QCOMPARE(f_->state().PumpFlow, 12.5f);
    QVERIFY(f_->state().ResultsValid);
    QVERIFY(!f_->state().DataChanged);
    QVERIFY(!f_->state().ReviewMode);
    QVERIFY(f_->state().BackFromDataForm);
    QVERIFY(!form_->isVisible());
    // The kind is announced on acceptance even when nothing changed, and it carries the library
    // number 11, not its row in the list.
    QCOMPARE(kind.count(), 1);
    QCOMPARE(kind.at(0).at(0).toInt(), 11);
    QCOMPARE(closed.count(), 1);
    QVERIFY(f_->presenter.shown.empty());
  }

  void aRealChangeStampsEverySectionAndInvalidatesTheResults() {
    studyWithSections();
    open();
    type("Text6", "1,5");
    type("Text8", "1");
    c<QComboBox>("CboPipes")->setCurrentIndex(1);  // library 0004, the second file listed
    QVERIFY(form_->Cmd_Back_Click());
    const StudyState& s = f_->state();
    QVERIFY(s.DataChanged);
    QVERIFY(!s.ResultsValid);
    QCOMPARE(s.PipeTableNo, 4);
    QCOMPARE(s.MaterialClass, std::string("COPPER"));
    QCOMPARE(s.TubeRec.KindName, std::string("Χαλκοσωλήνες"));
    QCOMPARE(s.BoilerSection, 1);
    std::vector<SectionRecord> records = sections();
    QCOMPARE(records.size(), size_t(3));
    // The boiler section is marked with 1 in Auxi and the others with 0. Section 1 was typed in
    // place of 3, so the mark belongs to the first record.
    const int16_t markers[] = {1, 0, 0};
    for (size_t i = 0; i < records.size(); ++i) {
      QCOMPARE(records[i].MeanVel, 1.5f);
      // The temperature and the flow were not edited, but a stamp writes all the shared values to
      // the records, not just the changed ones.
      QCOMPARE(records[i].MeanTemp, 80.0f);
      QCOMPARE(records[i].PAR, 12.5f);
      QCOMPARE(records[i].FileNumber, int16_t(4));
      QCOMPARE(records[i].Auxi, markers[i]);
    }
  }

  // The section file cannot be rewritten: nothing is accepted, the form stays open, the study
  // keeps its values, library and flags.
  void aStampThatFailsLeavesTheStudyAsItWas() {
    studyWithSections();
    const Snapshot before = Take(f_->state());
    open();
    std::filesystem::remove(f_->folder / "DATARES.TMP");
    // A folder under the file's name makes the rewrite fail. It is put there after opening, so the
    // form has already read the sections normally.
    std::filesystem::create_directory(f_->folder / "DATARES.TMP");
    type("Text6", "1,5");
    // The new library must not reach the state either: the snapshot holds both its number and its
    // material class.
    c<QComboBox>("CboPipes")->setCurrentIndex(1);
    QVERIFY(!form_->Cmd_Back_Click());
    QCOMPARE(Take(f_->state()), before);
    QVERIFY(f_->state().ReviewMode);
    QVERIFY(form_->isVisible());
    QVERIFY(!f_->presenter.shown.empty());
  }

  void theMenusKindIsOfferedAndANewStudyChangesOnlyTheSharedValues() {
    f_->state().ReviewMode = false;
    // The study has no library of its own yet, so the kind passed in from the menu decides the row
    // shown.
    open(11);
    QCOMPARE(c<QComboBox>("CboPipes")->currentText(), QStringLiteral(" 0011. PP-R PN20 "));
    type("Text4", "60");
    type("Text6", "0,9");
    QVERIFY(form_->Cmd_Back_Click());
    QCOMPARE(f_->state().PipeTableNo, 11);
    QCOMPARE(f_->state().MeanTemperature, 60.0f);
    QCOMPARE(f_->state().MeanVelocity, 0.9f);
    // With no sections there is nothing to stamp: the change flag stays off and no section file is
    // created.
    QVERIFY(!f_->state().DataChanged);
    QVERIFY(!std::filesystem::exists(f_->folder / "DATARES.TMP"));
  }

  void returnLeavesTheStudyExactlyAsItWas() {
    studyWithSections();
    const Snapshot before = Take(f_->state());
    const std::string file = f_->folder.ReadBytes("DATARES.TMP");
    open();
    QSignalSpy kind(form_.get(), &FrmIntro::pipeKindChosen);
    QSignalSpy closed(form_.get(), &FrmIntro::closed);
    // Empties the section box on the form alone; the snapshot below proves the study still has its
    // boiler section 3.
    c<QCheckBox>("ChkChiller")->setChecked(false);
    QVERIFY(c("Text8")->text().isEmpty());
    QVERIFY(!c("Text8")->isEnabled());
    c<QComboBox>("CboPipes")->setCurrentIndex(1);
    type("Text4", "60");
    type("Text6", "2");
    c<QAction>("mnuActs_Back")->trigger();
    QCOMPARE(Take(f_->state()), before);
    QCOMPARE(f_->folder.ReadBytes("DATARES.TMP"), file);
    QVERIFY(f_->state().BackFromDataForm);
    QVERIFY(!f_->state().ReviewMode);
    // A return must not announce the library picked in the list, or the main menu would show a
    // kind the study does not use.
    QCOMPARE(kind.count(), 0);
    QCOMPARE(closed.count(), 1);
  }

  // Enter and keypad Enter on the focused accept arrow accept, as a click does; Esc leaves as
  // "Επιστροφή" does.
  void theKeysAcceptOrLeave() {
    studyWithSections();
    for (const bool keypad : {false, true}) {
      open();
      activate();
      QSignalSpy kind(form_.get(), &FrmIntro::pipeKindChosen);
      // Each pass types another temperature, so the second cannot pass on the value stored by the
      // first.
      type("Text4", keypad ? "65" : "60");
      auto* accept = c<QPushButton>("Cmd_Back");
      accept->setFocus();
      QTest::keyClick(accept, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);
      QCOMPARE(kind.count(), 1);
      QVERIFY(!form_->isVisible());
      QCOMPARE(f_->state().MeanTemperature, keypad ? 65.0f : 60.0f);
      // The acceptance cleared the flag; it is set again for the next opening.
      f_->state().ReviewMode = true;
    }
    // Taken after the loop, since the two acceptances have stamped the study; Esc must keep 65 and
    // drop the 70 typed below.
    const Snapshot before = Take(f_->state());
    const std::string file = f_->folder.ReadBytes("DATARES.TMP");
    open();
    activate();
    QSignalSpy closed(form_.get(), &FrmIntro::closed);
    type("Text4", "70");
    // Sent to the box being edited, to show that Esc leaves the form from there as well.
    QTest::keyClick(c("Text4"), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form_->isVisible());
    QCOMPARE(Take(f_->state()), before);
    QCOMPARE(f_->folder.ReadBytes("DATARES.TMP"), file);
  }

  void doubleClicksOpenTheVersionBoxOrAskForTheFileInformation() {
    open();
    QSignalSpy info(form_.get(), &FrmIntro::currentFileInfoRequested);
    QTest::mouseDClick(c<QWidget>("Frame1"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(c<QWidget>("TxtProgram"), Qt::LeftButton);
    // Two double clicks, two boxes: both are children of the form and still exist here. The
    // picture below opens none and sends a signal instead.
    QCOMPARE(form_->findChildren<QDialog*>(QStringLiteral("FrmVers")).size(), 2);
    QTest::mouseDClick(c<QWidget>("Image1"), Qt::LeftButton);
    QCOMPARE(info.count(), 1);
  }

  void theBoilerBoxAnswersEnterAndIsClosedToAnOpenSystem() {
    open();
    activate();
    auto* box = c<QCheckBox>("ChkChiller");
    box->setFocus();
    // A Qt check box answers the space bar but not Enter by itself, so the form has to add this.
    // Checking also moves the focus to the section number, which is why the box is focused again
    // before the next key.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(box->isChecked());
    QVERIFY(c("Text8")->isEnabled());
    QTRY_VERIFY(c("Text8")->hasFocus());
    box->setFocus();
    // Other keys must not toggle it.
    QTest::keyClick(box, Qt::Key_X);
    QVERIFY(box->isChecked());
    QTest::keyClick(box, Qt::Key_Enter);
    QVERIFY(!box->isChecked());
    QVERIFY(!c("Text8")->isEnabled());

    // The kind of system is set before the form is built, so the boiler boxes are closed from the
    // start.
    form_.reset();
    f_->state().IsOpenSystem = true;
    open();
    QVERIFY(!c<QCheckBox>("ChkChiller")->isEnabled());
    QVERIFY(!c("Text8")->isEnabled());
  }
};

QTEST_MAIN(FrmIntroTest)
#include "frm_intro_test.moc"
