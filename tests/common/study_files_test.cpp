// Saving the working files as a study file set and opening it back: round trips of closed and
// open studies, failed writes that keep the old set, refused opens that keep the study being
// edited, and the overwrite question.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include "common/fluid_library.h"
#include "common/locale_numbers.h"
#include "common/new_study.h"
#include "common/pipe_library.h"
#include "common/recent_files.h"
#include "common/sections.h"
#include "common/study_copy.h"
#include "common/study_files.h"
#include "common/working_study.h"
#include "common/work_files.h"
#include "interrupted_files.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::PipeSize;
using testing::Section;
using testing::TempFolder;

// The windows as a test scripts them: the dialog runs a given step, the rest is recorded.
class ScriptedUi : public StudyFileUi {
 public:
  std::function<void(StudyState&, MessagePresenter&)> dialog;
  int dialogs = 0;
  std::vector<std::string> fluidCaptions;
  std::vector<int> selectedKinds;
  int gridShown = 0;
  int oldStudyHidden = 0;

  void ShowStudyFileDialog(StudyState& state, MessagePresenter& presenter) override {
    ++dialogs;
    if (dialog)
      dialog(state, presenter);
    else
      StudyFileUi::ShowStudyFileDialog(state, presenter);
  }
  void ShowFluidCaption(const std::string& caption) override { fluidCaptions.push_back(caption); }
  void SelectPipeKind(int number) override { selectedKinds.push_back(number); }
  void ShowSectionGridAndRetrieve() override { ++gridShown; }
  void HideOldStudyForm() override { ++oldStudyHidden; }

  // The dialog's confirm in save mode for a name typed in `folder`.
  void ChooseToSave(const fs::path& folder, const std::string& name) {
    dialog = [folder, name](StudyState& state, MessagePresenter&) {
      state.StudyPath = (folder / name).string();
      state.StatusCode = status::kConfirmed;
    };
  }
};

const std::string kGlycol = "Διάλυμα 25% Προπυλενικής Γλυκόλης σε Νερό";
const std::string kCircuit = "  1-  2-  3-";

using Files = std::map<std::string, std::string>;
using testing::InterruptedOperations;

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class StudyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    state = program.State();
    ASSERT_EQ(PipeTableFile(program / "0001.ftb")
                  .ReplaceAll({PipeSize("Χαλυβδοσωλήνες", 1, "DN15", 16.0f, "Χάλυβας"),
                               PipeSize("Χαλυβδοσωλήνες", 2, "DN20", 21.6f, "Χάλυβας")}),
              FileStatus::Ok);
    ASSERT_EQ(FluidLibrary(state).ReplaceAll(DefaultFluids()), FileStatus::Ok);
  }

  // A calculated three-section study in the working files: units on sections 2 and 3, the
  // boiler on section 1, quantities, winter sections and a glycol fluid.
  std::vector<SectionRecord> WriteCalculatedStudy(bool open) {
    state.IsOpenSystem = open;
    state.IsClosedSystem = !open;
    std::vector<SectionRecord> records = open ? std::vector{Section(1, "1", "ANT"), Section(2, "2", "1"), Section(3, "3", "1")}
                                              : std::vector{Section(1, "ANT", "1"), Section(2, "1", "2"), Section(3, "2", "ANT")};
    for (SectionRecord& r : records) {
      r.Thema = "Κατοικία Παπαδόπουλου";
      r.FileNumber = 1;
      r.MeanTemp = 70;
      r.MeanVel = 0.8f;
      r.PAR = 4.0f;
      r.DP = 3500;
      r.INILAMDA = 1;
      r.Outlets = 2;
      r.ANOIK = open ? -1 : 0;
      r.KLEIS = open ? 0 : -1;
      r.NomiDiam = "DN20";
      r.InDiameter = 21.7f;
      r.Velocity = 0.6f;
      r.TotalDrop = 100;
    }
    records[0].Auxi = 1;
    records[1].SomaDrop = 1200;
    records[1].WaterFlow = 1500;
    records[2].SomaDrop = 800;
    records[2].WaterFlow = 2500;
    EXPECT_EQ(WorkingSections(state).ReplaceAll(records), FileStatus::Ok);
    StatRecord dn15, dn20;
    dn15.RecordNumber = 1;
    dn15.NomiDiameter = "DN15";
    dn15.Length = 12;
    dn20.RecordNumber = 2;
    dn20.NomiDiameter = "DN20";
    dn20.Length = 30;
    EXPECT_EQ(RecordFile<StatRecord>(state.WorkFile(workfile::kStatistics)).ReplaceAll({dn15, dn20}), FileStatus::Ok);
    // The winter file keeps each unit's winter flow where a section keeps its height: flows of
    // more than 1000 l/h are no heights, and still the study's.
    std::vector<SectionRecord> winter = records;
    winter[1].HeightDiff = 1500;
    winter[2].HeightDiff = 2500;
    EXPECT_EQ(RecordFile<SectionRecord>(state.WorkFile(workfile::kWinter)).ReplaceAll(winter), FileStatus::Ok);
    EXPECT_EQ(StudyFluid(state).ReplaceAll({DefaultFluids()[1]}), FileStatus::Ok);
    state.CriticalCircuit = kCircuit;
    state.DataChanged = true;
    return records;
  }

  bool Save(const std::string& name) {
    ui.ChooseToSave(studies.path(), name);
    return SaveStudy(state, presenter, ui);
  }

  // What a caller does before opening: the study edited so far is cleared.
  LoadOutcome OpenAfterReset(const std::string& path) {
    EXPECT_EQ(ResetStudyData(state), FileStatus::Ok);
    state.StudyPath = path;
    return LoadStudyIntoWorkFiles(state, presenter, ui);
  }

  // A save of a study saved already, whose every member has changed in the working files since
  // and whose winter member has gone: both folders and the state before it (put back before each
  // try of it), the study's folder after it, and its file operations.
  struct BeforeSave {
    Files studies, program;
    StudyState state;
    Files newSet;
    InterruptedOperations counted;
  };
  BeforeSave SaveThenChangeEveryMember() {
    WriteCalculatedStudy(false);
    EXPECT_TRUE(Save("Σπίτι"));
    BeforeSave before;
    before.studies = FilesIn(studies.path());
    ChangeEveryMember();
    before.program = FilesIn(program.path());
    before.state = state;
    {
      ScopedFileOperations inPlace(before.counted);
      EXPECT_TRUE(SaveStudyFiles(state, presenter, ui));
    }
    before.newSet = FilesIn(studies.path());
    return before;
  }
  void PutBack(const BeforeSave& before) {
    for (const auto& [folder, files] : {std::pair{&program, before.program}, std::pair{&studies, before.studies}}) {
      for (const auto& [name, bytes] : FilesIn(folder->path())) fs::remove(*folder / name);
      for (const auto& [name, bytes] : files) folder->WriteBytes(name, bytes);
    }
    state = before.state;
  }
  // The save after `before` ended at each of its operations after its record was written, the
  // record then spoilt in each way: `next` is run on the studies folder so left, given its files.
  void ForEachSpoiltRecord(const BeforeSave& before, const std::function<void(const Files& left)>& next) {
    for (int ending = before.counted.recordAt() + 1; ending <= before.counted.calls(); ++ending) {
      for (testing::RecordDamage damage : testing::kEveryRecordDamage) {
        SCOPED_TRACE(testing::DamageName(damage) + ", the save ended at operation " + std::to_string(ending));
        PutBack(before);
        ASSERT_TRUE(testing::EndsAtOperation(ending, [&] { SaveStudyFiles(state, presenter, ui); }));
        if (!fs::exists(studies / ".flumen-commit")) continue;
        testing::DamageRecord(studies / ".flumen-commit", damage);
        next(FilesIn(studies.path()));
      }
    }
  }
  // Whether the one message said is the refusal of the studies folder for its record.
  bool SaidRecordRefused(const ScriptedPresenter& told) const {
    return told.shown.size() == 1 && told.shown[0].text.find("< " + studies.path().string() + " >") != std::string::npos &&
           told.shown[0].text.find("< .flumen-commit >") != std::string::npos;
  }

  void ChangeEveryMember() {
    std::vector<SectionRecord> records;
    ASSERT_EQ(WorkingSections(state).ReadAll(records), FileStatus::Ok);
    records[1].Length = 99;
    ASSERT_EQ(WorkingSections(state).ReplaceAll(records), FileStatus::Ok);
    StatRecord dn15;
    dn15.RecordNumber = 1;
    dn15.NomiDiameter = "DN15";
    dn15.Length = 99;
    ASSERT_EQ(RecordFile<StatRecord>(state.WorkFile(workfile::kStatistics)).ReplaceAll({dn15}), FileStatus::Ok);
    ASSERT_EQ(StudyFluid(state).ReplaceAll({DefaultFluids()[0]}), FileStatus::Ok);
    fs::remove(program / "WINTCIRC.TMP");
    state.CriticalCircuit = "  1-  3-";
  }

  std::vector<std::string> RecentFiles() {
    std::vector<std::string> entries;
    ReadRecentFiles(state, entries);
    return entries;
  }

  TempFolder program;
  TempFolder studies;
  StudyState state;
  ScriptedPresenter presenter;
  ScriptedUi ui;
};

