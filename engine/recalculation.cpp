// Recalculation with given diameters, the winter sections and the method-B sizing pass.
#include "engine/recalculation.h"

#include <cmath>

#include "engine/calc_faults.h"
#include "engine/fluid.h"
#include "engine/hydraulics.h"
#include "engine/quantities.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

// The winter temperature is taken to the whole degree: T + 0.45, then its whole part (°C).
constexpr double kWinterTemperatureShift = 0.45;

// The pipe-table entry a section is counted under: the first with exactly its bore, else the
// largest.
const TubeRecord& QuantitiesEntry(const std::vector<TubeRecord>& pipes, float diameter) {
  for (const TubeRecord& t : pipes)
    if (t.InnerDiam == diameter) return t;
  return pipes.back();
}

// The hydraulics of every section with the diameter it holds, at `temperature`; quantities when
// asked. Nothing changes unless every section succeeds.
bool CalcWithGivenDiameters(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace,
                            std::vector<SectionRecord>& sections, float temperature, bool gatherQuantities) {
  if (workspace.pipes.empty()) {
    ReportCalcStop(state, presenter, CalcStop::Refusal(*PipeTableOrderProblem(workspace.pipes, state.PipeTableNo)));
    return false;
  }
  state.SectionCount = static_cast<int>(sections.size());
  if (!PrepareRunFluid(state, presenter, workspace, temperature)) return false;

  HydraulicInputs inputs;
  inputs.roughness = workspace.pipes.front().Roughness;
  inputs.kinematicViscosity = state.KinematicViscosity;
  inputs.density = state.FluidDensity;
  inputs.openSystem = state.IsOpenSystem;
  FrictionFactors frictionFactors;
  inputs.frictionFactors = &frictionFactors;

  // The results are kept aside and put into the sections once every section has them.
  std::vector<SectionHydraulics> results(sections.size());
  std::vector<StatRecord> statisticsBefore = state.SizeStatistics;
  if (gatherQuantities) ResetStatistics(state, workspace.pipes);
  for (int n = 1; n <= static_cast<int>(sections.size()); ++n) {
    state.CurrentSection = n;
    const SectionRecord& s = sections[n - 1];
    const float diameter = std::fabs(s.InDiameter);
    state.MaterialClass = MaterialClassOf(s.Material);
    if (auto stop = CalcSectionHydraulics(s, n, diameter, state.MaterialClass, diameter, inputs, results[n - 1])) {
      state.SizeStatistics = std::move(statisticsBefore);
      ReportCalcStop(state, presenter, *stop);
      return false;
    }
    if (gatherQuantities) AddSectionToStatistics(state, s, QuantitiesEntry(workspace.pipes, diameter));
  }
  state.CurrentSection = static_cast<int>(sections.size()) + 1;
  for (size_t k = 0; k < sections.size(); ++k) PutHydraulics(sections[k], results[k]);
  return true;
}

}  // namespace

bool SizeAndCalcSectionsB(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  return SizeAndCalcSectionsStamped(state, presenter, workspace, kMethodBStamp);
}

bool RecalcSections(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  if (!CalcWithGivenDiameters(state, presenter, workspace, workspace.sections, state.MeanTemperature, true))
    return false;
  workspace.sectionsChanged = true;
  return true;
}

bool CalcWinterSections(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace,
                        std::vector<SectionRecord>& sections) {
  const float temperature = static_cast<float>(std::floor(state.MeanTemperature + kWinterTemperatureShift));
  return CalcWithGivenDiameters(state, presenter, workspace, sections, temperature, false);
}

}  // namespace flumen
