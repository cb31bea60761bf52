// The fluid library form: the library's defaults, adding, editing and deleting fluids, and
// choosing the study's fluid.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>

#include "common/fluid_library.h"
#include "common/ui/numeric_line_edit.h"
#include "shell/FrmLiquid.h"
#include "window_fixture.h"

using namespace flumen;
using flumen::testing::WindowFixture;

namespace {

// Drives the fluid form through its named widgets and checks what each step leaves in the library
// file Liquids.dat, in the study's own fluid file LIQUID.TMP and in the shared state. Files and
// state are laid down through f_ before open(), because what the form lists and selects depends on
// what it finds at that moment. Message boxes go to the fixture's presenter: a reply is queued
// before the click that asks, and the messages shown are read after it. The library and the
// study's fluid are separate copies, and many of the checks are about one changing while the other
// must not.
const std::string kGlycol = "Διάλυμα 25% Προπυλενικής Γλυκόλης σε Νερό";
// The box titles are compared whole, so kIncomplete with two leading dots and kChangeNotice with
// three are different titles. kQuestion heads both the yes-or-no questions and the refusals, so a
// test that expects it must also look at the text or the files to tell which came.
const std::string kIncomplete = "..! Π Ρ Ο Σ Ο Χ Η !...";
const std::string kChangeNotice = "...! Π Ρ Ο Σ Ο Χ Η !...";
const std::string kQuestion = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";

// Number 3 is the place after the two default fluids. The values are the ones typed as "-10",
// "1180" and "3,2" when a new fluid is entered, so a saved entry can be compared with this record
// as a whole.
LiquidRecord Brine() {
  LiquidRecord r;
  r.FluidNo = 3;
  r.FluidName = "Άλμη CaCl2";
  r.FluidTemp = -10;
  r.Density = 1180;
  r.Viscosity = 3.2f;
  return r;
}

}  // namespace

class FrmLiquidTest : public QObject {
  Q_OBJECT
 private:
  // The form is built on this fixture's context, so the fixture is declared first and thereby
  // destroyed last.
  std::unique_ptr<WindowFixture> f_;
  std::unique_ptr<FrmLiquid> form_;

