// Numbers as an engineer types them on either desktop, with whichever decimal key the keypad
// gives, and what each must come to: one table for the reading of texts, the boxes, the grid
// cells and Tubolex's boxes.
#pragma once

#include <string>
#include <vector>

#include "desktop_locale.h"

namespace flumen::testing {

struct TypedNumber {
  std::string typed;
  double value;       // 0 for a text that is no number
  std::string shown;  // once entered
  bool manyDecimals;  // refused: more than one decimal character
};

// The case as a failure names it.
inline std::string CaseName(const Desktop& desktop, const TypedNumber& typed) {
  return std::string(desktop.name) + " desktop, typed " + typed.typed;
}

// A study or a program given the desktop's separators, as its start-up detects them.
inline void UseDesktop(LocaleSeparators& separators, const Desktop& desktop) {
  separators.DecimalChar = static_cast<unsigned char>(desktop.decimal);
  separators.ThousandsChar = static_cast<unsigned char>(desktop.thousands);
}

inline std::vector<TypedNumber> TypedNumbers(const Desktop& desktop) {
  std::vector<TypedNumber> cases = {
      {"3.5", 3.5, desktop.Text("3,5"), false},     {"3,5", 3.5, desktop.Text("3,5"), false},
      {"0.8", 0.8, desktop.Text("0,8"), false},     {"12.75", 12.75, desktop.Text("12,75"), false},
      {"12,5,1", 0, "12,5,1", true},
  };
  // Grouped as the desktop groups: the other key is its thousands character.
  const std::string grouped = desktop.Text("1.234,5");
  cases.push_back({grouped, 1234.5, grouped, false});
  return cases;
}

}  // namespace flumen::testing
