// The circuit stages of a calculation: the circuit of every terminal unit or outlet, the critical
// circuit, the pump flow and head, and the pressure available at the end of every section.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"
#include "engine/network.h"

namespace flumen {

// A circuit text holds one field of four characters per section: the section number
// right-aligned in three characters followed by "-". The pump never appears in it, which is why
// a study holds at most 999 sections.
constexpr size_t kCircuitFieldWidth = 4;
std::string CircuitField(int section);
std::string CircuitText(const std::vector<int>& sections);
// The section numbers of a circuit text, in order; a field that is not a number gives 0.
std::vector<int> CircuitSections(std::string_view text);

// How the pump head of an open network is stored: method A rounds PumpHead (m w.g.) to four
// decimals, method B keeps PumpHeadMM / 1000 as it is.
enum class CircuitMethod { A, B };

// Closed system, on the section table and the given unit rows (UnitTable, or WinterTable for the
// winter circuit): the circuit of every unit (UnitCircuits), the largest circuit drop as the pump
// head (PumpHeadMM, PumpHead) and its circuit as CriticalCircuit (the first unit on a tie), the
// sum of the unit flows as the pump flow, and PAR, DP and AvaiPres of every section. A section's
// AvaiPres is the value of the section it follows less its own drop, rounded to 0.01 mm w.g.:
// section 1 follows the pump, a section of the critical circuit the one before it there, every
// other section the first section (from the top) that ends at its start node and carries no
// unit, or the first that ends there when all carry one. A walk that runs longer than the
// network, or a network of more than 999 sections, stops the calculation (reported, StatusCode
// -32, false).
bool BalanceClosedCircuits(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
                           const TableRows& units);

// The same without the available pressures of the sections off the critical circuit: those
// keep what they hold (the first stage of the re-sizing method).
bool BuildClosedCircuits(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
                         const TableRows& units);

// Open system, on the section table and the unit table: the circuit of every outlet from the
// section fed by the pump down to the outlet's section (UnitCircuits); the requirement of each
// circuit, its section drops + 1000 · the flow pressure of its own outlet + 1000 · the largest
// height on it (m, never below 0); the largest requirement (the first outlet on a tie) gives
// CriticalCircuit and PumpHeadMM = requirement + 500 mm w.g., rounded to 0.0001; PAR, DP and
// AvaiPres of every section, computed from the pump outwards: the pump head less every drop down
// to the end of the section and less 1000 · its height. Refusals as BalanceClosedCircuits.
bool CalcOpenCircuits(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
                      CircuitMethod method);

// The row an open section is fed by for its available pressure: the first section whose own code
// is its feeding code; kFedByPump for section 1 and any section the pump feeds, kNoFeeder when no
// section has that code.
constexpr int kFedByPump = -1;
constexpr int kNoFeeder = -2;
std::vector<int> OpenPressureFeeders(const std::vector<std::string>& names);
std::vector<int> OpenPressureFeeders(const SectionLinks& links);

// Where an open section starts from: the AvaiPres (mm w.g.) and HeightDiff (m) its feeding
// section holds now; the pump head and 0 for a section the pump feeds; 0 and 0 without one.
struct FeedingPoint {
  double pressure = 0;
  double height = 0;
};
FeedingPoint FeedingPointOf(const std::vector<SectionRecord>& sections, const std::vector<int>& feeders, int row,
                            float pumpHeadMM);

// AvaiPres of open section `row`: its feeding point's pressure less its drop and less 1000 · its
// height above the feeding section, rounded to 0.01 mm w.g.
float OpenAvailablePressure(const std::vector<SectionRecord>& sections, const std::vector<int>& feeders, int row,
                            float pumpHeadMM);

}  // namespace flumen
