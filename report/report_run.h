// The road of a workbook report without its output device: which report an output mode and
// the study ask for, building it from the working files (with the refusals a user sees), and
// the saved copy in the data root's reports folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/messages.h"
#include "common/study_state.h"
#include "report/report_sheet.h"
#include "report/workbook_reports.h"

namespace flumen::report {

// Output modes of the dispatcher: the bill of quantities arrives with its own codes.
namespace output {
constexpr int kPrint = 0;
constexpr int kPreview = -1;
constexpr int kSave = -2;
constexpr int kQuantitiesPrint = -10;
constexpr int kQuantitiesPreview = -11;
constexpr int kQuantitiesSave = -12;
}  // namespace output

enum class ReportKind { ClosedData, OpenData, Results, Quantities };

// The dispatcher's table, in its order: -11, -10 and -12 become -1, 0 and -2 for the bill of
// quantities; otherwise the data (PrintKind 1) or the results (PrintKind 2) of the system
// kind. None for anything else.
std::optional<ReportKind> ChooseReport(int& outputMode, const WindowFlags& flags, const StudyValues& values);

// "_DC.xlsx", "_DO.xlsx", "_RCO.xlsx", "_PROM.xlsx".
std::string CopySuffix(ReportKind kind);

// The designer line's name: the author chosen, else the designer/company heading setting.
void EnsureDesignerName(StudyState& state);

// The file the programs keep that a report written to `output` would replace (ProgramFileReplacedBy,
// with the reports' own author register and print database); none when there is none.
std::optional<std::string> KeptFileReplacedBy(const ProgramSession& session, const std::filesystem::path& output);

// The refusal of a bill of quantities that holds no sizes (no calculation yet).
void ShowNoQuantities(MessagePresenter& presenter);

// Whether the quantities SizeStatistics holds still belong to the study, said when not. They
// were totalled with its results, so there are none once a change of the data has cleared the
// results; and with the sizes of its library (`library`, when there is one), so more of them than
// the library has sizes are of another library, and would print sizes twice.
bool QuantitiesFitStudy(const StudyState& state, MessagePresenter& presenter, const std::vector<TubeRecord>& library);

// The section file as every report reads it: refused (reported, none given) when it is damaged
// or holds values the calculation would refuse, so that no report prints them; a missing or
// empty file gives none with `status` Missing, unreported.
std::optional<std::vector<SectionRecord>> ReadReportSections(const ProgramSession& session,
                                                             const LocaleSeparators& separators,
                                                             MessagePresenter& presenter,
                                                             FileStatus& status);

// Builds the report from the working files. Refusals are shown and give none: no section data
// (data and results), no results (results), an empty bill of quantities, a damaged section
// file. The bill of quantities also completes the array SizeStatistics from the library.
std::optional<ReportWorkbook> BuildReport(StudyState& state, MessagePresenter& presenter, ReportKind kind,
                                          const SectionProgress& progress = {});

// The base name of a saved copy: the study file's name without folder and extension, which
// Answer then holds; without a study file, Answer as it is.
std::string CopyBaseName(StudyState& state);
// The folder of saved copies: "Ascii" in the data root (the folder of study files), found
// without regard to case; the program folder stands in for a data root that is not there.
std::filesystem::path SavedCopyFolder(const ProgramSession& session);

// The path of the report's saved copy: <base name><suffix> in the folder of saved copies.
std::filesystem::path SavedCopyPath(StudyState& state, ReportKind kind);
// The folder of saved copies made when missing, as the copies and the program route's files
// proposed there need it; one that cannot be made is reported.
bool MakeSavedCopyFolder(const ProgramSession& session, MessagePresenter& presenter);
// The word after a saved copy: where it went.
void ShowCopySaved(MessagePresenter& presenter, const std::filesystem::path& path);

// Saves the report as <base name><suffix> in the folder of saved copies, creating the folder
// when missing. An existing copy is replaced only after the overwrite question. True when
// written; a failure is reported and leaves an old copy as it was. `written` is the path.
bool SaveReportCopy(StudyState& state, MessagePresenter& presenter, ReportKind kind, const ReportWorkbook& workbook,
                    std::filesystem::path* written = nullptr);

}  // namespace flumen::report
