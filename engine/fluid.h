// Fluid properties of a calculation: the kinematic viscosity of water from its table, the
// study fluid's density and viscosity, and the check that the fluid suits the temperature.
#pragma once

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

struct CalcWorkspace;

// Water temperatures the viscosity table covers, °C.
constexpr float kWaterTableLowest = 0.0f;
constexpr float kWaterTableHighest = 100.0f;

// Kinematic viscosity of water at T (°C), m²/s, interpolated in the 10 °C table; none outside
// 0-100 °C (the table is not extrapolated).
bool WaterViscosityAt(float temperature, float& viscosity);

// Sets KinematicViscosity from the water table at T. Outside 0-100 °C it shows message 20, sets
// StatusCode -13 and returns false.
bool WaterViscosity(CalculationState& state, MessagePresenter& presenter, float temperature);

// FluidDensity from the study fluid (LIQUID.TMP record 1), 1000 kg/m³ when the study has none.
void LoadFluidProperties(StudyValues& values, const CalcWorkspace& workspace);

// The fluid step that opens every section pass: density, then the viscosity at the given
// temperature, from the water table when the study's fluid is water, else from the fluid record
// (cSt to m²/s), which must be given for exactly that temperature. A mismatch shows the
// fluid message, sets StatusCode -13 and returns false.
bool PrepareRunFluid(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace,
                     float temperature);

}  // namespace flumen
