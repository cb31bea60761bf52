// The lock of a program folder: one holder at a time, named in the file as Qt's lock files name
// theirs, given back when its holder ends, and taken over from a process that ended without
// giving it back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/instance_lock.h"
#include "interrupted_files.h"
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

std::string BootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(in, id);
  return id;
}

// A lock file on which no lock is seen, as Qt leaves its own when its file lock is refused and as
// every maker leaves it for a moment between making it and locking it: held while the process it
// names runs on this host under the program's name, or while it is still being written; left,
// and taken over, once not.
TEST(InstanceLock, ALockFileWithoutLocksIsHeldWhileItsProcessRunsOrItIsBeingWritten) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string self = std::to_string(::getpid());
  const std::string program = testing::ThisProgram();
  const std::string named = testing::LockLines(::getpid(), program);
  const std::string otherHost = "1\nflumen\nanother-host.invalid\n";
  struct Case {
    const char* what;
    std::string lines;
    bool old;  // last changed a minute ago
    bool held;
  } cases[] = {
      {"this process, under its program's name", named, false, true},
      {"the same, a minute old", named, true, true},
      {"the same, as Qt writes it", named + "machine\n" + BootId() + "\n", true, true},
      {"the same, written before the host last started", named + "machine\n00000000-0000-0000-0000-000000000000\n",
       true, false},
      {"the same, without a host", self + "\n" + program + "\n", true, true},
      {"another host's process", otherHost, false, true},
      {"the same, a minute old", otherHost, true, false},
      {"this process's number under another program's name", testing::LockLines(::getpid(), "flumen"), false, false},
      {"an ended process", testing::LockLines(ended, program), false, false},
      {"nothing yet", "", false, true},
      {"nothing, a minute old", "", true, false},
      {"a process number without its line's end", self, false, true},
      {"the same, a minute old", self, true, false},
      {"no process number", "not a lock file\n\n", false, true},
      {"the same, a minute old", "not a lock file\n\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.WriteBytes("flumen.lock", c.lines);
    if (c.old) fs::last_write_time(dir / "flumen.lock", fs::file_time_type::clock::now() - std::chrono::minutes(1));
    EXPECT_EQ(RunningLockHolder(dir.path()).has_value(), c.held);
    InstanceLock lock;
    ASSERT_EQ(lock.Take(dir.path(), "flumen-calc"), c.held ? InstanceLock::Outcome::Held : InstanceLock::Outcome::Taken);
    if (c.held)
      EXPECT_EQ(dir.ReadBytes("flumen.lock"), c.lines);
    else
      EXPECT_EQ(dir.ReadBytes("flumen.lock").rfind(self + "\nflumen-calc\n", 0), 0u);
  }
  TempFolder dir;
  dir.WriteBytes("flumen.lock", named);
  InstanceLock lock;
  ASSERT_EQ(lock.Take(dir.path(), "flumen-calc"), InstanceLock::Outcome::Held);
  EXPECT_EQ(lock.holder().pid, ::getpid());
  EXPECT_EQ(lock.holder().program, program);
}

// A lock file naming a running process of another user, whose program this user cannot read: that
// process holds the lock only when its user made the file (a process number the system gave again
// to another user's process holds nothing). Judged by a user who is not root, whom nothing hides.
TEST(InstanceLock, AnotherUsersProcessHoldsTheLockOnlyWhenThatUserMadeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as two users";
  constexpr uid_t kNobody = 65534;
  const pid_t rootsProcess = ::getpid();  // runs a program other than flumen-calc, unreadable to nobody
  struct Case {
    const char* what;
    uid_t owner;  // of the lock file
    bool held;
  } cases[] = {
      {"a lock file of the user who takes it, naming root's process", kNobody, false},
      {"root's lock file naming root's process", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string lines = testing::LockLines(rootsProcess, kCalcProgramName);
    dir.WriteBytes("flumen.lock", lines);
    fs::permissions(dir / "flumen.lock", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                             fs::perms::others_read);
    ASSERT_EQ(::chown((dir / "flumen.lock").c_str(), c.owner, c.owner), 0);
    const int taken = testing::AsTheNextOpener([&] {
      const bool seenHeld = RunningLockHolder(dir.path()).has_value();
      InstanceLock lock;
      const InstanceLock::Outcome outcome = lock.Take(dir.path(), kCalcProgramName);
      return (outcome == InstanceLock::Outcome::Taken ? 1 : 0) + (seenHeld ? 2 : 0);
    });
    EXPECT_EQ(taken, c.held ? 2 : 1);
    if (c.held) {
      EXPECT_EQ(dir.ReadBytes("flumen.lock"), lines);
    }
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
