// The frame's own texts, beside the numbered catalogue (common/messages.cpp): the box of a
// function this version does not offer.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::app_text {

using common_text::kWarningTitle;
// The window's Greek name, or "this" one when it has none.
inline const std::string kThisFunction = "αυτή";
inline std::string NotAvailableLine(const std::string& what) {
  return "... Η λειτουργία " + what + " ΔΕΝ είναι ακόμη διαθέσιμη σε αυτή την έκδοση του Προγράμματος ...";
}

}  // namespace flumen::app_text
