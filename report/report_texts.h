// The reports' own texts, beside the numbered catalogue (common/messages.cpp): the titles and
// lines of the boxes the report run, the print database, the author register and the painting
// show without a number.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::report_text {

using common_text::kWarningTitle;
using common_text::kProgramName;

// --- The author register --------------------------------------------------------------------

inline std::string RegisterFileLine(const std::string& file, const std::string& what) {
  // The name goes between < and >, and the fragment follows as the verb phrase of the sentence.
  // With kRegisterMissing the line ends "> ΔΕΝ βρέθηκε !!". A fragment therefore carries no marks
  // of its own, and its adjectives are neuter, to agree with Αρχείο.
  return "!! Το Αρχείο Ονομάτων Μελετητών < " + file + " > " + what + " !!";
}
// inline makes this one object for the whole program; a plain const string in a header would be a
// separate copy in every file that includes it.
inline const std::string kRenewRegisterLine = "... Μετονομάστε ή διαγράψτε το Αρχείο, για να δημιουργηθεί νέο ...";
// From here to kRegisterNotWritten the texts are fragments for RegisterFileLine, not whole lines.
inline const std::string kRegisterMissing = "ΔΕΝ βρέθηκε";
inline const std::string kRegisterEmpty = "είναι κενό : ΔΕΝ περιέχει κανένα Όνομα";
// One text covers both an older layout and a foreign file; damage has its own fragment below.
inline const std::string kRegisterNotRecognised =
    "ΔΕΝ είναι της μορφής που διαβάζει το Πρόγραμμα (παλαιότερη μορφή ή άλλο Αρχείο)";
inline const std::string kRegisterDamaged = "είναι κατεστραμμένο";
inline const std::string kRegisterNotRead = "ΔΕΝ μπορεί να διαβαστεί";
// The wording promises that the old content is still there, so it fits only a failed write that
// left the file untouched.
inline const std::string kRegisterNotWritten = "ΔΕΝ μπορεί να γραφτεί : το προηγούμενο περιεχόμενό του παραμένει";
// A whole line with its own marks; passed through RegisterFileLine it would get them twice.
inline const std::string kPasswordNotStoredLine =
    "!! Το Password ΔΕΝ μπορεί να αποθηκευτεί : το Αρχείο Ονομάτων Μελετητών παραμένει όπως ήταν !!";
inline const std::string kEmptyNameLine = "... Το Όνομα του Μελετητή ΔΕΝ μπορεί να είναι κενό ...";
inline std::string NameTooLongLine(size_t most) {
  // The number is the longest length still accepted: with 50, a name of 50 characters passes and
  // one of 51 does not.
  return "... Το Όνομα του Μελετητή ΔΕΝ μπορεί να έχει περισσότερους από " + std::to_string(most) + " χαρακτήρες ...";
}
inline const std::string kNameNotStorableLine =
    "... Το Όνομα περιέχει χαρακτήρες που ΔΕΝ μπορούν να αποθηκευτούν (μόνο Ελληνικά και Λατινικά) ...";
inline std::string NameTakenLine(const std::string& name) { return "... Το Όνομα < " + name + " > υπάρχει ήδη στη Λίστα ..."; }
inline const std::string kAddNameTitle = "... ΠΡΟΣΘΗΚΗ ΟΝΟΜΑΤΟΣ ΜΕΛΕΤΗΤΗ ΣΤΗ ΛΙΣΤΑ ...";
inline const std::string kAddNameLine = "... Θέλετε να προστεθεί το Νέο Όνομα στη Λίστα ?? ...";
inline const std::string kNoPasswordLine = "!! ΔΕΝ έχετε δώσει το Password !!";
inline const std::string kWrongPasswordLine = "!! Το Password ΔΕΝ ισχύει !!";
inline const std::string kDeleteNameTitle = "... ΔΙΑΓΡΑΦΗ ΟΝΟΜΑΤΟΣ ΜΕΛΕΤΗΤΗ ΑΠΟ ΤΗ ΛΙΣΤΑ ...";
// The question does not give the name; it points to the highlighted entry, so it makes sense only
// while the list shows a selection.
inline const std::string kDeleteNameLine = "... Θέλετε να Διαγραφεί το < Φωτισμένο > Όνομα από τη Λίστα ?? ...";
inline const std::string kOnlyEntryLine = "... ΔΕΝ μπορώ να διαγράψω τη μοναδική Καταχώρηση ...";
inline const std::string kCorrectNameTitle = "... ΠΡΟΣΘΗΚΗ ΔΙΟΡΘΩΜΕΝΟΥ ΟΝΟΜΑΤΟΣ ΜΕΛΕΤΗΤΗ ΣΤΗ ΛΙΣΤΑ ...";
inline const std::string kCorrectNameLine = "... Θέλετε να Διορθωθεί το Όνομα στη Λίστα ?? ...";
inline const std::string kChooseNameTitle = "... ΕΠΙΛΟΓΗ ΟΝΟΜΑΤΟΣ ΜΕΛΕΤΗΤΗ ...";
inline std::string AuthorLine(const std::string& name) { return "... Μελετητής : " + name + " ..."; }
inline const std::string kAgreeLine = "... ΣΥΜΦΩΝΕΙΤΕ ??? ...";
// First half of a sentence that kProgramPrintNameLine completes, so the two are shown together and
// in this order.
inline const std::string kProgramPrintLine =
    "     ... Για < Εκτύπωση μέσω του Προγράμματος (και όχι σε μορφή Φύλλου Εργασίας) > ...     ";
