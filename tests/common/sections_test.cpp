// Stamping the general data, summing the terminal flow, deleting the working files and the
// new-study reset.
#include <gtest/gtest.h>

#include <functional>

#include "common/fluid_library.h"
#include "common/new_study.h"
#include "common/sections.h"
#include "common/working_study.h"
#include "common/work_files.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::Section;
using testing::TempFolder;

// Fills the fields a calculation writes, from PAR to AvaiPres, and then some that are not results.
// The stamping test runs stored and expected records through this one function, so a field set
// here but cleared by neither side still has to match.
SectionRecord WithResults(SectionRecord r) {
  r.PAR = 4.2f;
  r.DP = 3500;
  r.NomiDiam = "DN20";
  r.Velocity = 0.6f;
  r.Area = 0.0003f;
  r.InDiameter = -21.7f;
  r.Reynolds = 12000;
  r.Lamda = 0.03f;
  r.FrictionRate = 25;
  r.TotalDrop = 300;
  r.AvaiPres = -50;
  // From here to AnglePOP the values have to survive a stamping: the expected record in the test
  // below leaves them as set here.
  r.INILAMDA = 2;
  r.Auxi = 1;
  r.SomaDrop = 1200;
  r.GateValve = 2;
  r.AnglePOP = 1.5f;
  return r;
}

// A code is its field of the name as stored (seven characters, padded) without blanks, Latin or
// Greek, whether the reader dropped the name's trailing blanks or not.
TEST(SectionCodes, AreTheFieldsOfTheStoredNameWithoutTheirBlanks) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
  };
  // The fields are three characters, the slash and three characters. So "123/4567" gives "456",
  // its eighth character being beyond the stored name, and "12" has no second code. Only blanks
  // around a code go: "1 2" keeps the one inside. The Greek names hold letters of two bytes in
  // UTF-8, which a split by bytes would cut at the wrong place.
  for (Case c : {Case{"  1/2  ", "1", "2"}, Case{"  1/2", "1", "2"}, Case{" 14/ANT", "14", "ANT"}, Case{"", "", ""},
                 Case{"1", "1", ""}, Case{"12", "12", ""}, Case{"1 2/3 4", "1 2", "3 4"}, Case{"123/4567", "123", "456"},
                 Case{"  Β/ANT", "Β", "ANT"}, Case{"ΑΒΓ/ΕΖ", "ΑΒΓ", "ΕΖ"}, Case{" Κ1/Λ", "Κ1", "Λ"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstSectionCode(c.name), c.first);
    EXPECT_EQ(SecondSectionCode(c.name), c.second);
  }
}

// A name as stored: seven characters, cut or padded with blanks on the right, a Greek letter one.
TEST(SectionCodes, ANameIsStoredInSevenCharacters) {
  struct Case {
    const char* name;
    const char* stored;
  };
  // "123/4567" loses its last digit and "Β/Γ" gains four blanks. "  Β/ANT" is already seven
  // characters though eight bytes long, so it must come back uncut.
  for (Case c : {Case{"", "       "}, Case{"1", "1      "}, Case{"  1/2", "  1/2  "}, Case{"ANT/1 ", "ANT/1  "},
                 Case{"123/456", "123/456"}, Case{"123/4567", "123/456"}, Case{"  Β/ANT", "  Β/ANT"},
                 Case{"Β/Γ", "Β/Γ    "}, Case{"ΑΒΓ/ΔΕΖΗ", "ΑΒΓ/ΔΕΖ"}}) {
    EXPECT_EQ(StoredSectionName(c.name), c.stored) << '"' << c.name << '"';
  }
}

// A code stands for a section by its digits alone, blanks around them aside, up to three.
TEST(SectionCodes, ACodeOfDigitsAloneIsTheNumberOfASection) {
  struct Case {
    const char* code;
    std::optional<int> number;
  };
  // Zero and leading zeros are accepted as numbers ("007" is 7), while a fourth digit, a sign, a
  // letter or a blank between digits gives no number at all. Blank codes give none either, rather
  // than 0.
  for (Case c : {Case{"7", 7}, Case{" 12", 12}, Case{"12 ", 12}, Case{" 7 ", 7}, Case{"999", 999}, Case{"0", 0},
                 Case{"007", 7}, Case{"ANT", std::nullopt}, Case{"", std::nullopt}, Case{"   ", std::nullopt},
                 Case{"1 2", std::nullopt}, Case{"1000", std::nullopt}, Case{"-1", std::nullopt}, Case{"1a", std::nullopt},
                 Case{"Β", std::nullopt}}) {
    EXPECT_EQ(SectionCodeNumber(c.code), c.number) << '"' << c.code << '"';
    EXPECT_EQ(SectionCodeNumber(std::string(c.code)), c.number) << '"' << c.code << '"';
  }
}

