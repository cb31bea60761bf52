// The catalogue of numbered messages; texts are the program's own and are shown exactly as
// listed, blanks included.
#include "common/messages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "common/common_texts.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/units.h"

namespace flumen {
namespace {

// Turns message codes and file statuses into titled boxes, shows them through a presenter and
// hands the answers back as text. A coded message goes from Messages, which beeps first, through
// the table of fixed texts or, when the text needs figures, through MessageFor's switch, and ends
// in ShowCoded, which stores the answer to a question in the report's Answer. Notices without a
// code, among them the file problems, go through ShowNotice, which stores nothing. The style
// number carries buttons, icon and default button together, and MessageBoxSpec takes it apart.
// ScriptedPresenter and PlainTextPresenter stand in for a desktop and keep the boxes they were
// given.
struct Entry {
  int code;
  const char* title;
  std::vector<std::string> lines;
  int style;
};

// Messages whose text is fixed.
const std::vector<Entry>& FixedEntries() {
  // Built on the first call and unchanged afterwards; FindFixed keeps pointers into it, so it must
  // stay const and static. Each style is a sum: 292 is 4 + 32 + 256 (Yes and No, question icon,
  // second button the default), 547 is 3 + 32 + 512 (Yes, No and Cancel, question icon, third
  // button the default).
  static const std::vector<Entry> entries = {
    {1, "  ! !   ΠΡΟΣΟΧΗ : < Θέμα-Τίτλος > της Μελέτης   ! ! ", {"!! Πρέπει - πρώτα - να καταχωρήσετε το < Θέμα-Τίτλο > της Μελέτης !!"}, 16},
    {2, "  ! !   ΠΡΟΣΟΧΗ : Δεν υπάρχουν Γενικά Δεδομένα   ! ! ", {"!! Πρέπει - πρώτα - να καταχωρήσετε τα < Γενικά Δεδομένα > !!"}, 16},
    {3, "  ! !   ΠΡΟΣΟΧΗ : Ελλιπής Καταχώρηση   ! ! ", {"!! ΔΕΝ έχετε καταχωρήσει την Μέση Θερμοκρασία του Υγρού !!"}, 16},
    {4, "  ! !   ΠΡΟΣΟΧΗ : Ελλιπής Καταχώρηση   ! ! ", {"!! ΔΕΝ έχετε καταχωρήσει την Μέση Επιθυμητή Ταχύτητα του Υγρού στους Σωλήνες !!"}, 16},
    {5, "  ! !   ΠΡΟΣΟΧΗ : Ελλιπής Καταχώρηση   ! ! ", {"!! ΔΕΝ έχετε καταχωρήσει τον α/α του Τμήματος με Λέβητα ή Chiller !!"}, 16},
    {6, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", {"!! Το Ονομα του Τμήματος < τροφοδότη > είναι Λάθος !!"}, 16},
    {7, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", {"!! Το Μήκος του Τμήματος ΔΕΝ μπορεί να είναι μηδενικό !!"}, 16},
    {8, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", {"!! Αφού η Διατομή ΔΕΝ είναι τετραγωνική, πρέπει να καθορίσετε την μια Διάσταση !!"}, 16},
    {10, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"             ... ΔΕΝ επιτρέπεται να γίνουν Υπολογισμοί ...             ", "... διότι υπάρχουν Λάθη στις καταχωρήσεις των Ονομάτων των Τμημάτων ...", "                     !! ΔΙΟΡΘΩΣΤΕ ΤΑ ΛΑΘΗ ΑΥΤΑ !!                       "}, 16},
    {11, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"             ... ΔΕΝ επιτρέπεται να γίνουν Υπολογισμοί ...             ", "... διότι πρέπει να ελεγχθούν τα Ονόματα των Τμημάτων των Σωλήνων...", "                 !! ΕΠΙΛΕΞΤΕ < ΔΕΔΟΜΕΝΑ ΤΜΗΜΑΤΩΝ > !!               "}, 16},
    {12, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"             ... ΔΕΝ επιτρέπεται να γίνουν Υπολογισμοί ...             ", "... διότι πρέπει να ελεγχθούν οι καταχωρήσεις των Υδραυλικών Υποδοχέων ...", "                   !! ΕΠΙΛΕΞΤΕ < ΔΕΔΟΜΕΝΑ ΥΠΟΔΟΧΕΩΝ > !!                  "}, 16},
    {20, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", {"... Μέση θερμοκρασία Νερού : 0 [oC] <= θ <= 100 [oC] ..."}, 16},
    {21, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", {"... Μέση Ταχύτητα Νερού στος Σωλήνες : 0 [m/sec] < v <= 4 [m/sec] ..."}, 16},
    {23, " ΟΝΟΜΑΣΙΕΣ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ ", {"... Οι Ονομασίες των Τμημάτων ΔΕΝ δείχνουν να έχουν πρόβλημα ..."}, 64},
    {110, "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ", {"!! Περισσότερες από μια Υποδιαστολές !!"}, 16},
    {120, "  ! !   ΠΡΟΣΟΧΗ : ΔΙΑΓΡΑΦΗ   ! ! ", {"!! Το παρόν Τμήμα Σωλήνος, θα Διαγραφεί !!", "              Είστε Σίγουρος ??             "}, 292},
    {121, "  ! !   ΠΡΟΣΟΧΗ : ΔΙΑΓΡΑΦΗ   ! ! ", {"!! ΔΕΝ έχει νόημα η Διαγραφή του μοναδικού Τμήματος !!", "!!.............. ΔΙΟΡΘΩΣΤΕ ΤΟ ...............!!"}, 16},
    {122, "  ! !   ΠΡΟΣΟΧΗ : ΔΙΑΓΡΑΦΗ   ! ! ", {"!! ΔΕΝ έχει νόημα η Παρεμβολή για ένα και μοναδικό Τμήμα !!"}, 48},
    {130, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"!! Υπάρχουν Δεδομένα που θα χαθούν !!", " Θέλετε να < σωθούν > τα Δεδομένα ?? "}, 547},
    {135, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"... Υπάρχουν - ήδη - Δεδομένα που επεξεργάζεσθε ...", "... τα οποία - όμως - έχουν < σωθεί > σε Αρχείο ...", " ΘΕΛΕΤΕ ΝΑ ΑΝΑΚΑΛΕΣΕΤΕ ΝΕΟ ΑΡΧΕΙΟ ΑΠΟ ΤΟΝ ΔΙΣΚΟ ???"}, 36},
    {139, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"!! ΔΕΝ υπάρχουν Δεδομένα !!"}, 16},
    {140, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"!! ΔΕΝ υπάρχουν Αποτελέσματα !!"}, 16},
    {142, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"      !! ΔΕΝ υπάρχουν Δεδομένα Σωμάτων !!      ", "... Πατήστε το πλήκτρο < Δεδομένα Σωμάτων > ..."}, 16},
    {143, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"     !! ΔΕΝ υπάρχουν Δεδομένα Υποδοχέων !!      ", "... Πατήστε το πλήκτρο < Δεδομένα Υποδοχων > ..."}, 16},
    {150, "  ! !   ΠΡΟΣΟΧΗ    ! ! ", {"!! Ο α/α που καταχωρήσατε, είναι - ΗΔΗ - καταχωρημένος !!"}, 16},
    {190, "  ! !   ΠΡΟΣΟΧΗ   ! ! ", {"!! Εχουν - ήδη - γίνει Υπολογισμοί !!", " Θέλετε να γίνουν Νέοι Υπολογισμοί ?? "}, 35},
    {300, " !! ΠΡΟΒΛΗΜΑ ΜΕ ΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ !! ", {"       ... Το Σύστημα Σωλήνων που έχετε επιλέξει ...        ", "    ... ΔΕΝ ΕΠΑΡΚΕΙ, για την Συνολική Παροχή Υγρού ...      ", "   ... και την Μέση Ταχύτητα Υγρού, που έχετε επιβάλει ...  ", "                                                            "}, 16},
    {301, " !! ΠΡΟΣΟΧΗ !! ", {"   ... Υπάρχουν Αλλαγές στις Διαμέτρους των Σωλήνων ...  ", "      ... οι οποίες επιβάλουν ΝΕΟΥΣ ΥΠΟΛΟΓΙΣΜΟΥΣ ...     ", "                                                         ", "... Πατήστε το πλήκτρο με την ένδειξη < Υπολογισμοί > ..."}, 64},
    {304, " !! ΠΡΟΣΟΧΗ !! ", {"   ... Υπάρχουν Αλλαγές στις Διαμέτρους των Σωλήνων ...  ", "      ... οι οποίες επιβάλουν ΝΕΟΥΣ ΥΠΟΛΟΓΙΣΜΟΥΣ ...     ", "                                                         ", "... Θέλετε να πραγματοποιηθούν οι Υπολογισμοί αυτοί ? ..."}, 547},
    {305, " !! ΠΡΟΣΟΧΗ !! ", {"            ... ΔΕΝ ΕΧΟΥΝ ΓΙΝΕΙ ΥΠΟΛΟΓΙΣΜΟΙ ...          ", "                                                         ", "... Πατήστε το πλήκτρο με την ένδειξη < Υπολογισμοί > ..."}, 64},
    {306, " !! ΠΡΟΣΟΧΗ !! ", {"     ... Με την επιλογή σας < ΝΑ ΜΗ ΓΙΝΟΥΝ ΥΠΟΛΟΓΙΣΜΟΙ > ...     ", "... ΑΚΥΡΩΝΕΤΕ ΟΡΙΣΤΙΚΑ τις αλλαγές Διαμέτρων, που έχετε κάνει ...", "                                                         ", "   ... Επιμένετε στην Ακύρωση αυτή των αλλαγών Διαμέτρων ? ...   "}, 292},
    {307, " !! ΠΡΟΣΟΧΗ !! ", {"           ... Έχουν γίνει ΑΛΛΑΓΕΣ ΔΙΑΜΕΤΡΩΝ και επί τη βάσει αυτών των αλλαγών ....          ", "                             ... ΕΧΟΥΝ ΓΙΝΕΙ ΝΕΟΙ ΥΠΟΛΟΓΙΣΜΟΙ ...                             ", " ", "... Θέλετε να ισχύσουν οι ΝΕΕΣ ΔΙΑΜΕΤΡΟΙ (Ναι), ή να ισχύσουν οι ΠΑΛΑΙΕΣ ΔΙΑΜΕΤΡΟΙ (Όχι) ?? ...", "              ... < Ναι > => ΝΕΕΣ ΔΙΑΜΕΤΡΟΙ .... < Όχι > => ΠΑΛΑΙΕΣ ΔΙΑΜΕΤΡΟΙ ...              "}, 292},
    {401, "... ΠΑΡΑΤΗΡΗΣΗ ...", {"... ΔΕΝ Μπορείτε να κάνετε μαζικές Αλλαγές Διαμέτρων, πριν κλείσετε την Φόρμα Αλλαγής της < τρέχουσας > Διαμέτρου ..."}, 16},
    {402, "... ΠΑΡΑΤΗΡΗΣΗ : Υπολογισμός Αντλίας Χειμώνα ...", {"... ΔΕΝ Μπορείτε να Αλλάξετε μία προεπιλεγμένη Διάμετρο ..."}, 16},
    {403, "... ΠΑΡΑΤΗΡΗΣΗ : Υπολογισμός Αντλίας Χειμώνα ...", {"... Πρέπει - οπωσδήποτε - να έχουν γίνει Υπολογισμοί για Καλοκαίρι ..."}, 16},
    {405, "... ΠΑΡΑΤΗΡΗΣΗ : Υπολογισμός Αντλίας Χειμώνα ...", {"... Αποδεκτή Μέση Θερμοκρασία Νερού, μεταξύ 30 και 100 [°C] ..."}, 16},
    {406, " !! ΠΡΟΣΟΧΗ !! ", {"... ΔΕΝ έχετε επιλέξει < ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ > ..."}, 16},
    {2003, "!! ΠΡΟΣΟΧΗ !!", {".... Πρέπει ΟΠΩΣΔΗΠΟΤΕ και ΑΜΕΣΑ, να ελέγξετε τα < Δεδομένα Σωμάτων > ..."}, 16},
    {2005, "!! ΠΡΟΣΟΧΗ !!", {".... ΔΕΝ έχετε καθορίσει τα χαρακτηριστικά του < ρέοντος μέσου > ..."}, 16},
  };
  return entries;
}

