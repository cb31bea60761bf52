// Editing entries: a store writes only the changed fields, after the question, and only a sound
// entry; unsaved edits are asked about before leaving them; insert with an exact undo, delete by
// place, and appending at the end.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "tubolex/FrmQ1.h"
#include "tubolex_fixture.h"
#include "typed_numbers.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

// A kind of five entries whose text padding is partly NULs, so that a rewrite of whole records
// would show in the bytes.
Bytes WriteNulPaddedKind(TubolexFixture& t, int number) {
  // Starts from a normally written kind and replaces one byte at each of three offsets in all five
  // records. The caller gets the patched bytes, which are what the file now holds and what later
  // comparisons start from.
  Bytes bytes = t.WriteKind(number, "Κ", 5);
  for (size_t e = 0; e < 5; ++e)
    for (size_t at : {60u, 100u, 118u}) bytes[e * TubeRecord::kSize + at] = '\0';
  t.folder.WriteBytes(PipeLibraryFileName(number), bytes);
  return bytes;
}

// Positions (entry from 1, offset in the entry) where the file differs from `before`.
std::vector<std::pair<int, int>> Changed(const Bytes& before, const Bytes& after) {
  // Compares only the length both files share, so added or removed entries do not show here; tests
  // that change the size check it separately. Byte 268 of the file, for example, becomes entry 2,
  // offset 122, as 268 = 146 + 122.
  std::vector<std::pair<int, int>> at;
  for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
    if (before[i] != after[i]) at.emplace_back(static_cast<int>(i / TubeRecord::kSize) + 1, static_cast<int>(i % TubeRecord::kSize));
  return at;
}

bool OnlyField(const std::vector<std::pair<int, int>>& changed, int offset, int width) {
  // The entry number is not looked at, so the same field changed in several entries passes, which
  // the test of changes to all entries relies on. The range is half open: offset 122 with width 4
  // accepts 122 to 125.
  for (const auto& [entry, at] : changed)
    if (at < offset || at >= offset + width) return false;
  // No difference at all counts as a failure, so a store that wrote nothing cannot pass for one
  // that wrote only its field.
  return !changed.empty();
}

}  // namespace

// The tests type into the boxes, leave the entry through a command and read the file again. Three
// ways of answering occur: a save window answered by a timer set before the click, a message
// answered by a reply queued before the click, and no question when ChkAutoSave is on. Getting
// that order wrong leaves the question without its answer.
class TubolexEntriesTest : public QObject {
  Q_OBJECT
 private slots:
  void aStoreAsksAndWritesOnlyTheChangedField() {
    TubolexFixture t;
    const Bytes original = WriteNulPaddedKind(t, 1);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    form->Text4->setText(QStringLiteral("22,2"));  // shown as 22,20: no change, no question
    form->CmdNext->click();
    QCOMPARE(t.Shown(), QStringLiteral("2"));
    form->CmdFirst->click();

    form->Text4->setText(QStringLiteral("22,21"));
    QStringList lines;
    // Must be set before the click, because the modal window keeps control inside click() until a
    // button closes it. The lines are copied out while the list still exists; `lines` is captured
    // by reference and outlives the window.
    TubolexFixture::OnNextModal([&lines](QWidget* modal) {
      auto* list = modal->findChild<QListWidget*>(QStringLiteral("List1"));
      for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      TubolexFixture::Button(modal, "CmdSave")->click();
    });
    form->CmdNext->click();
    QCOMPARE(lines, QStringList{QStringLiteral("ΕΞΩΤΕΡΙΚΗ ΔΙΑΜΕΤΡΟΣ -> Από [ 22,20 ], έγινε [ 22,21 ]")});
    QCOMPARE(t.presenter.beeps, 4);
    QCOMPARE(t.Shown(), QStringLiteral("2"));
    const Bytes stored = t.Kind(1);
    // The outer diameter is the 4-byte float at offset 122. The NULs put in the padding must
    // survive, which they would not if the record were encoded anew.
    QVERIFY(OnlyField(Changed(original, stored), 122, 4));
    QCOMPARE(t.EntryOf(1, 1).OuterDiam, 22.21f);

    // Ignored: nothing is written, the edit stays in its box and is asked about again.
    form->CmdFirst->click();
    form->Text2->setText(QStringLiteral("ΧΧ"));
    TubolexFixture::PressInNextModal("CmdIgnore");
    // Already on the first entry, yet the question still comes: the check for edits runs before
    // the move is found to lead nowhere.
    form->CmdFirst->click();
    QCOMPARE(t.Kind(1), stored);
    QCOMPARE(form->Text2->text(), QStringLiteral("ΧΧ"));
    // Saved without the question once the box says so.
    form->ChkAutoSave->click();
    form->CmdFirst->click();
    // The size label takes the 12 bytes from 110 to 121. Its whole field may change, including the
    // NUL placed at 118, since a text is stored together with its padding.
    QVERIFY(OnlyField(Changed(stored, t.Kind(1)), 110, 12));
    QCOMPARE(t.EntryOf(1, 1).NominalSize, std::string("ΧΧ"));
  }

