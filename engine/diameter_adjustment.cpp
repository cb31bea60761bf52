// The re-sizing of method B for closed and open networks.
#include "engine/diameter_adjustment.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "common/units.h"
#include "engine/calc_faults.h"
#include "engine/circuits.h"
#include "engine/fluid.h"
#include "engine/hydraulics.h"
#include "engine/network.h"
#include "engine/quantities.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

constexpr double kLengthMargin = 1.5;          // on the accumulated length of the target rate
constexpr double kOtherDropMmPerMetre = 10;    // OtherDrop_mm counted as a length: 10 mm w.g. per m

// What every section of one adjustment shares.
struct Resizing {
  CalculationState& state;
  std::vector<SectionRecord>& sections;
  const std::vector<TubeRecord>& pipes;
  HydraulicInputs inputs;
  int largest = 0;  // the first entry holding the table's largest bore
};

Resizing Prepare(CalculationState& state, CalcWorkspace& workspace, bool openSystem) {
  LoadFluidProperties(state, workspace);
  Resizing r{state, workspace.sections, workspace.pipes, {}, 0};
  r.inputs.roughness = workspace.pipes.front().Roughness;
  r.inputs.kinematicViscosity = state.KinematicViscosity;
  r.inputs.density = state.FluidDensity;
  r.inputs.openSystem = openSystem;
  for (size_t k = 1; k < workspace.pipes.size(); ++k)
    if (workspace.pipes[k].InnerDiam > workspace.pipes[r.largest].InnerDiam) r.largest = static_cast<int>(k);
  return r;
}

bool AtLargestSize(const Resizing& r, const SectionRecord& s) {
  const TubeRecord& t = r.pipes[r.largest];
  return TrimmedView(s.NomiDiam) == TrimmedView(t.NominalSize) && std::fabs(s.InDiameter) == t.InnerDiam;
}

// The entry of the section's size that has a smaller size before it (the first entry with the
// section's label and an entry number above 1), or -1.
int SizeWithSmaller(const Resizing& r, const SectionRecord& s) {
  const std::string_view label = TrimmedView(s.NomiDiam);
  for (int k = 0; k < static_cast<int>(r.pipes.size()); ++k)
    if (TrimmedView(r.pipes[k].NominalSize) == label && r.pipes[k].EntryNo > 1) return k > 0 ? k : -1;
  return -1;
}

// Target friction rate, mm w.g./m: the target spread over 1.5 times the length handled so far
// and the section's other drops taken as lengths.
std::optional<CalcStop> TargetRate(double target, float handledLength, const SectionRecord& s, float& rate) {
  double length = kLengthMargin * handledLength + s.OtherDrop_mm / kOtherDropMmPerMetre + s.OtherDrop_m;
  if (length == 0) return CalcStop::Fault(target == 0 ? fault::kOverflow : fault::kDivisionByZero);
  rate = static_cast<float>(target / length);
  return std::nullopt;
}

// The section with another size. Its other drop in mm is turned into a length with the friction
// rate it had before, as the size it is compared with was.
std::optional<CalcStop> WithSize(Resizing& r, SectionRecord& s, int number, const TubeRecord& size) {
  const float previousRate = s.FrictionRate;
  PutSize(s, size);
  r.state.MaterialClass = MaterialClassOf(size.MaterialName);
  s.Material = r.state.MaterialClass;
  SectionHydraulics h;
  if (auto stop = CalcSectionHydraulics(s, number, size.InnerDiam, r.state.MaterialClass, size.InnerDiam, r.inputs, h,
                                        previousRate))
    return stop;
  PutHydraulics(s, h);
  return std::nullopt;
}

// Replaces a section by its smaller size and moves it in the quantities.
void Accept(Resizing& r, SectionRecord& s, const SectionRecord& smaller, int currentEntry) {
  RemoveSectionFromStatistics(r.state, s, r.pipes[currentEntry]);
  AddSectionToStatistics(r.state, smaller, r.pipes[currentEntry - 1]);
  s = smaller;
}

// The unit circuits and the critical circuit as section numbers.
struct CircuitsToAdjust {
  std::vector<std::vector<int>> circuits;
  std::vector<int> critical;
};

