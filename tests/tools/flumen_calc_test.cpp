// The headless driver as a whole program: run on study folders made in code, its output, its
// exit codes and the files it writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <variant>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "calc_study.h"
#include "common/fluid_library.h"
#include "common/instance_lock.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/hydraulics.h"
#include "engine/winter.h"
#include "generated_networks.h"
#include "lock_holder.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::NetworkBuilder;
using testing::SmallClosed;
using testing::SmallOpen;
using testing::TempFolder;
using testing::WriteStudyFiles;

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

// The driver run by the shell, after `prefix` (a limit set for it, say).
DriverRun Driver(const std::string& arguments, const std::string& prefix = "") {
  DriverRun run;
  std::string command = prefix + "exec " + std::string(FLUMEN_CALC) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A study folder as data entry leaves it, without a fluid file (water) unless asked.
struct Fixture {
  explicit Fixture(const NetworkBuilder& net, bool closed, bool withFluid = false) {
    std::vector<SectionRecord> sections = net.sections();
    testing::StampEntryValues(sections, closed);
    testing::WriteStudyFiles(dir.path(), sections, withFluid);
  }
  std::string Quoted() const { return "'" + dir.path().string() + "'"; }
  TempFolder dir;
};

// Every file of the folder: its bytes, or for a large one its length.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  constexpr std::uintmax_t kCompared = 1u << 20;
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(entry.path(), ec);
    if (ec || size > kCompared) {
      files[name] = "length " + std::to_string(size);
      continue;
    }
    Bytes bytes;
    ReadWholeFile(entry.path(), bytes);
    files[name] = bytes;
  }
  return files;
}

