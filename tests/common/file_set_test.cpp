// The replacement of a set of files as one commit: a failure at any one of its file operations
// leaves the old set, never a mix, and no scratch file; a process ended at any one of them
// leaves what the next recovery of the folder makes the old set or the new one, whole. (A write
// beyond the file-size limit: the flumen-calc tests; the calculation, the study save and a pipe
// kind interrupted: their own tests.)
#include <gtest/gtest.h>

#include <set>
#include <sys/file.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "common/file_io.h"
#include "common/messages.h"
#include "common/working_study.h"
#include "interrupted_files.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::EndsAtOperation;
using testing::FolderFiles;
using testing::HoldsReplacementFiles;
using testing::InterruptedOperations;
using testing::TempFolder;

using Files = std::map<std::string, std::string>;

const Files kOldSet = {
    {"DATARES.TMP", "old sections"}, {"STATIST.TMP", "old quantities"}, {"SEQUENT.TMP", "old circuit"},
    {"DATARES.PRV", "old copy"}};
// Long enough to cross many words and pieces of every length.
std::string NewSections() {
  std::string text;
  for (int i = 0; text.size() < 1500; ++i) text += "new section " + std::to_string(i) + "; ";
  return text;
}
const Files kNewSet = {
    {"DATARES.TMP", NewSections()}, {"STATIST.TMP", "new quantities"}, {"SEQUENT.TMP", "new circuit"},
    {"SOMATA.TMP", "new units"}};

void WriteFiles(const TempFolder& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.WriteBytes(name, bytes);
}

// How the new contents are given: held whole, or made in pieces of uneven lengths, most of them
// not whole words, as the commit reads them.
enum class Given { Whole, InPieces };
const Given kEveryWay[] = {Given::Whole, Given::InPieces};
std::string WayName(Given given) { return given == Given::Whole ? "held whole" : "made in pieces"; }

FileContent InPieces(const std::string& bytes) {
  return FileContent(bytes.size(), [&bytes](const FileContent::Take& take) {
    const size_t lengths[] = {1, 7, 40, 3, 100, 9, 0, 64};
    for (size_t at = 0, k = 0; at < bytes.size(); at += lengths[k++ % std::size(lengths)])
      take(std::string_view(bytes).substr(at, lengths[k % std::size(lengths)]));
  });
}

// `bytes` must stay until the commit.
void Put(FileSetReplacement& files, const fs::path& target, const std::string& bytes, Given given,
         bool unlessSame = false) {
  if (given == Given::Whole)
    unlessSame ? files.WriteUnlessSame(target, bytes) : files.Write(target, bytes);
  else
    unlessSame ? files.WriteUnlessSame(target, InPieces(bytes)) : files.Write(target, InPieces(bytes));
}

// The new set: three files replaced, one created, one removed.
FileStatus ReplaceSet(const TempFolder& dir, fs::path* failed = nullptr, Given given = Given::Whole) {
  FileSetReplacement files;
  for (const char* name : {"SOMATA.TMP", "STATIST.TMP", "SEQUENT.TMP", "DATARES.TMP"})
    Put(files, dir / name, kNewSet.at(name), given);
  files.Remove(dir / "DATARES.PRV");
  return files.Commit(failed);
}

// The operations of one whole replacement, and the one that writes its record.
InterruptedOperations CountedReplacement(const Files& before, const std::function<void(const TempFolder&)>& replace) {
  TempFolder dir;
  WriteFiles(dir, before);
  InterruptedOperations counted;
  ScopedFileOperations inPlace(counted);
  replace(dir);
  return counted;
}

TEST(FileSetReplacement, AFailureAtAnyOperationLeavesTheOldSetAndNoScratchFile) {
  for (Given given : kEveryWay) {
    const InterruptedOperations whole =
        CountedReplacement(kOldSet, [&](const TempFolder& dir) { ReplaceSet(dir, nullptr, given); });
    // Four scratch writes, a kept copy of each target there, the record, five flushes, two folder
    // syncs, four renames, the removal, another sync and the removals of the kept copies and the
    // record.
    ASSERT_EQ(whole.calls(), 26);
    for (int failing = 1; failing <= whole.calls(); ++failing) {
      SCOPED_TRACE(WayName(given) + ", operation " + std::to_string(failing) + " fails");
      TempFolder dir;
      WriteFiles(dir, kOldSet);
      InterruptedOperations operations(failing);
      ScopedFileOperations inPlace(operations);
      fs::path failed;
      FileStatus status = ReplaceSet(dir, &failed, given);
      if (status == FileStatus::Ok) {
        // Only what is left once the set is new can fail unseen: a folder sync, or the removal of a
        // kept copy or of the record, which the next recovery removes.
        Files files = FolderFiles(dir.path());
        std::erase_if(files, [](const auto& file) { return IsScratchFileName(file.first); });
        EXPECT_EQ(files, kNewSet);
      } else {
        ASSERT_EQ(status, FileStatus::WriteFailed);
        EXPECT_EQ(FolderFiles(dir.path()), kOldSet);
        EXPECT_TRUE(kNewSet.count(failed.filename().string()) || failed.filename() == "DATARES.PRV") << failed;
      }
      EXPECT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
      EXPECT_EQ(FolderFiles(dir.path()), status == FileStatus::Ok ? kNewSet : kOldSet);
    }
  }
}

