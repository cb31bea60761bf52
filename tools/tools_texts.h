// The command-line tools' own texts: the results table of flumen-calc and the refusals of
// flumen-report. The texts they share with the windows come from the areas' tables.
#pragma once

#include <string>

namespace flumen::tools_text {

// --- flumen-calc's results table -------------------------------------------------------------

inline constexpr const char* kNumberHeading = "α/α";
inline constexpr const char* kNameHeading = "Όνομα";
inline constexpr const char* kLengthHeading = "L [m]";
inline constexpr const char* kFlowHeading = "Q [l/h]";
inline constexpr const char* kDiameterHeading = "Διάμετρος";
inline constexpr const char* kVelocityHeading = "v [m/s]";
inline constexpr const char* kDropHeading = "ΔP [mm]";
inline constexpr const char* kAvailableHeading = "Διαθ. [mm]";
inline constexpr const char* kPumpFlowLead = "Παροχή Αντλίας : ";
inline constexpr const char* kPumpFlowUnitAndHeadLead = " m³/h\nΜανομετρικό Αντλίας : ";
inline constexpr const char* kPumpHeadUnitAndCircuitLead = " m ΣΥ\nΔυσμενέστερος Κλάδος : ";

// --- The working files the tools read --------------------------------------------------------

inline std::string NotAFileLine(const std::string& fileName, const std::string& what) {
  return "!! Το < " + fileName + " > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι " + what + " !!";
}
inline const std::string kIsFolderWhat = "Φάκελος";
inline const std::string kIsFifoWhat = "αγωγός FIFO";
inline const std::string kIsDeviceWhat = "συσκευή";
inline const std::string kIsOtherWhat = "ειδικό αρχείο του συστήματος";
inline std::string EmptyFluidFileLine(const std::string& fileName) {
  return "!! Το Αρχείο < " + fileName + " > είναι κενό : ΔΕΝ ορίζει το Υγρό της Μελέτης !!";
}
inline const std::string kWaterWithoutFluidLine = " Χωρίς το Αρχείο αυτό, το Υγρό της Μελέτης είναι Νερό ";

// --- flumen-calc and a folder another program holds ------------------------------------------

inline const std::string kHeldByCalculation = "άλλος υπολογισμός < flumen-calc >";
inline const std::string kHeldByFlumen = "το πρόγραμμα < Rheoflux >";
inline const std::string kHeldByAnother = "άλλο πρόγραμμα";
inline std::string FolderHeldLine(const std::string& folder, const std::string& who, long long pid) {
  const std::string process = pid > 0 ? " ( διεργασία " + std::to_string(pid) + " )" : "";
  return "!! Στον Φάκελο < " + folder + " > εργάζεται τώρα " + who + process +
         " : ο υπολογισμός ΔΕΝ έγινε και κανένα Αρχείο ΔΕΝ άλλαξε !!";
}

// --- flumen-report's refusals ----------------------------------------------------------------

inline std::string OverProgramFileLine(const std::string& member) {
  return " : !! Η Αναφορά ΔΕΝ γράφεται πάνω στο Αρχείο < " + member + " > του προγράμματος : δώστε άλλο όνομα Αρχείου !!";
}
inline constexpr const char* kWorkbookAndPdfSameLine = " : !! Το Βιβλίο και το PDF ΔΕΝ γράφονται στο ίδιο Αρχείο !!";
inline constexpr const char* kExistingNotPdfLine =
    " : !! Το Αρχείο υπάρχει και ΔΕΝ είναι PDF : η Αναφορά γράφεται μόνο σε νέο Αρχείο ή πάνω σε PDF !!";
inline constexpr const char* kExistingNotWorkbookLine =
    " : !! Το Αρχείο υπάρχει και ΔΕΝ είναι Βιβλίο Εργασίας (.xlsx) : η Αναφορά γράφεται μόνο σε νέο Αρχείο ή πάνω σε "
    "Βιβλίο Εργασίας !!";

}  // namespace flumen::tools_text
