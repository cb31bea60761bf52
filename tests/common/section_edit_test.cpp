// Deleting and inserting sections: numbering, the open network's feeding codes, the undo copy
// and the refusals.
#include <gtest/gtest.h>

#include "common/section_edit.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "test_support.h"

namespace flumen {
namespace {

namespace fs = std::filesystem;
using testing::Section;
using testing::TempFolder;

// Stands in for the section form and notes what the edits ask of it. ShowSectionRecord stores the
// section number current at the moment of the call, so a display made before CurrentSection is
// updated would show up as a wrong number.
class RecordingUi : public StudyFileUi {
 public:
  void ShowSectionRecord(StudyState& state) override { shownSections.push_back(state.CurrentSection); }
  void SetSectionNumberText(const std::string& text) override { numberText = text; }
  void FocusSectionNameBox(SectionNameBox box) override { focused = box; }

  std::vector<int> shownSections;
  std::string numberText;
  // Holds only the last box focused, and stays empty while none has been.
  std::optional<SectionNameBox> focused;
};

// An open network: 1 fed by the pump, 2 by 1, 3 and 4 by 2, 5 by 4. Each section's length is
// ten times its number, so a record shows where it came from.
std::vector<SectionRecord> OpenNetwork() {
  // Indexed by section number minus one. The second part of an open network's name is the feeder,
  // so section 5 is stored as "  5/4  ".
  const char* feeders[] = {"ANT", "1", "2", "2", "4"};
  std::vector<SectionRecord> records;
  for (int i = 1; i <= 5; ++i) records.push_back(Section(i, std::to_string(i), feeders[i - 1], 10.0f * i));
  return records;
}

std::vector<std::string> Names(const std::vector<SectionRecord>& records) {
  std::vector<std::string> names;
  // Goes through StoredSectionName, so the results carry the blanks of the aligned name and the
  // expected texts must spell them out.
  for (const SectionRecord& r : records) names.push_back(StoredSectionName(r.Name));
  return names;
}

std::vector<float> Lengths(const std::vector<SectionRecord>& records) {
  std::vector<float> lengths;
  for (const SectionRecord& r : records) lengths.push_back(r.Length);
  return lengths;
}

// Each test starts with the five-section open network in the working file of its own temporary
// folder, and with a state that belongs to that folder. The edits are judged by reading the file
// back through Read, not by what the state claims.
class SectionEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    state = dir.State();
    state.IsOpenSystem = true;
    ASSERT_EQ(WorkingSections(state).ReplaceAll(OpenNetwork()), FileStatus::Ok);
  }
  std::vector<SectionRecord> Read() {
    std::vector<SectionRecord> records;
    EXPECT_EQ(WorkingSections(state).ReadAll(records), FileStatus::Ok);
    return records;
  }
  // Both numbers in a record must equal its one-based position in the file, whatever was moved,
  // removed or copied.
  static void ExpectNumberedInOrder(const std::vector<SectionRecord>& records) {
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].RecordNumber, static_cast<int>(i) + 1);
      EXPECT_EQ(records[i].SectionNo, static_cast<int>(i) + 1);
    }
  }

  TempFolder dir;
  StudyState state;
  ScriptedPresenter presenter;
  RecordingUi ui;
};

