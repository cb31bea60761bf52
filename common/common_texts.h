// The data layer's own texts, beside the numbered catalogue (common/messages.cpp): the titles and
// lines of the boxes it shows without a number.
#pragma once

#include <cstddef>
#include <string>

namespace flumen::common_text {

inline const std::string kWarningTitle = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";
inline const std::string kRefusedEntryTitle = "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ";

// --- The key help the record forms share (the section editor, the section results, Tubolex) --

inline const std::string kKeyHelpTitle = " ... ΒΟΗΘΕΙΑ ΠΛΗΚΤΡΟΛΟΓΗΣΕΩΝ ...";
inline const std::string kFirstKeyLine = "  ... < Ctrl+Home > ---> Πρώτη Καταχώρηση ...";
inline const std::string kPreviousKeyLine = "  ... < PgUp > ----------> Προηγούμενη Καταχώρηση ...";
inline const std::string kNextKeyLine = "  ... < PgDn > ----------> Επόμενη Καταχώρηση ...";
inline const std::string kLastKeyLine = "  ... < Ctrl+End > ------> Τελευταία Καταχώρηση ...";
inline const std::string kGoToKeyLine = "  ... < F5 > ---------------> Πήγαινε (GoTo) στο Τμήμα με α/α ...";

// --- Entry of the sections ------------------------------------------------------------------

inline std::string TooManySectionsLine(int most) {
  return "!! Μία Μελέτη μπορεί να έχει το πολύ " + std::to_string(most) + " Τμήματα Σωλήνων !!";
}
inline const std::string kNoInsertionLine = "... ΔΕΝ μπορεί να γίνει Παρεμβολή νέου Τμήματος ...";
inline std::string TooManyTeesLine(int most) {
  return "!! Το Πλήθος των < ΤΑΥ > ενός Τμήματος ΔΕΝ μπορεί να ξεπεράσει τα " + std::to_string(most) + " !!";
}

// --- Pipe libraries -------------------------------------------------------------------------

inline const std::string kUnfitLibrariesTitle = "! ΠΡΟΣΟΧΗ !";
inline const std::string kUnfitLibrariesLine = "Ακατάλληλες Βιβλιοθήκες Σωλήνων";

// --- Study files ----------------------------------------------------------------------------

inline const std::string kStudyNameTooLongLine = "... Το Όνομα της Μελέτης είναι πολύ μεγάλο ...";
inline std::string StudyNameBytesLine(size_t longest, size_t limit) {
  return " Με την Επέκταση πιάνει " + std::to_string(longest) + " byte, ο Φάκελος δέχεται έως " + std::to_string(limit) +
         " (ένα ελληνικό γράμμα πιάνει 2) ";
}
// The second line is centred under the first: half their difference in length, 2 blanks.
inline const std::string kReplaceFileQuestion = "!! Το Αρχείο αυτό, υπάρχει ήδη !!\r  Θέλετε να το αντικαταστήσω ?";
inline const std::string kIncompleteSetTitle = " !!... ΠΡΟΣΟΧΗ ...!! ";
inline const std::string kIncompleteSetText = "... Ελλιπές Σύνολο Αρχείων Μελέτης ...";

// --- Interrupted saves ----------------------------------------------------------------------

inline std::string UnfinishedSaveLine(const std::string& folder) {
  return "!! Μια αποθήκευση Αρχείων που διακόπηκε στον Φάκελο < " + folder + " > ΔΕΝ μπορεί να ολοκληρωθεί !!";
}
inline const std::string kMixedFilesLine = " Τα Αρχεία του μπορεί να είναι ανάμεικτα : ελέγξτε ότι ο Φάκελος είναι εγγράψιμος ";

}  // namespace flumen::common_text
