// The lock of a program folder: one holder at a time, named in the file as Qt's lock files name
// theirs, given back when its holder ends, and taken over from a process that ended without
// giving it back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/instance_lock.h"
#include "lock_holder.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(InstanceLock, OneHolderAtATimeNamedInTheFileAndTheFileGoesWithIt) {
  TempFolder dir;
  {
    InstanceLock first;
    ASSERT_EQ(first.Take(dir.path(), "flumen-calc"), InstanceLock::Outcome::Taken);
    const std::string lines = dir.ReadBytes("flumen.lock");
    EXPECT_EQ(lines.substr(0, lines.find('\n')), std::to_string(::getpid()));
    EXPECT_NE(lines.find("\nflumen-calc\n"), std::string::npos) << lines;

    InstanceLock second;
    EXPECT_EQ(second.Take(dir.path(), "flumen"), InstanceLock::Outcome::Held);
    EXPECT_EQ(second.holder().pid, ::getpid());
    EXPECT_EQ(second.holder().program, "flumen-calc");
    ASSERT_TRUE(RunningLockHolder(dir.path()));
    EXPECT_EQ(RunningLockHolder(dir.path())->program, "flumen-calc");
  }
  EXPECT_FALSE(fs::exists(dir / "flumen.lock"));
  EXPECT_FALSE(RunningLockHolder(dir.path()));
}

// Whatever a lock file no running process holds says, even the number of a running process (a
// number the system gave again), it was left by a process that ended.
TEST(InstanceLock, ALockFileNoRunningProcessHoldsIsTakenOver) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string lefts[] = {std::to_string(ended) + "\nflumen\n" + "host\n", "", "not a lock file",
                               std::to_string(::getpid()) + "\nflumen\n"};
  for (const std::string& left : lefts) {
    SCOPED_TRACE(left);
    TempFolder dir;
    dir.WriteBytes("flumen.lock", left);
    EXPECT_FALSE(RunningLockHolder(dir.path()));
    InstanceLock lock;
    ASSERT_EQ(lock.Take(dir.path(), "flumen-calc"), InstanceLock::Outcome::Taken);
    EXPECT_EQ(dir.ReadBytes("flumen.lock").rfind(std::to_string(::getpid()) + "\n", 0), 0u);
  }
}

TEST(InstanceLock, AHolderThatIsKilledLeavesTheFolderToTheNext) {
  TempFolder dir;
  testing::LockInAnotherProcess flumen(dir.path(), "flumen");
  ASSERT_TRUE(flumen.taken());
  InstanceLock lock;
  EXPECT_EQ(lock.Take(dir.path(), "flumen-calc"), InstanceLock::Outcome::Held);
  EXPECT_EQ(lock.holder().pid, flumen.pid());
  EXPECT_EQ(lock.holder().program, "flumen");
  flumen.Kill();
  EXPECT_TRUE(fs::exists(dir / "flumen.lock"));
  EXPECT_EQ(lock.Take(dir.path(), "flumen-calc"), InstanceLock::Outcome::Taken);
}

}  // namespace
}  // namespace flumen
