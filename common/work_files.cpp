// Removal of the working files.
#include "work_files.h"

#include <system_error>

namespace flumen {

void DeleteWorkFiles(const StudyState& state) {
  using namespace workfile;
  static const std::string* const kAll[] = {
      &kSections, &kSectionsBeforeInsert, &kSummerSections, &kSectionsSafetyCopy,
      &kSectionsBeforeChange, &kResults, &kUnits, &kUnitsScratch, &kRewriteBuffer,
      &kBalanceWorkList, &kIntro, &kErrors, &kSequence, &kStatistics, &kWinter, &kGridSave,
      &kGridIntro, &kFirstResults, &kFirstResultsOld, &kLiquid, &kSectionsFlows};
  for (const std::string* name : kAll) {
    std::error_code ignored;
    std::filesystem::remove(state.WorkFile(*name), ignored);
  }
}

}  // namespace flumen