TEST_F(StudyFiles, AClosedStudyIsSavedWholeAndOpensBackAsItWas) {
  WriteCalculatedStudy(false);
  ASSERT_TRUE(Save("Σπίτι"));

  std::string main = (studies / "Σπίτι.PCK").string();
  std::map<std::string, std::string> set = FilesIn(studies.path());
  EXPECT_EQ(set.size(), 5u);
  for (const char* ext : {".PCK", ".DPC", ".STC", ".WNT", ".LQD"}) EXPECT_TRUE(set.count(std::string("Σπίτι") + ext)) << ext;
  // The main file is the section file with every record naming the pipe table's material.
  EXPECT_EQ(set["Σπίτι.PCK"], program.ReadBytes("DATARES.TMP"));
  std::vector<SectionRecord> saved;
  ASSERT_EQ(SectionFile(main).ReadAll(saved), FileStatus::Ok);
  for (const SectionRecord& r : saved) EXPECT_EQ(r.Material, "Χάλυβας");
  EXPECT_EQ(set["Σπίτι.DPC"], "\"  1-  2-  3-\"\r\n\"Simple\"\r\n");
  EXPECT_EQ(program.ReadBytes("SEQUENT.TMP"), set["Σπίτι.DPC"]);
  EXPECT_EQ(set["Σπίτι.STC"], program.ReadBytes("STATIST.TMP"));
  EXPECT_EQ(set["Σπίτι.WNT"], program.ReadBytes("WINTCIRC.TMP"));
  EXPECT_EQ(set["Σπίτι.LQD"], program.ReadBytes("LIQUID.TMP"));

  EXPECT_FALSE(state.DataChanged);
  EXPECT_EQ(state.StatusCode, 0);
  EXPECT_EQ(state.StudyPath, main);
  EXPECT_EQ(state.SavedStudyPath, main);
  EXPECT_EQ(state.StudyFileName, "Σπίτι.PCK");
  EXPECT_EQ(state.StudyFileTitle, "Σπίτι");
  EXPECT_EQ(state.StudyFileFolder, studies.path().string() + "/");
  EXPECT_FALSE(state.StudyFileDate.empty());
  EXPECT_NE(state.StudyFileTime.find(':'), std::string::npos);
  EXPECT_EQ(RecentFiles(), std::vector<std::string>{main});

  ASSERT_EQ(OpenAfterReset(main), LoadOutcome::Loaded);
  EXPECT_EQ(program.ReadBytes("DATARES.TMP"), set["Σπίτι.PCK"]);
  // The working files hold the critical circuit with the sections, as a calculation leaves them.
  EXPECT_EQ(program.ReadBytes("SEQUENT.TMP"), set["Σπίτι.DPC"]);
  EXPECT_EQ(program.ReadBytes("STATIST.TMP"), set["Σπίτι.STC"]);
  EXPECT_EQ(program.ReadBytes("WINTCIRC.TMP"), set["Σπίτι.WNT"]);
  EXPECT_EQ(program.ReadBytes("LIQUID.TMP"), set["Σπίτι.LQD"]);
  std::vector<SectionRecord> units;
  ASSERT_EQ(SectionFile(program / "SOMATA.TMP").ReadAll(units), FileStatus::Ok);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], saved[1]);
  EXPECT_EQ(units[1], saved[2]);

  EXPECT_EQ(state.StatusCode, 0);
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(state.ResultsValid);
  EXPECT_TRUE(state.SectionsEntered);
  EXPECT_EQ(state.SectionCount, 3);
  EXPECT_EQ(state.CurrentSection, 0);
  EXPECT_EQ(state.StudyTitle, "Κατοικία Παπαδόπουλου");
  EXPECT_EQ(state.BoilerSection, 1);
  EXPECT_EQ(state.PipeTableNo, 1);
  EXPECT_EQ(state.MaterialClass, "Χάλυβας");
  EXPECT_FLOAT_EQ(state.PumpFlow, 4.0f);
  EXPECT_FLOAT_EQ(state.PumpHead, 3.5f);
  EXPECT_FLOAT_EQ(state.MeanTemperature, 70);
  EXPECT_FLOAT_EQ(state.MeanVelocity, 0.8f);
  EXPECT_EQ(state.CriticalCircuit, kCircuit);
  ASSERT_EQ(state.SizeStatistics.size(), 2u);
  EXPECT_EQ(state.SizeStatistics[1].NomiDiameter, "DN20");
  EXPECT_EQ(state.SizeLabels, (std::vector<std::string>{"DN20", "DN20", "DN20"}));
  ASSERT_EQ(state.SectionTable.size(), 3u);
  EXPECT_EQ(state.SectionTable[1], (std::array<std::string, 3>{"2", "  1/2  ", "1500"}));
  EXPECT_EQ(state.UnitCount, 2);
  ASSERT_EQ(state.UnitTable.size(), 2u);
  EXPECT_EQ(state.UnitTable[1], (std::array<std::string, 3>{"3", "2500", "800"}));
  EXPECT_EQ(state.LiquidName, kGlycol);
  EXPECT_EQ(ui.fluidCaptions.back(), "Υγρό : " + kGlycol);
  EXPECT_EQ(ui.selectedKinds, std::vector<int>{1});
  EXPECT_EQ(state.StudyFileName, "Σπίτι.PCK");
  EXPECT_EQ(RecentFiles(), std::vector<std::string>{main});

  // Saved again under another name, the opened study gives the same bytes.
  state.DataChanged = true;
  ASSERT_TRUE(Save("Αντίγραφο.PCK"));
  std::map<std::string, std::string> copy = FilesIn(studies.path());
  for (const char* ext : {".PCK", ".DPC", ".STC", ".WNT", ".LQD"})
    EXPECT_EQ(copy[std::string("Αντίγραφο") + ext], set[std::string("Σπίτι") + ext]) << ext;
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{(studies / "Αντίγραφο.PCK").string(), main}));
}