// Null means the code has no fixed text, which sends MessageFor on to the texts it builds from the
// state.
const Entry* FindFixed(int code) {
  static const std::map<int, const Entry*> index = [] {
    std::map<int, const Entry*> m;
    // A code listed twice would silently keep the later entry, so codes in the table must be
    // unique.
    for (const Entry& e : FixedEntries()) m[e.code] = &e;
    return m;
  }();
  auto it = index.find(code);
  return it == index.end() ? nullptr : it->second;
}

// Ok has no answer text and gives an empty string, the same value Messages returns for a box that
// asks nothing.
std::string ReplyText(MessageReply reply) {
  switch (reply) {
    case MessageReply::Yes: return answer::kYes;
    case MessageReply::No: return answer::kNo;
    case MessageReply::Cancel: return answer::kCancel;
    case MessageReply::Ok: break;
  }
  return "";
}


}  // namespace

// The low three bits hold the button set: 292 & 7 is 4, 547 & 7 is 3. Values without a case here,
// such as 0, show a single OK button.
MessageButtons MessageBoxSpec::buttons() const {
  switch (style & 7) {
    case 3: return MessageButtons::YesNoCancel;
    case 4: return MessageButtons::YesNo;
    default: return MessageButtons::Ok;
  }
}

// Bits 4 to 6 are compared as one value, not tested singly, because 48 contains the bits of both
// 16 and 32. For 547 the mask leaves 32, the question icon.
MessageIcon MessageBoxSpec::icon() const {
  switch (style & 0x70) {
    case 16: return MessageIcon::Critical;
    case 32: return MessageIcon::Question;
    case 48: return MessageIcon::Exclamation;
    case 64: return MessageIcon::Information;
    default: return MessageIcon::None;
  }
}

