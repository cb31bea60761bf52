// The author register file: a header record with the password hash, then one 100-byte record
// per name (its number, the name in Windows-1253, blank room where older registers kept a
// scrambled password).
#include "report/author_register.h"

#include <algorithm>

#include "common/cp1253.h"
#include "common/file_io.h"
#include "common/record_codec.h"
#include "common/text_util.h"
#include "report/report_texts.h"

namespace flumen::report {

namespace {

// The header and each name take one record of this size, so a register with three names is 400
// bytes long and any other remainder shows a cut file.
constexpr size_t kRecordBytes = 100;
// Header record: magic, form version, PBKDF2 iterations (0: no password), salt, hash.
constexpr std::string_view kMagic = "FLMNAUTH";
// Goes up when the layout below changes; a file with another number is read as NotRecognised, not
// half understood.
constexpr uint16_t kFormVersion = 1;
constexpr size_t kVersionAt = 8;
constexpr size_t kIterationsAt = 10;
constexpr size_t kSaltAt = 14;
// The salt starts at 14 because the magic takes bytes 0 to 7, the version 8 and 9, and the
// iterations 10 to 13.
constexpr size_t kHashAt = kSaltAt + kPasswordSaltBytes;
// Wider salts or hashes stop the build here; otherwise the hash would run past the header into the
// first name record.
static_assert(kHashAt + kPasswordHashBytes <= kRecordBytes);
// Name record: number, name, then room left blank.
constexpr size_t kNameAt = 2;
// 100 - 2 - 78 leaves 20 bytes.
constexpr size_t kNameRoom = kRecordBytes - kNameAt - kAuthorNameWidth;

const std::string& kTitle = report_text::kWarningTitle;

// Writes the lowest byte first whatever the machine's own order: 0x0102 at 8 puts 02 at 8 and 01
// at 9. The string must already reach past the last byte, as nothing here makes it longer.
template <class Unsigned>
void PutAt(std::string& bytes, size_t at, Unsigned value) {
  for (size_t i = 0; i < sizeof value; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The reverse of PutAt, with the same need for enough bytes.
template <class Unsigned>
Unsigned TakeAt(const std::string& bytes, size_t at) {
  Unsigned value = 0;
  // Goes from the highest byte down, shifting what it has. The cast to uint8_t matters where char
  // is signed: a byte such as 0x80 would otherwise spread its sign over the higher bits.
  for (size_t i = sizeof value; i-- > 0;) value = static_cast<Unsigned>((value << 8) | static_cast<uint8_t>(bytes[at + i]));
  return value;
}

// The three fields must add up to one full record, since the decoder steps through the file by
// record size alone.
std::string NameRecord(int number, const std::string& name) {
  RecordWriter writer(kRecordBytes);
  writer.I16(static_cast<int16_t>(number));
  writer.Text(TrimBlanks(name), kAuthorNameWidth);
  writer.Text("", kNameRoom);
  return writer.bytes();
}

std::string FileLine(const std::string& what) {
  return report_text::RegisterFileLine(kAuthorRegisterFile, what);
}

}  // namespace

// The header starts as zero bytes, so an unprotected register keeps zero iterations and an empty
// salt and hash.
std::string EncodeAuthorRegister(const AuthorRegister& authors) {
  std::string bytes(kRecordBytes, '\0');
  bytes.replace(0, kMagic.size(), kMagic);
  PutAt(bytes, kVersionAt, kFormVersion);
  if (authors.IsProtected()) {
    PutAt(bytes, kIterationsAt, authors.password.iterations);
    std::copy(authors.password.salt.begin(), authors.password.salt.end(), bytes.begin() + kSaltAt);
    std::copy(authors.password.hash.begin(), authors.password.hash.end(), bytes.begin() + kHashAt);
  }
  bytes.reserve(kRecordBytes * (authors.names.size() + 1));
  // Numbers follow the list order from 1, so they are given anew at each write and a moved name
  // needs no other change.
  for (size_t i = 0; i < authors.names.size(); ++i) bytes += NameRecord(static_cast<int>(i + 1), authors.names[i]);
  return bytes;
}

// The checks go from "not our file" to "our file, but broken", and `out` is filled only after the
// last of them.
RegisterStatus DecodeAuthorRegister(const std::string& bytes, AuthorRegister& out) {
  out = AuthorRegister{};
  if (bytes.empty()) return RegisterStatus::Empty;
  // The length is tested first because the version and password fields are then read without
  // further bounds checks. A file under 100 bytes is NotRecognised even when it begins with the
  // magic.
  if (bytes.size() < kRecordBytes || bytes.compare(0, kMagic.size(), kMagic) != 0 ||
      TakeAt<uint16_t>(bytes, kVersionAt) != kFormVersion)
    return RegisterStatus::NotRecognised;
  // From here the file is known as a register, so a partial record, as in 250 bytes, counts as
  // damage.
  if (bytes.size() % kRecordBytes != 0) return RegisterStatus::Damaged;
  AuthorRegister read;
  read.password.iterations = TakeAt<uint32_t>(bytes, kIterationsAt);
  // An absurd count is refused here, before it can be handed on as the work of a password check.
  if (read.password.iterations > kMaxPasswordIterations) return RegisterStatus::Damaged;
  if (read.password.IsSet()) {
    std::copy_n(bytes.begin() + kSaltAt, kPasswordSaltBytes, read.password.salt.begin());
    std::copy_n(bytes.begin() + kHashAt, kPasswordHashBytes, read.password.hash.begin());
  }
  // Starts after the header; the size test above makes every slice a whole record.
  for (size_t at = kRecordBytes; at < bytes.size(); at += kRecordBytes) {
    RecordReader reader(std::string_view(bytes).substr(at, kRecordBytes));
    int16_t number = 0;
    std::string name;
    // The number is read only to reach the name behind it; the order in the file decides the order
    // of the list.
    reader.I16(number);
    reader.Text(name, kAuthorNameWidth);
    read.names.push_back(TrimBlanks(name));
  }
  // A header alone counts as Empty, and its password is not handed out either.
  if (read.names.empty()) return RegisterStatus::Empty;
  out = std::move(read);
  return RegisterStatus::Ok;
}

RegisterStatus ReadAuthorRegister(const ProgramSession& session, AuthorRegister& out) {
  out = AuthorRegister{};
  Bytes bytes;
  // Missing stays apart from the other failures because OpenAuthorRegister creates a register for
  // that status only.
  switch (ReadWholeFile(session.WorkFile(kAuthorRegisterFile), bytes)) {
    case FileStatus::Ok: break;
    case FileStatus::Missing: return RegisterStatus::Missing;
    case FileStatus::TooLarge: return RegisterStatus::Damaged;
    default: return RegisterStatus::ReadFailed;
  }
  return DecodeAuthorRegister(bytes, out);
}

RegisterStatus WriteAuthorRegister(const ProgramSession& session, const AuthorRegister& authors) {
  return WriteFileAtomically(session.WorkFile(kAuthorRegisterFile), EncodeAuthorRegister(authors)) == FileStatus::Ok
             ? RegisterStatus::Ok
             : RegisterStatus::WriteFailed;
}

// A damaged, empty or unreadable register is returned as it is, so a one-name register never
// replaces a file that exists but could not be read.
RegisterStatus OpenAuthorRegister(const ProgramSession& session, const std::string& firstName, AuthorRegister& out) {
  RegisterStatus status = ReadAuthorRegister(session, out);
  // Without a name to put first there is nothing to make it with: it waits for one typed in.
  if (status != RegisterStatus::Missing || TrimBlanks(firstName).empty()) return status;
  AuthorRegister created;
  created.names.push_back(TrimBlanks(firstName));
  status = WriteAuthorRegister(session, created);
  // The new register is handed out only once it is on disk; after a failed write `out` is still
  // empty.
  if (status == RegisterStatus::Ok) out = std::move(created);
  return status;
}

// The line on renewing goes with the three states where the file was read but its content is of no
// use, not with a missing file or a failed read or write.
void ReportRegisterProblem(MessagePresenter& presenter, RegisterStatus status) {
  const std::string renew = report_text::kRenewRegisterLine;
  std::vector<std::string> lines;
  switch (status) {
    case RegisterStatus::Ok: return;
    case RegisterStatus::Missing: lines = {FileLine(report_text::kRegisterMissing)}; break;
    case RegisterStatus::Empty: lines = {FileLine(report_text::kRegisterEmpty), renew}; break;
    case RegisterStatus::NotRecognised:
      lines = {FileLine(report_text::kRegisterNotRecognised), renew};
      break;
    case RegisterStatus::Damaged: lines = {FileLine(report_text::kRegisterDamaged), renew}; break;
    case RegisterStatus::ReadFailed: lines = {FileLine(report_text::kRegisterNotRead)}; break;
    case RegisterStatus::WriteFailed:
      lines = {FileLine(report_text::kRegisterNotWritten)};
      break;
    case RegisterStatus::HashFailed:
      lines = {report_text::kPasswordNotStoredLine};
      break;
  }
  DoubleBeep(presenter);
  ShowNotice(presenter, kTitle, JoinLines(lines), box::kOkCritical);
}

// The first problem found is the one reported. Length comes after the code page test: Windows-1253
// holds one byte per character, so 78 characters then fill the 78-byte field exactly.
NameProblem CheckAuthorName(const std::vector<std::string>& names, const std::string& name, int except) {
  const std::string trimmed = TrimBlanks(name);
  if (trimmed.empty()) return NameProblem::Empty;
  if (!FitsCp1253(trimmed)) return NameProblem::NotStorable;
  if (CharacterCount(trimmed) > kAuthorNameWidth) return NameProblem::TooLong;
  // Names are compared exactly, so a difference in case makes another name. With `except` at -1 no
  // index matches it and the whole list is compared.
  for (size_t i = 0; i < names.size(); ++i)
    if (static_cast<int>(i) != except && TrimBlanks(names[i]) == trimmed) return NameProblem::Duplicate;
  return NameProblem::None;
}

void ReportNameProblem(MessagePresenter& presenter, NameProblem problem, const std::string& name) {
  std::string line;
  switch (problem) {
    case NameProblem::None: return;
    case NameProblem::Empty: line = report_text::kEmptyNameLine; break;
    case NameProblem::TooLong:
      line = report_text::NameTooLongLine(kAuthorNameWidth);
      break;
    case NameProblem::NotStorable:
      line = report_text::kNameNotStorableLine;
      break;
    case NameProblem::Duplicate: line = report_text::NameTakenLine(TrimBlanks(name)); break;
  }
  DoubleBeep(presenter);
  ShowNotice(presenter, kTitle, JoinLines({line}), box::kOkCritical);
}

// Positions outside the list, or a move onto itself, leave the list unchanged.
void MoveName(std::vector<std::string>& names, int from, int to) {
  const int count = static_cast<int>(names.size());
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  std::string moved = std::move(names[from]);
  names.erase(names.begin() + from);
  // `to` is the place in the finished list: A B C D moved from 0 to 2 gives B C A D. After the
  // removal the last position equals the end, which insert accepts.
  names.insert(names.begin() + to, std::move(moved));
}

// An unknown code returns an empty string with no beep and no box.
std::string MessagesClients(ReportChannels& report, MessagePresenter& presenter, int code,
                            const std::string& pendingName) {
  struct Box {
    std::string title;
    std::vector<std::string> lines;
    int style;
  };
  Box b;
  switch (code) {
    case 1:
      // Enter keeps the name just typed.
      b = {report_text::kAddNameTitle, {report_text::kAddNameLine}, box::kYesNoYes};
      break;
    case 2: b = {kTitle, {report_text::kNoPasswordLine}, box::kOkCritical}; break;
    case 3: b = {kTitle, {report_text::kWrongPasswordLine}, box::kOkCritical}; break;
    case 4:
      b = {report_text::kDeleteNameTitle, {report_text::kDeleteNameLine}, box::kYesNoCritical};
      break;
    case 5: b = {kTitle, {report_text::kOnlyEntryLine}, box::kOkCritical}; break;
    case 6:
      b = {report_text::kCorrectNameTitle, {report_text::kCorrectNameLine}, box::kYesNoNo};
      break;
    case 7:
      b = {report_text::kChooseNameTitle, {report_text::AuthorLine(pendingName), report_text::kAgreeLine},
           box::kYesNoNo};
      break;
    case 8:
      b = {kTitle,
           {report_text::kProgramPrintLine, report_text::kProgramPrintNameLine},
           box::kOkCritical};
      break;
    default: return "";
  }
  DoubleBeep(presenter);
  const std::string reply = ShowNotice(presenter, b.title, JoinLines(b.lines), b.style);
  // An empty reply leaves the earlier Answer in place.
  if (!reply.empty()) report.Answer = reply;
  return reply;
}

}  // namespace flumen::report