TEST_F(StudyFiles, AnOpenStudyHasNoWinterMemberAndItsOwnCompanions) {
  std::vector<SectionRecord> records = WriteCalculatedStudy(true);
  // A study sized with the diameter adjustment has no method word.
  for (SectionRecord& r : records) r.INILAMDA = 2;
  ASSERT_EQ(WorkingSections(state).ReplaceAll(records), FileStatus::Ok);
  ASSERT_TRUE(Save("Δίκτυο"));

  std::map<std::string, std::string> set = FilesIn(studies.path());
  EXPECT_EQ(set.size(), 4u);
  for (const char* ext : {".PCA", ".DPO", ".STO", ".LQD"}) EXPECT_TRUE(set.count(std::string("Δίκτυο") + ext)) << ext;
  EXPECT_EQ(set["Δίκτυο.DPO"], "\"  1-  2-  3-\"\r\n\"\"\r\n");

  std::string main = (studies / "Δίκτυο.PCA").string();
  ASSERT_EQ(OpenAfterReset(main), LoadOutcome::Loaded);
  EXPECT_EQ(program.ReadBytes("DATARES.TMP"), set["Δίκτυο.PCA"]);
  EXPECT_EQ(program.ReadBytes("STATIST.TMP"), set["Δίκτυο.STO"]);
  EXPECT_FALSE(fs::exists(program / "WINTCIRC.TMP"));
  EXPECT_EQ(state.CriticalCircuit, kCircuit);
  EXPECT_EQ(state.SectionTable[2][1], "  3/1  ");
}

TEST_F(StudyFiles, ASaveReplacesTheOldSetAndRemovesTheMembersItLacks) {
  WriteCalculatedStudy(false);
  ASSERT_TRUE(Save("Σπίτι"));
  studies.WriteBytes("Σπίτι.lqd", "another case of the fluid member");
  // Data changed since: no results, no winter sections.
  ASSERT_EQ(ApplyGeneralDataToSections(state), FileStatus::Ok);
  fs::remove(program / "WINTCIRC.TMP");
  state.CriticalCircuit.clear();
  state.DataChanged = true;

  // The dialog confirms the existing file after the overwrite question.
  ui.dialog = [&](StudyState& s, MessagePresenter& p) {
    s.StudyPath = (studies / "Σπίτι.PCK").string();
    presenter.Queue(MessageReply::Yes);
    ConfirmOverwrite(s, p);
  };
  ASSERT_TRUE(SaveStudy(state, presenter, ui));
  std::map<std::string, std::string> set = FilesIn(studies.path());
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(set["Σπίτι.PCK"], program.ReadBytes("DATARES.TMP"));
  EXPECT_EQ(set["Σπίτι.LQD"], program.ReadBytes("LIQUID.TMP"));

  ASSERT_EQ(OpenAfterReset((studies / "Σπίτι.PCK").string()), LoadOutcome::Loaded);
  EXPECT_FALSE(state.ResultsValid);
  EXPECT_TRUE(state.CriticalCircuit.empty());
  EXPECT_FALSE(fs::exists(program / "STATIST.TMP"));
  EXPECT_FALSE(fs::exists(program / "SEQUENT.TMP"));
}

// Sections that hold results are saved with their critical circuit and quantities; where the
// working files lack either (a set opened without it), the save still writes the rest, the
// quantities included when only the circuit is missing, and says what it left out. Without
// results nothing is said, and the quantities go only with a circuit.
TEST_F(StudyFiles, ASaveOfResultsSaysWhichCompanionItCouldNotWrite) {
  struct Case {
    const char* what;
    bool circuit, quantities, results;
    std::vector<std::string> written;
    std::string leftOut;  // what the notice says the set is saved without
  };
  const std::vector<Case> cases = {
      {"whole", true, true, true, {".DPC", ".STC"}, ""},
      {"no circuit", false, true, true, {".STC"}, "τον Δυσμενέστερο Κλάδο του Δικτύου ( Σπίτι.DPC )"},
      {"no quantities", true, false, true, {".DPC"}, "τις Ποσότητες Σωλήνων ( Σπίτι.STC )"},
      {"neither", false, false, true, {},
       "τον Δυσμενέστερο Κλάδο του Δικτύου ( Σπίτι.DPC ) και τις Ποσότητες Σωλήνων ( Σπίτι.STC )"},
      {"no results", false, true, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : FilesIn(studies.path())) fs::remove(studies / name);
    WriteCalculatedStudy(false);
    if (!c.circuit) state.CriticalCircuit.clear();
    if (!c.quantities) fs::remove(program / "STATIST.TMP");
    if (!c.results) ASSERT_EQ(ApplyGeneralDataToSections(state), FileStatus::Ok);
    presenter.shown.clear();
    ASSERT_TRUE(Save("Σπίτι"));
    EXPECT_FALSE(state.DataChanged);
    const std::map<std::string, std::string> set = FilesIn(studies.path());
    for (const char* ext : {".PCK", ".WNT", ".LQD"}) EXPECT_TRUE(set.count(std::string("Σπίτι") + ext)) << ext;
    for (const char* ext : {".DPC", ".STC"}) {
      const bool written = std::count(c.written.begin(), c.written.end(), ext) > 0;
      EXPECT_EQ(set.count(std::string("Σπίτι") + ext) > 0, written) << ext;
    }
    if (c.leftOut.empty()) {
      EXPECT_TRUE(presenter.shown.empty());
      continue;
    }
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text,
              "!! Η Μελέτη αποθηκεύτηκε χωρίς " + c.leftOut + " !!\r" +
                  "... Εκτελέστε τους Υπολογισμούς του Δικτύου και αποθηκεύστε τη Μελέτη ξανά ...\r");
  }
}

