// Sizing, friction and local losses of the sections, and the pipe table's capacity check.
#include "engine/hydraulics.h"

#include "common/cp1253.h"
#include "common/message_codes.h"
#include "common/text_util.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>

#include "common/pipe_library.h"
#include "engine/engine_texts.h"
#include "engine/fluid.h"
#include "engine/network.h"
#include "engine/quantities.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

constexpr float kVelocityPi = 3.141593f;     // π of the velocity formula, held as a float
constexpr double kCapacityPi = 3.14159;      // π of the capacity check
constexpr double kCapacityTolerance = 1.03;  // the largest size may exceed the design velocity by 3 %
constexpr double kGravity = 9.81;            // m/s²
constexpr double kColebrookA = 3.71;
constexpr double kColebrookB = 2.51;
constexpr float kColebrookTolerance = 0.0001f;
constexpr int kColebrookMaxSteps = 100;
constexpr double kLaminarLimit = 2000;        // Re up to which λ = 64/Re
constexpr double kLaminarConstant = 64;
constexpr double kSectionDropFactor = 1.1;   // on friction, local and other drops
constexpr double kBoilerZetaPerUnit = 2.5;   // boiler or chiller connection, per unit of Auxi
constexpr double kMm2PerM2 = 1e6;
constexpr size_t kSizeLabelWidth = 15;

// Coefficients of tees and check valves, the same for every material and bore.
constexpr double kZetaBranchTee = 1.5;      // DiaTee
constexpr double kZetaStraightTee = 1.0;    // DieTee
constexpr double kZetaCounterTee = 3.0;     // AntiTee
constexpr double kZetaJunctionTee = 1.35;   // SymboTee
constexpr double kZetaCheckValve = 4.0;     // CheckValve

// Zeta rows by bore: a row applies below its bound (mm) and from the bound of the row before.
struct ZetaRow {
  float below;  // mm; the last row has no bound
  FittingZetas zetas;
};
constexpr float kNoBound = FLT_MAX;
constexpr std::array<ZetaRow, 5> kSteelZetas = {{
    {19, {2.0, 1.5, 1.0, 12.0, 9.0}},
    {30, {1.5, 1.0, 0.5, 9.0, 7.0}},
    {43, {1.0, 0.5, 0.5, 7.0, 5.0}},
    {100, {1.0, 0.5, 0.5, 3.0, 1.0}},
    {kNoBound, {0.5, 0.5, 0.5, 1.0, 0.5}},
}};
constexpr std::array<ZetaRow, 5> kOtherZetas = {{
    {15, {2.0, 1.5, 1.0, 12.0, 9.0}},
    {22, {1.5, 1.0, 0.5, 9.0, 7.0}},
    {35, {1.0, 0.5, 0.5, 7.0, 5.0}},
    {54, {1.0, 0.5, 0.5, 7.0, 5.0}},
    {kNoBound, {0.5, 0.5, 0.5, 1.0, 0.5}},
}};

// Narrows a result to the float it is stored as; false when it is not a finite float.
bool Store(double value, float& out) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
  out = static_cast<float>(value);
  return true;
}

std::string ZeroVelocityRefusal(int sectionNumber) {
  return JoinLines({engine_text::ZeroVelocityLine(sectionNumber), engine_text::kFlowTooSmallLine});
}

// A design velocity the sizing cannot divide by: not above 0 or not a number.
std::string DesignVelocityRefusal() {
  return JoinLines({engine_text::kDesignVelocityLine, engine_text::kDesignVelocityRangeLine});
}

std::string ZeroBoreRefusal(int sectionNumber) {
  return JoinLines({engine_text::ZeroBoreLine(sectionNumber), engine_text::kCorrectPipeTableLine});
}

