// Circuit texts, the closed and open circuit stages, the pump and the available pressures.
#include "engine/circuits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_map>

#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/units.h"
#include "engine/calc_faults.h"
#include "engine/engine_texts.h"
#include "engine/hydraulics.h"

namespace flumen {
namespace {

constexpr int kPumpHeadDecimals = 4;       // PumpHeadMM to 0.0001 mm w.g.
constexpr int kPressureDecimals = 2;       // AvaiPres to 0.01 mm w.g.
constexpr double kOpenPumpReserve = 500;   // mm w.g. the pump of an open network keeps in hand
constexpr int kNoRow = -1;

CalcStop TooManySections(int count) {
  return CalcStop::Refusal(JoinLines({engine_text::NetworkSectionsLine(count),
                                      engine_text::AcceptedSectionsLine(kMaxSections)}));
}

CalcStop EndlessWalk(int sectionNumber) {
  return CalcStop::Refusal(JoinLines({engine_text::EndlessBranchLine(sectionNumber),
                                      engine_text::kCorrectNamesLine}));
}

CalcStop UnknownSection(const std::string& numberText) {
  return CalcStop::Refusal(JoinLines({engine_text::UnknownUnitSectionLine(TrimBlanks(numberText)),
                                      engine_text::kCorrectUnitsLine}));
}

bool Stop(CalculationState& state, MessagePresenter& presenter, const CalcStop& stop) {
  ReportCalcStop(state, presenter, stop);
  return false;
}

float RoundedPressure(double value) { return static_cast<float>(RoundTo(value, kPressureDecimals)); }

// CircuitField put at `at`.
void PutCircuitField(int section, char* at) {
  std::memcpy(at, "   -", kCircuitFieldWidth);
  for (int digit = 2; digit >= 0 && section > 0; --digit, section /= 10)
    at[digit] = static_cast<char>('0' + section % 10);
}

// Sums along a circuit: its drop and its highest section's height.
struct CircuitSums {
  float drop = 0, highest = 0;
};

// The network as the circuit stages walk it: the rows of the section table, and the row of each
// section number (the first row whose number reads as it).
class CircuitTable {
 public:
  CircuitTable(CalculationState& state, const std::vector<SectionRecord>& sections)
      : table_(LinksOfTable(state)), links_(table_->links), rowOfWholeNumber_(kMaxSections + 1, kNoRow) {
    const int count = links_.Count();
    rowNumbers_.reserve(count);
    for (int row = 0; row < count; ++row) {
      double number = ParseNumber(state, state.SectionTable[row][0]);
      if (number >= 0 && number <= kMaxSections && number == std::trunc(number)) {
        int& first = rowOfWholeNumber_[static_cast<size_t>(number)];
        if (first == kNoRow) first = row;
        rowNumbers_.push_back(static_cast<int>(number));  // whole: as lround gives it
      } else {
        rowOfOtherNumber_.emplace(number, row);
        rowNumbers_.push_back(static_cast<int>(std::lround(number)));
      }
    }
    // Each row's field of the circuit texts, made once: a section is in the circuit of every
    // unit beyond it.
    fields_.resize(count * kCircuitFieldWidth);
    for (int row = 0; row < count; ++row) PutCircuitField(rowNumbers_[row], fields_.data() + row * kCircuitFieldWidth);
    consistent_ = static_cast<size_t>(count) == sections.size();
  }

  // False (reported) when the table does not describe the sections or cannot be written as
  // circuit texts.
  bool Usable(CalculationState& state, MessagePresenter& presenter) const {
    if (Count() > kMaxSections) return Stop(state, presenter, TooManySections(Count()));
    if (!consistent_) return Stop(state, presenter, CalcStop::Fault(fault::kOutOfRange));
    return true;
  }

  int Count() const { return links_.Count(); }
  const SectionLinks& links() const { return links_; }
  int Number(int row) const { return rowNumbers_[row]; }

  // The row of the unit's section, kNoRow when no section has its number (the first row whose
  // number reads as the unit's, rounded to a whole number).
  int RowOf(CalculationState& state, const std::string& numberText) const {
    const long whole = std::lround(ParseNumber(state, numberText));
    if (whole >= 0 && whole <= kMaxSections) return rowOfWholeNumber_[static_cast<size_t>(whole)];
    auto found = rowOfOtherNumber_.find(static_cast<double>(whole));
    return found == rowOfOtherNumber_.end() ? kNoRow : found->second;
  }

