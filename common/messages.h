// Numbered messages: one catalogue of every prompt, refusal and question, and the presenter
// through which windows, tests and the headless driver show them.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/study_state.h"

namespace flumen {

// Message-box styles as numbers: buttons (0 OK, 3 Yes/No/Cancel, 4 Yes/No) + icon (16
// critical, 32 question, 48 exclamation, 64 information) + default button (256 second, 512
// third).
namespace box {
constexpr int kOkCritical = 16;
constexpr int kOkExclamation = 48;
constexpr int kOkInformation = 64;
constexpr int kYesNoCancelYes = 35;
constexpr int kYesNoYes = 36;
constexpr int kYesNoNo = 292;
constexpr int kYesNoCancelCancel = 547;
constexpr int kYesNoCritical = 4 + 16 + 256;  // Yes/No, critical icon, No the default
}  // namespace box

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageReply { Ok, Yes, No, Cancel };

struct MessageBoxSpec {
  std::optional<int> code;  // none for the boxes that are not numbered
  std::string title;
  std::string text;  // lines, each followed by a carriage return
  int style = box::kOkCritical;

  MessageButtons buttons() const;
  MessageIcon icon() const;
  MessageReply defaultReply() const;
  bool isQuestion() const { return buttons() != MessageButtons::Ok; }
};

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual void Beep() = 0;
  // Shows the box modally and returns the button pressed; closing a box that has a Cancel
  // button is Cancel.
  virtual MessageReply Show(const MessageBoxSpec& box) = 0;
};

// Shows the box of the code and returns the answer of a question ("YES", "NO", "CANCEL"),
// which it also leaves in Answer; boxes without a question return "" and leave Answer alone.
// A code without an entry shows nothing.
std::string Messages(StudyState& state, MessagePresenter& presenter, int code);
// The same for the calculation: every code but the one that names the section being edited.
std::string Messages(CalculationState& state, MessagePresenter& presenter, int code);
// The same without a study: only the codes whose texts are fixed.
std::string Messages(ReportChannels& report, MessagePresenter& presenter, int code);

// The box of a code as it would be shown, or none for a code without an entry.
std::optional<MessageBoxSpec> MessageFor(const StudyState& state, int code);
// The same without the window's record buffer; the box about the section being edited
// (kSectionFlow) needs `editedSection` and is none without it.
std::optional<MessageBoxSpec> MessageFor(const CalculationState& state, int code,
                                         const SectionRecord* editedSection = nullptr);
// The box of a code whose text is fixed, or none.
std::optional<MessageBoxSpec> FixedMessageFor(int code);

// A box that is not numbered (titles and texts given by the caller); returns the answer text
// of a question, "" otherwise.
std::string ShowNotice(MessagePresenter& presenter, const std::string& title, const std::string& text,
                       int style = box::kOkCritical);

// The word after files the user asked for were written: `what` was written, then each file's
// name and the folder of the first. An information box; nothing when no file was written.
void ShowFilesWritten(MessagePresenter& presenter, const std::string& title, const std::string& what,
                      const std::vector<std::filesystem::path>& files);

// Lines joined as the boxes join them: each followed by a carriage return.
std::string JoinLines(const std::vector<std::string>& lines);

void DoubleBeep(MessagePresenter& presenter);

// The one line that says what is wrong with the file; empty for Ok.
std::string FileProblemText(FileStatus status, const std::string& fileName);
// A clear message for a working or library file that could not be used.
void ReportFileProblem(MessagePresenter& presenter, FileStatus status, const std::string& fileName);
// Why this user may not write in `folder`, naming it: no permission, or a read-only file system;
// none when nothing shows why.
std::optional<std::string> FolderNotWritableCause(const std::filesystem::path& folder);
// The line that says why `file` could not be written, as its folder and its name show it after
// the failure: a folder missing, no folder, one this user may not write to or a read-only one, a
// folder standing at its name; that its previous content remains only when a file is there. The
// file is named as `named`.
std::string WriteProblemText(const std::filesystem::path& file, const std::string& named);
// ReportFileProblem for a file that was being written, named by its file name: WriteFailed says
// why, as above.
void ReportWriteProblem(MessagePresenter& presenter, FileStatus status, const std::filesystem::path& file);

// Answers scripted in advance; records every box shown. For tests.
class ScriptedPresenter : public MessagePresenter {
 public:
  void Queue(MessageReply reply) { replies_.push_back(reply); }
  void Beep() override { ++beeps; }
  MessageReply Show(const MessageBoxSpec& box) override;

  std::vector<MessageBoxSpec> shown;
  int beeps = 0;
  int unscripted = 0;  // questions met with an empty queue (answered by their default button)

  std::vector<int> Codes() const;

 private:
  std::deque<MessageReply> replies_;
};

// Writes boxes as text and answers every question the same way. For the headless driver: the
// text goes to `out` a piece at a time, so a run that only collects it sets up no stream.
class PlainTextPresenter : public MessagePresenter {
 public:
  using TextSink = std::function<void(std::string_view)>;
  PlainTextPresenter(TextSink out, MessageReply answer) : out_(std::move(out)), answer_(answer) {}
  void Beep() override {}
  MessageReply Show(const MessageBoxSpec& box) override;
  const std::vector<MessageBoxSpec>& shown() const { return shown_; }

 private:
  TextSink out_;
  MessageReply answer_;
  std::vector<MessageBoxSpec> shown_;
};

}  // namespace flumen