// Ended before its record was written, the replacement never touched a target: the old set
// stays. Once the record is written, the next recovery completes the new set.
TEST(FileSetReplacement, AProcessEndedAtAnyOperationLeavesWhatTheNextRecoveryMakesWhole) {
  for (Given given : kEveryWay) {
    const InterruptedOperations whole =
        CountedReplacement(kOldSet, [&](const TempFolder& dir) { ReplaceSet(dir, nullptr, given); });
    ASSERT_GT(whole.recordAt(), 0);
    for (int ending = 1; ending <= whole.calls(); ++ending) {
      SCOPED_TRACE(WayName(given) + ", the process ends at operation " + std::to_string(ending));
      TempFolder dir;
      WriteFiles(dir, kOldSet);
      ASSERT_TRUE(EndsAtOperation(ending, [&] { ReplaceSet(dir, nullptr, given); }));
      EXPECT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
      EXPECT_EQ(FolderFiles(dir.path()), ending <= whole.recordAt() ? kOldSet : kNewSet);
    }
  }
}

// A recovery ended part-way is itself completed by the next one, and so is a failure part-way
// whose putting back of the old set was ended part-way.
TEST(FileSetReplacement, ARecoveryOrAPuttingBackEndedAtAnyOperationIsCompletedByTheNext) {
  const InterruptedOperations whole = CountedReplacement(kOldSet, [](const TempFolder& dir) { ReplaceSet(dir); });
  const int secondRename = whole.recordAt() + 8;  // after the five flushes and the sync
  struct Case {
    const char* what;
    int failAt, endAt;
    Files expected;
  };
  const Case cases[] = {
      {"ended after two renames", 0, secondRename + 1, kNewSet},
      {"the second rename failed and the putting back ended", secondRename, 0, kOldSet},
  };
  for (const Case& c : cases) {
    for (int recoveryEnds = 1;; ++recoveryEnds) {
      SCOPED_TRACE(std::string(c.what) + ", the recovery ends at operation " + std::to_string(recoveryEnds));
      TempFolder dir;
      WriteFiles(dir, kOldSet);
      if (c.failAt == 0) {
        ASSERT_TRUE(EndsAtOperation(c.endAt, [&] { ReplaceSet(dir); }));
      } else {
        // The putting back is ended at its first rename, so that the undo record is left.
        ASSERT_TRUE(EndsAtOperation(c.failAt + 3, [&] { ReplaceSet(dir); }, c.failAt));
        ASSERT_TRUE(fs::exists(dir / ".flumen-undo"));
      }
      const bool ended = EndsAtOperation(recoveryEnds, [&] { RecoverFolder(dir.path()); });
      EXPECT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
      EXPECT_EQ(FolderFiles(dir.path()), c.expected);
      if (!ended) break;
    }
  }
}

