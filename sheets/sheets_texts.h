// The section grid's own texts, beside the numbered catalogue (common/messages.cpp): the titles
// and lines of the boxes it shows without a number.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::sheets_text {

using common_text::kWarningTitle;
using common_text::kNoInsertionLine;
inline const std::string kListNotCopiedLine = "... ΔΕΝ ήταν δυνατό να γραφτεί το αντίγραφο της Λίστας ...";

}  // namespace flumen::sheets_text
