// The quantities totals.
#include "engine/quantities.h"

#include "common/text_util.h"

#include "common/work_files.h"
#include "engine/network.h"

namespace flumen {
namespace {

// Running totals live in SizeStatistics and are keyed by a size's entry number. ResetStatistics
// has to lay out the elements first, since adding or removing a section only changes elements that
// already exist. Both directions share one routine that differs by a sign, so a removal cancels an
// addition only when it gets the same section values and size. WriteStatistics then stores
// whatever has been gathered.
constexpr double kMm2PerM2 = 1e6;

void Accumulate(float& total, double amount) { total = static_cast<float>(total + amount); }

void ChangeTotals(CalculationValues& values, const SectionRecord& section, const TubeRecord& size, double sign) {
  const double length = section.Length;
  const std::string_view nominal = TrimmedView(size.NominalSize);
  for (StatRecord& element : values.SizeStatistics) {
    // No break after a match: elements that share an entry number all take the change, and an
    // unknown number changes nothing.
    if (element.RecordNumber != size.EntryNo) continue;
    element.NomiDiameter.assign(nominal);
    element.InDiameter = size.InnerDiam;
    Accumulate(element.Length, sign * length);
    // BoreArea is in mm²: 500 mm² becomes 0.0005 m², and over 10 m that adds 0.005 m³.
    Accumulate(element.FluidVolume, sign * (static_cast<float>(size.BoreArea / kMm2PerM2) * length));
    Accumulate(element.Corners, sign * section.AnglePOP);
    Accumulate(element.Elbows, sign * section.Elbow90);
    Accumulate(element.GlobeV, sign * section.GateValve);
    Accumulate(element.StraightV, sign * section.StrSwitch);
    Accumulate(element.CornerV, sign * section.AngSwitch);
    Accumulate(element.CheckV, sign * section.CheckValve);
  }
}

}  // namespace

void ResetStatistics(CalculationValues& values, const std::vector<TubeRecord>& pipes) {
  values.SizeStatistics.assign(pipes.size(), StatRecord{});
  for (size_t j = 0; j < pipes.size(); ++j) {
    StatRecord& element = values.SizeStatistics[j];
    // This number is the key ChangeTotals searches for; PipeMaterial is filled only here.
    element.RecordNumber = pipes[j].EntryNo;
    element.NomiDiameter = TrimBlanks(pipes[j].NominalSize);
    element.InDiameter = pipes[j].InnerDiam;
    element.PipeMaterial = pipes[j].MaterialName;
  }
}

void AddSectionToStatistics(CalculationValues& values, const SectionRecord& section, const TubeRecord& size) {
  ChangeTotals(values, section, size, 1.0);
}

void RemoveSectionFromStatistics(CalculationValues& values, const SectionRecord& section, const TubeRecord& size) {
  ChangeTotals(values, section, size, -1.0);
}

bool WriteStatistics(CalculationState& state, MessagePresenter& presenter) {
  if (state.SizeStatistics.empty()) return true;
  FileStatus status = RecordFile<StatRecord>(state.WorkFile(workfile::kStatistics)).ReplaceAll(state.SizeStatistics);
  if (status == FileStatus::Ok) return true;
  // StatusCode is not touched here, so the return value is what tells the caller of the failure.
  ReportFileProblem(presenter, status, workfile::kStatistics);
  return false;
}

}  // namespace flumen
