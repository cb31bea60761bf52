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

#include "common/file_io.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/sections.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/study_state.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "engine/headless_calculation.h"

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

// The text padded to a width in characters (Greek letters take two bytes in UTF-8).
std::string Padded(const std::string& text, size_t width, bool right) {
  size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  std::string pad(characters < width ? width - characters : 0, ' ');
  return right ? pad + text : text + pad;
}

void PrintTable(const Outcome& outcome, const std::string& messagesText) {
  std::ostringstream out;
  if (!outcome.sections.empty()) {
    char line[160];
    out << Padded("α/α", 4, false) << ' ' << Padded("Όνομα", 7, false) << ' ' << Padded("L [m]", 9, true) << ' '
        << Padded("Q [l/h]", 11, true) << ' ' << Padded("Διάμετρος", 12, false) << ' ' << Padded("v [m/s]", 6, true)
        << ' ' << Padded("ΔP [mm]", 10, true) << ' ' << Padded("Διαθ. [mm]", 10, true) << '\n';
    int number = 0;
    for (const SectionRecord& s : outcome.sections) {
      std::snprintf(line, sizeof line, "%-4d %-7s %9.2f %11.1f %-12s %6.2f %10.2f %10.2f\n", ++number,
                    StoredSectionName(s.Name).c_str(), s.Length, s.WaterFlow, TrimBlanks(s.NomiDiam).c_str(),
                    s.Velocity, s.TotalDrop, s.AvaiPres);
      out << line;
    }
    std::snprintf(line, sizeof line, "Παροχή Αντλίας : %.3f m³/h\nΜανομετρικό Αντλίας : %.4f m ΣΥ\n", outcome.pumpFlow,
                  outcome.pumpHead);
    out << line << "Δυσμενέστερος Κλάδος : " << TrimBlanks(outcome.criticalCircuit) << "\n";
  }
  if (!messagesText.empty()) out << (outcome.sections.empty() ? "" : "\n") << messagesText;
  std::cout << out.str();
}

// The study's values come from its records as when an interrupted run is revived; then the
// calculate command runs as the main menu runs it.
Outcome Calculate(const Options& options, StudyState& state, PlainTextPresenter& presenter) {
  Outcome outcome;
  if (!CalculateWorkingStudy(state, presenter, options.methodA)) return outcome;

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