// A save writes the sections as they stand, their results and a size set by hand included,
// whatever values the windows hold beside them; the open judges the results again.
TEST_F(StudyFiles, ASaveKeepsTheResultsTheSectionsHold) {
  std::vector<SectionRecord> records = WriteCalculatedStudy(false);
  records[1].NomiDiam = "DN25";
  records[1].InDiameter = -27.3f;
  ASSERT_EQ(WorkingSections(state).ReplaceAll(records), FileStatus::Ok);
  state.MeanTemperature = 45;
  state.MeanVelocity = 1.1f;
  ASSERT_TRUE(Save("Σπίτι"));
  EXPECT_EQ(studies.ReadBytes("Σπίτι.PCK"), program.ReadBytes("DATARES.TMP"));
  std::vector<SectionRecord> saved;
  ASSERT_EQ(SectionFile(studies / "Σπίτι.PCK").ReadAll(saved), FileStatus::Ok);
  ASSERT_EQ(saved.size(), records.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(saved[i].PAR, records[i].PAR);
    EXPECT_EQ(saved[i].DP, records[i].DP);
    EXPECT_EQ(saved[i].NomiDiam, records[i].NomiDiam);
    EXPECT_EQ(saved[i].InDiameter, records[i].InDiameter);
    EXPECT_EQ(saved[i].Velocity, records[i].Velocity);
    EXPECT_EQ(saved[i].MeanTemp, records[i].MeanTemp);
    EXPECT_EQ(saved[i].MeanVel, records[i].MeanVel);
  }

  ASSERT_EQ(OpenAfterReset((studies / "Σπίτι.PCK").string()), LoadOutcome::Loaded);
  EXPECT_TRUE(state.ResultsValid);
  EXPECT_EQ(state.PumpHead, 3.5f);
  std::vector<SectionRecord> opened;
  ASSERT_EQ(WorkingSections(state).ReadAll(opened), FileStatus::Ok);
  EXPECT_EQ(opened[1].InDiameter, -27.3f);
}

