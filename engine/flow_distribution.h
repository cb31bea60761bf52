// Flow distribution: every section's design flow from the flows of the terminal units (closed
// system) or outlets (open system) whose circuit passes through it.
#pragma once

#include <memory>
#include <vector>

#include "common/file_io.h"
#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

struct CalcWorkspace;

// Line of "=" that frames every unit in the flow report.
inline const std::string kFlowReportRule(73, '=');

// Closed system, on the section table and the unit table: every unit's flow is added to its
// own section, to the supply sections from the pump to it and to the return sections from it
// back to the pump, so every section carries the sum of the flows of the units whose circuit
// passes through it. Writes "SectionsFlows.txt" (for every unit, the return sections it changes
// and their new flows). A failure leaves StatusCode above 0 and returns false: 1 when not
// exactly one section ends at the pump or a unit names no section, otherwise the number of the
// node where a walk stopped (no section goes on from it, or the walk ran longer than the
// network). The report then keeps the lines written so far.
// With `pending`, a distribution that succeeds leaves its report there, made but not yet in place:
// the results of its run take it into their set (SaveCalculationResults), so that it costs no
// flush of its own; a run that ends without them puts it in place with PutFlowReportInPlace.
bool WriteSectionsFlows(CalculationState& state, MessagePresenter& presenter,
                        std::unique_ptr<StreamedFileReplacement>* pending = nullptr);
// The report left pending, when there is one, put in place by itself; a failure is said.
void PutFlowReportInPlace(MessagePresenter& presenter, std::unique_ptr<StreamedFileReplacement>& report);

// The same distribution over the winter unit table (WinterTable), without a report: the flow
// column of the section table receives the winter flows. A failure leaves StatusCode as
// WriteSectionsFlows does and returns false.
bool DistributeWinterFlows(CalculationState& state);

// Closed system, last step before the calculation: rebuilds the unit file (one record per
// section that carries a unit), the unit table and PumpFlow from the sections, distributes the
// flows, and writes the flows and the study values into every section of the workspace.
// A failed distribution shows message 2004 (naming the node), sets StatusCode -1 and returns
// false; the caller then writes nothing. With `tableDistributed` the section table already holds
// the distribution of the unit table (WriteSectionsFlows has just run on it): when the rebuilt
// unit table is the same, that distribution, its report and the node check of the same
// sections stand and are not made again. A report it makes waits in the workspace's flowReport.
bool RebuildTerminalUnits(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                          bool tableDistributed = false);

// The end of the terminal-unit entry: the units entered (unit-file records; the first one on a
// section counts, one on no section is dropped) become the study's units in the order given,
// each section takes its own unit's flow and drop (0 without one), and the rest goes as
// RebuildTerminalUnits; a section whose flow or drop changed loses its results. Returns false,
// with the sections of the workspace not to be written, when the distribution failed (message
// 2004); true ends the pass of the unit editor.
bool TakeEnteredTerminalUnits(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                              const std::vector<SectionRecord>& entered);

// The study values a closed calculation writes into every section: Material = MaterialClass,
// MeanTemp, the given MeanVel, TOT, PAR = PumpFlow, Outlets, and the closed-system marks.
void StampClosedStudyValues(const CalculationState& state, std::vector<SectionRecord>& sections, float meanVelocity);

// Open system: every section takes the flow of its own outlet plus the flows of all outlets fed
// through it, up to the section fed by the pump. Writes WaterFlow and SomaDrop of every section
// of the workspace and the flow column of the section table; sets UnitCount and leaves the unit
// table as it found it (the circuits walk the table its callers built). An outlet whose
// section or feeding section does not exist passes its flow no further (the feeder checks list
// such sections). A feeding chain that does not reach the pump within the section count is
// refused with a message naming the outlet's section, StatusCode -1, and nothing is changed.
bool DistributeFlows(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// The end of the outlet entry: the unit table and PumpFlow from the outlet file; every outlet
// whose section still bears its name gives that section its flow, flow pressure and height; a
// section that is no outlet any more loses its height; the study values go into every section;
// the flows are distributed (DistributeFlows) and the names checked (CheckNameDuplicates, its
// findings left in the error list); a section whose flow, flow pressure or height changed loses
// its results. Returns false, with the sections of the workspace not to be written, when the
// distribution was refused.
bool TakeEnteredOutlets(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

// The end of a unit or outlet pass: the sections whose data changed since `before` lose their
// results (ClearResultsOfChangedSections), and with them the study (ResultsValid).
void ForgetResultsOfChangedSections(CalculationState& state, const std::vector<SectionRecord>& before,
                                    std::vector<SectionRecord>& sections);

}  // namespace flumen
