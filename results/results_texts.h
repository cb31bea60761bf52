// The results windows' own texts, beside the numbered catalogue (common/messages.cpp): the titles
// and lines of the boxes they show without a number.
#pragma once

#include <string>

#include "common/common_texts.h"
#include <vector>

namespace flumen::results_text {

using common_text::kWarningTitle;

// --- Rows of the results grid that name nothing ---------------------------------------------

inline const std::string kNoSectionInRowLine = "... Η Γραμμή που επιλέξατε ΔΕΝ αντιστοιχεί σε Τμήμα Σωλήνος ...";
// Second line of the refusal in ShowNoSectionInRow: it follows the line that states the fault and
// says what to choose instead.
inline const std::string kChooseSectionRowLine = "... Επιλέξτε μία Γραμμή με Τμήμα Σωλήνος ...";
inline const std::string kNoSizeInRowLine =
    "... Η Γραμμή που επιλέξατε ΔΕΝ αντιστοιχεί σε Διάμετρο του Συστήματος Σωλήνων ...";
inline const std::string kChooseSizeRowLine = "... Επιλέξτε μία Γραμμή με Διάμετρο ...";

// --- The key help of the section results form -----------------------------------------------

inline const std::string kGridKeyLine = "  ... < Shift+F12 > ----> Αποτελέσματα σε μορφή Spreadsheet ...";

// --- The end of a diameter-change cycle -----------------------------------------------------

inline const std::string kLeaveNoticeTitle = "!!... ΠΡΟΣΟΧΗ ...!!";
// This text and the next are opposites: here the new diameters hold from now on, there the old
// ones hold again. Swapping them would tell the user the reverse of what the data contains.
inline const std::string kKeptNotice = "ΕΠΙΚΥΡΩΣΗ ΑΛΛΑΓΩΝ ΔΙΑΜΕΤΡΩΝ : Ισχύουν εφεξής οι ΝΕΕΣ ΔΙΑΜΕΤΡΟΙ ΣΩΛΗΝΩΝ";
inline const std::string kRestoredNotice = "ΑΚΥΡΩΣΗ ΑΛΛΑΓΩΝ ΔΙΑΜΕΤΡΩΝ : Ισχύουν οι ΠΑΛΑΙΕΣ ΔΙΑΜΕΤΡΟΙ ΣΩΛΗΝΩΝ";

// --- The winter form's messages -------------------------------------------------------------

inline const std::string kWinterNoticeTitle = "  !!  ΠΡΟΣΟΧΗ  !! ";
inline const std::string kWinterPumpTitle = "... ΧΑΡΑΚΤΗΡΙΣΤΙΚΑ ΑΝΤΛΙΑΣ ΧΕΙΜΩΝΑ ...";
// The number arrives as finished text, so its decimals and separators are the caller's choice; the
// value must already be in m3/h, because the unit is fixed here.
inline std::string WinterPumpFlowLine(const std::string& flow) { return "Παροχή Νερού.................." + flow + "  [m3/h]"; }
// The unit is metres of water, while section records store the head in millimetres: a stored 3460
// has to arrive here as 3.46.
inline std::string WinterPumpHeadLine(const std::string& head) {
  return "Μανομετρικό Ύψος.........." + head + "  [m w.g.]";
}
// This line and the two after it speak of a zero value alone; their wording does not fit a
// negative or unreadable entry.
inline const std::string kZeroLengthLine = "... Το Μήκος του Τμήματος Σωλήνος, ΔΕΝ μπορεί να είναι μηδενικό ...";
inline const std::string kZeroFlowLine = "... Η Παροχή του Νερού στο Σώμα, ΔΕΝ μπορεί να είναι μηδενική ...";
inline const std::string kZeroDropLine = "... Η Πτώση Πίεσης στο Σώμα, ΔΕΝ μπορεί να είναι μηδενική ...";
// The number is written plainly, without the locale's separators: section 7 gives "< 7 >" and
// section 1200 gives "< 1200 >".
inline std::string FlowRemarkTitle(int sectionNumber) {
  return "ΠΡΟΣΟΧΗ : Παρατήρηση για το Τμήμα, με α/α < " + std::to_string(sectionNumber) + " > ...";
}
// States that the winter flow is above the summer one; the next line covers equality. There is no
// remark here for a winter flow below the summer one.
inline const std::string kWinterFlowAboveLine = "... Η Παροχή νερού τον Χειμώνα, είναι μεγαλύτερη εκείνης του Θέρους ...";
inline const std::string kWinterFlowEqualLine = "... Η Παροχή νερού τον Χειμώνα, είναι ίση με εκείνη του Θέρους ...";
// Kept apart from the two remarks so that the same question can follow either; its outer blanks
// belong to the layout and should not be trimmed.
inline const std::string kIsThatRightLine = "                     ... Είναι < εντάξει > κάτι τέτοιο ?? ...          ";
// One element is one line of the box: the warning comes first, the question last, so that yes
// means save.
inline const std::vector<std::string> kSaveWinterLines = {
    "        !! Αν ΔΕΝ σώσετε τα Δεδομένα για τον Χειμώνα, αυτά θα χαθούν !!       ",
    "                          Θέλετε να < σωθούν > τα Δεδομένα ??                 "};
// Its last line promises that yes also saves the summer data, so it suits only a save that writes
// both sets.
inline const std::vector<std::string> kSaveWinterAndSummerLines = {
    "           !! Αν ΔΕΝ σώσετε τα Δεδομένα για τον Χειμώνα, αυτά θα χαθούν !!    ",
    "                              Θέλετε να < σωθούν > τα Δεδομένα ??             ",
    "(Αν επιλέξετε < Ναι >, θα < σωθούν > ταυτόχρονα και τα Δεδομένα για Καλοκαίρι)"};
// The last line quotes a button by its caption, so a change to that caption must be repeated here.
inline const std::vector<std::string> kResultsOutdatedLines = {
    "... Έχουν γίνει αλλαγές, σε σχέση με τους υπάρχοντες Υπολογισμούς ...",
    "            ... Για να < δείτε > Αναλυτικά Αποτελέσματα ...          ",
    "      ... Πατήστε το πλήκτρο < Υπολογισμοί Αντλίας Χειμώνα > ...     "};

}  // namespace flumen::results_text
