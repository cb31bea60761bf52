// The section editor as the user drives it from the main menu: whole studies typed from the
// keyboard and checked byte by byte, the three entry modes, insert and its undo, delete, same
// as, the single branch, the go-to list, the keyboard rules and what a store may change.
#include <QListWidget>

#include "entry_fixture.h"
#include "results/FrmGoTo.h"
#include "typed_numbers.h"
#include "results/results_windows.h"

using namespace flumen;
using flumen::testing::EntryStudy;
using flumen::testing::TypedSection;

namespace {

// The insert button carries this label while a press inserts, and the undo label below while a
// press takes the insertion back. The tests read the label to learn which state the button is in.
const QString kInsert = QStringLiteral("Παρεμβολή");
const QString kUndoInsert = QStringLiteral("ΑΚΥΡΩΣΗ");

// Five closed-network sections as typed, and the bytes each record must hold.
std::vector<TypedSection> ClosedTyped() {
  // Each row holds the typed texts, then the stored name, floats, counts and drops. In the first
  // row the texts 2, 0, 0, 0, 1, 0, 0, 1 from valves to check valves become the counts in the same
  // order. Names are seven characters: the start node right-aligned in three, a slash, the end
  // node left-aligned in three. The first row has no names because the editor fills in ANT and 1;
  // the fourth lacks its end node because the test enters it by letter.
  return {
      {"", "", "12,5", "2", "0", "2", "0", "0", "0", "1", "0", "0", "1", "150", "0", "ANT/1  ", {12.5f, 2, 0},
       {2, 0, 0, 0, 1, 0, 0, 1}, {150, 0}},
      {"1", "2", "8", "1,5", "2", "0", "1", "0", "1", "0", "0", "0", "0", "0", "2,5", "  1/2  ", {8, 1.5f, 2},
       {0, 1, 0, 1, 0, 0, 0, 0}, {0, 2.5f}},
      {"2", "3", "6", "0", "1", "1", "0", "1", "0", "0", "1", "0", "0", "40", "0", "  2/3  ", {6, 0, 1},
       {1, 0, 1, 0, 0, 1, 0, 0}, {40, 0}},
      {"3", "", "14", "3", "0", "2", "0", "0", "0", "0", "0", "2", "1", "0", "0", "  3/ANT", {14, 3, 0},
       {2, 0, 0, 0, 0, 0, 2, 1}, {0, 0}},
      {"2", "5", "10", "0", "0", "1", "0", "0", "0", "0", "0", "1", "0", "0", "0", "  2/5  ", {10, 0, 0},
       {1, 0, 0, 0, 0, 0, 1, 0}, {0, 0}},
  };
}

std::vector<TypedSection> OpenTyped() {
  // In an open network the start node is the section's own number and cannot be typed, so only the
  // feeder is given. Section 5 fed from 4 is thus stored with 5 before the slash and 4 after it.
  // The first section has neither name, as it is fixed from 1 to ANT.
  return {
      {"", "", "20", "1", "1", "1", "0", "0", "0", "1", "0", "0", "0", "0", "0", "  1/ANT", {20, 1, 1},
       {1, 0, 0, 0, 1, 0, 0, 0}, {0, 0}},
      {"", "1", "7,5", "0", "2", "0", "1", "0", "1", "0", "0", "0", "0", "300", "0", "  2/1  ", {7.5f, 0, 2},
       {0, 1, 0, 1, 0, 0, 0, 0}, {300, 0}},
      {"", "2", "4", "0", "0", "0", "0", "1", "0", "0", "1", "0", "0", "0", "1,5", "  3/2  ", {4, 0, 0},
       {0, 0, 1, 0, 0, 1, 0, 0}, {0, 1.5f}},
      {"", "2", "3", "1", "0", "1", "0", "0", "0", "0", "0", "1", "0", "0", "0", "  4/2  ", {3, 1, 0},
       {1, 0, 0, 0, 0, 0, 1, 0}, {0, 0}},
      {"", "4", "2,25", "0", "1", "0", "0", "0", "1", "0", "0", "0", "2", "0", "0", "  5/4  ", {2.25f, 0, 1},
       {0, 0, 0, 1, 0, 0, 0, 2}, {0, 0}},
  };
}

// A study calculated earlier: every section has a size (set by hand) and drops.
std::vector<SectionRecord> CalculatedFive() {
  std::vector<SectionRecord> records = flumen::testing::ClosedFive();
  for (SectionRecord& r : records) {
    r.NomiDiam = "DN 25";
    // The minus sign marks a size set by hand; the diameter is the magnitude.
    r.InDiameter = -27.3f;
    r.Velocity = 0.6f;
    r.TotalDrop = 90;
    r.AvaiPres = 400;
  }
  return records;
}


// A plain window in place of the unit editor, counted each time it is shown; it outlives the
// study that shows it.
struct StubUnitEditor {
  // Stays null until the registry shows the editor; the stub owns the window and deletes it.
  QWidget* window = nullptr;
  int shown = 0;
  ~StubUnitEditor() { delete window; }
};

// Two closed sections typed in a new entry, with the stand-in as the unit editor.
FrmData* TwoSectionsTyped(EntryStudy& f, StubUnitEditor& stub) {
  // Takes the place of the registered unit editor, so it must be done before the end command asks
  // for that window. The first function shows the window and counts it, the second reports it open
  // once it exists.
  f.registry().Register(QStringLiteral("FrmSoma"), {[&stub](bool) {
                                                      ++stub.shown;
                                                      stub.window = new QWidget;
                                                      stub.window->show();
                                                    },
                                                    [&stub] { return stub.window != nullptr; }, {}});
  FrmData* form = f.OpenSections();
  // Passed on as null, so the calling test has to check the form before it uses it.
  if (!form) return nullptr;
  // From the length on, because the editor has already filled and locked the names of section 1.
  f.TypeSection(ClosedTyped()[0], true);
  // Page Down stores section 1 and prepares section 2. The second section is then typed but left
  // unstored, which lets the callers see whether the end command stores it.
  f.Key(Qt::Key_PageDown);
  f.TypeSection(ClosedTyped()[1]);
  return form;
}

}  // namespace