// A record that is not whole, or that names scratch files the disk did not keep whole, is not
// carried out: its targets were never touched. A record left behind once its set was done
// changes nothing when it is read again.
TEST(FileSetReplacement, ATornRecordOrScratchFileIsNotCarriedOutAndALeftRecordChangesNothing) {
  const InterruptedOperations whole = CountedReplacement(kOldSet, [](const TempFolder& dir) { ReplaceSet(dir); });
  const int beforeFirstRename = whole.recordAt() + 7;  // the record written, flushed and synced
  struct Case {
    const char* what;
    int endAt;
    std::function<void(const TempFolder&)> damage;
    Files expected;
  };
  auto scratchOf = [](const TempFolder& dir) {
    for (const auto& [name, bytes] : FolderFiles(dir.path()))
      if (name.rfind(".flumen-new-", 0) == 0) return name;
    return std::string();
  };
  const Case cases[] = {
      {"the record is cut short", beforeFirstRename,
       [](const TempFolder& dir) { fs::resize_file(dir / ".flumen-commit", fs::file_size(dir / ".flumen-commit") - 3); },
       kOldSet},
      {"a scratch file lost its end", beforeFirstRename,
       [&](const TempFolder& dir) { fs::resize_file(dir / scratchOf(dir), 2); }, kOldSet},
      {"the record is whole", beforeFirstRename, [](const TempFolder&) {}, kNewSet},
      // A later replacement of the same names, then the record of the first set found again.
      {"a record is left behind", whole.calls(),
       [](const TempFolder& dir) {
         const std::string record = dir.ReadBytes(".flumen-commit");
         fs::remove(dir / ".flumen-commit");
         FileSetReplacement later;
         later.Write(dir / "DATARES.TMP", "later sections");
         later.Write(dir / "DATARES.PRV", "later copy");
         ASSERT_EQ(later.Commit(), FileStatus::Ok);
         dir.WriteBytes(".flumen-commit", record);
       },
       {{"DATARES.TMP", "later sections"}, {"STATIST.TMP", "new quantities"}, {"SEQUENT.TMP", "new circuit"},
        {"SOMATA.TMP", "new units"}, {"DATARES.PRV", "later copy"}}},
  };
  for (Given given : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(WayName(given) + ", " + c.what);
      TempFolder dir;
      WriteFiles(dir, kOldSet);
      ASSERT_TRUE(EndsAtOperation(c.endAt, [&] { ReplaceSet(dir, nullptr, given); }));
      c.damage(dir);
      EXPECT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
      EXPECT_EQ(FolderFiles(dir.path()), c.expected);
    }
  }
}

