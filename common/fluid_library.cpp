// Fluid records and their default library.
#include "fluid_library.h"

#include "work_files.h"

namespace flumen {

namespace {
// 25 % by mass propylene glycol in water at -6 °C (freezing point about -10 °C); values from
// the table named in data/README.md.
constexpr float kGlycolTemperature = -6.0f;  // °C
constexpr float kGlycolViscosity = 5.3f;     // cSt
constexpr float kGlycolDensity = 1033.0f;    // kg/m³
constexpr float kWaterDensity = 1000.0f;     // kg/m³
}  // namespace

LiquidRecord WaterRecord() {
  LiquidRecord r;
  r.FluidNo = 1;
  r.FluidName = kWaterName;
  r.FluidTemp = LiquidRecord::kNotFixed;
  r.Viscosity = LiquidRecord::kNotFixed;
  r.Density = kWaterDensity;
  return r;
}

std::vector<LiquidRecord> DefaultFluids() {
  LiquidRecord glycol;
  glycol.FluidNo = 2;
  glycol.FluidName = "Διάλυμα 25% Προπυλενικής Γλυκόλης σε Νερό";
  glycol.FluidTemp = kGlycolTemperature;
  glycol.Viscosity = kGlycolViscosity;
  glycol.Density = kGlycolDensity;
  return {WaterRecord(), glycol};
}

FluidFile FluidLibrary(const StudyState& state) { return FluidFile(state.WorkFile(kFluidLibraryName)); }
FluidFile StudyFluid(const StudyState& state) { return FluidFile(state.WorkFile(workfile::kLiquid)); }

}  // namespace flumen
