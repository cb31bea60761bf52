// The pipe-kind editor's start-up, kind list and browsing: kinds are the numbers of their files.
#include <QCheckBox>
#include <QPushButton>

#include "desktop_locale.h"
#include "tubolex_fixture.h"

using namespace flumen;
using namespace flumen::testing;

// Drives the editor through a TubolexFixture: a test writes kind files into a temporary folder,
// starts the program, picks a kind through the list and compares the boxes with what it wrote. The
// files must exist and the separators be set before Start, and a kind must be chosen before the
// moves or the font buttons have an effect. Browsing has to leave the folder as it was, so some
// tests also compare the file bytes afterwards. The metatype declaration lets QTest carry a
// Desktop pointer from a data row to QFETCH.
Q_DECLARE_METATYPE(const flumen::testing::Desktop*)

class TubolexBrowseTest : public QObject {
  Q_OBJECT
 private slots:
  // The list row and the kind number differ as soon as a number is skipped: here rows 0, 1 and 2
  // are kinds 1, 2 and 10. Code that took the row for the number would open the wrong file.
  void listsTheValidKindsByNumberAndOpensTheChosenFile() {
    TubolexFixture t;
    t.WriteKind(1, "Χαλυβδοσωλήνες", 5);
    t.WriteKind(2, "Ίδιο Όνομα", 2, "PE-X");
    // A record is 146 bytes, so 147 bytes cannot be a whole number of entries and the file is not
    // a valid kind.
    t.folder.WriteBytes("0003.ftb", std::string(147, '\0'));
    t.WriteKind(10, "Ίδιο Όνομα", 3, "COPPER");
    FrmTube* form = t.Start();

    QCOMPARE(form->windowTitle(), QStringLiteral("< Βιβλιοθήκη > Σωλήνων Προγράμματος < Rheoflux >"));
    QCOMPARE(form->CboKind->count(), 3);
    QCOMPARE(form->CboKind->itemText(0), QStringLiteral(" 0001. Χαλυβδοσωλήνες "));
    QCOMPARE(form->CboKind->itemText(2), QStringLiteral(" 0010. Ίδιο Όνομα "));
    QCOMPARE(t.Boxes(), 0);  // the torn file is left out without a message
    // Nothing is chosen at start: boxes empty and locked, the moves do nothing.
    QCOMPARE(form->CboKind->currentIndex(), -1);
    QVERIFY(form->Text4->isReadOnly());
    QVERIFY(!form->ChkAutoSave->isEnabled());
    form->CmdNext->click();
    form->CmdLast->click();
    QCOMPARE(t.Shown(), QString());

    // Two kinds of one name: each list line opens its own file.
    t.ChooseKind(10);
    // The names are equal, so material and entry count tell which file was opened: COPPER with 3
    // entries is kind 10, PE-X with 2 is kind 2.
    QCOMPARE(form->TxtMaterial->text(), QStringLiteral("COPPER"));
    QCOMPARE(form->LblTotal->text(), QStringLiteral("3"));
    t.ChooseKind(2);
    QCOMPARE(form->TxtMaterial->text(), QStringLiteral("PE-X"));
    QCOMPARE(form->LblTotal->text(), QStringLiteral("2"));
    // Choosing a kind unlocks only some boxes: the material stays locked, and so does Text8, whose
    // value is derived from the two diameters.
    QVERIFY(form->TxtMaterial->isReadOnly());
    QVERIFY(!form->Text4->isReadOnly());
    QVERIFY(form->Text8->isReadOnly());
    QVERIFY(form->ChkAutoSave->isEnabled());
  }

  // Flumen's working files half replaced, the record of it no longer verifiable beside the old
  // copies: the editor does not open, says so naming the folder and the record, and changes no
  // file. A folder whose interrupted set was completed opens as usual.
  void aProgramFolderWithARecordThatCannotBeVerifiedIsRefused() {
    TubolexFixture t;
    const Bytes kind = t.WriteKind(1, "Χαλυβδοσωλήνες", 5);
    t.folder.WriteBytes(".flumen-commit", "flumen-commit 1\nS/0000");
    t.folder.WriteBytes(".flumen-old-a1b2c3d4e5f6", "the sections before");
    // Built by hand because Start expects an editor window to activate, and here Main must return
    // false and leave editor() null.
    t.program = std::make_unique<TubolexProgram>(t.context);
    QVERIFY(!t.program->Main());
    QVERIFY(!t.program->editor());
    QCOMPARE(t.Boxes(), 1);
    QVERIFY(t.LastText().find("< .flumen-commit >") != std::string::npos);
    QVERIFY(t.LastText().find(t.folder.path().string()) != std::string::npos);
    QCOMPARE(t.folder.ReadBytes(".flumen-commit"), std::string("flumen-commit 1\nS/0000"));
    QCOMPARE(t.folder.ReadBytes(".flumen-old-a1b2c3d4e5f6"), std::string("the sections before"));
    QCOMPARE(t.Kind(1), kind);

    // With the old copy gone, the same record no longer blocks the start: the editor opens and the
    // record is removed.
    std::filesystem::remove(t.folder / ".flumen-old-a1b2c3d4e5f6");
    FrmTube* form = t.Start();
    QVERIFY(form);
    QVERIFY(!std::filesystem::exists(t.folder / ".flumen-commit"));
  }