TEST_F(StudyFiles, AFailedSaveKeepsTheOldSetAndTheChangeFlag) {
  WriteCalculatedStudy(false);
  // Enough quantity records that their member is the largest file of the set.
  std::vector<StatRecord> sizes(6);
  ASSERT_EQ(RecordFile<StatRecord>(state.WorkFile(workfile::kStatistics)).ReplaceAll(sizes), FileStatus::Ok);
  ASSERT_TRUE(Save("Σπίτι"));
  const std::map<std::string, std::string> before = FilesIn(studies.path());
  const std::vector<std::string> recentBefore = RecentFiles();

  struct Case {
    const char* what;
    std::function<void()> breakTarget;
    std::function<void()> repair;
  };
  std::unique_ptr<FileSizeLimit> limit;
  const Case cases[] = {
      {"the disk fills up while the quantities are written",
       [&] { limit = std::make_unique<FileSizeLimit>(3 * SectionRecord::kSize + 100); }, [&] { limit.reset(); }},
      {"a folder stands where the winter member goes",
       [&] {
         fs::rename(studies / "Σπίτι.WNT", program / "kept.WNT");
         fs::create_directory(studies / "Σπίτι.WNT");
       },
       [&] {
         fs::remove(studies / "Σπίτι.WNT");
         fs::rename(program / "kept.WNT", studies / "Σπίτι.WNT");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SectionRecord> records;
    ASSERT_EQ(WorkingSections(state).ReadAll(records), FileStatus::Ok);
    records[1].Length = 99;  // an unsaved change
    ASSERT_EQ(WorkingSections(state).ReplaceAll(records), FileStatus::Ok);
    state.DataChanged = true;
    presenter.shown.clear();

    c.breakTarget();
    ui.ChooseToSave(studies.path(), "Σπίτι");
    bool saved = SaveStudy(state, presenter, ui);
    c.repair();

    EXPECT_FALSE(saved);
    EXPECT_TRUE(state.DataChanged);
    EXPECT_EQ(state.StatusCode, -1);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_NE(presenter.shown[0].text.find("ΔΕΝ μπορεί να γραφτεί"), std::string::npos);
    EXPECT_EQ(FilesIn(studies.path()), before);  // no scratch file left either
    // The working files still hold the change, for the next try.
    ASSERT_EQ(WorkingSections(state).ReadAll(records), FileStatus::Ok);
    EXPECT_EQ(records[1].Length, 99);
  }
  EXPECT_EQ(RecentFiles().front(), recentBefore.front());
}

// The save stopped at each of its file operations, by a failure or by the end of the process:
// the next open of the study's folder finds the old set or the new one, whole, opens it as it is,
// and leaves no scratch file there or in the program folder.
TEST_F(StudyFiles, ASaveInterruptedAtAnyOperationLeavesTheOldSetOrTheNewOneWhole) {
  const BeforeSave before = SaveThenChangeEveryMember();
  const Files &oldSet = before.studies, &newSet = before.newSet;
  const InterruptedOperations& counted = before.counted;
  ASSERT_EQ(newSet.size(), oldSet.size() - 1);
  for (const auto& [name, bytes] : newSet) EXPECT_NE(bytes, oldSet.at(name)) << name;

  for (int at = 1; at <= counted.calls(); ++at) {
    for (const bool ended : {false, true}) {
      SCOPED_TRACE("operation " + std::to_string(at) + (ended ? " ends the process" : " fails"));
      PutBack(before);
      if (ended) {
        ASSERT_TRUE(testing::EndsAtOperation(at, [&] { SaveStudyFiles(state, presenter, ui); }));
        // What the next start does in the program folder.
        ASSERT_EQ(RecoverFolder(program.path()), FolderRecovery::Done);
      } else {
        InterruptedOperations failing(at);
        ScopedFileOperations inPlace(failing);
        const bool saved = SaveStudyFiles(state, presenter, ui);
        // A kept copy or the record whose removal failed is left for the next open.
        Files files = FilesIn(studies.path());
        std::erase_if(files, [](const auto& file) { return IsScratchFileName(file.first); });
        EXPECT_EQ(files, saved ? newSet : oldSet);
      }
      ASSERT_EQ(OpenAfterReset((studies / "Σπίτι.PCK").string()), LoadOutcome::Loaded);
      const Files found = FilesIn(studies.path());
      ASSERT_TRUE(found == oldSet || found == newSet);
      EXPECT_EQ(program.ReadBytes("DATARES.TMP"), found.at("Σπίτι.PCK"));
      EXPECT_EQ(state.CriticalCircuit, found == newSet ? "  1-  3-" : kCircuit);
      EXPECT_EQ(fs::exists(program / "WINTCIRC.TMP"), found == oldSet);
      EXPECT_FALSE(testing::HoldsReplacementFiles(program.path()));
    }
  }
}

// A save ended half-way whose record is then spoilt (cut, changed, or unreadable to the user who
// opens the study next): the study opens whole, old or new, or is refused naming its folder and
// the record, every file of its folder as it was.
TEST_F(StudyFiles, ASaveEndedWithItsRecordSpoiltOpensWholeOrIsRefusedKeepingEveryFile) {
  const BeforeSave before = SaveThenChangeEveryMember();
  const Files &oldSet = before.studies, &newSet = before.newSet;
  fs::permissions(program.path(), fs::perms::all);  // the next opener may be another user
  int refused = 0;
  ForEachSpoiltRecord(before, [&](const Files& left) {
    const int opened = testing::AsTheNextOpener([&] {
      const LoadOutcome outcome = OpenAfterReset((studies / "Σπίτι.PCK").string());
      return outcome == LoadOutcome::Refused && !SaidRecordRefused(presenter) ? 99 : static_cast<int>(outcome);
    });
    const Files found = FilesIn(studies.path());
    if (opened == static_cast<int>(LoadOutcome::Refused)) {
      ++refused;
      EXPECT_EQ(found, left);
    } else {
      ASSERT_EQ(opened, static_cast<int>(LoadOutcome::Loaded));
      ASSERT_TRUE(found == oldSet || found == newSet);
      EXPECT_EQ(program.ReadBytes("DATARES.TMP"), found.at("Σπίτι.PCK"));
    }
  });
  EXPECT_GT(refused, 0);
}

// The copy tool's copy of a study whose save stopped at any of its operations, by a failure or by
// the end of the process, and then with the save's record spoilt (cut, changed, or unreadable to
// the user who copies next): the copy is the old set or the new one, whole, as the study's folder
// then is, or it is refused naming the folder and the record, nothing copied and every file of the
// folder as it was.
TEST_F(StudyFiles, ACopyOfASaveInterruptedAtAnyOperationIsTheOldSetOrTheNewOneOrRefused) {
  const BeforeSave before = SaveThenChangeEveryMember();
  const Files &oldSet = before.studies, &newSet = before.newSet;
  const InterruptedOperations& counted = before.counted;
  TempFolder target;
  fs::permissions(target.path(), fs::perms::all);  // the one who copies may be another user
  constexpr int kRefused = 10, kCopied = 0;
  // The copy as the tool runs it; what it said, checked here, for a copy in another process.
  auto copy = [&] {
    for (const auto& [name, bytes] : FilesIn(target.path())) fs::remove(target / name);
    ScriptedPresenter told;
    StudySetCopy set;
    fs::path failed;
    const std::optional<FileStatus> read = ReadStudySetWhole(studies / "Σπίτι.PCK", told, set, failed);
    if (!read) return SaidRecordRefused(told) ? kRefused : 1;
    if (*read != FileStatus::Ok || !told.shown.empty()) return 2;
    return CopyStudySet(set, target.path(), nullptr, failed) == FileStatus::Ok ? kCopied : 3;
  };

  for (int at = 1; at <= counted.calls(); ++at) {
    for (const bool ended : {false, true}) {
      SCOPED_TRACE("operation " + std::to_string(at) + (ended ? " ends the save" : " fails"));
      PutBack(before);
      if (ended) {
        ASSERT_TRUE(testing::EndsAtOperation(at, [&] { SaveStudyFiles(state, presenter, ui); }));
      } else {
        InterruptedOperations failing(at);
        ScopedFileOperations inPlace(failing);
        SaveStudyFiles(state, presenter, ui);
      }
      ASSERT_EQ(copy(), kCopied);
      const Files copied = FilesIn(target.path());
      ASSERT_TRUE(copied == oldSet || copied == newSet);
      EXPECT_EQ(FilesIn(studies.path()), copied);  // the folder made whole on the way
    }
  }

  int refused = 0;
  ForEachSpoiltRecord(before, [&](const Files& left) {
    const int outcome = testing::AsTheNextOpener(copy);
    const Files copied = FilesIn(target.path());
    if (outcome == kRefused) {
      ++refused;
      EXPECT_TRUE(copied.empty());
      EXPECT_EQ(FilesIn(studies.path()), left);
    } else {
      ASSERT_EQ(outcome, kCopied);
      ASSERT_TRUE(copied == oldSet || copied == newSet);
    }
  });
  EXPECT_GT(refused, 0);
}

// A name whose files' names the folder cannot hold is refused before anything is written; one
// just short of the limit is saved whole, its scratch files' names being short.
TEST_F(StudyFiles, AStudyNameTooLongForTheFolderIsRefusedBeforeAnythingIsWritten) {
  WriteCalculatedStudy(false);
  const std::string alpha = "α";  // two bytes
  struct Case {
    int letters;
    bool saved;
  };
  for (const Case& c : {Case{122, true}, Case{125, true}, Case{126, false}, Case{134, false}}) {
    SCOPED_TRACE(std::to_string(c.letters) + " Greek letters");
    std::string name;
    for (int i = 0; i < c.letters; ++i) name += alpha;
    presenter.shown.clear();
    state.DataChanged = true;
    const std::string datares = program.ReadBytes("DATARES.TMP");
    EXPECT_EQ(Save(name), c.saved);
    if (c.saved) {
      EXPECT_TRUE(presenter.shown.empty());
      EXPECT_EQ(FilesIn(studies.path()).size(), 5u);
      EXPECT_EQ(studies.ReadBytes(name + ".PCK"), program.ReadBytes("DATARES.TMP"));
    } else {
      ASSERT_EQ(presenter.shown.size(), 1u);
      EXPECT_NE(presenter.shown[0].text.find("Το Όνομα της Μελέτης είναι πολύ μεγάλο"), std::string::npos);
      EXPECT_NE(presenter.shown[0].text.find(" 255 "), std::string::npos);
      EXPECT_TRUE(FilesIn(studies.path()).empty());
      EXPECT_EQ(program.ReadBytes("DATARES.TMP"), datares);
      EXPECT_EQ(state.StatusCode, -1);
      EXPECT_TRUE(state.DataChanged);
    }
    for (const auto& [file, bytes] : FilesIn(studies.path())) fs::remove(studies / file);
  }
}

TEST_F(StudyFiles, SaveRefusesWithoutSectionsAndACancelledDialogChangesNothing) {
  state.StudyPath = "/x/Παλιά.PCK";
  EXPECT_FALSE(SaveStudy(state, presenter, ui));
  EXPECT_EQ(presenter.Codes(), std::vector<int>{139});
  EXPECT_EQ(ui.dialogs, 0);

  WriteCalculatedStudy(false);
  ASSERT_TRUE(Save("Σπίτι"));
  const std::map<std::string, std::string> before = FilesIn(studies.path());
  const std::string recent = program.ReadBytes("RecentFiles.txt");
  state.DataChanged = true;
  presenter.shown.clear();

  // The user picks the existing file, answers No to the overwrite question and leaves.
  ui.dialog = [&](StudyState& s, MessagePresenter& p) {
    EXPECT_TRUE(s.DataChanged);  // the dialog opens in save mode
    s.StudyPath = (studies / "Σπίτι.PCK").string();
    presenter.Queue(MessageReply::No);
    EXPECT_FALSE(ConfirmOverwrite(s, p));
    EXPECT_EQ(s.StatusCode, -1);
    s.StatusCode = 0;
    s.StudyPath = kCancelledStudyPath;
  };
  EXPECT_FALSE(SaveStudy(state, presenter, ui));
  EXPECT_EQ(FilesIn(studies.path()), before);
  EXPECT_EQ(program.ReadBytes("RecentFiles.txt"), recent);
  EXPECT_EQ(state.StudyPath, (studies / "Σπίτι.PCK").string());
  EXPECT_TRUE(state.DataChanged);
}

TEST(ConfirmOverwrite, AsksWithTheCentredQuestionAndNeverDeletes) {
  TempFolder dir;
  dir.WriteBytes("Σπίτι.PCK", "old");
  StudyState state = dir.State();
  state.StudyPath = (dir / "Σπίτι.PCK").string();
  for (MessageReply reply : {MessageReply::No, MessageReply::Yes}) {
    ScriptedPresenter presenter;
    presenter.Queue(reply);
    bool replace = ConfirmOverwrite(state, presenter);
    EXPECT_EQ(replace, reply == MessageReply::Yes);
    EXPECT_EQ(state.StatusCode, replace ? 10 : -1);
    EXPECT_EQ(presenter.beeps, 2);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].title, "  ! !   ΠΡΟΣΟΧΗ   ! ! ");
    EXPECT_EQ(presenter.shown[0].text, "!! Το Αρχείο αυτό, υπάρχει ήδη !!\r  Θέλετε να το αντικαταστήσω ?");
    EXPECT_EQ(presenter.shown[0].buttons(), MessageButtons::YesNo);
    EXPECT_EQ(presenter.shown[0].icon(), MessageIcon::Critical);
    EXPECT_EQ(presenter.shown[0].defaultReply(), MessageReply::No);
    EXPECT_EQ(dir.ReadBytes("Σπίτι.PCK"), "old");
  }
}