TEST_F(SectionEdit, DeletingRenumbersAndLowersTheFeedingCodesAbove) {
  struct Case {
    int deleted;
    std::vector<std::string> names;
    std::vector<float> lengths;
    bool namesCheck;  // a section lost its feeder
    int current;      // the section shown afterwards
  };
  // When section 3 goes, section 4 becomes 3 and keeps feeder 2, while old 5, fed by 4, becomes "
  // 4/3  ". When section 2 goes, its two dependants keep code 2, which now belongs to another
  // section, so the names have to be checked. Deleting 5 leaves no section of that number, so the
  // last one, 4, is shown.
  const Case cases[] = {
      {3, {"  1/ANT", "  2/1  ", "  3/2  ", "  4/3  "}, {10, 20, 40, 50}, false, 3},
      {2, {"  1/ANT", "  2/2  ", "  3/2  ", "  4/3  "}, {10, 30, 40, 50}, true, 2},
      {1, {"  1/1  ", "  2/1  ", "  3/1  ", "  4/3  "}, {20, 30, 40, 50}, true, 1},
      {5, {"  1/ANT", "  2/1  ", "  3/2  ", "  4/2  "}, {10, 20, 30, 40}, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("deleting section " + std::to_string(c.deleted));
    ASSERT_EQ(WorkingSections(state).ReplaceAll(OpenNetwork()), FileStatus::Ok);
    state.CurrentSection = c.deleted;
    // The state lives across the cases, so flags raised by one deletion have to be cleared or the
    // next case would pass or fail on old values.
    state.NamesCheckPending = state.DataChanged = false;
    ui.shownSections.clear();

    ASSERT_TRUE(DeleteSectionRecord(state, presenter, ui));
    std::vector<SectionRecord> records = Read();
    ExpectNumberedInOrder(records);
    EXPECT_EQ(Names(records), c.names);
    EXPECT_EQ(Lengths(records), c.lengths);
    EXPECT_EQ(state.NamesCheckPending, c.namesCheck);
    EXPECT_EQ(state.SectionCount, 4);
    EXPECT_EQ(state.CurrentSection, c.current);
    // The record buffer in the state must match the section now shown; the vector is zero-based,
    // hence the minus one.
    EXPECT_EQ(state.SectionRec, records[static_cast<size_t>(c.current) - 1]);
    EXPECT_EQ(ui.shownSections, std::vector<int>{c.current});
    EXPECT_TRUE(state.DataChanged);
  }
  // A deletion that succeeds shows no message, even when it leaves names to be checked.
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(SectionEdit, InsertingCopiesTheCurrentSectionAndRaisesTheFeedingCodes) {
  struct Case {
    int at;
    std::vector<std::string> names;
    std::vector<float> lengths;
  };
  // The copy takes the position and the original moves up one. Inserting at 2 gives the copy "
  // 2/1  " and the original "  3/1  ", and the sections once fed by 2 now name 3: they follow the
  // original. Inserting at 1 leaves ANT alone in both records, since it is not a section number.
  const Case cases[] = {
      {3, {"  1/ANT", "  2/1  ", "  3/2  ", "  4/2  ", "  5/2  ", "  6/5  "}, {10, 20, 30, 30, 40, 50}},
      {2, {"  1/ANT", "  2/1  ", "  3/1  ", "  4/3  ", "  5/3  ", "  6/5  "}, {10, 20, 20, 30, 40, 50}},
      {1, {"  1/ANT", "  2/ANT", "  3/2  ", "  4/3  ", "  5/3  ", "  6/5  "}, {10, 10, 20, 30, 40, 50}},
      {5, {"  1/ANT", "  2/1  ", "  3/2  ", "  4/2  ", "  5/4  ", "  6/4  "}, {10, 20, 30, 40, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("inserting at section " + std::to_string(c.at));
    ASSERT_EQ(WorkingSections(state).ReplaceAll(OpenNetwork()), FileStatus::Ok);
    // Taken before the insertion, to compare with the undo copy afterwards.
    const std::string before = dir.ReadBytes("DATARES.TMP");
    state.CurrentSection = c.at;
    ui = RecordingUi{};

    ASSERT_TRUE(InsertSectionRecord(state, presenter, ui));
    std::vector<SectionRecord> records = Read();
    ExpectNumberedInOrder(records);
    EXPECT_EQ(Names(records), c.names);
    EXPECT_EQ(Lengths(records), c.lengths);
    EXPECT_EQ(state.SectionCount, 6);
    EXPECT_EQ(state.CurrentSection, c.at);
    EXPECT_EQ(ui.numberText, std::to_string(c.at));
    EXPECT_EQ(ui.shownSections, std::vector<int>{c.at});
    // In an open network the insertion ends in the second name box, the one that holds the feeder;
    // a closed network ends in the first.
    EXPECT_EQ(ui.focused, SectionNameBox::Txt1);
    // The copy kept for the undo is the file as it was.
    EXPECT_EQ(dir.ReadBytes("DATARES.OLD"), before);
  }
  EXPECT_TRUE(presenter.shown.empty());
  // The temporary file must be gone once the insertions are done.
  EXPECT_FALSE(fs::exists(dir / "TEMPODAT.TMP"));
}

TEST_F(SectionEdit, SectionsFedFromFurtherDownAreRenumberedToo) {
  // Section 2 is fed by section 3, which comes after it.
  const std::vector<SectionRecord> network = {Section(1, "1", "ANT"), Section(2, "2", "3"), Section(3, "3", "1")};
  struct Case {
    bool insert;
    int at;
    std::vector<std::string> names;
  };
  // Inserting at 3 moves section 3 to 4, so section 2, which stands before the insertion point,
  // must change its feeder from 3 to 4. Deleting 1 turns "2/3" into "  1/2  ". Correcting only the
  // records behind the edited one would miss these references.
  const Case cases[] = {
      {true, 3, {"  1/ANT", "  2/4  ", "  3/1  ", "  4/1  "}},
      {true, 2, {"  1/ANT", "  2/4  ", "  3/4  ", "  4/1  "}},  // the copy keeps its feeder
      {false, 1, {"  1/2  ", "  2/1  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.insert ? "inserting at " : "deleting ") + std::to_string(c.at));
    ASSERT_EQ(WorkingSections(state).ReplaceAll(network), FileStatus::Ok);
    state.CurrentSection = c.at;
    ASSERT_TRUE(c.insert ? InsertSectionRecord(state, presenter, ui) : DeleteSectionRecord(state, presenter, ui));
    EXPECT_EQ(Names(Read()), c.names);
  }
}

TEST_F(SectionEdit, InsertThenUndoThenDeleteGivesBackTheNetwork) {
  const std::string original = dir.ReadBytes("DATARES.TMP");
  state.CurrentSection = 3;
  ASSERT_TRUE(InsertSectionRecord(state, presenter, ui));
  // The section form's undo puts the kept copy back.
  fs::rename(dir / "DATARES.OLD", dir / "DATARES.TMP");
  // Comparing bytes rather than names shows that the copy holds the whole file, every field of
  // every record included.
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), original);

  // Inserting and deleting the copy again leaves the names as they were.
  ASSERT_TRUE(InsertSectionRecord(state, presenter, ui));
  // The current section is still 3 after the insertion, and that is the copy, so this deletion
  // removes it and the original comes back to position 3.
  ASSERT_TRUE(DeleteSectionRecord(state, presenter, ui));
  std::vector<SectionRecord> records = Read();
  EXPECT_EQ(Names(records), Names(OpenNetwork()));
  EXPECT_EQ(Lengths(records), Lengths(OpenNetwork()));
  // No section in this network names 3 as its feeder, so removing the copy orphans nothing.
  EXPECT_FALSE(state.NamesCheckPending);
}

TEST_F(SectionEdit, AClosedNetworkKeepsItsNodeNames) {
  state.IsOpenSystem = false;
  // In a closed network both parts of a name are nodes, not section numbers. They have to stay as
  // they are while the record numbers around them change.
  std::vector<SectionRecord> closed = {Section(1, "ANT", "1"), Section(2, "1", "2"), Section(3, "2", "ANT")};
  ASSERT_EQ(WorkingSections(state).ReplaceAll(closed), FileStatus::Ok);
  state.CurrentSection = 2;
  ASSERT_TRUE(InsertSectionRecord(state, presenter, ui));
  std::vector<SectionRecord> records = Read();
  ExpectNumberedInOrder(records);
  // The copy and the original share the name "  1/2  ", since nothing in it is renumbered.
  EXPECT_EQ(Names(records), (std::vector<std::string>{"ANT/1  ", "  1/2  ", "  1/2  ", "  2/ANT"}));
  EXPECT_EQ(ui.focused, SectionNameBox::Txt0);

  // The current section stays at 2, so the first call removes the copy and the second removes the
  // original that moved down into its place.
  ASSERT_TRUE(DeleteSectionRecord(state, presenter, ui));
  ASSERT_TRUE(DeleteSectionRecord(state, presenter, ui));
  records = Read();
  ExpectNumberedInOrder(records);
  EXPECT_EQ(Names(records), (std::vector<std::string>{"ANT/1  ", "  2/ANT"}));
  EXPECT_FALSE(state.NamesCheckPending);
}

TEST_F(SectionEdit, ASingleSectionOrNoFileIsRefusedAndNothingChanges) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
  };
  // The order matters: the first case removes the file, and the second writes it anew with a
  // single record.
  const Case cases[] = {
      {"no section file", [&] { fs::remove(dir / "DATARES.TMP"); }},
      {"one section", [&] { ASSERT_EQ(WorkingSections(state).ReplaceAll({Section(1, "1", "ANT")}), FileStatus::Ok); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    // Whether the file exists differs between the cases, so it is noted here and compared: a
    // refusal may neither create nor remove it.
    const bool existed = fs::exists(dir / "DATARES.TMP");
    const std::string before = dir.ReadBytes("DATARES.TMP");
    state.CurrentSection = 1;
    presenter.shown.clear();
    EXPECT_FALSE(DeleteSectionRecord(state, presenter, ui));
    EXPECT_FALSE(InsertSectionRecord(state, presenter, ui));
    // The deletion reports 121 and the insertion 122, in the order of the calls above, so shown[1]
    // below is the insertion's message.
    EXPECT_EQ(presenter.Codes(), (std::vector<int>{121, 122}));
    EXPECT_EQ(presenter.shown[1].style, box::kOkExclamation);
    EXPECT_EQ(fs::exists(dir / "DATARES.TMP"), existed);
    EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), before);
    // A refused insertion must not leave an undo copy behind, or a later undo could put back a
    // file that was never changed.
    EXPECT_FALSE(fs::exists(dir / "DATARES.OLD"));
    EXPECT_FALSE(state.DataChanged);
  }
  EXPECT_TRUE(ui.shownSections.empty());
}

TEST_F(SectionEdit, NoInsertionBeyond999Sections) {
  std::vector<SectionRecord> many;
  // Fills the file exactly to kMaxSections, with every section but the first fed by section 1.
  for (int i = 1; i <= kMaxSections; ++i) many.push_back(Section(i, std::to_string(i), i == 1 ? "ANT" : "1"));
  ASSERT_EQ(WorkingSections(state).ReplaceAll(many), FileStatus::Ok);
  const std::string before = dir.ReadBytes("DATARES.TMP");
  state.CurrentSection = 500;
  EXPECT_FALSE(InsertSectionRecord(state, presenter, ui));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("999"), std::string::npos);
  EXPECT_EQ(presenter.shown[0].style, box::kOkCritical);
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), before);
  EXPECT_FALSE(fs::exists(dir / "DATARES.OLD"));

  // Deleting one makes room again.
  ASSERT_TRUE(DeleteSectionRecord(state, presenter, ui));
  // The deletion leaves one free place and the insertion takes it, which brings the count back to
  // kMaxSections. The limit itself is therefore allowed.
  EXPECT_TRUE(InsertSectionRecord(state, presenter, ui));
  EXPECT_EQ(state.SectionCount, kMaxSections);
}

