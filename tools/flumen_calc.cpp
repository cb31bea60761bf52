// flumen-calc: calculates one study's working files without windows, on the program's own road,
// answering every question with YES, and writes the results into the same files.
//   flumen-calc [--method A|B] [--json] FOLDER
//   flumen-calc --winter TEMP [--json] FOLDER   (the winter circuit, into WINTCIRC.TMP only)
// Exit 0 when the results were written, 2 when no data, a check, a damaged study file or a fault
// stopped the calculation, 1 on a usage error, a folder that cannot be used (or that a running
// Flumen holds) or results that could not be written; the messages say why, and with --json the
// output is one JSON object whatever the exit.
#include <malloc.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/file_io.h"
#include "common/instance_lock.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/sections.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/study_state.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/calc_faults.h"
#include "engine/engine_texts.h"
#include "tools/headless_calculation.h"
#include "tools/terminal_text.h"
#include "tools/tools_texts.h"

namespace {

using namespace flumen;
namespace fs = std::filesystem;

constexpr int kWritten = 0;
constexpr int kUsageOrFileError = 1;
constexpr int kStopped = 2;

const std::string& kUsage = tools_text::kCalcUsage;

struct Options {
  bool methodA = true;
  bool methodGiven = false;
  std::optional<float> winterTemperature;  // °C, the winter calculation
  bool json = false;
  fs::path folder;
};

// A temperature written with a point; none when the whole text is not a finite number.
// Either decimal key, as every box of the program takes it: 70.5 and 70,5 alike.
std::optional<float> ReadTemperature(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  LocaleSeparators separators;
  separators.DecimalChar = '.';
  separators.ThousandsChar = ',';
  std::optional<double> value = ReadNumberText(separators, text);
  if (!value || !std::isfinite(*value) || text.find_first_of(" \t") != std::string::npos) return std::nullopt;
  return static_cast<float>(*value);
}

// The options, or the line that names the argument at fault.
std::variant<Options, std::string> ParseArguments(int argc, char** argv) {
  using namespace tools_text;
  Options options;
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = arg == "--method" || arg == "--winter";
    if (valued && i + 1 >= argc) return ValueMissingLine(arg);
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--method") {
      const std::string method = argv[++i];
      if (method != "A" && method != "B") return BadValueLine(arg, method, kMethodValues);
      options.methodA = method == "A";
      options.methodGiven = true;
    } else if (arg == "--winter") {
      if (options.winterTemperature) return RepeatedOptionLine(arg);
      const std::string temperature = argv[++i];
      options.winterTemperature = ReadTemperature(temperature);
      if (!options.winterTemperature) return BadValueLine(arg, temperature, kTemperatureValues);
    } else if (arg.empty() || arg[0] == '-') {
      return UnknownOptionLine(arg);
    } else if (haveFolder) {
      return SurplusArgumentLine(arg, options.folder.string());
    } else {
      options.folder = arg;
      haveFolder = true;
    }
  }
  // The winter circuit keeps the summer sizes: it has no method.
  if (options.winterTemperature && options.methodGiven) return NotTogetherLine("--winter", "--method");
  if (!haveFolder) return kNoFolderLine;
  return options;
}

std::string BoxText(const MessageBoxSpec& box) {
  std::string text = box.text;
  for (char& c : text)
    if (c == '\r') c = '\n';
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// A JSON string; bytes that are not UTF-8 (a folder name, say) become U+FFFD, and every control
// character is escaped.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t length = Utf8SequenceAt(rest);
    if (length == 0) {
      out += "\\ufffd";
      rest.remove_prefix(1);
      continue;
    }
    auto c = static_cast<unsigned char>(rest[0]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (IsControlSequence(rest, length)) {
      const unsigned code = length == 1 ? c : ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(rest[1]) & 0x3Fu);
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      out += escaped;
    } else {
      out.append(rest.substr(0, length));
    }
    rest.remove_prefix(length);
  }
  return out + "\"";
}

// A number, or null for one that JSON cannot hold (never written as results, but never invalid).
std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  return buffer;
}

struct Outcome {
  int status = kStopped;
  std::vector<MessageBoxSpec> messages;
  std::vector<SectionRecord> sections;  // the results, when written
  double pumpFlow = 0;                  // m³/h
  double pumpHead = 0;                  // m w.g.
  std::string criticalCircuit;
};

// The text through stdio (a run sets up no C++ stream), its control characters made harmless.
void Print(std::FILE* to, std::string_view text) {
  const std::string shown = TerminalText(text);
  std::fwrite(shown.data(), 1, shown.size(), to);
}

