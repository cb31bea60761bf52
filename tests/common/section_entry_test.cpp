// The section form's boxes and the record: new sections, the checks, the name as stored and the
// store that writes only what changed.
#include <gtest/gtest.h>

#include "common/section_entry.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::Section;
using testing::TempFolder;

// Separators as used in Greece, so "2,5" is two and a half.
LocaleSeparators Greek() {
  LocaleSeparators s;
  s.DecimalChar = ',';
  s.ThousandsChar = '.';
  return s;
}

// Fills every box with "0" and then overwrites from the first one on, so a case lists only the
// values up to the last that matters. The list must not be longer than the array, since the index
// is not checked.
SectionTexts Texts(std::initializer_list<std::string> values) {
  SectionTexts texts;
  texts.fill("0");
  size_t k = 0;
  for (const std::string& v : values) texts[k++] = v;
  return texts;
}

TEST(NewSectionTexts, ContinueTheChainAndRepeatLengthElbowsBendsAndValves) {
  SectionRecord previous = Section(3, "2", "3", 2.5f);
  previous.AnglePOP = 3;
  previous.Elbow90 = 1;
  previous.GateValve = 1;
  previous.DiaTee = 2;
  previous.CheckValve = 1;
  previous.OtherDrop_mm = 40;
  // In the closed network section 4 starts at node 3, where "2/3" ended, and ends at 4. Length,
  // AnglePOP, Elbow90 and GateValve are carried over, while DiaTee, CheckValve and OtherDrop_mm
  // start again from 0.
  const SectionTexts closed = NewSectionTexts(Greek(), true, 4, previous);
  EXPECT_EQ(closed, Texts({"3", "4", "2,5", "3", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  // In the open network the order turns round: the first box holds the section's own number, 4,
  // and the second its feeder, 3.
  const SectionTexts open = NewSectionTexts(Greek(), false, 4, previous);
  EXPECT_EQ(At(open, SectionBox::Txt0), "4");
  EXPECT_EQ(At(open, SectionBox::Txt1), "3");
  // The first section hangs on the pump.
  EXPECT_EQ(At(NewSectionTexts(Greek(), true, 1, {}), SectionBox::Txt0), "ANT");
  // The empty record passed for section 1 supplies nothing to continue from, so the ends come from
  // the number and the kind of network alone.
  EXPECT_EQ(At(NewSectionTexts(Greek(), true, 1, {}), SectionBox::Txt1), "1");
  EXPECT_EQ(At(NewSectionTexts(Greek(), false, 1, {}), SectionBox::Txt1), "ANT");
}

TEST(CheckSectionTexts, RefusesInOrderAndNamesTheBox) {
  struct Case {
    const char* what;
    SectionTexts texts;
    int number;
    SectionFault fault;
    SectionBox box;
  };
  // The names are compared as numbers, so "3" and "03" count as the same section and the feeder is
  // refused. Section 1 may have blank names but is still refused for a zero length. ANT is
  // accepted at either end, and an empty length counts as zero.
  const Case cases[] = {
      {"a good section", Texts({"2", "3", "4"}), 3, SectionFault::None, SectionBox::Txt0},
      {"two decimal characters in the length", Texts({"2", "3", "1,2,3"}), 3, SectionFault::ManyDecimalChars,
       SectionBox::Txt2},
      {"two decimal characters in the metre drop", Texts({"2", "3", "4", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                                          "0", "1,,5"}),
       3, SectionFault::ManyDecimalChars, SectionBox::Txt17},
      {"blank start", Texts({"", "3", "4"}), 3, SectionFault::BadStart, SectionBox::Txt0},
      {"zero start", Texts({"0", "3", "4"}), 3, SectionFault::BadStart, SectionBox::Txt0},
      {"start at the pump", Texts({"ANT", "3", "4"}), 3, SectionFault::None, SectionBox::Txt0},
      {"feeder equal in number", Texts({"3", "03", "4"}), 2, SectionFault::BadFeeder, SectionBox::Txt1},
      {"blank feeder", Texts({"3", "", "4"}), 2, SectionFault::BadFeeder, SectionBox::Txt1},
      {"end at the pump", Texts({"3", "ANT", "4"}), 2, SectionFault::None, SectionBox::Txt0},
      {"section 1 is never refused for its name", Texts({"", "", "4"}), 1, SectionFault::None, SectionBox::Txt0},
      {"zero length", Texts({"2", "3", ""}), 3, SectionFault::ZeroLength, SectionBox::Txt2},
      {"zero length of section 1", Texts({"ANT", "1", "0"}), 1, SectionFault::ZeroLength, SectionBox::Txt2},
  };
  for (const Case& c : cases) {
    SectionCheck check = CheckSectionTexts(Greek(), c.texts, c.number);
    EXPECT_EQ(check.fault, c.fault) << c.what;
    // The box means something only when there is a fault, so it is not compared for a good
    // section.
    if (c.fault != SectionFault::None) {
      EXPECT_EQ(check.box, c.box) << c.what;
    }
  }
}

TEST(CountOfText, RoundsHalvesToEvenWithinTheField) {
  // Halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4. Text that is no number gives 0,
  // negative values are raised to 0, and 99999 stops at 32767, the largest value of a 16-bit
  // field.
  const std::pair<const char*, int> cases[] = {{"", 0},      {"abc", 0},   {"2", 2},        {"2,5", 2},
                                               {"3,5", 4},   {"32767", 32767}, {"99999", 32767}, {"-4", 0}};
  for (const auto& [text, count] : cases) EXPECT_EQ(CountOfText(Greek(), text), count) << text;
}

class StoreSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = dir.State();
    state.DecimalChar = ',';
    state.ThousandsChar = '.';
    state.IsClosedSystem = true;
    // The blanks around the title are deliberate: the stored Thema is expected without them.
    state.StudyTitle = " Κατοικία ";
    state.MeanTemperature = 70;
    state.MeanVelocity = 0.8f;
    state.PipeTableNo = 3;
  }
  std::vector<SectionRecord> Read() {
    std::vector<SectionRecord> records;
    EXPECT_EQ(ReadSections(state, records), FileStatus::Ok);
    return records;
  }
  // Two sections with results, as a calculation leaves them.
  void WriteCalculated() {
    // Both records get the same results and a count of 2 that matches the file, so storing a
    // section unchanged has nothing to correct.
    std::vector<SectionRecord> records = {Section(1, "ANT", "1", 5), Section(2, "1", "ANT", 7)};
    for (SectionRecord& r : records) {
      r.NomiDiam = "DN 20";
      r.InDiameter = -21.6f;  // set by hand
      r.Velocity = 0.7f;
      r.TotalDrop = 120;
      r.TOT = 2;
    }
    ASSERT_EQ(WorkingSections(state).ReplaceAll(records), FileStatus::Ok);
    // Set after the file is written, so the state looks finished and unedited; a store that really
    // writes must turn both flags round.
    state.ResultsValid = true;
    state.DataChanged = false;
  }

  TempFolder dir;
  StudyState state;
};

TEST_F(StoreSectionTest, NamesAreAlignedInTheirThreeCharacters) {
  // The start is right-aligned in three characters and the end left-aligned in three, with the
  // slash between them: "5" and "12" give "  5/12 ", seven characters in all.
  const std::pair<SectionTexts, const char*> cases[] = {{Texts({"5", "6", "1"}), "  5/6  "},
                                                        {Texts({"ANT", "1", "1"}), "ANT/1  "},
                                                        {Texts({"12", "ANT", "1"}), " 12/ANT"},
                                                        {Texts({"12", "5", "1"}), " 12/5  "},
                                                        {Texts({"5", "12", "1"}), "  5/12 "}};
  for (const auto& [texts, name] : cases) {
    SectionRecord r;
    FillSectionRecord(state, texts, 1, r);
    EXPECT_EQ(StoredSectionName(r.Name), name);
  }
}

TEST_F(StoreSectionTest, AnAppendedSectionStartsFromAZeroedRecord) {
  // These leftovers must not reach the new record, which is why SomaDrop, HeightDiff and Auxi are
  // expected to be 0 below.
  state.SectionRec.SomaDrop = 900;  // whatever the buffer held before
  state.SectionRec.HeightDiff = 3;
  state.SectionRec.Auxi = 2;
  state.BoilerSection = 4;
  state.PumpFlow = 1.5f;
  // The file is still empty, so storing number 1 appends. The boxes not listed hold "0".
  SectionStored stored = StoreSection(state, 1, Texts({"ANT", "1", "2,5", "1,5", "0", "1", "0", "0", "2"}));
  ASSERT_EQ(stored.status, FileStatus::Ok);
  EXPECT_TRUE(stored.written);
  std::vector<SectionRecord> records = Read();
  ASSERT_EQ(records.size(), 1u);
  const SectionRecord& r = records[0];
  EXPECT_EQ(r.SomaDrop, 0);
  EXPECT_EQ(r.HeightDiff, 0);
  EXPECT_EQ(r.Auxi, 0);
  // The boiler's number is written into the record although section 4 has not been entered yet;
  // only the marker waits for that section.
  EXPECT_EQ(r.BurChil, 4);
  EXPECT_EQ(r.Thema, "Κατοικία");
  // The closed network of the fixture is stored as -1 in KLEIS and 0 in ANOIK.
  EXPECT_EQ(r.KLEIS, -1);
  EXPECT_EQ(r.ANOIK, 0);
  EXPECT_EQ(r.TOT, 1);  // the section count
  EXPECT_FLOAT_EQ(r.Length, 2.5f);
  EXPECT_FLOAT_EQ(r.AnglePOP, 1.5f);
  EXPECT_EQ(r.GateValve, 1);
  EXPECT_EQ(r.DiaTee, 2);
  EXPECT_FLOAT_EQ(r.PAR, 1.5f);
  EXPECT_EQ(state.SectionCount, 1);
  EXPECT_TRUE(state.DataChanged);

  // The second one counts two, and the boiler's own section carries its marker.
  ASSERT_EQ(StoreSection(state, 2, Texts({"1", "2", "3"})).status, FileStatus::Ok);
  ASSERT_EQ(StoreSection(state, 3, Texts({"2", "3", "3"})).status, FileStatus::Ok);
  ASSERT_EQ(StoreSection(state, 4, Texts({"3", "ANT", "3"})).status, FileStatus::Ok);
  records = Read();
  EXPECT_EQ(records[1].TOT, 2);
  // Each record keeps the count from the time it was stored: the second still says 2 while the
  // fourth says 4.
  EXPECT_EQ(records[3].TOT, 4);
  EXPECT_EQ(records[3].Auxi, 2);
  // Four sections are stored, so 5 would be the next to append. Number 6 would leave a gap and is
  // refused.
  EXPECT_EQ(StoreSection(state, 6, Texts({"4", "5", "3"})).status, FileStatus::NoSuchRecord);
}

TEST_F(StoreSectionTest, AnUnchangedSectionIsNotWrittenAndKeepsItsResults) {
  WriteCalculated();
  const std::string before = dir.ReadBytes(workfile::kSections);
  // "7,0" reads as the stored 7: the same section.
  SectionStored stored = StoreSection(state, 2, Texts({"1", "ANT", "7,0"}));
  EXPECT_EQ(stored.status, FileStatus::Ok);
  EXPECT_FALSE(stored.written);
  // Comparing the bytes of the file shows that the stored results, the hand-set diameter among
  // them, were left alone.
  EXPECT_EQ(dir.ReadBytes(workfile::kSections), before);
  EXPECT_TRUE(state.ResultsValid);
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(StoreSectionTest, AChangedSectionLosesOnlyItsOwnResults) {
  WriteCalculated();
  struct Case {
    const char* what;
    SectionTexts texts;
    bool renamed;
  };
  // The second case changes the name from "1/ANT" to "4/ANT" and is the only one that must ask for
  // a names check. The others change a length or a count.
  const Case cases[] = {{"longer", Texts({"1", "ANT", "8"}), false},
                        {"another start node", Texts({"4", "ANT", "7"}), true},
                        {"one more valve", Texts({"1", "ANT", "7", "0", "0", "1"}), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the file and both flags, since the case before has cleared the results of section
    // 2.
    WriteCalculated();
    state.NamesCheckPending = false;
    SectionStored stored = StoreSection(state, 2, c.texts);
    EXPECT_TRUE(stored.written);
    EXPECT_EQ(stored.renamed, c.renamed);
    EXPECT_EQ(state.NamesCheckPending, c.renamed);
    EXPECT_FALSE(state.ResultsValid);
    EXPECT_TRUE(state.DataChanged);
    std::vector<SectionRecord> records = Read();
    EXPECT_EQ(records[0].NomiDiam, "DN 20");  // the other section keeps its hand-set size
    EXPECT_FLOAT_EQ(records[0].InDiameter, -21.6f);
    EXPECT_EQ(records[1].NomiDiam, "");
    // A diameter set by hand is dropped along with the calculated results, but only in the record
    // that changed.
    EXPECT_EQ(records[1].InDiameter, 0);
    EXPECT_EQ(records[1].TotalDrop, 0);
  }
}

}  // namespace
}  // namespace flumen
