// Values of the results views.
#include "results/results_values.h"

#include <cmath>

#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace {
// Turns numbers from the study state and the section records into the texts that the results views
// show, so that both views format them alike. Loading the pump frame also fills the shared state:
// the pump head, the current section number and the section record, which the next read
// overwrites. PumpFlowText and PumpHeadText read the state afterwards, without touching a file.
constexpr size_t kTableLabelWidth = 12;
}  // namespace

float RoundedPumpHead(float headMM) { return PumpHeadMetres(headMM, PumpHeadRounding::TwoDecimals); }

std::string OneDecimal(const StudyState& state, double value) { return FormatNumber(state, value, 1); }

std::string TwoDecimals(const StudyState& state, double value) { return FormatNumber(state, value, 2); }

SectionResultTexts ResultTexts(const StudyState& state, const SectionRecord& section) {
  SectionResultTexts t;
  t.name = TrimBlanks(section.Name);
  t.length = OneDecimal(state, section.Length);
  t.size = TrimBlanks(section.NomiDiam);
  t.flow = OneDecimal(state, section.WaterFlow);
  t.velocity = OneDecimal(state, section.Velocity);
  t.drop = OneDecimal(state, section.TotalDrop);
  // The sign is dropped for display: -35.2 and 35.2 both appear as 35.2.
  t.available = OneDecimal(state, std::fabs(section.AvaiPres));
  t.userSize = section.InDiameter < 0;
  return t;
}

PumpFrameTexts LoadPumpFrame(StudyState& state, MessagePresenter& presenter) {
  PumpFrameTexts t;
  // A pipe table that cannot be read does not end the load; the pipe kind stays empty and the
  // section values are still filled.
  if (LoadPipeLibraryHead(state, state.PipeTableNo, &presenter) == FileStatus::Ok)
    t.pipeKind = TrimBlanks(state.TubeRec.KindName);

  state.CurrentSection = 1;
  FileStatus read = ReadFirstSection(state, state.SectionRec);
  if (read != FileStatus::Ok) {
    // On this path the pipe kind may already be filled, while PumpHead keeps the value it had
    // before.
    ReportFileProblem(presenter, read, workfile::kSections);
    return t;
  }
  const SectionRecord& first = state.SectionRec;
  // The rounded head goes into the state before it is formatted: a DP of 3456 mm becomes 3.46 m,
  // and PumpHeadText later starts from that same number.
  state.PumpHead = RoundedPumpHead(first.DP);
  t.title = TrimBlanks(first.Thema);
  t.pumpFlow = TwoDecimals(state, first.PAR);
  t.pumpHead = TwoDecimals(state, state.PumpHead);
  t.meanTemperature = OneDecimal(state, first.MeanTemp);
  if (!state.WinterMode) t.meanVelocity = OneDecimal(state, first.MeanVel);
  return t;
}

std::string PumpFlowText(const StudyState& state) { return TwoDecimals(state, state.PumpFlow); }

std::string PumpHeadText(const StudyState& state) { return TwoDecimals(state, state.PumpHead); }

bool ReadCurrentSection(StudyState& state, MessagePresenter& presenter) {
  FileStatus status = ReadSection(state, state.CurrentSection, state.SectionRec);
  if (status == FileStatus::Ok) return true;
  ReportFileProblem(presenter, status, workfile::kSections);
  return false;
}

std::string TableLabel(const TubeRecord& size) { return Padded(size.NominalSize, kTableLabelWidth); }

std::string BoreText(const StudyState& state, float bore) { return " [ " + NumberToText(state, bore) + " ]"; }

std::string LiquidCaption(const StudyState& state) { return "Χρησιμοποιούμενο Υγρό : " + state.LiquidName; }

}  // namespace flumen
