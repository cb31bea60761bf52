// The working files of one calculation, loaded once into memory and written back once when the
// whole run has succeeded.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common/file_io.h"
#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

// Which files a caller needs loaded.
namespace workspace_part {
constexpr int kSections = 1;   // DATARES.TMP, required
constexpr int kUnits = 2;      // SOMATA.TMP, empty when missing
constexpr int kFluid = 4;      // LIQUID.TMP record 1, none when missing
constexpr int kPipeTable = 8;  // the study's pipe table "NNNN.ftb", required
constexpr int kAll = kSections | kUnits | kFluid | kPipeTable;
}  // namespace workspace_part

// The flow report of a run's distribution, made and waiting to go in with the run's results. It
// belongs to the run, not to the records: a copy of a workspace carries none.
struct PendingFlowReport : std::unique_ptr<StreamedFileReplacement> {
  PendingFlowReport() = default;
  PendingFlowReport(const PendingFlowReport&) {}
  PendingFlowReport& operator=(const PendingFlowReport&) {
    reset();
    return *this;
  }
  PendingFlowReport(PendingFlowReport&&) = default;
  PendingFlowReport& operator=(PendingFlowReport&&) = default;
};

struct CalcWorkspace {
  std::vector<SectionRecord> sections;  // DATARES.TMP, in record order
  std::vector<SectionRecord> units;     // SOMATA.TMP, in record order
  std::optional<LiquidRecord> liquid;   // record 1 of LIQUID.TMP
  std::vector<TubeRecord> pipes;        // the study's pipe table, smallest size first

  // Set by the procedures that change a file's records; SaveWorkspace writes only those.
  bool sectionsChanged = false;
  bool unitsChanged = false;
  // SOMATA.TMP holds `units` as they are: unless they change, the file is not written but kept,
  // flushed with the results as a member of their set, and the records themselves may be let go.
  bool unitsInFile = false;
  PendingFlowReport flowReport;
};

// Loads the parts asked for. A required file that is missing or damaged, or a file whose values
// no calculation can use (record checks: negative or non-finite inputs, record numbers out of
// place, a fluid without density or viscosity, a pipe size that is not a number), is reported (a
// clear message naming the file and the record) and gives false with StatusCode -1; the
// workspace is then partial.
// Sets SectionCount when the sections are loaded.
bool LoadWorkspace(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace,
                   int parts = workspace_part::kAll);

// Writes the changed files back, each replaced atomically. A failed write is reported and gives
// false; the file keeps its old content.
bool SaveWorkspace(CalculationState& state, MessagePresenter& presenter, CalcWorkspace& workspace);

}  // namespace flumen
