// New kinds take the first free number; their material joins the material list in plain
// capitals; the material and rename commands rewrite only their own bytes.
#include <QCheckBox>
#include <QPushButton>

#include "tubolex/FrmChangeName.h"
#include "tubolex/FrmNewMat.h"
#include "tubolex_fixture.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

// The byte offsets within an entry where two kinds of equal length differ.
std::set<int> ChangedOffsets(const Bytes& before, const Bytes& after) {
  // A set, so the same offset changed in several entries counts once, and the lowest and highest
  // offsets stand at its two ends for Within.
  std::set<int> at;
  // Taking the index modulo the record size folds all entries onto one: a change at byte 80 of the
  // first entry and another at byte 80 of the fourth both give 80. The loop runs to the length of
  // `before`, so `after` must not be shorter.
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) at.insert(static_cast<int>(i % TubeRecord::kSize));
  return at;
}

// An empty set gives false, so a command that changed nothing fails the check too. From 80 with
// width 30, offsets 80 to 109 are accepted and 110 is not.
bool Within(const std::set<int>& offsets, int from, int width) {
  return !offsets.empty() && *offsets.begin() >= from && *offsets.rbegin() < from + width;
}

// Fills the fields without writing anything; the click on CmdNext that follows does that. Decimals
// are typed with a comma. The last two fields get the same text for each entry, which is why the
// density read back later is 8900.
void TypeEntry(FrmTube* form, const char* size, const char* outer, const char* inner, const char* area, const char* weight) {
  form->Text2->setText(QString::fromUtf8(size));
  form->Text4->setText(QString::fromUtf8(outer));
  form->Text6->setText(QString::fromUtf8(inner));
  form->Text10->setText(QString::fromUtf8(area));
  form->Text12->setText(QString::fromUtf8(weight));
  form->Text120->setText(QStringLiteral("0,0015"));
  form->TxtSpecGrav->setText(QStringLiteral("8900"));
}

}  // namespace

// Each slot but the last builds its own TubolexFixture, writes the kind files before Start, then
// drives the widgets and compares the bytes on disk with what the screen shows.
class TubolexKindsTest : public QObject {
  Q_OBJECT
 private slots:
  void aNewKindFillsTheFirstGapWithItsEntries() {
    TubolexFixture t;
    std::map<int, Bytes> kept;
    for (int n : {1, 2, 10}) kept[n] = t.WriteKind(n, "Κ" + std::to_string(n), 2);
    // This filler takes number 3 although it is no kind the list shows: with 1, 2, 3 and 10 in use
    // the first free number is 4, and the list ends with four kinds (1, 2, 4 and 10).
    t.folder.WriteBytes("0003.ftb", std::string(147, 'x'));
    t.folder.WriteBytes("Material.mtr", "\"STEEL\"\r\n\"ΧΑΛΚΟΣ\"\r\n");
    FrmTube* form = t.Start();
    t.ChooseKind(2);
    form->CmdNew->click();
    QCOMPARE(form->CmdNew->text(), QStringLiteral("Τέλος των Καταχωρήσεων"));
    QVERIFY(form->TxtKind->isVisible() && !form->CboKind->isVisible());
    QVERIFY(form->CboMaterial->isVisible() && !form->TxtMaterial->isVisible());
    QVERIFY(!form->ChkAutoSave->isEnabled());
    QCOMPARE(form->CboMaterial->count(), 2);
    // No entry is current until the material has been confirmed; entry 1 is shown only after that.
    QCOMPARE(form->editor().CurrentEntry, -1);

    // While the material waits the fields send the focus to the material list.
    form->TxtKind->setFocus();
    form->TxtKind->setText(QStringLiteral("Χαλκοσωλήνες EN 1057"));
    form->Text4->setFocus();
    QVERIFY(form->CboMaterial->hasFocus());
    form->CboMaterial->setEditText(QStringLiteral("  ορείχαλκος "));
    // Return confirms the material: it is trimmed, put in plain capitals, appended to Material.mtr
    // as a quoted line, and the focus moves on to the first field of the entry.
    QTest::keyClick(form->CboMaterial, Qt::Key_Return);
    QVERIFY(form->Text2->hasFocus());
    QCOMPARE(form->TxtMaterial->text(), QStringLiteral("ΟΡΕΙΧΑΛΚΟΣ"));
    QCOMPARE(t.folder.ReadBytes("Material.mtr"), std::string("\"STEEL\"\r\n\"ΧΑΛΚΟΣ\"\r\n\"ΟΡΕΙΧΑΛΚΟΣ\"\r\n"));
    QCOMPARE(t.Shown(), QStringLiteral("1"));

    TypeEntry(form, "12x1", "12", "10", "79", "0,31");
    // The first entry creates the file, under number 4 and not a later one.
    form->CmdNext->click();
    QVERIFY(t.Exists(4));
    QVERIFY(!t.Exists(5));
    TypeEntry(form, "15x1", "15", "13", "133", "0,39");
    form->CmdNext->click();
    QCOMPARE(t.Shown(), QStringLiteral("3"));
    form->CmdFirst->click();  // nothing typed on the new row: nothing written, back to entry 1
    QCOMPARE(form->Text2->text(), QStringLiteral("12x1"));
    // The same button that began the new kind ends it, which brings back its old caption, the kind
    // list and the automatic saving box.
    form->CmdNew->click();

    // Two records exactly: the blank third row that was on screen left no trace in the file.
    QCOMPARE(t.Kind(4).size(), 2 * TubeRecord::kSize);
    const TubeRecord second = t.EntryOf(4, 2);
    QCOMPARE(second.KindName, std::string("Χαλκοσωλήνες EN 1057"));
    QCOMPARE(second.MaterialName, std::string("ΟΡΕΙΧΑΛΚΟΣ"));
    QCOMPARE(second.EntryNo, 2);
    QCOMPARE(second.SpecGrav, 8900.0f);
    for (const auto& [n, bytes] : kept) QCOMPARE(t.Kind(n), bytes);
    QCOMPARE(form->CboKind->count(), 4);
    QCOMPARE(form->CboKind->currentText(), QStringLiteral(" 0004. Χαλκοσωλήνες EN 1057 "));
    QCOMPARE(form->editor().CurrentKind, 4);
    QCOMPARE(form->CmdNew->text(), QStringLiteral("Νέα Καταχώρηση Σωλήνων"));
    QVERIFY(form->ChkAutoSave->isEnabled());
  }