  // The circuit text of the rows, with the sum of their drops (added as singles, from the pump)
  // and their highest height, in one pass.
  std::string Text(std::span<const int> rows, const std::vector<SectionRecord>& sections, CircuitSums& sums) const {
    std::string text(rows.size() * kCircuitFieldWidth, ' ');
    char* at = text.data();
    float drop = 0, highest = 0;
    for (int row : rows) {
      at = std::copy_n(fields_.data() + row * kCircuitFieldWidth, kCircuitFieldWidth, at);
      drop = static_cast<float>(drop + sections[row].TotalDrop);
      highest = std::max(highest, sections[row].HeightDiff);
    }
    sums = CircuitSums{drop, highest};
    return text;
  }

 private:
  std::shared_ptr<const TableLinks> table_;
  const SectionLinks& links_;
  // The row of each section number: whole numbers of a circuit text directly, any other in the map.
  std::vector<int> rowOfWholeNumber_;
  std::unordered_map<double, int> rowOfOtherNumber_;
  std::vector<int> rowNumbers_;
  std::string fields_;  // CircuitField of every row's number, one after the other
  bool consistent_ = true;
};

// Sum of the unit flows of the table (l/h, added as singles) in m³/h.
float PumpFlowOf(CalculationState& state, const TableRows& units) {
  float total = 0;
  for (const auto& unit : units) total = static_cast<float>(total + ParseNumber(state, unit[1]));
  return static_cast<float>(total / kLitresPerM3);
}

// Visits the rows not yet `done`, each after the row it follows (follows[r], or none below 0).
// Returns a row of a cycle of followed rows, or kNoRow.
template <typename Visit>
int VisitInFlowOrder(const std::vector<int>& follows, std::vector<char>& done, const Visit& visit) {
  const int count = static_cast<int>(follows.size());
  std::vector<char> onPath(count, 0);
  std::vector<int> path;
  for (int start = 0; start < count; ++start) {
    if (done[start]) continue;
    path.assign(1, start);
    onPath[start] = 1;
    for (int next = follows[start]; next >= 0 && !done[next]; next = follows[next]) {
      if (onPath[next]) return next;
      onPath[next] = 1;
      path.push_back(next);
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      visit(*it);
      done[*it] = 1;
      onPath[*it] = 0;
    }
  }
  return kNoRow;
}

// Stores the pump values of a stage: PumpHeadMM to 0.0001 mm w.g., PumpHead in m w.g.; PAR and
// DP in every section.
void StorePumpValues(CalculationState& state, std::vector<SectionRecord>& sections, double headMM, float pumpFlow,
                     CircuitMethod method) {
  state.PumpHeadMM = static_cast<float>(RoundTo(headMM, kPumpHeadDecimals));
  state.PumpHead = PumpHeadMetres(state.PumpHeadMM, method == CircuitMethod::A ? PumpHeadRounding::FourDecimals
                                                                               : PumpHeadRounding::AsIs);
  for (SectionRecord& s : sections) {
    s.PAR = pumpFlow;
    s.DP = state.PumpHeadMM;
  }
}

// --- Closed system -------------------------------------------------------------------------

// One unit's circuit in flow order: the supply sections from the pump (each the first section
// that ends at the start node of the one after it), the unit's section, the return sections back
// to the pump (each the first that starts at the end node of the one before). Each walk searches
// at least once and stops at the pump or where no section goes on. The circuit is written into
// `room` (2 * Count() + 1 rows), the supply walk backwards from its middle so that it needs no
// turning round; empty when a walk runs longer than the network.
std::span<const int> ClosedCircuit(const SectionLinks& links, int unitRow, std::vector<int>& room) {
  const int limit = links.Count();
  const int* const endingAtStart = links.endingAtStart.data();
  const int* const startingAtEnd = links.startingAtEnd.data();
  const char* const startsAtPump = links.startsAtPump.data();
  const char* const endsAtPump = links.endsAtPump.data();
  int* const middle = room.data() + limit;
  int* begin = middle;
  int steps = 0;
  for (int row = endingAtStart[unitRow]; row != kNoRow; row = endingAtStart[row]) {
    if (++steps > limit) return {};
    *--begin = row;
    if (startsAtPump[row]) break;
  }
  int* end = middle;
  *end++ = unitRow;
  steps = 0;
  for (int row = startingAtEnd[unitRow]; row != kNoRow; row = startingAtEnd[row]) {
    if (++steps > limit) return {};
    *end++ = row;
    if (endsAtPump[row]) break;
  }
  return std::span<const int>(begin, end);
}

// The section each closed section follows for its available pressure (see BalanceClosedCircuits).
std::vector<int> ClosedPreceding(const CircuitTable& table, const std::vector<SectionRecord>& sections) {
  const SectionLinks& links = table.links();
  // Per node, the first section ending there without a unit and the first of all.
  std::vector<int> firstWithoutUnit(links.NodeCount(), kNoRow), firstOfAll(links.NodeCount(), kNoRow);
  for (int row = 0; row < table.Count(); ++row) {
    const int node = links.endNode[row];
    if (firstOfAll[node] == kNoRow) firstOfAll[node] = row;
    if (firstWithoutUnit[node] == kNoRow && sections[row].SomaDrop == 0) firstWithoutUnit[node] = row;
  }
  std::vector<int> preceding(table.Count(), kNoRow);
  for (int row = 0; row < table.Count(); ++row) {
    const int node = links.startNode[row];
    preceding[row] = firstWithoutUnit[node] != kNoRow ? firstWithoutUnit[node] : firstOfAll[node];
  }
  return preceding;
}

bool ClosedStage(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
                 const TableRows& units, bool everySection) {
  CircuitTable table(state, sections);
  if (!table.Usable(state, presenter)) return false;
  const int count = table.Count();
  const SectionLinks& links = table.links();

  // Circuits, and the largest circuit drop.
  std::vector<int> circuitRoom(2 * static_cast<size_t>(count) + 1), criticalRows;
  state.UnitCircuits.assign(units.size(), "");
  int critical = kNoRow, criticalUnitRow = kNoRow;
  float largest = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    int unitRow = table.RowOf(state, units[i][0]);
    if (unitRow == kNoRow) return Stop(state, presenter, UnknownSection(units[i][0]));
    const std::span<const int> circuit = ClosedCircuit(links, unitRow, circuitRoom);
    if (circuit.empty()) return Stop(state, presenter, EndlessWalk(table.Number(unitRow)));
    CircuitSums sums;
    state.UnitCircuits[i] = table.Text(circuit, sections, sums);
    const float drop = sums.drop;
    if (critical == kNoRow || largest < drop) {
      critical = static_cast<int>(i);
      criticalUnitRow = unitRow;
      largest = drop;
    }
  }
  // The critical circuit walked again once, rather than kept at every new largest drop.
  if (critical != kNoRow) {
    const std::span<const int> circuit = ClosedCircuit(links, criticalUnitRow, circuitRoom);
    criticalRows.assign(circuit.begin(), circuit.end());
  }
  state.CriticalCircuit = critical == kNoRow ? "" : state.UnitCircuits[critical];
  StorePumpValues(state, sections, largest, PumpFlowOf(state, units), CircuitMethod::B);

