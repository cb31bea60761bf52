// The section grid's rows and records: round trips to the byte under Greek settings, the rows a
// write counts and the findings that stop it, the fields a row keeps, the comparison with the
// grid's baseline, the open system's renumbering and the grid edit's "Intro.ss2".
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/quoted_items.h"
#include "common/record_codec.h"
#include "common/section_edit.h"
#include "common/section_grid.h"
#include "common/sections.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::Section;
using testing::TempFolder;

// A study under Greek settings whose values every record repeats.
StudyState GreekStudy(bool closed) {
  StudyState s;
  s.DecimalChar = ',';
  s.ThousandsChar = '.';
  s.IsClosedSystem = closed;
  s.IsOpenSystem = !closed;
  s.StudyTitle = "Πολυκατοικία \"Αθηνά\"";
  s.MaterialClass = "STEEL";
  s.MeanTemperature = 70;
  s.MeanVelocity = 0.8f;
  s.PipeTableNo = 1;
  s.PumpFlow = 2.25f;
  s.PumpHead = 12.5f;
  s.UnitCount = 4;
  s.BoilerSection = 2;
  s.ResultsValid = true;
  return s;
}

// Stored sections as a calculation leaves them: the study's values, fractional inputs, every
// fitting, units, flows and results.
std::vector<SectionRecord> Stored(const StudyState& s, const std::vector<std::pair<std::string, std::string>>& names) {
  std::vector<SectionRecord> records;
  int n = 0;
  for (const auto& [first, second] : names) {
    ++n;
    SectionRecord r = Section(n, first, second, 12.5f + n);
    r.Thema = s.StudyTitle;
    r.Material = s.MaterialClass;
    r.MeanTemp = s.MeanTemperature;
    r.BurChil = static_cast<int16_t>(s.BoilerSection);
    r.KLEIS = s.IsClosedSystem ? -1 : 0;
    r.ANOIK = s.IsOpenSystem ? -1 : 0;
    r.FileNumber = static_cast<int16_t>(s.PipeTableNo);
    r.TOT = static_cast<int16_t>(names.size());
    r.MeanVel = s.MeanVelocity;
    r.Outlets = static_cast<int16_t>(s.UnitCount);
    r.PAR = s.PumpFlow;
    r.DP = 12503.7f;  // the head as calculated; the study shows it to 0.01 m
    r.Auxi = BoilerMarker(n, s.BoilerSection);
    r.Client = "Πελάτης " + std::to_string(n);
    r.Units = "2";
    r.WaterFlow = 850.5f * n;
    r.AnglePOP = 0.5f * n;
    r.Elbow90 = 1.25f;
    r.GateValve = 2;
    r.StrSwitch = 1;
    r.AngSwitch = static_cast<int16_t>(n);
    r.DiaTee = 1;
    r.DieTee = 2;
    r.AntiTee = 3;
    r.SymboTee = 4;
    r.CheckValve = 1;
    r.OtherDrop_mm = 150.75f;
    r.OtherDrop_m = 0.3f;
    r.NomiDiam = "DN 25";
    r.Velocity = 0.7f;
    r.InDiameter = -27.3f;
    r.TotalDrop = 640.2f;
    r.SomaDrop = 1200;
    r.HeightDiff = s.IsOpenSystem ? 3.5f : 0;
    records.push_back(r);
  }
  return records;
}

std::vector<GridRow> RowsOf(const StudyState& s, const std::vector<SectionRecord>& records) {
  std::vector<GridRow> rows;
  for (const SectionRecord& r : records) rows.push_back(GridRowOfSection(s, r));
  return rows;
}

std::vector<int> Unmoved(size_t count) {
  std::vector<int> origins;
  for (size_t i = 1; i <= count; ++i) origins.push_back(int(i));
  return origins;
}

GridRow Row(std::initializer_list<std::string> cells) {
  GridRow row;
  size_t k = 0;
  for (const std::string& c : cells) row[k++] = c;
  return row;
}

