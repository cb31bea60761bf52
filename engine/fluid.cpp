// Viscosity and density of the fluid.
#include "engine/fluid.h"

#include "common/message_codes.h"
#include "common/text_util.h"

#include <array>
#include <cmath>

#include "engine/engine_texts.h"
#include "engine/network.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

constexpr float kDefaultDensity = 1000.0f;   // kg/m³, a study without a fluid file
constexpr double kCentistokesPerM2s = 1e6;   // 1 m²/s = 10⁶ cSt
constexpr float kTableStep = 10.0f;          // °C between table points

// Kinematic viscosity of water, m²/s, at 0, 10, ..., 100 °C.
constexpr std::array<float, 11> kWaterViscosity = {1.79e-6f, 1.31e-6f, 1.01e-6f, 0.81e-6f, 0.66e-6f, 0.56e-6f,
                                                   0.48e-6f, 0.42e-6f, 0.37e-6f, 0.33e-6f, 0.29e-6f};

// The table value at a grid temperature; 0 beyond the table (the point above 100 °C).
double TableValue(double temperature) {
  double index = temperature / kTableStep;
  if (index < 0 || index >= static_cast<double>(kWaterViscosity.size())) return 0;
  return kWaterViscosity[static_cast<size_t>(index)];
}

}  // namespace

bool WaterViscosityAt(float temperature, float& viscosity) {
  if (!(temperature >= kWaterTableLowest && temperature <= kWaterTableHighest)) return false;
  // Linear between the grid points below and above T; at a grid point it is the table value.
  double t = temperature;
  double low = kTableStep * std::floor(t / kTableStep);
  double high = low + kTableStep;
  double vLow = TableValue(low), vHigh = TableValue(high);
  viscosity = static_cast<float>(vHigh - (vHigh - vLow) * (high - t) / (high - low));
  return true;
}

bool WaterViscosity(CalculationState& state, MessagePresenter& presenter, float temperature) {
  float viscosity = 0;
  if (!WaterViscosityAt(temperature, viscosity)) {
    Messages(state, presenter, msg::kWaterTemperatureRange);
    state.StatusCode = status::kFluidMismatch;
    return false;
  }
  state.KinematicViscosity = viscosity;
  return true;
}

void LoadFluidProperties(StudyValues& values, const CalcWorkspace& workspace) {
  values.FluidDensity = workspace.liquid ? workspace.liquid->Density : kDefaultDensity;
}

bool PrepareRunFluid(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace,
                     float temperature) {
  LoadFluidProperties(state, workspace);
  if (TrimBlanks(state.LiquidName) == kWaterName) return WaterViscosity(state, presenter, temperature);
  LiquidRecord fluid = workspace.liquid.value_or(LiquidRecord{});
  state.KinematicViscosity = static_cast<float>(fluid.Viscosity / kCentistokesPerM2s);
  if (temperature != fluid.FluidTemp) {
    ShowNotice(presenter, engine_text::kFluidWarningTitle,
               JoinLines({engine_text::kViscosityGivenLine, engine_text::kViscosityTemperatureLine,
                          engine_text::kViscosityMismatchLine, " ", engine_text::kCorrectAccordinglyLine}),
               box::kOkCritical);
    state.StatusCode = status::kFluidMismatch;
    return false;
  }
  return true;
}

}  // namespace flumen