// A tool run by the shell with a time limit, so that a run that waits is seen, not waited for.
DriverRun Tool(const std::string& program, const std::string& arguments) {
  DriverRun run;
  FILE* pipe = popen(("exec timeout 20 " + program + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// flumen-report in the C locale: its numbers written as flumen-calc writes them.
DriverRun ReportRun(const std::string& arguments) { return Tool("env LC_ALL=C " + std::string(FLUMEN_REPORT), arguments); }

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
  fixture.dir.WriteBytes(".STATIST.TMP.flumen-scratch-x1Y2z3", "left by a run that was killed");
  JsonObject json = DriverJson("", fixture, 0);
  EXPECT_FALSE(std::filesystem::exists(fixture.dir / ".STATIST.TMP.flumen-scratch-x1Y2z3"));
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

// Whatever the unit file holds, a run that writes its results leaves as units the unit records
// of the sections as they were before it, on every road: not the sections it calculated. A unit
// file holding them already is left as the same file.
TEST(FlumenCalc, TheUnitFileWrittenHoldsTheUnitRecordsOfTheSectionsBeforeTheRun) {
  NetworkBuilder exchanger;
  exchanger.Unit(exchanger.Add("ANT", "ANT", 6.0f), 860, 1500);
  struct Case {
    const char* road;
    NetworkBuilder network;
    bool closed;
    bool calculatedBefore;
  };
  const std::vector<Case> cases = {
      {"closed, first calculation", SmallClosed(), true, false},
      {"closed, calculated again", SmallClosed(), true, true},
      {"open", SmallOpen(), false, false},
      {"exchanger alone", exchanger, true, false},
  };
  enum class UnitFile { Edited, Missing, HoldingThem };
  for (const Case& c : cases) {
    for (const UnitFile unitFile : {UnitFile::Edited, UnitFile::Missing, UnitFile::HoldingThem}) {
      SCOPED_TRACE(std::string(c.road) + ", unit file " + std::to_string(static_cast<int>(unitFile)));
      Fixture fixture(c.network, c.closed, /*withFluid=*/true);
      if (c.calculatedBefore) ASSERT_EQ(Driver(fixture.Quoted()).exitCode, 0);
      // Longer sections: a calculation again gives other results too.
      const RecordFile<SectionRecord> sectionFile(fixture.dir / "DATARES.TMP");
      std::vector<SectionRecord> sections, units;
      ASSERT_EQ(sectionFile.ReadAll(sections), FileStatus::Ok);
      for (SectionRecord& r : sections) r.Length += 2;
      ASSERT_EQ(sectionFile.ReplaceAll(sections), FileStatus::Ok);
      for (const SectionRecord& r : sections)
        if (r.SomaDrop != 0) units.push_back(r);
      ASSERT_FALSE(units.empty());
      std::vector<SectionRecord> left = units;
      left.front().Length += unitFile == UnitFile::Edited ? 3 : 0;
      if (unitFile == UnitFile::Missing)
        std::filesystem::remove(fixture.dir / "SOMATA.TMP");
      else
        ASSERT_EQ(RecordFile<SectionRecord>(fixture.dir / "SOMATA.TMP").ReplaceAll(left), FileStatus::Ok);
      struct stat before {}, after {};
      ::stat((fixture.dir / "SOMATA.TMP").c_str(), &before);
      ASSERT_EQ(Driver(fixture.Quoted()).exitCode, 0);
      EXPECT_TRUE(fixture.dir.ReadBytes("SOMATA.TMP") == EncodeRecords(units));
      ASSERT_EQ(::stat((fixture.dir / "SOMATA.TMP").c_str(), &after), 0);
      if (unitFile == UnitFile::HoldingThem) EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_FALSE(fixture.dir.ReadBytes("DATARES.TMP") == EncodeRecords(sections));
    }
  }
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
    Fixture fixture(c.network(), true, /*withFluid=*/true);
    if (c.spoil) c.spoil(fixture);
    // Units edited since the sections were: a stopped run must not rebuild them from the sections.
    std::vector<SectionRecord> units;
    RecordFile<SectionRecord>(fixture.dir / "SOMATA.TMP").ReadAll(units);
    if (!units.empty()) units.front().WaterFlow += 100;
    RecordFile<SectionRecord>(fixture.dir / "SOMATA.TMP").ReplaceAll(units);
    std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
    SCOPED_TRACE(c.situation);
    JsonObject json = DriverJson("", fixture, 2);
    EXPECT_EQ(json.Text("status"), "2") << c.situation;
    EXPECT_EQ(json.codes(), c.codes) << c.situation;
    EXPECT_FALSE(json.texts().empty() || json.texts().front().empty()) << c.situation;
    // No input file changed; the flow report is the only file a stopped run may leave.
    std::map<std::string, std::string> after = FolderFiles(fixture.dir.path());
    after.erase("SectionsFlows.txt");
    EXPECT_EQ(after, before) << c.situation;
  }
}

TEST(FlumenCalc, ADamagedStudyFolderIsRefusedNamingTheFileAndTheSectionAndNothingChanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  using Spoil = testing::FolderChange;
  auto sections = [](const std::function<void(std::vector<SectionRecord>&)>& change) {
    return testing::ChangeRecords<SectionRecord>("DATARES.TMP", change);
  };
  auto fluid = [](const std::function<void(LiquidRecord&)>& change) -> Spoil {
    return [change](const TempFolder& dir) {
      LiquidRecord water = WaterRecord();
      change(water);
      dir.WriteBytes("LIQUID.TMP", EncodeRecord(water));
    };
  };
  auto pipes = [](const std::function<void(std::vector<TubeRecord>&)>& change) -> Spoil {
    return [change](const TempFolder& dir) {
      std::vector<TubeRecord> table = testing::SteelPipeTable();
      change(table);
      dir.WriteBytes("0001.ftb", EncodeRecords(table));
    };
  };
  struct Case {
    const char* damage;
    bool closed;
    Spoil spoil;
    std::vector<const char*> named;  // what the message names
  };
  const std::vector<Case> cases = {
      {"a negative length", true, sections([](auto& r) { r[2].Length = -40; }), {"< DATARES.TMP >", "Τμήμα 3", "-40"}},
      {"a flow that is not a number", true, sections([&](auto& r) { r[1].WaterFlow = nan; }), {"< DATARES.TMP >", "Τμήμα 2"}},
      {"a unit drop that is not a number", true, sections([&](auto& r) { r[4].SomaDrop = nan; }),
       {"< DATARES.TMP >", "Τμήμα 5"}},
      {"an infinite height", false, sections([&](auto& r) { r[6].HeightDiff = inf; }), {"< DATARES.TMP >", "Τμήμα 7"}},
      {"a negative other drop", false, sections([](auto& r) { r[0].OtherDrop_mm = -5; }), {"< DATARES.TMP >", "Τμήμα 1"}},
      {"a negative fitting count", true, sections([](auto& r) { r[3].GateValve = -2; }), {"< DATARES.TMP >", "Τμήμα 4"}},
      {"a record number out of its place", true, sections([](auto& r) { r[1].RecordNumber = 9; }),
       {"< DATARES.TMP >", "Εγγραφή 2"}},
      {"a torn section file", true, [](const TempFolder& d) { d.WriteBytes("DATARES.TMP", d.ReadBytes("DATARES.TMP") + "xx"); },
       {"< DATARES.TMP >"}},
      {"a section file of a gigabyte", true,
       [](const TempFolder& d) { std::filesystem::resize_file(d / "DATARES.TMP", std::uintmax_t{1} << 30); },
       {"< DATARES.TMP >"}},
      {"a section file of 1000 sections", true,
       [](const TempFolder& d) {
         std::string one = d.ReadBytes("DATARES.TMP").substr(0, SectionRecord::kSize), all;
         for (int i = 0; i < 1000; ++i) all += one;
         d.WriteBytes("DATARES.TMP", all);
       },
       {"< DATARES.TMP >"}},
      {"a fluid without density", true, fluid([](LiquidRecord& f) { f.Density = 0; }), {"< LIQUID.TMP >"}},
      {"a fluid of negative density", true, fluid([](LiquidRecord& f) { f.Density = -1000; }), {"< LIQUID.TMP >"}},
      {"a fluid of its own whose viscosity is not a number", true,
       fluid([&](LiquidRecord& f) {
         f.FluidName = "Γλυκόλη";
         f.FluidTemp = testing::kGeneratedTemperature;
         f.Viscosity = nan;
       }),
       {"< LIQUID.TMP >"}},
      {"a torn fluid file", true, [](const TempFolder& d) { d.WriteBytes("LIQUID.TMP", std::string(100, '\0')); },
       {"< LIQUID.TMP >"}},
      // Densities and viscosities no liquid has, named with the limits.
      {"a fluid of density 1e-45", true, fluid([](LiquidRecord& f) { f.Density = 1e-45f; }),
       {"< LIQUID.TMP >", "Πυκνότητα [kg/m³] = 1e-45", "από 50 έως 25000"}},
      {"a fluid of density 3.4e38", false, fluid([](LiquidRecord& f) { f.Density = 3.4e38f; }),
       {"< LIQUID.TMP >", "Πυκνότητα [kg/m³] = 3.4e+38", "από 50 έως 25000"}},
      {"a fluid of its own of viscosity 1e-45", false,
       fluid([](LiquidRecord& f) {
         f.FluidName = "Γλυκόλη";
         f.FluidTemp = testing::kGeneratedTemperature;
         f.Viscosity = 1e-45f;
       }),
       {"< LIQUID.TMP >", "Κινηματικό Ιξώδες [cSt] = 1e-45", "από 0.01 έως 1000000"}},
      {"a fluid of its own of viscosity 3.4e38", true,
       fluid([](LiquidRecord& f) {
         f.FluidName = "Γλυκόλη";
         f.FluidTemp = testing::kGeneratedTemperature;
         f.Viscosity = 3.4e38f;
       }),
       {"< LIQUID.TMP >", "Κινηματικό Ιξώδες [cSt] = 3.4e+38"}},
      {"no pipe library", true, [](const TempFolder& d) { std::filesystem::remove(d / "0001.ftb"); },
       {"< 0001.ftb > ΔΕΝ βρέθηκε"}},
      {"a pipe library the folder does not hold", false, sections([](auto& r) {
         for (SectionRecord& s : r) s.FileNumber = 7;
       }),
       {"< 0007.ftb > ΔΕΝ βρέθηκε"}},
      {"an empty pipe library", true, [](const TempFolder& d) { d.WriteBytes("0001.ftb", ""); }, {"< 0001.ftb > είναι κενό"}},
      {"pipe library number 0", true, sections([](auto& r) {
         for (SectionRecord& s : r) s.FileNumber = 0;
       }),
       {"< 0000.ftb > ΔΕΝ βρέθηκε"}},
      {"a negative pipe library number", false, sections([](auto& r) {
         for (SectionRecord& s : r) s.FileNumber = -3;
       }),
       {"< -003.ftb > ΔΕΝ βρέθηκε"}},
      {"a torn pipe library", true, [](const TempFolder& d) { d.WriteBytes("0001.ftb", std::string(200, ' ')); },
       {"< 0001.ftb >"}},
      {"a pipe size whose roughness is not a number", true, pipes([&](auto& t) { t[5].Roughness = nan; }),
       {"< 0001.ftb >", "DN40"}},
      // Values no entry box gives, and marks this program never writes.
      {"a length of 1e30 m", true, sections([](auto& r) { r[2].Length = 1e30f; }),
       {"< DATARES.TMP >", "Τμήμα 3", "Μήκος Τμήματος", "10000"}},
      {"a flow of 3e38 l/h", false, sections([](auto& r) { r[3].WaterFlow = 3e38f; }),
       {"< DATARES.TMP >", "Τμήμα 4", "Παροχή", "πάνω από το όριο"}},
      {"an other drop of 3e38 mm", true, sections([](auto& r) { r[1].OtherDrop_mm = 3e38f; }),
       {"< DATARES.TMP >", "Τμήμα 2", "Άλλη Πτώση Πίεσης [mm w.g.]", "1000000"}},
      {"a design velocity of 3e38 m/s", false, sections([](auto& r) { r[6].MeanVel = 3e38f; }),
       {"< DATARES.TMP >", "Τμήμα 7", "Μέση Ταχύτητα [m/s]"}},
      {"a negative pump flow", true, sections([](auto& r) { r[5].PAR = -1; }), {"Τμήμα 6", "Παροχή Αντλίας"}},
      {"a method stamp of 3", false, sections([](auto& r) { r[0].INILAMDA = 3; }),
       {"< DATARES.TMP >", "Τμήμα 1", "Τρόπος Υπολογισμού = 3"}},
      {"both kind flags", true, sections([](auto& r) { r[4].ANOIK = r[4].KLEIS = -1; }),
       {"< DATARES.TMP >", "Τμήμα 5", "Ανοικτό, Κλειστό Σύστημα = -1, -1"}},
      {"a kind flag of 7", false, sections([](auto& r) { r[0].ANOIK = 7; }), {"< DATARES.TMP >", "Τμήμα 1"}},
      // Pipe sizes that no pipe-library editor stores.
      {"a bore above the outside diameter", true, pipes([](auto& t) { t[5].InnerDiam = t[5].OuterDiam + 1; }),
       {"< 0001.ftb >", "Εγγραφή 6 (DN40)", "Εξωτερική Διάμετρο"}},
      {"a library of zero diameters", true,
       pipes([](auto& t) {
         for (TubeRecord& size : t) size.InnerDiam = size.OuterDiam = 0;
       }),
       {"< 0001.ftb >", "Εγγραφή 1 (DN10)", "Εσωτερική Διάμετρος [mm] = 0"}},
      {"a size of zero area", false, pipes([](auto& t) { t[2].BoreArea = 0; }), {"< 0001.ftb >", "DN20", "Διατομή"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Fixture fixture(c.closed ? SmallClosed() : SmallOpen(), c.closed, /*withFluid=*/true);
    c.spoil(fixture.dir);
    std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());

    JsonObject json = DriverJson("", fixture, 2);
    ASSERT_FALSE(json.texts().empty());
    for (const char* named : c.named) EXPECT_NE(json.texts().front().find(named), std::string::npos) << json.texts().front();
    EXPECT_EQ(json.Text("pump_head_m"), "0");
    EXPECT_EQ(FolderFiles(fixture.dir.path()), before);

    // flumen-report refuses every report of the folder with the same message and status (its
    // numbers written as flumen-calc writes them), and writes nothing.
    for (const char* report : {"data", "results", "quantities"}) {
      SCOPED_TRACE(report);
      TempFolder out;
      const DriverRun refused = ReportRun(std::string("--report ") + report + " --xlsx '" + (out / "r.xlsx").string() +
                                          "' " + fixture.Quoted());
      EXPECT_EQ(refused.exitCode, 2) << refused.out;
      EXPECT_NE(refused.out.find(json.texts().front()), std::string::npos) << refused.out;
      EXPECT_TRUE(std::filesystem::is_empty(out.path()));
      EXPECT_EQ(FolderFiles(fixture.dir.path()), before);
    }
  }
}

// Heights are measured from the pump: an outlet in a basement under the pump lies below it. A
// height above the pump adds its lift to the head, one below it never lowers the head.
TEST(FlumenCalc, OutletsBelowThePumpAreCalculatedAndOnlyAHeightThatIsNoNumberIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto withHeights = [](float height, float otherHeight) {
    NetworkBuilder net = SmallOpen();
    for (int section = 4; section <= 7; ++section) net[section].HeightDiff = height;  // every outlet
    net[5].HeightDiff = otherHeight;
    return net;
  };
  for (const char* method : {"A", "B"}) {
    SCOPED_TRACE(method);
    Fixture level(withHeights(0, 0), false);
    const double levelHead = DriverJson(std::string("--method ") + method, level, 0).Number("pump_head_m");
    struct Case {
      float height;       // of every outlet but section 5
      float otherHeight;  // of section 5
      double lift;        // what the heights add to the level head, m; below 0: refused
      bool exact;         // else the head only reaches above the lift: another circuit may lead
    };
    const Case cases[] = {
        {-3, -3, 0, true},       {-0.4f, -0.4f, 0, true}, {0, -3, 0, true},         {2.5f, 2.5f, 2.5f, true},
        {30, 30, 30, true},      {30, -3, 30, true},      {-1000, -1000, 0, true},  {-3, 30, 30, false},
        {nan, 0, -1, true},      {inf, 0, -1, true},      {-inf, 0, -1, true},      {0, nan, -1, true},
        {-1001, 0, -1, true},    {1e30f, 0, -1, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.height) + " / " + std::to_string(c.otherHeight));
      Fixture fixture(withHeights(c.height, c.otherHeight), false);
      if (c.lift < 0) {
        JsonObject json = DriverJson(std::string("--method ") + method, fixture, 2);
        ASSERT_FALSE(json.texts().empty());
        EXPECT_NE(json.texts().front().find("Υψομετρική Διαφορά [m] = "), std::string::npos) << json.texts().front();
        EXPECT_NE(json.texts().front().find(c.otherHeight == 0 ? "Τμήμα 4 :" : "Τμήμα 5 :"), std::string::npos)
            << json.texts().front();
        continue;
      }
      JsonObject json = DriverJson(std::string("--method ") + method, fixture, 0);
      EXPECT_TRUE(json.texts().empty()) << json.texts().front();
      if (c.exact) EXPECT_NEAR(json.Number("pump_head_m"), levelHead + c.lift, 1e-3);
      else EXPECT_GT(json.Number("pump_head_m"), c.lift);
      std::vector<SectionRecord> written;
      RecordFile<SectionRecord>(fixture.dir / "DATARES.TMP").ReadAll(written);
      ASSERT_EQ(written.size(), 7u);
      EXPECT_EQ(written[4].HeightDiff, c.otherHeight);
    }
  }
}

// A study file may change, or be damaged, between two calculations: the repeat calculation checks
// what the first one did, and refuses naming the section before anything is written.
TEST(FlumenCalc, ARecalculationChecksTheNamesNodesAndValuesAgain) {
  struct Case {
    const char* damage;
    bool closed;
    std::function<void(std::vector<SectionRecord>&)> spoil;
    std::vector<const char*> named;  // in the messages
  };
  const std::vector<Case> cases = {
      {"an open outlet fed by a missing section 77", false,
       [](auto& r) {
         r.push_back(r[6]);
         r[7].RecordNumber = r[7].SectionNo = 8;
         r[7].Name = MakeSectionName("8", "77");
       },
       {"Το Τμήμα 8 τροφοδοτείται από ανύπαρκτο Τμήμα"}},
      {"two open sections named 4/2", false, [](auto& r) { r[4].Name = MakeSectionName("4", "2"); },
       {"Το Τμήμα 5 και το Τμήμα 4 έχουν το ίδιο όνομα"}},
      {"an open pipe feeding one section alone", false, [](auto& r) { r[4].Name = MakeSectionName("5", "4"); },
       {"Τα Τμήματα 4 και 5 έχουν, ΧΩΡΙΣ ΛΟΓΟ, διαφορετικό όνομα"}},
      {"a closed section to a missing node", true, [](auto& r) { r[4].Name = MakeSectionName("2", "9"); },
       {"Το Τμήμα 5 έχει ανύπαρκτο Τελικό Κόμβο"}},
      {"a closed section without an end node", true, [](auto& r) { r[2].Name = MakeSectionName("1", ""); },
       {"Τμήματος 3", "ΔΕΝ έχει Τελικό Κόμβο"}},
      {"an open length of 1e30 m", false, [](auto& r) { r[2].Length = 1e30f; }, {"Τμήμα 3 : Μήκος Τμήματος [m] = 1e+30"}},
      {"a method stamp of 3 with both kind flags", false,
       [](auto& r) {
         for (SectionRecord& s : r) s.INILAMDA = 3, s.KLEIS = s.ANOIK = -1;
       },
       {"Τμήμα 1 : Τρόπος Υπολογισμού = 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Fixture fixture(c.closed ? SmallClosed() : SmallOpen(), c.closed, /*withFluid=*/true);
    ASSERT_EQ(Driver(fixture.Quoted()).exitCode, 0);
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(fixture.dir / "DATARES.TMP").ReadAll(records);
    ASSERT_NE(records.front().DP, 0);  // results: the next run is a repeat calculation
    c.spoil(records);
    fixture.dir.WriteBytes("DATARES.TMP", EncodeRecords(records));
    std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());

    JsonObject json = DriverJson("", fixture, 2);
    std::string said;
    for (const std::string& text : json.texts()) said += text + "\n";
    for (const char* named : c.named) EXPECT_NE(said.find(named), std::string::npos) << said;
    std::map<std::string, std::string> after = FolderFiles(fixture.dir.path());
    after.erase("ERRORS.TMP");
    before.erase("ERRORS.TMP");
    EXPECT_EQ(after, before);
  }
}

TEST(FlumenCalc, TheFindingsOfTheErrorListAreItsMessages) {
  NetworkBuilder net = SmallOpen();
  net[7].Name = MakeSectionName("7", "9");  // fed by a section that is not there
  Fixture fixture(net, false);
  JsonObject json = DriverJson("", fixture, 2);
  ASSERT_FALSE(json.texts().empty());
  // The findings the error list would show: section 3 now feeds only section 6.
  EXPECT_NE(json.texts().back().find("... Πρέπει να ελέγξετε τις Ονομασίες των Τμημάτων ...\nΤα Τμήματα 3 και 6"),
            std::string::npos)
      << json.texts().back();
}

TEST(FlumenCalc, ResultsThatCannotBeWrittenExitWithOneAndLeaveTheOldFiles) {
  // A folder where a result file should go; then a file-size limit below the section file's size,
  // which without its signal ignored would kill the driver half-way.
  for (const std::string& prefix : {std::string(), std::string("ulimit -f 1; ")}) {
    SCOPED_TRACE(prefix);
    Fixture fixture(SmallClosed(), true, /*withFluid=*/true);
    if (prefix.empty()) std::filesystem::create_directory(fixture.dir / "STATIST.TMP");
    std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
    DriverRun run = Driver("--json " + fixture.Quoted(), prefix);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    JsonObject json(run.out);
    ASSERT_TRUE(json.valid()) << run.out;
    ASSERT_FALSE(json.texts().empty());
    EXPECT_NE(json.texts().back().find("ΔΕΝ μπορεί να γραφτεί"), std::string::npos) << json.texts().back();
    std::map<std::string, std::string> after = FolderFiles(fixture.dir.path());
    after.erase("SectionsFlows.txt");
    EXPECT_EQ(after, before);
  }
}

TEST(FlumenCalc, UsageAndFileErrorsExitWithOne) {
  Fixture fixture(SmallClosed(), true);
  TempFolder empty;
  std::filesystem::create_symlink(empty / "loop", empty / "loop");
  const std::string tooLong = "'" + (empty.path() / std::string(300, 'x')).string() + "'";
  const std::string badName = "'" + (empty.path() / "\xff\xfe").string() + "'";
  for (const std::string& arguments :
       {std::string(), std::string("--method C ") + fixture.Quoted(), std::string("--verbose ") + fixture.Quoted(),
        std::string("'") + (empty.path() / "none").string() + "'", "'" + (empty.path() / "loop").string() + "'",
        tooLong, badName}) {
    SCOPED_TRACE(arguments);
    DriverRun run = Driver(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    // Asked for JSON, the same errors are one valid JSON object with the reason.
    run = Driver("--json " + arguments);
    EXPECT_EQ(run.exitCode, 1);
    JsonObject json(run.out);
    EXPECT_TRUE(json.valid()) << run.out;
    EXPECT_EQ(json.Text("status"), "1");
    ASSERT_EQ(json.texts().size(), 1u);
    EXPECT_EQ(json.texts().front().rfind("flumen-calc: ", 0), 0u);
    EXPECT_EQ(json.texts().front().find("\xff"), std::string::npos);
    // Said in Greek: the tool's name, its options, the argument at fault and the folder it names aside.
    std::string named = arguments;
    std::erase(named, '\'');
    EXPECT_EQ(testing::LatinWords(json.texts().front(), {named, empty.path().string(), "flumen-calc", "--method", "--json",
                                                        "--winter", "--verbose", "ufffd"}),
              std::vector<std::string>{})
        << json.texts().front();
  }
}

// The files a run leaves, and its printed object, do not change with the way the calculation is
// done: the generated studies of the benchmarks give the same bytes as when these fingerprints
// were taken (FNV-1a of every file of the folder, by name, and of the output).
namespace golden {

uint64_t Fingerprint(const std::map<std::string, std::string>& files, const std::string& out) {
  constexpr uint64_t kOffsetBasis = 14695981039346656037ull, kPrime = 1099511628211ull;
  uint64_t hash = kOffsetBasis;
  auto add = [&hash](std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * kPrime;
    hash = (hash ^ 0xFF) * kPrime;  // the end of a part
  };
  for (const auto& [name, bytes] : files) {
    add(name);
    add(bytes);
  }
  add(out);
  return hash;
}

// Every file of the folder with its whole content, however large.
std::map<std::string, std::string> WholeFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    Bytes bytes;
    ReadWholeFile(entry.path(), bytes, UINTMAX_MAX);
    files[entry.path().filename().string()] = bytes;
  }
  return files;
}

struct GoldenRun {
  const char* name;
  bool closed;
  testing::StudyShape shape;
  const char* method;
  uint64_t fingerprint;
};

}  // namespace golden

TEST(FlumenCalc, TheGeneratedStudiesGiveTheResultFilesTheyAlwaysGave) {
  using testing::StudyShape;
  const golden::GoldenRun runs[] = {
      {"closed bushy 999", true, StudyShape::Bushy999, "A", 0xf30785b8113be4ffull},
      {"closed branch 998", true, StudyShape::Branch998, "A", 0x991597e4fba73684ull},
      {"closed single", true, StudyShape::Single, "A", 0xa4d0153ee572df66ull},
      {"open bushy 999 A", false, StudyShape::Bushy999, "A", 0xc1325a52d3cc59f8ull},
      {"open bushy 999 B", false, StudyShape::Bushy999, "B", 0xb9c1956b30b721a1ull},
      {"open branch 998 A", false, StudyShape::Branch998, "A", 0xab4ed4e81d2c92fbull},
      {"open branch 998 B", false, StudyShape::Branch998, "B", 0xe3aeb02e30f5a5b0ull},
      {"open single A", false, StudyShape::Single, "A", 0x2309775b4c58d025ull},
      {"open single B", false, StudyShape::Single, "B", 0x5bc8e750a39cbdbaull},
  };
  for (const golden::GoldenRun& run : runs) {
    SCOPED_TRACE(run.name);
    TempFolder dir;
    WriteStudyFiles(dir.path(), run.closed ? testing::ShapedClosedNetwork(run.shape) : testing::ShapedOpenNetwork(run.shape));
    DriverRun driver = Driver(std::string("--method ") + run.method + " --json '" + dir.path().string() + "'");
    ASSERT_EQ(driver.exitCode, 0) << driver.out;
    const uint64_t fingerprint = golden::Fingerprint(golden::WholeFiles(dir.path()), driver.out);
    char shown[32];
    std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(fingerprint));
    EXPECT_EQ(fingerprint, run.fingerprint) << "fingerprint now " << shown;
  }
}

// --- Parallel units ----------------------------------------------------------------------------

// Terminal units between the same two nodes (radiators on one pair of tees) calculate to the
// files they gave before section names were compared: the fingerprints of DATARES.TMP,
// STATIST.TMP and SEQUENT.TMP were taken with that calculation.
namespace parallel {

uint64_t ResultFingerprint(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const char* name : {"DATARES.TMP", "STATIST.TMP", "SEQUENT.TMP"}) {
    Bytes bytes;
    ReadWholeFile(folder / name, bytes, UINTMAX_MAX);
    files[name] = bytes;
  }
  return golden::Fingerprint(files, "");
}

// A generated network with a second unit beside each of the units on the sections `beside`.
NetworkBuilder GeneratedWithParallelUnits(const std::vector<int>& beside) {
  NetworkBuilder net;
  const std::vector<SectionRecord> sections = testing::GeneratedClosedNetwork(50);
  for (const SectionRecord& s : sections) {
    const int at = net.Add(FirstSectionCode(s.Name), SecondSectionCode(s.Name), s.Length);
    net[at] = s;
  }
  for (int section : beside) {
    const SectionRecord unit = sections[size_t(section - 1)];
    net.Unit(net.Add(FirstSectionCode(unit.Name), SecondSectionCode(unit.Name), unit.Length + 1), 180, 900);
  }
  return net;
}

}  // namespace parallel

