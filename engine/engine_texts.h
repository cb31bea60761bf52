// The calculation's own texts, beside the numbered catalogue (common/messages.cpp): the titles and
// lines of the boxes it shows without a number, the findings of its name checks and the lines of
// its flow report. Every text of the engine the user reads is here.
#pragma once

#include <string>
#include <string_view>

#include "common/common_texts.h"

namespace flumen::engine_text {

// --- Titles --------------------------------------------------------------------------------

using common_text::kWarningTitle;
// The texts are inline so that every file including this header shares one object for each. The
// std::string ones are built at program start, while the constexpr pieces further down need no
// building.
inline const std::string kCalcStopTitle = "  ! !  ΠΡΟΣΟΧΗ : Διακοπή των Υπολογισμών ! ! ";
inline const std::string kFluidWarningTitle = "...!! ΠΡΟΣΟΧΗ !!...";
inline const std::string kPipeSystemTitle = " !! ΠΡΟΒΛΗΜΑ ΜΕ ΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ !! ";
// The caption of the error-list window, which the findings take when they are shown in a box.
inline const std::string kErrorListTitle = "ΣΦΑΛΜΑΤΑ ΚΑΤΑΧΩΡΗΣΕΩΝ ΤΜΗΜΑΤΩΝ";
inline const std::string kWinterRefusalTitle = "... ΠΑΡΑΤΗΡΗΣΗ : Υπολογισμός Αντλίας Χειμώνα ...";

// --- Lines several refusals share ----------------------------------------------------------

inline const std::string kCorrectNamesLine = "... ΔΙΟΡΘΩΣΤΕ τις Ονομασίες των Τμημάτων ...";
inline const std::string kCorrectPipeTableLine = "... ΔΙΟΡΘΩΣΤΕ τον Πίνακα Σωλήνων ...";
// SectionLabel(7) gives "< Τμήμα Νο 7 >". The circuit and sizing lines below embed it, so a change
// to its form shows in each of them.
inline std::string SectionLabel(int number) { return "< Τμήμα Νο " + std::to_string(number) + " >"; }

// --- Faults that stop the calculation -------------------------------------------------------

inline const std::string kInvalidArgumentLine = "... ΛΑΝΘΑΣΜΕΝΗ ΚΛΗΣΗ ΣΥΝΑΡΤΗΣΗΣ : Οι Υπολογισμοί τερματίζονται ...";
// Names the probable cause to the user, units not yet entered, rather than the arithmetic fault
// itself.
inline const std::string kOverflowLine = "... Μάλλον ΔΕΝ έχετε καταχωρήσει όλα τα Σώματα ...";
inline const std::string kSeriousFaultLine = "... ΣΟΒΑΡΟ ΣΦΑΛΜΑ : Οι Υπολογισμοί τερματίζονται ...";
// A stop that said nothing of its own, as the headless driver reports it.
inline const std::string kNotFinishedLine = "... Οι Υπολογισμοί ΔΕΝ ολοκληρώθηκαν ...";

// --- Circuits -------------------------------------------------------------------------------

inline std::string NetworkSectionsLine(int count) { return "... Το Δίκτυο έχει " + std::to_string(count) + " Τμήματα ..."; }
// The limit comes in as an argument, so the text holds no figure that could drift from the check:
// 500 gives "μέχρι 500 Τμήματα".
inline std::string AcceptedSectionsLine(int most) {
  return "... οι Υπολογισμοί δέχονται μέχρι " + std::to_string(most) + " Τμήματα ...";
}
// The number is that of the section whose branch was followed without reaching ANT.
inline std::string EndlessBranchLine(int sectionNumber) {
  return "... Ο Κλάδος του " + SectionLabel(sectionNumber) +
         " ΔΕΝ καταλήγει στην Αντλία (ANT) : τα Τμήματα σχηματίζουν κλειστό βρόχο ...";
}
// Takes the number as text and prints it as it stands, so an entry that is no valid number can
// still be shown to the user.
inline std::string UnknownUnitSectionLine(const std::string& number) {
  return "... Το Τμήμα < " + number + " > ενός Σώματος ή Υποδοχέα ΔΕΝ υπάρχει στο Δίκτυο ...";
}
inline const std::string kCorrectUnitsLine = "... ΔΙΟΡΘΩΣΤΕ τα Δεδομένα των Σωμάτων ή των Υποδοχέων ...";

// --- Sizing and the pipe table --------------------------------------------------------------

inline std::string ZeroVelocityLine(int sectionNumber) {
  return "... Η Ταχύτητα του Υγρού στο " + SectionLabel(sectionNumber) + " είναι μηδενική (0,00 [m/sec]) ...";
}
// Reads on from ZeroVelocityLine: "its flow" is that of the section named there, so this line
// makes no sense alone.
inline const std::string kFlowTooSmallLine = "... η Παροχή του είναι πολύ μικρή για τον Σωλήνα του ...";
inline const std::string kDesignVelocityLine = "... Η Μέση Επιθυμητή Ταχύτητα του Υγρού στους Σωλήνες ΔΕΝ είναι αποδεκτή ...";
// The range is spelled out in the text, 0 excluded and 4 included. A change of the accepted
// velocities has to be made here too.
inline const std::string kDesignVelocityRangeLine = "... 0 [m/sec] < v <= 4 [m/sec] ...";
// One line covers both a zero bore and a zero cross-section, so the user has to look at both
// values of the pipe.
inline std::string ZeroBoreLine(int sectionNumber) {
  return "... Ο Σωλήνας του " + SectionLabel(sectionNumber) + " έχει μηδενική Εσωτερική Διάμετρο ή Διατομή ...";
}
inline std::string EmptyPipeTableLine(const std::string& table) {
  return "... Ο Πίνακας Σωλήνων " + table + " ΔΕΝ έχει διαστάσεις Σωλήνων ...";
}
// The rule is ascending order of size. SmallerSizeLine names the entry that breaks it.
inline std::string PipeTableOrderLine(const std::string& table) {
  return "... Ο Πίνακας Σωλήνων " + table + " πρέπει να αρχίζει από τη μικρότερη διάσταση ...";
}
// The record number is printed as passed, with nothing added: SmallerSizeLine("20", 3) names size
// 20 at record 3, smaller than the one before it.
inline std::string SmallerSizeLine(const std::string& size, size_t record) {
  return "... η διάσταση < " + size + " > (εγγραφή " + std::to_string(record) + ") είναι μικρότερη από την προηγούμενη ...";
}
inline std::string NoFlowLine(int sectionNumber) { return "... Το " + SectionLabel(sectionNumber) + " ΔΕΝ έχει Παροχή Υγρού ..."; }
// Goes with NoFlowLine, whose section is the one that does the feeding here.
inline const std::string kCheckFedUnitsLine = "... ελέγξτε τα Σώματα ή τους Υποδοχείς που τροφοδοτεί ...";

// --- The fluid ------------------------------------------------------------------------------

inline const std::string kViscosityGivenLine = "... Η τιμή του Κινηματικού Ιξώδους που έχετε δώσει ...";
// The middle of one sentence running over three lines, from kViscosityGivenLine to
// kViscosityMismatchLine; their order must be kept.
inline const std::string kViscosityTemperatureLine = "... είναι υπό Μέση θερμοκρασία Ρέοντος Μέσου ...";
inline const std::string kViscosityMismatchLine =
    "... που ΔΕΝ ταυτίζεται με την επιλεγείσα Μέση Θερμοκρασία για τούς Υπολογισμούς !...";
// The leading blanks belong to the text and indent it beneath the lines above.
inline const std::string kCorrectAccordinglyLine = "                                 ...!! ΔΙΟΡΘΩΣΤΕ ΑΝΑΛΟΓΩΣ !!...";

// --- The diameter change --------------------------------------------------------------------

inline const std::string kChangeNotAppliedLine =
    "... Η Αλλαγή της Διαμέτρου ΔΕΝ εφαρμόστηκε, διότι οι Υπολογισμοί διακόπηκαν ...";
inline const std::string kEarlierSizesStandLine = "... ισχύουν οι Διάμετροι και τα Αποτελέσματα πριν από την Αλλαγή ...";

// --- The flow report of a closed network (SectionsFlows.txt) --------------------------------

inline constexpr std::string_view kFlowReportUnitStart = "Το Σώμα < ";
// The pieces carry their own blanks and punctuation, so bare values go between them: unit 3 with a
// flow of 120 reads "Το Σώμα < 3 >, με κόμβους : ... και παροχή : 120 [Lit/h],".
inline constexpr std::string_view kFlowReportUnitNodes = " >, με κόμβους : ";
inline constexpr std::string_view kFlowReportUnitFlow = " και παροχή : ";
// Ends the unit's first line; the comma leads on to kFlowReportUnitAffects, which is a whole line
// with its own line break.
inline constexpr std::string_view kFlowReportUnitEnd = " [Lit/h],\n";
inline constexpr std::string_view kFlowReportUnitAffects = "επηρεάζει τα εξής τμήματα του Σωληνοδικτύου :\n";
inline constexpr std::string_view kFlowReportLineStart = "- ";
inline constexpr std::string_view kFlowReportLineNodes = " -> κόμβοι: ";
// The wording is "changing its flow to", so the figure that follows reads as the section's
// resulting flow, not as the amount added.
inline constexpr std::string_view kFlowReportLineFlow = ", μεταβάλλοντας την παροχή του σε : ";
inline constexpr std::string_view kFlowReportLineEnd = " [Lit/h]\n";

// --- The network's names and shape ----------------------------------------------------------

inline std::string FeedingLoopLine(int sectionNumber) {
  return "!! Η τροφοδοσία του Τμήματος " + std::to_string(sectionNumber) +
         " ΔΕΝ καταλήγει στην Αντλία (ANT) : τα Τμήματα τροφοδότες σχηματίζουν κλειστό βρόχο !!";
}
// Here the number is that of a section on the loop itself. FeedingLoopLine only says that the
// feeders of its section run into a loop, so that section may lie outside it.
inline std::string SectionLoopLine(int sectionNumber) {
  return "!! Τα Τμήματα σχηματίζουν κλειστό βρόχο, στον οποίο ανήκει το Τμήμα " + std::to_string(sectionNumber) + " !!";
}
// The part of a name that is blank: the start or end node of a closed network, the own or the
// feeding code of an open one.
inline constexpr const char* kStartNodePart = "Αρχικό Κόμβο";
// Like the other parts, worded to follow "ΔΕΝ έχει" in BlankCodeLine.
inline constexpr const char* kEndNodePart = "Τελικό Κόμβο";
inline constexpr const char* kOwnCodePart = "Κωδικό";
inline constexpr const char* kFeederPart = "Τμήμα Τροφοδότη";
// The name is quoted as well as the number, so the user sees which side is blank: section 4 named
// "/B" with kStartNodePart reads "Τμήματος 4 (« /B ») ΔΕΝ έχει Αρχικό Κόμβο". The part is joined
// to a string and must not be null.
inline std::string BlankCodeLine(int sectionNumber, const std::string& name, const char* part) {
  return "!! Το Όνομα του Τμήματος " + std::to_string(sectionNumber) + " (« " + name + " ») ΔΕΝ έχει " + part + " !!";
}
inline const std::string kFirstFromPumpLine = "!! Το Τμήμα 1 πρέπει να ξεκινά από την Αντλία (Αρχικός Κόμβος ANT) !!";
// The number is that of the further section that starts at ANT, beside the one allowed to.
inline std::string SecondFromPumpLine(int sectionNumber) {
  return "!! Μόνον ένα Τμήμα ξεκινά από την Αντλία (ANT) : το Τμήμα " + std::to_string(sectionNumber) +
         " ξεκινά επίσης από αυτήν !!";
}
inline const std::string kFirstFedByPumpLine = "!! Το Τμήμα 1 πρέπει να τροφοδοτείται από την Αντλία (ANT) !!";
// The later section comes first, in the call and in the text: SameNameLine(7, 3, ...) reads "Τμήμα
// 7 και το Τμήμα 3". Both are int, so swapped arguments would still compile.
inline std::string SameNameLine(int later, int earlier, const std::string& name) {
  return "!! Το Τμήμα " + std::to_string(later) + " και το Τμήμα " + std::to_string(earlier) +
         " έχουν το ίδιο όνομα (« " + name + " ») !!";
}

// Findings of the name checks, one a line of the error list.
inline const std::string kErrorListHeading = "... Πρέπει να ελέγξετε τις Ονομασίες των Τμημάτων ...";
inline std::string NoEndNodeFinding(int sectionNumber) {
  return "Το Τμήμα " + std::to_string(sectionNumber) + " έχει ανύπαρκτο Τελικό Κόμβο !!";
}
inline std::string NoStartNodeFinding(int sectionNumber) {
  return "Το Τμήμα " + std::to_string(sectionNumber) + " έχει ανύπαρκτο Αρχικό Κόμβο !!";
}
// Same argument order as SameNameLine, but without the name.
inline std::string SameNameFinding(int later, int earlier) {
  return "Το Τμήμα " + std::to_string(later) + " και το Τμήμα " + std::to_string(earlier) + " έχουν το ίδιο όνομα !!";
}
inline std::string NoFeederFinding(int sectionNumber) {
  return "Το Τμήμα " + std::to_string(sectionNumber) + " τροφοδοτείται από ανύπαρκτο Τμήμα !!";
}
// Unlike NoFeederFinding, this also gives the feeder that was not found; both numbers are text and
// appear as passed.
inline std::string MissingFeederFinding(const std::string& number, const std::string& feeder) {
  return "Το Τμήμα " + number + " τροφοδοτείται από ανύπαρκτο Τμήμα (Νο " + feeder + " )";
}
inline std::string NeedlessNamesFinding(const std::string& first, const std::string& second) {
  return "Τα Τμήματα " + first + " και " + second + " έχουν, ΧΩΡΙΣ ΛΟΓΟ, διαφορετικό όνομα...";
}

// --- The winter circuit ---------------------------------------------------------------------

inline std::string WinterValuesRefusedLine(const std::string& sectionNumber) {
  return "... Οι Τιμές Χειμώνα του Σώματος του Τμήματος με α/α < " + sectionNumber + " > ΔΕΝ είναι αποδεκτές ...";
}
// Positive is meant strictly: the wording rules out zero as well as negative values.
inline const std::string kWinterValuesPositiveLine = "... Μήκος, Παροχή και Πτώση Πίεσης πρέπει να είναι θετικοί αριθμοί ...";
inline const std::string kWinterClosedOnlyLine =
    "... Ο Υπολογισμός Αντλίας Χειμώνα γίνεται μόνο σε < Κλειστό > Σύστημα Σωλήνων ...";
// Gives only the end of a sentence, without the file as its subject; it is meant as the reason in
// WinterFileRefusedLine.
inline std::string WinterOtherNetworkReason(const std::string& sectionsFile, int sectionNumber) {
  return "ΔΕΝ ανήκει στο Δίκτυο του < " + sectionsFile + " > (Τμήμα " + std::to_string(sectionNumber) + ")";
}
inline const std::string kWinterNoUnitsReason = "ΔΕΝ έχει Σώματα με Τιμές Χειμώνα";
// Puts the file before the reason: with kWinterNoUnitsReason it reads "!! Το Αρχείο < file > ΔΕΝ
// έχει Σώματα με Τιμές Χειμώνα !!".
inline std::string WinterFileRefusedLine(const std::string& file, const std::string& reason) {
  return "!! Το Αρχείο < " + file + " > " + reason + " !!";
}

}  // namespace flumen::engine_text
