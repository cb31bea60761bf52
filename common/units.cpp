// Units of the study and the conversions between them.
#include "common/units.h"

#include <cmath>

namespace flumen {

double RoundTo(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  return std::floor(value * scale + 0.5) / scale;
}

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