  void roughnessAndDensityGoToEveryEntryTogether() {
    TubolexFixture t;
    const Bytes original = WriteNulPaddedKind(t, 1);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    form->ChkAutoSave->click();
    // With these two boxes on, the values typed at entry 2 go to all five entries, the ones before
    // it included.
    form->Chk_Rough_All->click();
    form->Chk_SG_All->click();
    t.GoTo(2);
    form->Text120->setText(QStringLiteral("0,1"));
    form->TxtSpecGrav->setText(QStringLiteral("8000"));
    form->CmdNext->click();
    QCOMPARE(t.Shown(), QStringLiteral("3"));
    for (int e = 1; e <= 5; ++e) {
      QCOMPARE(t.EntryOf(1, e).Roughness, 0.1f);
      QCOMPARE(t.EntryOf(1, e).SpecGrav, 8000.0f);
    }
    // The two floats lie side by side at the end of the record, 138 to 145, so one range of 8
    // bytes covers both.
    QVERIFY(OnlyField(Changed(original, t.Kind(1)), 138, 8));
  }

  void anUnsoundEntryIsRefusedWithAMessageAndNotWritten() {
    TubolexFixture t;
    const Bytes original = WriteNulPaddedKind(t, 1);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    // Saves without the question, so the refusal is the only message and the count rises by
    // exactly one in each case.
    form->ChkAutoSave->click();
    struct Case {
      QLineEdit* box;
      const char* text;
      const char* message;
    };
    // Each case spoils one box of a sound entry: a bore of 30 against an outer diameter of 22.2,
    // two decimal commas, a zero, an empty number and a blank label. The empty weight gives the
    // same message as one that is not positive.
    const Case cases[] = {
        {form->Text6, "30", "Η Εσωτερική Διάμετρος πρέπει να είναι μικρότερη από την Εξωτερική"},
        {form->Text4, "1,2,3", "Η τιμή < Εξωτερική Διάμετρος > δεν είναι αποδεκτός αριθμός"},
        {form->Text10, "0", "Η τιμή < Εμβαδόν Διατομής > του Σωλήνος πρέπει να είναι θετικός αριθμός"},
        {form->Text12, "", "Η τιμή < Βάρος ανά μέτρο > του Σωλήνος πρέπει να είναι θετικός αριθμός"},
        {form->Text2, " ", "Καταχωρήστε την Ονομαστική Διάμετρο του Σωλήνος"},
    };
    for (const Case& c : cases) {
      const QString was = c.box->text();
      const int boxes = t.Boxes();
      c.box->setText(QString::fromUtf8(c.text));
      form->CmdNext->click();
      QCOMPARE(t.Boxes(), boxes + 1);
      QCOMPARE(t.presenter.shown.back().title, std::string("! ΠΡΟΣΟΧΗ !"));
      QCOMPARE(t.LastText(), std::string(c.message) + "\r");
      // A refusal also stops the move, so the user stays on the entry that needs correcting.
      QCOMPARE(t.Shown(), QStringLiteral("1"));
      QCOMPARE(t.Kind(1), original);
      // Puts the sound text back; otherwise the next case could be refused for this one's error.
      c.box->setText(was);
    }
  }