  void aNewKindIsRefusedWithoutANameAndLeftWithoutEntries() {
    TubolexFixture t;
    t.WriteKind(1, "Α", 2);
    t.WriteKind(2, "Β", 2);
    FrmTube* form = t.Start();
    t.ChooseKind(2);
    form->CmdNew->click();
    form->CboMaterial->setEditText(QStringLiteral("STEEL"));
    TypeEntry(form, "DN15", "21,3", "16,1", "204", "1,2");
    // The material was only typed, not confirmed with Return, yet the message is about the missing
    // name.
    form->CmdNext->click();  // no name yet
    QCOMPARE(t.LastText(), std::string("Καταχωρήστε την Ονομασία του Νέου Τύπου Σωλήνων\r"));
    QVERIFY(!t.Exists(3));
    // Ended before any entry was written: no file, and the first kind is shown.
    form->CmdNew->click();
    QVERIFY(!t.Exists(3));
    // The editor does not return to kind 2, which was chosen before the new kind was begun.
    QCOMPARE(form->editor().CurrentKind, 1);
    QCOMPARE(form->CboKind->currentIndex(), 0);
  }

  void theMaterialCommandRewritesOnlyTheMaterial() {
    TubolexFixture t;
    const Bytes original = t.WriteKind(1, "Κ", 4);
    const Bytes other = t.WriteKind(2, "Λ", 2);
    FrmTube* form = t.Start();
    form->CmdNewMaterial->click();  // no kind: nothing
    t.ChooseKind(1);
    form->Text2->setText(QStringLiteral("ΥΥ"));  // an edit on screen survives the command

    // Arms the answer to the next dialog, so it has to be called before the click that opens it.
    // It expects STEEL as the old material, and so serves only until the change has been accepted.
    auto typeMaterial = [](const char* text) {
      TubolexFixture::OnNextModal([text](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("FrmNewMat"));
        QCOMPARE(modal->findChild<QLabel*>(QStringLiteral("LblOldMat"))->text(), QStringLiteral("STEEL"));
        modal->findChild<QLineEdit*>(QStringLiteral("TxtNewMat"))->setText(QString::fromUtf8(text));
        TubolexFixture::Button(modal, "CmdOK")->click();
      });
    };
    typeMaterial("Άργυρος");
    // The reply is queued ahead of the click because the question comes up while the click is
    // being handled.
    t.presenter.Queue(MessageReply::No);
    form->CmdNewMaterial->click();
    QCOMPARE(t.presenter.shown.back().title, std::string("Αλλαγή ΥΛΙΚΟΥ ΣΩΛΗΝΩΝ"));
    QCOMPARE(t.LastText(), std::string("... Αλλαγή ΥΛΙΚΟΥ ΣΩΛΗΝΩΝ ...\rαπό : STEEL\rσε :\rΑΡΓΥΡΟΣ\r... ΣΥΜΦΩΝΕΙΤΕ ???..."));
    QCOMPARE(t.Kind(1), original);
    QCOMPARE(form->TxtMaterial->text(), QStringLiteral("STEEL"));

