// What the closed and open distributions and the unit rebuild share: the unit (or outlet) of a
// section number.
#pragma once

#include <algorithm>
#include <vector>

#include "common/records.h"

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

}  // namespace flumen
