// The print windows' own texts, beside the numbered catalogue (common/messages.cpp): the titles
// and lines of the boxes they show without a number.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::reports_text {

using common_text::kWarningTitle;

// --- The password dialog --------------------------------------------------------------------

inline const std::string kPasswordsDifferLine = "... Τα δυο Passwords, που εδώσατε ΔΕΝ συμπίπτουν ...";
// Warns that the file of author names will be left without a password; kSureLine words the
// question that goes with such a warning.
inline const std::string kNoPasswordLine =
    "... Η πρόσβαση στο Αρχείο Ονομάτων μελετητών, ΔΕΝ θα προστατεύεται με Password ...";
inline const std::string kSureLine = "                                     ... Σίγουρα θέλετε κάτι τέτοιο ?? ...        ";

// --- The print dialog -----------------------------------------------------------------------

inline const std::string kPrintTitle = "  ! !  ΠΡΟΣΟΧΗ  ! ! ";
// The name is inserted exactly as the caller passes it, path included if there is one. The
// function is inline because a header's function may be compiled into several sources, which would
// otherwise clash at link time.
inline std::string OverKeptFileLine(const std::string& file) {
  return "!! Η Εκτύπωση ΔΕΝ γράφεται πάνω στο Αρχείο < " + file + " > του προγράμματος : δώστε άλλο όνομα Αρχείου !!";
}
// States just that the file exists; the question whether to replace it is the separate
// kReplaceItLine.
inline std::string FileThereLine(const std::string& file) { return "... To Αρχείο < " + file + " >, υπάρχει ήδη ..."; }
inline const std::string kReplaceItLine = "... ΘΕΛΕΤΕ ΝΑ ΤΟ ΑΝΤΙΚΑΤΑΣΤΗΣΩ ?? ...";
inline const std::string kWorkbookToMakeLine = "... Θα δημιουργηθεί το Αρχείο Φύλλου Εργασίας (.xlsx) ...";
inline const std::string kNoFileNameLine = "... ΔΕΝ έχετε δώσει όνομα Αρχείου ...";

// --- The bill of quantities -----------------------------------------------------------------

inline const std::string kClosedOnlyTitle = "...!! ΠΡΟΣΟΧΗ !!...";
inline const std::string kClosedOnlyText = "Αυτή η Επιλογή έχει νόημα μΟΝΟΝ για < Κλειστό > Σύστημα Σωλήνων";
inline const std::string kWaterTitle = " ... ΠΕΡΙΕΚΤΙΚΟΤΗΤΑ ΣΩΛΗΝΟΔΙΚΤΥΟΥ ΣΕ ΝΕΡΟ ...";
// The unit is fixed in the text, so the caller must pass an amount already in litres and already
// formatted: "125,5" gives "125,5 [Lit]".
inline std::string WaterContentText(const std::string& litres) {
  return "... Το Σωληνοδίκτυο, περιέχει : " + litres + " [Lit] Νερού ...";
}

}  // namespace flumen::reports_text