TEST(FlumenCalc, ParallelUnitsCalculateToTheFilesTheyAlwaysGave) {
  struct Case {
    const char* situation;
    NetworkBuilder network;
    uint64_t fingerprint;
  };
  NetworkBuilder two = SmallClosed(), three = SmallClosed();
  two.Unit(two.Add("1", "2", 3), 250, 1200);
  three.Unit(three.Add("4", "3", 4), 150, 900);
  three.Unit(three.Add("4", "3", 5), 50, 700);
  const std::vector<SectionRecord> generated = testing::GeneratedClosedNetwork(50);
  std::vector<int> unitSections;
  for (size_t i = 0; i < generated.size(); ++i)
    if (generated[i].SomaDrop != 0) unitSections.push_back(static_cast<int>(i + 1));
  ASSERT_GE(unitSections.size(), 3u);
  const std::vector<Case> cases = {
      {"two units on one pair of nodes", two, 0xf147b59878411a9bull},
      {"three units on one pair of nodes", three, 0x0fe6fb796c1cc676ull},
      {"a generated network, parallel units on three levels",
       parallel::GeneratedWithParallelUnits({unitSections[0], unitSections[unitSections.size() / 2], unitSections.back()}),
       0xfbb039cc693ed257ull},
      {"a generated network, three units beside one",
       parallel::GeneratedWithParallelUnits({unitSections[1], unitSections[1]}), 0x9674f34bba909d60ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    Fixture fixture(c.network, true, /*withFluid=*/true);
    DriverRun run = Driver(fixture.Quoted());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const uint64_t fingerprint = parallel::ResultFingerprint(fixture.dir.path());
    char shown[32];
    std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(fingerprint));
    EXPECT_EQ(fingerprint, c.fingerprint) << "fingerprint now " << shown;
  }
}

