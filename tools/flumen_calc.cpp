// flumen-calc: calculates one study's working files without windows, on the program's own road,
// answering every question with YES, and writes the results into the same files.
//   flumen-calc [--method A|B] [--json] FOLDER
// Exit 0 when the results were written, 2 when a check or a fault stopped the calculation (the
// messages say why), 1 on a usage or file error.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculate_command.h"
#include "file_io.h"
#include "locale_numbers.h"
#include "messages.h"
#include "sections.h"
#include "study_file_ui.h"
#include "study_files.h"
#include "study_state.h"
#include "text_util.h"
#include "work_files.h"

namespace {

using namespace flumen;
namespace fs = std::filesystem;

constexpr int kWritten = 0;
constexpr int kUsageOrFileError = 1;
constexpr int kStopped = 2;

const char* const kUsage = "usage: flumen-calc [--method A|B] [--json] FOLDER\n";

struct Options {
  bool methodA = true;
  bool json = false;
  fs::path folder;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--method" && i + 1 < argc) {
      std::string method = argv[++i];
      if (method != "A" && method != "B") return std::nullopt;
      options.methodA = method == "A";
    } else if (!arg.empty() && arg[0] != '-' && !haveFolder) {
      options.folder = arg;
      haveFolder = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveFolder) return std::nullopt;
  return options;
}

// The records name the system kind; a study whose records do not is told by its first section:
// a closed network leaves the pump there, an open one is fed by it.
void SetSystemKind(StudyState& state, const SectionRecord& first) {
  bool closed = first.KLEIS != 0;
  bool open = !closed && first.ANOIK != 0;
  if (!closed && !open) {
    closed = FirstSectionCode(first.Name) == "ANT";
    open = !closed;
  }
  state.IsClosedSystem = closed;
  state.IsOpenSystem = open;
}

std::string BoxText(const MessageBoxSpec& box) {
  std::string text = box.text;
  for (char& c : text)
    if (c == '\r') c = '\n';
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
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

void PrintJson(const Outcome& outcome) {
  std::ostringstream out;
  out << "{\"status\": " << outcome.status << ", \"messages\": [";
  for (size_t i = 0; i < outcome.messages.size(); ++i) {
    const MessageBoxSpec& box = outcome.messages[i];
    out << (i ? ", " : "") << "{\"code\": " << (box.code ? std::to_string(*box.code) : "null")
        << ", \"text\": " << JsonString(BoxText(box)) << "}";
  }
  out << "], \"pump_flow_m3h\": " << JsonNumber(outcome.pumpFlow) << ", \"pump_head_m\": "
      << JsonNumber(outcome.pumpHead) << ", \"critical_circuit\": " << JsonString(outcome.criticalCircuit) << "}\n";
  std::cout << out.str();
}

void PrintTable(const Outcome& outcome, const std::string& messagesText) {
  std::ostringstream out;
  if (!outcome.sections.empty()) {
    char line[160];
    std::snprintf(line, sizeof line, "%-4s %-7s %9s %11s %-12s %6s %10s %10s\n", "No", "Name", "L [m]", "Q [l/h]",
                  "Size", "v [m/s]", "dP [mm]", "Avail [mm]");
    out << line;
    int number = 0;
    for (const SectionRecord& s : outcome.sections) {
      std::snprintf(line, sizeof line, "%-4d %-7s %9.2f %11.1f %-12s %6.2f %10.2f %10.2f\n", ++number,
                    StoredSectionName(s.Name).c_str(), s.Length, s.WaterFlow, TrimBlanks(s.NomiDiam).c_str(),
                    s.Velocity, s.TotalDrop, s.AvaiPres);
      out << line;
    }
    std::snprintf(line, sizeof line, "Pump flow: %.3f m3/h\nPump head: %.4f m w.g.\n", outcome.pumpFlow,
                  outcome.pumpHead);
    out << line << "Critical circuit: " << TrimBlanks(outcome.criticalCircuit) << "\n";
  }
  if (!messagesText.empty()) out << (outcome.sections.empty() ? "" : "\n") << messagesText;
  std::cout << out.str();
}

// The total flow the unit and outlet entry leave in the study values, m³/h: the flows of the
// records of the unit file as given.
float EnteredTotalFlow(const StudyState& state) {
  std::vector<SectionRecord> units;
  RecordFile<SectionRecord>(state.WorkFile(workfile::kUnits)).ReadAll(units);
  float total = 0;
  for (const SectionRecord& u : units) total += u.WaterFlow;
  return total / 1000.0f;
}

// The study's values come from its records as when an interrupted run is revived; then the
// calculate command runs as the main menu runs it.
Outcome Calculate(const Options& options, StudyState& state, PlainTextPresenter& presenter) {
  Outcome outcome;
  const float enteredFlow = EnteredTotalFlow(state);
  state.ReviveStudy = true;
  state.FromRecentList = true;  // a headless run adds nothing to the recent-files list
  StudyFileUi noWindows;
  if (LoadStudyIntoWorkFiles(state, presenter, noWindows) != LoadOutcome::Loaded) return outcome;
  state.ReviveStudy = false;
  state.SimpleMethod = options.methodA;
  // A study not yet calculated carries no pump flow in its records; the capacity check needs
  // the total the data entry left.
  if (state.PumpFlow == 0) state.PumpFlow = enteredFlow;

  HeadlessCalculationUi ui(options.methodA);
  CalculateCommand(state, presenter, ui);
  if (!ui.resultsShown) return outcome;

  if (WorkingSections(state).ReadAll(outcome.sections) != FileStatus::Ok || outcome.sections.empty()) {
    outcome.status = kUsageOrFileError;
    return outcome;
  }
  Bytes circuit = CircuitFileText(state.CriticalCircuit, outcome.sections.front());
  FileStatus written = WriteFileAtomically(state.WorkFile(workfile::kSequence), circuit);
  if (written != FileStatus::Ok) {
    ReportFileProblem(presenter, written, workfile::kSequence);
    outcome.status = kUsageOrFileError;
    return outcome;
  }
  outcome.status = kWritten;
  outcome.pumpFlow = outcome.sections.front().PAR;
  outcome.pumpHead = state.PumpHead;
  outcome.criticalCircuit = state.CriticalCircuit;
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return kUsageOrFileError;
  }
  if (!fs::is_directory(options->folder)) {
    std::cerr << "flumen-calc: " << options->folder.string() << " is not a folder\n";
    return kUsageOrFileError;
  }
  StudyState state;
  state.ProgramFolder = options->folder.string() + "/";
  state.DecimalChar = '.';
  state.ThousandsChar = ',';

  std::vector<SectionRecord> records;
  FileStatus read = WorkingSections(state).ReadAll(records);
  if (read != FileStatus::Ok || records.empty()) {
    std::cerr << "flumen-calc: " << workfile::kSections << (read == FileStatus::Missing || records.empty()
                                                               ? " is missing or empty in "
                                                               : " cannot be read in ")
              << options->folder.string() << "\n";
    return kUsageOrFileError;
  }
  SetSystemKind(state, records.front());

  std::ostringstream messagesText;
  PlainTextPresenter presenter(messagesText, MessageReply::Yes);
  Outcome outcome = Calculate(*options, state, presenter);
  outcome.messages = presenter.shown();
  if (options->json)
    PrintJson(outcome);
  else
    PrintTable(outcome, messagesText.str());
  return outcome.status;
}
