// Units of the study and the conversions between them: flows in l/h (the pump's in m³/h),
// pressures in mm w.g. (the pump head in m w.g.), lengths in m, diameters in mm.
#pragma once

namespace flumen {

constexpr double kLitresPerM3 = 1000;    // l/h to m³/h
constexpr double kMmPerM = 1000;         // m w.g. (or m of height) to mm w.g.
constexpr double kSecondsPerHour = 3600;

// ⌊x·10ⁿ + 0.5⌋ / 10ⁿ: the rounding of every stored result.
double RoundTo(double value, int decimals);
// ⌊x·10ⁿ + 0.5⌋, the steps of 10⁻ⁿ that RoundTo keeps: the digits a number shows with n decimals.
double HalfUpSteps(double value, int decimals);

// How a pump head in m w.g. is kept: as PumpHeadMM / 1000 is; to 0.0001 m (the open circuits of
// method A); to 0.01 m as the results show it, Int(DP / 1000 × 100 + 0.5) / 100.
enum class PumpHeadRounding { AsIs, FourDecimals, TwoDecimals };

// The one turn of a pump head from mm w.g. into m w.g.
float PumpHeadMetres(double headMM, PumpHeadRounding rounding = PumpHeadRounding::AsIs);

}  // namespace flumen