// The closed example with a second radiator of 100 l/h on the pair of tees of section 4, its
// results and the flows of the sections without a unit cleared as a new entry leaves them.
TEST(FlumenCalc, TheClosedExampleWithASecondRadiatorOnOnePairOfTeesCalculates) {
  const std::filesystem::path example = std::filesystem::path(FLUMEN_DATA_OUT) / "PFILES" / "Thermansi-Katoikias";
  std::vector<SectionRecord> sections;
  ASSERT_EQ(RecordFile<SectionRecord>(example.string() + ".PCK").ReadAll(sections), FileStatus::Ok);
  ASSERT_EQ(sections.size(), 34u);
  ASSERT_EQ(StoredSectionName(sections[3].Name), "  3/4  ");
  SectionRecord second = sections[3];
  second.RecordNumber = second.SectionNo = 35;
  second.WaterFlow = 100;
  second.SomaDrop = 1200;
  sections.push_back(second);
  for (SectionRecord& s : sections) {
    if (s.SomaDrop == 0) s.WaterFlow = 0;
    s.PAR = 0;
    s.DP = 0;
  }
  TempFolder dir;
  ASSERT_EQ(RecordFile<SectionRecord>(dir / "DATARES.TMP").ReplaceAll(sections), FileStatus::Ok);
  std::filesystem::copy_file(example.string() + ".LQD", dir / "LIQUID.TMP");
  const std::string library = PipeLibraryFileName(sections.front().FileNumber);
  std::filesystem::copy_file(std::filesystem::path(FLUMEN_DATA_OUT) / library, dir / library);

  DriverRun run = Driver("--json '" + dir.path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  JsonObject json(run.out);
  EXPECT_DOUBLE_EQ(json.Number("pump_flow_m3h"), 1.915);
  std::vector<SectionRecord> results;
  ASSERT_EQ(RecordFile<SectionRecord>(dir / "DATARES.TMP").ReadAll(results), FileStatus::Ok);
  std::map<std::string, float> flowOf;
  for (const SectionRecord& r : results) flowOf[TrimBlanks(r.Name)] = r.WaterFlow;
  EXPECT_EQ(flowOf["1/3"], 1045.0f);
  EXPECT_EQ(flowOf["4/2"], 1045.0f);
  EXPECT_EQ(results[3].WaterFlow, sections[3].WaterFlow);
  EXPECT_EQ(results[34].WaterFlow, 100.0f);
  char shown[32];
  const uint64_t fingerprint = parallel::ResultFingerprint(dir.path());
  std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(fingerprint));
  EXPECT_EQ(fingerprint, 0x0de1b30243e1b9a6ull) << "fingerprint now " << shown;
}

// --- The winter circuit ----------------------------------------------------------------------

// SmallClosed's units in winter: 150 l/h at 4000 mm w.g. on section 2 (now the critical one),
// 500 at 300 on section 4 with a winter length of 9 m.
const std::vector<WinterUnit> kWinterUnits = {{2, 3.0f, 150.0f, 4000.0f}, {4, 9.0f, 500.0f, 300.0f}};

// A closed study calculated for summer by the driver, with the winter file the winter form
// saves: the summer sections, each unit's section carrying its winter length, flow and drop.
struct WinterFixture : Fixture {
  WinterFixture() : Fixture(SmallClosed(), true, /*withFluid=*/true) {
    EXPECT_EQ(Driver(Quoted()).exitCode, 0);
    std::vector<SectionRecord> winter = Sections();
    for (const WinterUnit& u : kWinterUnits) {
      SectionRecord& s = winter[size_t(u.section - 1)];
      s.Length = u.length;
      s.WaterFlow = u.flow;
      s.SomaDrop = u.drop;
    }
    RecordFile<SectionRecord>(dir / "WINTCIRC.TMP").ReplaceAll(winter);
  }
  std::vector<SectionRecord> Sections(const std::string& name = "DATARES.TMP") const {
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(dir / name).ReadAll(records);
    return records;
  }
};