// Σζ of the section's fittings.
double SumOfZetas(const SectionRecord& s, const FittingZetas& z) {
  return s.AnglePOP * z.elbow + s.Elbow90 * z.bend + s.GateValve * z.gateValve + s.StrSwitch * z.straightValve +
         s.AngSwitch * z.angleValve + s.DiaTee * kZetaBranchTee + s.DieTee * kZetaStraightTee +
         s.AntiTee * kZetaCounterTee + s.SymboTee * kZetaJunctionTee + s.CheckValve * kZetaCheckValve;
}

// Velocity in m/s of a flow Q (l/h) in a bore D (mm): v = 4·Q / (3.6·π·D²).
double VelocityOf(double flow, double diameter, double pi) { return 4.0 * flow / (3.6 * pi * diameter * diameter); }

// The first size whose bore area (m²) is not less than the required one; the table runs from the
// smallest size up, so the sizes that are too small form its head.
int FirstFittingSize(const std::vector<TubeRecord>& pipes, float requiredArea) {
  auto fits = std::partition_point(pipes.begin(), pipes.end(), [&](const TubeRecord& t) {
    return static_cast<float>(t.BoreArea / kMm2PerM2) < requiredArea;
  });
  return fits == pipes.end() ? -1 : static_cast<int>(fits - pipes.begin());
}

// What a size gives every section that takes it, made once per size of the table for a pass.
struct SizeTexts {
  std::string nomiDiam;       // the section's NomiDiam (PutSize)
  std::string label;          // its SizeLabel
  std::string materialClass;  // MaterialClassOf the size's material
};

std::string NomiDiamOf(const TubeRecord& size) { return TrimBlanks(SizeLabel(TrimBlanks(size.NominalSize))); }

std::vector<SizeTexts> TextsOfSizes(const std::vector<TubeRecord>& pipes) {
  std::vector<SizeTexts> texts;
  texts.reserve(pipes.size());
  for (const TubeRecord& size : pipes) {
    std::string nomiDiam = NomiDiamOf(size);
    std::string label = SizeLabel(nomiDiam);
    texts.push_back({std::move(nomiDiam), std::move(label), MaterialClassOf(size.MaterialName)});
  }
  return texts;
}

void PutSizeNumbers(SectionRecord& section, const TubeRecord& size) {
  section.Area = static_cast<float>(size.BoreArea / kMm2PerM2);
  section.InDiameter = size.InnerDiam;
}

// What the sizing pass gives one section: the size it took and its hydraulics.
struct SizedSection {
  int chosen = -1;
  SectionHydraulics hydraulics;
};

// One section of the sizing pass: chooses the size, adds the section to the quantities and
// computes its hydraulics, leaving the record as it is: the pass puts its results into the
// records only once every section has them.
std::optional<CalcStop> SizeOneSection(CalculationState& state, const std::vector<TubeRecord>& pipes,
                                       const std::vector<SizeTexts>& texts, const HydraulicInputs& inputs, int number,
                                       const SectionRecord& section, SizedSection& out) {
  if (!(section.WaterFlow > 0)) return CalcStop::Refusal(NoFlowRefusal(number));
  if (state.MeanVelocity == 0) return CalcStop::Fault(fault::kDivisionByZero);
  // Required bore area, m²: Q / 3600 / v / 1000.
  float requiredArea = 0;
  if (!Store(section.WaterFlow / kSecondsPerHour / state.MeanVelocity / kLitresPerM3, requiredArea))
    return CalcStop::Fault(fault::kOverflow);
  int chosen = FirstFittingSize(pipes, requiredArea);
  if (chosen < 0) {
    // No size keeps the design velocity: the largest one does, at a higher velocity that holds
    // for the rest of the run.
    chosen = static_cast<int>(pipes.size()) - 1;
    double area = static_cast<float>(pipes[chosen].BoreArea / kMm2PerM2);
    if (area <= 0) return CalcStop::Refusal(ZeroBoreRefusal(number));
    float largestVelocity = 0;
    if (!Store(section.WaterFlow / (kSecondsPerHour * kLitresPerM3 * area), largestVelocity))
      return CalcStop::Fault(fault::kOverflow);
    if (largestVelocity > state.MeanVelocity) state.MeanVelocity = largestVelocity;
  }
  const TubeRecord& size = pipes[chosen];
  if (!(size.InnerDiam > 0) || !(size.BoreArea > 0)) return CalcStop::Refusal(ZeroBoreRefusal(number));

  out.chosen = chosen;
  AddSectionToStatistics(state, section, size);
  state.MaterialClass = texts[chosen].materialClass;
  return CalcSectionHydraulics(section, number, size.InnerDiam, state.MaterialClass, size.InnerDiam, inputs,
                               out.hydraulics);
}