TEST_F(StudyFiles, ARefusedOpenLeavesTheStudyBeingEditedAsItWas) {
  WriteCalculatedStudy(false);
  ASSERT_TRUE(Save("Καλή"));
  fs::path good = studies / "Καλή.PCK";
  const std::string sections = program.ReadBytes("DATARES.TMP");

  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> make;  // writes Κακή.* into the folder
    const char* named;                                  // the file the reason names
  };
  auto copyGood = [&](const fs::path& folder) {
    for (const char* ext : {".PCK", ".DPC", ".STC", ".WNT", ".LQD"})
      fs::copy_file(studies / (std::string("Καλή") + ext), folder / (std::string("Κακή") + ext));
  };
  auto write = [](const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
  auto changeSections = [&](const std::function<void(std::vector<SectionRecord>&)>& change) {
    return [&, change](const fs::path& folder) {
      copyGood(folder);
      std::vector<SectionRecord> records;
      ASSERT_EQ(SectionFile(folder / "Κακή.PCK").ReadAll(records), FileStatus::Ok);
      change(records);
      write(folder / "Κακή.PCK", EncodeRecords(records));
    };
  };
  auto withLibrary = [&](int number) {
    return changeSections([number](std::vector<SectionRecord>& records) {
      for (SectionRecord& r : records) r.FileNumber = static_cast<int16_t>(number);
    });
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no main file", [](const fs::path&) {}, "Κακή.PCK"},
      {"an empty main file", [&](const fs::path& f) { write(f / "Κακή.PCK", ""); }, "Κακή.PCK"},
      {"a torn main file", [&](const fs::path& f) { write(f / "Κακή.PCK", std::string(400, ' ')); }, "Κακή.PCK"},
      {"a main file of more than 999 sections",
       [&](const fs::path& f) { write(f / "Κακή.PCK", std::string(1000 * SectionRecord::kSize, ' ')); }, "Κακή.PCK"},
      {"a negative length", changeSections([](auto& records) { records[1].Length = -40; }), "Κακή.PCK"},
      {"a flow that is not a number", changeSections([&](auto& records) { records[0].WaterFlow = nan; }), "Κακή.PCK"},
      {"a record number out of its place", changeSections([](auto& records) { records[1].RecordNumber = 7; }),
       "Κακή.PCK"},
      {"a library number that is not listed", withLibrary(5), "0005.ftb"},
      {"no library number", withLibrary(0), "0000.ftb"},
      {"an empty library file",
       [&](const fs::path& f) {
         withLibrary(2)(f);
         write(program / "0002.ftb", "");
       },
       "0002.ftb"},
      {"a library size whose bore is not inside its outside diameter",
       [&](const fs::path& f) {
         withLibrary(2)(f);
         std::vector<TubeRecord> sizes;
         ASSERT_EQ(PipeTableFile(program / "0001.ftb").ReadAll(sizes), FileStatus::Ok);
         sizes.back().InnerDiam = sizes.back().OuterDiam;
         write(program / "0002.ftb", EncodeRecords(sizes));
       },
       "0002.ftb"},
      {"a method stamp no calculation writes", changeSections([](auto& records) { records[0].INILAMDA = 3; }),
       "Κακή.PCK"},
      {"torn quantities", [&](const fs::path& f) { copyGood(f); write(f / "Κακή.STC", std::string(300, '\0')); },
       "Κακή.STC"},
      {"torn winter sections", [&](const fs::path& f) { copyGood(f); write(f / "Κακή.WNT", std::string(400, '\0')); },
       "Κακή.WNT"},
      {"a torn fluid", [&](const fs::path& f) { copyGood(f); write(f / "Κακή.LQD", std::string(100, '\0')); },
       "Κακή.LQD"},
      {"a fluid without density",
       [&](const fs::path& f) {
         copyGood(f);
         LiquidRecord fluid = WaterRecord();
         fluid.Density = 0;
         write(f / "Κακή.LQD", EncodeRecord(fluid));
       },
       "Κακή.LQD"},
      {"quantities that are not numbers",
       [&](const fs::path& f) {
         copyGood(f);
         StatRecord totals;
         totals.Length = std::numeric_limits<float>::infinity();
         write(f / "Κακή.STC", EncodeRecord(totals));
       },
       "Κακή.STC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    c.make(folder.path());
    const std::map<std::string, std::string> work = FilesIn(program.path());
    const std::map<std::string, std::string> set = FilesIn(folder.path());
    state.StudyPath = (folder / "Κακή.PCK").string();
    state.SavedStudyPath = good.string();
    state.StudyTitle = "Η μελέτη που επεξεργάζεται";
    presenter.shown.clear();

    EXPECT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Refused);
    EXPECT_EQ(state.StatusCode, -1);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].title, " !!... ΠΡΟΣΟΧΗ ...!! ");
    // The message says the set is incomplete and why, naming the file.
    EXPECT_EQ(presenter.shown[0].text.rfind("... Ελλιπές Σύνολο Αρχείων Μελέτης ...\r", 0), 0u);
    EXPECT_NE(presenter.shown[0].text.find(std::string("< ") + c.named + " >"), std::string::npos)
        << presenter.shown[0].text;
    EXPECT_EQ(presenter.shown[0].style, box::kOkCritical);
    EXPECT_EQ(state.StudyPath, good.string());
    EXPECT_EQ(state.StudyTitle, "Η μελέτη που επεξεργάζεται");
    // Nothing was created or changed, in the program folder (the recent list included) or the set's.
    EXPECT_EQ(FilesIn(program.path()), work);
    EXPECT_EQ(FilesIn(folder.path()), set);
    fs::remove(program / "0002.ftb");
  }
  EXPECT_EQ(program.ReadBytes("DATARES.TMP"), sections);
}

