// The name checks, the open-network feeder checks and the shape check.
#include "engine/network_checks.h"

#include "common/message_codes.h"
#include "common/text_util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/file_services.h"
#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "engine/engine_texts.h"
#include "engine/error_list.h"
#include "engine/network.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

using engine_text::kCorrectNamesLine;
using engine_text::kWarningTitle;

// Ends a name check of the section table: findings go to a fresh error list with status -1;
// none clear the pending check.
bool ReportNameFindings(CalculationState& state, MessagePresenter& presenter,
                        const std::vector<std::string>& findings) {
  if (findings.empty()) {
    state.NamesCheckPending = false;
    state.StatusCode = status::kNone;
    return true;
  }
  WriteErrorList(state, presenter, findings);
  state.StatusCode = status::kRefused;
  return false;
}

// Ends an open-network feeder check: the error list holds exactly its findings.
bool ReportFeederFindings(CalculationState& state, MessagePresenter& presenter,
                          const std::vector<std::string>& findings) {
  DeleteErrorList(state);
  if (findings.empty()) {
    state.StatusCode = status::kNone;
    return true;
  }
  WriteErrorList(state, presenter, findings);
  state.StatusCode = status::kNameFindings;
  return false;
}

bool RefuseShape(CalculationState& state, MessagePresenter& presenter, const std::string& line) {
  ShowNotice(presenter, kWarningTitle, JoinLines({line, kCorrectNamesLine}), box::kOkCritical);
  state.StatusCode = status::kRefused;
  return false;
}

std::string LoopLine(int row) {
  return engine_text::SectionLoopLine(row + 1);
}

// A section on a loop of nodes that does not pass through the pump, or -1. Sections run from
// their start node to their end node; the pump is where every circuit starts and ends, so
// sections that touch it cannot close a loop.
int FindClosedLoop(const SectionLinks& links) {
  const int n = links.Count();
  const int nodes = links.NodeCount();
  // The sections off the pump leaving each node, top to bottom.
  std::vector<int> leavingFrom(nodes + 1, 0), leaving;
  bool offPump = false;
  for (int row = 0; row < n; ++row) {
    if (links.startsAtPump[row] || links.endsAtPump[row]) continue;
    if (links.startNode[row] == links.endNode[row]) return row;
    offPump = true;
    ++leavingFrom[links.startNode[row] + 1];
  }
  if (!offPump) return -1;
  for (int node = 0; node < nodes; ++node) leavingFrom[node + 1] += leavingFrom[node];
  leaving.resize(leavingFrom[nodes]);
  std::vector<int> next(leavingFrom.begin(), leavingFrom.end() - 1);
  for (int row = 0; row < n; ++row)
    if (!links.startsAtPump[row] && !links.endsAtPump[row]) leaving[next[links.startNode[row]]++] = row;

  enum class Mark { New, OnPath, Done };
  std::vector<Mark> mark(nodes, Mark::New);
  struct Frame {
    int node;
    int next;
  };
  std::vector<Frame> path;
  for (int row = 0; row < n; ++row) {
    const int known = links.startNode[row];
    if (leavingFrom[known] == leavingFrom[known + 1] || mark[known] != Mark::New) continue;
    path.assign(1, Frame{known, leavingFrom[known]});
    mark[known] = Mark::OnPath;
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.next == leavingFrom[frame.node + 1]) {
        mark[frame.node] = Mark::Done;
        path.pop_back();
        continue;
      }
      const int section = leaving[frame.next++];
      const int to = links.endNode[section];
      Mark& target = mark[to];
      if (target == Mark::OnPath) return section;
      if (target == Mark::New) {
        target = Mark::OnPath;
        path.push_back({to, leavingFrom[to]});
      }
    }
  }
  return -1;
}

// A section whose chain of feeding sections comes back to itself, or -1. Each section is fed
// by the first section (from the top) whose own code is its feeding code.
int FindFeedingLoop(const SectionLinks& links) {
  const int n = links.Count();
  enum class Mark { New, OnPath, Done };
  std::vector<Mark> mark(n, Mark::New);
  std::vector<int> path;
  for (int start = 0; start < n; ++start) {
    path.clear();
    int row = start;
    while (row >= 0 && mark[row] == Mark::New) {
      mark[row] = Mark::OnPath;
      path.push_back(row);
      std::span<const int> feeders = links.FedFrom(row);
      row = links.endsAtPump[row] || feeders.empty() ? -1 : feeders.front();
    }
    if (row >= 0 && mark[row] == Mark::OnPath) return row;
    for (int done : path) mark[done] = Mark::Done;
  }
  return -1;
}