// Writes three sections full of results, changes the general data in the state alone and stamps
// the file. The records read back are compared whole, so a field touched by mistake fails the test
// as surely as one left uncleared.
TEST(ApplyGeneralDataToSections, StampsEveryRecordAndClearsOnlyTheResults) {
  TempFolder dir;
  StudyState state = dir.State();
  SectionFile file = WorkingSections(state);
  ASSERT_EQ(file.ReplaceAll({WithResults(Section(1, "ANT", "1")), WithResults(Section(2, "1", "2")),
                             WithResults(Section(3, "2", "ANT"))}),
            FileStatus::Ok);
  // These three values reach the records as MeanTemp, MeanVel and FileNumber.
  state.MeanTemperature = 70;
  state.MeanVelocity = 0.9f;
  state.PipeTableNo = 5;
  ASSERT_EQ(ApplyGeneralDataToSections(state), FileStatus::Ok);
  // The state was never given a count here, so the 3 has to come from the stamping itself.
  EXPECT_EQ(state.SectionCount, 3);

  std::vector<SectionRecord> after;
  ASSERT_EQ(file.ReadAll(after), FileStatus::Ok);
  ASSERT_EQ(after.size(), 3u);
  for (const SectionRecord& r : after) {
    // Rebuilt with blank codes, since only the record number is at hand; the name is then taken
    // from the record read. The comparison therefore says nothing about names, and one is checked
    // by itself after the loop.
    SectionRecord expected = WithResults(Section(r.RecordNumber, "", ""));
    expected.Name = r.Name;
    expected.MeanTemp = 70;
    expected.MeanVel = 0.9f;
    expected.FileNumber = 5;
    // The pump's flow and head count as results here and go to zero with the others.
    expected.PAR = expected.DP = 0;
    expected.NomiDiam.clear();
    expected.Velocity = expected.Area = expected.InDiameter = expected.Reynolds = expected.Lamda = 0;
    expected.FrictionRate = expected.TotalDrop = expected.AvaiPres = 0;
    EXPECT_EQ(r, expected) << r.Name;
  }
  // The name is stored as "  1/2  "; reading drops the padding on the right but keeps the two
  // blanks on the left, which hold the first code in its place.
  EXPECT_EQ(after[1].Name, "  1/2");
}

TEST(ApplyGeneralDataToSections, ReportsAMissingOrTornFile) {
  TempFolder dir;
  StudyState state = dir.State();
  EXPECT_EQ(ApplyGeneralDataToSections(state), FileStatus::Missing);
  dir.WriteBytes("DATARES.TMP", std::string(400, ' '));
  EXPECT_EQ(ApplyGeneralDataToSections(state), FileStatus::BadLength);
  // A refused file keeps its length: the stamping neither cuts it nor pads it to whole records.
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP").size(), 400u);
}

// A section carries a unit when its SomaDrop is not zero. Flows are stored in l/h and the total is
// in m³/h: 1500 + 2500 = 4000 l/h gives 4.0. Counting the middle section as well would give 8.0,
// the same water twice.
TEST(TotalTerminalFlow, SumsOnlySectionsThatCarryAUnit) {
  TempFolder dir;
  StudyState state = dir.State();
  SectionRecord a = Section(1, "ANT", "1"), b = Section(2, "1", "2"), c = Section(3, "2", "ANT");
  a.WaterFlow = 1500;
  a.SomaDrop = 1000;
  b.WaterFlow = 4000;  // accumulated flow of a section without a unit
  c.WaterFlow = 2500;
  c.SomaDrop = 800;
  ASSERT_EQ(WorkingSections(state).ReplaceAll({a, b, c}), FileStatus::Ok);
  // Starts at a value no sum can give, so that a call leaving it unset is noticed.
  float total = -1;
  ASSERT_EQ(TotalTerminalFlow(state, total), FileStatus::Ok);
  EXPECT_FLOAT_EQ(total, 4.0f);
}