// A record that can no longer be read or verified says nothing of what was renamed. The kept copies
// do: while each is still a second name of its target, no rename was made, and the record goes
// as a torn one; once one is not, every file stays, the record too, and the folder is refused.
// So at every point a process may end once its record is written, and whichever way the record
// is then spoilt, the next recovery leaves the set whole or leaves every file as it was.
TEST(FileSetReplacement, ARecordThatCannotBeVerifiedLeavesTheSetWholeOrEveryFileAsItWas) {
  using testing::RecordDamage;
  const InterruptedOperations whole = CountedReplacement(kOldSet, [](const TempFolder& dir) { ReplaceSet(dir); });
  const int firstRename = whole.recordAt() + 8;  // after the five flushes and the sync
  for (RecordDamage damage : testing::kEveryRecordDamage) {
    int refused = 0, dropped = 0;
    for (int ending = whole.recordAt() + 1; ending <= whole.calls(); ++ending) {
      SCOPED_TRACE(testing::DamageName(damage) + ", the process ended at operation " + std::to_string(ending));
      TempFolder dir;
      WriteFiles(dir, kOldSet);
      ASSERT_TRUE(EndsAtOperation(ending, [&] { ReplaceSet(dir); }));
      if (!fs::exists(dir / ".flumen-commit")) continue;  // the set was done
      testing::DamageRecord(dir / ".flumen-commit", damage);
      const Files left = FolderFiles(dir.path());
      const int recovered = testing::AsTheNextOpener([&] {
        fs::path record;
        const FolderRecovery recovery = RecoverFolder(dir.path(), &record);
        return recovery == FolderRecovery::Unverified && record != dir / ".flumen-commit" ? 99 : static_cast<int>(recovery);
      });
      const Files files = FolderFiles(dir.path());
      if (recovered == static_cast<int>(FolderRecovery::Unverified)) {
        ++refused;
        EXPECT_EQ(files, left);
        EXPECT_GE(ending, firstRename);
      } else {
        ++dropped;
        ASSERT_EQ(recovered, static_cast<int>(FolderRecovery::Done));
        EXPECT_TRUE(files == kOldSet || files == kNewSet);
        if (ending <= firstRename) {
          EXPECT_EQ(files, kOldSet);
        }
      }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(dropped, 0);
  }
}

// Renames that keep failing part-way through a commit: what the failure says is what the folder
// holds afterwards, or what its next recovery makes of it.
TEST(FileSetReplacement, AFailedCommitSaysWhatBecomesOfTheSet) {
  using Fails = std::function<bool(int rename, const std::string& from)>;
  struct FailingRenames : FileOperations {
    explicit FailingRenames(Fails fails) : fails(std::move(fails)) {}
    bool Rename(const fs::path& from, const fs::path& to) override {
      return !fails(++renames, from.filename().string()) && FileOperations::Rename(from, to);
    }
    Fails fails;
    int renames = 0;
  };
  auto isKept = [](const std::string& name) { return name.rfind(".flumen-old-", 0) == 0; };
  struct Case {
    const char* what;
    Fails fails;
    FileStatus status;
    const char* says;
    std::optional<Files> now;  // what the folder holds before it is recovered, when that is whole
    Files recovered;
  };
  const Case cases[] = {
      {"the second rename fails once", [](int rename, const std::string&) { return rename == 2; }, FileStatus::WriteFailed,
       "το προηγούμενο περιεχόμενό του παραμένει", kOldSet, kOldSet},
      {"every rename fails from the second on", [](int rename, const std::string&) { return rename >= 2; },
       FileStatus::CompletedAtNextOpen, "τα νέα Αρχεία θα ολοκληρωθούν", std::nullopt, kNewSet},
      {"the old copies cannot be put back",
       [&](int rename, const std::string& from) { return rename == 2 || isKept(from); }, FileStatus::RestoredAtNextOpen,
       "το προηγούμενο περιεχόμενό του θα επανέλθει", std::nullopt, kOldSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    WriteFiles(dir, kOldSet);
    FailingRenames operations(c.fails);
    fs::path failed;
    FileStatus status;
    {
      ScopedFileOperations inPlace(operations);
      status = ReplaceSet(dir, &failed);
    }
    EXPECT_EQ(status, c.status);
    EXPECT_NE(FileProblemText(status, failed.filename().string()).find(c.says), std::string::npos);
    if (c.now) {
      EXPECT_EQ(FolderFiles(dir.path()), *c.now);
    }
    EXPECT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
    EXPECT_EQ(FolderFiles(dir.path()), c.recovered);
  }
}

// The refusal names the folder and the record, and so does every later opener's.
TEST(FileSetReplacement, AnUnverifiedRecordIsSaidNamingTheFolderAndTheRecord) {
  TempFolder dir;
  WriteFiles(dir, kOldSet);
  ASSERT_TRUE(EndsAtOperation(CountedReplacement(kOldSet, [](const TempFolder& d) { ReplaceSet(d); }).recordAt() + 9,
                              [&] { ReplaceSet(dir); }));
  testing::DamageRecord(dir / ".flumen-commit", testing::RecordDamage::Altered);
  const Files left = FolderFiles(dir.path());
  for (int opener = 0; opener < 2; ++opener) {
    ScriptedPresenter presenter;
    FolderRecovery outcome = FolderRecovery::Done;
    EXPECT_FALSE(CompleteInterruptedSaves(dir.path(), presenter, &outcome));
    EXPECT_EQ(outcome, FolderRecovery::Unverified);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const std::string& text = presenter.shown[0].text;
    EXPECT_NE(text.find("< " + dir.path().string() + " >"), std::string::npos) << text;
    EXPECT_NE(text.find("< .flumen-commit >"), std::string::npos) << text;
    EXPECT_EQ(FolderFiles(dir.path()), left);
  }
  // A commit into the folder is refused before it writes anything.
  EXPECT_EQ(WriteFileAtomically(dir / "CLIENTS.VOR", "register"), FileStatus::WriteFailed);
  EXPECT_EQ(FolderFiles(dir.path()), left);
}

// A record as the programs have always written it, left with its scratch file by a run that
// ended, is carried out: its sums are those of the present format.
TEST(FileSetReplacement, ARecordLeftByAnEarlierRunIsCarriedOut) {
  TempFolder dir;
  const std::string content = "sections of a run that ended after its record";
  dir.WriteBytes(".flumen-new-a1b2c3d4e5f6", content);
  dir.WriteBytes(".flumen-commit",
                 "flumen-commit 1\n"
                 "W/.flumen-new-a1b2c3d4e5f6//DATARES.TMP/45/4f7ccf066fcd08d3\n"
                 "S/cd9a04e95fff2ec8\n");
  EXPECT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
  EXPECT_EQ(FolderFiles(dir.path()), (Files{{"DATARES.TMP", content}}));
}

TEST(FileSetReplacement, AFolderInTheWayOrASetSpanningFoldersIsRefusedBeforeAnythingIsRenamed) {
  TempFolder dir, other;
  WriteFiles(dir, kOldSet);
  fs::create_directory(dir / "SOMATA.TMP");
  fs::path failed;
  EXPECT_EQ(ReplaceSet(dir, &failed), FileStatus::WriteFailed);
  EXPECT_EQ(failed.filename(), "SOMATA.TMP");
  fs::remove(dir / "SOMATA.TMP");
  EXPECT_EQ(FolderFiles(dir.path()), kOldSet);

  FileSetReplacement spanning;
  spanning.Write(dir / "DATARES.TMP", "new sections");
  spanning.Write(other / "SOMATA.TMP", "new units");
  EXPECT_EQ(spanning.Commit(&failed), FileStatus::WriteFailed);
  EXPECT_EQ(failed, other / "SOMATA.TMP");
  EXPECT_EQ(FolderFiles(dir.path()), kOldSet);
  EXPECT_TRUE(FolderFiles(other.path()).empty());
}

// A member asked to be left when it holds its new content already is left as the same file (no
// copy, rename or link); with other content, or as a link, it is replaced like any other, and a
// later failure still leaves the old set.
TEST(FileSetReplacement, AMemberHoldingItsNewContentIsLeftAsItIs) {
  TempFolder dir;
  WriteFiles(dir, kOldSet);
  dir.WriteBytes("SOMATA.TMP", "same units");
  auto inode = [&](const char* name) {
    struct stat info {};
    return ::stat((dir / name).c_str(), &info) == 0 ? info.st_ino : 0;
  };
  const auto somata = inode("SOMATA.TMP"), statist = inode("STATIST.TMP");
  FileSetReplacement files;
  files.WriteUnlessSame(dir / "SOMATA.TMP", "same units");
  files.WriteUnlessSame(dir / "STATIST.TMP", "new quantities");
  files.Write(dir / "DATARES.TMP", "new sections");
  ASSERT_EQ(files.Commit(), FileStatus::Ok);
  EXPECT_EQ(inode("SOMATA.TMP"), somata);
  EXPECT_NE(inode("STATIST.TMP"), statist);
  EXPECT_EQ(dir.ReadBytes("STATIST.TMP"), "new quantities");
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), "new sections");
  EXPECT_EQ(FolderFiles(dir.path()).size(), kOldSet.size() + 1);  // no scratch file

  // A link holding the content is replaced by a file of its own.
  fs::create_symlink("STATIST.TMP", dir / "LINKED.TMP");
  FileSetReplacement linked;
  linked.WriteUnlessSame(dir / "LINKED.TMP", "new quantities");
  ASSERT_EQ(linked.Commit(), FileStatus::Ok);
  EXPECT_FALSE(fs::is_symlink(dir / "LINKED.TMP"));
  fs::remove(dir / "LINKED.TMP");

  // The unchanged member does not hide a failure of the others.
  const auto before = FolderFiles(dir.path());
  for (int failing = 1; failing <= 3; ++failing) {
    InterruptedOperations operations(failing);
    FileSetReplacement failed(operations);
    failed.WriteUnlessSame(dir / "SOMATA.TMP", "same units");
    failed.Write(dir / "STATIST.TMP", "newer quantities");
    failed.Write(dir / "DATARES.TMP", "newer sections");
    EXPECT_EQ(failed.Commit(), FileStatus::WriteFailed) << failing;
    EXPECT_EQ(FolderFiles(dir.path()), before) << failing;
  }
}