// The results of a whole sizing pass put into its records.
void PutSizedSection(SectionRecord& section, const TubeRecord& size, const SizeTexts& texts,
                     const SectionHydraulics& hydraulics, float methodStamp) {
  section.NomiDiam = texts.nomiDiam;
  PutSizeNumbers(section, size);
  // A recalculation with given diameters takes the class from the record.
  section.Material = texts.materialClass;
  PutHydraulics(section, hydraulics);
  section.INILAMDA = methodStamp;
}

}  // namespace

std::string MaterialClassOf(std::string_view materialName) {
  return TrimBlanks(materialName) == kSteelClass ? kSteelClass : kNotSteelClass;
}

FittingZetas ZetasFor(const std::string& materialClass, float innerDiameter) {
  const auto& rows = materialClass == kSteelClass ? kSteelZetas : kOtherZetas;
  for (const ZetaRow& row : rows)
    if (innerDiameter < row.below) return row.zetas;
  return rows.back().zetas;
}

std::optional<int> FrictionFactor(float reynolds, double relativeRoughness, float& lambda) {
  if (reynolds <= kLaminarLimit) {
    if (reynolds == 0) return fault::kDivisionByZero;
    return Store(kLaminarConstant / reynolds, lambda) ? std::nullopt : std::optional<int>(fault::kOverflow);
  }
  // Smooth pipe: starting from x = 0 would take the logarithm of 0.
  float x = relativeRoughness == 0 ? 1.0f : 0.0f;
  for (int step = 0; step < kColebrookMaxSteps; ++step) {
    const float previous = x;
    double argument = relativeRoughness / kColebrookA + kColebrookB * std::fabs(previous) / reynolds;
    if (!(argument > 0) || !std::isfinite(argument)) return fault::kInvalidArgument;
    if (!Store(-2.0 * std::log10(argument), x)) return fault::kOverflow;
    if (static_cast<float>(std::fabs(static_cast<double>(previous) - x)) < kColebrookTolerance) {
      if (x == 0) return fault::kDivisionByZero;
      double inverse = 1.0 / x;
      return Store(inverse * inverse, lambda) ? std::nullopt : std::optional<int>(fault::kOverflow);
    }
  }
  return fault::kNoConvergence;
}

std::optional<int> FrictionFactors::Find(float reynolds, double relativeRoughness, float& lambda) {
  auto [at, added] = found_.try_emplace(
      Key{std::bit_cast<uint32_t>(reynolds), std::bit_cast<uint64_t>(relativeRoughness)});
  Found& found = at->second;
  if (added) found.fault = FrictionFactor(reynolds, relativeRoughness, found.lambda);
  if (!found.fault) lambda = found.lambda;
  return found.fault;
}

