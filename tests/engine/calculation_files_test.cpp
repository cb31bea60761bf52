// The files a calculation writes, stopped at each of its file operations by a failure or by the
// end of the process: the next start in the folder finds the old results or the new ones, whole
// (never new quantities beside old sections), and no scratch file.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/headless_calculation.h"
#include "generated_networks.h"
#include "interrupted_files.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::FolderFiles;
using testing::InterruptedOperations;
using testing::SetMembers;
using testing::TempFolder;

using Files = std::map<std::string, std::string>;

// The one set a run writes; the flow report is replaced on its own.
const std::vector<std::string> kResultSet = {workfile::kSections, workfile::kUnits, workfile::kStatistics,
                                             workfile::kSequence};

HeadlessOutcome Calculate(const fs::path& folder, bool methodA) {
  StudyState state;
  state.ProgramFolder = folder.string() + "/";
  std::ostringstream said;
  PlainTextPresenter presenter(said, MessageReply::Yes);
  return CalculateWorkingStudy(state, presenter, methodA);
}

void Restore(const TempFolder& dir, const Files& files) {
  for (const auto& [name, bytes] : FolderFiles(dir.path())) fs::remove(dir / name);
  for (const auto& [name, bytes] : files) dir.WriteBytes(name, bytes);
}

TEST(CalculationFiles, ARunInterruptedAtAnyFileOperationLeavesTheOldResultsOrTheNewOnesWhole) {
  TempFolder dir;
  testing::WriteStudyFiles(dir.path(), testing::GeneratedClosedNetwork(50));
  // Results, then every section made longer: the run gives other sections and quantities.
  ASSERT_EQ(Calculate(dir.path(), true), HeadlessOutcome::Written);
  const RecordFile<SectionRecord> sections(dir / workfile::kSections);
  std::vector<SectionRecord> records;
  ASSERT_EQ(sections.ReadAll(records), FileStatus::Ok);
  for (SectionRecord& r : records) r.Length += 2;
  ASSERT_EQ(sections.ReplaceAll(records), FileStatus::Ok);
  const Files before = FolderFiles(dir.path());
  InterruptedOperations counted;
  {
    ScopedFileOperations inPlace(counted);
    ASSERT_EQ(Calculate(dir.path(), false), HeadlessOutcome::Written);
  }
  const Files after = FolderFiles(dir.path());
  const Files oldSet = SetMembers(before, kResultSet), newSet = SetMembers(after, kResultSet);
  ASSERT_EQ(oldSet.size(), kResultSet.size());
  ASSERT_TRUE(oldSet.at(workfile::kSections) != newSet.at(workfile::kSections));
  ASSERT_TRUE(oldSet.at(workfile::kStatistics) != newSet.at(workfile::kStatistics));

  for (int at = 1; at <= counted.calls(); ++at) {
    for (const bool ended : {false, true}) {
      SCOPED_TRACE("operation " + std::to_string(at) + (ended ? " ends the process" : " fails"));
      Restore(dir, before);
      HeadlessOutcome outcome = HeadlessOutcome::Stopped;
      if (ended) {
        ASSERT_TRUE(testing::EndsAtOperation(at, [&] { Calculate(dir.path(), false); }));
      } else {
        InterruptedOperations failing(at);
        ScopedFileOperations inPlace(failing);
        outcome = Calculate(dir.path(), false);
      }
      // What the next start, or the next flumen-calc, does first.
      ASSERT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
      const Files files = FolderFiles(dir.path());
      const Files set = SetMembers(files, kResultSet);
      EXPECT_TRUE(set == oldSet || set == newSet);
      if (outcome == HeadlessOutcome::Written) {
        EXPECT_TRUE(set == newSet);
      }
      for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(before.count(name) || after.count(name)) << name;
        // Every other file is the one before or the one a whole run leaves.
        if (!set.count(name)) {
          EXPECT_TRUE(bytes == before.at(name) || bytes == after.at(name)) << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace flumen
