// The headless driver as a whole program: run on study folders made in code, its output, its
// exit codes and the files it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <memory>
#include <variant>

#include "calc_study.h"
#include "engine/hydraulics.h"
#include "generated_networks.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::NetworkBuilder;
using testing::SmallClosed;
using testing::SmallOpen;
using testing::TempFolder;

// Just enough JSON to read the driver's object: every value kept as its text, strings unescaped.
class JsonObject {
 public:
  explicit JsonObject(const std::string& text) : text_(text) {
    Skip();
    valid_ = ReadObject(fields_) && (Skip(), pos_ == text_.size());
  }
  bool valid() const { return valid_; }
  std::string Text(const std::string& key) const { return fields_.count(key) ? fields_.at(key) : ""; }
  double Number(const std::string& key) const { return std::stod(Text(key)); }
  // The "code" of every message, 0 for null.
  const std::vector<int>& codes() const { return codes_; }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  void Skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool Eat(char c) {
    Skip();
    if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
    return false;
  }
  bool ReadString(std::string& out) {
    if (!Eat('"')) return false;
    out.clear();
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c == '\\') {
        char e = text_[pos_++];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        out += c;
      }
    }
    return Eat('"');
  }
  bool ReadValue(std::string& out) {
    Skip();
    if (pos_ < text_.size() && text_[pos_] == '"') return ReadString(out);
    if (Eat('[')) {
      while (!Eat(']')) {
        std::map<std::string, std::string> message;
        if (!ReadObject(message)) return false;
        codes_.push_back(message["code"] == "null" ? 0 : std::stoi(message["code"]));
        texts_.push_back(message["text"]);
        Eat(',');
      }
      return true;
    }
    size_t start = pos_;
    while (pos_ < text_.size() && std::string(",}] \n").find(text_[pos_]) == std::string::npos) ++pos_;
    out = text_.substr(start, pos_ - start);
    return !out.empty();
  }
  bool ReadObject(std::map<std::string, std::string>& fields) {
    if (!Eat('{')) return false;
    while (!Eat('}')) {
      std::string key, value;
      if (!ReadString(key) || !Eat(':') || !ReadValue(value)) return false;
      fields[key] = value;
      if (!Eat(',') && (Skip(), text_[pos_] != '}')) return false;
    }
    return true;
  }

  std::string text_;
  size_t pos_ = 0;
  bool valid_ = false;
  std::map<std::string, std::string> fields_;
  std::vector<int> codes_;
  std::vector<std::string> texts_;
};

struct DriverRun {
  int exitCode = -1;
  std::string out;
};

