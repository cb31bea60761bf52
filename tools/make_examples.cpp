// Build-time tool: the two example studies shipped in the folder of study files, a closed
// heating circuit and an open water-supply network, calculated and saved as study file sets.
//   flumen-make-examples LIBRARY_FOLDER OUTPUT_FOLDER
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/fluid_library.h"
#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/records.h"
#include "common/sections.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/work_files.h"
#include "tools/headless_calculation.h"

namespace {

using namespace flumen;
namespace fs = std::filesystem;

struct Example {
  std::string fileName;  // in the folder of study files
  std::string title;
  bool closed = true;
  int pipeLibrary = 1;
  float meanTemperature = 0;  // °C
  float meanVelocity = 0;     // m/s
  std::vector<SectionRecord> sections;
};

SectionRecord Pipe(const std::string& first, const std::string& second, float length, float elbows, int valves,
                   int straightTees, int branchTees) {
  SectionRecord s;
  s.Name = MakeSectionName(first, second);
  s.Length = length;
  s.AnglePOP = elbows;
  s.GateValve = static_cast<int16_t>(valves);
  s.DieTee = static_cast<int16_t>(straightTees);
  s.DiaTee = static_cast<int16_t>(branchTees);
  return s;
}

// A two-storey house heated by radiators: a supply and a return riser from the boiler room,
// on each floor a supply branch along the radiators and a return branch back, two-pipe.
Example HeatingExample() {
  Example e;
  e.fileName = "Thermansi-Katoikias.PCK";
  e.title = "Παράδειγμα : Θέρμανση Διώροφης Κατοικίας με Θερμαντικά Σώματα";
  e.closed = true;
  e.pipeLibrary = 1;  // steel tubes, medium series
  e.meanTemperature = 70;
  e.meanVelocity = 0.6f;
  // Radiator flows, l/h (output in W / (1.163 · 10 K) for a 10 K drop), by floor.
  const float flows[2][5] = {{155, 215, 260, 130, 185}, {140, 200, 240, 120, 170}};
  const float radiatorDrop = 1200;  // mm w.g.: radiator with its thermostatic valve
  std::vector<SectionRecord>& s = e.sections;
  int node = 0;
  auto next = [&] { return std::to_string(++node); };
  std::string supplyBelow = "ANT", returnBelow = "ANT";
  int boilerSection = 0;
  for (int floor = 0; floor < 2; ++floor) {
    std::string supply = next(), ret = next();
    s.push_back(Pipe(supplyBelow, supply, floor == 0 ? 8.0f : 3.2f, floor == 0 ? 4 : 1, floor == 0 ? 2 : 0, 1, 0));
    s.push_back(Pipe(ret, returnBelow, floor == 0 ? 8.0f : 3.2f, floor == 0 ? 4 : 1, floor == 0 ? 2 : 0, 1, 0));
    if (floor == 0) {
      boilerSection = static_cast<int>(s.size());  // the boiler sits on the return into the pump
      s.back().CheckValve = 1;
    }
    std::string from = supply, back = ret;
    for (int r = 0; r < 5; ++r) {
      std::string a = next(), b = next();
      s.push_back(Pipe(from, a, 3.5f + r, 2, 0, 1, r == 0 ? 1 : 0));
      SectionRecord unit = Pipe(a, b, 1.5f, 2, 1, 0, 1);
      unit.StrSwitch = 1;
      unit.WaterFlow = flows[floor][r];
      unit.SomaDrop = radiatorDrop;
      s.push_back(unit);
      s.push_back(Pipe(b, back, 3.5f + r, 2, 0, 1, r == 0 ? 1 : 0));
      from = a;
      back = b;
    }
    supplyBelow = supply;
    returnBelow = ret;
  }
  for (size_t i = 0; i < s.size(); ++i) {
    s[i].BurChil = static_cast<int16_t>(boilerSection);
    s[i].Auxi = static_cast<int16_t>(static_cast<int>(i) + 1 == boilerSection ? (boilerSection == 1 ? 1 : 2) : 0);
  }
  return e;
}

// The cold-water supply of a three-storey building: a riser from the pump and on every floor a
// branch to a kitchen and a bathroom; section codes are the section numbers.
Example WaterSupplyExample() {
  Example e;
  e.fileName = "Ydreusi-Polykatoikias.PCA";
  e.title = "Παράδειγμα : Ύδρευση Τριώροφου Κτιρίου (Κρύο Νερό)";
  e.closed = false;
  e.pipeLibrary = 10;  // PP-R PN16
  e.meanTemperature = 15;
  e.meanVelocity = 1.0f;
  struct Outlet {
    float flow;      // l/h
    float pressure;  // flow pressure, m w.g.
  };
  const Outlet sink{300, 5}, basin{250, 5}, shower{540, 5}, cistern{360, 5}, washer{540, 5};
  std::vector<SectionRecord>& s = e.sections;
  auto add = [&](int feeder, float length, float elbows, int valves) {
    int number = static_cast<int>(s.size()) + 1;
    s.push_back(Pipe(std::to_string(number), feeder == 0 ? "ANT" : std::to_string(feeder), length, elbows, valves, 0,
                     feeder == 0 ? 0 : 1));
    return number;
  };
  auto outlet = [&](int feeder, const Outlet& o, float height) {
    SectionRecord& r = s[add(feeder, 1.5f, 2, 1) - 1];
    r.WaterFlow = o.flow;
    r.SomaDrop = o.pressure;
    r.HeightDiff = height;
  };
  const int floors = 3;
  int riser = 0;
  for (int floor = 1; floor <= floors; ++floor) {
    riser = add(riser, floor == 1 ? 6.0f : 3.0f, floor == 1 ? 3 : 0, floor == 1 ? 2 : 0);
    float height = 3.0f * floor + 1.0f;  // m above the pump
    // Below the top floor the riser feeds the flat and the riser above; at the top the riser
    // itself is the flat's pipe (a section with one follower would be a needless name change).
    int flat = floor == floors ? riser : add(riser, 2.0f, 1, 1);
    int kitchen = add(flat, 5.0f, 2, 0);
    outlet(kitchen, sink, height);
    outlet(kitchen, washer, height - 0.5f);
    int bathroom = add(flat, 4.0f, 2, 0);
    outlet(bathroom, basin, height);
    outlet(bathroom, shower, height + 1.0f);
    outlet(bathroom, cistern, height - 0.3f);
  }
  return e;
}

void StampStudyValues(Example& e) {
  int units = 0;
  for (const SectionRecord& s : e.sections) units += s.SomaDrop != 0;
  for (size_t i = 0; i < e.sections.size(); ++i) {
    SectionRecord& s = e.sections[i];
    s.RecordNumber = s.SectionNo = static_cast<int16_t>(i + 1);
    s.Thema = e.title;
    s.KLEIS = e.closed ? -1 : 0;
    s.ANOIK = e.closed ? 0 : -1;
    s.FileNumber = static_cast<int16_t>(e.pipeLibrary);
    s.MeanTemp = e.meanTemperature;
    s.MeanVel = e.meanVelocity;
    s.TOT = static_cast<int16_t>(e.sections.size());
    s.Outlets = static_cast<int16_t>(units);
  }
}

// Writes the working files into a folder of their own, calculates them and saves the set.
bool BuildExample(Example e, const fs::path& libraries, const fs::path& studies) {
  fs::path work = fs::temp_directory_path() / ("flumen-example-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  for (const auto& entry : fs::directory_iterator(libraries))
    if (PipeLibraryNumber(entry.path().filename().string()) > 0) fs::copy_file(entry.path(), work / entry.path().filename());
  StampStudyValues(e);
  std::vector<SectionRecord> units;
  for (const SectionRecord& s : e.sections)
    if (s.SomaDrop != 0) units.push_back(s);
  bool ok = RecordFile<SectionRecord>(work / workfile::kSections).ReplaceAll(e.sections) == FileStatus::Ok &&
            RecordFile<SectionRecord>(work / workfile::kUnits).ReplaceAll(units) == FileStatus::Ok &&
            RecordFile<LiquidRecord>(work / workfile::kLiquid).ReplaceAll({WaterRecord()}) == FileStatus::Ok;

  StudyState state;
  state.ProgramFolder = work.string() + "/";
  state.DecimalChar = '.';
  state.ThousandsChar = ',';
  state.IsClosedSystem = e.closed;
  state.IsOpenSystem = !e.closed;
  std::string messages;
  PlainTextPresenter presenter([&](std::string_view text) { messages += text; }, MessageReply::Yes);
  ok = ok && CalculateWorkingStudy(state, presenter, /*methodA=*/true) == HeadlessOutcome::Written;
  if (ok) {
    state.StudyPath = (studies / e.fileName).string();
    StudyFileUi noWindows;
    ok = SaveStudyFiles(state, presenter, noWindows);
  }
  if (!ok) std::cerr << "flumen-make-examples: " << e.fileName << " could not be built:\n" << messages;
  fs::remove_all(work);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: flumen-make-examples LIBRARY_FOLDER OUTPUT_FOLDER\n";
    return 1;
  }
  fs::path studies = fs::path(argv[2]);
  fs::create_directories(studies);
  bool ok = BuildExample(HeatingExample(), argv[1], studies) && BuildExample(WaterSupplyExample(), argv[1], studies);
  return ok ? 0 : 1;
}