std::optional<CalcStop> CalcSectionHydraulics(const SectionRecord& s, int sectionNumber, float diameter,
                                              const std::string& materialClass, float zetaDiameter,
                                              const HydraulicInputs& inputs, SectionHydraulics& out,
                                              std::optional<float> otherDropRate) {
  if (!(s.WaterFlow > 0)) return CalcStop::Refusal(NoFlowRefusal(sectionNumber));
  if (!(diameter > 0)) return CalcStop::Refusal(ZeroBoreRefusal(sectionNumber));
  const double d = diameter;
  if (!Store(RoundTo(VelocityOf(s.WaterFlow, d, kVelocityPi), 2), out.Velocity))
    return CalcStop::Fault(fault::kOverflow);
  if (out.Velocity == 0) return CalcStop::Refusal(ZeroVelocityRefusal(sectionNumber));

  // Re = D·v / ν with D in mm, from the rounded velocity.
  const double viscosityMm = static_cast<double>(inputs.kinematicViscosity) * 1000.0;
  if (viscosityMm == 0) return CalcStop::Fault(fault::kDivisionByZero);
  if (!Store(std::floor(d * out.Velocity / viscosityMm), out.Reynolds)) return CalcStop::Fault(fault::kOverflow);

  if (auto faultNumber = inputs.frictionFactors
                             ? inputs.frictionFactors->Find(out.Reynolds, inputs.roughness / d, out.Lamda)
                             : FrictionFactor(out.Reynolds, inputs.roughness / d, out.Lamda))
    return CalcStop::Fault(*faultNumber);

  // Darcy-Weisbach per metre, mm w.g./m: 1000 · λ · ρ · v² / (2 · D · g), D in mm.
  const double v = out.Velocity;
  if (!Store(RoundTo(1000.0 * out.Lamda * inputs.density * v * v / (2.0 * d * kGravity), 3), out.FrictionRate))
    return CalcStop::Fault(fault::kOverflow);

  // Equivalent lengths, m: ζ · D / (1000 · λ) for the fittings and the boiler connection.
  const double perZeta = d / (1000.0 * out.Lamda);
  const double fittings = SumOfZetas(s, ZetasFor(materialClass, zetaDiameter)) * perZeta;
  const double boiler = kBoilerZetaPerUnit * s.Auxi * perZeta;
  const float rate = otherDropRate.value_or(out.FrictionRate);
  double drop = 0;
  if (rate != 0) {
    double length = s.Length + fittings + s.OtherDrop_mm / rate + s.OtherDrop_m + boiler;
    drop = kSectionDropFactor * out.FrictionRate * length;
  } else {
    // Nothing to turn the other drop into a length with: it counts as it is.
    double length = s.Length + fittings + s.OtherDrop_m + boiler;
    drop = kSectionDropFactor * out.FrictionRate * length + kSectionDropFactor * s.OtherDrop_mm;
  }
  // A terminal unit's own drop (mm w.g.) belongs to its section; an outlet's flow pressure
  // (m w.g.) is counted once, in the circuit requirement.
  if (!inputs.openSystem) drop += s.SomaDrop;
  if (!Store(RoundTo(drop, 2), out.TotalDrop)) return CalcStop::Fault(fault::kOverflow);
  return std::nullopt;
}

void PutHydraulics(SectionRecord& section, const SectionHydraulics& results) {
  section.Velocity = results.Velocity;
  section.Reynolds = results.Reynolds;
  section.Lamda = results.Lamda;
  section.FrictionRate = results.FrictionRate;
  section.TotalDrop = results.TotalDrop;
}

std::string SizeLabel(const std::string& nomiDiam) { return StoredText(nomiDiam, kSizeLabelWidth); }

void PutSize(SectionRecord& section, const TubeRecord& size) {
  section.NomiDiam = NomiDiamOf(size);
  PutSizeNumbers(section, size);
}

std::optional<std::string> PipeTableOrderProblem(const std::vector<TubeRecord>& pipes, int pipeTableNo) {
  const std::string table = "< " + PipeLibraryFileName(pipeTableNo) + " >";
  if (pipes.empty()) return JoinLines({engine_text::EmptyPipeTableLine(table)});
  for (size_t k = 1; k < pipes.size(); ++k) {
    if (pipes[k].BoreArea >= pipes[k - 1].BoreArea && pipes[k].InnerDiam >= pipes[k - 1].InnerDiam) continue;
    return JoinLines({engine_text::PipeTableOrderLine(table),
                      engine_text::SmallerSizeLine(TrimBlanks(pipes[k].NominalSize), k + 1),
                      engine_text::kCorrectPipeTableLine});
  }
  return std::nullopt;
}