TEST_F(StudyFiles, OpeningCountsTheUnitRecordsAndReplacesEveryWorkingFile) {
  std::vector<SectionRecord> records = WriteCalculatedStudy(false);
  for (SectionRecord& r : records) r.Outlets = 1;  // says one unit, holds two
  ASSERT_EQ(WorkingSections(state).ReplaceAll(records), FileStatus::Ok);
  ASSERT_TRUE(Save("Σπίτι"));
  fs::remove(studies / "Σπίτι.LQD");

  // Files of the study edited before the open, which the caller did not clear.
  for (const char* name : {"SOMATA.TMP", "WINTCIRC.TMP", "ERRORS.TMP", "DATARES.OLD", "Spread.ss2"})
    program.WriteBytes(name, std::string(SectionRecord::kSize * 7, 'x'));
  ASSERT_EQ(StudyFluid(state).ReplaceAll({DefaultFluids()[1]}), FileStatus::Ok);
  state.StudyPath = (studies / "Σπίτι.pck").string();  // another case than on disk
  // Chosen in the recent-files window, which orders the list itself.
  state.FromRecentList = true;
  ASSERT_EQ(WriteRecentFiles(state, {"/a/x.PCK", state.StudyPath}), FileStatus::Ok);
  ASSERT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Loaded);
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/a/x.PCK", (studies / "Σπίτι.pck").string()}));

  EXPECT_EQ(state.StudyPath, (studies / "Σπίτι.PCK").string());
  EXPECT_EQ(state.UnitCount, 2);
  EXPECT_EQ(state.UnitTable.size(), 2u);
  EXPECT_EQ(program.ReadBytes("SOMATA.TMP").size(), 2 * SectionRecord::kSize);
  EXPECT_EQ(program.ReadBytes("WINTCIRC.TMP"), studies.ReadBytes("Σπίτι.WNT"));
  for (const char* name : {"ERRORS.TMP", "DATARES.OLD", "Spread.ss2"}) EXPECT_FALSE(fs::exists(program / name)) << name;
  // Without its fluid member the study takes the library's first fluid.
  EXPECT_EQ(state.LiquidName, kWaterName);
  EXPECT_EQ(ui.fluidCaptions.back(), "Υγρό : Νερό");
  std::vector<LiquidRecord> fluid;
  ASSERT_EQ(StudyFluid(state).ReadAll(fluid), FileStatus::Ok);
  EXPECT_EQ(fluid, std::vector<LiquidRecord>{WaterRecord()});
}

TEST_F(StudyFiles, OpenStopsForACancelledDialogUnsavedChangesOrTheGrid) {
  WriteCalculatedStudy(false);
  const std::map<std::string, std::string> work = FilesIn(program.path());

  state.StudyPath = kCancelledStudyPath;
  state.SavedStudyPath = "/m/Τρέχουσα.PCK";
  EXPECT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Cancelled);
  EXPECT_EQ(state.StudyPath, "/m/Τρέχουσα.PCK");

  state.StudyPath = "/m/Άλλη.PCK";
  state.DataChanged = true;
  EXPECT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Unsettled);
  EXPECT_EQ(state.StatusCode, -1);

  state.ViewMode = View::Grid;
  EXPECT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::ShownInGrid);
  EXPECT_EQ(ui.oldStudyHidden, 1);
  EXPECT_EQ(ui.gridShown, 1);

  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_EQ(FilesIn(program.path()), work);
}

TEST_F(StudyFiles, RevivingRebuildsTheValuesFromTheWorkingFiles) {
  std::vector<SectionRecord> records = WriteCalculatedStudy(false);
  const std::string sections = program.ReadBytes("DATARES.TMP");
  const std::string winter = program.ReadBytes("WINTCIRC.TMP");
  program.WriteBytes("SEQUENT.TMP", "\"" + kCircuit + "\"\r\n\"Simple\"\r\n");
  state.ReviveStudy = true;
  state.DataChanged = false;
  state.CriticalCircuit.clear();
  ASSERT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Loaded);
  // The critical circuit is the one its results were calculated with.
  EXPECT_EQ(state.CriticalCircuit, kCircuit);
  EXPECT_EQ(program.ReadBytes("DATARES.TMP"), sections);
  EXPECT_EQ(program.ReadBytes("WINTCIRC.TMP"), winter);
  EXPECT_EQ(program.ReadBytes("SOMATA.TMP").size(), 2 * SectionRecord::kSize);
  EXPECT_TRUE(state.ReviveStudy);
  // The files hold the results of their data: nothing waits for a calculation. Revived work
  // is work not saved.
  EXPECT_TRUE(state.ResultsValid);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_EQ(state.StudyTitle, "Κατοικία Παπαδόπουλου");
  EXPECT_TRUE(ui.selectedKinds.empty());
  EXPECT_TRUE(state.StudyFileName.empty());
  EXPECT_FALSE(fs::exists(program / "RecentFiles.txt"));
}