// Every number must be a section of the file, and the table must have sizes.
std::optional<CalcStop> ReadCircuitsToAdjust(CalculationState& state, const CalcWorkspace& workspace,
                                             CircuitsToAdjust& adjust) {
  state.SectionCount = static_cast<int>(workspace.sections.size());
  if (workspace.pipes.empty()) return CalcStop::Fault(fault::kOutOfRange);
  auto valid = [&](const std::vector<int>& sections) {
    for (int c : sections)
      if (c < 1 || c > state.SectionCount) return false;
    return true;
  };
  adjust.circuits.clear();
  for (const std::string& text : state.UnitCircuits) adjust.circuits.push_back(CircuitSections(text));
  adjust.critical = CircuitSections(state.CriticalCircuit);
  for (const auto& circuit : adjust.circuits)
    if (!valid(circuit)) return CalcStop::Fault(fault::kOutOfRange);
  if (!valid(adjust.critical)) return CalcStop::Fault(fault::kOutOfRange);
  return std::nullopt;
}

// How many fields two circuits share from their first field on.
size_t CommonHead(const std::vector<int>& circuit, const std::vector<int>& critical) {
  size_t head = 0;
  while (head < circuit.size() && head < critical.size() && circuit[head] == critical[head]) ++head;
  return head;
}

// Calls `adjust(circuit, head)` for every unit circuit other than the critical one, in unit
// order, with `head` the number of first fields it shares with the critical circuit (at least
// one), CurrentSection at its branch section (the last of them) and TargetPressure at that
// section's AvaiPres. Stops at the first fault.
template <class Adjust>
std::optional<CalcStop> ForEachBranchCircuit(CalculationState& state, const std::vector<SectionRecord>& sections,
                                             const CircuitsToAdjust& circuits, Adjust adjust) {
  for (size_t i = 0; i < circuits.circuits.size(); ++i) {
    if (state.UnitCircuits[i] == state.CriticalCircuit) continue;
    const std::vector<int>& circuit = circuits.circuits[i];
    const size_t head = CommonHead(circuit, circuits.critical);
    if (head == 0) continue;
    const int branch = circuit[head - 1];
    state.CurrentSection = branch;
    state.TargetPressure = sections[branch - 1].AvaiPres;
    if (auto stop = adjust(circuit, head)) return stop;
  }
  return std::nullopt;
}

bool Fail(CalculationState& state, MessagePresenter& presenter, const CalcStop& stop) {
  ReportCalcStop(state, presenter, stop);
  return false;
}

// --- Closed system -------------------------------------------------------------------------

// What every unit circuit needs (its drops added as singles, plus a part the re-sizing does not
// change) and, for every section, the circuits that pass through it with how often they do. A
// smaller size is taken only while every circuit through the section stays within the limit,
// so re-sizing a shared section for one circuit never leaves another needing more than the pump
// gives.
struct CircuitNeeds {
  std::vector<double> need;
  double limit = 0;

