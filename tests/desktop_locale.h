// The two desktops a number is shown on: an English one (the C locale, "." decimal, ","
// thousands) and a Greek one ("," decimal, "." thousands). A Greek desktop also sets the C
// library's numbers from the environment when QApplication starts; a test puts them there for
// its length, so that nothing of the program can lean on them by accident.
#pragma once

#include <clocale>
#include <string>

#include "common/study_state.h"

namespace flumen::testing {

struct Desktop {
  const char* name;
  const char* locale;  // of the C library's numbers
  char decimal;
  char thousands;

  LocaleSeparators separators() const {
    LocaleSeparators s;
    s.DecimalChar = decimal;
    s.ThousandsChar = thousands;
    return s;
  }
  // The text with "," and "." as this desktop writes them: Greek("1.815,0") on an English
  // desktop is "1,815.0".
  std::string Text(std::string greek) const {
    for (char& c : greek) c = c == ',' ? decimal : c == '.' ? thousands : c;
    return greek;
  }
};

inline constexpr Desktop kEnglishDesktop{"English", "C", '.', ','};
inline constexpr Desktop kGreekDesktop{"Greek", "el_GR.UTF-8", ',', '.'};

// LC_NUMERIC of the process set to a desktop's locale while it lives; `set()` is false when the
// machine has no such locale.
class ProcessNumbers {
 public:
  explicit ProcessNumbers(const Desktop& desktop) : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    set_ = std::setlocale(LC_NUMERIC, desktop.locale) != nullptr;
  }
  ~ProcessNumbers() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  ProcessNumbers(const ProcessNumbers&) = delete;
  ProcessNumbers& operator=(const ProcessNumbers&) = delete;

  bool set() const { return set_; }

 private:
  std::string previous_;
  bool set_ = false;
};

}  // namespace flumen::testing
