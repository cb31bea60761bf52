// The files a calculation writes, stopped at each of its file operations by a failure or by the
// end of the process: the next start in the folder finds the old results or the new ones, whole
// (never new quantities beside old sections), and no scratch file; flumen-calc and flumen-report
// complete such a set before they read it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "tools/headless_calculation.h"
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
  PlainTextPresenter presenter([](std::string_view) {}, MessageReply::Yes);
  return CalculateWorkingStudy(state, presenter, methodA);
}

void Restore(const TempFolder& dir, const Files& files) {
  for (const auto& [name, bytes] : FolderFiles(dir.path())) fs::remove(dir / name);
  for (const auto& [name, bytes] : files) dir.WriteBytes(name, bytes);
}

// A calculated study whose sections were all made longer since: the next run gives other
// sections and quantities. The folder before that run, after it, and the run's operations.
struct RecalculatedStudy : ::testing::Test {
  void SetUp() override {
    testing::WriteStudyFiles(dir.path(), testing::GeneratedClosedNetwork(50));
    ASSERT_EQ(Calculate(dir.path(), true), HeadlessOutcome::Written);
    const RecordFile<SectionRecord> sections(dir / workfile::kSections);
    std::vector<SectionRecord> records;
    ASSERT_EQ(sections.ReadAll(records), FileStatus::Ok);
    for (SectionRecord& r : records) r.Length += 2;
    ASSERT_EQ(sections.ReplaceAll(records), FileStatus::Ok);
    before = FolderFiles(dir.path());
    {
      ScopedFileOperations inPlace(counted);
      ASSERT_EQ(Calculate(dir.path(), false), HeadlessOutcome::Written);
    }
    after = FolderFiles(dir.path());
    oldSet = SetMembers(before, kResultSet);
    newSet = SetMembers(after, kResultSet);
    ASSERT_EQ(oldSet.size(), kResultSet.size());
    ASSERT_TRUE(oldSet.at(workfile::kSections) != newSet.at(workfile::kSections));
    ASSERT_TRUE(oldSet.at(workfile::kStatistics) != newSet.at(workfile::kStatistics));
  }

  TempFolder dir;
  Files before, after, oldSet, newSet;
  InterruptedOperations counted;
};

TEST_F(RecalculatedStudy, ARunInterruptedAtAnyFileOperationLeavesTheOldResultsOrTheNewOnesWhole) {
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

int ExitOf(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string OutputOf(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Ended half-way through replacing its results, a run leaves new files beside old ones until the
// folder is opened again: flumen-report and flumen-calc open it first, and read the new set.
TEST_F(RecalculatedStudy, TheHeadlessToolsCompleteAnInterruptedRunBeforeTheyRead) {
  Files ended;
  for (int at = counted.recordAt() + 1; at <= counted.calls() && ended.empty(); ++at) {
    Restore(dir, before);
    ASSERT_TRUE(testing::EndsAtOperation(at, [&] { Calculate(dir.path(), false); }));
    const Files set = SetMembers(FolderFiles(dir.path()), kResultSet);
    if (set != oldSet && set != newSet) ended = FolderFiles(dir.path());
  }
  ASSERT_FALSE(ended.empty()) << "no operation leaves a mixed set";
  const std::string folder = "'" + dir.path().string() + "'";
  TempFolder elsewhere;
  const std::string commands[] = {
      std::string(FLUMEN_REPORT) + " --report results --xlsx '" + (elsewhere / "r.xlsx").string() + "' " + folder,
      std::string(FLUMEN_CALC) + " " + folder,
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    // What the tool leaves when it finds the whole new set.
    Restore(dir, after);
    ASSERT_EQ(ExitOf(command), 0);
    const Files expected = FolderFiles(dir.path());
    Restore(dir, ended);
    EXPECT_EQ(ExitOf(command), 0);
    EXPECT_TRUE(FolderFiles(dir.path()) == expected);
  }
}

// Ended half-way through replacing its results, a run whose record is then spoilt (cut, changed,
// or unreadable to the user who opens the folder next): flumen-report finds the old results or
// the new ones whole, or refuses the folder naming it and the record, every file as it was; and
// so does flumen-calc, which then calculates nothing.
TEST_F(RecalculatedStudy, ARunEndedWithItsRecordSpoiltLeavesTheResultsWholeOrEveryFileAsItWas) {
  TempFolder out;
  fs::permissions(out.path(), fs::perms::all);
  const std::string folder = "'" + dir.path().string() + "'";
  const std::string report =
      std::string(FLUMEN_REPORT) + " --report results --xlsx '" + (out / "r.xlsx").string() + "' " + folder;
  int refused = 0;
  for (int at = counted.recordAt() + 1; at <= counted.calls(); ++at) {
    for (testing::RecordDamage damage : testing::kEveryRecordDamage) {
      SCOPED_TRACE(testing::DamageName(damage) + ", the run ended at operation " + std::to_string(at));
      Restore(dir, before);
      ASSERT_TRUE(testing::EndsAtOperation(at, [&] { Calculate(dir.path(), false); }));
      if (!fs::exists(dir / ".flumen-commit")) continue;
      testing::DamageRecord(dir / ".flumen-commit", damage);
      const Files left = FolderFiles(dir.path());
      const int reported = testing::AsTheNextOpener([&] { return ExitOf(report); });
      const Files files = FolderFiles(dir.path());
      if (reported == 0) {
        const Files set = SetMembers(files, kResultSet);
        EXPECT_TRUE(set == oldSet || set == newSet);
        continue;
      }
      ++refused;
      EXPECT_EQ(reported, 1);
      EXPECT_EQ(files, left);
      if (refused > 1) continue;
      // The calculation refuses the same folder, and says why.
      const std::string said = OutputOf(std::string(FLUMEN_CALC) + " " + folder + " 2>&1");
      EXPECT_NE(said.find("< .flumen-commit >"), std::string::npos) << said;
      EXPECT_NE(said.find("< " + dir.path().string() + " >"), std::string::npos) << said;
      EXPECT_EQ(FolderFiles(dir.path()), left);
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace flumen