  QComboBox* list() { return form_->findChild<QComboBox*>(QStringLiteral("CboLiquid")); }
  // The child is found by its object name. A name that matches nothing gives a null pointer, which
  // the callers use unchecked, so renaming a widget in the form means renaming it here.
  QLineEdit* box(const char* name) { return form_->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  void click(const char* name) { form_->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
  // Kept apart from init() so that a test can first arrange the library, the study's fluid and the
  // state.
  void open() {
    form_ = std::make_unique<FrmLiquid>(f_->context);
    form_->show();
  }
  // setText sends no key events, so text that could not be typed, such as "9-9", can still be put
  // in a box. The typing itself is tested in theValueBoxesTakeOnlyTheirKeys.
  void setValues(const QString& t, const QString& density, const QString& viscosity) {
    box("TxtMeanT")->setText(t);
    box("TxtDensity")->setText(density);
    box("Txtnee")->setText(viscosity);
  }
  // Reads through a FluidLibrary of its own, so a test sees what was stored and not what the form
  // displays.
  std::vector<LiquidRecord> library() {
    std::vector<LiquidRecord> fluids;
    FluidLibrary(f_->state()).ReadAll(fluids);
    return fluids;
  }
  QStringList listed() {
    QStringList names;
    for (int i = 0; i < list()->count(); ++i) names << list()->itemText(i);
    return names;
  }
  // This is how the form shows water: all three value boxes read-only and empty. One box that is
  // editable or holds text makes it false.
  bool locked() {
    for (const char* name : {"TxtMeanT", "TxtDensity", "Txtnee"})
      if (!box(name)->isReadOnly() || !box(name)->text().isEmpty()) return false;
    return true;
  }

 private slots:
  // Qt Test runs this before each test function, so no files, state or queued replies carry over
  // from one test to the next.
  void init() {
    f_ = std::make_unique<WindowFixture>();
    // The study's fluid as a new study leaves it.
    StudyFluid(f_->state()).ReplaceAll({WaterRecord()});
  }
  void cleanup() {
    // The form goes before the fixture whose context it was given.
    form_.reset();
    f_.reset();
  }

  void firstUseCreatesTheLibraryWithItsTwoDefaults() {
    open();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Επιλογή Ρέοντος Μέσου στο Σωληνοδίκτυο"));
    const std::string bytes = f_->folder.ReadBytes("Liquids.dat");
    // The file is the two encoded records back to back, 144 bytes in all, with no header or
    // separator.
    QCOMPARE(bytes.size(), size_t(144));
    QCOMPARE(bytes, EncodeRecord(DefaultFluids()[0]) + EncodeRecord(DefaultFluids()[1]));
    QCOMPARE(listed(), (QStringList{QStringLiteral("Νερό"), QString::fromStdString(kGlycol)}));
    QCOMPARE(list()->currentIndex(), 0);
    QVERIFY(locked());
  }

  void aListClickShowsTheValuesAndChangesNothingElse() {
    open();
    // Taken after opening and before the first selection, so the comparison after Cancel covers
    // the list clicks alone.
    const std::string study = f_->folder.ReadBytes("LIQUID.TMP");
    list()->setCurrentIndex(1);
    QVERIFY(!box("TxtMeanT")->isReadOnly());
    QCOMPARE(box("TxtMeanT")->text(), QStringLiteral("-6"));
    QCOMPARE(box("TxtDensity")->text(), QStringLiteral("1033"));
    // Numbers are shown with a decimal comma.
    QCOMPARE(box("Txtnee")->text(), QStringLiteral("5,3"));
    QCOMPARE(f_->state().LiquidName, kWaterName);
    list()->setCurrentIndex(0);
    QVERIFY(locked());
    click("CmdCancel");
    QCOMPARE(form_->result(), int(QDialog::Rejected));
    QCOMPARE(f_->folder.ReadBytes("LIQUID.TMP"), study);
    QCOMPARE(f_->state().LiquidName, kWaterName);
  }

  void theStudysFluidIsSelectedWithItsValues() {
    FluidLibrary(f_->state()).ReplaceAll({WaterRecord(), DefaultFluids()[1], Brine()});
    // Only the name in the state points to the brine; the study's file still holds the water from
    // init(). The density 1180 checked below can therefore come only from the library's entry.
    f_->state().LiquidName = Brine().FluidName;
    open();
    QCOMPARE(list()->currentIndex(), 2);
    QCOMPARE(box("TxtDensity")->text(), QStringLiteral("1180"));
  }

  // The study's fluid was deleted from the library: the form lists it after the library's
  // fluids, with the study's values, and says what OK and Save do with it.
  void aFluidDeletedFromTheLibraryIsStillTheStudys() {
    StudyFluid(f_->state()).ReplaceAll({Brine()});
    f_->state().LiquidName = Brine().FluidName;
    // Set so that the check after OK means something: keeping a fluid that has not changed must
    // leave valid results valid.
    f_->state().ResultsValid = true;
    const std::string study = f_->folder.ReadBytes("LIQUID.TMP");
    FluidLibrary(f_->state()).ReplaceAll({WaterRecord(), DefaultFluids()[1]});
    open();
    QCOMPARE(listed(), (QStringList{QStringLiteral("Νερό"), QString::fromStdString(kGlycol),
                                    QStringLiteral("Άλμη CaCl2  ( μόνο στη Μελέτη )")}));
    QCOMPARE(list()->currentIndex(), 2);
    QCOMPARE(box("TxtMeanT")->text(), QStringLiteral("-10"));
    QCOMPARE(box("TxtDensity")->text(), QStringLiteral("1180"));
    QCOMPARE(box("Txtnee")->text(), QStringLiteral("3,2"));
    QVERIFY(box("TxtDensity")->isReadOnly());
    auto* notice = form_->findChild<QLabel*>(QStringLiteral("LblStudyOnly"));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("< OK > : η Μελέτη κρατά το Υγρό της")));
    list()->setCurrentIndex(1);
    QVERIFY(!notice->isVisible());
    // Going away and back shows that the notice follows the selection and is not merely set once
    // at opening.
    list()->setCurrentIndex(2);
    QVERIFY(notice->isVisible());

    click("CmdDelete");  // nothing of the library to delete
    QVERIFY(f_->presenter.shown.empty());
    QCOMPARE(library().size(), size_t(2));

    // The spy must exist before the click, as it records only signals emitted after it is
    // connected.
    QSignalSpy chosen(form_.get(), &FrmLiquid::fluidChosen);
    click("CmdOK");
    QVERIFY(f_->presenter.shown.empty());
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QCOMPARE(chosen.count(), 1);
    // The line carries the plain fluid name, without the study-only remark that the list adds to
    // it.
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("Υγρό : Άλμη CaCl2"));
    QCOMPARE(f_->folder.ReadBytes("LIQUID.TMP"), study);
    QCOMPARE(f_->state().LiquidName, Brine().FluidName);
    QVERIFY(f_->state().ResultsValid);
    QVERIFY(!f_->state().DataChanged);
  }

  void saveRestoresTheStudysFluidToTheLibrary() {
    StudyFluid(f_->state()).ReplaceAll({Brine()});
    f_->state().LiquidName = Brine().FluidName;
    FluidLibrary(f_->state()).ReplaceAll({WaterRecord(), DefaultFluids()[1]});
    open();
    // Save asks before it writes, so the Yes has to be waiting when the button is clicked.
    f_->presenter.Queue(MessageReply::Yes);
    click("CmdSave");
    const std::vector<LiquidRecord> fluids = library();
    QCOMPARE(fluids.size(), size_t(3));
    // The fluid is appended after the two left in the library, so its number is 2 + 1 = 3.
    QCOMPARE(fluids[2].FluidNo, int16_t(3));
    QCOMPARE(fluids[2].FluidName, Brine().FluidName);
    QCOMPARE(fluids[2].Density, Brine().Density);
    QCOMPARE(fluids[2].Viscosity, Brine().Viscosity);
    // Once the fluid is back in the library, its entry loses the study-only remark.
    QCOMPARE(listed().last(), QStringLiteral("Άλμη CaCl2"));
    QCOMPARE(list()->currentIndex(), 2);
    QVERIFY(!form_->findChild<QLabel*>(QStringLiteral("LblStudyOnly"))->isVisible());
  }

  // Neither the library nor the study's fluid file holds the study's fluid: OK says to choose one.
  void okWithoutAFluidSaysToChooseOne() {
    // init() wrote water here. With the file gone and a name the library does not know, the form
    // has no source for the study's fluid.
    std::filesystem::remove(f_->folder / "LIQUID.TMP");
    f_->state().LiquidName = "Χαμένο υγρό";
    open();
    QCOMPARE(list()->currentIndex(), -1);
    // Nothing selected differs from water selected: the boxes are empty in both, but here they are
    // not read-only, so locked() would be false.
    QVERIFY(!box("TxtMeanT")->isReadOnly());
    QVERIFY(box("TxtMeanT")->text().isEmpty());
    click("CmdOK");
    QCOMPARE(f_->titles(), std::vector<std::string>{kQuestion});
    QCOMPARE(f_->presenter.shown[0].text, std::string("!! Επιλέξτε από τη Λίστα το Υγρό της Μελέτης !!\r"));
    QVERIFY(form_->isVisible());
    QVERIFY(!std::filesystem::exists(f_->folder / "LIQUID.TMP"));
  }

  void aNewFluidIsAppendedAndSelected() {
    open();
    click("CmdNewLiquid");
    auto* name = box("TxtNewLiquid");
    QVERIFY(name->isVisible());
    QVERIFY(!list()->isVisible());
    QCOMPARE(form_->findChild<QPushButton*>(QStringLiteral("CmdNewLiquid"))->text(), QStringLiteral("Α-Κ-Υ-Ρ-Ω-Σ-Η"));
    QCOMPARE(name->maxLength(), 50);
    // The blanks around the name must be trimmed on saving, since the stored record is compared
    // with Brine(), whose name has none.
    name->setText(QStringLiteral(" Άλμη CaCl2 "));
    setValues(QStringLiteral("-10"), QStringLiteral("1180"), QStringLiteral("3,2"));
    f_->presenter.Queue(MessageReply::Yes);
    click("CmdSave");
    QCOMPARE(f_->presenter.shown.size(), size_t(1));
    QCOMPARE(f_->presenter.shown[0].text, std::string("...!! Η ΠΑΡΟΥΣΑ ΕΓΓΡΑΦΗ ΘΑ < ΣΩΘΕΙ > ΩΣ ΕΧΕΙ !!...\r"
                                                       "... Επιθυμείτε σίγουρα κάτι τέτοιο ??...\r"));
    QCOMPARE(f_->presenter.shown[0].style, 292);
    QCOMPARE(library().size(), size_t(3));
    QCOMPARE(library()[2], Brine());
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->currentIndex(), 2);
    QCOMPARE(box("Txtnee")->text(), QStringLiteral("3,2"));
    // The Yes given to the question must not stay behind in the shared state.
    QCOMPARE(f_->state().Answer, std::string());
  }

  // Each case spoils one thing in an otherwise good entry: a missing name, a blank temperature, a
  // zero density, an empty viscosity, two names already in the library and one that cannot be
  // stored. The last entry is good and is stopped only by the answer No.
  void aNewFluidNeedsItsDataAFreeStorableNameAndAYes() {
    struct Case {
      QString name, t, density, viscosity;
      std::string title;
      // Ok marks a case where no reply is queued, because the form is expected to refuse before it
      // asks anything.
      MessageReply reply;
    };
    const Case cases[] = {
        {QString(), "-10", "1180", "3,2", kIncomplete, MessageReply::Ok},
        {"Άλμη", " ", "1180", "3,2", kIncomplete, MessageReply::Ok},
        {"Άλμη", "-10", "0", "3,2", kIncomplete, MessageReply::Ok},
        {"Άλμη", "-10", "1180", "", kIncomplete, MessageReply::Ok},
        {"Νερό", "20", "998", "1", kQuestion, MessageReply::Ok},
        {QString::fromStdString(kGlycol), "-6", "1033", "5,3", kQuestion, MessageReply::Ok},
        {"Glycol ✓", "-6", "1033", "5,3", kQuestion, MessageReply::Ok},
        {"Άλμη", "-10", "1180", "3,2", kQuestion, MessageReply::No},
    };
    open();
    const std::string before = f_->folder.ReadBytes("Liquids.dat");
    for (const Case& c : cases) {
      click("CmdNewLiquid");
      box("TxtNewLiquid")->setText(c.name);
      setValues(c.t, c.density, c.viscosity);
      // titles() covers everything shown so far, so the list is emptied for each case to hold that
      // case's message alone.
      f_->presenter.shown.clear();
      if (c.reply != MessageReply::Ok) f_->presenter.Queue(c.reply);
      click("CmdSave");
      QCOMPARE(f_->titles(), std::vector<std::string>{c.title});
      // Refusal and save question share a title in some cases; the unchanged bytes prove that
      // nothing was written.
      QCOMPARE(f_->folder.ReadBytes("Liquids.dat"), before);
      QVERIFY(box("TxtNewLiquid")->isVisible());  // still entering the new fluid
      click("CmdNewLiquid");                       // cancel it
      QVERIFY(list()->isVisible());
    }
    // OK during the entry neither writes nor closes.
    click("CmdNewLiquid");
    f_->presenter.shown.clear();
    click("CmdOK");
    QCOMPARE(f_->titles(), std::vector<std::string>{kIncomplete});
    QVERIFY(form_->isVisible());
  }

  // What a calculation could not use never reaches the library: a temperature that is no
  // whole number ("9-9" is not 0 °C), a density or viscosity outside those of real liquids.
  void implausibleValuesAreRefusedInGreek() {
    struct Case {
      QString t, density, viscosity;
      // A word the message must contain, naming the quantity refused. The title is the same for
      // all the cases, so this is what shows that the right value was caught.
      const char* refusal;
    };
    // One value is wrong in each row and the other two are good. The point groups thousands and
    // the comma marks decimals: "20.000,0" is twenty thousand and ",00085" is 0.00085.
    const Case cases[] = {
        {"9-9", "1180", "3,2", "Θερμοκρασία"},  {"-", "1180", "3,2", "Θερμοκρασία"},
        {"-10", "5", "3,2", "Πυκνότητα"},       {"-10", "20.000,0", "3,2", "Πυκνότητα"},
        {"-10", "1180", ",00085", "Ιξώδες"},    {"-10", "1180", "50.000,0", "Ιξώδες"},
    };
    open();
    const std::string before = f_->folder.ReadBytes("Liquids.dat");
    QVERIFY(form_->findChild<QLabel*>(QStringLiteral("LblDensity"))->text().contains(QStringLiteral("[ kg/m³ ]")));
    for (const Case& c : cases) {
      click("CmdNewLiquid");
      box("TxtNewLiquid")->setText(QStringLiteral("Άλμη"));
      setValues(c.t, c.density, c.viscosity);
      f_->presenter.shown.clear();
      click("CmdSave");
      QCOMPARE(f_->titles(), std::vector<std::string>{kQuestion});
      QVERIFY2(f_->presenter.shown[0].text.find(c.refusal) != std::string::npos, f_->presenter.shown[0].text.c_str());
      QCOMPARE(f_->folder.ReadBytes("Liquids.dat"), before);
      click("CmdNewLiquid");
    }
    // An edited fluid is held to the same values.
    list()->setCurrentIndex(1);
    box("Txtnee")->setText(QStringLiteral("99999"));
    f_->presenter.shown.clear();
    click("CmdSave");
    QCOMPARE(f_->titles(), std::vector<std::string>{kQuestion});
    QVERIFY(f_->presenter.shown[0].text.find("Ιξώδες") != std::string::npos);
    QCOMPARE(f_->folder.ReadBytes("Liquids.dat"), before);
  }

  void editingKeepsTheNameAndWaterCannotBeSaved() {
    open();
    // One reply is queued for the two saves of this test. Water is turned back as incomplete, and
    // the later save of the edited glycol must go through.
    f_->presenter.Queue(MessageReply::Yes);
    click("CmdSave");  // water: its boxes are empty
    QCOMPARE(f_->titles(), std::vector<std::string>{kIncomplete});
    list()->setCurrentIndex(1);
    box("TxtDensity")->setText(QStringLiteral("1040,5"));
    f_->presenter.shown.clear();
    click("CmdSave");
    QCOMPARE(f_->titles(), std::vector<std::string>{kQuestion});
    LiquidRecord edited = DefaultFluids()[1];
    // 1040.5 is exact in a float, so the record can be compared for equality. That comparison also
    // requires the name, number, temperature and viscosity to come through the edit unchanged.
    edited.Density = 1040.5f;
    QCOMPARE(library()[1], edited);
    QCOMPARE(list()->currentIndex(), 1);
  }

  void deletingRenumbersTheFluidsAfterIt() {
    FluidLibrary(f_->state()).ReplaceAll({WaterRecord(), DefaultFluids()[1], Brine()});
    open();
    list()->setCurrentIndex(1);
    // The same deletion is tried twice: No must leave all three fluids, Yes removes the middle
    // one.
    f_->presenter.Queue(MessageReply::No);
    click("CmdDelete");
    QCOMPARE(library().size(), size_t(3));
    QCOMPARE(f_->presenter.shown.back().style, 276);  // stop icon, No the default

    f_->presenter.Queue(MessageReply::Yes);
    click("CmdDelete");
    LiquidRecord renumbered = Brine();
    // The brine moves from third to second place, and its stored number follows from 3 to 2,
    // keeping numbers in step with positions.
    renumbered.FluidNo = 2;
    QCOMPARE(library(), (std::vector<LiquidRecord>{WaterRecord(), renumbered}));
    QCOMPARE(listed(), (QStringList{QStringLiteral("Νερό"), QStringLiteral("Άλμη CaCl2")}));
    QCOMPARE(list()->currentIndex(), 0);
    QVERIFY(locked());

    // Counting the messages before and after shows that Delete on water does not even ask.
    const size_t asked = f_->presenter.shown.size();
    click("CmdDelete");  // water stays
    QCOMPARE(f_->presenter.shown.size(), asked);
    QCOMPARE(library().size(), size_t(2));
  }

  void okWithAnotherFluidWritesItAndTheMenuLine() {
    f_->state().ResultsValid = true;
    open();
    QSignalSpy chosen(form_.get(), &FrmLiquid::fluidChosen);
    list()->setCurrentIndex(1);
    click("CmdOK");
    QCOMPARE(f_->titles(), std::vector<std::string>{kChangeNotice});
    QCOMPARE(f_->presenter.shown[0].text,
             std::string("... Έχουν γίνει ΑΛΛΑΓΕΣ στα Δεδομένα του Υγρού\rαπό την τελευταία φορά ...\r"
                         "... ΤΟ ΥΓΡΟ ΘΑ ΕΝΤΑΧΘΕΙ ΣΤΗΝ ΜΕΛΕΤΗ, ΜΕ ΤΑ ΝΕΑ ΔΕΔΟΜΕΝΑ !...\r"
                         "... Τυχόν ΠΑΛΑΙΟΙ Υπολογισμοί, ΔΕΝ ΙΣΧΥΟΥΝ !...\r"));
    // The study's file now holds just the chosen library record.
    QCOMPARE(f_->folder.ReadBytes("LIQUID.TMP"), EncodeRecord(DefaultFluids()[1]));
    QCOMPARE(f_->state().LiquidName, kGlycol);
    QVERIFY(!f_->state().ResultsValid);
    QVERIFY(f_->state().DataChanged);
    const QString line = QStringLiteral("Υγρό : ") + QString::fromStdString(kGlycol);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), line);
    // The line can also be asked of the form itself, and must match the one the signal carried.
    QCOMPARE(form_->fluidLine(), line);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
  }

  // The selected library record equals the one in the study's file, so OK closes without the
  // notice and the results stay valid.
  void okWithTheUnchangedFluidWritesWithoutAMessage() {
    f_->state().ResultsValid = true;
    open();
    click("CmdOK");
    QVERIFY(f_->presenter.shown.empty());
    QCOMPARE(f_->folder.ReadBytes("LIQUID.TMP"), EncodeRecord(WaterRecord()));
    QVERIFY(f_->state().ResultsValid);
    QVERIFY(!f_->state().DataChanged);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
  }

  void okAfterTheStudysFluidWasEditedInvalidatesTheResults() {
    // Study and library start with the same glycol, so the edit below is the only difference
    // between them.
    StudyFluid(f_->state()).ReplaceAll({DefaultFluids()[1]});
    f_->state().LiquidName = kGlycol;
    f_->state().ResultsValid = true;
    open();
    QCOMPARE(list()->currentIndex(), 1);
    box("TxtMeanT")->setText(QStringLiteral("-8"));
    f_->presenter.Queue(MessageReply::Yes);
    // Save changes the library alone; the study still has -6 until OK. The fluid's name is the
    // same on both sides, so the change from -6 to -8 can be noticed only by comparing the values.
    click("CmdSave");
    // Drops the save question, so that the titles checked next are those of OK alone.
    f_->presenter.shown.clear();
    click("CmdOK");
    QCOMPARE(f_->titles(), std::vector<std::string>{kChangeNotice});
    LiquidRecord study;
    // Records are numbered from 1, and the study's fluid is the first in its file.
    QCOMPARE(StudyFluid(f_->state()).Read(1, study), FileStatus::Ok);
    QCOMPARE(study.FluidTemp, -8.0f);
    QVERIFY(!f_->state().ResultsValid);
  }

  void anEmptyStudyFluidFileIsReplacedOnOk() {
    // The file exists but holds no record. Unlike the unchanged water above, OK must then count as
    // a change, even though the state already names water.
    f_->folder.WriteBytes("LIQUID.TMP", "");
    open();
    click("CmdOK");
    QCOMPARE(f_->folder.ReadBytes("LIQUID.TMP"), EncodeRecord(WaterRecord()));
    QVERIFY(f_->state().DataChanged);  // the study had no fluid
  }

  void aFailedWriteOfTheStudysFluidKeepsTheFormOpen() {
    std::filesystem::remove(f_->folder / "LIQUID.TMP");
    // A directory under the file's name makes the write fail. The new name and the changed mark
    // must then not reach the state, or it would name a fluid the study's file does not hold.
    std::filesystem::create_directory(f_->folder / "LIQUID.TMP");
    open();
    list()->setCurrentIndex(1);
    click("CmdOK");
    QVERIFY(form_->isVisible());
    QCOMPARE(f_->state().LiquidName, kWaterName);
    QVERIFY(!f_->state().DataChanged);
  }

  void theValueBoxesTakeOnlyTheirKeys() {
    open();
    // Water's boxes are read-only and would take no keys, so the glycol is selected first.
    list()->setCurrentIndex(1);
    for (const char* name : {"TxtMeanT", "TxtDensity", "Txtnee"}) box(name)->clear();
    // The temperature takes a minus and digits but no point or comma, so "-1.2,5" leaves "-125".
    QTest::keyClicks(box("TxtMeanT"), "-1.2,5");
    QCOMPARE(box("TxtMeanT")->text(), QStringLiteral("-125"));
    // The density takes the decimal comma but no minus, so "-1040,5" leaves "1040,5".
    QTest::keyClicks(box("TxtDensity"), "-1040,5");
    QCOMPARE(box("TxtDensity")->text(), QStringLiteral("1040,5"));
  }
};

QTEST_MAIN(FrmLiquidTest)
#include "frm_liquid_test.moc"
