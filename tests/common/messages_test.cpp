// The numbered messages: every code's box, the answers they leave and the numbers they carry.
#include <gtest/gtest.h>


#include "common/locale_numbers.h"
#include "common/messages.h"

namespace flumen {
namespace {

// Checks the numbered message boxes from code to reply: a code and the study state give a box, a
// presenter shows it, and the reply to a question comes back as a word that is also left in the
// state's Answer. The table drives the checks that run through the codes, while separate tests pin
// exact texts, the values filled in from the state, and the cases where Answer must stay as it
// was. A scripted presenter records boxes and beeps and plays back queued replies; the plain text
// one writes the box out and replies as it was built to. The tests share no state or presenter.
struct BoxCase {
  int code;
  // One number adds up the buttons, the icon and the default button: 547 is 3 (yes, no, cancel) +
  // 32 (question icon) + 512 (third button is the default). A bare 16, 48 or 64 is an icon with
  // the OK button alone.
  int style;
  const char* title;
  // Counts the carriage returns in the text, not the visible lines: code 400 has one line of text
  // without a final return and so stands at 0.
  int lines;
};

// Every code of the catalogue with its title, box style and number of lines.
const BoxCase kEveryCode[] = {
    {1, 16, "  ! !   ΠΡΟΣΟΧΗ : < Θέμα-Τίτλος > της Μελέτης   ! ! ", 1},
    {2, 16, "  ! !   ΠΡΟΣΟΧΗ : Δεν υπάρχουν Γενικά Δεδομένα   ! ! ", 1},
    {3, 16, "  ! !   ΠΡΟΣΟΧΗ : Ελλιπής Καταχώρηση   ! ! ", 1},
    {4, 16, "  ! !   ΠΡΟΣΟΧΗ : Ελλιπής Καταχώρηση   ! ! ", 1},
    {5, 16, "  ! !   ΠΡΟΣΟΧΗ : Ελλιπής Καταχώρηση   ! ! ", 1},
    {6, 16, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", 1},
    {7, 16, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", 1},
    {8, 16, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", 1},
    {10, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 3},
    {11, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 3},
    {12, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 3},
    {20, 16, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", 1},
    {21, 16, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", 1},
    {23, 64, " ΟΝΟΜΑΣΙΕΣ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ ", 1},
    {110, 16, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", 1},
    {120, 292, "  ! !   ΠΡΟΣΟΧΗ : ΔΙΑΓΡΑΦΗ   ! ! ", 2},
    {121, 16, "  ! !   ΠΡΟΣΟΧΗ : ΔΙΑΓΡΑΦΗ   ! ! ", 2},
    {122, 48, "  ! !   ΠΡΟΣΟΧΗ : ΔΙΑΓΡΑΦΗ   ! ! ", 1},
    {130, 547, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 2},
    {135, 36, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 3},
    {139, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 1},
    {140, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 1},
    {142, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 2},
    {143, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 2},
    {150, 16, "  ! !   ΠΡΟΣΟΧΗ    ! ! ", 1},
    {190, 35, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 2},
    {300, 16, " !! ΠΡΟΒΛΗΜΑ ΜΕ ΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ !! ", 4},
    {301, 64, " !! ΠΡΟΣΟΧΗ !! ", 4},
    {302, 64, "... ΔΥΣΜΕΝΕΣΤΕΡΟΣ ΚΛΑΔΟΣ ΤΟΥ ΔΙΚΤΥΟΥ ...", 1},
    {304, 547, " !! ΠΡΟΣΟΧΗ !! ", 4},
    {305, 64, " !! ΠΡΟΣΟΧΗ !! ", 3},
    {306, 292, " !! ΠΡΟΣΟΧΗ !! ", 4},
    {307, 292, " !! ΠΡΟΣΟΧΗ !! ", 5},
    {400, 16, "... ΛΑΝΘΑΣΜΕΝΗ ΚΑΤΑΧΩΡΗΣΗ ...", 0},
    {401, 16, "... ΠΑΡΑΤΗΡΗΣΗ ...", 1},
    {402, 16, "... ΠΑΡΑΤΗΡΗΣΗ : Υπολογισμός Αντλίας Χειμώνα ...", 1},
    {403, 16, "... ΠΑΡΑΤΗΡΗΣΗ : Υπολογισμός Αντλίας Χειμώνα ...", 1},
    {405, 16, "... ΠΑΡΑΤΗΡΗΣΗ : Υπολογισμός Αντλίας Χειμώνα ...", 1},
    {406, 16, " !! ΠΡΟΣΟΧΗ !! ", 1},
    {407, 16, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", 1},
    {1000, 64, " ΠΑΡΟΧΗ ΥΓΡΟΥ, ΣΤΟ ΤΡΕΧΟΝ ΤΜΗΜΑ, με α/α : 0", 1},
    {2003, 16, "!! ΠΡΟΣΟΧΗ !!", 1},
    {2004, 16, "!! ΠΡΟΣΟΧΗ !!", 2},
    {2005, 16, "!! ΠΡΟΣΟΧΗ !!", 1},
};

int CarriageReturns(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\r')); }

TEST(Messages, EveryCodeShowsItsBoxAfterTwoBeeps) {
  for (const BoxCase& c : kEveryCode) {
    // A fresh state leaves the carried numbers at their defaults, which is why the title wanted
    // for code 1000 ends in section 0.
    StudyState state;
    ScriptedPresenter presenter;
    Messages(state, presenter, c.code);
    // Stops the test here when no box came, since the next line reads the first element.
    ASSERT_EQ(presenter.shown.size(), 1u) << c.code;
    const MessageBoxSpec& box = presenter.shown[0];
    EXPECT_EQ(box.code, c.code);
    EXPECT_EQ(box.title, c.title) << c.code;
    EXPECT_EQ(box.style, c.style) << c.code;
    EXPECT_EQ(CarriageReturns(box.text), c.lines) << c.code;
    // Lines are parted by a carriage return alone; a line feed slipped into a text would go
    // unnoticed by the line count above.
    EXPECT_EQ(box.text.find('\n'), std::string::npos) << c.code;
    EXPECT_EQ(presenter.beeps, 2) << c.code;
  }
}

TEST(Messages, TextsAreExactBlanksIncluded) {
  StudyState state;
  EXPECT_EQ(MessageFor(state, 130)->text,
            "!! Υπάρχουν Δεδομένα που θα χαθούν !!\r Θέλετε να < σωθούν > τα Δεδομένα ?? \r");
  // The last of the four lines is 60 blanks and a return, so trimming the text would change both
  // this comparison and the line count in the table.
  EXPECT_EQ(MessageFor(state, 300)->text,
            "       ... Το Σύστημα Σωλήνων που έχετε επιλέξει ...        \r"
            "    ... ΔΕΝ ΕΠΑΡΚΕΙ, για την Συνολική Παροχή Υγρού ...      \r"
            "   ... και την Μέση Ταχύτητα Υγρού, που έχετε επιβάλει ...  \r" +
                std::string(60, ' ') + "\r");
  EXPECT_TRUE(MessageFor(state, 307)->text.starts_with("           ... Έχουν γίνει ΑΛΛΑΓΕΣ ΔΙΑΜΕΤΡΩΝ"));
  EXPECT_EQ(MessageFor(state, 10)->text,
            "             ... ΔΕΝ επιτρέπεται να γίνουν Υπολογισμοί ...             \r"
            "... διότι υπάρχουν Λάθη στις καταχωρήσεις των Ονομάτων των Τμημάτων ...\r"
            "                     !! ΔΙΟΡΘΩΣΤΕ ΤΑ ΛΑΘΗ ΑΥΤΑ !!                       \r");
}

// The boxes' buttons read Ναι / Όχι / Άκυρο, so a text that names a button names it so.
TEST(Messages, TextsNameTheButtonsAsTheBoxShowsThem) {
  for (const BoxCase& c : kEveryCode) {
    // The text is copied because the state passed in is a temporary that ends with this statement.
    const std::string text = MessageFor(StudyState(), c.code)->text;
    // "No" is looked for only with a blank or a bracket after it, so that a longer word beginning
    // with the same letters does not count as a button's name.
    for (const char* english : {"Yes", "No ", "No)", "Cancel", "OK"}) EXPECT_EQ(text.find(english), std::string::npos) << c.code;
  }
  EXPECT_NE(MessageFor(StudyState(), 307)->text.find("... < Ναι > => ΝΕΕΣ ΔΙΑΜΕΤΡΟΙ .... < Όχι > => ΠΑΛΑΙΕΣ ΔΙΑΜΕΤΡΟΙ ..."),
            std::string::npos);
}

TEST(Messages, QuestionsLeaveAndReturnTheirAnswer) {
  struct Case {
    int code;
    MessageReply reply;
    const char* answer;
  } cases[] = {{130, MessageReply::Cancel, "CANCEL"}, {130, MessageReply::Yes, "YES"}, {120, MessageReply::No, "NO"},
               {190, MessageReply::No, "NO"},         {307, MessageReply::Yes, "YES"}, {135, MessageReply::Yes, "YES"}};
  for (const Case& c : cases) {
    StudyState state;
    ScriptedPresenter presenter;
    // The reply has to be queued before the call, which shows the box and takes its answer in one
    // go.
    presenter.Queue(c.reply);
    EXPECT_EQ(Messages(state, presenter, c.code), c.answer);
    // The same word must be returned and stored; with a new state for each case, an answer left by
    // the case before cannot pass for this one.
    EXPECT_EQ(state.Answer, c.answer);
  }
}

TEST(Messages, PlainBoxesLeaveTheAnswerAlone) {
  StudyState state;
  // Set beforehand so that clearing or overwriting the answer would show; an empty one would hide
  // a clearing.
  state.Answer = "YES";
  ScriptedPresenter presenter;
  EXPECT_EQ(Messages(state, presenter, 139), "");
  EXPECT_EQ(state.Answer, "YES");
}

TEST(Messages, Code300AlwaysAnswersNo) {
  StudyState state;
  ScriptedPresenter presenter;
  // Nothing is queued and the box has only an OK button (style 16), so NO comes from the code
  // itself and not from a reply.
  EXPECT_EQ(Messages(state, presenter, 300), "NO");
  EXPECT_EQ(state.Answer, "NO");
}

TEST(Messages, CodesWithoutAnEntryOnlyBeep) {
  // Gaps beside real codes (9 and 13), zero, a large number and a negative one: the two beeps
  // still sound, but no box is shown and the earlier answer stays.
  for (int code : {13, 0, 9, 999, -1}) {
    StudyState state;
    state.Answer = "YES";
    ScriptedPresenter presenter;
    EXPECT_EQ(Messages(state, presenter, code), "");
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(presenter.beeps, 2);
    EXPECT_EQ(state.Answer, "YES");
  }
}

TEST(Messages, NumbersCarriedInTheTexts) {
  StudyState state;
  // Greek separators, needed for the flow further down to be written with a comma.
  DetectSeparators(state, "2.500,0");
  state.StatusCode = 17;
  EXPECT_EQ(MessageFor(state, 2004)->text,
            ".... Κάποιος, ή κάποιοι Κλάδοι (Τμήματα Σωλήνων), ΔΕΝ ΕΧΟΥΝ ΚΑΤΑΧΩΡΗΘΕΙ ...\r"
            ".... Πιθανός μη καταχωρηθείς Κλάδος, στην περιοχή του < Κόμβου Νο : 17 > ...\r");
  state.SectionCount = 12;
  EXPECT_EQ(MessageFor(state, 400)->text, "... Μπορείτε να καταχωρήσετε α/α Τμήματος, μέχρι τον Αριθμό < 12 > ...");
  state.CurrentSection = 4;
  // The text shows a thousandth of the stored flow: 2500 becomes 2,5 m³/h.
  state.SectionRec.WaterFlow = 2500;
  auto flow = MessageFor(state, 1000);
  EXPECT_EQ(flow->title, " ΠΑΡΟΧΗ ΥΓΡΟΥ, ΣΤΟ ΤΡΕΧΟΝ ΤΜΗΜΑ, με α/α : 4");
  EXPECT_EQ(flow->text, "... Η Παροχή του Υγρού, στο Τρέχον Τμήμα, είναι : 2,5 [m³/h] ...\r");
  // Only the outer blanks are dropped; the double blanks between the section numbers stay.
  state.CriticalCircuit = "   1-  2-  5-   ";
  EXPECT_EQ(MessageFor(state, 302)->text, "1-  2-  5-\r");
  state.IsOpenSystem = true;
  EXPECT_EQ(MessageFor(state, 407)->text, "!! ΔΕΝ υπάρχουν Δεδομένα για τους Υποδοχείς !!\r");
  // Cleared before the other flag is set, so that just one system type is on when the wording is
  // chosen.
  state.IsOpenSystem = false;
  state.IsClosedSystem = true;
  EXPECT_EQ(MessageFor(state, 407)->text, "!! ΔΕΝ υπάρχουν Δεδομένα για τα Σώματα !!\r");
}

TEST(MessageBoxSpec, StylesDecodeToButtonsIconsAndDefaults) {
  MessageBoxSpec b;
  // 292 is 4 (yes and no) + 32 (question icon) + 256 (second button is the default), hence No.
  b.style = 292;
  EXPECT_EQ(b.buttons(), MessageButtons::YesNo);
  EXPECT_EQ(b.icon(), MessageIcon::Question);
  EXPECT_EQ(b.defaultReply(), MessageReply::No);
  b.style = 547;
  EXPECT_EQ(b.buttons(), MessageButtons::YesNoCancel);
  EXPECT_EQ(b.defaultReply(), MessageReply::Cancel);
  b.style = 35;
  // 35 is 3 + 32 with nothing added for a default, so the first button, Yes, is taken.
  EXPECT_EQ(b.defaultReply(), MessageReply::Yes);
  b.style = 548;  // a third-button default with two buttons: the first
  EXPECT_EQ(b.buttons(), MessageButtons::YesNo);
  EXPECT_EQ(b.defaultReply(), MessageReply::Yes);
  b.style = 48;
  EXPECT_EQ(b.icon(), MessageIcon::Exclamation);
  EXPECT_FALSE(b.isQuestion());
}

TEST(PlainTextPresenter, WritesTheBoxAndAnswersAsTold) {
  std::string out;
  PlainTextPresenter presenter([&](std::string_view text) { out += text; }, MessageReply::Yes);
  StudyState state;
  EXPECT_EQ(Messages(state, presenter, 190), "YES");
  EXPECT_NE(out.find("Θέλετε να γίνουν Νέοι Υπολογισμοί ??"), std::string::npos);
  // The returns that end the lines of a box must not reach the output, where line feeds take their
  // place.
  EXPECT_EQ(out.find('\r'), std::string::npos);
}

// Each box is one piece of text: its title, its lines ending in a line break (none added to a
// box without text), and the answer given to a question.
TEST(PlainTextPresenter, WritesEachBoxAsOneWholePiece) {
  struct Case {
    std::string text;
    // Decides whether the given answer counts: an OK box replies Ok and writes no answer line,
    // even when built with Yes or No.
    int style;
    MessageReply answer;
    std::string said;
    MessageReply reply;
  };
  const std::vector<Case> cases = {
      {"Α\rΒ\r", box::kOkCritical, MessageReply::Yes, "Τίτλος\nΑ\nΒ\n", MessageReply::Ok},
      {"Α\rΒ", box::kOkInformation, MessageReply::No, "Τίτλος\nΑ\nΒ\n", MessageReply::Ok},
      {"", box::kOkExclamation, MessageReply::Yes, "Τίτλος\n", MessageReply::Ok},
      {"Α;\r", box::kYesNoYes, MessageReply::Yes, "Τίτλος\nΑ;\n-> ΝΑΙ\n", MessageReply::Yes},
      {"Α;", box::kYesNoCancelCancel, MessageReply::Cancel, "Τίτλος\nΑ;\n-> ΑΚΥΡΟ\n", MessageReply::Cancel},
      {"", box::kYesNoNo, MessageReply::No, "Τίτλος\n-> ΟΧΙ\n", MessageReply::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::vector<std::string> pieces;
    // Each call of the writer adds one element, so a box written in two calls would give two
    // pieces and fail the comparison below.
    PlainTextPresenter presenter([&](std::string_view text) { pieces.emplace_back(text); }, c.answer);
    MessageBoxSpec box;
    box.title = "Τίτλος";
    box.text = c.text;
    box.style = c.style;
    EXPECT_EQ(presenter.Show(box), c.reply);
    EXPECT_EQ(pieces, std::vector<std::string>{c.said});
    ASSERT_EQ(presenter.shown().size(), 1u);
    // The record keeps the text as it was given, carriage returns included, unlike the written
    // piece.
    EXPECT_EQ(presenter.shown().front().text, c.text);
  }
}

TEST(ReportFileProblem, NamesTheFile) {
  ScriptedPresenter presenter;
  ReportFileProblem(presenter, FileStatus::BadLength, "DATARES.TMP");
  // An Ok status shows nothing, so the two calls leave a single box.
  ReportFileProblem(presenter, FileStatus::Ok, "DATARES.TMP");
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("< DATARES.TMP >"), std::string::npos);
  // A file problem has no number in the catalogue, so its box carries no code.
  EXPECT_FALSE(presenter.shown[0].code.has_value());
}

}  // namespace
}  // namespace flumen