// Each slot starts its own study from the main menu, so the tests share no state. Most changes on
// the form reach the section file only when the user leaves the section, hence the many page keys
// before a file is read.
class SectionEditorTest : public QObject {
  Q_OBJECT
 private slots:
  // A length typed with either decimal key on either desktop: Enter shows it with the desktop's
  // decimal character and moves on, and the section stores the number typed; two decimal
  // characters are refused with message 110 and nothing is stored.
  void aLengthTypedWithEitherDecimalKey() {
    using namespace flumen::testing;
    // Every pair of desktop and typed number gets a fresh study, so the message codes and the
    // section file start empty and can be compared whole.
    for (const Desktop& desktop : {kEnglishDesktop, kGreekDesktop}) {
      for (const TypedNumber& typed : TypedNumbers(desktop)) {
        const std::string name = CaseName(desktop, typed);
        // Points into the name above, which lives as long as this round; it tells which pair
        // failed.
        const char* row = name.c_str();
        EntryStudy f(true);
        // Comes after the study is built, since its constructor sets the comma as decimal
        // character, and before the editor opens.
        UseDesktop(f.state(), desktop);
        FrmData* form = f.OpenSections();
        QVERIFY2(form && f.Focused() == form->Txt2, row);
        f.TypeAndEnter(QString::fromStdString(typed.typed));
        QVERIFY2(form->Txt2->text() == QString::fromStdString(typed.shown), row);
        QVERIFY2(f.Focused() == form->Txt6, row);
        // Enter only formats the text and moves on. Leaving the section is what runs the checks
        // and stores the number.
        f.Key(Qt::Key_PageDown);
        if (typed.manyDecimals) {
          QVERIFY2(f.presenter.Codes() == std::vector<int>{110}, row);
          QVERIFY2(f.Sections().empty(), row);
        } else {
          // One record, not two: Page Down has already prepared section 2, but that is not in the
          // file.
          QVERIFY2(f.Sections().size() == 1 && f.Sections()[0].Length == static_cast<float>(typed.value), row);
        }
      }
    }
  }