TEST(SectionGridRows, StoredSectionsComeBackToTheByteInBothSystems) {
  for (bool closed : {true, false}) {
    const StudyState s = GreekStudy(closed);
    const auto stored = closed ? Stored(s, {{"ANT", "1"}, {"1", "2"}, {"2", "ANT"}})
                               : Stored(s, {{"1", "ANT"}, {"2", "1"}, {"3", "1"}});
    const std::vector<GridRow> rows = RowsOf(s, stored);
    EXPECT_EQ(Cell(rows[0], gridcol::kLength), "13,5");
    EXPECT_EQ(Cell(rows[2], gridcol::kLast), ",3");
    EXPECT_EQ(Cell(rows[1], gridcol::kSlash), "/");
    const auto written = GridSectionRecords(s, rows, 3, Unmoved(3), stored);
    EXPECT_EQ(EncodeRecords(written), EncodeRecords(stored)) << (closed ? "closed" : "open");
    EXPECT_FALSE(GridSectionsDiffer(written, stored));
  }
}

TEST(SectionGridRows, RowsMakeTheNamesAndValuesTheyShow) {
  StudyState s = GreekStudy(true);
  s.ResultsValid = false;
  const std::vector<GridRow> closed = {Row({"ANT", "/", "1", "12,5"}), Row({"1", "", "2", "8"})};
  auto records = GridSectionRecords(s, closed, 2, {0, 0}, {});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(EncodeRecord(records[0]).substr(251, 7), "ANT/1  ");
  EXPECT_EQ(EncodeRecord(records[1]).substr(251, 7), "  1/2  ");
  EXPECT_EQ(records[0].Length, 12.5f);
  EXPECT_EQ(records[1].Length, 8.0f);
  EXPECT_EQ(records[1].GateValve + records[1].DiaTee + records[1].CheckValve, 0);
  EXPECT_EQ(records[1].TOT, 2);
  EXPECT_EQ(records[1].Auxi, 2);  // the boiler's section
  EXPECT_EQ(records[0].Auxi, 0);

  // An open system's section is numbered by its row, whatever its cell says; counts go to the
  // nearest whole number, halves to the even one.
  s = GreekStudy(false);
  records = GridSectionRecords(s, {Row({"7", "/", "ANT", "3", "", "", "2,5", "3,5"})}, 1, {0}, {});
  EXPECT_EQ(EncodeRecord(records[0]).substr(251, 7), "  1/ANT");
  EXPECT_EQ(records[0].GateValve, 2);
  EXPECT_EQ(records[0].StrSwitch, 4);
}

// A row keeps what the grid does not show from the record it was filled from, wherever the row
// stands now (an outlet's values go with their section); a row typed in starts from a zeroed
// record. Results go when they are not valid, with a moved row and with a row's changed values.
TEST(SectionGridRows, ARowKeepsTheStoredFieldsOfItsOwnSection) {
  StudyState s = GreekStudy(false);
  auto stored = Stored(s, {{"1", "ANT"}, {"2", "1"}, {"3", "2"}});
  stored[2].SomaDrop = 6;
  stored[2].HeightDiff = 4;
  std::vector<GridRow> rows = RowsOf(s, stored);
  rows.erase(rows.begin() + 1);  // row 2 deleted in the grid
  Cell(rows[1], gridcol::kEnd) = "1";
  rows.push_back(Row({"3", "/", "2", "5"}));  // and a row typed in
  auto records = GridSectionRecords(s, rows, 3, {1, 3, 0}, stored);
  EXPECT_EQ(records[0].Client, stored[0].Client);
  EXPECT_EQ(records[0].WaterFlow, stored[0].WaterFlow);
  EXPECT_EQ(records[0].NomiDiam, "DN 25");
  EXPECT_EQ(records[1].Client, stored[2].Client);
  EXPECT_EQ(records[1].WaterFlow, stored[2].WaterFlow);
  EXPECT_EQ(records[1].SomaDrop, 6.0f);
  EXPECT_EQ(records[1].HeightDiff, 4.0f);
  EXPECT_EQ(records[1].NomiDiam, "");
  EXPECT_EQ(records[1].RecordNumber, 2);
  EXPECT_EQ(EncodeRecord(records[1]).substr(251, 7), "  2/1  ");
  EXPECT_EQ(records[2].Client, "");
  EXPECT_EQ(records[2].WaterFlow + records[2].SomaDrop + records[2].HeightDiff, 0.0f);

  rows = RowsOf(s, stored);
  Cell(rows[2], gridcol::kLength) = "99";
  records = GridSectionRecords(s, rows, 3, Unmoved(3), stored);
  EXPECT_EQ(records[1].NomiDiam, "DN 25");
  EXPECT_EQ(records[2].NomiDiam, "");
  EXPECT_EQ(records[2].Client, stored[2].Client);
  s.ResultsValid = false;
  records = GridSectionRecords(s, RowsOf(s, stored), 3, Unmoved(3), stored);
  for (const SectionRecord& r : records) EXPECT_EQ(r.DP + r.TotalDrop + r.InDiameter, 0.0f);
  EXPECT_EQ(records[0].WaterFlow, stored[0].WaterFlow);

  // A closed system's sections have no height difference: a unit's section keeps its unit's own
  // flow there, a section without a unit nothing.
  s = GreekStudy(true);
  auto closedStored = Stored(s, {{"ANT", "1"}, {"1", "ANT"}});
  closedStored[0].HeightDiff = 400;
  closedStored[1].HeightDiff = 4, closedStored[1].SomaDrop = 0;
  records = GridSectionRecords(s, RowsOf(s, closedStored), 2, Unmoved(2), closedStored);
  EXPECT_EQ(records[0].HeightDiff, 400.0f);
  EXPECT_EQ(records[1].HeightDiff, 0.0f);
}