  // Each circuit through a section is listed once for it, in circuit order, with the times it
  // passes it; the lists of every section stand one after the other in one vector.
  CircuitNeeds(const std::vector<std::vector<int>>& circuits, const std::vector<SectionRecord>& sections,
               const std::vector<double>& fixed)
      : need(circuits.size(), 0), first_(sections.size() + 2, 0) {
    std::vector<int> lastCircuit(sections.size() + 1, -1);
    for (size_t j = 0; j < circuits.size(); ++j)
      for (int c : circuits[j])
        if (std::exchange(lastCircuit[c], static_cast<int>(j)) != static_cast<int>(j)) ++first_[c + 1];
    for (size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
    through_.resize(first_.back());
    std::vector<int> next(first_.begin(), first_.end() - 1);
    std::fill(lastCircuit.begin(), lastCircuit.end(), -1);
    for (size_t j = 0; j < circuits.size(); ++j) {
      float sum = 0;
      for (int c : circuits[j]) {
        sum = static_cast<float>(sum + sections[c - 1].TotalDrop);
        if (std::exchange(lastCircuit[c], static_cast<int>(j)) == static_cast<int>(j))
          ++through_[next[c] - 1].second;
        else
          through_[next[c]++] = {static_cast<int>(j), 1};
      }
      need[j] = sum + (fixed.empty() ? 0.0 : fixed[j]);
    }
  }

  // Whether every circuit through section c stays within the limit when c's drop changes.
  bool WithinLimit(int c, double change) const {
    for (auto [j, times] : Through(c))
      if (need[j] + times * change > limit) return false;
    return true;
  }
  void Change(int c, double change) {
    for (auto [j, times] : Through(c)) need[j] += times * change;
  }

 private:
  std::span<const std::pair<int, int>> Through(int c) const {
    return std::span(through_).subspan(first_[c], first_[c + 1] - first_[c]);
  }
  std::vector<int> first_;                     // by section number: where its list starts
  std::vector<std::pair<int, int>> through_;  // (circuit, times)
};

// One circuit's own sections, from the return end back to the branch.
std::optional<CalcStop> ResizeClosedSections(Resizing& r, std::vector<int> own, std::vector<char>& handled,
                                             CircuitNeeds& drops) {
  float sum = 0;
  for (int c : own) sum = static_cast<float>(sum + r.sections[c - 1].TotalDrop);
  float handledLength = 0;
  while (!own.empty() && !(sum > r.state.TargetPressure)) {
    const int c = own.back();
    own.pop_back();
    r.state.CurrentSection = c;
    SectionRecord& s = r.sections[c - 1];
    if (AtLargestSize(r, s) || handled[c]) continue;
    handled[c] = 1;
    handledLength = static_cast<float>(handledLength + s.Length);
    float targetRate = 0;
    if (auto stop = TargetRate(r.state.TargetPressure, handledLength, s, targetRate)) return stop;
    const int current = SizeWithSmaller(r, s);
    if (current < 0) break;
    SectionRecord smaller = s;
    if (auto stop = WithSize(r, smaller, c, r.pipes[current - 1])) return stop;

    const double change = static_cast<double>(smaller.TotalDrop) - s.TotalDrop;
    const bool rateKept = smaller.FrictionRate <= targetRate;
    const bool headKept = drops.WithinLimit(c, change);
    const float newSum = static_cast<float>(sum - s.TotalDrop + smaller.TotalDrop);
    if (rateKept && headKept && newSum <= r.state.TargetPressure) {
      sum = newSum;
      drops.Change(c, change);
      Accept(r, s, smaller, current);
    } else if (rateKept && headKept) {
      break;  // the circuit would exceed its target: the sections nearer the branch stay
    }
  }
  return std::nullopt;
}

// --- Open system ---------------------------------------------------------------------------

// One circuit's own sections, from the outlet back to the branch. Leaves CurrentSection at the
// last section taken.
std::optional<CalcStop> ResizeOpenSections(Resizing& r, const std::vector<int>& feeders, std::vector<int> own,
                                           CircuitNeeds& needs) {
  if (own.empty()) return std::nullopt;
  // The target less the outlet's flow pressure (m w.g.).
  const float target =
      static_cast<float>(r.state.TargetPressure - kMmPerM * r.sections[own.back() - 1].SomaDrop);
  r.state.TargetPressure = target;
  float sum = 0;
  float handledLength = 0;
  while (!own.empty()) {
    const int c = own.back();
    own.pop_back();
    r.state.CurrentSection = c;
    SectionRecord& s = r.sections[c - 1];
    const FeedingPoint from = FeedingPointOf(r.sections, feeders, c - 1, r.state.PumpHeadMM);
    const double lift = kMmPerM * (s.HeightDiff - from.height);
    if (AtLargestSize(r, s)) {
      sum = static_cast<float>(sum + s.TotalDrop + lift);
      continue;
    }
    if (static_cast<float>(target - sum) < s.TotalDrop) break;
    handledLength = static_cast<float>(handledLength + s.Length);
    float targetRate = 0;
    if (auto stop = TargetRate(target, handledLength, s, targetRate)) return stop;
    const int current = SizeWithSmaller(r, s);
    if (current < 0) break;
    SectionRecord smaller = s;
    if (auto stop = WithSize(r, smaller, c, r.pipes[current - 1])) return stop;

    if (smaller.FrictionRate > targetRate) continue;
    sum = static_cast<float>(sum + smaller.TotalDrop + lift);
    if (sum > target) continue;
    if (static_cast<float>(kMmPerM * s.SomaDrop) > static_cast<float>(from.pressure - sum)) continue;
    const double change = static_cast<double>(smaller.TotalDrop) - s.TotalDrop;
    if (!needs.WithinLimit(c, change)) continue;
    needs.Change(c, change);
    Accept(r, s, smaller, current);
  }
  return std::nullopt;
}

}  // namespace