MessageReply MessageBoxSpec::defaultReply() const {
  // Bits 8 and 9 hold the position: 35 gives 0 (Yes), 292 gives 1 (No), 547 gives 2 (Cancel).
  int which = (style >> 8) & 3;  // 0 first, 1 second, 2 third button
  // A default past the buttons shown is the first button: the winter form's save question
  // (548, a third-button default on Yes and No) keeps the values Enter confirms.
  switch (buttons()) {
    case MessageButtons::Ok: return MessageReply::Ok;
    case MessageButtons::YesNo: return which == 1 ? MessageReply::No : MessageReply::Yes;
    case MessageButtons::YesNoCancel:
      return which == 0 ? MessageReply::Yes : which == 1 ? MessageReply::No : MessageReply::Cancel;
  }
  return MessageReply::Ok;
}

// The last line gets its carriage return too, so {"a", "b"} becomes "a\rb\r" and an empty list
// stays empty text. PlainTextPresenter later turns these into line feeds.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  return text;
}

// Needs no study at all, which is why the Messages overload for plain report channels can use it
// on its own.
std::optional<MessageBoxSpec> FixedMessageFor(int code) {
  const Entry* e = FindFixed(code);
  if (!e) return std::nullopt;
  MessageBoxSpec message;
  message.code = code;
  message.title = e->title;
  message.text = JoinLines(e->lines);
  message.style = e->style;
  return message;
}

