// The data-entry windows' own texts, beside the numbered catalogue (common/messages.cpp): the
// titles and lines of the boxes they show without a number.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::entry_text {

using common_text::kWarningTitle;

// --- The section editor ---------------------------------------------------------------------

inline const std::string kSelectKeyLine = "  ... < Ctrl+L > -----------> Select Text in Text Box ...";
inline const std::string kDeselectKeyLine = "  ... < Ctrl+D > ----------> DeSelect Text in Text Box ...";
using common_text::kRefusedEntryTitle;
inline const std::string kBadStartLine = "!! Το Ονομα του Τμήματος < αρχικός κόμβος > είναι Λάθος !!";
inline const std::string kNoNewSectionLine = "... ΔΕΝ μπορεί να γίνει Καταχώρηση νέου Τμήματος ...";
inline const std::string kSingleBranchTitle = "...! ΠΡΟΣΟΧΗ !...";
// One sentence runs from this text into kOneExchangerLine, saying that the network has a single
// branch, and kIsThatSoLine asks whether that is so; the wording makes sense only in this order.
inline const std::string kSingleBranchLine = "Με την ενέργειά σας αυτή, υποδηλώνετε ότι το Σωληνοδίκτυο της Μελέτης σας ...";
inline const std::string kOneExchangerLine = "... έχει ΕΝΑ και ΜΟΝΟΝ κλάδο (ένα Εναλλάκτη) ...";
inline const std::string kIsThatSoLine = " ... Είναι πράγματι έτσι ???...";

// --- The unit and outlet editors ------------------------------------------------------------

inline const std::string kUnitKeyHelpTitle = "... Βοήθεια Πληκτρολογήσεων ...";
// IsNewValuesChord in the unit editors' base form tests these keys; either may go down first, but
// AltGr does not count as the pair.
inline const std::string kNewValuesKeyLine = "< Alt+Ctrl > ................: Εμφάνιση Φόρμας τιμών μνήμης";
inline const std::string kCopyValuesKeyLine =
    "< F12 > ή < Ins > ......: Αντιγραφή των τιμών Παροχής & Πτώσης Πίεσης από την μνήμη, "
    "στα σχετικά < πεδία >";
// The keys named here are those of IsAbortChord; a change of the chord has to be made in both
// places.
inline const std::string kAbortKeyLine = "< Ctrl+Shift+F4 > .....: Διακοπή των Καταχωρήσεων, χωρίς Τέλος Καταχωρήσεων";
inline const std::string kAbortQuestionLine = "... Διακοπή των Καταχωρήσεων, χωρίς Τέλος Καταχωρήσεων ; ...";
// Second line of the abort box, under the question. On Yes, AbortEntry sets UnitsRecheckNeeded and
// posts the message to check the unit data.
inline const std::string kNoCalculationUntilCheckedLine =
    "... Οι Υπολογισμοί ΔΕΝ θα γίνονται, μέχρι να ελεγχθούν ξανά τα Δεδομένα ...";
inline const std::string kNothingStoredLine = "... ΔΕΝ έχει καταχωρηθεί κανένα Σώμα, από τότε που άνοιξε η Φόρμα ...";
inline const std::string kStoreWithNextLine =
    "... Καταχωρήστε κάθε Σώμα με < Επόμενο Τμήμα-Σώμα >, και μετά πατήστε < Τέλος Καταχωρήσεων > ...";

}  // namespace flumen::entry_text