  // Types the five sections of ClosedTyped from the keyboard, moving on with Page Down, then
  // compares the file byte for byte before and after the unit editor.
  void closedStudyTypedFromTheKeyboard() {
    EntryStudy f(true);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("ΚΑΤΑΧΩΡΗΣΗ ΔΕΔΟΜΕΝΩΝ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ"));
    QCOMPARE(form->Cmd_End->text(), QStringLiteral("Τέλος Καταχώρησης Τμημάτων"));
    QCOMPARE(form->Txt_System->text(), QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
    // The menu hides while the editor is open and must come back once it closes.
    QVERIFY(!f.menu->parentWidget()->isVisible());
    QCOMPARE(form->Txt0->text(), QStringLiteral("ANT"));
    QCOMPARE(form->Txt1->text(), QStringLiteral("1"));
    QVERIFY(form->Txt1->isReadOnly());

    const std::vector<TypedSection> typed = ClosedTyped();
    for (size_t i = 0; i < typed.size(); ++i) {
      if (i == 3) {
        // The end node back to the exchanger by its letter, on a Greek layout.
        f.TypeAndEnter(typed[i].first);
        // 0x03B1 is the code point of the Greek small alpha. The key event carries no Latin A, so
        // the editor has to recognise the Greek letter itself.
        f.TextKey(0x03B1, QStringLiteral("α"));
        QCOMPARE(form->Txt1->text(), QStringLiteral("ANT"));
        f.TypeSection(typed[i], /*fromLength=*/true);
      } else {
        f.TypeSection(typed[i], /*fromLength=*/i == 0);
      }
      // The last section is not left with Page Down, which would prepare a sixth.
      if (i + 1 == typed.size()) break;
      f.Key(Qt::Key_PageDown);
      QCOMPARE(form->Txt_aa->text(), QString::number(i + 2));
      QCOMPARE(f.Sections().size(), i + 1);  // the new section is not stored yet
    }
    // A new section continues the chain and repeats the length, elbows, bends and valves.
    form->Cmd_First->click();
    // Going to the first section has also stored the fifth; otherwise the move to the last one
    // below would end at 4.
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("1"));
    form->Cmd_Last->click();
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("5"));
    f.ExpectBytes(typed);

    form->Cmd_End->click();  // the unit editor takes over, the section editor waits behind it
    QVERIFY(f.entry().unitEditor());
    QVERIFY(!form->isEnabled());
    // Queues a Yes before aborting, as the abort asks for confirmation; the section editor goes
    // with it.
    f.CloseUnitEditor();
    QTRY_VERIFY(!f.data());
    QVERIFY(f.menu->parentWidget()->isVisible());
    // Opening and aborting the unit editor must leave the names and inputs of the sections as they
    // were.
    f.ExpectBytes(typed);
    const SectionRecord first = f.Sections()[0];
    // In a closed network KLEIS holds -1, and TOT holds the section's own number, 1 here and 5 in
    // the last record.
    QCOMPARE(first.KLEIS, -1);
    QCOMPARE(first.TOT, 1);
    QCOMPARE(f.Sections()[4].TOT, 5);
    QCOMPARE(first.Thema, std::string("Κατοικία Παπαδόπουλου"));
    QVERIFY(f.state().DataChanged);
  }

  // The open network differs in its names: the start node is locked to the section number and the
  // ANT button is off, so typing begins at the feeder. The end command leads to the outlet editor
  // instead of the unit editor.
  void openStudyTypedFromTheKeyboard() {
    EntryStudy f(false);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    QCOMPARE(form->Txt_System->text(), QStringLiteral("ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
    QVERIFY(form->Txt0->isReadOnly());
    QVERIFY(!form->CmdANT->isEnabled());
    QCOMPARE(form->Txt0->text(), QStringLiteral("1"));
    QCOMPARE(form->Txt1->text(), QStringLiteral("ANT"));
    const std::vector<TypedSection> typed = OpenTyped();
    for (size_t i = 0; i < typed.size(); ++i) {
      f.TypeSection(typed[i], /*fromLength=*/i == 0);
      if (i + 1 < typed.size()) {
        f.Key(Qt::Key_PageDown);
        QCOMPARE(form->Txt0->text(), QString::number(i + 2));  // its own code follows its number
      }
    }
    form->Cmd_End->click();
    QVERIFY(f.entry().outletEditor());
    f.CloseUnitEditor();
    QTRY_VERIFY(!f.data());
    f.ExpectBytes(typed);
    // The flag of an open network is ANOIK, again -1 when set.
    QCOMPARE(f.Sections()[2].ANOIK, -1);
  }

  // Option 1 of the action choice is the review. It never prepares a section past the last, and
  // when nothing was changed its end command goes to the menu without asking for the unit editor.
  void presentAndCorrectStaysOnTheLastAndLeavesToTheMenu() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    const std::string before = f.Bytes();
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    QVERIFY(!f.entry().actionChoice());
    QCOMPARE(form->windowTitle(), QStringLiteral("ΔΙΟΡΘΩΣΗ ΔΕΔΟΜΕΝΩΝ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ"));
    QCOMPARE(form->Cmd_End->text(), QStringLiteral("Τέλος Διόρθωσης Τμημάτων"));
    QVERIFY(f.state().ReviewMode);
    QVERIFY(form->Txt1->isReadOnly());
    f.Key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("5"));
    // Only section 1 has a locked end node in a closed network; the lock must come off on the way
    // to the last section and return on the way back.
    QVERIFY(!form->Txt1->isReadOnly());
    f.Key(Qt::Key_PageDown);  // the last section stays, no message, nothing new
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("5"));
    QVERIFY(f.presenter.shown.empty());
    f.Key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("1"));
    QVERIFY(form->Txt1->isReadOnly());
    QCOMPARE(f.Bytes(), before);  // nothing changed, nothing written
    form->Cmd_End->click();
    QTRY_VERIFY(!f.data());
    QVERIFY(!f.registry().requests().contains(QStringLiteral("FrmSoma")));
    QVERIFY(!f.state().ReviewMode);
    QVERIFY(f.menu->parentWidget()->isVisible());
    // Looking through the sections is no change, so the study does not count as modified.
    QVERIFY(!f.state().DataChanged);
  }

  // Option 2 of the action choice. Unlike the review, Page Down on the last section prepares a new
  // one, and the end command goes on to the unit editor.
  void continueEnteringOpensANewSectionPastTheLast() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    FrmData* form = f.OpenSections(2);
    QVERIFY(form);
    QVERIFY(!f.state().ReviewMode);
    QVERIFY(f.state().ContinueEntryMode);
    QCOMPARE(form->Cmd_End->text(), QStringLiteral("Τέλος Καταχώρησης Τμημάτων"));
    f.Key(Qt::Key_End, Qt::ControlModifier);
    f.Key(Qt::Key_PageDown);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("6"));
    // The prepared names count on from the section numbers, 5 to 6, although section 5 itself runs
    // from 2 to ANT.
    QCOMPARE(form->Txt0->text(), QStringLiteral("5"));
    QCOMPARE(form->Txt1->text(), QStringLiteral("6"));
    QCOMPARE(f.Sections().size(), size_t(5));
    // Left as prepared, the new section is dropped.
    f.Key(Qt::Key_PageUp);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("5"));
    QCOMPARE(f.Sections().size(), size_t(5));
    f.Key(Qt::Key_PageDown);
    // Another start node makes the section differ from what was prepared, so the end command now
    // stores it, as 2/6 in the seven-character form.
    f.TypeAndEnter(QStringLiteral("2"));
    form->Cmd_End->click();
    QCOMPARE(f.Sections().size(), size_t(6));
    QCOMPARE(StoredSectionName(f.Sections()[5].Name), std::string("  2/6  "));
    QVERIFY(f.entry().unitEditor());
    f.CloseUnitEditor();
    QTRY_VERIFY(!f.data());
    // The mode ends with the editor, so the next visit starts without it.
    QVERIFY(!f.state().ContinueEntryMode);
  }

  void anUntouchedNewSectionIsNeverStored() {
    struct Case {
      const char* what;
      std::function<void(EntryStudy&, FrmData*)> leave;
    };
    // Four ways to leave a prepared section. A QVERIFY or QCOMPARE that fails inside one of these
    // functions returns from that function only; the test then still makes its own check below.
    const Case cases[] = {
        {"End", [](EntryStudy&, FrmData* form) { form->Cmd_End->click(); }},
        {"F5 and a choice", [](EntryStudy& f, FrmData*) {
           f.Key(Qt::Key_F5);
           // The list belongs to the results windows, so it is fetched there and not from the
           // entry windows.
           FrmGoTo* list = f.shell->results().goTo();
           QVERIFY(list);
           QCOMPARE(list->LstSections->count(), 1);  // the new section has no line
           list->LstSections->setCurrentRow(0);
           list->Cmd_GoToR->click();
           QCOMPARE(f.data()->Txt_aa->text(), QStringLiteral("1"));
         }},
        {"Shift+F12", [](EntryStudy& f, FrmData*) { f.Key(Qt::Key_F12, Qt::ShiftModifier); }},
        {"Delete", [](EntryStudy& f, FrmData* form) {
           // The answer has to be waiting before the click, because the delete command asks at
           // once. Deleting the prepared section only drops it and shows section 1 again.
           f.presenter.Queue(MessageReply::Yes);
           form->Cmd_Del->click();
           QCOMPARE(form->Txt_aa->text(), QStringLiteral("1"));
         }},
    };
    for (const Case& c : cases) {
      EntryStudy f(true);
      FrmData* form = f.OpenSections();
      QVERIFY(form);
      // Section 1 is typed in full and stored by the page key, so one record is the right result
      // whichever way section 2 is left.
      f.TypeSection(ClosedTyped()[0], /*fromLength=*/true);
      f.Key(Qt::Key_PageDown);
      QCOMPARE(form->Txt_aa->text(), QStringLiteral("2"));
      c.leave(f, form);
      QVERIFY2(f.Sections().size() == 1, c.what);
    }
  }

  // Inserts before section 3, takes it back with the same button, then inserts again and keeps it.
  // An insertion can be undone only until the user moves on.
  void insertBeforeAndUndoGiveTheFileBackByteForByte() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    // Chosen past the place of the insertion, so its number has to move: section 4 becomes 5 and
    // the undo must bring it back to 4.
    f.state().BoilerSection = 4;
    const std::string before = f.Bytes();
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    f.Key(Qt::Key_PageDown);
    f.Key(Qt::Key_PageDown);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("3"));
    form->Cmd_Ins->click();
    QCOMPARE(form->Cmd_Ins->text(), kUndoInsert);
    // The number stays 3 because the copy takes the place of section 3, which becomes section 4.
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("3"));
    QCOMPARE(form->Txt0->text(), QStringLiteral("2"));  // a copy of section 3
    QCOMPARE(form->Txt1->text(), QStringLiteral("3"));
    QCOMPARE(f.Sections().size(), size_t(6));
    // The copy set aside holds the file from before the insertion. The undo has to give back the
    // same bytes and leave no copy behind.
    QCOMPARE(f.dir.ReadBytes(workfile::kSectionsBeforeInsert), before);
    QCOMPARE(f.state().BoilerSection, 5);  // the boiler stays on its section

    form->Cmd_Ins->click();  // ΑΚΥΡΩΣΗ
    QCOMPARE(form->Cmd_Ins->text(), kInsert);
    QCOMPARE(f.Bytes(), before);
    QVERIFY(!std::filesystem::exists(f.File(workfile::kSectionsBeforeInsert)));
    QCOMPARE(f.state().BoilerSection, 4);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("3"));

    // Inserted again and moved on: the insertion stays and leads to the unit editor.
    form->Cmd_Ins->click();
    f.Key(Qt::Key_PageDown);
    // Moving on settles the insertion: the button inserts again, and the sixth record stays.
    QCOMPARE(form->Cmd_Ins->text(), kInsert);
    QCOMPARE(f.Sections().size(), size_t(6));
    form->Cmd_End->click();
    // A review normally ends at the menu, but an insertion sends it on to the unit editor.
    QVERIFY(f.registry().requests().contains(QStringLiteral("FrmSoma")));
  }

  // Pressed twice on purpose. If the refusal had still turned the button to its undo label, the
  // second press would take another road and not give message 122 again.
  void insertOnASingleSectionIsRefusedAndStaysAnInsert() {
    EntryStudy f(true);
    f.WriteSections({flumen::testing::ClosedFive()[0]});
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    for (int press = 0; press < 2; ++press) {
      form->Cmd_Ins->click();
      QCOMPARE(f.presenter.Codes().back(), 122);
      QCOMPARE(form->Cmd_Ins->text(), kInsert);
    }
    QCOMPARE(f.Sections().size(), size_t(1));
  }

  void deleteFollowsTheScriptedAnswer() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    const std::string before = f.Bytes();
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    f.Key(Qt::Key_PageDown);
    // The presenter answers from its queue, so each answer is queued just before the command that
    // asks.
    f.presenter.Queue(MessageReply::No);
    form->Cmd_Del->click();
    QCOMPARE(f.presenter.Codes().back(), 120);
    QCOMPARE(f.Bytes(), before);
    // The answer must not linger in the state after the question, whether it was No or Yes.
    QVERIFY(f.state().Answer.empty());
    QVERIFY(!f.state().SectionDeleted);

    f.presenter.Queue(MessageReply::Yes);
    form->Cmd_Del->click();
    // Section 1/2 is gone and 2/3 has moved up to second place. The records behind it are
    // renumbered, so the fourth carries 4, and the editor stays at position 2 with the section now
    // there.
    std::vector<SectionRecord> records = f.Sections();
    QCOMPARE(records.size(), size_t(4));
    QCOMPARE(StoredSectionName(records[1].Name), std::string("  2/3  "));
    QCOMPARE(records[3].RecordNumber, 4);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("2"));
    QCOMPARE(form->Txt0->text(), QStringLiteral("2"));
    QVERIFY(f.state().Answer.empty());
    QVERIFY(f.state().SectionDeleted);
    // A deletion leads to the unit editor even when correcting.
    form->Cmd_End->click();
    QVERIFY(f.registry().requests().contains(QStringLiteral("FrmSoma")));
    // The end command uses up the mark, so a later review without a deletion is not sent to the
    // unit editor.
    QVERIFY(!f.state().SectionDeleted);
  }

  // Choosing a section from the list fills the boxes of the one shown with the other's values, but
  // leaves its node names alone. The file changes only when the section is left.
  void sameAsCopiesTheValuesAndKeepsTheName() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    form->Cmd_Same->click();  // nothing on section 1
    QVERIFY(!form->CboSame->isVisibleTo(form));
    f.Key(Qt::Key_PageDown);
    f.Key(Qt::Key_PageDown);
    f.Key(Qt::Key_PageDown);
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("4"));
    form->Cmd_Same->click();
    QVERIFY(form->CboSame->isVisibleTo(form));
    QVERIFY(!form->Cmd_Same->isVisibleTo(form));
    QCOMPARE(form->CboSame->count(), 5);
    // Rows count from 0, so row 1 is section 2, whose test values are length 20 and a 2 for both
    // elbows and valves.
    form->CboSame->setCurrentIndex(1);
    // Setting the index from code does not send this signal, which Qt keeps for a choice by the
    // user, so the test sends it.
    emit form->CboSame->activated(1);
    QCOMPARE(form->Txt2->text(), QStringLiteral("20"));
    QCOMPARE(form->Txt6->text(), QStringLiteral("2"));
    QCOMPARE(form->Txt8->text(), QStringLiteral("2"));
    QCOMPARE(form->Txt0->text(), QStringLiteral("3"));
    QCOMPARE(form->Txt1->text(), QStringLiteral("ANT"));
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("4"));
    QCOMPARE(f.Sections()[3].Length, 40.0f);  // nothing stored before the next save
    // Leaving section 4 stores the copied values and puts the button back in place of the list.
    f.Key(Qt::Key_PageUp);
    QVERIFY(form->Cmd_Same->isVisibleTo(form));
    const SectionRecord fourth = f.Sections()[3];
    QCOMPARE(fourth.Length, 20.0f);
    QCOMPARE(fourth.GateValve, 2);
    QCOMPARE(StoredSectionName(fourth.Name), std::string("  3/ANT"));
  }

  // Ending with only section 1 asks whether the study is a single branch. No leaves the end node
  // at 1 with the editor open and no file written; Yes turns the section into ANT/ANT and goes on
  // to the unit editor.
  void singleBranchYesMakesOneExchangerAndNoKeepsNodeOne() {
    {
      EntryStudy f(true);
      FrmData* form = f.OpenSections();
      QVERIFY(form);
      f.TypeAndEnter(QStringLiteral("6"));
      f.presenter.Queue(MessageReply::No);
      form->Cmd_End->click();
      QCOMPARE(f.Titles().back(), QStringLiteral("...! ΠΡΟΣΟΧΗ !..."));
      QCOMPARE(form->Txt1->text(), QStringLiteral("1"));
      QVERIFY(f.data());
      QVERIFY(!std::filesystem::exists(f.File(workfile::kSections)));
    }
    // A second study, as the inner block has already closed the first.
    EntryStudy f(true);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    f.TypeAndEnter(QStringLiteral("6"));
    f.presenter.Queue(MessageReply::Yes);
    form->Cmd_End->click();
    QVERIFY(f.state().SingleBranch);
    QCOMPARE(f.Sections().size(), size_t(1));
    QCOMPARE(f.Bytes().substr(flumen::testing::kNameOffset, 7), std::string("ANT/ANT"));
    QVERIFY(f.registry().requests().contains(QStringLiteral("FrmSoma")));
  }

  // F5 checks and stores the section shown before it opens the list, so the list and the file
  // agree with the boxes.
  void goToStoresTheSectionShownAndShowsTheChosenOne() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    form->Txt2->setText(QStringLiteral("1,2,3"));
    f.Key(Qt::Key_F5);  // the checks come first
    QCOMPARE(f.presenter.Codes().back(), 110);
    QVERIFY(!f.shell->results().goTo());
    // The focus goes to the box at fault, here the length with its two decimal commas.
    QCOMPARE(form->focusWidget(), static_cast<QWidget*>(form->Txt2));

    form->Txt2->setText(QStringLiteral("33"));
    f.Key(Qt::Key_F5);
    FrmGoTo* list = f.shell->results().goTo();
    QVERIFY(list);
    QCOMPARE(list->parentWidget(), static_cast<QWidget*>(form));
    QCOMPARE(list->LstSections->count(), 5);
    QCOMPARE(list->LstSections->item(1)->text(), QStringLiteral("   2. -> 1/2"));
    // The list opens on the section being shown; rows count from 0, so row 0 is section 1.
    QCOMPARE(list->LstSections->currentRow(), 0);
    list->LstSections->setCurrentRow(3);
    list->Cmd_GoToR->click();
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("4"));
    QVERIFY(!form->Txt1->isReadOnly());
    // The length was stored when the list opened, before another section was chosen.
    QCOMPARE(f.Sections()[0].Length, 33.0f);
    QVERIFY(f.state().DataChanged);

    // Waits for the first list to go, so that the one fetched next is surely the new one.
    QTRY_VERIFY(!f.shell->results().goTo());
    // The button opens the same list as F5.
    form->SSCommand1->click();
    list = f.shell->results().goTo();
    QVERIFY(list);
    list->LstSections->setCurrentRow(0);
    list->Cmd_GoToR->click();
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("1"));
    QVERIFY(form->Txt1->isReadOnly());
  }

  // The same road in a new entry on an open network, where the section being typed is still
  // unstored when F5 is pressed.
  void goToInNewEntryGoesToTheSection() {
    EntryStudy f(false);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    const std::vector<TypedSection> typed = OpenTyped();
    f.TypeSection(typed[0], true);
    f.Key(Qt::Key_PageDown);
    f.TypeSection(typed[1]);
    // The new section 2 is stored first, so that the list shows it.
    f.Key(Qt::Key_F5);
    FrmGoTo* list = f.shell->results().goTo();
    QVERIFY(list);
    QCOMPARE(list->LstSections->count(), 2);
    QCOMPARE(list->LstSections->currentRow(), 1);
    list->LstSections->setCurrentRow(0);
    list->Cmd_GoToR->click();
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("1"));
    QCOMPARE(form->Txt2->text(), QStringLiteral("20"));
    // Going to section 1 must leave both records as typed, with nothing added for a third.
    f.ExpectBytes({typed[0], typed[1]});
  }

  // Runs through the limits of the boxes in turn: locked names, length of a node name, pasted
  // text, whole counts and unsigned drops. Characters a box does not take are skipped and the rest
  // of the typing stands.
  void keysAndPastesAreHeldToWhatTheBoxesTake() {
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    // Section 1 of a closed network always runs from the pump to node 1.
    form->Txt0->setFocus();
    f.TypeAndEnter(QStringLiteral("7"));
    // The 7 leaves no trace because the start node of section 1 is locked.
    QCOMPARE(form->Txt0->text(), QStringLiteral("ANT"));
    f.Key(Qt::Key_PageDown);
    QCOMPARE(f.Focused(), static_cast<QWidget*>(form->Txt0));
    f.TypeAndEnter(QStringLiteral("12345"));
    QCOMPARE(form->Txt0->text(), QStringLiteral("123"));  // a name part has three characters
    QCOMPARE(f.Focused(), static_cast<QWidget*>(form->Txt1));
    form->Txt1->selectAll();
    form->Txt1->insert(QStringLiteral("5a"));  // pasted text obeys the keys' rules
    // The paste is refused as a whole, not cut down to 5: the earlier 2 stays although it was
    // selected.
    QCOMPARE(form->Txt1->text(), QStringLiteral("2"));
    // A feeder equal to the start node is refused on leaving, and the focus stays.
    form->Txt1->setText(QStringLiteral("123"));
    f.Key(Qt::Key_Tab);
    // Polled, since the focus comes back only after events have run.
    QTRY_COMPARE(f.Focused(), static_cast<QWidget*>(form->Txt1));
    QCOMPARE(form->Txt1->text(), QString());
    // Puts valid names back, 1 to 2, so that the later store is not refused because of them.
    form->Txt1->setText(QStringLiteral("2"));
    form->Txt0->setText(QStringLiteral("1"));

    form->Txt8->setFocus();
    f.TypeAndEnter(QStringLiteral("40000"));  // a count is at most 32767
    // 4000 still fits, but the fifth digit would give 40000, so that key is dropped.
    QCOMPARE(form->Txt8->text(), QStringLiteral("4000"));
    form->Txt9->setFocus();
    f.TypeAndEnter(QStringLiteral("1,5"));
    // A count takes no decimal character, so 1,5 arrives as 15. The drop box below does take it
    // and keeps 1,5.
    QCOMPARE(form->Txt9->text(), QStringLiteral("15"));
    form->Txt16->setFocus();
    f.TypeAndEnter(QStringLiteral("1,5"));
    QCOMPARE(form->Txt16->text(), QStringLiteral("1,5"));
    form->Txt17->setFocus();
    f.TypeAndEnter(QStringLiteral("-2,5"));
    // The minus sign is dropped, so the drop is stored as 2,5.
    QCOMPARE(form->Txt17->text(), QStringLiteral("2,5"));
    f.Key(Qt::Key_PageDown);
    const SectionRecord second = f.Sections()[1];
    QCOMPARE(second.GateValve, 4000);
    QCOMPARE(second.StrSwitch, 15);
    QCOMPARE(second.OtherDrop_mm, 1.5f);
    QCOMPARE(second.OtherDrop_m, 2.5f);

    // A blank start node is refused by the checks, whatever the focus did.
    form->Txt0->setText(QString());
    form->Cmd_Next->click();
    QVERIFY(f.Titles().back().contains(QStringLiteral("Απαράδεκτη")));
    // The refused section stays on the screen; the end command or a page key would otherwise have
    // left it with half a name.
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("3"));
    // Help beeps twice and shows the keys.
    const int beeps = f.presenter.beeps;
    f.Key(Qt::Key_F1);
    QCOMPARE(f.presenter.beeps, beeps + 2);
    QCOMPARE(f.Titles().back(), QStringLiteral(" ... ΒΟΗΘΕΙΑ ΠΛΗΚΤΡΟΛΟΓΗΣΕΩΝ ..."));
  }

  // A store compares values, not texts. An equal value writes nothing and keeps the results; a new
  // node name clears the size and drops of that one section.
  void aStoreClearsOnlyWhatReallyChanged() {
    EntryStudy f(true);
    f.WriteSections(CalculatedFive());
    f.state().ResultsValid = true;
    const std::string before = f.Bytes();
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    f.Key(Qt::Key_PageDown);
    f.Key(Qt::Key_PageDown);
    form->Txt2->setText(QStringLiteral("30,0"));  // the same length in other words
    // Leaves section 3, whose length is already 30, so the file must stay the same to the byte.
    f.Key(Qt::Key_PageUp);
    QCOMPARE(f.Bytes(), before);
    QVERIFY(f.state().ResultsValid);

    form->Txt0->setText(QStringLiteral("4"));  // another start node for section 2
    f.Key(Qt::Key_PageDown);
    std::vector<SectionRecord> records = f.Sections();
    QCOMPARE(StoredSectionName(records[1].Name), std::string("  4/2  "));
    QCOMPARE(records[1].NomiDiam, std::string());
    QCOMPARE(records[1].TotalDrop, 0.0f);
    // The other four sections keep their sizes, including the sign that marks them as set by hand.
    for (int i : {0, 2, 3, 4}) {
      QCOMPARE(records[i].NomiDiam, std::string("DN 25"));
      QCOMPARE(records[i].InDiameter, -27.3f);
    }
    // The results of the whole study no longer hold, though only one section was cleared, and the
    // names have to be checked again.
    QVERIFY(!f.state().ResultsValid);
    QVERIFY(f.state().NamesCheckPending);
  }

  // The window's close box takes the end command's road: in a new entry the section typed is
  // stored and the unit editor takes over (a close box pressed then does nothing more); in a
  // review the editor goes back to the main menu.
  void theCloseBoxTakesTheEndRoad() {
    {
      // Declared before the study because locals are destroyed in reverse order: the study goes
      // first, the window after it.
      StubUnitEditor unitEditor;
      EntryStudy f(true);
      FrmData* form = TwoSectionsTyped(f, unitEditor);
      QVERIFY(form);
      // The form refuses to close, because it has to stay behind the unit editor until that one is
      // done.
      QVERIFY(!form->close());
      QTRY_COMPARE(unitEditor.shown, 1);
      // The second section was typed but not stored, so a count of 2 shows that the close box
      // stored it.
      QCOMPARE(f.state().SectionCount, 2);
      QVERIFY(f.data() && !form->isEnabled());
      form->close();
      // Gives a second showing time to happen; only then does an unchanged count mean something.
      QTest::qWait(20);
      QCOMPARE(unitEditor.shown, 1);
      QVERIFY(f.data());
      // The plain window cannot report its own closing, so the test makes the two calls: the first
      // ends the wait, the second unloads the section forms.
      f.entry().UnitEditorClosed();
      f.entry().UnloadSectionForms();
      QTRY_VERIFY(!f.data());
    }
    EntryStudy f(true);
    f.WriteSections(flumen::testing::ClosedFive());
    const std::string before = f.Bytes();
    FrmData* form = f.OpenSections(1);
    QVERIFY(form);
    form->close();
    QTRY_VERIFY(!f.data());
    QVERIFY(f.menu->parentWidget()->isVisible());
    QCOMPARE(f.Bytes(), before);
  }

  // Follows the editor through the wait: disabled once the unit editor is up, deaf to keys,
  // enabled again when that one has closed, and gone only when the section forms are unloaded.
  void theSectionEditorWaitsWhileAUnitEditorIsOpen() {
    StubUnitEditor unitEditor;
    EntryStudy f(true);
    FrmData* form = TwoSectionsTyped(f, unitEditor);
    QVERIFY(form);
    form->Cmd_End->click();
    QVERIFY(unitEditor.window);
    QVERIFY(f.data());
    QVERIFY(!form->isEnabled());
    f.Key(Qt::Key_PageUp);  // no key reaches the editor
    // Had the page key got through, section 1 would be shown.
    QCOMPARE(form->Txt_aa->text(), QStringLiteral("2"));
    f.entry().UnitEditorClosed();
    QVERIFY(form->isEnabled());
    f.entry().UnloadSectionForms();
    QTRY_VERIFY(!f.data());
    QVERIFY(f.menu->parentWidget()->isVisible());
  }
};

// Builds the QApplication and runs the slots in the order they are declared.
QTEST_MAIN(SectionEditorTest)
#include "section_editor_test.moc"