TEST(SectionGridRows, EveryRowUpToTheLastWithDataCounts) {
  const GridRow empty{};
  GridRow slashOnly{};
  Cell(slashOnly, gridcol::kSlash) = "/";
  const GridRow data = Row({"1", "", "2", "5"});
  EXPECT_EQ(CountedRows({}), 0);
  EXPECT_EQ(CountedRows({empty, slashOnly}), 0);
  EXPECT_EQ(CountedRows({data, empty, data, empty}), 3);
  EXPECT_FALSE(RowHasData(slashOnly));
  EXPECT_FALSE(RowHasData(Row({"ANT", "/", "ANT"})));
  EXPECT_TRUE(RowHasData(Row({"ANT", "/", "1"})));
  EXPECT_TRUE(RowHasData(Row({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "1"})));
}

TEST(SectionGridFindings, NameEachMissingOrWrongCellInRowAndColumnOrder) {
  struct Case {
    bool closed;
    std::vector<GridRow> rows;
    std::vector<std::string> findings;
  };
  const std::vector<Case> cases = {
      {true, {Row({"ANT", "/", "1", "5"}), Row({"1", "/", "2", ""}), Row({"2", "/", "3", "4"})},
       {"Τμήμα <2 > : Λείπει το ΜΗΚΟΣ"}},
      {true, {Row({"ANT", "/", "1", "5"}), Row({"", "/", "2", ""})},
       {"Τμήμα <2 > : Λείπει ο ΑΡΧΙΚΟΣ ΚΟΜΒΟΣ", "Τμήμα <2 > : Λείπει το ΜΗΚΟΣ"}},
      {true, {Row({"ANT", "", "", "5"})}, {"Τμήμα <1 > : Λείπει ο ΤΕΛΙΚΟΣ ΚΟΜΒΟΣ"}},
      {false, {Row({"", "", "", "5"})},
       {"Τμήμα <1 > : Λείπει ο α/α του ΤΡΕΧΟΝΤΟΣ ΤΜΗΜΑΤΟΣ", "Τμήμα <1 > : Λείπει ο α/α του ΤΜΗΜΑΤΟΣ-ΤΡΟΦΟΔΟΤΗ"}},
      // An empty row among sections would shift every section below it.
      {true, {Row({"ANT", "/", "1", "5"}), GridRow{}, Row({"1", "", "2", "3"})},
       {"Τμήμα <2 > : Κενή σειρά ανάμεσα στα Τμήματα (συμπληρώστε ή διαγράψτε την)"}},
      // As the section form refuses it, a length of 0 or one that is no number: two decimal
      // characters, of either key, are named as such, in any value column.
      {true,
       {Row({"ANT", "/", "1", "0"}), Row({"1", "/", "2", "0,0"}), Row({"1", "/", "2", "1,2,3"}),
        Row({"2", "/", "3", "4", "1.5.1"})},
       {"Τμήμα <1 > : Το ΜΗΚΟΣ πρέπει να είναι αριθμός μεγαλύτερος του μηδενός",
        "Τμήμα <2 > : Το ΜΗΚΟΣ πρέπει να είναι αριθμός μεγαλύτερος του μηδενός",
        "Τμήμα <3 > : Η τιμή « ΜΗΚΟΣ [m] » έχει περισσότερες από μια Υποδιαστολές",
        "Τμήμα <4 > : Η τιμή « ΓΩΝΙΕΣ » έχει περισσότερες από μια Υποδιαστολές"}},
      // Codes fit their three characters; an open system's own number is its row's anyway.
      {true, {Row({"ANT", "/", "1000", "5"})},
       {"Τμήμα <1 > : Ο ΤΕΛΙΚΟΣ ΚΟΜΒΟΣ πρέπει να είναι αριθμός έως 3 ψηφίων ή ANT"}},
      {false, {Row({"4711", "/", "1x", "5"})},
       {"Τμήμα <1 > : Ο α/α του ΤΜΗΜΑΤΟΣ-ΤΡΟΦΟΔΟΤΗ πρέπει να είναι αριθμός έως 3 ψηφίων ή ANT"}},
      {false, {Row({"1", "/", "ANT", "5"}), Row({"2", "/", "1", "2,5"})}, {}},
      // No cell takes more than the section form's box: the limits themselves are values.
      {true,
       {Row({"ANT", "/", "1", "10000", "32767", "", "", "", "", "", "", "", "", "", "1000000", "10000"}),
        Row({"1", "/", "2", "10000,5", "", "32768", "", "", "", "", "", "", "", "40000", "1000000,1", "1e30"})},
       {"Τμήμα <2 > : Η τιμή « ΜΗΚΟΣ [m] » ξεπερνά το όριο των 10000",
        "Τμήμα <2 > : Η τιμή « ΚΑΜΠΥΛΕΣ 90° » ξεπερνά το όριο των 32767",
        "Τμήμα <2 > : Η τιμή « ΒΑΛΒΙΔΕΣ ΑΝΤΕΠΙΣΤΡΟΦΗΣ » ξεπερνά το όριο των 32767",
        "Τμήμα <2 > : Η τιμή « ΑΛΛΗ ΠΤΩΣΗ [mm Υ.Σ] » ξεπερνά το όριο των 1000000",
        "Τμήμα <2 > : Η τιμή « ΑΛΛΗ ΠΤΩΣΗ [Ισοδ. m] » ξεπερνά το όριο των 10000"}},
  };
  for (const Case& c : cases) {
    const StudyState s = GreekStudy(c.closed);
    EXPECT_EQ(GridFindings(s, s, c.rows, CountedRows(c.rows)), c.findings) << c.findings.size();
  }
}

