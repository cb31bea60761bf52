// The command-line tools' own texts: the results table of flumen-calc and the refusals of
// flumen-report. The texts they share with the windows come from the areas' tables.
#pragma once

#include <string>

namespace flumen::tools_text {

// --- flumen-calc's results table -------------------------------------------------------------

inline constexpr const char* kNumberHeading = "α/α";
// The headings carry the units in brackets, so a column's values must be in the unit named here;
// changing one means changing the other.
inline constexpr const char* kNameHeading = "Όνομα";
inline constexpr const char* kLengthHeading = "L [m]";
inline constexpr const char* kFlowHeading = "Q [l/h]";
inline constexpr const char* kDiameterHeading = "Διάμετρος";
inline constexpr const char* kVelocityHeading = "v [m/s]";
inline constexpr const char* kDropHeading = "ΔP [mm]";
inline constexpr const char* kAvailableHeading = "Διαθ. [mm]";
// This and the next two pieces frame the pump's figures: flow, head and then the name of the worst
// circuit follow them in that order. The line breaks sit inside the pieces, so they only read
// correctly when joined in sequence.
inline constexpr const char* kPumpFlowLead = "Παροχή Αντλίας : ";
// The flow here is in m³/h while the table's column is in l/h: 1200 l/h in the table would read
// 1.2 here.
inline constexpr const char* kPumpFlowUnitAndHeadLead = " m³/h\nΜανομετρικό Αντλίας : ";
inline constexpr const char* kPumpHeadUnitAndCircuitLead = " m ΣΥ\nΔυσμενέστερος Κλάδος : ";

// --- How the tools are called, and the folder they work on --------------------------------------

inline const std::string kCalcUsage =
    "χρήση : flumen-calc [--method A|B] [--json] ΦΑΚΕΛΟΣ\n"
    "        flumen-calc --winter ΘΕΡΜΟΚΡΑΣΙΑ [--json] ΦΑΚΕΛΟΣ\n";
// The report names listed here are repeated in kReportValues, so a new report has to be added to
// both.
inline const std::string kReportUsage =
    "χρήση : flumen-report --report data|results|quantities [--xlsx ΑΡΧΕΙΟ] [--pdf ΑΡΧΕΙΟ] ΦΑΚΕΛΟΣ\n";
// A usage error names the argument at fault, before the usage.
inline std::string UnknownOptionLine(const std::string& argument) { return "!! Άγνωστη επιλογή < " + argument + " > !!"; }
inline std::string ValueMissingLine(const std::string& option) {
  return "!! Λείπει η τιμή της επιλογής < " + option + " > !!";
}
// `allowed` is set into the middle of the sentence, after a colon, so it has to be a bare phrase
// such as kMethodValues, without marks or a line end of its own.
inline std::string BadValueLine(const std::string& option, const std::string& value, const std::string& allowed) {
  return "!! Η τιμή < " + value + " > της επιλογής < " + option + " > ΔΕΝ είναι αποδεκτή : " + allowed + " !!";
}
inline const std::string kMethodValues = "A ή B";
// Promises that both the decimal point and the decimal comma are accepted, whatever the user's
// locale.
inline const std::string kTemperatureValues = "μια θερμοκρασία σε °C, π.χ. 62.5 ή 62,5";
inline const std::string kReportValues = "data, results ή quantities";
inline std::string RepeatedOptionLine(const std::string& option) {
  return "!! Η επιλογή < " + option + " > δόθηκε δύο φορές !!";
}
inline std::string NotTogetherLine(const std::string& first, const std::string& second) {
  return "!! Οι επιλογές < " + first + " > και < " + second + " > ΔΕΝ δίνονται μαζί !!";
}
// Names the folder already taken as well as the extra word, which shows what happened when a path
// with a blank was not quoted: My Study arrives as the folder "My" and the surplus argument
// "Study".
inline std::string SurplusArgumentLine(const std::string& argument, const std::string& folder) {
  return "!! Περιττό όρισμα < " + argument + " > : ο ΦΑΚΕΛΟΣ δόθηκε ήδη, < " + folder + " > !!";
}
inline const std::string kNoFolderLine = "!! ΔΕΝ δόθηκε ο ΦΑΚΕΛΟΣ της Μελέτης !!";
// The option's name is written out here and in kNoOutputLine, so renaming an option means changing
// these texts along with the usage.
inline const std::string kNoReportLine = "!! ΔΕΝ δόθηκε ποια Αναφορά γράφεται : < --report > !!";
inline const std::string kNoOutputLine = "!! ΔΕΝ δόθηκε Αρχείο για την Αναφορά : < --xlsx > ή < --pdf > !!";
// This and the three lines after it keep apart a folder that is missing, a path that is something
// else, a folder without access rights and a name that cannot be followed, because each needs a
// different remedy from the user.
inline std::string FolderMissingLine(const std::string& folder) {
  return "!! Ο Φάκελος < " + folder + " > ΔΕΝ υπάρχει !!";
}
inline std::string NotAFolderLine(const std::string& folder) {
  return "!! Το < " + folder + " > ΔΕΝ είναι Φάκελος !!";
}
inline std::string FolderNotReadableLine(const std::string& folder) {
  return "!! Ο Φάκελος < " + folder + " > ΔΕΝ μπορεί να διαβαστεί : ΔΕΝ έχετε δικαίωμα πρόσβασης σε αυτόν !!";
}
inline std::string FolderNotReachedLine(const std::string& folder) {
  return "!! Ο Φάκελος < " + folder + " > ΔΕΝ μπορεί να εξεταστεί : το όνομά του ΔΕΝ οδηγεί σε Φάκελο !!";
}
// For an unexpected error that can be tied to a file; kUnforeseenErrorLine is the form without
// one.
inline std::string UnforeseenFileErrorLine(const std::string& file) {
  return "!! Απρόβλεπτο σφάλμα στο Αρχείο < " + file + " > : η εργασία ΔΕΝ ολοκληρώθηκε !!";
}
inline const std::string kUnforeseenErrorLine = "!! Απρόβλεπτο σφάλμα : η εργασία ΔΕΝ ολοκληρώθηκε !!";

// --- The working files the tools read --------------------------------------------------------

inline std::string NotAFileLine(const std::string& fileName, const std::string& what) {
  return "!! Το < " + fileName + " > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι " + what + " !!";
}
// These four complete the sentence of NotAFileLine as its `what`, so they are bare nouns without
// marks.
inline const std::string kIsFolderWhat = "Φάκελος";
inline const std::string kIsFifoWhat = "αγωγός FIFO";
inline const std::string kIsDeviceWhat = "συσκευή";
// The remainder after folders, FIFOs and devices, a socket for instance.
inline const std::string kIsOtherWhat = "ειδικό αρχείο του συστήματος";
// An empty fluid file is a refusal, unlike a missing one, for which kWaterWithoutFluidLine says
// that water is taken.
inline std::string EmptyFluidFileLine(const std::string& fileName) {
  return "!! Το Αρχείο < " + fileName + " > είναι κενό : ΔΕΝ ορίζει το Υγρό της Μελέτης !!";
}
inline const std::string kWaterWithoutFluidLine = " Χωρίς το Αρχείο αυτό, το Υγρό της Μελέτης είναι Νερό ";

// --- flumen-calc and a folder another program holds ------------------------------------------

inline const std::string kHeldByCalculation = "άλλος υπολογισμός < flumen-calc >";
// Like its neighbours, a subject for the `who` of FolderHeldLine, which continues the sentence
// with the process number.
inline const std::string kHeldByFlumen = "το πρόγραμμα < Rheoflux >";
inline const std::string kHeldByAnother = "άλλο πρόγραμμα";
// `cause` follows the Greek for "because", so it has to be a clause, as LockNotMadeCause makes it.
// The line also states that no file was changed, so it only holds before the first write.
inline std::string FolderNotWritableLine(const std::string& cause) {
  return "!! Ο υπολογισμός ΔΕΝ έγινε, διότι " + cause + " : κανένα Αρχείο ΔΕΝ άλλαξε !!";
}
inline std::string LockNotMadeCause(const std::string& folder, const std::string& lockName) {
  return "το Αρχείο < " + lockName + " > ΔΕΝ μπορεί να δημιουργηθεί στον Φάκελο < " + folder + " >";
}
inline std::string FolderHeldLine(const std::string& folder, const std::string& who, long long pid) {
  // A pid of 0 or less means the holder's process is not known, and the bracket is left out; 4711
  // gives a bracket with that number.
  const std::string process = pid > 0 ? " ( διεργασία " + std::to_string(pid) + " )" : "";
  return "!! Στον Φάκελο < " + folder + " > εργάζεται τώρα " + who + process +
         " : ο υπολογισμός ΔΕΝ έγινε και κανένα Αρχείο ΔΕΝ άλλαξε !!";
}

// --- flumen-report's refusals and outputs ---------------------------------------------------

inline std::string OverProgramFileLine(const std::string& member) {
  // Opens with a colon because it continues a line that begins with the output file's name; the
  // four refusals after it are built the same way.
  return " : !! Η Αναφορά ΔΕΝ γράφεται πάνω στο Αρχείο < " + member + " > του προγράμματος : δώστε άλλο όνομα Αρχείου !!";
}
inline constexpr const char* kOutputIsFolderLine =
    " : !! Είναι Φάκελος, ΟΧΙ Αρχείο : δώστε το όνομα του Αρχείου της Αναφοράς !!";
inline constexpr const char* kWorkbookAndPdfSameLine = " : !! Το Βιβλίο και το PDF ΔΕΝ γράφονται στο ίδιο Αρχείο !!";
inline constexpr const char* kExistingNotPdfLine =
    " : !! Το Αρχείο υπάρχει και ΔΕΝ είναι PDF : η Αναφορά γράφεται μόνο σε νέο Αρχείο ή πάνω σε PDF !!";
inline constexpr const char* kExistingNotWorkbookLine =
    " : !! Το Αρχείο υπάρχει και ΔΕΝ είναι Βιβλίο Εργασίας (.xlsx) : η Αναφορά γράφεται μόνο σε νέο Αρχείο ή πάνω σε "
    "Βιβλίο Εργασίας !!";

inline std::string PdfModuleNotLoadedLine(const std::string& module) {
  return "!! Το τμήμα του προγράμματος < " + module + " > που γράφει το PDF ΔΕΝ φορτώνεται : το PDF ΔΕΝ γράφτηκε !!";
}
inline std::string WorkbookWrittenLine(const std::string& file) { return "Βιβλίο Εργασίας : < " + file + " >"; }
inline std::string PdfWrittenLine(const std::string& file, int pages) {
  // Only exactly one page takes the singular; 0 and 2 both take the plural.
  return "PDF : < " + file + " > ( " + std::to_string(pages) + (pages == 1 ? " Σελίδα )" : " Σελίδες )");
}

}  // namespace flumen::tools_text
