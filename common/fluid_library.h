// The fluid library "Liquids.dat" and the study's fluid file LIQUID.TMP.
#pragma once

#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

inline const std::string kFluidLibraryName = "Liquids.dat";
inline const std::string kFluidLibraryScratchName = "Liquids.@@@";

using FluidFile = RecordFile<LiquidRecord>;

// Water: temperature and viscosity left to the program (general data and the water table).
LiquidRecord WaterRecord();
// The two fluids a new library starts with: water and a 25 % propylene glycol solution.
std::vector<LiquidRecord> DefaultFluids();

FluidFile FluidLibrary(const ProgramSession& session);
FluidFile StudyFluid(const ProgramSession& session);

// The fluid record holds its name in 50 single-byte characters.
constexpr size_t kFluidNameLength = 50;

// Creates the library with its two default fluids when it is missing; an existing library is
// never touched.
FileStatus EnsureFluidLibrary(const ProgramSession& session);
// The library's records in order, after EnsureFluidLibrary.
FileStatus LoadFluidLibrary(const ProgramSession& session, std::vector<LiquidRecord>& fluids);

// Values of a fluid as the user enters them: °C, kg/m³, cSt.
struct FluidValues {
  float temperature = 0;
  float density = 0;
  float viscosity = 0;
};

enum class FluidNameProblem { None, Blank, TooLong, NotCp1253, Water, Duplicate };

// Whether a new fluid may take the name: not blank, at most 50 characters, every character
// storable in Windows-1253, not water's name and no other fluid's (names compared trimmed).
FluidNameProblem CheckNewFluidName(const std::vector<LiquidRecord>& library, const std::string& name);
// The Greek refusal of a name problem ("" for None).
std::string FluidNameRefusal(FluidNameProblem problem, const std::string& name);

// What a fluid's values must be, as the user types them: a whole number of degrees, and the
// density and kinematic viscosity of a real liquid of a building's pipes.
constexpr double kMinFluidDensity = 500.0;     // kg/m³; light oils are about 700
constexpr double kMaxFluidDensity = 2000.0;    // kg/m³; the heaviest brines are about 1400
constexpr double kMinFluidViscosity = 0.1;     // cSt; water at 100 °C is 0.29
constexpr double kMaxFluidViscosity = 10000.0;  // cSt; heat-transfer oils when cold

enum class FluidValueProblem { None, Temperature, Density, Viscosity };

// The first of the three texts that is not such a value.
FluidValueProblem CheckFluidValues(const LocaleSeparators& separators, const std::string& temperature,
                                   const std::string& density, const std::string& viscosity);
// The Greek refusal of a value problem ("" for None).
std::string FluidValueRefusal(const LocaleSeparators& separators, FluidValueProblem problem);

// Every change below rewrites the whole library atomically; a refused or failed change leaves
// it as it was. A new fluid is appended and numbered n + 1 (CheckNewFluidName first).
FileStatus AddFluid(const ProgramSession& session, const std::string& name, const FluidValues& values, int& number);
// Changes the values of fluid `number` (2..n); its name stays. Water cannot be changed.
FileStatus UpdateFluid(const ProgramSession& session, int number, const FluidValues& values);
// Removes fluid `number` (2..n) and renumbers the ones after it, so that every FluidNo stays
// its record number. Water cannot be removed.
FileStatus DeleteFluid(const ProgramSession& session, int number);

// Record 1 of LIQUID.TMP. An existing but empty file reads as Missing and is deleted, unless the
// reader only looks (a report changes nothing in the folder it reads).
enum class EmptyFluidFile { Delete, Keep };
FileStatus ReadStudyFluid(const ProgramSession& session, LiquidRecord& fluid,
                          EmptyFluidFile empty = EmptyFluidFile::Delete);
// True when `chosen` is another fluid than the study's, or the same with other values (exact
// comparison of the stored numbers), or the study has no fluid yet.
bool ChangesStudyFluid(const ProgramSession& session, const LiquidRecord& chosen);
// Makes `chosen` the study's fluid: LIQUID.TMP, LiquidRec and LiquidName; `changed` (from
// ChangesStudyFluid) also marks the data changed, and every section loses the results of the
// old fluid (ResultsValid too), in one commit with LIQUID.TMP. Nothing changes, in the files or
// the state, when they cannot be written.
FileStatus SetStudyFluid(StudyState& state, const LiquidRecord& chosen, bool changed);

// The main menu's fluid line: "Υγρό : " and the name.
std::string FluidCaption(const std::string& fluidName);

}  // namespace flumen