// What an interrupted unit or outlet pass left in the unit file is the revived study's: each
// section takes the values of its unit as the end of the pass gives them, and a section that
// changes loses its results, so the study has none until it is calculated again. A unit file
// that cannot be used leaves the sections' own units. The sections: 1 (the boiler), 2 and 3
// with units of 1500 and 2500 l/h (closed) or outlets (open), all calculated.
TEST_F(StudyFiles, RevivingKeepsTheUnitsAPassLeftAndJudgesTheResultsFromThem) {
  struct Case {
    const char* what;
    bool open;
    std::function<std::string(std::vector<SectionRecord>& units)> unitFile;  // its bytes
    std::vector<float> flows, drops, heights;  // of sections 1 to 3 after the revival
    std::vector<bool> results;                 // whether each keeps its results
    bool unitFileKept;                         // else made from the sections' own units
    bool studyResults;                         // whether the study has results afterwards
  };
  const auto unitsOf = [](std::vector<SectionRecord>& units) { return EncodeRecords(units); };
  const Case cases[] = {
      {"closed, the unit file as the sections carry it", false, unitsOf, {0, 1500, 2500}, {0, 1200, 800}, {0, 0, 0},
       {true, true, true}, true, true},
      {"closed, a unit's flow stored in a pass", false,
       [](std::vector<SectionRecord>& units) {
         units[0].WaterFlow = 1700;
         return EncodeRecords(units);
       },
       {0, 1700, 2500}, {0, 1200, 800}, {0, 0, 0}, {true, false, true}, true, false},
      {"closed, a unit no longer in the unit file", false,
       [](std::vector<SectionRecord>& units) {
         units.pop_back();
         return EncodeRecords(units);
       },
       {0, 1500, 0}, {0, 1200, 0}, {0, 0, 0}, {true, true, false}, true, false},
      {"open, an outlet stored in a pass", true,
       [](std::vector<SectionRecord>& units) {
         units[1].WaterFlow = 2600, units[1].SomaDrop = 7, units[1].HeightDiff = 4;
         return EncodeRecords(units);
       },
       {0, 1500, 2600}, {0, 1200, 7}, {0, 0, 4}, {true, true, false}, true, false},
      {"open, an outlet of a section renamed since", true,
       [](std::vector<SectionRecord>& units) {
         units[1].WaterFlow = 2600, units[1].Name = "  3/2  ";
         return EncodeRecords(units);
       },
       {0, 1500, 2500}, {0, 1200, 800}, {0, 0, 0}, {true, true, true}, true, false},
      {"a torn unit file", false,
       [](std::vector<SectionRecord>& units) {
         units[0].WaterFlow = 1700;
         return EncodeRecords(units) + "torn";
       },
       {0, 1500, 2500}, {0, 1200, 800}, {0, 0, 0}, {true, true, true}, false, true},
      {"a flow no calculation takes", false,
       [](std::vector<SectionRecord>& units) {
         units[0].WaterFlow = -5;
         return EncodeRecords(units);
       },
       {0, 1500, 2500}, {0, 1200, 800}, {0, 0, 0}, {true, true, true}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : FilesIn(program.path()))
      if (name != "0001.ftb" && name != "Liquids.dat") fs::remove(program / name);
    state = program.State();
    std::vector<SectionRecord> records = WriteCalculatedStudy(c.open);
    std::vector<SectionRecord> units = {records[1], records[2]};
    const std::string unitFile = c.unitFile(units);
    program.WriteBytes("SOMATA.TMP", unitFile);
    program.WriteBytes("SOMATA.@@@", unitFile.substr(0, SectionRecord::kSize));
    state.DataChanged = false;

    // Without windows the revival writes nothing: the calculation takes the sections as revived.
    StudyState headless = state;
    std::vector<SectionRecord> revived;
    const Files before = FilesIn(program.path());
    ASSERT_EQ(ReviveStudyForCalculation(headless, presenter, ui, revived), LoadOutcome::Loaded);
    EXPECT_EQ(FilesIn(program.path()), before);

    state.ReviveStudy = true;
    state.DataChanged = false;
    ASSERT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Loaded);
    EXPECT_TRUE(presenter.shown.empty());
    std::vector<SectionRecord> sections;
    ASSERT_EQ(WorkingSections(state).ReadAll(sections), FileStatus::Ok);
    ASSERT_EQ(sections.size(), 3u);
    ASSERT_EQ(revived.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("section " + std::to_string(i + 1));
      EXPECT_EQ(sections[i].WaterFlow, c.flows[i]);
      EXPECT_EQ(sections[i].SomaDrop, c.drops[i]);
      EXPECT_EQ(sections[i].HeightDiff, c.heights[i]);
      EXPECT_EQ(CarriesResults(sections[i]), c.results[i]);
      EXPECT_EQ(revived[i], sections[i]);
    }
    EXPECT_EQ(state.ResultsValid, c.studyResults);
    EXPECT_EQ(headless.ResultsValid, c.studyResults);
    EXPECT_TRUE(state.DataChanged);
    EXPECT_EQ(program.ReadBytes("SOMATA.TMP"),
              c.unitFileKept ? unitFile : EncodeRecords(std::vector<SectionRecord>{records[1], records[2]}));
    EXPECT_FALSE(fs::exists(program / "SOMATA.@@@"));
    // Judged again from the files as they now stand, by the one test: the same answer.
    StudyState judged = program.State();
    SetSystemKind(judged, c.open ? StudyKind::Open : StudyKind::Closed);
    EXPECT_EQ(JudgeResults(judged), c.studyResults);
  }
}

TEST_F(StudyFiles, AnInterruptedRunWithADamagedFluidIsNotRevivedAndItsFluidNotReplaced) {
  WriteCalculatedStudy(false);
  program.WriteBytes("LIQUID.TMP", std::string(LiquidRecord::kSize + 5, '\0'));
  program.WriteBytes("SOMATA.TMP", "units as the editor left them");
  const std::map<std::string, std::string> work = FilesIn(program.path());
  state.ReviveStudy = true;
  state.DataChanged = false;
  EXPECT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Refused);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("< LIQUID.TMP >"), std::string::npos) << presenter.shown[0].text;
  EXPECT_EQ(FilesIn(program.path()), work);

  // Saving keeps it too: the study's fluid is never silently another.
  EXPECT_EQ(EnsureFluidFile(state, ui), FileStatus::BadLength);
  EXPECT_EQ(FilesIn(program.path()), work);
}

TEST(SplitStudyPath, LeavesTheBareFileTitle) {
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"/home/μηχανικός/Μελέτες/Δίκτυο.PCA", "Δίκτυο"},
      {"/Σπίτι.pck", "Σπίτι"},
      {"Σπίτι.PCK", "Σπίτι.PCK"},  // no folder: unchanged
      {"", ""},
  };
  for (const Case& c : cases) {
    StudyState state;
    state.StudyPath = c.path;
    state.StudyFileTitle = c.path.find('/') == std::string::npos ? "old" : "";
    SplitStudyPath(state);
    EXPECT_EQ(state.StudyPath, c.expected) << c.path;
    EXPECT_EQ(state.StudyFileTitle, c.path.find('/') == std::string::npos ? "old" : c.expected) << c.path;
  }
}

TEST(CompleteStudyExtension, AppendsTheKindsExtensionUnlessPresentInAnyCase) {
  StudyState closed, open;
  open.IsOpenSystem = true;
  EXPECT_EQ(CompleteStudyExtension(closed, "/m/a"), "/m/a.PCK");
  EXPECT_EQ(CompleteStudyExtension(closed, "/m/a.pck"), "/m/a.pck");
  EXPECT_EQ(CompleteStudyExtension(closed, "/m/a.PCA"), "/m/a.PCA.PCK");
  EXPECT_EQ(CompleteStudyExtension(open, "/m/a.PcA"), "/m/a.PcA");
  EXPECT_EQ(CompanionPath("/m/a.pck", ".DPC"), "/m/a.DPC");
}

TEST_F(StudyFiles, ARefusedValueIsToldWithTheLocalesDecimalCharacter) {
  WriteCalculatedStudy(false);
  ASSERT_TRUE(Save("Καλή"));
  std::vector<SectionRecord> records;
  ASSERT_EQ(SectionFile(studies / "Καλή.PCK").ReadAll(records), FileStatus::Ok);
  records[1].Length = -40.5f;
  std::ofstream(studies / "Καλή.PCK", std::ios::binary) << EncodeRecords(records);

  const struct {
    const char* formatted2500;
    const char* told;
  } desktops[] = {{"2.500,0", "Μήκος Τμήματος [m] = -40,5 (αρνητική τιμή)"},
                  {"2,500.0", "Μήκος Τμήματος [m] = -40.5 (αρνητική τιμή)"}};
  for (const auto& desktop : desktops) {
    SCOPED_TRACE(desktop.formatted2500);
    DetectSeparators(state, desktop.formatted2500);
    state.StudyPath = (studies / "Καλή.PCK").string();
    presenter.shown.clear();
    EXPECT_EQ(LoadStudyIntoWorkFiles(state, presenter, ui), LoadOutcome::Refused);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_NE(presenter.shown[0].text.find(desktop.told), std::string::npos) << presenter.shown[0].text;
  }
}

}  // namespace
}  // namespace flumen
