// The section grid's own texts, beside the numbered catalogue (common/messages.cpp): the titles
// and lines of the boxes it shows without a number.
#pragma once

#include <string>

namespace flumen::sheets_text {

inline const std::string kWarningTitle = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";
inline const std::string kNoInsertionLine = "... ΔΕΝ μπορεί να γίνει Παρεμβολή νέου Τμήματος ...";
inline const std::string kListNotCopiedLine = "... ΔΕΝ ήταν δυνατό να γραφτεί το αντίγραφο της Λίστας ...";

}  // namespace flumen::sheets_text
