// The print commands up to the print dialog.
#include "reports/print_command.h"

#include "app/app_context.h"
#include "common/message_codes.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "report/report_run.h"

namespace flumen {

namespace {

// A blank author line is filled in every section with the designer line: the author chosen
// in the register, else the designer/company heading. Filling it changes the study, so it is
// marked changed; an author line already there is left alone, and so is a blank one while
// there is no designer line to fill it with.
bool StoreAuthorLine(AppContext& context, const SectionRecord& first) {
  StudyState& s = context.state;
  if (!TrimBlanks(first.Client).empty()) return true;
  report::EnsureDesignerName(s);
  const std::string author = s.DesignerName;
  if (TrimBlanks(author).empty()) return true;
  FileStatus status = StampEverySection(s, [&author](SectionRecord& record, int) { record.Client = author; });
  if (status != FileStatus::Ok) {
    ReportFileProblem(context.messages(), status, workfile::kSections);
    return false;
  }
  s.DataChanged = true;
  return true;
}

}  // namespace

bool PreparePrint(AppContext& context, int printKind) {
  StudyState& s = context.state;
  if (printKind != print_kind::kData && printKind != print_kind::kResults) return false;
  const int noDataCode = printKind == print_kind::kResults ? msg::kNoResults : msg::kNoData;
  if (printKind == print_kind::kResults && !JudgeResults(s)) {
    context.Message(msg::kNoResults);
    return false;
  }
  SectionRecord first;
  FileStatus status = ReadFirstSection(s, first);
  if (status == FileStatus::Missing || status == FileStatus::NoSuchRecord) {
    context.Message(noDataCode);
    return false;
  }
  if (status != FileStatus::Ok) {
    ReportFileProblem(context.messages(), status, workfile::kSections);
    return false;
  }
  first.Client = TrimBlanks(first.Client);
  s.SectionRec = first;
  if (!StoreAuthorLine(context, first)) return false;
  s.PrintKind = printKind;
  context.PlayMenuSound();
  return true;
}

}  // namespace flumen