  void showsAnEntryInTheLocaleFormats() {
    TubolexFixture t;
    std::vector<TubeRecord> one = {Entry("Κ", 1, "DN15", 21.3f, 16.1f)};
    // The area is raised by 1000 over the 203.58 that Entry works out for a bore of 16.1, so that
    // the thousands separator shows.
    one[0].BoreArea = 1203.58f;
    one[0].WeightPerM = 1.199f;
    t.folder.WriteBytes("0001.ftb", EncodeRecords(one));
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    QCOMPARE(form->Text2->text(), QStringLiteral("DN15"));
    QCOMPARE(form->Text4->text(), QStringLiteral("21,30"));
    QCOMPARE(form->Text6->text(), QStringLiteral("16,100"));
    // Text8 is half the difference of the diameters: (21.3 - 16.1) / 2 = 2.6, shown with three
    // decimals.
    QCOMPARE(form->Text8->text(), QStringLiteral("2,600"));
    QCOMPARE(form->Text10->text(), QStringLiteral("1.203,58"));
    QCOMPARE(form->Text12->text(), QStringLiteral("1,199"));
    QCOMPARE(form->Text120->text(), QStringLiteral("0,0450"));
    QCOMPARE(form->TxtSpecGrav->text(), QStringLiteral("7.850,0"));
    QCOMPARE(t.Shown(), QStringLiteral("1"));
  }