// The boiler stays on its own section as sections come and go; its marker and every record's
// boiler number follow, and an undone insertion puts the number back.
TEST_F(SectionEdit, TheBoilerSectionFollowsItsSection) {
  struct Case {
    const char* what;
    bool insert;
    int at;
    int boilerAfter;
  };
  // The boiler starts on section 3. Inserting at 3 gives that number to the copy and moves the
  // boiler to 4 with the original, while inserting at 4 leaves it where it is. Deleting the
  // section itself gives 0, for no boiler.
  const Case cases[] = {
      {"insert before it", true, 2, 4},     {"insert at it", true, 3, 4},    {"insert after it", true, 4, 3},
      {"delete before it", false, 1, 2},    {"delete after it", false, 5, 3}, {"delete it", false, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SectionRecord> network = OpenNetwork();
    // Each record carries the number of the boiler's section in BurChil, but only the boiler's own
    // record has Auxi set to 2. File and state are set up to agree before each edit.
    for (SectionRecord& r : network) r.BurChil = 3;
    network[2].Auxi = 2;
    ASSERT_EQ(WorkingSections(state).ReplaceAll(network), FileStatus::Ok);
    const std::string original = dir.ReadBytes("DATARES.TMP");
    state.BoilerSection = 3;
    state.CurrentSection = c.at;
    ASSERT_TRUE(c.insert ? InsertSectionRecord(state, presenter, ui) : DeleteSectionRecord(state, presenter, ui));
    EXPECT_EQ(state.BoilerSection, c.boilerAfter);
    std::vector<SectionRecord> records = Read();
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].BurChil, c.boilerAfter);
      // With boilerAfter at 0 no position matches, so this also demands that the marker is gone
      // from every record.
      EXPECT_EQ(records[i].Auxi, static_cast<int>(i) + 1 == c.boilerAfter ? 2 : 0) << "record " << i + 1;
    }
    // Only an insertion is undone here, so the deletion cases end at this point.
    if (!c.insert) continue;
    ASSERT_TRUE(UndoSectionInsertion(state, presenter, c.at));
    EXPECT_EQ(state.BoilerSection, 3);
    // Equal bytes mean that the undo restored the boiler numbers and the marker in the records
    // too, not just the count and the state.
    EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), original);
    EXPECT_EQ(state.SectionCount, 5);
  }
}

