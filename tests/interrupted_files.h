// File operations that stop at the n-th one, for the tests that interrupt a replacement at each
// of its operations: the operation fails, or the process ends there as if it were killed.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/file_io.h"

namespace flumen::testing {

// The system's operations, of which the n-th (counting from 1) fails and the m-th ends the
// process (0: none). They do not wait for the disk: a process that ends loses nothing the kernel
// holds, so what these tests see is the order of the names; the flushes are only counted.
class InterruptedOperations : public FileOperations {
 public:
  static constexpr int kEndedExit = 77;  // the exit status of a process ended at its m-th operation

  explicit InterruptedOperations(int failAt = 0, int endAt = 0) : failAt_(failAt), endAt_(endAt) {}

  int MakeScratch(const std::filesystem::path& target, std::filesystem::path& scratch) override {
    return Pass() ? FileOperations::MakeScratch(target, scratch) : -1;
  }
  bool WriteScratch(const std::filesystem::path& target, std::string_view bytes, std::filesystem::path& scratch) override {
    return Pass() && FileOperations::WriteScratch(target, bytes, scratch);
  }
  bool FlushScratch(const std::filesystem::path& file) override { return Pass() && std::filesystem::exists(file); }
  bool Keep(const std::filesystem::path& target, std::filesystem::path& kept) override {
    return Pass() && FileOperations::Keep(target, kept);
  }
  bool WriteRecord(const std::filesystem::path& record, std::string_view bytes) override {
    recordAt_ = calls_ + 1;
    return Pass() && FileOperations::WriteRecord(record, bytes);
  }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Pass() && FileOperations::Rename(from, to);
  }
  bool Remove(const std::filesystem::path& file) override { return Pass() && FileOperations::Remove(file); }
  void SyncFolder(const std::filesystem::path&) override { Pass(); }

  int calls() const { return calls_; }
  // The number of the operation that wrote the commit record; 0 when none was written.
  int recordAt() const { return recordAt_; }

 private:
  bool Pass() {
    ++calls_;
    if (calls_ == endAt_) ::_exit(kEndedExit);
    return calls_ != failAt_;
  }
  int failAt_, endAt_;
  int calls_ = 0;
  int recordAt_ = 0;
};

// Runs `work` in a child process whose file operations end it at operation `endAt` (and fail
// at `failAt`, when given); true when it ended there, false when the work was done before.
inline bool EndsAtOperation(int endAt, const std::function<void()>& work, int failAt = 0) {
  const pid_t child = ::fork();
  if (child == 0) {
    InterruptedOperations operations(failAt, endAt);
    ScopedFileOperations inPlace(operations);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == InterruptedOperations::kEndedExit;
}

// How a commit record left in a folder is spoilt after the process that wrote it ended: cut in
// half, one byte changed, or made unreadable to the next opener. The folder is made one that
// every user may write (a shared folder under umask 077, say), so that the next opener may be
// another user.
enum class RecordDamage { Cut, Altered, Unreadable };
inline const RecordDamage kEveryRecordDamage[] = {RecordDamage::Cut, RecordDamage::Altered, RecordDamage::Unreadable};
inline std::string DamageName(RecordDamage damage) {
  return damage == RecordDamage::Cut ? "the record cut" : damage == RecordDamage::Altered ? "a byte of the record changed"
                                                                                           : "the record unreadable";
}

inline void DamageRecord(const std::filesystem::path& record, RecordDamage damage) {
  namespace fs = std::filesystem;
  switch (damage) {
    case RecordDamage::Cut: fs::resize_file(record, fs::file_size(record) / 2); break;
    case RecordDamage::Altered: {
      std::fstream file(record, std::ios::in | std::ios::out | std::ios::binary);
      const auto middle = static_cast<std::streamoff>(fs::file_size(record) / 2);
      file.seekg(middle);
      const char byte = static_cast<char>(file.get() ^ 0x01);
      file.seekp(middle);
      file.put(byte);
      break;
    }
    case RecordDamage::Unreadable: fs::permissions(record, fs::perms::none); break;
  }
  fs::permissions(record.parent_path(), fs::perms::all);
}

// The work, in a child process of another user when this one is root (whom no permission stops
// from reading): the exit status is what the work returned.
inline int AsTheNextOpener(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t nobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
      ::_exit(125);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file of the folder by name, with its content.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_directory()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The files of the folder that are members of the set (named in `members`).
inline std::map<std::string, std::string> SetMembers(const std::map<std::string, std::string>& files,
                                                     const std::vector<std::string>& members) {
  std::map<std::string, std::string> set;
  for (const std::string& name : members)
    if (files.count(name)) set[name] = files.at(name);
  return set;
}

// Whether a file of a replacement's own (scratch, kept copy, record) is in the folder.
inline bool HoldsReplacementFiles(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (IsScratchFileName(entry.path().filename().string())) return true;
  return false;
}

}  // namespace flumen::testing