  void theAreaFollowsATypedBore() {
    TubolexFixture t;
    t.WriteKind(1, "Κ", 2);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    // The calculation answers to typing and leaving the box, so the test sends real keys, which
    // need the focus, where other tests use setText.
    form->Text6->setFocus();
    QVERIFY(form->Text6->hasFocus());
    form->Text6->selectAll();
    QTest::keyClicks(form->Text6, "20");
    QTest::keyClick(form->Text6, Qt::Key_A);  // a letter is dropped
    QCOMPARE(form->Text6->text(), QStringLiteral("20"));
    QTest::keyClick(form->Text6, Qt::Key_Return);  // on to the next field
    // The form works with 3.14 for pi: 3.14 * 20 * 20 / 4 = 314.000. With the fuller value in the
    // fixture's Entry it would be 314.159, so the two must not be compared.
    QCOMPARE(form->Text10->text(), QStringLiteral("314,000"));
    form->ChkAutoSave->click();
    form->CmdNext->click();
    QCOMPARE(t.EntryOf(1, 1).InnerDiam, 20.0f);
    QCOMPARE(t.EntryOf(1, 1).BoreArea, 314.0f);
  }

  // A bore typed with either decimal key on either desktop is stored as the number typed and
  // shown with the desktop's decimal character; two decimal characters are refused.
  void aBoreTypedWithEitherDecimalKey() {
    for (const Desktop& desktop : {kEnglishDesktop, kGreekDesktop}) {
      for (const TypedNumber& typed : TypedNumbers(desktop)) {
        const std::string name = CaseName(desktop, typed);
        // Points into `name`, which therefore has to stay alive for the checks below; it tells
        // which desktop and number failed.
        const char* row = name.c_str();
        TubolexFixture t;
        UseDesktop(t.context.separators, desktop);
        // The outer diameter of 1600 leaves room for large bores, so that a typed value is not
        // refused for exceeding it. The starting bore of 1500 is also what must remain after a
        // refusal.
        t.folder.WriteBytes(PipeLibraryFileName(1), EncodeRecords(std::vector<TubeRecord>{Entry("Κ", 1, "DN1500", 1600, 1500)}));
        FrmTube* form = t.Start();
        t.ChooseKind(1);
        form->ChkAutoSave->click();
        form->Text6->setFocus();
        form->Text6->selectAll();
        QTest::keyClicks(form->Text6, QString::fromStdString(typed.typed));
        QTest::keyClick(form->Text6, Qt::Key_Return);
        QVERIFY2(form->Text6->text() == QString::fromStdString(typed.shown), row);
        form->CmdNext->click();
        if (typed.manyDecimals) {
          QVERIFY2(t.LastText() == "Η τιμή < Εσωτερική Διάμετρος > δεν είναι αποδεκτός αριθμός\r", row);
          QVERIFY2(t.EntryOf(1, 1).InnerDiam == 1500.0f, row);
        } else {
          // Compared as a float because the record keeps a float; the double itself may have
          // digits that are lost in storing.
          QVERIFY2(t.EntryOf(1, 1).InnerDiam == static_cast<float>(typed.value), row);
        }
      }
    }
  }

  void unsavedEditsAreAskedAboutOnGoToKindChangeAndExit() {
    TubolexFixture t;
    t.WriteKind(1, "Α", 5);
    t.WriteKind(2, "Β", 2);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    form->Text2->setText(QStringLiteral("ΑΑ"));
    // Saving belongs to the entry being left: the text goes to entry 1, and only then is entry 3
    // shown.
    TubolexFixture::PressInNextModal("CmdSave");
    t.GoTo(3);
    QCOMPARE(t.EntryOf(1, 1).NominalSize, std::string("ΑΑ"));
    QCOMPARE(t.Shown(), QStringLiteral("3"));

    form->Text2->setText(QStringLiteral("ΒΒ"));
    TubolexFixture::PressInNextModal("CmdSave");
    t.ChooseKind(2);
    // The edit made in kind 1 must land in that kind's file although kind 2 has been chosen by
    // now.
    QCOMPARE(t.EntryOf(1, 3).NominalSize, std::string("ΒΒ"));
    QCOMPARE(form->LblTotal->text(), QStringLiteral("2"));

    // A refused entry keeps the program open; a sound one is stored on the way out.
    form->Text6->setText(QStringLiteral("99"));
    TubolexFixture::PressInNextModal("CmdSave");
    form->CmdOut->click();
    QVERIFY(form->isVisible());
    form->Text6->setText(QStringLiteral("13"));
    form->Text2->setText(QStringLiteral("ΓΓ"));
    TubolexFixture::PressInNextModal("CmdSave");
    form->CmdOut->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(t.EntryOf(2, 1).NominalSize, std::string("ΓΓ"));
    QCOMPARE(t.EntryOf(2, 1).InnerDiam, 13.0f);
  }

