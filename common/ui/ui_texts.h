// The shared Qt services' own texts, beside the numbered catalogue (common/messages.cpp): the
// lines that say an outside viewer could not be started.
#pragma once

#include <string>

namespace flumen::ui_text {

inline const std::string kNoTextViewerLine = "... ΔΕΝ βρέθηκε Επεξεργαστής Κειμένου για την εμφάνιση του Αρχείου ...";
inline const std::string kOpenWithTextProgramLine = "... Ανοίξτε το Αρχείο με όποιο πρόγραμμα κειμένου διαθέτετε ...";
inline const std::string kNoManualLine = "... ΔΕΝ βρέθηκε το Εγχειρίδιο του Προγράμματος ...";
inline const std::string kNoPdfViewerLine = "... ΔΕΝ βρέθηκε Πρόγραμμα ανάγνωσης Αρχείων PDF για το Εγχειρίδιο ...";
inline const std::string kOpenWithPdfProgramLine = "... Ανοίξτε το Αρχείο με όποιο πρόγραμμα PDF διαθέτετε ...";

}  // namespace flumen::ui_text