// Adds the section being edited, without which the kSectionFlow message can't be built, and leaves
// the rest to the overload below.
std::optional<MessageBoxSpec> MessageFor(const StudyState& state, int code) {
  return MessageFor(static_cast<const CalculationState&>(state), code, &state.SectionRec);
}

// The fixed table is asked first, so a case added to the switch for a code that is also in the
// table would never run. An empty result means there is nothing to show: the code is unknown, or
// it is kSectionFlow with a null editedSection.
std::optional<MessageBoxSpec> MessageFor(const CalculationState& state, int code, const SectionRecord* editedSection) {
  if (std::optional<MessageBoxSpec> fixed = FixedMessageFor(code)) return fixed;
  MessageBoxSpec message;
  message.code = code;
  // The starting style for the cases below; those that only inform replace it with kOkInformation.
  message.style = box::kOkCritical;
  switch (code) {
    case msg::kCriticalCircuit: {
      message.title = "... ΔΥΣΜΕΝΕΣΤΕΡΟΣ ΚΛΑΔΟΣ ΤΟΥ ΔΙΚΤΥΟΥ ...";
      const std::string& c = state.CriticalCircuit;
      size_t first = c.find_first_not_of(' ');
      size_t last = c.find_last_not_of(' ');
      // Only blanks at the two ends go: "  1-2-3 " has first 2 and last 6, so 5 characters are
      // kept. A circuit that is empty or all blanks gives npos, and substr from there would throw,
      // hence the separate empty text.
      message.text = JoinLines({first == std::string::npos ? "" : c.substr(first, last - first + 1)});
      message.style = box::kOkInformation;
      return message;
    }
    case msg::kSectionLimit:
      message.title = "... ΛΑΝΘΑΣΜΕΝΗ ΚΑΤΑΧΩΡΗΣΗ ...";
      // The only message whose line has no carriage return after it.
      message.text = "... Μπορείτε να καταχωρήσετε α/α Τμήματος, μέχρι τον Αριθμό < " +
                  NumberToText(state, state.SectionCount) + " > ...";
      return message;
    case msg::kNoUnits:
      message.title = common_text::kWarningTitle;
      // An open system is told that its outlets are missing, a closed one that its heating or
      // cooling units are.
      message.text = JoinLines({state.IsOpenSystem ? "!! ΔΕΝ υπάρχουν Δεδομένα για τους Υποδοχείς !!"
                                                : "!! ΔΕΝ υπάρχουν Δεδομένα για τα Σώματα !!"});
      return message;
    case msg::kSectionFlow:
      if (!editedSection) return std::nullopt;
      message.title = " ΠΑΡΟΧΗ ΥΓΡΟΥ, ΣΤΟ ΤΡΕΧΟΝ ΤΜΗΜΑ, με α/α : " + NumberToText(state, state.CurrentSection);
      // The division turns litres into the m³ of the label, so a flow of 12340 shows as "12,3"
      // under Greek settings. FormatNumber also groups the thousands here, unlike NumberToText in
      // the title.
      message.text = JoinLines({"... Η Παροχή του Υγρού, στο Τρέχον Τμήμα, είναι : " +
                             FormatNumber(state, editedSection->WaterFlow / kLitresPerM3, 1) + " [m³/h] ..."});
      message.style = box::kOkInformation;
      return message;
    case msg::kUnenteredBranch:
      message.title = "!! ΠΡΟΣΟΧΗ !!";
      message.text = JoinLines({".... Κάποιος, ή κάποιοι Κλάδοι (Τμήματα Σωλήνων), ΔΕΝ ΕΧΟΥΝ ΚΑΤΑΧΩΡΗΘΕΙ ...",
                             ".... Πιθανός μη καταχωρηθείς Κλάδος, στην περιοχή του < Κόμβου Νο : " +
                                 std::to_string(state.StatusCode) + " > ..."});
      return message;
    default:
      return std::nullopt;
  }
}

