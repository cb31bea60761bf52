// The author register "CLIENTS.VOR": the study authors whose name heads every report, in the
// user's order, and the password that guards the register and the program's own print route.
// Names are kept in clear (they are printed anyway); the password only as a salted hash.
#pragma once

#include <string>
#include <vector>

#include "common/messages.h"
#include "common/study_state.h"
#include "report/password_hash.h"

namespace flumen::report {

inline const std::string kAuthorRegisterFile = "CLIENTS.VOR";
constexpr size_t kAuthorNameWidth = 78;        // characters, the stored field
constexpr size_t kRegisterPasswordWidth = 20;  // characters the password box takes
// The program's own print route prints the author line in 50 characters.
constexpr size_t kProgramRouteNameLimit = 50;

struct AuthorRegister {
  std::vector<std::string> names;  // trimmed, in list order
  PasswordHash password;           // unset: the register is not protected

  bool IsProtected() const { return password.IsSet(); }
};

enum class RegisterStatus {
  Ok,
  Missing,
  Empty,          // no byte, or no name
  NotRecognised,  // not of this program's form (an older scrambled register among them)
  Damaged,
  ReadFailed,
  WriteFailed,
  HashFailed,  // the password could not be hashed: nothing was written
};

// The register as stored; anything but Ok leaves `out` empty. Reading never creates it.
RegisterStatus ReadAuthorRegister(const ProgramSession& session, AuthorRegister& out);
// Replaces the register whole, in one rename; on failure the old file stays.
RegisterStatus WriteAuthorRegister(const ProgramSession& session, const AuthorRegister& authors);
// The register, created on demand when there is none: one entry, `firstName`, and no password.
// Never with an empty name: without one, Missing and nothing written.
RegisterStatus OpenAuthorRegister(const ProgramSession& session, const std::string& firstName, AuthorRegister& out);

// The register's file bytes and back, for the reader above and for tests of the form.
std::string EncodeAuthorRegister(const AuthorRegister& authors);
RegisterStatus DecodeAuthorRegister(const std::string& bytes, AuthorRegister& out);

// What is wrong with the register, in the box the user sees; nothing for Ok.
void ReportRegisterProblem(MessagePresenter& presenter, RegisterStatus status);

// Why a name cannot stand in the list.
enum class NameProblem { None, Empty, TooLong, NotStorable, Duplicate };
// The name trimmed, checked against the list (the entry `except` itself not counted).
NameProblem CheckAuthorName(const std::vector<std::string>& names, const std::string& name, int except = -1);
void ReportNameProblem(MessagePresenter& presenter, NameProblem problem, const std::string& name);

// A drag in the list: the item at `from` taken out and put in at `to` (positions from 0).
void MoveName(std::vector<std::string>& names, int from, int to);

// MessagesClients: the register's own boxes 1 to 8 (two beeps first); questions return and
// leave "YES" or "NO" in Answer. `pendingName` is the name box 7 asks about.
std::string MessagesClients(ReportChannels& report, MessagePresenter& presenter, int code,
                            const std::string& pendingName = {});

}  // namespace flumen::report