TEST(SectionGridChanges, OnlyTheValuesTheUserEntersCount) {
  const StudyState s = GreekStudy(true);
  const auto baseline = Stored(s, {{"ANT", "1"}, {"1", "2"}});
  auto now = baseline;
  now[1].WaterFlow = 1;
  now[1].NomiDiam = "";
  now[0].TOT = 9;
  EXPECT_FALSE(GridSectionsDiffer(now, baseline));
  now[1].CheckValve = 2;
  EXPECT_TRUE(GridSectionsDiffer(now, baseline));
  EXPECT_TRUE(GridSectionsDiffer({baseline[0]}, baseline));
  EXPECT_TRUE(GridSectionsDiffer(baseline, {}));
  EXPECT_FALSE(GridSectionsDiffer({}, {}));
}

TEST(SectionGridMoves, TheBoilerFollowsItsRowAndOpenFeedersTheirSections) {
  // Rows 1, 3, 4 of four stored sections, and a row typed in.
  const std::vector<int> origins = {1, 3, 0, 4};
  EXPECT_EQ(BoilerSectionAfterMoves(3, origins, 4), 2);
  EXPECT_EQ(BoilerSectionAfterMoves(2, origins, 4), 0);  // its row was deleted
  EXPECT_EQ(BoilerSectionAfterMoves(4, origins, 4), 4);
  EXPECT_EQ(BoilerSectionAfterMoves(6, origins, 4), 6);  // names no stored section
  EXPECT_EQ(BoilerSectionAfterMoves(0, origins, 4), 0);

  // An open system as the section editor renumbers it: a row inserted at 2, then row 2 removed.
  std::vector<GridRow> rows = {Row({"1", "/", "ANT"}), GridRow{}, Row({"2", "/", "1"}), Row({"3", "/", "2"}),
                               Row({"4", "/", "2"})};
  RenumberOpenRows(rows, [](int fed) { return FeederAfterInsertion(fed, 2); });
  EXPECT_EQ(Cell(rows[3], gridcol::kStart), "4");
  EXPECT_EQ(Cell(rows[3], gridcol::kEnd), "3");
  EXPECT_EQ(Cell(rows[2], gridcol::kEnd), "1");
  EXPECT_EQ(Cell(rows[0], gridcol::kEnd), "ANT");
  EXPECT_EQ(Cell(rows[1], gridcol::kStart), "");
  rows.erase(rows.begin() + 1);
  RenumberOpenRows(rows, [](int fed) { return FeederAfterRemoval(fed, 2); });
  EXPECT_EQ(Cell(rows[2], gridcol::kStart), "3");
  EXPECT_EQ(Cell(rows[2], gridcol::kEnd), "2");
}

