// The largest values the entry boxes and the section grid take. A study file holding more was
// not entered in this program, and no calculation takes it: the record checks refuse it.
#pragma once

#include "common/general_data.h"
#include "common/records.h"
#include "common/units.h"

namespace flumen {

// A section of a building's network is never 10 km long; the same bound holds the other drop
// given as an equivalent length of pipe.
constexpr double kMaxSectionLength = 10000.0;  // m
// One unit or outlet: 1000 m³/h is far beyond any terminal of a building.
constexpr double kMaxUnitFlow = 1000000.0;  // l/h
// A section carries the flows of every unit beyond it, at most one per section.
constexpr double kMaxSectionFlow = kMaxUnitFlow * SectionRecord::kMaxRecords;  // l/h
// The other drop of a section, and the drop of a terminal unit: 1000 m w.g.
constexpr double kMaxDrop = 1000000.0;  // mm w.g.
// The flow pressure of an outlet, given in m w.g.: the same 1000 m w.g.
constexpr double kMaxFlowPressure = kMaxDrop / 1000.0;  // m w.g.
// An outlet lies at most this far above or below the pump.
constexpr double kMaxOutletHeight = 1000.0;  // m
// The pump flow the records carry: the flows of every unit.
constexpr double kMaxPumpFlow = kMaxSectionFlow / kLitresPerM3;  // m³/h
// The design velocity the general data take is at most kMaxMeanVelocity; a calculation raises
// it only as far as the largest size needs, a few per cent. Records hold no more than twice it.
constexpr double kMaxStoredMeanVelocity = 2 * kMaxMeanVelocity;  // m/s

}  // namespace flumen