  // Available pressures in flow order.
  std::vector<int> follows = everySection ? ClosedPreceding(table, sections) : std::vector<int>(count, kNoRow);
  std::vector<char> done(count, everySection ? 0 : 1);
  for (size_t k = 1; k < criticalRows.size(); ++k) {
    follows[criticalRows[k]] = criticalRows[k - 1];
    done[criticalRows[k]] = 0;
  }
  follows[0] = kNoRow;
  done[0] = 0;
  if (everySection)
    for (SectionRecord& s : sections) s.AvaiPres = 0;
  int cycle = VisitInFlowOrder(follows, done, [&](int row) {
    double before = row == 0 ? state.PumpHeadMM : follows[row] == kNoRow ? 0.0 : sections[follows[row]].AvaiPres;
    sections[row].AvaiPres = RoundedPressure(before - sections[row].TotalDrop);
  });
  if (cycle != kNoRow) return Stop(state, presenter, EndlessWalk(table.Number(cycle)));
  state.CurrentSection = count + 1;
  return true;
}

// --- Open system ---------------------------------------------------------------------------

bool OpenStage(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
               CircuitMethod method) {
  CircuitTable table(state, sections);
  if (!table.Usable(state, presenter)) return false;
  const int count = table.Count();

  // The walk goes up to the first section whose name begins with the feeding code.
  std::vector<int> walkFeeder(count, kFedByPump);
  for (int row = 0; row < count; ++row)
    if (!table.links().endsAtPump[row]) walkFeeder[row] = table.links().startingAtEnd[row];

  const TableRows& units = state.UnitTable;
  state.UnitCircuits.assign(units.size(), "");
  int critical = kNoRow;
  float largest = 0;
  // The walk from the outlet up to the pump is written backwards from the room's end, so that
  // the circuit reads from the pump.
  std::vector<int> room(count);
  for (size_t i = 0; i < units.size(); ++i) {
    const int outletRow = table.RowOf(state, units[i][0]);
    if (outletRow == kNoRow) return Stop(state, presenter, UnknownSection(units[i][0]));
    int* const end = room.data() + count;
    int* begin = end;
    *--begin = outletRow;
    for (int row = walkFeeder[outletRow]; row >= 0; row = walkFeeder[row]) {
      if (end - begin >= count) return Stop(state, presenter, EndlessWalk(table.Number(outletRow)));
      *--begin = row;
    }
    const std::span<const int> rows(begin, end);
    CircuitSums sums;
    state.UnitCircuits[i] = table.Text(rows, sections, sums);
    // Requirement, mm w.g.: the drops, the outlet's own flow pressure and the lift to the
    // highest section on the way.
    float requirement =
        static_cast<float>(sums.drop + kMmPerM * sections[outletRow].SomaDrop + kMmPerM * sums.highest);
    if (critical == kNoRow || largest < requirement) {
      critical = static_cast<int>(i);
      largest = requirement;
    }
  }
  state.CriticalCircuit = critical == kNoRow ? "" : state.UnitCircuits[critical];
  StorePumpValues(state, sections, critical == kNoRow ? 0.0 : largest + kOpenPumpReserve, PumpFlowOf(state, units),
                  method);

  std::vector<int> feeders = OpenPressureFeeders(table.links());
  std::vector<int> follows(feeders);
  for (int& f : follows) f = std::max(f, kNoRow);
  std::vector<char> done(count, 0);
  int cycle = VisitInFlowOrder(follows, done, [&](int row) {
    sections[row].AvaiPres = OpenAvailablePressure(sections, feeders, row, state.PumpHeadMM);
  });
  if (cycle != kNoRow) return Stop(state, presenter, EndlessWalk(table.Number(cycle)));
  state.CurrentSection = count + 1;
  return true;
}

}  // namespace