bool AdjustClosedDiameters(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  CircuitsToAdjust adjust;
  if (auto stop = ReadCircuitsToAdjust(state, workspace, adjust)) return Fail(state, presenter, *stop);
  Resizing r = Prepare(state, workspace, false);
  CircuitNeeds drops(adjust.circuits, workspace.sections, {});
  drops.limit = state.PumpHeadMM;
  std::vector<char> handled(workspace.sections.size() + 1, 0);
  auto stop = ForEachBranchCircuit(state, workspace.sections, adjust, [&](const std::vector<int>& circuit, size_t head) {
    // The return sections it shares with the critical circuit are not its own.
    const std::vector<int>& critical = adjust.critical;
    size_t tail = 0;
    while (tail < circuit.size() - head && tail < critical.size() &&
           circuit[circuit.size() - 1 - tail] == critical[critical.size() - 1 - tail])
      ++tail;
    float tailDrop = 0;
    for (size_t k = circuit.size() - tail; k < circuit.size(); ++k)
      tailDrop = static_cast<float>(tailDrop + workspace.sections[circuit[k] - 1].TotalDrop);
    state.TargetPressure = static_cast<float>(state.TargetPressure - tailDrop);
    std::vector<int> own(circuit.begin() + static_cast<long>(head), circuit.end() - static_cast<long>(tail));
    return ResizeClosedSections(r, std::move(own), handled, drops);
  });
  if (stop) return Fail(state, presenter, *stop);
  workspace.sectionsChanged = true;
  return true;
}

bool AdjustOpenDiameters(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace) {
  CircuitsToAdjust adjust;
  if (auto stop = ReadCircuitsToAdjust(state, workspace, adjust)) return Fail(state, presenter, *stop);
  std::vector<int> feeders = OpenPressureFeeders(LinksOfTable(state)->links);
  if (feeders.size() != workspace.sections.size()) return Fail(state, presenter, CalcStop::Fault(fault::kOutOfRange));
  Resizing r = Prepare(state, workspace, true);
  // Besides its drops, an outlet circuit needs its outlet's flow pressure and the lift to its
  // highest section (m w.g.); the critical circuit's need is the limit of every other.
  std::vector<double> fixed;
  for (const std::vector<int>& circuit : adjust.circuits) {
    float highest = 0;
    for (int c : circuit) highest = std::max(highest, workspace.sections[c - 1].HeightDiff);
    fixed.push_back(circuit.empty() ? 0.0 : kMmPerM * (workspace.sections[circuit.back() - 1].SomaDrop + highest));
  }
  CircuitNeeds needs(adjust.circuits, workspace.sections, fixed);
  for (double need : needs.need) needs.limit = std::max(needs.limit, need);
  auto stop = ForEachBranchCircuit(state, workspace.sections, adjust, [&](const std::vector<int>& circuit, size_t head) {
    std::vector<int> own(circuit.begin() + static_cast<long>(head), circuit.end());
    if (auto stop = ResizeOpenSections(r, feeders, std::move(own), needs)) return stop;
    // The last section the re-sizing took gets its available pressure again.
    const int last = state.CurrentSection - 1;
    workspace.sections[last].AvaiPres = OpenAvailablePressure(workspace.sections, feeders, last, state.PumpHeadMM);
    workspace.sections[last].DP = state.PumpHeadMM;
    return std::optional<CalcStop>();
  });
  if (stop) return Fail(state, presenter, *stop);
  workspace.sectionsChanged = true;
  return true;
}

}  // namespace flumen