TEST(FlumenCalcWinter, CalculatesTheWinterCircuitAsTheProgramDoesAndWritesOnlyTheWinterFile) {
  WinterFixture fixture;
  std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
  JsonObject json = DriverJson("--winter 50", fixture, 0);
  EXPECT_TRUE(json.codes().empty()) << (json.texts().empty() ? "" : json.texts().front());
  EXPECT_DOUBLE_EQ(json.Number("pump_flow_m3h"), 0.65);
  std::map<std::string, std::string> after = FolderFiles(fixture.dir.path());
  const std::string winter = after["WINTCIRC.TMP"];
  after.erase("WINTCIRC.TMP");
  before.erase("WINTCIRC.TMP");
  EXPECT_EQ(after, before);

  // The program's own winter calculation on the same study gives the same file and values.
  CalcStudy program(true);
  program.Write(SmallClosed());
  program.Calculate();
  program.state.MeanTemperature = 50;
  ASSERT_EQ(CalculateWinter(program.state, program.presenter, kWinterUnits), WinterOutcome::Written);
  EXPECT_EQ(winter, program.dir.ReadBytes("WINTCIRC.TMP"));
  EXPECT_EQ(json.Text("critical_circuit"), program.state.CriticalCircuit);
  EXPECT_EQ(json.Text("critical_circuit"), "  1-  2-  5-  6-");
  EXPECT_NEAR(json.Number("pump_head_m"), program.state.PumpHead, 1e-6);

  // Run again on its own results: each unit's own flow was kept, nothing is counted twice.
  JsonObject again = DriverJson("--winter 50", fixture, 0);
  EXPECT_EQ(fixture.dir.ReadBytes("WINTCIRC.TMP"), winter);
  EXPECT_EQ(again.Text("pump_flow_m3h"), json.Text("pump_flow_m3h"));

  // The table names the winter sections and the pump.
  DriverRun table = Driver("--winter 50 " + fixture.Quoted());
  ASSERT_EQ(table.exitCode, 0) << table.out;
  EXPECT_NE(table.out.find("Παροχή Αντλίας : 0.650 m³/h"), std::string::npos) << table.out;
}

// The exchanger "ANT/ANT" alone: in winter as in summer the pump takes that one section's flow
// and drop, the circuit is the section once and nothing is left to throttle.
TEST(FlumenCalcWinter, TheExchangerRecordAloneIsItsOwnCircuit) {
  NetworkBuilder net;
  net.Unit(net.Add("ANT", "ANT", 6.0f), 860, 1500);
  Fixture fixture(net, true, /*withFluid=*/true);
  ASSERT_EQ(Driver(fixture.Quoted()).exitCode, 0);
  std::vector<SectionRecord> winter;
  RecordFile<SectionRecord>(fixture.dir / "DATARES.TMP").ReadAll(winter);
  ASSERT_EQ(winter.size(), 1u);
  winter[0].WaterFlow = 1200;
  winter[0].SomaDrop = 900;
  RecordFile<SectionRecord>(fixture.dir / "WINTCIRC.TMP").ReplaceAll(winter);

  JsonObject json = DriverJson("--winter 50", fixture, 0);
  RecordFile<SectionRecord>(fixture.dir / "WINTCIRC.TMP").ReadAll(winter);
  ASSERT_EQ(winter.size(), 1u);
  const SectionRecord& w = winter[0];
  EXPECT_EQ(w.WaterFlow, 1200.0f);
  EXPECT_GT(w.TotalDrop, 900.0f);
  EXPECT_EQ(w.DP, w.TotalDrop);
  EXPECT_EQ(w.AvaiPres, 0);
  EXPECT_FLOAT_EQ(w.PAR, 1.2f);
  EXPECT_EQ(json.Text("critical_circuit"), "  1-");
  EXPECT_NEAR(json.Number("pump_head_m"), w.TotalDrop / 1000, 1e-5);
  EXPECT_DOUBLE_EQ(json.Number("pump_flow_m3h"), 1.2);
}

// The limits are included, and the temperature is read with either decimal key, as a Greek
// desktop's keypad may give it.
TEST(FlumenCalcWinter, TheTemperatureLimitsAreIncludedAndEitherDecimalKeyIsRead) {
  const std::pair<const char*, float> cases[] = {{"30", 30.0f}, {"100", 100.0f}, {"62.5", 62.5f}, {"62,5", 62.5f}};
  for (const auto& [temperature, expected] : cases) {
    SCOPED_TRACE(temperature);
    WinterFixture fixture;
    DriverJson(std::string("--winter ") + temperature, fixture, 0);
    EXPECT_EQ(fixture.Sections("WINTCIRC.TMP").front().MeanTemp, expected);
  }
}

