// What a study file brings into a calculation: Greek node codes work as Latin ones, values no
// calculation can use are refused before one is made, and no result that is not a number is
// ever written.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "calc_study.h"
#include "common/fluid_library.h"
#include "engine/calc_faults.h"
#include "engine/dispatcher.h"

namespace flumen {
namespace {

using testing::CalcStudy;
using testing::GeneratedClosedNetwork;

// The network with every digit of its node codes replaced by a letter of the alphabet given.
std::vector<SectionRecord> Renamed(std::vector<SectionRecord> sections, const std::vector<std::string>& letters) {
  // Expects codes made of digits alone, since each character serves as an index into the letters.
  // With the Greek list, 102 becomes "ΒΑΓ". The letters are strings because a Greek letter takes
  // more than one byte in UTF-8.
  auto rename = [&](const std::string& code) {
    // The pump's code has a fixed meaning, so it must survive the renaming or the circuits would
    // lose their start and end.
    if (code == kPumpCode) return code;
    std::string out;
    for (char digit : code) out += letters[static_cast<size_t>(digit - '0')];
    return out;
  };
  // Both codes of a name go through the same one-to-one mapping, so sections that met at a node
  // still meet there.
  for (SectionRecord& s : sections) s.Name = MakeSectionName(rename(FirstSectionCode(s.Name)), rename(SecondSectionCode(s.Name)));
  return sections;
}

std::map<std::string, std::string> ResultFiles(const CalcStudy& study) {
  std::map<std::string, std::string> files;
  // Raw bytes are kept, so the comparison also covers parts of the files that a record reader
  // might overlook.
  for (const char* name : {"STATIST.TMP", "SEQUENT.TMP"}) files[name] = study.dir.ReadBytes(name);
  return files;
}

TEST(GreekNodeCodes, AStudyCalculatesExactlyAsItsLatinTwin) {
  const std::vector<std::string> greek = {"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ"};
  const std::vector<std::string> latin = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  std::vector<SectionRecord> network = GeneratedClosedNetwork(300);
  CalcStudy inGreek(true), inLatin(true);
  inGreek.Write(Renamed(network, greek));
  inLatin.Write(Renamed(network, latin));
  // Three-letter codes are there, so a code that lost a letter would show.
  std::vector<SectionRecord> stored = inGreek.Sections();
  ASSERT_TRUE(std::any_of(stored.begin(), stored.end(),
                          [](const SectionRecord& r) { return SecondSectionCode(r.Name) == "ΒΑΓ"; }));

  inGreek.Calculate();
  inLatin.Calculate();
  // The first message shown is printed on failure, with a check for an empty list before it is
  // indexed.
  ASSERT_EQ(inLatin.ui.resultsShown, 1) << (inLatin.presenter.shown.empty() ? "" : inLatin.presenter.shown[0].text);
  ASSERT_EQ(inGreek.ui.resultsShown, 1) << (inGreek.presenter.shown.empty() ? "" : inGreek.presenter.shown[0].text);
  std::vector<SectionRecord> greekResults = inGreek.Sections(), latinResults = inLatin.Sections();
  ASSERT_EQ(greekResults.size(), latinResults.size());
  for (size_t i = 0; i < greekResults.size(); ++i) {
    // The name is the one field allowed to differ, so it is made equal before the whole records
    // are compared.
    greekResults[i].Name = latinResults[i].Name;
    EXPECT_EQ(greekResults[i], latinResults[i]) << "section " << i + 1;
  }
  // Equal bytes also mean that no node letters have found their way into these two files.
  EXPECT_EQ(ResultFiles(inGreek), ResultFiles(inLatin));
  EXPECT_EQ(inGreek.state.CriticalCircuit, inLatin.state.CriticalCircuit);
  EXPECT_EQ(inGreek.state.PumpHeadMM, inLatin.state.PumpHeadMM);
}

TEST(CalculationInputs, TheCalculateCommandRefusesValuesItCannotUseAndChangesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    // Runs after a sound study has been written, so the spoiled value is the sole reason for a
    // refusal.
    std::function<void(CalcStudy&)> spoil;
    const char* named;  // the file and the record the message names
  };
  const Case cases[] = {
      {"a unit drop that is not a number",
       [&](CalcStudy& s) {
         std::vector<SectionRecord> units;
         RecordFile<SectionRecord>(s.state.WorkFile(workfile::kUnits)).ReadAll(units);
         // Spoils the stored unit file and leaves the section records alone; the message must
         // therefore name the unit file.
         units[1].SomaDrop = nan;
         RecordFile<SectionRecord>(s.state.WorkFile(workfile::kUnits)).ReplaceAll(units);
       },
       "< SOMATA.TMP >"},
      {"a fluid of its own without viscosity",
       [](CalcStudy& s) {
         LiquidRecord glycol = DefaultFluids()[1];
         glycol.Viscosity = 0;
         StudyFluid(s.state).ReplaceAll({glycol});
         // The state must name the same fluid as the file, with the blanks around the stored name
         // removed.
         s.state.LiquidName = TrimBlanks(glycol.FluidName);
       },
       "< LIQUID.TMP >"},
      {"a pipe size of infinite bore",
       [](CalcStudy& s) {
         std::vector<TubeRecord> pipes = testing::SteelPipeTable();
         // Infinity is refused as well as NaN, though it would pass a plain test for a positive
         // bore.
         pipes[3].InnerDiam = std::numeric_limits<float>::infinity();
         PipeTableFile(s.state.WorkFile("0001.ftb")).ReplaceAll(pipes);
       },
       "< 0001.ftb >"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CalcStudy s(true);
    s.Write(testing::SmallClosed());
    c.spoil(s);
    // Taken after the spoiling, so that change does not count. Keyed by file name, the map also
    // reveals a file that the command created or deleted.
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.path()))
      before[entry.path().filename().string()] = s.dir.ReadBytes(entry.path().filename().string());