DriverRun Driver(const std::string& arguments) {
  DriverRun run;
  std::string command = std::string(FLUMEN_CALC) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A study folder as data entry leaves it, without a fluid file (water).
struct Fixture {
  explicit Fixture(const NetworkBuilder& net, bool closed) {
    std::vector<SectionRecord> sections = net.sections();
    testing::StampEntryValues(sections, closed);
    testing::WriteStudyFiles(dir.path(), sections, false);
  }
  std::string Quoted() const { return "'" + dir.path().string() + "'"; }
  TempFolder dir;
};

// The driver's object printed by --json; the run must end with `exitCode` and print valid JSON.
JsonObject DriverJson(const std::string& options, const Fixture& fixture, int exitCode) {
  DriverRun run = Driver(options + " --json " + fixture.Quoted());
  EXPECT_EQ(run.exitCode, exitCode) << run.out;
  JsonObject json(run.out);
  EXPECT_TRUE(json.valid()) << run.out;
  return json;
}

TEST(FlumenCalc, CalculatesASmallClosedStudyAsTheProgramDoes) {
  Fixture fixture(SmallClosed(), true);
  JsonObject json = DriverJson("", fixture, 0);
  EXPECT_EQ(json.Text("status"), "0");
  EXPECT_TRUE(json.codes().empty());
  EXPECT_DOUBLE_EQ(json.Number("pump_flow_m3h"), 1.0);

  // The same study calculated in the program gives the same files.
  CalcStudy program(true);
  program.Write(SmallClosed());
  program.Calculate();
  ASSERT_EQ(program.ui.resultsShown, 1);
  EXPECT_EQ(fixture.dir.ReadBytes("DATARES.TMP"), program.dir.ReadBytes("DATARES.TMP"));
  EXPECT_EQ(fixture.dir.ReadBytes("STATIST.TMP"), program.dir.ReadBytes("STATIST.TMP"));
  EXPECT_EQ(fixture.dir.ReadBytes("SectionsFlows.txt"), program.dir.ReadBytes("SectionsFlows.txt"));
  EXPECT_EQ(json.Text("critical_circuit"), program.state.CriticalCircuit);
  EXPECT_NEAR(json.Number("pump_head_m"), program.state.PumpHead, 1e-6);
  EXPECT_EQ(fixture.dir.ReadBytes("SEQUENT.TMP"), "\"" + program.state.CriticalCircuit + "\"\r\n\"Simple\"\r\n");
  EXPECT_FALSE(fixture.dir.ReadBytes("LIQUID.TMP").empty());
}

TEST(FlumenCalc, CalculatesASmallOpenStudyByTheMethodAskedForAndPrintsATable) {
  Fixture byB(SmallOpen(), false);
  JsonObject result = DriverJson("--method B", byB, 0);
  EXPECT_DOUBLE_EQ(result.Number("pump_flow_m3h"), 1.3);
  std::vector<SectionRecord> records;
  RecordFile<SectionRecord>(byB.dir / "DATARES.TMP").ReadAll(records);
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records.front().INILAMDA, kMethodBStamp);
  EXPECT_EQ(byB.dir.ReadBytes("SEQUENT.TMP"), "\"" + result.Text("critical_circuit") + "\"\r\n\"\"\r\n");

  Fixture byA(SmallOpen(), false);
  DriverRun table = Driver(byA.Quoted());
  ASSERT_EQ(table.exitCode, 0) << table.out;
  for (const char* expected : {"Όνομα", "  1/ANT", "  7/3", "Παροχή Αντλίας : 1.300 m³/h", "Μανομετρικό Αντλίας :", "Δυσμενέστερος Κλάδος : 1-"})
    EXPECT_NE(table.out.find(expected), std::string::npos) << expected << "\n" << table.out;
}

TEST(FlumenCalc, AStoppedCalculationExitsWithTwoAndSaysWhy) {
  struct Case {
    const char* situation;
    std::function<NetworkBuilder()> network;
    std::function<void(const Fixture&)> spoil;
    std::vector<int> codes;  // 0: a box without a number
  };
  const std::vector<Case> cases = {
      {"two sections return to the pump",
       [] {
         NetworkBuilder net = SmallClosed();
         net.Add("2", "ANT");
         return net;
       },
       {}, {2004}},
      {"no unit in the network",
       [] {
         NetworkBuilder net = SmallClosed();
         net[2].SomaDrop = net[4].SomaDrop = 0;
         return net;
       },
       {}, {407}},
      {"a pipe table too small", SmallClosed,
       [](const Fixture& f) {
         std::vector<TubeRecord> pipes = testing::SteelPipeTable();
         pipes.resize(1);
         PipeTableFile(f.dir / "0001.ftb").ReplaceAll(pipes);
       },
       {300}},
      {"no pipe table", SmallClosed, [](const Fixture& f) { std::filesystem::remove(f.dir / "0001.ftb"); }, {0}},
  };
  for (const Case& c : cases) {
    Fixture fixture(c.network(), true);
    if (c.spoil) c.spoil(fixture);
    const std::string sections = fixture.dir.ReadBytes("DATARES.TMP");
    SCOPED_TRACE(c.situation);
    JsonObject json = DriverJson("", fixture, 2);
    EXPECT_EQ(json.Text("status"), "2") << c.situation;
    EXPECT_EQ(json.codes(), c.codes) << c.situation;
    EXPECT_FALSE(json.texts().empty() || json.texts().front().empty()) << c.situation;
    EXPECT_EQ(fixture.dir.ReadBytes("DATARES.TMP"), sections) << c.situation;
    EXPECT_FALSE(std::filesystem::exists(fixture.dir / "SEQUENT.TMP")) << c.situation;
  }
}

TEST(FlumenCalc, UsageAndFileErrorsExitWithOne) {
  Fixture fixture(SmallClosed(), true);
  TempFolder empty;
  for (const std::string& arguments :
       {std::string(), std::string("--method C ") + fixture.Quoted(), std::string("--verbose ") + fixture.Quoted(),
        std::string("'") + (empty.path() / "none").string() + "'", "'" + empty.path().string() + "'"}) {
    DriverRun run = Driver(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments;
  }
}

}  // namespace
}  // namespace flumen