TEST(TotalTerminalFlow, AMissingOrEmptyFileGivesZeroAndIsLeftAlone) {
  TempFolder dir;
  StudyState state = dir.State();
  float total = -1;
  // Unlike the stamping above, which reports Missing, the sum takes an absent file as a study
  // without sections and returns Ok.
  EXPECT_EQ(TotalTerminalFlow(state, total), FileStatus::Ok);
  EXPECT_EQ(total, 0);
  dir.WriteBytes("DATARES.TMP", "");
  EXPECT_EQ(TotalTerminalFlow(state, total), FileStatus::Ok);
  EXPECT_EQ(total, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "DATARES.TMP"));
}

TEST(DeleteWorkFiles, RemovesEveryWorkingFileAndNothingElse) {
  TempFolder dir;
  StudyState state = dir.State();
  DeleteWorkFiles(state);  // none present: silent
  for (const char* name : {"DATARES.TMP", "DATARES.OLD", "DATARES.SMR", "DATARES.@@@", "DATARES.PRV", "RESULTS.TMP",
                           "SOMATA.TMP", "SOMATA.@@@", "TEMPODAT.TMP", "RESTBRA.TMP", "INTRO.TMP", "ERRORS.TMP",
                           "SEQUENT.TMP", "STATIST.TMP", "WINTCIRC.TMP", "Spread.ss2", "Intro.ss2", "FIRSTONE.TMP",
                           "FIRSTONE.TM_", "LIQUID.TMP", "SectionsFlows.txt"})
    dir.WriteBytes(name, "x");
  // The pipe table and the fluid library lie in the same folder as the working files and must
  // outlast them.
  dir.WriteBytes("0001.ftb", "keep");
  dir.WriteBytes("Liquids.dat", "keep");
  DeleteWorkFiles(state);
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"0001.ftb", "Liquids.dat"}));
}

TEST(ResetStudyData, ClearsTheStudyKeepsTheSettingsAndWritesWater) {
  TempFolder dir;
  StudyState state = dir.State();
  // Gives the reset a section file to delete; its absence is checked below.
  WorkingSections(state).ReplaceAll({Section(1, "ANT", "1")});
  state.StudyTitle = "Παλιά μελέτη";
  state.StudyPath = "/x/a.PCK";
  state.SectionCount = 4;
  state.PumpFlow = 3;
  state.DataChanged = state.ResultsValid = state.SectionsEntered = true;
  state.LiquidName = "Γλυκόλη";
  state.SectionRec = Section(3, "1", "2");
  state.StatRec.Length = 5;
  state.UnitTable.push_back({"1", "2", "3"});
  state.IsOpenSystem = true;
  state.PipeTableNo = 4;
  state.ViewMode = View::Grid;
  state.DecimalChar = ',';
  state.SoundOn = true;
  // Counts the calls of the function handed to the reset, which must be exactly one.
  int sounds = 0;

  ASSERT_EQ(ResetStudyData(state, [&] { ++sounds; }), FileStatus::Ok);
  EXPECT_EQ(sounds, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "DATARES.TMP"));
  EXPECT_TRUE(state.StudyTitle.empty());
  EXPECT_TRUE(state.StudyPath.empty());
  EXPECT_EQ(state.SectionCount, 0);
  EXPECT_EQ(state.PumpFlow, 0);
  EXPECT_FALSE(state.DataChanged || state.ResultsValid || state.SectionsEntered);
  EXPECT_EQ(state.LiquidName, kWaterName);
  EXPECT_EQ(state.SectionRec, SectionRecord{});
  EXPECT_EQ(state.SectionRec2, SectionRecord{});
  EXPECT_EQ(state.StatRec, StatRecord{});
  EXPECT_TRUE(state.UnitTable.empty());
  // Settings of the session stay.
  EXPECT_TRUE(state.IsOpenSystem);
  EXPECT_EQ(state.PipeTableNo, 4);
  EXPECT_EQ(state.ViewMode, View::Grid);
  EXPECT_EQ(state.DecimalChar, ',');
  EXPECT_TRUE(state.SoundOn);

  // Deleting the working files is not the end of the reset: the study's fluid file has to be there
  // afterwards with water as its one record, in step with LiquidName.
  std::vector<LiquidRecord> fluid;
  ASSERT_EQ(StudyFluid(state).ReadAll(fluid), FileStatus::Ok);
  ASSERT_EQ(fluid.size(), 1u);
  EXPECT_EQ(fluid[0], WaterRecord());
  EXPECT_EQ(fluid[0].FluidNo, 1);
  EXPECT_EQ(fluid[0].FluidTemp, -10000.0f);
  EXPECT_EQ(fluid[0].Viscosity, -10000.0f);
  EXPECT_EQ(fluid[0].Density, 1000.0f);
}