// The 50 is written into the text, unlike the limit in NameTooLongLine, so a change of the limit
// has to be made here by hand.
inline const std::string kProgramPrintNameLine =
    "... το όνομα του Μελετητή ΔΕΝ πρέπει να περιλαμβάνει περισσότερους από 50 χαρακτήρες ...";

// --- The print database ---------------------------------------------------------------------

inline std::string DatabaseLine(const std::string& file, const std::string& what) {
  // Built like RegisterFileLine, but the subject is feminine: "η προηγούμενη" in the fragments
  // below agrees with Βάση, so the fragments of the two groups are not freely interchangeable.
  return "!! Η Βάση Δεδομένων Εκτύπωσης < " + file + " > " + what + " !!";
}
inline const std::string kDatabaseNotMade = "ΔΕΝ μπορεί να δημιουργηθεί : η προηγούμενη παραμένει";
// Differs from kDatabaseNotMade in the step that failed: here the old database could not be
// exchanged for the new one, perhaps because it is open elsewhere.
inline const std::string kDatabaseNotReplaced = "ΔΕΝ μπορεί να αντικατασταθεί (ίσως είναι σε χρήση) : η προηγούμενη παραμένει";
inline const std::string kDatabaseNotRead = "ΔΕΝ μπορεί να διαβαστεί";

// --- The report run -------------------------------------------------------------------------

inline const std::string kNoQuantitiesLine = "... ΔΕΝ υπάρχουν Ποσότητες Σωλήνων για Εκτύπωση ...";
inline const std::string kCalculateFirstLine = "... Εκτελέστε πρώτα τους Υπολογισμούς του Δικτύου ...";
inline std::string QuantitiesOfAnotherLibraryLine(const std::string& file, int sizes, const std::string& library,
                                                  int librarySizes) {
  // The file's count comes first and the library's second. Counts of 12 and 10 read "(12 Μεγέθη)"
  // after the file and "(10 Μεγέθη)" after the library; swapped arguments would still compile and
  // blame the wrong side.
  return "... Οι Ποσότητες του < " + file + " > (" + std::to_string(sizes) + " Μεγέθη) ΔΕΝ αντιστοιχούν στον Τύπο Σωλήνων < " +
         library + " > (" + std::to_string(librarySizes) + " Μεγέθη) ...";
}
using common_text::kPathNotMadeLine;
inline const std::string kWorkbookMadeLine = "... Δημιουργήθηκε το Αρχείο Φύλλου Εργασίας (.xlsx) ...";
inline std::string WorkbookLibraryMissingLine(const std::string& library) {
  // WriteXlsx gives this text before it touches the target file, so "ΔΕΝ γράφτηκε" holds and an
  // earlier workbook stays as it was.
  return "!! Η βιβλιοθήκη < " + library + " > ΔΕΝ φορτώνεται : το Βιβλίο Εργασίας ΔΕΝ γράφτηκε !!";
}

// --- Printing and preview -------------------------------------------------------------------

inline const std::string kPrintFileTitle = " ... ΕΚΤΥΠΩΣΗ ΣΕ ΑΡΧΕΙΟ ... ";
// Ends in a colon because the file's name is meant to follow it.
inline const std::string kPrintFileLine = "... Η Εκτύπωση γράφτηκε στο Αρχείο :";
// This text and the next three give the bare reason, without dots or exclamation marks, while
// kPreviewFailedLine and kPrintFailedLine are whole lines that say what failed.
inline const std::string kNoPrinter = "ΔΕΝ υπάρχει Εκτυπωτής στο Σύστημα";
inline std::string PrinterUnavailable(const std::string& name) { return "Ο Εκτυπωτής < " + name + " > ΔΕΝ είναι διαθέσιμος"; }
inline std::string PrinterRefused(const std::string& name) { return "Ο Εκτυπωτής < " + name + " > ΔΕΝ δέχθηκε την Εκτύπωση"; }
inline const std::string kPagesNotPainted = "Οι Σελίδες της Εκτύπωσης ΔΕΝ μπόρεσαν να σχεδιαστούν";
inline const std::string kPreviewFailedLine = "... Η Προεπισκόπηση της Εκτύπωσης ΔΕΝ ήταν δυνατή ...";
inline const std::string kPrintFailedLine = "... Η Εκτύπωση ΔΕΝ ήταν δυνατή ...";

}  // namespace flumen::report_text
