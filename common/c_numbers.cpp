// The C library's number conversions in the "C" locale.
#include "common/c_numbers.h"

#include <stdlib.h>

namespace flumen {

namespace {
// One "C" locale object for the whole run.
locale_t CNumericLocale() {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return c;
}
}  // namespace

double ReadCNumber(const char* text) {
  const locale_t c = CNumericLocale();
  return c ? strtod_l(text, nullptr, c) : strtod(text, nullptr);
}

// The thread's other categories (the character set above all) stay as they are.
CNumbersInThisThread::CNumbersInThisThread() {
  const locale_t current = duplocale(uselocale(static_cast<locale_t>(0)));
  if (!current) return;
  own_ = newlocale(LC_NUMERIC_MASK, "C", current);
  if (!own_) {
    freelocale(current);
    return;
  }
  previous_ = uselocale(own_);
}

CNumbersInThisThread::~CNumbersInThisThread() {
  if (!own_) return;
  uselocale(previous_);
  freelocale(own_);
}

}  // namespace flumen