TEST(FluidLibrary, DefaultsAreWaterAndAPhysicalGlycolSolution) {
  TempFolder dir;
  StudyState state = dir.State();
  ASSERT_EQ(FluidLibrary(state).ReplaceAll(DefaultFluids()), FileStatus::Ok);
  // Two records of 72 bytes. A change of the record's layout or a further default fluid changes
  // this length.
  EXPECT_EQ(dir.ReadBytes("Liquids.dat").size(), 144u);
  std::vector<LiquidRecord> fluids;
  ASSERT_EQ(FluidLibrary(state).ReadAll(fluids), FileStatus::Ok);
  ASSERT_EQ(fluids.size(), 2u);
  EXPECT_EQ(fluids[0].FluidName, "Νερό");
  EXPECT_EQ(fluids[1].FluidNo, 2);
  EXPECT_EQ(fluids[1].FluidName, "Διάλυμα 25% Προπυλενικής Γλυκόλης σε Νερό");
  EXPECT_EQ(fluids[1].FluidTemp, -6.0f);
  // A water-glycol solution is a little denser than water and several times as viscous.
  EXPECT_GT(fluids[1].Density, 1000.0f);
  EXPECT_LT(fluids[1].Density, 1060.0f);
  EXPECT_GT(fluids[1].Viscosity, 2.0f);
  EXPECT_LT(fluids[1].Viscosity, 10.0f);
}

// A calculated network of four sections as the calculation leaves it: closed ANT/1, 1/2 (a unit
// of 400 l/h) and 2/3 (a unit of 600 l/h) in series, each carrying both flows and keeping its own
// unit's apart, 3/ANT; open 1/ANT, 2/1, 3/1, 4/1 with three outlets. Its unit file holds the units
// as the calculation wrote them.
struct CalculatedNetwork {
  // Sets up the sections first and draws the unit values from them, so the two agree until a test
  // case alters one side.
  explicit CalculatedNetwork(bool open) : open(open) {
    if (open) {
      sections = {Section(1, "1", "ANT"), Section(2, "2", "1"), Section(3, "3", "1"), Section(4, "4", "1")};
      // Each row is an outlet's flow, drop and height, given to sections 2 to 4. Section 1 feeds
      // them and carries no unit.
      const float outlets[][3] = {{300, 5, 4}, {252, 5, 3.5f}, {540, 5, 7}};
      for (int i = 0; i < 3; ++i) {
        SectionRecord& s = sections[size_t(i + 1)];
        s.WaterFlow = outlets[i][0], s.SomaDrop = outlets[i][1], s.HeightDiff = outlets[i][2];
      }
      // The sum of the outlets, 300 + 252 + 540; PAR below is the same flow in m³/h, 1.092.
      sections[0].WaterFlow = 1092;
    } else {
      sections = {Section(1, "ANT", "1"), Section(2, "1", "2"), Section(3, "2", "3"), Section(4, "3", "ANT")};
      // In series every section carries both units' water, 400 + 600. WaterFlow cannot tell one
      // unit's share, so in a closed system HeightDiff holds it, where an open one holds a height.
      for (SectionRecord& s : sections) s.WaterFlow = 1000;
      sections[1].HeightDiff = 400, sections[1].SomaDrop = 1200;
      sections[2].HeightDiff = 600, sections[2].SomaDrop = 800;
    }
    for (SectionRecord& s : sections) {
      s.PAR = open ? 1.092f : 1.0f;
      s.DP = 3500;
      s.NomiDiam = "DN20";
      s.InDiameter = 21.7f;
      s.Velocity = 0.6f;
      s.TotalDrop = 120;
    }
    std::vector<SectionRecord> records;
    AppendUnitRecords(sections, !open, records);
    units = UnitValuesOf(records);
  }
  // Passes null, not an empty list, where there is no unit file, and null for entered where no
  // pass has stored units.
  bool Judged(const std::vector<UnitValues>* entered = nullptr) const {
    return HoldsCurrentResults(open, sections, unitFile ? &units : nullptr, entered);
  }
  bool open;
  std::vector<SectionRecord> sections;
  std::vector<UnitValues> units;
  bool unitFile = true;
};