// A section whose name lacks one of its codes: a blank code names no node and no section, and
// would read as a loop or as a section fed by itself.
std::optional<std::string> BlankCodeLine(const CalculationState& state, const SectionLinks& links) {
  for (int row = 0; row < links.Count(); ++row) {
    const bool firstBlank = links.FirstFieldBlank(row), secondBlank = links.SecondFieldBlank(row);
    if (!firstBlank && !secondBlank) continue;
    const std::string& name = state.SectionTable[row][1];
    const char* part = state.IsClosedSystem ? (firstBlank ? engine_text::kStartNodePart : engine_text::kEndNodePart)
                                            : (firstBlank ? engine_text::kOwnCodePart : engine_text::kFeederPart);
    return engine_text::BlankCodeLine(static_cast<int>(row + 1), StoredSectionName(name), part);
  }
  return std::nullopt;
}

// The two nodes of a closed network's section, however the name aligns them.
std::string NodesOf(const std::string& name) {
  return TrimBlanks(FirstSectionField(name)) + "/" + TrimBlanks(SecondSectionField(name));
}

// The feeding code of a record read as a section number ("ANT" and codes without digits give 0).
double FeederNumber(CalculationState& state, const SectionRecord& record) {
  return ParseNumber(state, SecondSectionField(record.Name));
}

}  // namespace

bool CheckSectionNodes(CalculationState& state, MessagePresenter& presenter) {
  if (state.SectionCount == 1) return true;
  const std::shared_ptr<const TableLinks> table = LinksOfTable(state);
  const SectionLinks& links = table->links;
  // The links hold the first section at each node; only a section that is its own first one
  // needs the next, from the code indexes.
  std::optional<NameIndex> index;
  auto indexed = [&]() -> const NameIndex& {
    if (!index) index.emplace(table->Names());
    return *index;
  };
  std::vector<std::string> endFindings, startFindings;
  for (int row = 0; row < links.Count(); ++row) {
    state.CurrentSection = row + 1;
    const int next = links.startingAtEnd[row], previous = links.endingAtStart[row];
    if (next < 0 || (next == row && indexed().byFirst.FirstOtherThan(AlignRight(SecondSectionField(table->Name(row))), row) < 0))
      endFindings.push_back(engine_text::NoEndNodeFinding(row + 1));
    if (previous < 0 ||
        (previous == row && indexed().bySecond.FirstOtherThan(AlignLeft(FirstSectionField(table->Name(row))), row) < 0))
      startFindings.push_back(engine_text::NoStartNodeFinding(row + 1));
  }
  endFindings.insert(endFindings.end(), startFindings.begin(), startFindings.end());
  return ReportNameFindings(state, presenter, endFindings);
}

bool CheckNameDuplicates(CalculationState& state, MessagePresenter& presenter) {
  const std::shared_ptr<const TableLinks> table = LinksOfTable(state);
  const SectionLinks& links = table->links;
  // Sections named alike have the same first field as stored; they share their own code.
  auto anotherNamedAlike = [&links](int row) {
    for (int other : links.WithOwnCodeOf(row))
      if (other != row && links.SameFirstField(other, row)) return true;
    return false;
  };
  std::vector<std::string> pairFindings, feederFindings;
  for (int row = 0; row < links.Count(); ++row) {
    state.CurrentSection = row + 1;
    // Each pair once, at its first meeting: the later section is named first.
    for (int later : links.WithOwnCodeOf(row))
      if (later > row && links.SameFirstField(later, row))
        pairFindings.push_back(engine_text::SameNameFinding(later + 1, row + 1));
    if (row == 0) continue;  // the section fed by the pump
    // The feeder is the first section named with the feeding code, other than the section.
    const int feeder = links.startingAtEnd[row];
    if (links.endsAtPump[row] || feeder < 0 || (feeder == row && !anotherNamedAlike(row)))
      feederFindings.push_back(engine_text::NoFeederFinding(row + 1));
  }
  pairFindings.insert(pairFindings.end(), feederFindings.begin(), feederFindings.end());
  return ReportNameFindings(state, presenter, pairFindings);
}