// A member left as it stands is the same file after the commit, whatever it holds, but is
// flushed with the set like any other; a failure at any operation of the commit leaves the old
// set, and a member to be left that is missing fails the commit.
TEST(FileSetReplacement, AMemberLeftAsItIsIsFlushedWithTheSetButNeverWritten) {
  struct Flushes : InterruptedOperations {
    using InterruptedOperations::InterruptedOperations;
    bool FlushScratch(const fs::path& file) override {
      flushed.insert(file.filename().string());
      return InterruptedOperations::FlushScratch(file);
    }
    std::set<std::string> flushed;
  };
  auto commit = [](const TempFolder& dir, FileOperations& operations) {
    FileSetReplacement files(operations);
    files.LeaveAsItIs(dir / "SOMATA.TMP");
    files.Write(dir / "STATIST.TMP", "new quantities");
    files.Write(dir / "DATARES.TMP", "new sections");
    return files.Commit();
  };
  Files old = kOldSet;
  old["SOMATA.TMP"] = "units that are no new content";

  TempFolder dir;
  WriteFiles(dir, old);
  struct stat before {}, after {};
  ASSERT_EQ(::stat((dir / "SOMATA.TMP").c_str(), &before), 0);
  Flushes counted;
  ASSERT_EQ(commit(dir, counted), FileStatus::Ok);
  ASSERT_EQ(::stat((dir / "SOMATA.TMP").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.ReadBytes("SOMATA.TMP"), old["SOMATA.TMP"]);
  EXPECT_EQ(dir.ReadBytes("STATIST.TMP"), "new quantities");
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), "new sections");
  EXPECT_EQ(counted.flushed.count("SOMATA.TMP"), 1u);
  EXPECT_EQ(FolderFiles(dir.path()).size(), old.size());  // no scratch file, no record

  for (int failing = 1; failing <= counted.calls(); ++failing) {
    TempFolder again;
    WriteFiles(again, old);
    Flushes operations(failing);
    if (commit(again, operations) == FileStatus::Ok) continue;  // a failure the commit does not depend on
    EXPECT_EQ(FolderFiles(again.path()), old) << "operation " << failing;
  }

  TempFolder missing;
  Files withoutUnits = old;
  withoutUnits.erase("SOMATA.TMP");
  WriteFiles(missing, withoutUnits);
  Flushes plain;
  EXPECT_EQ(commit(missing, plain), FileStatus::WriteFailed);
  EXPECT_EQ(FolderFiles(missing.path()), withoutUnits);
}