// Results count only where every section holds the results of its data as it stands, and the
// unit file holds the units the sections carry; a size set by hand waits for its recalculation
// and is no change of the data.
TEST(HoldsCurrentResults, OnlyResultsOfTheDataAsItStands) {
  struct Case {
    const char* what;
    bool open;
    std::function<void(CalculatedNetwork&, std::vector<UnitValues>& entered)> change;
    bool results;
  };
  // The two cases that zero HeightDiff differ in the section's flow. With 1000 l/h against the
  // unit's 600 the own flow is lost and the results do not count; with 600 on both sides the
  // section's flow is the unit's, and they do.
  const Case cases[] = {
      {"closed, as calculated", false, [](CalculatedNetwork&, std::vector<UnitValues>&) {}, true},
      {"open, as calculated", true, [](CalculatedNetwork&, std::vector<UnitValues>&) {}, true},
      {"a size set by hand", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.sections[2].NomiDiam = "DN25", n.sections[2].InDiameter = -27.3f; },
       true},
      {"without a unit file", true, [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.unitFile = false; }, true},
      {"a pass storing what the sections carry", true,
       [](CalculatedNetwork& n, std::vector<UnitValues>& entered) { entered = {n.units[0]}; }, true},
      {"one section's results cleared", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { ClearSectionResults(n.sections[3]); }, false},
      {"no pump flow", true, [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.sections[0].PAR = 0; }, false},
      {"no sections", true, [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.sections.clear(); }, false},
      {"an outlet changed, not yet taken over", true,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.units[2].flow = 500; }, false},
      {"an outlet's height changed", true,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.units[0].height = 9; }, false},
      {"a unit's drop changed", false, [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.units[0].drop = 900; },
       false},
      {"a unit's own flow changed", false, [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.units[1].flow = 650; },
       false},
      {"a unit in series whose own flow its section no longer keeps", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.sections[2].HeightDiff = 0; }, false},
      {"a unit alone on its circuit, its flow the section's", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.sections[2].HeightDiff = 0, n.sections[2].WaterFlow = 600; },
       true},
      {"a unit stored on a section that carries none", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) {
         // Borrows the number and name of section 4, so the unit points at a real section. It
         // fails because that section has no drop of its own: units are matched from the file to
         // the sections too, not just the other way.
         UnitValues unit = UnitValuesOf(n.sections[3]);
         unit.flow = 150, unit.drop = 1200;
         n.units.push_back(unit);
       },
       false},
      {"a unit a pass stored but the sections do not carry", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>& entered) {
         entered = {n.units[0]};
         // The unit file still agrees with the sections; only the entered drop differs, 1500
         // against their 1200 and 800.
         entered[0].drop = 1500;
       },
       false},
      {"a section's unit missing from the unit file", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.units.pop_back(); }, false},
      {"a unit of a section past the last", true,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.units[1].recordNumber = 9; }, false},
      {"a unit of a renamed section", false,
       [](CalculatedNetwork& n, std::vector<UnitValues>&) { n.sections[1].Name = MakeSectionName("1", "7"); }, false},
  };
  for (const Case& c : cases) {
    // A fresh network for each case, so no change carries over to the next.
    CalculatedNetwork network(c.open);
    std::vector<UnitValues> entered;
    c.change(network, entered);
    EXPECT_EQ(network.Judged(entered.empty() ? nullptr : &entered), c.results) << c.what;
  }
}

// The values a unit record holds read from its stored bytes are the ones its decoding gives, a
// Greek name as stored included.
TEST(UnitValues, ReadFromTheStoredRecordAsDecoded) {
  SectionRecord unit = Section(12, "Α2", "Β");
  unit.WaterFlow = 252.5f, unit.SomaDrop = 5, unit.HeightDiff = -3.5f;
  // The encoded string is a temporary that ends with this statement, so the values read from it
  // have to be held as copies.
  const UnitValues stored = UnitValuesOf(std::string_view(EncodeRecord(unit)));
  const UnitValues decoded = UnitValuesOf(unit);
  EXPECT_EQ(stored.recordNumber, 12);
  EXPECT_EQ(stored.flow, 252.5f);
  EXPECT_EQ(stored.drop, 5.0f);
  EXPECT_EQ(stored.height, -3.5f);
  EXPECT_EQ(stored.storedName, decoded.storedName);
  EXPECT_TRUE(BearsUnitName(DecodeRecord<SectionRecord>(EncodeRecord(unit)), stored));
  // The record number is the same, 12, and only the second code differs: the name alone decides.
  EXPECT_FALSE(BearsUnitName(Section(12, "Α2", "Γ"), stored));
}

}  // namespace
}  // namespace flumen