void DoubleBeep(MessagePresenter& presenter) {
  presenter.Beep();
  presenter.Beep();
}

namespace {

// Shows the box and decides what the caller learns from it. Answer changes only for a question or
// for kPipeTableShort; after any other box, or when there is no message, it still holds what an
// earlier question left there, while the returned text is empty.
std::string ShowCoded(ReportChannels& report, MessagePresenter& presenter, int code,
                      const std::optional<MessageBoxSpec>& message) {
  if (!message) return "";
  MessageReply reply = presenter.Show(*message);
  // Must come before the isQuestion test: this box has only an OK button, so its reply says
  // nothing and the "NO" is set here whatever was pressed.
  if (code == msg::kPipeTableShort) {
    // The capacity check's callers read "NO" as "stop".
    report.Answer = answer::kNo;
    return report.Answer;
  }
  if (!message->isQuestion()) return "";
  report.Answer = ReplyText(reply);
  return report.Answer;
}

}  // namespace

// The beeps come before the lookup, so a code without a message is still heard although no box
// appears. The state serves twice, as the source of the figures and as the channels that receive
// the answer.
std::string Messages(StudyState& state, MessagePresenter& presenter, int code) {
  DoubleBeep(presenter);
  return ShowCoded(state, presenter, code, MessageFor(state, code));
}

// Names no edited section, which the kSectionFlow message depends on; the other built messages
// take what they need from the state itself.
std::string Messages(CalculationState& state, MessagePresenter& presenter, int code) {
  DoubleBeep(presenter);
  return ShowCoded(state, presenter, code, MessageFor(state, code));
}

