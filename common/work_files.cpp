// Removal of the working files.
#include "common/work_files.h"

#include <system_error>

namespace flumen {

const std::vector<std::string>& WorkFileNames() {
  using namespace workfile;
  static const std::vector<std::string> names = {
      kSections, kSectionsBeforeInsert, kSummerSections, kSectionsSafetyCopy, kSectionsBeforeChange, kResults,
      kUnits, kUnitsScratch, kRewriteBuffer, kBalanceWorkList, kIntro, kErrors, kSequence, kStatistics, kWinter,
      kGridSave, kGridIntro, kFirstResults, kFirstResultsOld, kLiquid, kSectionsFlows};
  return names;
}

void DeleteWorkFiles(const ProgramSession& session) {
  for (const std::string& name : WorkFileNames()) {
    std::error_code ignored;
    std::filesystem::remove(session.WorkFile(name), ignored);
  }
}

}  // namespace flumen
