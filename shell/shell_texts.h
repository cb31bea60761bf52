// The frame's and main menu's own texts, beside the numbered catalogue (common/messages.cpp):
// the titles and lines of the boxes they show without a number.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::shell_text {

using common_text::kWarningTitle;
using common_text::ProgramFolderNotWritableLine;
inline const std::string kSpacedWarningTitle = "Π Ρ Ο Σ Ο Χ Η";

// --- Start-up and the main menu -------------------------------------------------------------

inline const std::string kAlreadyRunningLine =
    "Το πρόγραμμα < Rheoflux > τρέχει ήδη και δεν μπορείτε να το τρέξετε σε πολλαπλά παράθυρα!";
inline std::string CalculationRunningLine(const std::string& folder) {
  return "Στον Φάκελο < " + folder + " > τρέχει τώρα υπολογισμός < flumen-calc > : ξεκινήστε το πρόγραμμα όταν τελειώσει!";
}
// Working files an interrupted run left that cannot be revived: what is wrong (`why`, lines
// joined), and the choice.
inline std::string UnusableLeftoverText(const std::string& folder, const std::string& why) {
  return "Στον Φάκελο του Προγράμματος < " + folder + " > βρέθηκε μια ημιτελής Μελέτη, που ΔΕΝ μπορεί να < αναβιώσει > :\r" +
         why +
         "< ΝΑΙ > : τα Αρχεία της χάνονται ΟΡΙΣΤΙΚΑ και αρχίζει νέα Μελέτη.\r"
         "< ΟΧΙ > : τα Αρχεία μένουν στον Φάκελο όπως είναι, και το Πρόγραμμα μένει στην Επιλογή Συστήματος.\r"
         "ΘΕΛΕΤΕ ΝΑ ΧΑΘΟΥΝ ΤΑ ΑΡΧΕΙΑ ΤΗΣ ΜΕΛΕΤΗΣ ;\r";
}
// The notice of a start that waits for the program folder.
inline const std::string kWaitLine = "... Παρακαλώ, Περιμένετε ...";
inline std::string WaitingForCalculationLine(const std::string& folder) {
  return "Στον Φάκελο < " + folder + " > τελειώνει υπολογισμός < flumen-calc > : το Πρόγραμμα ξεκινά μόλις τελειώσει.";
}
inline std::string WaitingForLockLine(const std::string& folder) {
  return "Ο Φάκελος < " + folder + " > είναι ακόμη δεσμευμένος : το Πρόγραμμα ξεκινά μόλις ελευθερωθεί.";
}
inline const std::string kRecentFilesTitle = "Rheoflux";
inline const std::string kNoRecentFilesLine = "... ΔΕΝ υπάρχουν πρόσφατα Αρχεία ...";
inline const std::string kFolderNotMadeLine =
    "Το Folder, που καταγράψατε, ΔΕΝ δημιουργήθηκε, διότι περιλαμβάνει μη αποδεκτούς χαρακτήρες";

// --- The fluid form -------------------------------------------------------------------------

inline constexpr char kIncompleteTitle[] = "..! Π Ρ Ο Σ Ο Χ Η !...";
inline constexpr char kIncompleteText[] = "... ΕΛΛΙΠΗ ΣΤΟΙΧΕΙΑ ΡΕΟΝΤΟΣ ΜΕΣΟΥ";
inline constexpr char kChangeFluidQuestion[] = "...!! ΠΡΟΚΕΙΤΑΙ ΝΑ ΑΛΛΑΞΕΤΕ ΤΟ ΕΙΔΟΣ ΤΟΥ ΡΕΟΝΤΟΣ ΜΕΣΟΥ !!...";
inline constexpr char kSaveRecordQuestion[] = "...!! Η ΠΑΡΟΥΣΑ ΕΓΓΡΑΦΗ ΘΑ < ΣΩΘΕΙ > ΩΣ ΕΧΕΙ !!...";
inline constexpr char kDeleteRecordQuestion[] = "...!! Η ΠΑΡΟΥΣΑ ΕΓΓΡΑΦΗ ΘΑ ΔΙΑΓΡΑΦΕΙ !!...";
inline const std::string kAreYouSureLine = "... Επιθυμείτε σίγουρα κάτι τέτοιο ??...";
// The study's fluid when the library no longer holds it.
inline const std::string kStudyOnlyFluidMark = "  ( μόνο στη Μελέτη )";
inline const std::string kStudyOnlyFluidText =
    "... Το Υγρό της Μελέτης ΔΕΝ υπάρχει πλέον στη Βιβλιοθήκη Υγρών ...\n"
    "< OK > : η Μελέτη κρατά το Υγρό της, με τις τιμές που φαίνονται.\n"
    "< Σώσιμο > : το Υγρό καταχωρείται ξανά στη Βιβλιοθήκη.";
inline const std::string kChooseFluidLine = "!! Επιλέξτε από τη Λίστα το Υγρό της Μελέτης !!";

}  // namespace flumen::shell_text