    typeMaterial("χαλκός");
    t.presenter.Queue(MessageReply::Yes);
    form->CmdNewMaterial->click();
    // Only bytes 80 to 109 of the entries may differ, which also shows that the unsaved edit in
    // Text2 was not written along with the material.
    QVERIFY(Within(ChangedOffsets(original, t.Kind(1)), 80, 30));
    // The last of the four entries is read because the folded offsets cannot tell which entries
    // were changed.
    QCOMPARE(t.EntryOf(1, 4).MaterialName, std::string("ΧΑΛΚΟΣ"));
    QCOMPARE(t.Kind(2), other);
    QCOMPARE(form->TxtMaterial->text(), QStringLiteral("ΧΑΛΚΟΣ"));
    QCOMPARE(form->Text2->text(), QStringLiteral("ΥΥ"));

    // Closing the dialog with its close box changes and asks nothing.
    const int boxes = t.Boxes();
    TubolexFixture::OnNextModal([](QWidget* modal) { modal->close(); });
    form->CmdNewMaterial->click();
    QCOMPARE(t.Boxes(), boxes);
  }

  void renamingRewritesOnlyTheNameOfTheChosenKind() {
    TubolexFixture t;
    const Bytes first = t.WriteKind(1, "Πρώτος", 3);
    const Bytes second = t.WriteKind(2, "Δεύτερος", 4);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    t.GoTo(3);
    TubolexFixture::OnNextModal([&t](QWidget* modal) {
      auto* dialog = qobject_cast<FrmChangeName*>(modal);
      QVERIFY(dialog);
      QCOMPARE(dialog->TxtOldName->text(), QStringLiteral("Πρώτος"));
      dialog->CboKind->setCurrentIndex(1);
      // Setting the index from code does not emit activated, which Qt sends only for a user's
      // choice, so the signal is emitted by hand.
      emit dialog->CboKind->activated(1);
      QCOMPARE(dialog->TxtOldName->text(), QStringLiteral("Δεύτερος"));
      // Both refusals leave the dialog open, so the next name can be tried in the same run.
      dialog->CmdOK->click();  // no new name
      QCOMPARE(t.LastText(), std::string("ΔΕΝ ΓΙΝΕΤΑΙ ΑΠΟΔΕΚΤΗ Η ΝΕΑ ΟΝΟΜΑΣΙΑ"));
      dialog->TxtNewName->setText(QStringLiteral("Δεύτερος"));
      dialog->CmdOK->click();
      QCOMPARE(t.LastText(), std::string("ΔΕΝ ΥΠΑΡΧΕΙ ΔΙΑΦΟΡΑ ΣΤΙΣ ΟΝΟΜΑΣΙΕΣ"));
      dialog->TxtNewName->setText(QStringLiteral("Πρώτος"));  // another kind's name is accepted
      dialog->CmdOK->click();
      QVERIFY(dialog->LblWhat->isVisible());
      QCOMPARE(dialog->CboKind->itemText(1), QStringLiteral(" 0002. Πρώτος "));
      dialog->close();
    });
    form->CmdChangeName->click();
    // The name lies in bytes 0 to 77, short of the material, which starts at 80.
    QVERIFY(Within(ChangedOffsets(second, t.Kind(2)), 0, 78));
    QCOMPARE(t.EntryOf(2, 4).KindName, std::string("Πρώτος"));
    QCOMPARE(t.Kind(1), first);
    // The editor stays where it was on its own kind.
    QCOMPARE(form->editor().CurrentKind, 1);
    QCOMPARE(t.Shown(), QStringLiteral("3"));

    // Renaming the kind on screen shows it anew under its new name.
    TubolexFixture::OnNextModal([](QWidget* modal) {
      auto* dialog = qobject_cast<FrmChangeName*>(modal);
      // No kind is picked in the list here: the dialog opens on the editor's current kind, number
      // 1.
      dialog->TxtNewName->setText(QStringLiteral("Νέος"));
      dialog->CmdOK->click();
      dialog->close();
    });
    form->CmdChangeName->click();
    QVERIFY(Within(ChangedOffsets(first, t.Kind(1)), 0, 78));
    QCOMPARE(form->CboKind->currentText(), QStringLiteral(" 0001. Νέος "));
    QCOMPARE(form->editor().CurrentKindName, std::string("Νέος"));
    // Showing the kind anew goes back to its first entry, whereas renaming another kind left entry
    // 3 on screen.
    QCOMPARE(t.Shown(), QStringLiteral("1"));
  }

  void plainCapitalsDropAccentsButKeepTheDiaeresis() {
    const std::pair<const char*, const char*> cases[] = {
        {"χαλκός", "ΧΑΛΚΟΣ"}, {"Άργυρος", "ΑΡΓΥΡΟΣ"}, {" ύαλος ", "ΥΑΛΟΣ"}, {"ϊνες", "ΪΝΕΣ"}, {"pe-x", "PE-X"}};
    // The cases also cover blanks at both ends, the final sigma becoming an ordinary capital one,
    // and Latin text with a hyphen.
    for (const auto& [typed, plain] : cases) QCOMPARE(FrmNewMat::PlainCapitals(QString::fromUtf8(typed)), QString::fromUtf8(plain));
  }
};

QTEST_MAIN(TubolexKindsTest)
#include "tubolex_kinds_test.moc"