// Only a member whose every byte is the new content is left, however long it is: a difference
// anywhere, or a file longer or shorter, has it replaced.
TEST(FileSetReplacement, AMemberIsLeftOnlyWhenItHoldsEveryByteOfItsNewContent) {
  std::string units(100000, ' ');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char>('a' + i % 23);
  std::string lastDiffers = units, firstDiffers = units;
  lastDiffers.back() = '#';
  firstDiffers.front() = '#';
  const struct {
    const char* name;
    std::string there;
    bool left;
  } cases[] = {{"the same", units, true},
               {"the last byte other", lastDiffers, false},
               {"the first byte other", firstDiffers, false},
               {"one byte short", units.substr(0, units.size() - 1), false},
               {"one byte more", units + "x", false},
               {"empty", "", false}};
  const std::string sections = "new sections";
  for (Given given : kEveryWay) {
    for (const auto& c : cases) {
      SCOPED_TRACE(WayName(given) + ", " + c.name);
      TempFolder dir;
      dir.WriteBytes("SOMATA.TMP", c.there);
      struct stat before {};
      ASSERT_EQ(::stat((dir / "SOMATA.TMP").c_str(), &before), 0);
      FileSetReplacement files;
      Put(files, dir / "SOMATA.TMP", units, given, true);
      Put(files, dir / "DATARES.TMP", sections, given);
      ASSERT_EQ(files.Commit(), FileStatus::Ok);
      struct stat after {};
      ASSERT_EQ(::stat((dir / "SOMATA.TMP").c_str(), &after), 0);
      EXPECT_EQ(after.st_ino == before.st_ino, c.left);
      EXPECT_EQ(dir.ReadBytes("SOMATA.TMP"), units);
      EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), sections);
    }
  }
}

// A report made of pieces of every kind, some crossing the end of the buffer and one longer than
// it, is written whole and in order.
TEST(FileReplacement, AStreamedReportIsWrittenWholeAndInOrderAndOnTheDiskBeforeItIsRenamed) {
  struct Flushes : FileOperations {
    bool FlushScratch(const fs::path& file) override {
      flushed.push_back(file.filename().string());
      return fs::exists(file);
    }
    bool Rename(const fs::path& from, const fs::path& to) override {
      renamedAfterFlush = !flushed.empty() && flushed.back() == from.filename().string();
      return FileOperations::Rename(from, to);
    }
    std::vector<std::string> flushed;
    bool renamedAfterFlush = false;
  } operations;
  ScopedFileOperations inPlace(operations);
  TempFolder dir;
  StreamedFileReplacement report(dir / "SectionsFlows.txt");
  std::string expected;
  for (int line = 0; expected.size() < 3 * StreamedFileReplacement::kBufferSize; ++line) {
    const std::string text = "- " + std::to_string(line) + " -> κόμβοι: ";
    report.Append(text);
    char* room = report.Room(8);
    const int written = std::snprintf(room, 8, "%07d", line);
    report.Used(static_cast<size_t>(written));
    report.Append('\n');
    expected += text + std::string(room, static_cast<size_t>(written)) + "\n";
  }
  const std::string longer(StreamedFileReplacement::kBufferSize + 10, 'x');
  report.Append(longer);
  report.Append("end\n");
  expected += longer + "end\n";
  ASSERT_EQ(report.Commit(), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes("SectionsFlows.txt"), expected);
  EXPECT_FALSE(HoldsReplacementFiles(dir.path()));
  EXPECT_EQ(operations.flushed.size(), 1u);
  EXPECT_TRUE(operations.renamedAfterFlush);
}