bool CheckSectionNames(CalculationState& state, MessagePresenter& presenter, const std::function<void()>& playMenuSound) {
  if (!FileExists(state.WorkFile(workfile::kSections).string())) return false;
  CalcWorkspace workspace;
  if (!LoadWorkspace(state, presenter, workspace, workspace_part::kSections)) return false;
  if (state.SoundOn && playMenuSound) playMenuSound();
  BuildSectionTable(state, workspace);
  bool clean = false;
  if (state.IsClosedSystem) clean = CheckSectionNodes(state, presenter);
  else if (state.IsOpenSystem) clean = CheckNameDuplicates(state, presenter);
  else return false;
  if (clean) Messages(state, presenter, msg::kNamesLookFine);
  return !clean;
}

bool CheckMissingFeeders(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace) {
  const std::vector<SectionRecord>& sections = workspace.sections;
  state.SectionCount = static_cast<int>(sections.size());
  std::vector<std::string> findings;
  for (size_t k = 1; k < sections.size(); ++k)
    if (FeederNumber(state, sections[k]) > state.SectionCount)
      findings.push_back(engine_text::MissingFeederFinding(NumberToText(state, static_cast<int>(sections[k].RecordNumber)),
                                                           TrimBlanks(SecondSectionField(sections[k].Name))));
  return ReportFeederFindings(state, presenter, findings);
}

bool CheckDifferentNames(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace) {
  const std::vector<SectionRecord>& sections = workspace.sections;
  const int n = static_cast<int>(sections.size());
  state.SectionCount = n;
  // For every section number: how many sections (from the second on) it feeds, and the first.
  std::vector<int> fedCount(n + 1, 0), firstFed(n + 1, 0);
  for (int k = 1; k < n; ++k) {
    double feeder = std::nearbyint(FeederNumber(state, sections[k]));
    if (feeder < 1 || feeder > n) continue;
    int i = static_cast<int>(feeder);
    if (fedCount[i]++ == 0) firstFed[i] = sections[k].RecordNumber;
  }
  std::vector<std::string> findings;
  for (int i = 1; i <= n; ++i)
    if (fedCount[i] == 1)
      findings.push_back(engine_text::NeedlessNamesFinding(NumberToText(state, i), NumberToText(state, firstFed[i])));
  return ReportFeederFindings(state, presenter, findings);
}

bool CheckNetworkShape(CalculationState& state, MessagePresenter& presenter) {
  if (state.SectionTable.empty()) return true;
  const std::shared_ptr<const TableLinks> table = LinksOfTable(state);
  const SectionLinks& links = table->links;
  if (std::optional<std::string> blank = BlankCodeLine(state, links)) return RefuseShape(state, presenter, *blank);
  if (state.IsClosedSystem) {
    if (!links.startsAtPump[0])
      return RefuseShape(state, presenter, engine_text::kFirstFromPumpLine);
    auto other = std::find(links.startsAtPump.begin() + 1, links.startsAtPump.end(), 1);
    int second = other == links.startsAtPump.end() ? -1 : static_cast<int>(other - links.startsAtPump.begin());
    if (second >= 0)
      return RefuseShape(state, presenter,
                         engine_text::SecondFromPumpLine(second + 1));
    int loop = FindClosedLoop(links);
    if (loop >= 0) return RefuseShape(state, presenter, LoopLine(loop));
  } else if (state.IsOpenSystem) {
    if (!links.endsAtPump[0])
      return RefuseShape(state, presenter, engine_text::kFirstFedByPumpLine);
    int loop = FindFeedingLoop(links);
    if (loop >= 0) return RefuseShape(state, presenter, LoopLine(loop));
  }
  return true;
}

bool CheckSectionsEnteredTwice(CalculationState& state, MessagePresenter& presenter, const CalcWorkspace& workspace) {
  const std::vector<SectionRecord>& sections = workspace.sections;
  // Most often every section has its flow: the names are compared only for one that has none.
  for (size_t row = 0; row < sections.size(); ++row) {
    const SectionRecord& missed = sections[row];
    if (missed.WaterFlow > 0 || IsUnitRecord(missed)) continue;
    const std::string nodes = NodesOf(missed.Name);
    for (size_t other = 0; other < sections.size(); ++other) {
      if (other == row || NodesOf(sections[other].Name) != nodes) continue;
      const int later = static_cast<int>(std::max(row, other)), earlier = static_cast<int>(std::min(row, other));
      return RefuseShape(state, presenter,
                         engine_text::SameNameLine(later + 1, earlier + 1, StoredSectionName(missed.Name)));
    }
  }
  return true;
}

}  // namespace flumen