    s.Calculate();
    EXPECT_EQ(s.ui.resultsShown, 0);
    // Exactly one message: the command stops at the refusal and adds no second complaint.
    ASSERT_EQ(s.presenter.shown.size(), 1u);
    EXPECT_NE(s.presenter.shown[0].text.find(c.named), std::string::npos) << s.presenter.shown[0].text;
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.path()))
      after[entry.path().filename().string()] = s.dir.ReadBytes(entry.path().filename().string());
    EXPECT_EQ(after, before);
  }
}

TEST(CalculationResults, NoneThatIsNotANumberIsWrittenTheRunStopsAsAFault) {
  CalcStudy s(true);
  s.Write(testing::SmallClosed());
  CalcWorkspace workspace = s.Workspace();
  // The bytes on disk before the attempt, against which both refused saves below are compared.
  const std::string sections = s.dir.ReadBytes("DATARES.TMP");
  workspace.sections[2].TotalDrop = std::numeric_limits<float>::infinity();
  // Marks the sections as changed, so an untouched file afterwards shows a refusal and not merely
  // that there was nothing to save.
  workspace.sectionsChanged = true;
  s.state.CriticalCircuit = "  1-";

  EXPECT_FALSE(SaveCalculationResults(s.state, s.presenter, workspace));
  EXPECT_EQ(s.state.StatusCode, status::kCalcFault);
  // Must be an ASSERT, because calling back() on an empty list is undefined.
  ASSERT_FALSE(s.presenter.shown.empty());
  EXPECT_EQ(s.presenter.shown.back().title, kCalcStopTitle);
  EXPECT_EQ(s.dir.ReadBytes("DATARES.TMP"), sections);
  // The check has to come before the first write: neither the sections nor the sequence file may
  // be left half of a failed run.
  EXPECT_FALSE(std::filesystem::exists(s.dir / "SEQUENT.TMP"));

  // A pump head that is not a number stops it the same way.
  workspace.sections[2].TotalDrop = 10;
  // The drop is finite again, so the pump head alone must cause this second refusal.
  s.state.PumpHead = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(SaveCalculationResults(s.state, s.presenter, workspace));
  EXPECT_EQ(s.dir.ReadBytes("DATARES.TMP"), sections);
}

}  // namespace
}  // namespace flumen