  void insertBeforeThreeOfFiveAndUndoExactly() {
    TubolexFixture t;
    const Bytes original = WriteNulPaddedKind(t, 1);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    t.GoTo(3);
    form->CmdIns->click();
    const Bytes inserted = t.Kind(1);
    QCOMPARE(inserted.size(), 6 * TubeRecord::kSize);
    // The places before the inserted one are not touched: the first two records, 292 bytes, stay
    // as they were.
    QCOMPARE(inserted.substr(0, 2 * 146), original.substr(0, 2 * 146));
    // The new third record is a copy of entry 2, the one before it, byte for byte except for
    // offset 78, where the entry number becomes 3.
    Bytes copy = original.substr(146, 146);
    copy[78] = 3;
    QCOMPARE(inserted.substr(2 * 146, 146), copy);
    // The former fifth entry, labelled DN35, has moved to place 6 and was renumbered, as a number
    // must match its place.
    QCOMPARE(t.EntryOf(1, 6).NominalSize, std::string("DN35"));
    QCOMPARE(t.EntryOf(1, 6).EntryNo, 6);
    QCOMPARE(form->CmdIns->text(), FrmTube::kUndoCaption);
    QCOMPARE(form->LblTotal->text(), QStringLiteral("6"));
    // The file already holds the copy, but the label box is cleared for typing, while the
    // roughness is kept as a starting value.
    QCOMPARE(form->Text2->text(), QString());
    QCOMPARE(form->Text120->text(), QStringLiteral("0,0450"));

    form->CmdIns->click();  // undo
    // Equality of all bytes covers the old numbers and the NUL padding too, not only the count of
    // entries.
    QCOMPARE(t.Kind(1), original);
    QCOMPARE(form->CmdIns->text(), FrmTube::kInsertCaption);
    QCOMPARE(form->LblTotal->text(), QStringLiteral("5"));
    QCOMPARE(form->Text2->text(), QStringLiteral("DN25"));

    // The typed entry goes into the inserted place when the user moves on; the undo is gone.
    form->CmdIns->click();
    form->Text2->setText(QStringLiteral("DN22"));
    form->Text4->setText(QStringLiteral("28"));
    form->Text6->setText(QStringLiteral("24"));
    form->Text10->setText(QStringLiteral("452"));
    form->Text12->setText(QStringLiteral("1,5"));
    form->ChkAutoSave->click();
    form->CmdNext->click();
    QCOMPARE(form->CmdIns->text(), FrmTube::kInsertCaption);
    QCOMPARE(t.Shown(), QStringLiteral("4"));
    const TubeRecord typed = t.EntryOf(1, 3);
    QCOMPARE(typed.NominalSize, std::string("DN22"));
    QCOMPARE(typed.InnerDiam, 24.0f);
    QCOMPARE(typed.EntryNo, 3);
    // Still six: leaving the place overwrites the inserted copy and adds no further record.
    QCOMPARE(t.Kind(1).size(), 6 * TubeRecord::kSize);

    // Any other command ends the chance to undo: the inserted copy stays.
    form->ChkAutoSave->click();
    form->CmdIns->click();
    TubolexFixture::PressInNextModal("CmdIgnore");
    form->CmdNext->click();
    QCOMPARE(form->CmdIns->text(), FrmTube::kInsertCaption);
    QCOMPARE(t.Kind(1).size(), 7 * TubeRecord::kSize);
  }

