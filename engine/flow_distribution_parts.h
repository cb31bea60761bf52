// What the closed and open distributions share: the unit (or outlet) of a section number and
// the flow texts of the tables and of the flow report, made without a text of their own.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "common/records.h"
#include "engine/network.h"

namespace flumen {

// The first of the units (in their order) with each section number, as a table of units found
// by number finds it; the numbers of a section file are 16-bit.
class FirstUnitOfNumber {
 public:
  explicit FirstUnitOfNumber(const std::vector<SectionRecord>& units) {
    if (units.empty()) return;
    auto byNumber = [](const SectionRecord& a, const SectionRecord& b) { return a.RecordNumber < b.RecordNumber; };
    auto [low, high] = std::minmax_element(units.begin(), units.end(), byNumber);
    low_ = low->RecordNumber;
    unitOf_.assign(high->RecordNumber - low_ + 1, -1);
    // From the last unit up, so that the first one of a number is the one kept.
    for (int unit = static_cast<int>(units.size()) - 1; unit >= 0; --unit)
      unitOf_[units[unit].RecordNumber - low_] = unit;
  }
  // -1 when no unit has the number.
  int Find(int number) const {
    const int at = number - low_;
    return at >= 0 && at < static_cast<int>(unitOf_.size()) ? unitOf_[at] : -1;
  }

 private:
  int low_ = 0;
  std::vector<int> unitOf_;  // by number from low_
};

constexpr size_t kWholeFlowDigits = 24;  // bytes, room for the sign and digits of a whole flow

// A whole flow, the usual one, as FlowText writes it (its digits), put at `at`; nullptr when the
// flow is not whole and FlowText must write it.
inline char* PutWholeFlow(double flow, char* at, char* end) {
  constexpr double kLargestWholeFlow = 1e15;  // l/h, as FlowText
  // The range comes first: only a flow within it converts to an integer.
  if (!(std::fabs(flow) < kLargestWholeFlow)) return nullptr;
  const long long whole = static_cast<long long>(flow);
  if (static_cast<double>(whole) != flow) return nullptr;
  return std::to_chars(at, end, whole).ptr;
}

// The text takes FlowText(flow, decimal), a whole flow without a text of its own.
inline void SetFlowText(std::string& text, double flow, char decimal) {
  char whole[kWholeFlowDigits];
  if (char* end = PutWholeFlow(flow, whole, whole + sizeof whole))
    text.assign(whole, end);
  else
    text = FlowText(flow, decimal);
}

}  // namespace flumen