// Knows the fixed texts only. Codes whose text is built from a state, such as kSectionLimit, show
// no box here and return empty text.
std::string Messages(ReportChannels& report, MessagePresenter& presenter, int code) {
  DoubleBeep(presenter);
  return ShowCoded(report, presenter, code, FixedMessageFor(code));
}

// Sets no code, so ScriptedPresenter::Codes lists such a box as 0. There is no beep and no stored
// Answer; the returned text is the caller's only way to the reply.
std::string ShowNotice(MessagePresenter& presenter, const std::string& title, const std::string& text, int style) {
  MessageBoxSpec message;
  message.title = title;
  message.text = text;
  message.style = style;
  MessageReply reply = presenter.Show(message);
  return message.isQuestion() ? ReplyText(reply) : "";
}

// One box for the whole batch: the heading, a line with the bare name of each file, then the
// folder. The folder is taken from the first file alone, so the files passed together should share
// one.
void ShowFilesWritten(MessagePresenter& presenter, const std::string& title, const std::string& what,
                      const std::vector<std::filesystem::path>& files) {
  // Also protects files.front() below, which must not be called on an empty list.
  if (files.empty()) return;
  std::vector<std::string> lines{what};
  for (const std::filesystem::path& file : files) lines.push_back("< " + file.filename().string() + " >");
  lines.push_back("Φάκελος : < " + files.front().parent_path().string() + " >");
  ShowNotice(presenter, title, JoinLines(lines), box::kOkInformation);
}

// Gives one line without a carriage return; the caller adds it with JoinLines. Ok gives empty
// text. The WriteFailed wording names no cause, so ReportWriteProblem uses WriteProblemText for
// that status instead.
std::string FileProblemText(FileStatus status, const std::string& fileName) {
  std::string what;
  switch (status) {
    case FileStatus::Ok: return "";
    case FileStatus::Missing: what = "!! Το Αρχείο < " + fileName + " > ΔΕΝ βρέθηκε !!"; break;
    case FileStatus::BadLength:
      what = "!! Το Αρχείο < " + fileName + " > είναι κατεστραμμένο : το μήκος του ΔΕΝ αντιστοιχεί σε ακέραιο αριθμό εγγραφών !!";
      break;
    case FileStatus::ReadFailed: what = "!! Το Αρχείο < " + fileName + " > ΔΕΝ μπορεί να διαβαστεί !!"; break;
    case FileStatus::WriteFailed:
      what = "!! Το Αρχείο < " + fileName + " > ΔΕΝ μπορεί να γραφτεί : το προηγούμενο περιεχόμενό του παραμένει !!";
      break;
    case FileStatus::CompletedAtNextOpen:
      what = "!! Το Αρχείο < " + fileName +
             " > ΔΕΝ μπορεί να γραφτεί τώρα : τα νέα Αρχεία θα ολοκληρωθούν την επόμενη φορά που θα ανοιχτεί ο Φάκελός τους !!";
      break;
    case FileStatus::RestoredAtNextOpen:
      what = "!! Το Αρχείο < " + fileName +
             " > ΔΕΝ μπορεί να γραφτεί : το προηγούμενο περιεχόμενό του θα επανέλθει την επόμενη φορά που θα ανοιχτεί ο Φάκελός του !!";
      break;
    case FileStatus::NoSuchRecord:
      what = "!! Η εγγραφή που ζητήθηκε ΔΕΝ υπάρχει στο Αρχείο < " + fileName + " > !!";
      break;
    case FileStatus::TooLarge:
      what = "!! Το Αρχείο < " + fileName + " > είναι κατεστραμμένο : είναι μεγαλύτερο από όσο επιτρέπει η μορφή του !!";
      break;
  }
  return what;
}

// Silent for Ok, so a caller can pass on the status of an operation without testing it first.
void ReportFileProblem(MessagePresenter& presenter, FileStatus status, const std::string& fileName) {
  if (status == FileStatus::Ok) return;
  ShowNotice(presenter, common_text::kWarningTitle, JoinLines({FileProblemText(status, fileName)}), box::kOkCritical);
}

