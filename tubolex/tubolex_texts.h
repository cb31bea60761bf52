// Tubolex's own texts, beside the numbered catalogue (common/messages.cpp): the titles and lines
// of the boxes it shows without a number.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::tubolex_text {

using common_text::kWarningTitle;
// Stands beside kWarningTitle, which the using line above brings into this namespace, so callers
// reach both titles through tubolex_text.
inline const std::string kShortWarningTitle = "! ΠΡΟΣΟΧΗ !";

// --- The kind's name and material -----------------------------------------------------------

inline const std::string kNameRefused = "ΔΕΝ ΓΙΝΕΤΑΙ ΑΠΟΔΕΚΤΗ Η ΝΕΑ ΟΝΟΜΑΣΙΑ";
// Separate from kNameRefused: this one states that the two names do not differ, the other that the
// new name is not accepted. The material pair below is split the same way.
inline const std::string kSameName = "ΔΕΝ ΥΠΑΡΧΕΙ ΔΙΑΦΟΡΑ ΣΤΙΣ ΟΝΟΜΑΣΙΕΣ";
inline const std::string kMaterialRefused = "ΔΕΝ ΓΙΝΕΤΑΙ ΑΠΟΔΕΚΤΟ ΤΟ ΝΕΟ ΥΛΙΚΟ";
inline const std::string kSameMaterial = "ΔΕΝ ΥΠΑΡΧΕΙ ΔΙΑΦΟΡΑ ΣΤΟ ΥΛΙΚΟ";
inline const std::string kMaterialChangeTitle = "Αλλαγή ΥΛΙΚΟΥ ΣΩΛΗΝΩΝ";
inline const std::string kMaterialChangeLine = "... Αλλαγή ΥΛΙΚΟΥ ΣΩΛΗΝΩΝ ...";
// The material is appended unchanged, so an empty one leaves the line ending after the colon.
// kToLine carries no value of its own, so the new material has to be supplied separately.
inline std::string FromLine(const std::string& material) { return "από : " + material; }
inline const std::string kToLine = "σε :";
inline const std::string kAgreeLine = "... ΣΥΜΦΩΝΕΙΤΕ ???...";
// A constexpr array needs no constructor at start-up and passes as const char*; two such arrays
// cannot be joined with +, unlike the std::string texts.
inline constexpr char kNameTheKind[] = "Καταχωρήστε την Ονομασία του Νέου Τύπου Σωλήνων";

// --- The entries ----------------------------------------------------------------------------

inline std::string NotStoredLine(int entry) {
  // The number is written in plain decimal without padding: entry 7 gives "< 7 >".
  return "Η Καταχώρηση Νο : < " + std::to_string(entry) + " > ΔΕΝ έχει αποθηκευθεί.";
}
inline const std::string kStoreItLine = "Να αποθηκευθεί ?";
// %1: the entry's number.
inline constexpr char kDeleteEntryLine[] = "!! Η Καταχώρηση Νο : < %1 >, ΘΑ ΔΙΑΓΡΑΦΕΙ !!";
inline constexpr char kAreYouSureLine[] = "Είστε σίγουρος ??";
inline const std::string kNextRecordTitle = "ΕΠΟΜΕΝΟ Record";
inline const std::string kNewEntryQuestion = "Νέα Καταχώρηση Σωλήνος (στον ίδιο Τύπο Σωλήνων) ;";

// --- The workbook ---------------------------------------------------------------------------

inline const std::string kWorkbookNotMadeTitle = "Η δημιουργία Αρχείου Φύλλου Εργασίας (.xlsx), ΔΕΝ ΕΙΝΑΙ ΔΥΝΑΤΗ";
inline const std::string kKindWrittenLine = "... Ο Τύπος Σωλήνων γράφτηκε στο Αρχείο :";
// Speaks of a replacement still to come, so it belongs before the write; KindWrittenToLine reports
// the finished one.
inline std::string KindReplacedLine(const std::string& file) { return "!! Το Αρχείο Σωλήνων < " + file + " > θα αντικατασταθεί !!"; }
inline const std::string kGoOnLine = "Θέλετε να συνεχίσω ?";
// The range is fixed text, so it must be changed together with the numbering it describes.
inline const std::string kNoFreeNumberLine = "!! Δεν υπάρχει ελεύθερος αριθμός Αρχείου Σωλήνων (0001 έως 9999) !!";
inline std::string KindWrittenToLine(const std::string& file) { return "!! Ο Τύπος Σωλήνων γράφτηκε στο Αρχείο < " + file + " > !!"; }
inline const std::string kWorkbookReadTitle = "ΑΝΑΓΝΩΣΗ ΑΡΧΕΙΟΥ MS EXCEL";

}  // namespace flumen::tubolex_text
