// Units of the study and the conversions between them.
#include "common/units.h"

#include <cmath>

namespace flumen {

namespace {
// 10^0 to 10^22 are exact doubles, the very values pow(10, n) gives: a table spares the call.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kTabledPowers = static_cast<int>(sizeof kPowersOfTen / sizeof kPowersOfTen[0]);

double PowerOfTen(int decimals) {
  return decimals >= 0 && decimals < kTabledPowers ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
}
}  // namespace

double HalfUpSteps(double value, int decimals) { return std::floor(value * PowerOfTen(decimals) + 0.5); }

double RoundTo(double value, int decimals) { return HalfUpSteps(value, decimals) / PowerOfTen(decimals); }

float PumpHeadMetres(double headMM, PumpHeadRounding rounding) {
  const double metres = headMM / kMmPerM;
  switch (rounding) {
    case PumpHeadRounding::FourDecimals: return static_cast<float>(RoundTo(metres, 4));
    case PumpHeadRounding::TwoDecimals: return static_cast<float>(RoundTo(metres, 2));
    case PumpHeadRounding::AsIs: break;
  }
  return static_cast<float>(metres);
}

}  // namespace flumen
