// The C library's number conversions in the "C" locale, whatever the process locale is.
// Qt sets LC_NUMERIC from the environment, so under a Greek desktop printf writes "1,5" and
// strtod stops at "1.5"'s point; the data layer and the workbook writer must not follow it.
#pragma once

#include <locale.h>

namespace flumen {

// strtod with "." as the decimal point, as the "C" locale reads.
double ReadCNumber(const char* text);

// While it lives, the C library of this thread converts numbers the "C" way: for a library
// (libxlsxwriter) that prints numbers with printf into a file format that wants ".".
class CNumbersInThisThread {
 public:
  CNumbersInThisThread();
  ~CNumbersInThisThread();
  CNumbersInThisThread(const CNumbersInThisThread&) = delete;
  CNumbersInThisThread& operator=(const CNumbersInThisThread&) = delete;

 private:
  locale_t own_ = static_cast<locale_t>(0);
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace flumen
