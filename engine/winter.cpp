// The winter calculation of a closed study.
#include "engine/winter.h"

#include <cmath>
#include <unordered_map>

#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/work_files.h"
#include "engine/circuits.h"
#include "engine/dispatcher.h"
#include "engine/flow_distribution.h"
#include "engine/network.h"
#include "engine/recalculation.h"
#include "engine/workspace.h"

namespace flumen {
namespace {


// The winter values of the units go into their sections, the winter flow of the distribution and
// the study values into every section.
void PutUnitWinterValues(StudyState& state, std::vector<SectionRecord>& sections) {
  std::unordered_map<long, size_t> rowOfNumber;
  for (size_t row = 0; row < sections.size(); ++row) rowOfNumber.emplace(sections[row].RecordNumber, row);
  for (const auto& unit : state.WinterTable) {
    auto found = rowOfNumber.find(std::lround(ParseNumber(state, unit[0])));
    if (found == rowOfNumber.end()) continue;
    sections[found->second].WaterFlow = static_cast<float>(ParseNumber(state, unit[1]));
    sections[found->second].SomaDrop = static_cast<float>(ParseNumber(state, unit[2]));
  }
}

void PutWinterFlows(StudyState& state, std::vector<SectionRecord>& sections) {
  for (size_t row = 0; row < sections.size(); ++row)
    sections[row].WaterFlow = static_cast<float>(ParseNumber(state, state.SectionTable[row][2]));
  StampClosedStudyValues(state, sections, 0.0f);
}

}  // namespace

void ResetWinterCircuits(const StudyState& state, std::vector<SectionRecord>& sections) {
  for (SectionRecord& s : sections) {
    s.MeanTemp = state.MeanTemperature;
    s.FileNumber = static_cast<int16_t>(state.PipeTableNo);
    s.MeanVel = 0;
    s.SomaDrop = s.WaterFlow = s.HeightDiff = s.PAR = s.DP = 0;
    s.Velocity = s.Reynolds = s.Lamda = s.FrictionRate = s.TotalDrop = s.AvaiPres = 0;
  }
}

bool CalculateWinter(StudyState& state, MessagePresenter& presenter) {
  CalcWorkspace workspace;
  using namespace workspace_part;
  if (!LoadWorkspace(state, presenter, workspace, kSections | kFluid | kPipeTable)) return false;
  std::vector<SectionRecord> winter = workspace.sections;
  ResetWinterCircuits(state, winter);
  PutUnitWinterValues(state, winter);

  BuildSectionTable(state, workspace);
  if (!DistributeWinterFlows(state)) {
    Messages(state, presenter, msg::kUnenteredBranch);
    state.StatusCode = status::kRefused;
    return false;
  }
  PutWinterFlows(state, winter);
  if (!CalcWinterSections(state, presenter, workspace, winter)) return false;
  if (!BalanceClosedCircuits(state, presenter, winter, state.WinterTable)) return false;
  if (!ResultsFinite(state, presenter, winter)) return false;

  FileStatus written = RecordFile<SectionRecord>(state.WorkFile(workfile::kWinter)).ReplaceAll(winter);
  if (written != FileStatus::Ok) {
    ReportFileProblem(presenter, written, workfile::kWinter);
    state.StatusCode = status::kRefused;
    return false;
  }
  return true;
}

}  // namespace flumen