void PrintJson(const Outcome& outcome) {
  std::string out = "{\"status\": " + std::to_string(outcome.status) + ", \"messages\": [";
  for (size_t i = 0; i < outcome.messages.size(); ++i) {
    const MessageBoxSpec& box = outcome.messages[i];
    out += (i ? ", " : "");
    out += "{\"code\": " + (box.code ? std::to_string(*box.code) : "null") + ", \"text\": " + JsonString(BoxText(box)) + "}";
  }
  out += "], \"pump_flow_m3h\": " + JsonNumber(outcome.pumpFlow) + ", \"pump_head_m\": " + JsonNumber(outcome.pumpHead) +
         ", \"critical_circuit\": " + JsonString(outcome.criticalCircuit) + "}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// The text padded to a width in characters (Greek letters take two bytes in UTF-8).
std::string Padded(const std::string& text, size_t width, bool right) {
  size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  std::string pad(characters < width ? width - characters : 0, ' ');
  return right ? pad + text : text + pad;
}

// printf's "%*.*f" of the value: the digits of std::to_chars, which are printf's own, right-aligned
// to the width, without printf's locale and stream machinery.
void AppendFixed(std::string& out, double value, int precision, size_t width) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (error != std::errc()) {  // a value too long for the buffer: printf itself
    char wide[512];
    std::snprintf(wide, sizeof wide, "%*.*f", static_cast<int>(width), precision, value);
    out += wide;
    return;
  }
  const size_t length = static_cast<size_t>(end - buffer);
  if (length < width) out.append(width - length, ' ');
  out.append(buffer, length);
}

// Every message was said before the results were written (a question the results answer among
// them): they come first.
void PrintTable(const Outcome& outcome, const std::string& messagesText) {
  std::string out = messagesText;
  if (!outcome.sections.empty()) {
    if (!out.empty()) out += '\n';
    using namespace tools_text;
    out += Padded(kNumberHeading, 4, false) + ' ' + Padded(kNameHeading, 7, false) + ' ' +
           Padded(kLengthHeading, 9, true) + ' ' + Padded(kFlowHeading, 11, true) + ' ' +
           Padded(kDiameterHeading, 12, false) + ' ' + Padded(kVelocityHeading, 6, true) + ' ' +
           Padded(kDropHeading, 10, true) + ' ' + Padded(kAvailableHeading, 10, true) + '\n';
    constexpr size_t kNumberWidth = 4;  // "%-4d"
    int number = 0;
    for (const SectionRecord& s : outcome.sections) {
      out += Padded(std::to_string(++number), kNumberWidth, false) + ' ';
      out += Padded(TerminalText(StoredSectionName(s.Name), false), 7, false) + ' ';
      AppendFixed(out, s.Length, 2, 9);
      out += ' ';
      AppendFixed(out, s.WaterFlow, 1, 11);
      out += ' ' + Padded(TrimBlanks(s.NomiDiam), 12, false) + ' ';
      AppendFixed(out, s.Velocity, 2, 6);
      out += ' ';
      AppendFixed(out, s.TotalDrop, 2, 10);
      out += ' ';
      AppendFixed(out, s.AvaiPres, 2, 10);
      out += '\n';
    }
    out += tools_text::kPumpFlowLead;
    AppendFixed(out, outcome.pumpFlow, 3, 0);
    out += tools_text::kPumpFlowUnitAndHeadLead;
    AppendFixed(out, outcome.pumpHead, 4, 0);
    out += tools_text::kPumpHeadUnitAndCircuitLead + TrimBlanks(outcome.criticalCircuit) + "\n";
  }
  Print(stdout, out);
}

// What a run ended in: when it wrote its results, the sections as written into `file` (read back
// only when the run handed none over) with the pump values it left in the state.
Outcome RunOutcome(HeadlessOutcome run, std::vector<SectionRecord> written, const std::string& file,
                   const StudyState& state, PlainTextPresenter& presenter) {
  Outcome outcome;
  switch (run) {
    case HeadlessOutcome::Stopped: return outcome;
    case HeadlessOutcome::WriteFailed: outcome.status = kUsageOrFileError; return outcome;
    case HeadlessOutcome::Written: break;
  }
  outcome.sections = std::move(written);
  FileStatus read =
      outcome.sections.empty() ? RecordFile<SectionRecord>(state.WorkFile(file)).ReadAll(outcome.sections) : FileStatus::Ok;
  if (read != FileStatus::Ok || outcome.sections.empty()) {
    ReportFileProblem(presenter, read == FileStatus::Ok ? FileStatus::Missing : read, file);
    outcome.sections.clear();
    outcome.status = kUsageOrFileError;
    return outcome;
  }
  outcome.status = kWritten;
  outcome.pumpFlow = outcome.sections.front().PAR;
  outcome.pumpHead = state.PumpHead;
  outcome.criticalCircuit = state.CriticalCircuit;
  return outcome;
}

// The study's values come from its records as when an interrupted run is revived; then the
// calculate command runs as the main menu runs it and writes the results with the critical
// circuit SEQUENT.TMP.
Outcome Calculate(const Options& options, StudyState& state, PlainTextPresenter& presenter) {
  std::vector<SectionRecord> written;
  HeadlessOutcome run = CalculateWorkingStudy(state, presenter, options.methodA, &written);
  return RunOutcome(run, std::move(written), workfile::kSections, state, presenter);
}