TEST(GridIntro, WritesEveryLineAndReadsBackQuotesAndCommas) {
  TempFolder dir;
  StudyState s = dir.State();
  s.StudyTitle = "Κτίριο \"Α\", πτέρυγα Β";
  s.IsOpenSystem = true;
  s.PumpFlow = 1.5f;
  s.MeanTemperature = 80;
  s.MeanVelocity = 0.8f;
  s.BoilerSection = 2;
  s.PipeTableNo = 3;
  ASSERT_EQ(WriteGridIntro(s), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes(workfile::kGridIntro),
            "\"Κτίριο \"\"Α\"\", πτέρυγα Β\"\r\n\"OPEN\"\r\n1.5\r\n80\r\n0.8\r\n2\r\n3\r\n");
  StudyState back = dir.State();
  ASSERT_TRUE(ReadGridIntro(back));
  EXPECT_EQ(back.StudyTitle, s.StudyTitle);
  EXPECT_TRUE(back.IsOpenSystem);
  EXPECT_EQ(back.PumpFlow, 1.5f);
  EXPECT_EQ(back.MeanVelocity, 0.8f);
  EXPECT_EQ(back.PipeTableNo, 3);

  // Without a kind the line is there, empty, and the reading leaves the kind as it is.
  s.IsOpenSystem = false;
  ASSERT_EQ(WriteGridIntro(s), FileStatus::Ok);
  EXPECT_EQ(SequentialFields(dir.ReadBytes(workfile::kGridIntro)).size(), 7u);
  back.IsClosedSystem = true;
  back.IsOpenSystem = false;
  ASSERT_TRUE(ReadGridIntro(back));
  EXPECT_TRUE(back.IsClosedSystem);
  EXPECT_EQ(back.BoilerSection, 2);
}

TEST(GridSections, TheFileIsCutToTheWrittenCount) {
  TempFolder dir;
  StudyState s = GreekStudy(true);
  s.ProgramFolder = dir.path().string() + "/";
  const auto three = Stored(s, {{"ANT", "1"}, {"1", "2"}, {"2", "ANT"}});
  ASSERT_EQ(ReplaceSections(s, three), FileStatus::Ok);
  ASSERT_EQ(ReplaceSections(s, {three[0]}), FileStatus::Ok);
  EXPECT_EQ(s.SectionCount, 1);
  EXPECT_EQ(dir.ReadBytes(workfile::kSections), EncodeRecord(three[0]));
}

}  // namespace
}  // namespace flumen