// A streamed report taken into a set goes in with the set's files, in its one commit, and not
// before: a set left uncommitted, or one whose commit fails, leaves the old report and no scratch
// file of it.
TEST(FileReplacement, AStreamedReportTakenIntoASetGoesInWithTheSetOrNotAtAll) {
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "committed" : "left uncommitted");
    TempFolder dir;
    dir.WriteBytes("SectionsFlows.txt", "old flows");
    dir.WriteBytes("STATIST.TMP", "old quantities");
    {
      FileSetReplacement set;
      set.Write(dir / "STATIST.TMP", "new quantities");
      StreamedFileReplacement report(dir / "SectionsFlows.txt");
      report.Append(std::string(StreamedFileReplacement::kBufferSize + 10, 'f'));
      ASSERT_TRUE(set.Take(report));
      EXPECT_EQ(dir.ReadBytes("SectionsFlows.txt"), "old flows");
      if (commit) ASSERT_EQ(set.Commit(), FileStatus::Ok);
    }
    EXPECT_EQ(dir.ReadBytes("SectionsFlows.txt"),
              commit ? std::string(StreamedFileReplacement::kBufferSize + 10, 'f') : "old flows");
    EXPECT_EQ(dir.ReadBytes("STATIST.TMP"), commit ? "new quantities" : "old quantities");
    EXPECT_FALSE(HoldsReplacementFiles(dir.path()));
  }

  // A set that cannot be committed: the report it took stays out too.
  TempFolder dir, other;
  dir.WriteBytes("SectionsFlows.txt", "old flows");
  {
    FileSetReplacement spanning;
    spanning.Write(other / "STATIST.TMP", "in another folder");
    StreamedFileReplacement report(dir / "SectionsFlows.txt");
    report.Append("new flows");
    ASSERT_TRUE(spanning.Take(report));
    EXPECT_NE(spanning.Commit(), FileStatus::Ok);
  }
  EXPECT_EQ(dir.ReadBytes("SectionsFlows.txt"), "old flows");
  EXPECT_FALSE(HoldsReplacementFiles(dir.path()));
}

// A new file gets the permissions the umask leaves; a replaced one keeps its own. Whatever the
// writer: one file, a set, a member written by path, a streamed report.
TEST(FileReplacement, NewFilesTakeTheUmaskAndReplacedFilesKeepTheirPermissions) {
  auto modeOf = [](const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
  };
  const mode_t previous = ::umask(022);
  for (const auto& [umask, expected] : {std::pair<mode_t, mode_t>{077, 0600}, {022, 0644}, {027, 0640}}) {
    SCOPED_TRACE("umask " + std::to_string(umask));
    ::umask(umask);
    TempFolder dir;
    ASSERT_EQ(WriteFileAtomically(dir / "CLIENTS.VOR", "register"), FileStatus::Ok);
    FileSetReplacement set;
    set.Write(dir / "STATIST.TMP", "quantities");
    set.Write(dir / "SEQUENT.TMP", "circuit");
    const fs::path byPath = set.WriteByPath(dir / "out.xlsx");
    ASSERT_FALSE(byPath.empty());
    ASSERT_EQ(set.Commit(), FileStatus::Ok);
    StreamedFileReplacement report(dir / "SectionsFlows.txt");
    report.Append("flows");
    ASSERT_EQ(report.Commit(), FileStatus::Ok);
    for (const char* name : {"CLIENTS.VOR", "STATIST.TMP", "SEQUENT.TMP", "out.xlsx", "SectionsFlows.txt"})
      EXPECT_EQ(modeOf(dir / name), expected) << name;

    fs::permissions(dir / "STATIST.TMP", fs::perms(0604));
    ASSERT_EQ(WriteFileAtomically(dir / "STATIST.TMP", "new quantities"), FileStatus::Ok);
    EXPECT_EQ(modeOf(dir / "STATIST.TMP"), 0604u);
  }
  ::umask(previous);
}

// A target whose name is as long as the file system takes is replaced all the same: the scratch
// files' names are short and their own; and no link planted where the replacement writes its
// own files is followed.
TEST(FileReplacement, LongNamesAreReplacedAndNoPlantedLinkIsFollowed) {
  TempFolder dir;
  const std::string longest(255, 'a');
  ASSERT_EQ(WriteFileAtomically(dir / longest, "old"), FileStatus::Ok);
  ASSERT_EQ(WriteFileAtomically(dir / longest, "new"), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes(longest), "new");

  TempFolder elsewhere;
  elsewhere.WriteBytes("victim", "untouched");
  fs::create_symlink(elsewhere / "victim", dir / ".flumen-commit");
  fs::create_symlink(elsewhere / "victim", dir / ".flumen-undo");
  ASSERT_EQ(ReplaceSet(dir), FileStatus::Ok);
  EXPECT_EQ(elsewhere.ReadBytes("victim"), "untouched");
  EXPECT_FALSE(HoldsReplacementFiles(dir.path()));
}