// The winter circuit on the summer sizes, written into WINTCIRC.TMP alone.
Outcome CalculateWinter(float temperature, StudyState& state, PlainTextPresenter& presenter) {
  HeadlessOutcome run = CalculateWorkingWinter(state, presenter, temperature);
  return RunOutcome(run, {}, workfile::kWinter, state, presenter);
}

// The folder's lock, so that no Flumen starts on the folder while the run works there; a folder
// a running program holds is refused (said), a lock left by a process that ended taken over. A
// folder where no lock file can be made, or a left one removed, is one where no results can be
// written either: refused, saying why, whatever lock file stands there.
std::optional<std::string> FolderHeldBy(InstanceLock& lock, const fs::path& folder) {
  const InstanceLock::Outcome outcome = lock.Take(folder, kCalcProgramName);
  if (outcome == InstanceLock::Outcome::NotWritable)
    return tools_text::FolderNotWritableLine(FolderNotWritableCause(folder).value_or(
        tools_text::LockNotMadeCause(folder.string(), kInstanceLockName)));
  if (outcome != InstanceLock::Outcome::Held) return std::nullopt;
  const LockHolder& holder = lock.holder();
  const std::string& who = holder.program == kCalcProgramName ? tools_text::kHeldByCalculation
                           : holder.program.empty()          ? tools_text::kHeldByAnother
                                                             : tools_text::kHeldByFlumen;
  return tools_text::FolderHeldLine(folder.string(), who, holder.pid);
}

// A usage or file error: said on standard error, or as the JSON object when it was asked for.
int FileError(bool json, const std::string& text) {
  if (json) {
    Outcome outcome;
    outcome.status = kUsageOrFileError;
    MessageBoxSpec box;
    box.text = "flumen-calc: " + text;
    while (!box.text.empty() && box.text.back() == '\n') box.text.pop_back();
    outcome.messages.push_back(box);
    PrintJson(outcome);
  } else {
    Print(stderr, "flumen-calc: " + text + "\n");
  }
  return kUsageOrFileError;
}

bool JsonAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--json") return true;
  return false;
}

int Run(int argc, char** argv) {
  std::variant<Options, std::string> parsed = ParseArguments(argc, argv);
  if (const std::string* fault = std::get_if<std::string>(&parsed)) {
    if (JsonAsked(argc, argv)) return FileError(true, *fault + "\n" + kUsage);
    Print(stderr, "flumen-calc: " + *fault + "\n" + kUsage);
    return kUsageOrFileError;
  }
  Options* options = &std::get<Options>(parsed);
  if (std::optional<std::string> problem = FolderProblem(options->folder)) return FileError(options->json, *problem);
  InstanceLock lock;
  if (std::optional<std::string> held = FolderHeldBy(lock, options->folder)) return FileError(options->json, *held);
  StudyState state;
  state.ProgramFolder = options->folder.string() + "/";
  state.DecimalChar = '.';
  state.ThousandsChar = ',';
  std::string messagesText;
  PlainTextPresenter presenter([&](std::string_view text) { messagesText += text; }, MessageReply::Yes);
  // What an interrupted program was writing in the folder is made whole before it is read.
  if (!CompleteInterruptedSaves(options->folder, presenter)) return FileError(options->json, messagesText);
  Outcome outcome;
  switch (CheckInputFiles(state, presenter)) {
    case InputFiles::Unreadable: return FileError(options->json, messagesText);
    case InputFiles::Refused: break;
    case InputFiles::Usable:
      outcome = options->winterTemperature ? CalculateWinter(*options->winterTemperature, state, presenter)
                                           : Calculate(*options, state, presenter);
  }
  outcome.messages = presenter.shown();
  // A stop always says why; this is only for a road that forgot to.
  if (outcome.status != kWritten && outcome.messages.empty()) {
    ShowNotice(presenter, kCalcStopTitle, JoinLines({engine_text::kNotFinishedLine}), box::kOkCritical);
    outcome.messages = presenter.shown();
  }
  if (options->json)
    PrintJson(outcome);
  else
    PrintTable(outcome, messagesText);
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  // The run's large buffers (a file read, the records, the file written) come one after another:
  // kept in the heap once freed, their pages serve the next instead of being mapped anew.
  constexpr int kLargeBufferBytes = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
  mallopt(M_TRIM_THRESHOLD, kLargeBufferBytes);
  // A file-system fault the checks did not foresee is still a file error, never an abort.
  try {
    return Run(argc, argv);
  } catch (const fs::filesystem_error& e) {
    return FileError(JsonAsked(argc, argv), tools_text::UnforeseenFileErrorLine(e.path1().string()));
  } catch (const std::exception&) {
    return FileError(JsonAsked(argc, argv), tools_text::kUnforeseenErrorLine);
  }
}