// The units of the unit file, and of a pass's working copy, go with their sections: a unit takes
// its section's new number and name, a unit of the deleted section goes, the undo brings them
// back. A unit whose section was renamed before keeps its own name, so the end of the entry
// still sees the rename.
TEST_F(SectionEdit, TheUnitsFollowTheirSections) {
  std::vector<SectionRecord> network = OpenNetwork();
  // This unit belongs to section 5 but carries the name "5/3", while the section file says "5/4".
  // It plays the unit whose section was renamed after the unit was written.
  SectionRecord stale = network[4];
  stale.Name = MakeSectionName("5", "3");
  const std::vector<SectionRecord> units = {network[2], stale};  // outlets 3 and 5
  // Reduces each unit to its outlet number and name, the two things an edit may change, so both
  // unit files can be compared with the same expectation.
  auto unitsOf = [this](const std::string& file) {
    std::vector<SectionRecord> read;
    EXPECT_EQ(RecordFile<SectionRecord>(dir / file).ReadAll(read), FileStatus::Ok);
    std::vector<std::pair<int, std::string>> found;
    for (const SectionRecord& u : read) found.emplace_back(u.RecordNumber, StoredSectionName(u.Name));
    return found;
  };
  using Found = std::vector<std::pair<int, std::string>>;
  struct Case {
    const char* what;
    bool insert;
    int at;
    Found after;
  };
  // Inserting at 2 moves section 3 to 4 and its feeder from 2 to 3, so its unit becomes 4 with "
  // 4/3  ". The stale unit gets the new number 6 but keeps "  5/3  ". A deletion drops the unit of
  // the section that goes, whether its name is stale or not, as the last case shows.
  const Case cases[] = {
      {"insert before them", true, 2, {{4, "  4/3  "}, {6, "  5/3  "}}},
      {"delete between them", false, 4, {{3, "  3/2  "}, {4, "  5/3  "}}},
      {"delete the first", false, 3, {{4, "  5/3  "}}},
      {"delete after them", false, 5, {{3, "  3/2  "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(WorkingSections(state).ReplaceAll(network), FileStatus::Ok);
    for (const char* file : {"SOMATA.TMP", "SOMATA.@@@"})
      ASSERT_EQ(RecordFile<SectionRecord>(dir / file).ReplaceAll(units), FileStatus::Ok);
    const std::string before = dir.ReadBytes("SOMATA.TMP");
    state.CurrentSection = c.at;
    ASSERT_TRUE(c.insert ? InsertSectionRecord(state, presenter, ui) : DeleteSectionRecord(state, presenter, ui));
    EXPECT_EQ(unitsOf("SOMATA.TMP"), c.after);
    EXPECT_EQ(unitsOf("SOMATA.@@@"), c.after);
    // The count in the state must follow the unit file, which shrinks when a unit is dropped.
    EXPECT_EQ(state.UnitCount, static_cast<int>(c.after.size()));
    if (!c.insert) continue;
    ASSERT_TRUE(UndoSectionInsertion(state, presenter, c.at));
    EXPECT_EQ(dir.ReadBytes("SOMATA.TMP"), before);
    EXPECT_EQ(dir.ReadBytes("SOMATA.@@@"), before);
    // The undo uses up its copy: the file kept for it must not remain.
    EXPECT_FALSE(fs::exists(dir / "DATARES.OLD"));
  }
}

// A damaged unit file cannot follow its sections: the deletion is refused, naming the file, and
// nothing changes.
TEST_F(SectionEdit, ADamagedUnitFileRefusesTheMove) {
  // A hundred bytes are less than one section record, so the file cannot be read as a row of whole
  // records.
  dir.WriteBytes("SOMATA.TMP", std::string(100, 'x'));
  const std::string before = dir.ReadBytes("DATARES.TMP");
  state.CurrentSection = 2;
  EXPECT_FALSE(DeleteSectionRecord(state, presenter, ui));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("SOMATA.TMP"), std::string::npos);
  // The section file must be untouched as well: the unit file has to be found unusable before
  // anything is written.
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), before);
  EXPECT_EQ(dir.ReadBytes("SOMATA.TMP"), std::string(100, 'x'));
}