// Looks for the cause by examining the disk after the write has failed, so it describes the folder
// as it is now and not the error the write itself met. The checks run from the outside in: folder
// missing, not a folder, a folder under the file's own name, no permission. When none of them
// explains the failure the cause stays empty.
std::string WriteProblemText(const std::filesystem::path& file, const std::string& named) {
  namespace text = common_text;
  // A bare name such as "a.dat" has no parent path; the current folder is examined instead, as
  // stat fails on an empty path.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  struct stat info {};
  std::string cause;
  // lstat looks at the name itself, so a symbolic link counts as present even when its target is
  // gone, and a link to a folder is not taken for a folder.
  const bool fileThere = ::lstat(file.c_str(), &info) == 0;
  // Has to be worked out before the next call, which overwrites info with the data of the parent
  // folder.
  const bool folderAtName = fileThere && S_ISDIR(info.st_mode);
  if (::stat(folder.c_str(), &info) != 0) {
    // ENOTDIR means that an earlier part of the path is not a folder. Other errors, such as a
    // parent that may not be searched, don't prove the folder missing and leave the cause empty.
    if (errno == ENOENT || errno == ENOTDIR) cause = text::FolderMissingCause(folder.string());
  } else if (!S_ISDIR(info.st_mode)) {
    cause = text::NotAFolderCause(folder.string());
  } else if (folderAtName) {
    cause = text::kFolderAtNameCause;
  } else {
    cause = FolderNotWritableCause(folder).value_or("");
  }
  // The last argument is true only when something other than a folder already has the file's name.
  return text::FileNotWrittenLine(named, cause, fileThere && !folderAtName);
}

// Creating a file in a folder takes both write and search permission, so both are asked for. An
// empty result doesn't prove the folder writable: it also covers failures other than a read-only
// file system or a refused permission.
std::optional<std::string> FolderNotWritableCause(const std::filesystem::path& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return std::nullopt;
  if (errno == EROFS) return common_text::ReadOnlyFolderCause(folder.string());
  if (errno == EACCES || errno == EPERM) return common_text::NoWritePermissionCause(folder.string());
  return std::nullopt;
}

// Only WriteFailed is worth a search for its cause; other statuses, Ok included, go to
// ReportFileProblem. The full path is needed for the search, while the text names the file without
// its folder.
void ReportWriteProblem(MessagePresenter& presenter, FileStatus status, const std::filesystem::path& file) {
  if (status != FileStatus::WriteFailed) return ReportFileProblem(presenter, status, file.filename().string());
  ShowNotice(presenter, common_text::kWarningTitle, JoinLines({WriteProblemText(file, file.filename().string())}),
             box::kOkCritical);
}

// Records each box before anything else, so shown is complete whether or not a reply was scripted.
// Replies are used up in order and by questions only; an OK box takes none from the queue.
MessageReply ScriptedPresenter::Show(const MessageBoxSpec& box) {
  shown.push_back(box);
  if (!box.isQuestion()) return MessageReply::Ok;
  if (replies_.empty()) {
    // A question beyond the script gets its default button, No for style 292, and is counted so
    // that the caller can notice it.
    ++unscripted;
    return box.defaultReply();
  }
  MessageReply reply = replies_.front();
  replies_.pop_front();
  return reply;
}

// Boxes without a code are kept as 0, so each position matches the same position in shown.
std::vector<int> ScriptedPresenter::Codes() const {
  std::vector<int> codes;
  for (const MessageBoxSpec& b : shown) codes.push_back(b.code.value_or(0));
  return codes;
}

// Writes the box as text and gives every question the same answer_. The carriage returns are
// replaced in a copy, so the box kept in shown_ has its text unchanged.
MessageReply PlainTextPresenter::Show(const MessageBoxSpec& box) {
  shown_.push_back(box);
  std::string text = box.text;
  std::replace(text.begin(), text.end(), '\r', '\n');
  std::string said = box.title + "\n" + text;
  // The kSectionLimit text has no line end of its own; without this the reply or the next output
  // would run on in the same line.
  if (!text.empty() && text.back() != '\n') said += '\n';
  if (!box.isQuestion()) {
    out_(said);
    return MessageReply::Ok;
  }
  // Indexed by the numeric value of MessageReply, so the order here must follow that enum, and a
  // reply added there needs its text here.
  static const char* const kReplies[] = {"OK", "ΝΑΙ", "ΟΧΙ", "ΑΚΥΡΟ"};
  said = said + "-> " + kReplies[static_cast<int>(answer_)] + "\n";
  out_(said);
  return answer_;
}

}  // namespace flumen