  void deleteWorksByPlaceAfterTheQuestion() {
    TubolexFixture t;
    t.WriteKind(1, "Κ", 5);
    t.WriteKind(2, "Μία", 1);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    t.GoTo(2);
    // The reply is queued before the click, since the message is shown and answered within it.
    t.presenter.Queue(MessageReply::Yes);
    form->CmdDel->click();
    QCOMPARE(t.presenter.shown.back().text, std::string("!! Η Καταχώρηση Νο : < 2 >, ΘΑ ΔΙΑΓΡΑΦΕΙ !!\r") +
                                                std::string(13, ' ') + "Είστε σίγουρος ??");
    QCOMPARE(t.presenter.shown.back().style, box::kYesNoCritical);
    QCOMPARE(t.Kind(1).size(), 4 * TubeRecord::kSize);
    QCOMPARE(t.Shown(), QStringLiteral("2"));
    // DN25 was entry 3 of the five; it moves up into place 2 and takes that number, so the place
    // shown stays the same.
    QCOMPARE(form->Text2->text(), QStringLiteral("DN25"));
    QCOMPARE(t.EntryOf(1, 2).EntryNo, 2);
    QCOMPARE(form->CboGoTo->count(), 4);

    const Bytes before = t.Kind(1);
    t.presenter.Queue(MessageReply::No);
    form->CmdDel->click();
    QCOMPARE(t.Kind(1), before);

    t.GoTo(4);
    t.presenter.Queue(MessageReply::Yes);
    form->CmdDel->click();
    // With the last entry gone there is no place 4 any more, so the view falls back to 3.
    QCOMPARE(t.Shown(), QStringLiteral("3"));
    QCOMPARE(form->LblTotal->text(), QStringLiteral("3"));

    t.ChooseKind(2);
    const int boxes = t.Boxes();
    // No reply is queued: the message shown is a notice, and a kind never drops to zero entries
    // this way.
    form->CmdDel->click();  // the only entry stays
    QCOMPARE(t.Boxes(), boxes + 1);
    QCOMPARE(t.Kind(2).size(), TubeRecord::kSize);
  }

  void entriesAreAppendedAtTheEnd() {
    TubolexFixture t;
    t.WriteKind(1, "Κ", 2);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    form->CmdLast->click();
    t.presenter.Queue(MessageReply::No);
    // Moving on from the last entry offers to append. A No leaves the place as it was, a Yes opens
    // an empty entry 3 that is not in the file until it is stored.
    form->CmdNext->click();
    QCOMPARE(t.presenter.shown.back().title, std::string("ΕΠΟΜΕΝΟ Record"));
    QCOMPARE(t.Shown(), QStringLiteral("2"));

    t.presenter.Queue(MessageReply::Yes);
    form->CmdNext->click();
    QCOMPARE(t.Shown(), QStringLiteral("3"));
    QCOMPARE(form->CmdNew->text(), QStringLiteral("Τέλος των Νέων Καταχωρήσεων"));
    QCOMPARE(form->Text2->text(), QString());
    // The weight starts at 1 and may be left as it is; the stored entry then has 1.0.
    QCOMPARE(form->Text12->text(), QStringLiteral("1,000"));
    form->CmdIns->click();  // no entry to insert before
    QCOMPARE(t.Kind(1).size(), 2 * TubeRecord::kSize);

    form->Text2->setText(QStringLiteral("DN20"));  // the last entry's size again
    form->Text4->setText(QStringLiteral("33,7"));
    form->Text6->setText(QStringLiteral("27,3"));
    form->Text10->setText(QStringLiteral("585"));
    form->CmdNext->click();
    // A label equal to that of the entry before is refused, so the file keeps two records until
    // the label is changed to DN25.
    QCOMPARE(t.Kind(1).size(), 2 * TubeRecord::kSize);
    form->Text2->setText(QStringLiteral("DN25"));
    form->CmdNext->click();
    QCOMPARE(t.Shown(), QStringLiteral("4"));
    const TubeRecord added = t.EntryOf(1, 3);
    QCOMPARE(added.NominalSize, std::string("DN25"));
    // Kind name and material are not typed while appending; they come from the kind being edited.
    QCOMPARE(added.KindName, std::string("Κ"));
    QCOMPARE(added.MaterialName, std::string("STEEL"));
    QCOMPARE(added.WeightPerM, 1.0f);
    QCOMPARE(added.EntryNo, 3);

    // Ending the appending with a typed entry asks whether to write it.
    form->Text2->setText(QStringLiteral("DN32"));
    form->Text4->setText(QStringLiteral("42,4"));
    form->Text6->setText(QStringLiteral("36"));
    form->Text10->setText(QStringLiteral("1018"));
    // This question goes through the presenter, unlike the save window for edits to existing
    // entries, so it takes a queued reply.
    t.presenter.Queue(MessageReply::Yes);
    form->CmdNew->click();
    QCOMPARE(t.Kind(1).size(), 4 * TubeRecord::kSize);
    QCOMPARE(form->CmdNew->text(), QStringLiteral("Νέα Καταχώρηση Σωλήνων"));
    QCOMPARE(t.Shown(), QStringLiteral("4"));
    QCOMPARE(form->Text2->text(), QStringLiteral("DN32"));
  }
};

QTEST_MAIN(TubolexEntriesTest)
#include "tubolex_entries_test.moc"