TEST_F(SectionEdit, WithoutABoilerNoMarkerIsWritten) {
  std::vector<SectionRecord> network = OpenNetwork();
  network[1].Auxi = 2;  // left by an older study: not this program's to change
  ASSERT_EQ(WorkingSections(state).ReplaceAll(network), FileStatus::Ok);
  state.CurrentSection = 4;
  ASSERT_TRUE(DeleteSectionRecord(state, presenter, ui));
  // Section 2 stands before the deleted section 4 and keeps its place, so its marker can be looked
  // up at the same index.
  EXPECT_EQ(Read()[1].Auxi, 2);
  EXPECT_EQ(state.BoilerSection, 0);
}

TEST_F(SectionEdit, AnUndoWithoutItsCopyIsReportedAndChangesNothing) {
  // A number other than the default, so an undo that reset it before failing would be noticed.
  state.BoilerSection = 4;
  const std::string before = dir.ReadBytes("DATARES.TMP");
  // No insertion came first, so there is no copy to put back; the call has to fail with a single
  // message.
  EXPECT_FALSE(UndoSectionInsertion(state, presenter, 2));
  EXPECT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(state.BoilerSection, 4);
  EXPECT_EQ(dir.ReadBytes("DATARES.TMP"), before);
}

}  // namespace
}  // namespace flumen
