// The fluid library "Liquids.dat" and the study's fluid file LIQUID.TMP.
#pragma once

#include <string>
#include <vector>

#include "file_io.h"
#include "study_state.h"

namespace flumen {

inline const std::string kFluidLibraryName = "Liquids.dat";
inline const std::string kFluidLibraryScratchName = "Liquids.@@@";

using FluidFile = RecordFile<LiquidRecord>;

// Water: temperature and viscosity left to the program (general data and the water table).
LiquidRecord WaterRecord();
// The two fluids a new library starts with: water and a 25 % propylene glycol solution.
std::vector<LiquidRecord> DefaultFluids();

FluidFile FluidLibrary(const StudyState& state);
FluidFile StudyFluid(const StudyState& state);

}  // namespace flumen