TEST(ScratchFiles, ThoseOfAnInterruptedReplacementGoAtTheNextStartUnlessTheirWriterHoldsThem) {
  TempFolder dir;
  dir.WriteBytes(".flumen-new-a1B2c3d4E5f6", "half written");
  dir.WriteBytes(".flumen-old-000000000000", "kept");
  dir.WriteBytes(".DATARES.TMP.flumen-scratch-a1B2c3", "an earlier version's");
  dir.WriteBytes(".STATIST.TMP.flumen-kept-000000", "an earlier version's");
  dir.WriteBytes(".hidden", "the user's");
  dir.WriteBytes("notes.flumen-new-a1B2c3d4E5f6", "not hidden: not ours");
  dir.WriteBytes(".flumen-new-toolong1234567", "not twelve characters");
  // A report being written by another program at this moment.
  StreamedFileReplacement report(dir / "SectionsFlows.txt");
  report.Append(std::string(300 << 10, 'x'));
  TidyInterruptedSaves(dir.path());
  std::vector<std::string> left;
  int held = 0;
  for (const auto& [name, bytes] : FolderFiles(dir.path())) {
    if (IsScratchFileName(name)) ++held;  // the report's
    else left.push_back(name);
  }
  EXPECT_EQ(held, 1);
  EXPECT_EQ(left, (std::vector<std::string>{".flumen-new-toolong1234567", ".hidden", "notes.flumen-new-a1B2c3d4E5f6"}));
  EXPECT_EQ(report.Commit(), FileStatus::Ok);
  EXPECT_EQ(fs::file_size(dir / "SectionsFlows.txt"), 300u << 10);
}

// In a folder that only takes reports, the scratch files a writer ended before its commit left go
// at the next report; nothing else does: not one a writer holds, not a kept copy, not a file of
// the user's, and nothing while a record stands there.
TEST(ScratchFiles, OnlyTheScratchFilesLeftGoFromAReportsFolder) {
  TempFolder dir;
  const Files others = {{".flumen-old-000000000000", "kept"}, {"notes.flumen-new-a1B2c3d4E5f6", "the user's"},
                        {".flumen-new-toolong1234567", "the user's"}, {"report.pdf", "a report"}};
  WriteFiles(dir, others);
  dir.WriteBytes(".flumen-new-a1B2c3d4E5f6", "left by a report that was ended");
  StreamedFileReplacement report(dir / "flows.txt");
  report.Append(std::string(300 << 10, 'x'));  // written now, held
  dir.WriteBytes(".flumen-commit", "a record");
  RemoveLeftScratchFiles(dir.path());
  EXPECT_TRUE(fs::exists(dir / ".flumen-new-a1B2c3d4E5f6"));
  fs::remove(dir / ".flumen-commit");
  RemoveLeftScratchFiles(dir.path());
  Files left = FolderFiles(dir.path());
  EXPECT_EQ(std::erase_if(left, [](const auto& file) { return file.first.rfind(".flumen-new-", 0) == 0 &&
                                                              file.first.size() == 24; }),
            1u);  // the held one
  EXPECT_EQ(left, others);
  EXPECT_EQ(report.Commit(), FileStatus::Ok);
}

// A recovery waits for a short hold of the folder, a reader's as a commit's, and then completes
// the set half renamed beside it; while a replacement holds the folder past the wait, the
// recovery leaves it alone. A record it cannot carry out is said.
TEST(ScratchFiles, ARecoveryWaitsForAShortHoldLeavesALongOneAndSaysWhatItCannotComplete) {
  TempFolder dir;
  const int replacementEnds =
      CountedReplacement(kOldSet, [](const TempFolder& d) { ReplaceSet(d); }).recordAt() + 8;  // half renamed
  WriteFiles(dir, kOldSet);
  ASSERT_TRUE(EndsAtOperation(replacementEnds, [&] { ReplaceSet(dir); }));
  {
    auto reading = std::make_unique<FolderReading>(dir.path());
    std::thread reader([&reading] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      reading.reset();
    });
    EXPECT_EQ(RecoverFolder(dir.path()), FolderRecovery::Done);
    reader.join();
  }
  EXPECT_EQ(FolderFiles(dir.path()), kNewSet);

  dir.WriteBytes(".flumen-new-a1B2c3d4E5f6", "being written");
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(RecoverFolder(dir.path(), nullptr, std::chrono::milliseconds(50)), FolderRecovery::Busy);
  EXPECT_TRUE(fs::exists(dir / ".flumen-new-a1B2c3d4E5f6"));
  ::close(held);

  for (const auto& [name, bytes] : FolderFiles(dir.path())) fs::remove(dir / name);
  WriteFiles(dir, kOldSet);
  ASSERT_TRUE(EndsAtOperation(replacementEnds, [&] { ReplaceSet(dir); }));
  ScriptedPresenter presenter;
  {
    InterruptedOperations renamesFail(1);
    ScopedFileOperations inPlace(renamesFail);
    EXPECT_FALSE(CompleteInterruptedSaves(dir.path(), presenter));
  }
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("ΔΕΝ μπορεί να ολοκληρωθεί"), std::string::npos);
  EXPECT_TRUE(CompleteInterruptedSaves(dir.path(), presenter));
  EXPECT_EQ(FolderFiles(dir.path()), kNewSet);
}

}  // namespace
}  // namespace flumen