std::string CircuitField(int section) {
  std::string field(kCircuitFieldWidth, ' ');
  PutCircuitField(section, field.data());
  return field;
}

std::string CircuitText(const std::vector<int>& sections) {
  std::string text;
  text.reserve(sections.size() * kCircuitFieldWidth);
  for (int section : sections) text += CircuitField(section);
  return text;
}

std::vector<int> CircuitSections(std::string_view text) {
  std::vector<int> sections(text.size() / kCircuitFieldWidth);
  for (size_t k = 0; k < sections.size(); ++k)
    sections[k] = SectionCodeNumber(std::string_view(text.data() + k * kCircuitFieldWidth, kCircuitFieldWidth - 1))
                      .value_or(0);
  return sections;
}

bool BalanceClosedCircuits(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
                           const TableRows& units) {
  return ClosedStage(state, presenter, sections, units, true);
}

bool BuildClosedCircuits(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
                         const TableRows& units) {
  return ClosedStage(state, presenter, sections, units, false);
}

bool CalcOpenCircuits(CalculationState& state, MessagePresenter& presenter, std::vector<SectionRecord>& sections,
                      CircuitMethod method) {
  return OpenStage(state, presenter, sections, method);
}

std::vector<int> OpenPressureFeeders(const std::vector<std::string>& names) {
  return OpenPressureFeeders(SectionLinks(names));
}

std::vector<int> OpenPressureFeeders(const SectionLinks& links) {
  std::vector<int> feeders(links.Count(), kFedByPump);
  for (int row = 1; row < links.Count(); ++row) {
    if (links.endsAtPump[row]) continue;
    std::span<const int> fed = links.FedFrom(row);
    feeders[row] = fed.empty() ? kNoFeeder : fed.front();
  }
  return feeders;
}

FeedingPoint FeedingPointOf(const std::vector<SectionRecord>& sections, const std::vector<int>& feeders, int row,
                            float pumpHeadMM) {
  const int feeder = feeders[row];
  if (feeder == kFedByPump) return {pumpHeadMM, 0.0};
  if (feeder < 0) return {};
  return {sections[feeder].AvaiPres, sections[feeder].HeightDiff};
}

float OpenAvailablePressure(const std::vector<SectionRecord>& sections, const std::vector<int>& feeders, int row,
                            float pumpHeadMM) {
  const SectionRecord& c = sections[row];
  FeedingPoint from = FeedingPointOf(sections, feeders, row, pumpHeadMM);
  return RoundedPressure(from.pressure - c.TotalDrop - kMmPerM * (c.HeightDiff - from.height));
}

}  // namespace flumen
