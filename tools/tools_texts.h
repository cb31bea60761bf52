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