  // An entry on an English and on a Greek desktop, the C library's numbers set as each desktop
  // sets them: the desktop's separators ("15.,00" and "0,.393" once), and moving on without an
  // edit asks nothing, as every box reads back what it shows.
  void anEntryShowsTheDesktopsNumbersAndMovesWithoutAQuestion_data() {
    QTest::addColumn<const Desktop*>("desktop");
    // The rows hold addresses, so the desktops must outlive the data function.
    QTest::newRow("English") << &kEnglishDesktop;
    QTest::newRow("Greek") << &kGreekDesktop;
  }
  void anEntryShowsTheDesktopsNumbersAndMovesWithoutAQuestion() {
    QFETCH(const Desktop*, desktop);
    TubolexFixture t;
    std::vector<TubeRecord> kind = {Entry("Κ", 1, "DN15", 15, 12.5f), Entry("Κ", 2, "DN20", 26.9f, 21.6f),
                                    Entry("Κ", 3, "DN25", 33.7f, 27.2f)};
    kind[0].BoreArea = 1203.58f;
    kind[0].WeightPerM = 0.393f;
    kind[0].Roughness = 0.015f;
    for (TubeRecord& r : kind) r.SpecGrav = 7850;
    const Bytes bytes = EncodeRecords(kind);
    t.folder.WriteBytes("0001.ftb", bytes);
    // Replaces the Greek separators the fixture sets by default, before the program starts.
    t.context.separators = desktop->separators();
    FrmTube* form = t.Start();
    ProcessNumbers numbers(*desktop);
    // Without the Greek locale the C library's numbers cannot be set as the desktop has them, and
    // the comparison would prove nothing.
    if (!numbers.set()) QSKIP("this machine has no el_GR.UTF-8 locale");
    t.ChooseKind(1);
    // Expected values are written once, in Greek form, and turned into the form of the desktop
    // under test.
    auto text = [desktop](const char* greek) { return QString::fromStdString(desktop->Text(greek)); };
    QCOMPARE(form->Text4->text(), text("15,00"));
    QCOMPARE(form->Text6->text(), text("12,500"));
    QCOMPARE(form->Text10->text(), text("1.203,58"));
    QCOMPARE(form->Text12->text(), text("0,393"));
    QCOMPARE(form->Text120->text(), text("0,0150"));
    QCOMPARE(form->TxtSpecGrav->text(), text("7.850,0"));
    // From entry 1 of 3, Ctrl+End shows 3, Ctrl+Home goes back to 1 and PageDown shows 2. A box
    // that read back a different number from the one it shows would count as edited and raise the
    // question at the first of these moves.
    QTest::keyClick(form->Text4, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(t.Shown(), QStringLiteral("3"));
    QTest::keyClick(form->Text4, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(form->Text4, Qt::Key_PageDown);
    QCOMPARE(t.Shown(), QStringLiteral("2"));
    QCOMPARE(t.Boxes(), 0);
    QCOMPARE(t.Kind(1), bytes);
  }

  void movesWithButtonsKeysAndTheGoToList() {
    TubolexFixture t;
    t.WriteKind(1, "Κ", 5);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    QCOMPARE(form->CboGoTo->count(), 5);
    QWidget* box = form->Text2;
    QTest::keyClick(box, Qt::Key_PageDown);
    QCOMPARE(t.Shown(), QStringLiteral("2"));
    QCOMPARE(form->Text2->text(), QStringLiteral("DN20"));
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(t.Shown(), QStringLiteral("5"));
    form->CmdLast->click();  // already last: nothing at all
    QCOMPARE(t.Shown(), QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_PageUp);
    QCOMPARE(t.Shown(), QStringLiteral("4"));
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(t.Shown(), QStringLiteral("1"));
    // On entry 1 both backward moves leave the place alone; they do not wrap to the end.
    form->CmdPrev->click();
    form->CmdFirst->click();
    QCOMPARE(t.Shown(), QStringLiteral("1"));
    t.GoTo(4);
    QCOMPARE(t.Shown(), QStringLiteral("4"));
    QCOMPARE(form->Text2->text(), QStringLiteral("DN30"));
    form->CmdNext->click();
    QCOMPARE(t.Shown(), QStringLiteral("5"));
    // The go-to list follows moves made elsewhere, so its line stays the entry shown.
    QCOMPARE(form->CboGoTo->currentText(), QStringLiteral("5"));
    QCOMPARE(t.Boxes(), 0);
  }

  void helpKeyWorkbookToggleAndListFont() {
    TubolexFixture t;
    t.WriteKind(1, "Κ", 2);
    FrmTube* form = t.Start();
    QWidget* box = form->Text2;
    QTest::keyClick(box, Qt::Key_F1);
    QCOMPARE(t.Boxes(), 1);
    QCOMPARE(t.presenter.shown[0].title, std::string(" ... ΒΟΗΘΕΙΑ ΠΛΗΚΤΡΟΛΟΓΗΣΕΩΝ ..."));
    QVERIFY(t.LastText().find("< PgDn > ----------> Επόμενη Καταχώρηση ...") != std::string::npos);
    QCOMPARE(t.presenter.beeps, 2);

    QVERIFY(form->CmdMakeXL->isVisible());
    QTest::keyClick(box, Qt::Key_F12);
    // Only Shift, Ctrl and Alt together with F12 hide the button; F12 alone or without Shift must
    // not.
    QTest::keyClick(box, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(form->CmdMakeXL->isVisible());
    QTest::keyClick(box, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!form->CmdMakeXL->isVisible());
    // A double click on the picture brings the hidden button back without the keyboard.
    QTest::mouseDClick(form->Image1, Qt::LeftButton);
    QVERIFY(form->CmdMakeXL->isVisible());

    form->Cmd_FontMinus->click();  // no kind chosen: nothing
    QCOMPARE(form->CboKind->font().pointSize(), 12);
    t.ChooseKind(1);
    // The size moves in steps of 2 between 8 and 12: from 12 down to 10, then 8, where a further
    // click changes nothing, and the same at 12 on the way up.
    for (int expected : {10, 8, 8}) {
      form->Cmd_FontMinus->click();
      QCOMPARE(form->CboKind->font().pointSize(), expected);
    }
    for (int expected : {10, 12, 12}) {
      form->Cmd_FontPlus->click();
      QCOMPARE(form->CboKind->font().pointSize(), expected);
    }
  }

  void exitEndsWithoutAQuestionWhenNothingChanged() {
    TubolexFixture t;
    t.WriteKind(1, "Κ", 2);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    // An edit would open a modal window that nothing here answers, so the click returns only
    // because no box counts as changed.
    form->CmdOut->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(t.Boxes(), 0);
  }
};

QTEST_MAIN(TubolexBrowseTest)
#include "tubolex_browse_test.moc"
