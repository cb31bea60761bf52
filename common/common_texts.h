// The data layer's own texts, beside the numbered catalogue (common/messages.cpp): the titles and
// lines of the boxes it shows without a number.
#pragma once

#include <cstddef>
#include <string>

namespace flumen::common_text {

// Being inline, each string here is one object shared by the source files that include the header;
// a plain const would give each of them its own copy.
inline const std::string kWarningTitle = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";
inline const std::string kProgramName = "Rheoflux";
inline const std::string kPathNotMadeLine = "!!... Η Δημιουργία του Path, δεν κατέστη δυνατή ...!!";
inline const std::string kRefusedEntryTitle = "  ! !   ΠΡΟΣΟΧΗ : Απαράδεκτη Καταχώρηση   ! ! ";
inline std::string ProgramFolderNotWritableLine(const std::string& folder) {
  return "!! Ο Φάκελος του Προγράμματος < " + folder + " > ΔΕΝ υπάρχει ή ΔΕΝ επιτρέπει εγγραφή !!";
}

// --- The key help the record forms share (the section editor, the section results, Tubolex) --

inline const std::string kKeyHelpTitle = " ... ΒΟΗΘΕΙΑ ΠΛΗΚΤΡΟΛΟΓΗΣΕΩΝ ...";
// The shorter the key's name, the longer its arrow, which brings the descriptions to about the
// same column. Fit the dashes again when a key changes.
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

// --- Findings of the section grid ------------------------------------------------------------

// What a code column stands for, in a closed and in an open system.
inline constexpr const char* kStartNodeColumn = "ΑΡΧΙΚΟΣ ΚΟΜΒΟΣ";
// These names follow the article "ο" in the tails below, so a new column name must be masculine in
// Greek to read correctly.
inline constexpr const char* kOwnNumberColumn = "α/α του ΤΡΕΧΟΝΤΟΣ ΤΜΗΜΑΤΟΣ";
inline constexpr const char* kEndNodeColumn = "ΤΕΛΙΚΟΣ ΚΟΜΒΟΣ";
inline constexpr const char* kFeederColumn = "α/α του ΤΜΗΜΑΤΟΣ-ΤΡΟΦΟΔΟΤΗ";
// A finding is "Τμήμα <row" and one of the tails below.
inline std::string GridFinding(int row, const std::string& tail) { return "Τμήμα <" + std::to_string(row) + tail; }
// A tail starts with " >" because it closes the bracket GridFinding opens: row 3 with
// kEndNodeColumn gives "Τμήμα <3 > : Λείπει ο ΤΕΛΙΚΟΣ ΚΟΜΒΟΣ". Used alone, a tail would show a
// stray bracket.
inline std::string MissingCodeTail(const std::string& column) { return " > : Λείπει ο " + column; }
// The three digits and the word ANT are fixed in the text, so a change to the accepted codes has
// to be made here too.
inline std::string NotACodeTail(const std::string& column) {
  return " > : Ο " + column + " πρέπει να είναι αριθμός έως 3 ψηφίων ή ANT";
}
inline const std::string kMissingLengthTail = " > : Λείπει το ΜΗΚΟΣ";
// By its wording this covers both a length that is no number and one that is zero or less; an
// absent length has the tail above.
inline const std::string kZeroLengthTail = " > : Το ΜΗΚΟΣ πρέπει να είναι αριθμός μεγαλύτερος του μηδενός";
// Value and limit arrive as text and are inserted unchanged, so any rounding or choice of decimal
// sign is the caller's.
inline std::string AboveLimitTail(const std::string& value, const std::string& limit) {
  return " > : Η τιμή « " + value + " »" + " ξεπερνά το όριο των " + limit;
}
// Takes the entry as text because it is no number: "1.2.3" is quoted back just so between the « ».
inline std::string ManyDecimalsTail(const std::string& value) {
  return " > : Η τιμή « " + value + " » έχει περισσότερες από μια Υποδιαστολές";
}
inline const std::string kGapRowTail = " > : Κενή σειρά ανάμεσα στα Τμήματα (συμπληρώστε ή διαγράψτε την)";

// --- Pipe libraries -------------------------------------------------------------------------

inline const std::string kUnfitLibrariesTitle = "! ΠΡΟΣΟΧΗ !";
inline const std::string kUnfitLibrariesLine = "Ακατάλληλες Βιβλιοθήκες Σωλήνων";
// Names both the kind and its file, since here the kind itself is gone; the next line is for a
// file that is there but holds no sizes.
inline std::string VanishedPipeKindLine(const std::string& kind, const std::string& fileName) {
  return "!! Το Είδος Σωλήνων < " + kind + " > ΔΕΝ υπάρχει πλέον στο Φάκελο του Προγράμματος (Αρχείο < " +
         fileName + " >) !!";
}
inline std::string EmptyPipeLibraryLine(const std::string& fileName) {
  return "!! Το Αρχείο < " + fileName + " > είναι κενό : ΔΕΝ έχει κανένα Μέγεθος Σωλήνων !!";
}
inline const std::string kChooseAnotherPipeKindLine = "... Επιλέξτε άλλο Είδος Σωλήνων από τη Λίστα ...";

// --- The fluid library ----------------------------------------------------------------------

inline const std::string kBlankFluidNameLine = "!! ΔΕΝ έχετε καταχωρήσει το Όνομα του Υγρού !!";
// The limit is worded in characters, while size() of a UTF-8 string counts bytes: a Greek letter
// counts 2 there, so the two must not be compared directly.
inline std::string FluidNameTooLongLine(size_t most) {
  return "!! Το Όνομα του Υγρού μπορεί να έχει μέχρι " + std::to_string(most) + " χαρακτήρες !!";
}
// The \r divides the text into two lines of one box. Utf8ToCp1253 would write '?' for a character
// Windows-1253 lacks, so such a name would not read back as it was typed.
inline const std::string kFluidNameNotStorableText =
    "!! Το Όνομα του Υγρού περιέχει χαρακτήρες που ΔΕΝ μπορούν να αποθηκευτούν !!\r"
    "... Χρησιμοποιήστε Ελληνικούς ή Λατινικούς χαρακτήρες ...";
// Separate from the line for a duplicate name below: this name belongs to the library's water, and
// the caller passes it in.
inline std::string WaterNameTakenText(const std::string& water) {
  return "!! Το Όνομα < " + water + " > ανήκει στο Νερό της Βιβλιοθήκης !!\r"
         "... Δώστε άλλο Όνομα στο Νέο Υγρό ...";
}
inline std::string FluidNameTakenLine(const std::string& name) {
  return "!! Υπάρχει ΗΔΗ Υγρό με το Όνομα < " + name + " > στη Βιβλιοθήκη !!";
}
// All three parts are ready text: "-6", "80" and "°C" give "... από -6 έως 80 °C ...". An empty
// unit leaves two blanks before the closing dots.
inline std::string RangeLine(const std::string& low, const std::string& high, const std::string& unit) {
  return "... από " + low + " έως " + high + " " + unit + " ...";
}
inline const std::string kTemperatureNotNumberLine = "!! Η Μέση Θερμοκρασία του Υγρού ΔΕΝ είναι αριθμός !!";
inline const std::string kWholeDegreesLine = "... Δώστε ακέραιο αριθμό βαθμών, π.χ. -6 ή 80 ...";
inline const std::string kDensityRefusedLine = "!! Η Πυκνότητα του Υγρού ΔΕΝ είναι αποδεκτή !!";
inline const std::string kViscosityRefusedLine = "!! Το Κινηματικό Ιξώδες του Υγρού ΔΕΝ είναι αποδεκτό !!";

// --- Sizes of a pipe library ----------------------------------------------------------------

inline const std::string kNoNominalSize = "Καταχωρήστε την Ονομαστική Διάμετρο του Σωλήνος";
// Here the limit of 12 is part of the text, unlike the fluid name's, so it must be changed by hand
// together with the limit that is enforced.
inline const std::string kNominalSizeTooLong = "Η Ονομαστική Διάμετρος δέχεται έως 12 Ελληνικούς ή Λατινικούς χαρακτήρες";
inline constexpr const char* kOuterDiameterName = "Εξωτερική Διάμετρος";
inline constexpr const char* kInnerDiameterName = "Εσωτερική Διάμετρος";
inline constexpr const char* kBoreAreaName = "Εμβαδόν Διατομής";
inline constexpr const char* kWeightPerMetreName = "Βάρος ανά μέτρο";
// The name is joined as a C string and must not be null. It stands in brackets after "Η τιμή", so
// names of any gender fit: kBoreAreaName gives "Η τιμή < Εμβαδόν Διατομής > ...".
inline std::string NotPositive(const char* name) {
  return std::string("Η τιμή < ") + name + " > του Σωλήνος πρέπει να είναι θετικός αριθμός";
}
// The wording asks for strictly smaller, so equal diameters, a pipe without a wall, are refused as
// well.
inline const std::string kInnerNotBelowOuter = "Η Εσωτερική Διάμετρος πρέπει να είναι μικρότερη από την Εξωτερική";
// Zero is allowed by the wording of this line and the next, unlike the values NotPositive reports.
inline const std::string kNegativeRoughness = "Η < Τραχύτητα > του Σωλήνος δεν μπορεί να είναι αρνητική";
inline const std::string kNegativeSpecificWeight = "Το < Ειδικό Βάρος > του Υλικού δεν μπορεί να είναι αρνητικό";

// --- Study files ----------------------------------------------------------------------------

inline const std::string kStudyNameTooLongLine = "... Το Όνομα της Μελέτης είναι πολύ μεγάλο ...";
// Both numbers are bytes, extension included. A name of 130 Greek letters with a 4-byte extension
// takes 2 x 130 + 4 = 264 bytes, too many for a limit of 255 although it has only 134 characters.
inline std::string StudyNameBytesLine(size_t longest, size_t limit) {
  return " Με την Επέκταση πιάνει " + std::to_string(longest) + " byte, ο Φάκελος δέχεται έως " + std::to_string(limit) +
         " (ένα ελληνικό γράμμα πιάνει 2) ";
}
// The second line is centred under the first: half their difference in length, 2 blanks.
inline const std::string kReplaceFileQuestion = "!! Το Αρχείο αυτό, υπάρχει ήδη !!\r  Θέλετε να το αντικαταστήσω ?";
inline const std::string kIncompleteSetTitle = " !!... ΠΡΟΣΟΧΗ ...!! ";
inline const std::string kIncompleteSetText = "... Ελλιπές Σύνολο Αρχείων Μελέτης ...";
// The argument must be a phrase in the accusative with its article, as WorstBranchLeftOut and
// QuantitiesLeftOut return it.
inline std::string SavedWithoutLine(const std::string& what) { return "!! Η Μελέτη αποθηκεύτηκε χωρίς " + what + " !!"; }
inline std::string WorstBranchLeftOut(const std::string& file) {
  return "τον Δυσμενέστερο Κλάδο του Δικτύου ( " + file + " )";
}
inline std::string QuantitiesLeftOut(const std::string& file) { return "τις Ποσότητες Σωλήνων ( " + file + " )"; }
// Carries its own blanks, so two left-out phrases can be joined directly: WorstBranchLeftOut, this
// word, QuantitiesLeftOut, all inside SavedWithoutLine.
inline const std::string kAndWord = " και ";
inline const std::string kCalculateAndSaveAgainLine =
    "... Εκτελέστε τους Υπολογισμούς του Δικτύου και αποθηκεύστε τη Μελέτη ξανά ...";

// --- Interrupted saves ----------------------------------------------------------------------

inline std::string UnfinishedSaveLine(const std::string& folder) {
  return "!! Μια αποθήκευση Αρχείων που διακόπηκε στον Φάκελο < " + folder + " > ΔΕΝ μπορεί να ολοκληρωθεί !!";
}
// Mixed means that some files may be from the interrupted save and others from before it; the user
// is asked to check that the folder is writable.
inline const std::string kMixedFilesLine = " Τα Αρχεία του μπορεί να είναι ανάμεικτα : ελέγξτε ότι ο Φάκελος είναι εγγράψιμος ";
inline std::string UnknownStudyKindLine(const std::string& fileName) {
  return "!! Το Αρχείο < " + fileName + " > ΔΕΝ δείχνει αν η Μελέτη είναι Κλειστού ή Ανοικτού Συστήματος !!";
}
// Differs from UnfinishedSaveLine: here the record of the replacement itself cannot be read or
// verified, so the line names the record besides the folder.
inline std::string UnverifiedRecordLine(const std::string& folder, const std::string& record) {
  return "!! Στον Φάκελο < " + folder + " > η Καταγραφή < " + record +
         " > μιας αντικατάστασης Αρχείων που διακόπηκε ΔΕΝ μπορεί να διαβαστεί ή να επαληθευτεί !!";
}
// The start of the copies' names is spelled out for the user, so it has to stay the same as the
// names the copies really bear.
inline const std::string kOldCopiesKeptLine =
    " Κανένα Αρχείο ΔΕΝ άλλαξε : τα παλαιά αντίγραφα ( .flumen-old-... ) μένουν στον Φάκελο ";
inline const std::string kFolderNotUsedLine =
    " Τα Αρχεία του μπορεί να είναι ανάμεικτα : ο Φάκελος ΔΕΝ χρησιμοποιείται μέχρι να ελεγχθεί ";

// --- A file that could not be written ------------------------------------------------------

inline std::string FileNotWrittenLine(const std::string& fileName, const std::string& cause, bool contentRemains) {
  // The line grows by optional parts: an empty cause drops the "διότι" clause, and the last part
  // promises that the old content is still there, so contentRemains may be true only when that is
  // known.
  std::string line = "!! Το Αρχείο < " + fileName + " > ΔΕΝ μπορεί να γραφτεί";
  if (!cause.empty()) line += ", διότι " + cause;
  if (contentRemains) line += " : το προηγούμενο περιεχόμενό του παραμένει";
  return line + " !!";
}
// Each cause is a clause in lower case without end punctuation, because it continues the sentence
// after ", διότι " and the closing " !!" comes later.
inline std::string FolderMissingCause(const std::string& folder) { return "ο Φάκελος < " + folder + " > ΔΕΝ υπάρχει"; }
inline std::string NotAFolderCause(const std::string& path) { return "το < " + path + " > ΔΕΝ είναι Φάκελος"; }
inline std::string NoWritePermissionCause(const std::string& folder) {
  return "ΔΕΝ έχετε δικαίωμα εγγραφής στον Φάκελο < " + folder + " >";
}
inline std::string ReadOnlyFolderCause(const std::string& folder) {
  return "ο Φάκελος < " + folder + " > είναι μόνο για ανάγνωση";
}
// "στη θέση του" points back to the file named earlier in the sentence, so this cause makes no
// sense without FileNotWrittenLine around it.
inline const std::string kFolderAtNameCause = "στη θέση του υπάρχει Φάκελος";

// --- Values refused in a file read --------------------------------------------------------------
// The fields' names stand beside their rules in the record checks' tables.

inline std::string UnusableFileLine(const std::string& fileName) {
  return "!! Το Αρχείο < " + fileName + " > ΔΕΝ μπορεί να χρησιμοποιηθεί !!";
}
inline const std::string kNotFiniteWhy = "μη πεπερασμένη τιμή";
// Zero separates this reason from the next: here it is acceptable, while kNotPositiveWhy refuses
// it too.
inline const std::string kNegativeWhy = "αρνητική τιμή";
inline const std::string kNotPositiveWhy = "μη θετική τιμή";
// Pass the limit without a sign, since the minus of the lower end is added here: "100" gives "από
// -100 έως 100".
inline std::string OutsideRangeWhy(const std::string& limit) {
  return "εκτός των ορίων από -" + limit + " έως " + limit;
}
inline std::string AboveLimitWhy(const std::string& limit) { return "πάνω από το όριο των " + limit; }
// Takes both ends separately, because a liquid's range need not lie evenly around zero as
// OutsideRangeWhy's does.
inline std::string OutsideLiquidRangeWhy(const std::string& lowest, const std::string& highest) {
  return "εκτός των ορίων ενός υγρού, από " + lowest + " έως " + highest;
}
inline const std::string kMethodStampField = "Τρόπος Υπολογισμού";
// The accepted values are written into the text; a further method number would have to be added
// here as well.
inline const std::string kMethodStampWhy = "το πρόγραμμα γράφει μόνο 0, 1 ή 2";
inline const std::string kSystemKindField = "Ανοικτό, Κλειστό Σύστημα";
// By this text exactly one of the two systems is marked, and either -1 or 1 counts as the mark.
inline const std::string kSystemKindWhy = "το πρόγραμμα σημειώνει ένα μόνο Σύστημα, με -1 ή 1";
inline const std::string kSectionNumberField = "Αριθμός Τμήματος";
inline const std::string kSectionNumberWhy = "διαφέρει από τη θέση της εγγραφής";
inline constexpr const char* kWinterFlowField = "Παροχή Χειμώνα [l/h]";
inline constexpr const char* kUnitOwnFlowField = "Παροχή Σώματος [l/h]";
inline const std::string kBoreField = "Εσωτερική Διάμετρος [mm]";
// "Not smaller" includes equal, the same rule as kInnerNotBelowOuter; the outer diameter is shown
// so that the two can be compared.
inline std::string BoreNotInsideWhy(const std::string& outside) {
  return "όχι μικρότερη από την Εξωτερική Διάμετρο " + outside;
}
// The position is printed as given, so a caller that counts from 0 must add 1 for the first record
// to be called 1.
inline std::string RecordWhere(size_t position) { return "Εγγραφή " + std::to_string(position); }
inline std::string SectionWhere(size_t number) { return "Τμήμα " + std::to_string(number); }
// Position 5 and section 3 give "Εγγραφή 5 (Τμήμα 3)". The number must not be negative: the cast
// to size_t would turn it into a huge one.
inline std::string RecordOfSectionWhere(size_t position, int number) {
  return RecordWhere(position) + " (" + SectionWhere(static_cast<size_t>(number)) + ")";
}
inline std::string FluidWhere(const std::string& name) { return "Υγρό « " + name + " »"; }

}  // namespace flumen::common_text