std::string NoFlowRefusal(int sectionNumber) {
  return JoinLines({engine_text::NoFlowLine(sectionNumber), engine_text::kCheckFedUnitsLine});
}

bool SizeAndCalcSections(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  return SizeAndCalcSectionsStamped(state, presenter, workspace, kMethodAStamp);
}

bool SizeAndCalcSectionsStamped(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                                float methodStamp) {
  state.SectionCount = static_cast<int>(workspace.sections.size());
  state.SizeLabels.assign(workspace.sections.size(), "");
  if (auto problem = PipeTableOrderProblem(workspace.pipes, state.PipeTableNo)) {
    ReportCalcStop(state, presenter, CalcStop::Refusal(*problem));
    return false;
  }
  if (!(state.MeanVelocity > 0) || !std::isfinite(state.MeanVelocity)) {
    ReportCalcStop(state, presenter, CalcStop::Refusal(DesignVelocityRefusal()));
    return false;
  }
  if (!PrepareRunFluid(state, presenter, workspace, state.MeanTemperature)) return false;

  HydraulicInputs inputs;
  inputs.roughness = workspace.pipes.front().Roughness;
  inputs.kinematicViscosity = state.KinematicViscosity;
  inputs.density = state.FluidDensity;
  inputs.openSystem = state.IsOpenSystem;
  FrictionFactors frictionFactors;
  inputs.frictionFactors = &frictionFactors;

  ResetStatistics(state, workspace.pipes);
  const std::vector<SizeTexts> texts = TextsOfSizes(workspace.pipes);
  std::vector<SectionRecord>& sections = workspace.sections;
  std::vector<SizedSection> sized(sections.size());
  const float designVelocity = state.MeanVelocity;
  for (int n = 1; n <= static_cast<int>(sections.size()); ++n) {
    state.CurrentSection = n;
    SizedSection& result = sized[n - 1];
    if (auto stop = SizeOneSection(state, workspace.pipes, texts, inputs, n, sections[n - 1], result)) {
      state.MeanVelocity = designVelocity;  // a run that stopped raises nothing
      ReportCalcStop(state, presenter, *stop);
      return false;
    }
    state.SizeLabels[n - 1] = texts[result.chosen].label;
  }
  state.CurrentSection = static_cast<int>(sections.size()) + 1;
  for (size_t k = 0; k < sections.size(); ++k) {
    const int chosen = sized[k].chosen;
    PutSizedSection(sections[k], workspace.pipes[chosen], texts[chosen], sized[k].hydraulics, methodStamp);
  }
  workspace.sectionsChanged = true;
  return true;
}

bool CheckPipeTableCapacity(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace) {
  state.SectionCount = static_cast<int>(workspace.sections.size());
  if (auto problem = PipeTableOrderProblem(workspace.pipes, state.PipeTableNo)) {
    DoubleBeep(presenter);
    ShowNotice(presenter, engine_text::kPipeSystemTitle, *problem, box::kOkCritical);
    state.StatusCode = status::kRefused;
    state.Answer = answer::kNo;
    return false;
  }
  if (workspace.sections.empty()) return true;
  // Total flow, l/h: the pump flow once known, else the flow of the first section.
  double flow = state.PumpFlow != 0 ? state.PumpFlow * kLitresPerM3 : workspace.sections.front().WaterFlow;
  float velocity = static_cast<float>(VelocityOf(flow, workspace.pipes.back().InnerDiam, kCapacityPi));
  if (static_cast<float>(kCapacityTolerance * state.MeanVelocity) < velocity) {
    Messages(state, presenter, msg::kPipeTableShort);
    state.StatusCode = status::kRefused;
    return false;
  }
  return true;
}

}  // namespace flumen