TEST(FlumenCalcWinter, ARefusedWinterRunExitsWithTwoSaysWhyAndChangesNothing) {
  using Spoil = std::function<void(WinterFixture&)>;
  auto winterFile = [](const std::function<void(std::vector<SectionRecord>&)>& change) -> Spoil {
    return [change](WinterFixture& f) {
      std::vector<SectionRecord> records = f.Sections("WINTCIRC.TMP");
      change(records);
      f.dir.WriteBytes("WINTCIRC.TMP", EncodeRecords(records));
    };
  };
  struct Case {
    const char* situation;
    std::string temperature;
    Spoil spoil;
    std::vector<int> codes;
    const char* named;  // in the first message, when not empty
  };
  const std::vector<Case> cases = {
      {"below 30 °C", "29.9", {}, {405}, ""},
      {"above 100 °C", "100.1", {}, {405}, ""},
      {"no summer results", "50",
       [](WinterFixture& f) {
         std::vector<SectionRecord> summer = f.Sections();
         for (SectionRecord& s : summer) s.PAR = s.DP = 0;
         f.dir.WriteBytes("DATARES.TMP", EncodeRecords(summer));
       },
       {403}, ""},
      {"an open study", "50",
       [](WinterFixture& f) {
         Fixture open(SmallOpen(), false);
         f.dir.WriteBytes("DATARES.TMP", open.dir.ReadBytes("DATARES.TMP"));
       },
       {0}, "Κλειστό"},
      {"no winter file", "50", [](WinterFixture& f) { std::filesystem::remove(f.dir / "WINTCIRC.TMP"); }, {0},
       "< WINTCIRC.TMP >"},
      {"a torn winter file", "50",
       [](WinterFixture& f) { f.dir.WriteBytes("WINTCIRC.TMP", f.dir.ReadBytes("WINTCIRC.TMP") + "xx"); }, {0},
       "< WINTCIRC.TMP >"},
      {"a winter flow that is not a number", "50",
       winterFile([](auto& r) { r[1].WaterFlow = std::numeric_limits<float>::quiet_NaN(); }), {0}, "< WINTCIRC.TMP >"},
      {"a winter file of other sizes", "50", winterFile([](auto& r) { r[3].InDiameter += 4; }), {0},
       "< WINTCIRC.TMP >"},
      {"a winter file of fewer sections", "50", winterFile([](auto& r) { r.pop_back(); }), {0}, "< WINTCIRC.TMP >"},
      {"a winter file without units", "50",
       winterFile([](auto& r) {
         for (SectionRecord& s : r) s.SomaDrop = 0;
       }),
       {0}, "< WINTCIRC.TMP >"},
      {"a unit without winter flow", "50", winterFile([](auto& r) { r[1].WaterFlow = 0; }), {0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    WinterFixture fixture;
    if (c.spoil) c.spoil(fixture);
    std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
    JsonObject json = DriverJson("--winter " + c.temperature, fixture, 2);
    EXPECT_EQ(json.codes(), c.codes);
    ASSERT_FALSE(json.texts().empty());
    if (*c.named) {
      EXPECT_NE(json.texts().front().find(c.named), std::string::npos) << json.texts().front();
    }
    EXPECT_EQ(FolderFiles(fixture.dir.path()), before);
  }
}

TEST(FlumenCalcWinter, UsageErrorsExitWithOne) {
  WinterFixture fixture;
  for (const std::string& arguments : {std::string("--winter ") + fixture.Quoted(), "--winter abc " + fixture.Quoted(),
                                       "--winter 50x " + fixture.Quoted(), "--winter nan " + fixture.Quoted(),
                                       "--winter 6,2,5 " + fixture.Quoted(), "--winter \"50 \" " + fixture.Quoted(),
                                       "--winter 50 --method A " + fixture.Quoted(),
                                       "--winter 50 --winter 60 " + fixture.Quoted()}) {
    SCOPED_TRACE(arguments);
    DriverRun run = Driver("--json " + arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(JsonObject(run.out).valid()) << run.out;
  }
}

// --- Winter results left shown ----------------------------------------------------------------

// The closed example calculated with its winter circuit, as `plain`; and as `shown` the same
// folder with the winter results shown as the winter form shows them: the study's own sections
// set aside as DATARES.SMR, a copy of the winter file in DATARES.TMP. A program ended then leaves
// `shown` so.
struct WinterViewLeft {
  WinterViewLeft() {
    namespace fs = std::filesystem;
    const fs::path example = fs::path(FLUMEN_DATA_OUT) / "PFILES" / "Thermansi-Katoikias";
    fs::copy_file(example.string() + ".PCK", plain / workfile::kSections);
    fs::copy_file(example.string() + ".LQD", plain / workfile::kLiquid);
    const std::string library = PipeLibraryFileName(Sections(plain).front().FileNumber);
    fs::copy_file(fs::path(FLUMEN_DATA_OUT) / library, plain / library);
    EXPECT_EQ(Driver(Quoted(plain)).exitCode, 0);
    // The winter form's file: every unit at 60 % of its flow and half its drop.
    std::vector<SectionRecord> winter = Sections(plain);
    for (SectionRecord& s : winter)
      if (s.SomaDrop != 0) {
        s.WaterFlow = std::round(0.6f * s.WaterFlow);
        s.SomaDrop /= 2;
      }
    EXPECT_EQ(RecordFile<SectionRecord>(plain / workfile::kWinter).ReplaceAll(winter), FileStatus::Ok);
    EXPECT_EQ(Driver("--winter 60 " + Quoted(plain)).exitCode, 0);

    for (const fs::directory_entry& file : fs::directory_iterator(plain.path()))
      fs::copy_file(file.path(), shown / file.path().filename());
    EXPECT_EQ(ShowWinterSections(shown.State()), FileStatus::Ok);
    EXPECT_EQ(shown.ReadBytes(workfile::kSummerSections), plain.ReadBytes(workfile::kSections));
    EXPECT_EQ(shown.ReadBytes(workfile::kSections), plain.ReadBytes(workfile::kWinter));
  }
  static std::vector<SectionRecord> Sections(const TempFolder& dir, const std::string& name = workfile::kSections) {
    std::vector<SectionRecord> records;
    RecordFile<SectionRecord>(dir / name).ReadAll(records);
    return records;
  }
  static std::string Quoted(const TempFolder& dir) { return "'" + dir.path().string() + "'"; }
  TempFolder plain, shown;
};

// flumen-calc takes the study from the sections set aside, as the program's start puts them back:
// the summer calculation gives the study's own results, which take DATARES.TMP and take the copy
// set aside with them, so the folder ends as the same study's calculated without the winter view;
// the winter circuit is the study's, and writes only the winter file.
TEST(FlumenCalcWinterViewLeft, TheStudysOwnSectionsAreCalculated) {
  struct Case {
    const char* road;
    std::string options;
    bool summer;
  };
  const Case cases[] = {{"the summer calculation", "", true}, {"the winter circuit", "--winter 60", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    WinterViewLeft f;
    const std::map<std::string, std::string> before = FolderFiles(f.shown.path());
    const DriverRun plain = Driver(c.options + " --json " + f.Quoted(f.plain));
    const DriverRun shown = Driver(c.options + " --json " + f.Quoted(f.shown));
    ASSERT_EQ(plain.exitCode, 0) << plain.out;
    EXPECT_EQ(shown.exitCode, 0) << shown.out;
    EXPECT_EQ(shown.out, plain.out);
    std::map<std::string, std::string> after = FolderFiles(f.shown.path());
    if (c.summer) {
      EXPECT_FALSE(after.count(workfile::kSummerSections));
      EXPECT_EQ(after, FolderFiles(f.plain.path()));
    } else {
      EXPECT_EQ(after[workfile::kWinter], f.plain.ReadBytes(workfile::kWinter));
      after.erase(workfile::kWinter);
      std::map<std::string, std::string> unchanged = before;
      unchanged.erase(workfile::kWinter);
      EXPECT_EQ(after, unchanged);
    }
  }
}

// What the study set aside holds is judged as the study: a refusal names DATARES.SMR, says what
// it says of DATARES.TMP otherwise, and leaves every file as it was; flumen-report refuses alike.
TEST(FlumenCalcWinterViewLeft, WhatTheSectionsSetAsideHoldIsRefusedNamingThemAndNothingChanges) {
  auto setAside = [](const std::function<void(std::vector<SectionRecord>&)>& change) {
    return testing::ChangeRecords<SectionRecord>(workfile::kSummerSections, change);
  };
  struct Case {
    const char* situation;
    std::string options;
    testing::FolderChange spoil;
    std::vector<int> codes;
    const char* says;
    bool reported;  // flumen-report refuses its data report so too
  };
  const std::vector<Case> cases = {
      {"a torn copy", "",
       [](const TempFolder& d) { d.WriteBytes(workfile::kSummerSections, d.ReadBytes(workfile::kSummerSections) + "xx"); },
       {0}, "< DATARES.SMR >", true},
      {"an empty copy", "", [](const TempFolder& d) { d.WriteBytes(workfile::kSummerSections, ""); }, {139},
       "ΔΕΝ υπάρχουν Δεδομένα", true},
      {"a folder at its name", "",
       [](const TempFolder& d) {
         std::filesystem::remove(d / workfile::kSummerSections);
         std::filesystem::create_directory(d / workfile::kSummerSections);
       },
       {0}, "< DATARES.SMR > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι Φάκελος", true},
      {"a length that is not a number", "",
       setAside([](auto& r) { r[2].Length = std::numeric_limits<float>::quiet_NaN(); }), {0}, "< DATARES.SMR >", true},
      {"a winter circuit of a study without summer results", "--winter 60", setAside([](auto& r) {
         for (SectionRecord& s : r) s.PAR = s.DP = 0;
       }),
       {403}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    WinterViewLeft f;
    c.spoil(f.shown);
    const std::map<std::string, std::string> before = FolderFiles(f.shown.path());
    const DriverRun run = Driver(c.options + " --json " + f.Quoted(f.shown));
    EXPECT_EQ(run.exitCode, 2) << run.out;
    JsonObject json(run.out);
    EXPECT_EQ(json.codes(), c.codes);
    ASSERT_FALSE(json.texts().empty());
    EXPECT_NE(json.texts().front().find(c.says), std::string::npos) << json.texts().front();
    EXPECT_EQ(FolderFiles(f.shown.path()), before);
    if (!c.reported) continue;
    TempFolder out;
    const DriverRun refused = ReportRun("--report data --xlsx '" + (out / "r.xlsx").string() + "' " + f.Quoted(f.shown));
    EXPECT_EQ(refused.exitCode, 2) << refused.out;
    EXPECT_NE(refused.out.find(c.says), std::string::npos) << refused.out;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    EXPECT_EQ(FolderFiles(f.shown.path()), before);
  }
}

// Every part of a workbook but the time it was written (docProps/core.xml), by name.
std::map<std::string, std::string> WorkbookParts(const std::filesystem::path& workbook) {
  std::map<std::string, std::string> parts;
  int error = 0;
  zip_t* archive = zip_open(workbook.c_str(), ZIP_RDONLY, &error);
  if (!archive) return parts;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        std::string(stat.name) == "docProps/core.xml")
      continue;
    std::string text(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!file || zip_fread(file, text.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) text = "unread";
    if (file) zip_fclose(file);
    parts[stat.name] = text;
  }
  zip_discard(archive);
  return parts;
}

// flumen-report reports the study set aside, as flumen-calc calculates it and the one test judges
// it: each report is the one of the same study without the winter view, and nothing changes.
TEST(FlumenReportWinterViewLeft, TheStudysOwnSectionsAreReported) {
  WinterViewLeft f;
  const std::map<std::string, std::string> before = FolderFiles(f.shown.path());
  for (const char* report : {"data", "results", "quantities"}) {
    SCOPED_TRACE(report);
    TempFolder out;
    const std::string options = std::string("--report ") + report + " --xlsx '";
    const DriverRun plain = ReportRun(options + (out / "plain.xlsx").string() + "' " + f.Quoted(f.plain));
    const DriverRun shown = ReportRun(options + (out / "shown.xlsx").string() + "' " + f.Quoted(f.shown));
    ASSERT_EQ(plain.exitCode, 0) << plain.out;
    EXPECT_EQ(shown.exitCode, 0) << shown.out;
    const std::map<std::string, std::string> parts = WorkbookParts(out / "plain.xlsx");
    ASSERT_FALSE(parts.empty());
    EXPECT_TRUE(WorkbookParts(out / "shown.xlsx") == parts);
  }
  EXPECT_EQ(FolderFiles(f.shown.path()), before);
}

// --- What both tools read, and the folder they work on ----------------------------------------

const std::string kCalc = FLUMEN_CALC;
std::string ReportArguments(const TempFolder& out, const Fixture& fixture) {
  return "--report data --xlsx '" + (out / "r.xlsx").string() + "' " + fixture.Quoted();
}

// What stands where the section or fluid file should be, when it is no file to read or holds
// nothing: both tools refuse it with exit 2, saying what it is, without waiting and without
// changing a file. A folder without a fluid file is a study of water.
TEST(ToolInputs, FilesThatAreNoFilesOrHoldNothingAreRefusedByBothToolsWithoutWaiting) {
  namespace fs = std::filesystem;
  auto fifo = [](const std::string& name) {
    return [name](const TempFolder& d) {
      fs::remove(d / name);
      ASSERT_EQ(::mkfifo((d / name).c_str(), 0644), 0);
    };
  };
  auto folder = [](const std::string& name) {
    return [name](const TempFolder& d) {
      fs::remove(d / name);
      fs::create_directory(d / name);
    };
  };
  auto zero = [](const std::string& name) {
    return [name](const TempFolder& d) {
      fs::remove(d / name);
      fs::create_symlink("/dev/zero", d / name);
    };
  };
  auto empty = [](const std::string& name) { return [name](const TempFolder& d) { d.WriteBytes(name, ""); }; };
  struct Case {
    const char* what;
    testing::FolderChange change;
    const char* says;
  };
  const Case cases[] = {
      {"no section file", [](const TempFolder& d) { fs::remove(d / "DATARES.TMP"); }, "ΔΕΝ υπάρχουν Δεδομένα"},
      {"an empty section file", empty("DATARES.TMP"), "ΔΕΝ υπάρχουν Δεδομένα"},
      {"a section file that is a FIFO", fifo("DATARES.TMP"), "< DATARES.TMP > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι αγωγός FIFO"},
      {"a section file that is a folder", folder("DATARES.TMP"), "< DATARES.TMP > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι Φάκελος"},
      {"a section file linked to /dev/zero", zero("DATARES.TMP"), "< DATARES.TMP > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι συσκευή"},
      {"an empty fluid file", empty("LIQUID.TMP"), "< LIQUID.TMP > είναι κενό"},
      {"a fluid file that is a FIFO", fifo("LIQUID.TMP"), "< LIQUID.TMP > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι αγωγός FIFO"},
      {"a fluid file linked to /dev/zero", zero("LIQUID.TMP"), "< LIQUID.TMP > ΔΕΝ είναι Αρχείο που διαβάζεται : είναι συσκευή"},
  };
  for (const Case& c : cases) {
    for (const bool report : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (report ? ", flumen-report" : ", flumen-calc"));
      Fixture fixture(SmallClosed(), true, /*withFluid=*/true);
      c.change(fixture.dir);
      const std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
      TempFolder out;
      const DriverRun run = report ? Tool(FLUMEN_REPORT, ReportArguments(out, fixture)) : Tool(kCalc, fixture.Quoted());
      EXPECT_EQ(run.exitCode, 2) << run.out;
      EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
      EXPECT_EQ(FolderFiles(fixture.dir.path()), before);
      EXPECT_TRUE(fs::is_empty(out.path()));
    }
  }
  // Without a fluid file, water.
  Fixture water(SmallClosed(), true);
  ASSERT_FALSE(fs::exists(water.dir / "LIQUID.TMP"));
  TempFolder out;
  EXPECT_EQ(Tool(FLUMEN_REPORT, ReportArguments(out, water)).exitCode, 0);
  EXPECT_EQ(Tool(kCalc, water.Quoted()).exitCode, 0);
}

// One program works on a program folder's files at a time: flumen-calc refuses a folder another
// holds, naming it and the holder, and changes nothing; flumen-report, which only reads, reports
// from it all the same. The holder gone, the folder is free again.
TEST(ToolInputs, OneProgramAtATimeWorksOnAProgramFolder) {
  for (const std::string& holder : {std::string("flumen"), kCalcProgramName}) {
    SCOPED_TRACE(holder);
    Fixture fixture(SmallClosed(), true);
    {
      InstanceLock running;
      ASSERT_EQ(running.Take(fixture.dir.path(), holder), InstanceLock::Outcome::Taken);
      const std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
      JsonObject json = DriverJson("", fixture, 1);
      ASSERT_EQ(json.texts().size(), 1u);
      const std::string& said = json.texts().front();
      EXPECT_NE(said.find("< " + fixture.dir.path().string() + " >"), std::string::npos) << said;
      EXPECT_NE(said.find(holder == "flumen" ? "< Rheoflux >" : "< flumen-calc >"), std::string::npos) << said;
      EXPECT_NE(said.find("διεργασία " + std::to_string(::getpid())), std::string::npos) << said;
      EXPECT_EQ(FolderFiles(fixture.dir.path()), before);
      TempFolder out;
      EXPECT_EQ(Tool(FLUMEN_REPORT, ReportArguments(out, fixture)).exitCode, 0);
    }
    EXPECT_EQ(Driver(fixture.Quoted()).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(fixture.dir / "flumen.lock"));
  }
  // A holder's lock file on which no lock is seen (as Qt keeps its own when its file lock is
  // refused) holds the folder all the same while the process it names runs as that program.
  Fixture fixture(SmallClosed(), true);
  fixture.dir.WriteBytes("flumen.lock", testing::LockLines(::getpid(), testing::ThisProgram()));
  const std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
  JsonObject json = DriverJson("", fixture, 1);
  ASSERT_EQ(json.texts().size(), 1u);
  EXPECT_NE(json.texts().front().find("διεργασία " + std::to_string(::getpid())), std::string::npos);
  EXPECT_EQ(FolderFiles(fixture.dir.path()), before);
}

// A program run by the shell as another user (nobody), for what that user's rights allow; empty
// when this process cannot run one (only root can).
std::string AsAnotherUser(const std::string& program) {
  if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0) return "";
  return "setpriv --reuid=65534 --regid=65534 --clear-groups " + program;
}

// A lock file naming a process number the system has since given to another user's process, whose
// program this user cannot read: flumen-calc takes it over, as the program does, when that user
// did not make the file; root's file, naming root's process, holds the folder.
TEST(ToolInputs, ALockNamingAnotherUsersProcessIsTakenOverUnlessThatUserMadeIt) {
  const std::string calc = AsAnotherUser(kCalc);
  if (calc.empty()) GTEST_SKIP() << "needs root and setpriv, to run as another user";
  namespace fs = std::filesystem;
  for (const uid_t owner : {uid_t(65534), uid_t(0)}) {
    SCOPED_TRACE(owner == 0 ? "root's lock file" : "the lock file of the user who calculates");
    Fixture fixture(SmallClosed(), true);
    fs::permissions(fixture.dir.path(), fs::perms::all);
    fixture.dir.WriteBytes("flumen.lock", testing::LockLines(::getpid(), kCalcProgramName));
    ASSERT_EQ(::chown((fixture.dir / "flumen.lock").c_str(), owner, owner), 0);
    const std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
    const DriverRun run = Tool(calc, fixture.Quoted());
    if (owner == 0) {
      EXPECT_EQ(run.exitCode, 1) << run.out;
      EXPECT_NE(run.out.find("διεργασία " + std::to_string(::getpid())), std::string::npos) << run.out;
      EXPECT_EQ(FolderFiles(fixture.dir.path()), before);
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.out;
      EXPECT_FALSE(fs::exists(fixture.dir / "flumen.lock"));
    }
  }
}

// A folder this user may not read is named by both tools, in Greek, as a file error: never taken
// for a working file there that is no file.
TEST(ToolInputs, AFolderTheUserMayNotReadIsNamed) {
  const std::string calc = AsAnotherUser(kCalc), report = AsAnotherUser(FLUMEN_REPORT);
  if (calc.empty()) GTEST_SKIP() << "needs root and setpriv, to run as another user";
  namespace fs = std::filesystem;
  const fs::perms searchOnly = fs::perms::owner_all | fs::perms::others_exec;
  const fs::perms listOnly = fs::perms::owner_all | fs::perms::others_read;
  for (const fs::perms rights : {fs::perms::owner_all, searchOnly, listOnly}) {
    Fixture fixture(SmallClosed(), true);
    TempFolder out;
    fs::permissions(out.path(), fs::perms::all);
    fs::permissions(fixture.dir.path(), rights);
    const std::string said = "!! Ο Φάκελος < " + fixture.dir.path().string() + " > ΔΕΝ μπορεί να διαβαστεί";
    for (const DriverRun& run : {Tool(calc, fixture.Quoted()), Tool(report, ReportArguments(out, fixture))}) {
      EXPECT_EQ(run.exitCode, 1) << run.out;
      EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
      EXPECT_EQ(testing::LatinWords(run.out, {fixture.dir.path().string(), "flumen-calc", "flumen-report"}),
                std::vector<std::string>{})
          << run.out;
    }
  }
}

// A program run by a user whom a folder's missing write rights stop: this user, or when it is root
// (whom they never stop) another one; empty when neither can be.
std::string StoppedByRights(const std::string& program) { return ::geteuid() == 0 ? AsAnotherUser(program) : program; }

// What the tools say when they cannot write: the cause (a folder missing, no folder, a folder at
// the file's name, no write rights) and "the previous content remains" only where a file was.
TEST(ToolMessages, AFileThatCannotBeWrittenIsToldWhy) {
  namespace fs = std::filesystem;
  const std::string remains = "το προηγούμενο περιεχόμενό του παραμένει";
  Fixture fixture(SmallClosed(), true);
  fs::permissions(fixture.dir.path(), fs::perms::all);
  struct Case {
    const char* what;
    std::string output;  // given to flumen-report as --xlsx or --pdf
    std::string says;
  };
  TempFolder out;
  fs::permissions(out.path(), fs::perms::all);
  out.WriteBytes("a-file", "not a folder");
  const std::string o = out.path().string();
  const Case cases[] = {
      {"a folder that is not there", o + "/none/r.xlsx",
       "< " + o + "/none/r.xlsx > ΔΕΝ μπορεί να γραφτεί, διότι ο Φάκελος < " + o + "/none > ΔΕΝ υπάρχει !!"},
      {"a file where the folder should be", o + "/a-file/r.pdf",
       "< " + o + "/a-file/r.pdf > ΔΕΝ μπορεί να γραφτεί, διότι το < " + o + "/a-file > ΔΕΝ είναι Φάκελος !!"},
      {"a folder as the workbook", o, o + " : !! Είναι Φάκελος, ΟΧΙ Αρχείο"},
      {"a folder as the PDF", o + "/", o + "/ : !! Είναι Φάκελος, ΟΧΙ Αρχείο"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string option = c.output.ends_with(".xlsx") || c.output == o ? "--xlsx" : "--pdf";
    const DriverRun run = ReportRun("--report data " + option + " '" + c.output + "' " + fixture.Quoted());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(remains), std::string::npos) << run.out;
  }

  // flumen-calc: a folder where a result file goes.
  {
    Fixture calc(SmallClosed(), true, /*withFluid=*/true);
    fs::create_directory(calc.dir / "STATIST.TMP");
    const std::map<std::string, std::string> before = FolderFiles(calc.dir.path());
    const DriverRun run = Tool(kCalc, calc.Quoted());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("< STATIST.TMP > ΔΕΝ μπορεί να γραφτεί, διότι στη θέση του υπάρχει Φάκελος !!"), std::string::npos)
        << run.out;
    std::map<std::string, std::string> after = FolderFiles(calc.dir.path());
    after.erase("SectionsFlows.txt");
    EXPECT_EQ(after, before);
  }

  // A folder this user may not write in: a new workbook and one written there before.
  const std::string report = StoppedByRights(FLUMEN_REPORT);
  if (report.empty()) GTEST_SKIP() << "root needs setpriv to run as a user whom rights stop";
  ASSERT_EQ(ReportRun("--report data --xlsx '" + o + "/before.xlsx' " + fixture.Quoted()).exitCode, 0);
  fs::permissions(out.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  for (const std::string name : {"new.xlsx", "before.xlsx"}) {
    SCOPED_TRACE(name);
    const DriverRun run = Tool("env LC_ALL=C " + report, "--report data --xlsx '" + o + "/" + name + "' " + fixture.Quoted());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const std::string said = "< " + o + "/" + name + " > ΔΕΝ μπορεί να γραφτεί, διότι ΔΕΝ έχετε δικαίωμα εγγραφής στον Φάκελο < " +
                             o + " >" + (name == "new.xlsx" ? " !!" : " : " + remains + " !!");
    EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
  }
  EXPECT_FALSE(fs::exists(out / "new.xlsx"));
}

// A program folder this user may not write in is said to be one, whatever lock file stands there:
// none, one left by a process that ended, one left without its lines. flumen-calc changes nothing.
TEST(ToolMessages, AFolderThatCannotBeWrittenIsNamedWhateverLockFileStandsInIt) {
  namespace fs = std::filesystem;
  const std::string calc = StoppedByRights(kCalc);
  if (calc.empty()) GTEST_SKIP() << "root needs setpriv to run as a user whom rights stop";
  const std::map<std::string, std::string> locks = {
      {"no lock file", ""},
      {"a lock an ended calculation left", testing::LockLines(999999, kCalcProgramName)},
      {"a lock left without its lines", "-"}};
  for (const auto& [what, lines] : locks) {
    SCOPED_TRACE(what);
    Fixture fixture(SmallClosed(), true);
    if (!lines.empty()) {
      fixture.dir.WriteBytes("flumen.lock", lines == "-" ? "" : lines);
      fs::last_write_time(fixture.dir / "flumen.lock", fs::file_time_type::clock::now() - std::chrono::minutes(1));
      fs::permissions(fixture.dir / "flumen.lock", fs::perms::all);
    }
    fs::permissions(fixture.dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() != 0) fs::permissions(fixture.dir.path(), fs::perms::owner_write, fs::perm_options::remove);
    const std::map<std::string, std::string> before = FolderFiles(fixture.dir.path());
    const DriverRun run = Tool(calc, fixture.Quoted());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("ΔΕΝ έχετε δικαίωμα εγγραφής στον Φάκελο < " + fixture.dir.path().string() + " >"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("εργάζεται"), std::string::npos) << run.out;
    EXPECT_EQ(FolderFiles(fixture.dir.path()), before);
  }
}

// A usage error names the argument at fault, then the usage.
TEST(ToolMessages, AUsageErrorNamesTheArgumentAtFault) {
  Fixture fixture(SmallClosed(), true);
  const std::string folder = fixture.Quoted(), output = "--xlsx '" + (fixture.dir / "r.xlsx").string() + "' ";
  struct Case {
    bool report;
    std::string arguments;
    std::string says;
  };
  const Case cases[] = {
      {false, "--method C " + folder, "!! Η τιμή < C > της επιλογής < --method > ΔΕΝ είναι αποδεκτή : A ή B !!"},
      {false, "--winter abc " + folder, "!! Η τιμή < abc > της επιλογής < --winter > ΔΕΝ είναι αποδεκτή"},
      {false, "--verbose " + folder, "!! Άγνωστη επιλογή < --verbose > !!"},
      {false, folder + " extra", "!! Περιττό όρισμα < extra > : ο ΦΑΚΕΛΟΣ δόθηκε ήδη"},
      {false, folder + " --method", "!! Λείπει η τιμή της επιλογής < --method > !!"},
      {false, "--winter 50 --method A " + folder, "!! Οι επιλογές < --winter > και < --method > ΔΕΝ δίνονται μαζί !!"},
      {false, "--json", "!! ΔΕΝ δόθηκε ο ΦΑΚΕΛΟΣ της Μελέτης !!"},
      {true, "--report bogus " + output + folder,
       "!! Η τιμή < bogus > της επιλογής < --report > ΔΕΝ είναι αποδεκτή : data, results ή quantities !!"},
      {true, "--report data --csv x " + output + folder, "!! Άγνωστη επιλογή < --csv > !!"},
      {true, "--report data " + output + folder + " extra", "!! Περιττό όρισμα < extra >"},
      {true, "--report data " + folder, "!! ΔΕΝ δόθηκε Αρχείο για την Αναφορά"},
      {true, output + folder, "!! ΔΕΝ δόθηκε ποια Αναφορά γράφεται"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const DriverRun run = c.report ? ReportRun(c.arguments) : Tool(kCalc, c.arguments);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const std::string tool = c.report ? "flumen-report: " : "flumen-calc: ";
    EXPECT_NE(run.out.find(tool + c.says), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("χρήση : "), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(fixture.dir / "r.xlsx"));
  }
}

// A repeated calculation answers question 190 with its results: the question comes first.
TEST(ToolMessages, TheQuestionARunAnswersComesBeforeItsResults) {
  Fixture fixture(SmallClosed(), true);
  ASSERT_EQ(Driver(fixture.Quoted()).exitCode, 0);
  const DriverRun again = Driver(fixture.Quoted());
  ASSERT_EQ(again.exitCode, 0);
  const size_t question = again.out.find("!! Εχουν - ήδη - γίνει Υπολογισμοί !!"), table = again.out.find("α/α");
  ASSERT_NE(question, std::string::npos) << again.out;
  ASSERT_NE(table, std::string::npos) << again.out;
  EXPECT_LT(question, table) << again.out;
  EXPECT_NE(again.out.find("Παροχή Αντλίας : "), std::string::npos);
}

// A report run that was ended left its scratch file beside its output: the next run in that
// folder removes it, and no file of anyone else's.
TEST(ToolInputs, AReportRemovesTheScratchFileAnEndedRunLeftBesideItsOutput) {
  Fixture fixture(SmallClosed(), true);
  TempFolder out;
  const std::map<std::string, std::string> others = {{".flumen-old-a1b2c3d4e5f6", "a kept copy"},
                                                     {"notes.flumen-new-a1b2c3d4e5f6", "the user's"}};
  for (const auto& [name, bytes] : others) out.WriteBytes(name, bytes);
  out.WriteBytes(".flumen-new-a1b2c3d4e5f6", "half a workbook");
  ASSERT_EQ(Tool(FLUMEN_REPORT, ReportArguments(out, fixture)).exitCode, 0);
  std::map<std::string, std::string> left = FolderFiles(out.path());
  EXPECT_EQ(left.erase("r.xlsx"), 1u);
  EXPECT_EQ(left, others);
}

// A section's name holding control characters (an escape that would reset the terminal, a bell,
// a carriage return) is printed with those replaced.
TEST(ToolInputs, ControlCharactersOfANameNeverReachTheTerminal) {
  NetworkBuilder net;
  net.Add("ANT", "1", 5);
  net.Unit(net.Add("1", "\x1b" "c", 3), 400, 1500);
  net.Add("\x1b" "c", "\a\r", 6);
  net.Add("\a\r", "ANT", 5);
  Fixture fixture(net, true);
  const DriverRun table = Driver(fixture.Quoted());
  ASSERT_EQ(table.exitCode, 0) << table.out;
  for (const char control : {'\x1b', '\a', '\r'}) EXPECT_EQ(table.out.find(control), std::string::npos);
  EXPECT_NE(table.out.find("1/\xEF\xBF\xBD" "c"), std::string::npos) << table.out;
}

}  // namespace
}  // namespace flumen
