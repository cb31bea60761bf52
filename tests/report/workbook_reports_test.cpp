// The four workbook reports built from sections made in code, written as .xlsx and read back:
// where the items land, the page breaks, the header cells and the values of the rows.
#include <gtest/gtest.h>

#include "common/program_settings.h"
#include "common/workbook_files.h"
#include "report/program_route_report.h"
#include "report/report_layout.h"
#include "report/workbook_reports.h"
#include "desktop_locale.h"
#include "report_fixture.h"

namespace flumen::report {
namespace {

using testing::ReadXlsx;
using testing::ReportSections;
using testing::TempFolder;
using testing::WriteAndReadBack;

// Sections and sizes with known values go through the report functions, and the expected cells are
// worked out from the block geometry. Most tests pass the workbook to WriteAndReadBack and check
// the facts read from the file; a few look at the sheet model directly, where the painted text or
// a single cell is enough. ReportCase holds the folder, the study state and the section sources,
// and QuantitiesReport adds a first section and a pipe library. A report takes its values when its
// function is called, so a test sets the state and sources before that.
const std::string kSheet = "Sheet1";

// A number of items, the row where the last one lands and the rows page breaks stand before.
struct BlockCase {
  int n;
  int lastRow;
  std::vector<int> breaks;
};

// The defaults describe a closed system with a steel library and a decimal comma; a test changes
// only what it is about. The state is made from the folder, so the folder has to be declared
// first.
struct ReportCase : ::testing::Test {
  TempFolder dir;
  StudyState state = dir.State();
  SectionSources sources;

  ReportCase() {
    state.DesignerName = "Γ. Παπαδόπουλος";
    state.IsClosedSystem = true;
    state.DecimalChar = ',';
    sources.kindName = "Χαλυβδοσωλήνες";
    sources.materialName = "STEEL";
  }
};

using DataReport = ReportCase;

TEST_F(DataReport, SectionsFillTwentyRowsABlockWithABreakBeforeEveryBlock) {
  // A block has 39 rows, with items on rows 18 to 37. Item 21 therefore lands on 39 + 18 = 57 and
  // item 41 on 78 + 18 = 96. A single block already has a break after it, at row 40, so 20 and 21
  // sections give the same breaks.
  const BlockCase cases[] = {{20, 37, {40}}, {21, 57, {40}}, {40, 76, {40}}, {41, 96, {40, 79}}};
  for (bool open : {false, true}) {
    for (const BlockCase& c : cases) {
      SCOPED_TRACE(std::string(open ? "open " : "closed ") + std::to_string(c.n));
      sources.sections = ReportSections(c.n);
      ReportWorkbook book = open ? ExcelOpenDataReport(state, sources) : ExcelClosedDataReport(state, sources);
      testing::XlsxFacts x = WriteAndReadBack(book, dir);
      EXPECT_EQ(x.breaks[kSheet], c.breaks);
      EXPECT_EQ(x.Number(kSheet, c.lastRow, Col('A')), c.n);
      EXPECT_EQ(x.Number(kSheet, 18, Col('A')), 1);
      // The place of the next item must be empty. With 21 sections that is row 58, inside the
      // second block, which shows that a repeated block does not bring the first block's items
      // along.
      EXPECT_TRUE(x.Empty(kSheet, kDataBlocks.ItemRow(c.n + 1), Col('A')));
      EXPECT_EQ(x.orientation[kSheet], "landscape");
      // Every further block repeats the header of the first.
      for (int block = 2; block <= kDataBlocks.BlockCount(c.n); ++block) {
        // This is the number of rows above the block, so the second block has its first row at 39
        // + 1 = 40.
        const int start = (block - 1) * kDataBlocks.rowsPerBlock;
        EXPECT_EQ(x.Text(kSheet, start + 1, Col('A')), "Μελετητής : Γ. Παπαδόπουλος");
        EXPECT_EQ(x.Text(kSheet, start + 4, Col('A')), "Μελέτη Δοκιμής");
        // The header counts the sections of the whole study, not those of its own block.
        EXPECT_EQ(x.Number(kSheet, start + 12, Col('F')), c.n);
      }
    }
  }
}

TEST_F(DataReport, ClosedSystemHeaderAndSectionRow) {
  state.LiquidName = "Γλυκόλη 30%";
  sources.sections = ReportSections(3);
  // The second section lands on row 19, one below the first item row. Its fields get distinct
  // values where the columns could be mistaken for each other.
  SectionRecord& unit = sources.sections[1];
  unit.Name = " 12/AB";  // the name as stored, a leading blank included
  unit.SomaDrop = 1200;
  unit.WaterFlow = 450;
  unit.AnglePOP = 2;
  unit.Elbow90 = 1;
  unit.GateValve = 3;
  unit.StrSwitch = 4;
  unit.AngSwitch = 5;
  unit.DiaTee = 6;
  unit.DieTee = 7;
  unit.AntiTee = 8;
  unit.SymboTee = 9;
  unit.CheckValve = 10;
  unit.OtherDrop_mm = 150;
  unit.OtherDrop_m = 2.5f;
  sources.sections[2].SomaDrop = 900;
  sources.sections[2].WaterFlow = 300;

  testing::XlsxFacts x = WriteAndReadBack(ExcelClosedDataReport(state, sources), dir);
  EXPECT_EQ(x.Text(kSheet, 1, Col('A')), "Μελετητής : Γ. Παπαδόπουλος");
  EXPECT_EQ(x.Text(kSheet, 4, Col('A')), "Μελέτη Δοκιμής");
  EXPECT_EQ(x.Text(kSheet, 6, Col('F')), "Υγρό : Γλυκόλη 30%");
  EXPECT_EQ(x.Text(kSheet, 8, Col('A')), "Υλικό Σωλήνων : ΧΑΛΥΒΑΣ  /  Τυποποίηση Σωλήνων : Χαλυβδοσωλήνες");
  EXPECT_FLOAT_EQ(x.Number(kSheet, 11, Col('F')), 70);
  EXPECT_EQ(x.Number(kSheet, 12, Col('F')), 3);
  // Section 1 has a flow of 100 but no unit, so it is left out; counting it would give 0.85.
  EXPECT_FLOAT_EQ(x.Number(kSheet, 11, Col('P')), 0.75f);  // units only: (450 + 300) / 1000
  EXPECT_FLOAT_EQ(x.Number(kSheet, 12, Col('P')), 0.8f);

  const int row = 19;
  // The name comes back filled up with blanks to seven characters, with its leading blank kept.
  EXPECT_EQ(x.Text(kSheet, row, Col('B')), " 12/AB ");
  // The values and the columns below are matched by index, so an entry added to one list needs its
  // partner in the other. Column B is missing because it holds the name, checked above as text.
  const double expected[] = {2, 3, 450, 1200, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 150, 2.5};
  const int columns[] = {Col('A'), Col('C'), Col('D'), Col('E'), Col('F'), Col('G'), Col('H'), Col('I'),
                         Col('J'), Col('K'), Col('L'), Col('M'), Col('N'), Col('O'), Col('P'), Col('Q')};
  for (size_t i = 0; i < std::size(columns); ++i)
    EXPECT_DOUBLE_EQ(x.Number(kSheet, row, columns[i]), expected[i]) << "column " << columns[i];
  EXPECT_EQ(x.Number(kSheet, 18, Col('E')), 0);  // no unit on section 1
  // Column R belongs to the open system's layout alone.
  EXPECT_TRUE(x.Empty(kSheet, row, Col('R')));
}

TEST_F(DataReport, OpenSystemAddsTheHeightDifferenceAndMovesTheRightHeaderValues) {
  // The system kind is two separate flags, so the one set by the fixture has to be cleared as
  // well.
  state.IsClosedSystem = false;
  state.IsOpenSystem = true;
  sources.sections = ReportSections(2);
  SectionRecord& outlet = sources.sections[1];
  outlet.SomaDrop = 1.5f;  // flow pressure, m w.g.
  outlet.HeightDiff = -4.5f;
  outlet.WaterFlow = 250;
  outlet.CheckValve = 2;
  outlet.OtherDrop_mm = 40;
  outlet.OtherDrop_m = 1.25f;

  testing::XlsxFacts x = WriteAndReadBack(ExcelOpenDataReport(state, sources), dir);
  // The added height column pushes the later ones to the right by one, and these header values
  // move with them from P to Q. The flow is the outlet's alone, 250 / 1000.
  EXPECT_FLOAT_EQ(x.Number(kSheet, 11, Col('Q')), 0.25f);
  EXPECT_FLOAT_EQ(x.Number(kSheet, 12, Col('Q')), 0.8f);
  EXPECT_TRUE(x.Empty(kSheet, 11, Col('P')));
  EXPECT_FLOAT_EQ(x.Number(kSheet, 19, Col('E')), 1.5f);
  EXPECT_FLOAT_EQ(x.Number(kSheet, 19, Col('F')), -4.5f);
  // In the closed report the check valves stand in column O; here each column after the height
  // difference is one further on.
  EXPECT_EQ(x.Number(kSheet, 19, Col('P')), 2);
  EXPECT_EQ(x.Number(kSheet, 19, Col('Q')), 40);
  EXPECT_EQ(x.Number(kSheet, 19, Col('R')), 1.25);
  EXPECT_EQ(x.Text(kSheet, 1, Col('A')), "Μελετητής : Γ. Παπαδόπουλος");
}

TEST_F(DataReport, TheMaterialLineNamesTheLibraryMaterialNeverTheInternalClass) {
  struct Case {
    std::string libraryMaterial, materialClass, line;
  };
  // The library's material comes first: STEEL and COPPER are printed in Greek and an unknown name
  // such as PE-X as it stands. Only when the library gives none is the study's class looked at,
  // and NOT_STEEL is then left blank because it is a mark for the program, not a name for the
  // reader.
  const Case cases[] = {
      {"STEEL", "STEEL", "Υλικό Σωλήνων : ΧΑΛΥΒΑΣ"},
      {"COPPER", "NOT_STEEL", "Υλικό Σωλήνων : ΧΑΛΚΟΣ"},
      {"PE-X", "NOT_STEEL", "Υλικό Σωλήνων : PE-X"},
      {"", "NOT_STEEL", "Υλικό Σωλήνων : "},  // no library: the class is not printed
      {"", "COPPER", "Υλικό Σωλήνων : ΧΑΛΚΟΣ"},  // a study just opened keeps the library's name
  };
  sources.sections = ReportSections(1);
  for (const Case& c : cases) {
    sources.materialName = c.libraryMaterial;
    state.MaterialClass = c.materialClass;
    // The line is read from the sheet in memory, so these cases write no file.
    ReportWorkbook book = ExcelClosedDataReport(state, sources);
    EXPECT_EQ(*book.printed().At(8, Col('A'))->Text(), c.line + "  /  Τυποποίηση Σωλήνων : Χαλυβδοσωλήνες")
        << c.libraryMaterial << " " << c.materialClass;
  }
}

TEST_F(DataReport, ProgressCountsTheRecordsAndCaptionsTheSharedSectionCount) {
  sources.sections = ReportSections(3);
  std::vector<std::pair<int, int>> told;
  // The callback is told the record, counted from 1, and the total, once for each record and in
  // order, with the last call reaching the total.
  ExcelClosedDataReport(state, sources, [&](int record, int count) { told.push_back({record, count}); });
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  // The caption is made from the two numbers passed in, not from the sections of the report just
  // built.
  EXPECT_EQ(SectionProgressCaption(state, 2, 7), "Τμήμα Νο < 2 >, από Σύνολο Τμημάτων < 7 >");
}

using ResultsReport = ReportCase;

TEST_F(ResultsReport, SectionsFillFortyRowsABlockWithABreakBeforeEveryBlock) {
  // Blocks here have 59 rows and 40 items from row 18: item 41 lands on 59 + 18 = 77 and item 81
  // on 118 + 18 = 136. Without sections there is no break at all, though the template block still
  // stands.
  const BlockCase cases[] = {{0, 0, {}}, {40, 57, {60}}, {41, 77, {60}}, {81, 136, {60, 119}}};
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.n);
    sources.sections = ReportSections(c.n);
    testing::XlsxFacts x = WriteAndReadBack(ExcelResultsReport(state, sources), dir);
    EXPECT_EQ(x.breaks[kSheet], c.breaks);
    EXPECT_EQ(x.LastRowWithValue(kSheet, Col('B')), c.lastRow == 0 ? 15 : c.lastRow);  // 15: the heading
    // With no sections there is no last item row, and row 0 is not a row of the sheet.
    if (c.n > 0) {
      EXPECT_EQ(x.Number(kSheet, c.lastRow, Col('B')), c.n);
    }
    EXPECT_EQ(x.orientation[kSheet], "portrait");
    // Row 13 of the header is looked for in every further block, in the second one on 59 + 13 =
    // 72. BlockCount gives 0 for no sections, so the loop is then skipped.
    for (int block = 2; block <= kResultsBlocks.BlockCount(c.n); ++block)
      EXPECT_EQ(x.Number(kSheet, (block - 1) * 59 + 13, Col('H')), 3.456);
  }
}

TEST_F(ResultsReport, HeaderAndRowCells) {
  state.LiquidName = "Νερό";
  sources.sections = ReportSections(4);
  // A negative bore marks a size the user has chosen. The report shows it by putting the nominal
  // size in brackets, without its leading blanks: "  DN20" becomes "(DN20)".
  sources.sections[1].InDiameter = -21.6f;  // chosen by the user
  sources.sections[1].NomiDiam = "  DN20";
  // A bore of zero means that no size has been found, so the size cell on row 20 must stay empty
  // even if the record has a nominal name.
  sources.sections[2].InDiameter = 0;  // no size
  sources.sections[3].Name = "  4/3";

  testing::XlsxFacts x = WriteAndReadBack(ExcelResultsReport(state, sources), dir);
  EXPECT_EQ(x.Text(kSheet, 1, Col('A')), "Μελετητής : Γ. Παπαδόπουλος");
  EXPECT_EQ(x.Text(kSheet, 4, Col('A')), "Μελέτη Δοκιμής");
  EXPECT_EQ(x.Text(kSheet, 6, Col('G')), "ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ");
  EXPECT_EQ(x.Text(kSheet, 8, Col('A')), "Είδος Σωλήνων : Χαλυβδοσωλήνες");
  EXPECT_EQ(x.Text(kSheet, 9, Col('A')), "Τρόπος Υπολογισμού : < Εξισορρόπηση Κλάδων με Ρυθμιστικές Βαλβίδες >");
  EXPECT_EQ(x.Text(kSheet, 10, Col('A')), "Υγρό : Νερό");
  EXPECT_FLOAT_EQ(x.Number(kSheet, 12, Col('H')), 1.25f);
  EXPECT_EQ(x.Number(kSheet, 13, Col('H')), 3.456);  // DP / 1000 as a single, shown to two decimals

  EXPECT_EQ(x.Number(kSheet, 18, Col('B')), 1);
  EXPECT_EQ(x.Text(kSheet, 18, Col('C')), "  1/ANT");
  EXPECT_FLOAT_EQ(x.Number(kSheet, 18, Col('D')), 1.5f);
  EXPECT_FLOAT_EQ(x.Number(kSheet, 18, Col('E')), 100);
  EXPECT_FLOAT_EQ(x.Number(kSheet, 18, Col('F')), 0.01f);
  EXPECT_EQ(x.Text(kSheet, 18, Col('G')), "DN15");
  // The pressure keeps its minus sign, unlike the bore, where the sign is only a mark.
  EXPECT_FLOAT_EQ(x.Number(kSheet, 18, Col('H')), -40);  // the sign is kept
  EXPECT_EQ(x.Text(kSheet, 19, Col('G')), "(DN20)");
  EXPECT_TRUE(x.Empty(kSheet, 20, Col('G')));
  // The short name is filled up to seven characters, two blanks being added after "4/3".
  EXPECT_EQ(x.Text(kSheet, 21, Col('C')), "  4/3  ");
  EXPECT_TRUE(x.Empty(kSheet, 18, Col('A')));
}

// A number cell holds the single the file stores, as the shortest decimal that reads back as it
// (not its binary noise, nor a rounding), its format showing the report's decimals; the painted
// text is the single's as the program's windows show it. A workbook written while the C library
// writes Greek numbers is still a workbook.
TEST_F(ResultsReport, CellsHoldTheStoredSinglesAsTheirShortestDecimals) {
  sources.sections = ReportSections(3);
  sources.sections[0].Length = 0.45f;       // 0.449999988079071 as a double
  sources.sections[0].WaterFlow = 76.1f;    // 76.0999984741211
  sources.sections[1].Velocity = 0.125f;    // a half: 0.13
  sources.sections[1].Length = 2.675f;      // held just below the half: 2.67
  sources.sections[2].AvaiPres = 2810.48f;  // 2810.47998046875
  sources.sections[2].WaterFlow = 1815.25f;
  sources.sections[2].Length = 8.123f;      // whose double 16 digits miss: 8.122999999999999
  struct Expected {
    int item;
    char column;
    std::string raw;    // as the spreadsheet holds it
    std::string greek;  // as the report prints it
  };
  // Columns D and F show two decimals, E and H one. An exact half goes up, so 1815.25 is painted
  // as 1815,3 and 0.125 as 0,13, while 2.675 is stored a little below the half and goes down to
  // 2,67. The raw text must be the same on both desktops, with a point.
  const Expected expected[] = {{1, 'D', "0.45", "0,45"},       {1, 'E', "76.1", "76,1"},    {2, 'F', "0.125", "0,13"},
                               {2, 'D', "2.675", "2,67"},      {3, 'H', "2810.48", "2810,5"}, {3, 'E', "1815.25", "1815,3"},
                               {3, 'D', "8.123", "8,12"}};
  for (const testing::Desktop& desktop : {testing::kEnglishDesktop, testing::kGreekDesktop}) {
    SCOPED_TRACE(desktop.name);
    // The separator is set before the report is built, because the workbook carries it along for
    // the painted text.
    state.DecimalChar = desktop.decimal;
    const ReportWorkbook book = ExcelResultsReport(state, sources);
    std::string error;
    {
      // The process writes its numbers the desktop's way only around WriteXlsx, so a comma that
      // slipped into the file would come from the writer and not from the reading below.
      testing::ProcessNumbers numbers(desktop);
      // A skip leaves the whole test, not just this round, so any desktop still to come is not
      // tried either.
      if (!numbers.set()) GTEST_SKIP() << "this machine has no " << desktop.locale << " locale";
      ASSERT_TRUE(WriteXlsx(book, dir / "report.xlsx", error)) << error;
    }
    const testing::XlsxFacts x = ReadXlsx(dir / "report.xlsx");
    for (const Expected& e : expected) {
      const int row = kResultsBlocks.ItemRow(e.item);
      const testing::XlsxFacts::Value* cell = x.At(kSheet, row, Col(e.column));
      // The cell must exist and hold a number; the raw text alone would not tell 0.45 from the
      // same characters stored as text.
      ASSERT_TRUE(cell && !cell->text) << e.raw;
      EXPECT_EQ(x.NumberText(kSheet, row, Col(e.column)), e.raw);
      const Cell* painted = book.printed().At(row, Col(e.column));
      // The expectation is written with a comma and turned into the desktop's own form here.
      EXPECT_EQ(CellNumberText(*painted, book.decimalChar), desktop.Text(e.greek));
    }
    EXPECT_EQ(x.NumberText(kSheet, 13, Col('H')), "3.456");
  }
}

TEST_F(ResultsReport, SystemKindAndMethodTextFollowTheStudy) {
  struct Case {
    bool closed, open;
    float method;
    std::string kind, methodText;
  };
  const Case cases[] = {
      {true, false, 1.0f, "ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ",
       "Τρόπος Υπολογισμού : < Εξισορρόπηση Κλάδων με Ρυθμιστικές Βαλβίδες >"},
      {false, true, 2.0f, "ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ",
       "Τρόπος Υπολογισμού : < Εξισορρόπηση Κλάδων, με Ρυθμιστικές Βαλβίδες και Τροποποίηση των Διαμέτρων >"},
      {false, false, 0.0f, "", ""},
  };
  for (const Case& c : cases) {
    state.IsClosedSystem = c.closed;
    state.IsOpenSystem = c.open;
    sources.sections = ReportSections(2);
    // The method is read from the first section's INILAMDA: 1 and 2 each have their text, and 0
    // leaves the line empty.
    sources.sections[0].INILAMDA = c.method;
    ReportWorkbook book = ExcelResultsReport(state, sources);
    const Cell* kind = book.printed().At(6, Col('G'));
    const Cell* method = book.printed().At(9, Col('A'));
    // The template's cells exist even when nothing is written in them, so the cell itself is used
    // without a check, but Text() is null when it holds no text.
    EXPECT_EQ(kind->Text() ? *kind->Text() : "", c.kind);
    EXPECT_EQ(method->Text() ? *method->Text() : "", c.methodText);
  }
}

// --- Bill of quantities ----------------------------------------------------------------------

std::vector<StatRecord> Sizes(int count) {
  // Record i gets a name with leading blanks and an inch mark, a length of 2.5 times i and the
  // same six fitting counts. The counts run from 1 to 6 so that two swapped columns show up. The
  // bore is not set and stays 0, which the completion test relies on.
  std::vector<StatRecord> sizes;
  for (int i = 1; i <= count; ++i) {
    StatRecord s;
    s.RecordNumber = static_cast<int16_t>(i);
    s.NomiDiameter = "  " + std::to_string(i) + "/2\"";
    s.Length = 2.5f * i;
    s.Corners = 1;
    s.Elbows = 2;
    s.GlobeV = 3;
    s.StraightV = 4;
    s.CornerV = 5;
    s.CheckV = 6;
    sizes.push_back(s);
  }
  return sizes;
}

// Size i has a bore of 8 + i, so the first is 9 and the second 10, and each record can be told by
// its bore.
std::vector<TubeRecord> Library(int count, const std::string& material) {
  std::vector<TubeRecord> library;
  for (int i = 1; i <= count; ++i)
    library.push_back(testing::PipeSize("Χαλκοσωλήνες", i, "Φ" + std::to_string(10 + i), 8.0f + i, material));
  return library;
}

struct QuantitiesReport : ReportCase {
  QuantitySources quantities;
  QuantitiesReport() {
    // The bill needs only the first section, as the source of its header values, and not the whole
    // list.
    quantities.first = ReportSections(1).front();
    quantities.library = Library(12, "STEEL");
    state.MaterialClass = "STEEL";
  }
};

TEST_F(QuantitiesReport, SizesFillThirtyNineRowsOfTheSecondSheetABlock) {
  // Items start on row 19 here and a block takes 39 of them, so 39 still ends on row 57 and item
  // 40 moves to 59 + 19 = 78. Unlike the data report, a single block has no break after it.
  const BlockCase cases[] = {{12, 30, {}}, {39, 57, {}}, {40, 78, {60}}, {79, 137, {60, 119}}};
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.n);
    // The library keeps its 12 sizes while the bill grows to 79: the rows come from the sizes, not
    // from the library.
    testing::XlsxFacts x = WriteAndReadBack(ExcelQuantitiesReport(state, Sizes(c.n), quantities), dir);
    EXPECT_EQ(x.breaks["Sheet2"], c.breaks);
    EXPECT_EQ(x.Number("Sheet2", 19, Col('A')), 1);
    EXPECT_EQ(x.Number("Sheet2", c.lastRow, Col('A')), c.n);
    EXPECT_TRUE(x.Empty("Sheet2", kQuantityBlocks.ItemRow(c.n + 1), Col('A')));  // a continued block starts empty
    for (int block = 1; block <= kQuantityBlocks.BlockCount(c.n); ++block) {
      const int start = (block - 1) * 59;
      // Row 58 of each block is a low one, and copying a block has to carry its row heights as
      // well as its cells.
      EXPECT_EQ(x.heights["Sheet2"][start + 58], 7);
      EXPECT_EQ(x.Text("Sheet2", start + 1, Col('A')), "Μελετητής : Γ. Παπαδόπουλος");
    }
  }
}

TEST_F(QuantitiesReport, BothSheetsCarryTheHeaderAndTheSecondIsPrintedAndProtected) {
  std::vector<StatRecord> sizes = Sizes(12);
  // The fifth size lands on 19 + 4 = 23, where a zero length is expected as a number and not as an
  // empty cell.
  sizes[4].Length = 0;  // a size without pipes still gets its row
  testing::XlsxFacts x = WriteAndReadBack(ExcelQuantitiesReport(state, sizes, quantities), dir);
  for (const std::string sheet : {"Sheet1", "Sheet2"}) {
    SCOPED_TRACE(sheet);
    EXPECT_EQ(x.Text(sheet, 1, Col('A')), "Μελετητής : Γ. Παπαδόπουλος");
    EXPECT_EQ(x.Text(sheet, 4, Col('A')), "Μελέτη Δοκιμής");
    EXPECT_EQ(x.Text(sheet, 8, Col('A')), "Υλικό Σωλήνων : ΧΑΛΥΒΑΣ");
    // The kind comes from the library's records here; the steel name in the section sources plays
    // no part.
    EXPECT_EQ(x.Text(sheet, 9, Col('A')), "Χαλκοσωλήνες");
    EXPECT_FLOAT_EQ(x.Number(sheet, 12, Col('H')), 1.25f);
    EXPECT_EQ(x.Number(sheet, 13, Col('H')), 3.456);
  }
  EXPECT_EQ(x.active, "Sheet2");
  EXPECT_TRUE(x.protectedSheets["Sheet2"]);
  EXPECT_FALSE(x.protectedSheets["Sheet1"]);
  EXPECT_EQ(x.Text("Sheet2", 19, Col('B')), "1/2\"");  // trimmed, kept as text
  EXPECT_EQ(x.Number("Sheet2", 23, Col('C')), 0);
  const double counts[] = {1, 2, 3, 4, 5, 6};
  // Row 20 is the second size, whose six counts stand side by side from column D to I.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(x.Number("Sheet2", 20, Col('D') + c), counts[c]);
}

// The sizes close with their totals on the last row of the last block; a closed network's bill
// also gives each size's water and the network's, as the form computes it (a bore of 20 mm,
// 10 m long, holds 3.14159 litres), and an open network's gives none.
TEST_F(QuantitiesReport, TheSizesCloseWithTheirTotalsAndAClosedNetworksWater) {
  struct Case {
    bool open;
    int sizes;
    int totalsRow;
  };
  // A block has 59 rows, so 12 sizes are totalled on row 59, and 40 sizes, which need a second
  // block, on row 118.
  const Case cases[] = {{false, 12, 59}, {false, 40, 118}, {true, 12, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.open ? "open " : "closed ") + std::to_string(c.sizes));
    state.IsClosedSystem = !c.open;
    state.IsOpenSystem = c.open;
    std::vector<StatRecord> sizes = Sizes(c.sizes);
    // Every bore is cleared first, so that only the second and third sizes hold water and the
    // total can be worked out by hand.
    for (StatRecord& size : sizes) size.InDiameter = 0;
    sizes[1].InDiameter = 20;
    sizes[1].Length = 10;
    sizes[2].InDiameter = 26.9f;
    testing::XlsxFacts x = WriteAndReadBack(ExcelQuantitiesReport(state, sizes, quantities), dir);
    const std::string sheet = "Sheet2";
    // Each total is what a spreadsheet's sum of the cells above it gives.
    double length = 0;
    // The sum is made from the cells read back, in row order, so that it is what a reader adding
    // up the printed column would get.
    for (int k = 1; k <= c.sizes; ++k) length += x.Number(sheet, kQuantityBlocks.ItemRow(k), Col('C'));
    EXPECT_EQ(x.Text(sheet, c.totalsRow, Col('B')), "ΣΥΝΟΛΟ");
    EXPECT_EQ(x.Number(sheet, c.totalsRow, Col('C')), length);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(x.Number(sheet, c.totalsRow, Col('D') + k), (k + 1) * c.sizes);
    // With a second block the first one's last row must stay empty, as a total there would look
    // like the end of the bill.
    if (c.totalsRow > 59) EXPECT_TRUE(x.Empty(sheet, 59, Col('B')));

    const double litres = WaterContentLitres(sizes);
    if (c.open) {
      EXPECT_TRUE(x.Empty(sheet, 20, Col('J')));
      EXPECT_TRUE(x.Empty(sheet, 14, Col('H')));
      EXPECT_TRUE(x.Empty(sheet, c.totalsRow, Col('J')));
      // An open network has no water to compare, so the rest of the round is left out.
      continue;
    }
    double water = 0;
    for (int k = 1; k <= c.sizes; ++k) {
      const int row = kQuantityBlocks.ItemRow(k);
      // The cell must hold the shortest decimal of the single. Comparing texts finds a stray digit
      // that a comparison with a tolerance would let through.
      EXPECT_EQ(x.NumberText(sheet, row, Col('J')), SingleText(SizeWaterLitres(sizes[k - 1]))) << "size " << k;
      water += x.Number(sheet, row, Col('J'));
    }
    EXPECT_EQ(x.NumberText(sheet, 20, Col('J')), "3.14159");
    EXPECT_EQ(x.NumberText(sheet, 21, Col('J')), SingleText(SizeWaterLitres(sizes[2])));  // 26.9 mm, 7.5 m: 4.262...
    // A size without a bore gets a zero in a closed network, not an empty cell.
    EXPECT_EQ(x.Number(sheet, 19, Col('J')), 0);
    // WaterContentLitres rounds to one decimal: 3.14159 and about 4.262 make 7.404, given as 7.4.
    // The cells hold the unrounded sum and reach 7.4 only through their format.
    EXPECT_DOUBLE_EQ(litres, 7.4);
    // The equality is exact, so the total has to be the sum of the values as the cells hold them
    // and not of numbers with more digits.
    EXPECT_EQ(x.Number(sheet, 14, Col('H')), water);
    EXPECT_EQ(x.Number(sheet, c.totalsRow, Col('J')), water);
    EXPECT_EQ(CellNumberText(water, 1, '.'), "7.4");
    EXPECT_EQ(x.Text(sheet, 16, Col('J')), "ΠΟΣΟΤΗΤΑ ΝΕΡΟΥ");
  }
}

TEST_F(QuantitiesReport, TheArrayIsCompletedFromTheLibraryAsFarAsBothGo) {
  std::vector<StatRecord> sizes = Sizes(3);
  // The library is longer than the array, so all three records are filled and the last two library
  // sizes are left over. Records are matched by position, which gives bores of 9, 10 and 11.
  CompleteSizeStatistics(sizes, Library(5, "COPPER"), "Γ. Παπαδόπουλος");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sizes[i].PipeMaterial, "Υλικό Σωλήνων : ΧΑΛΚΟΣ");
    EXPECT_EQ(sizes[i].Client, "Γ. Παπαδόπουλος");
    EXPECT_EQ(sizes[i].Thema, "Χαλκοσωλήνες");
    EXPECT_FLOAT_EQ(sizes[i].InDiameter, 9.0f + i);
  }
  std::vector<StatRecord> longer = Sizes(4);
  // Now the library is the shorter one: the first two records are completed and the third and
  // fourth keep their blank material and zero bore.
  CompleteSizeStatistics(longer, Library(2, "STEEL"), "X");
  EXPECT_EQ(longer[1].PipeMaterial, "Υλικό Σωλήνων : ΧΑΛΥΒΑΣ");
  EXPECT_EQ(longer[2].PipeMaterial, "");
  EXPECT_EQ(longer[3].InDiameter, 0);
}

// --- Page set-up ----------------------------------------------------------------------------

// Every workbook prints in the pages the program prints: one page wide and cut at its page
// blocks, in the cells' own font (the standard font measures the column widths), the printed
// sheet alone (the others hidden, without a print area) and with the footer of the program's
// pages. A block fits its paper's height at the scale one page wide, so that a spreadsheet
// never cuts it in two.
TEST_F(QuantitiesReport, EveryWorkbookPrintsOnePageWideInThePagesOfTheProgram) {
  state.StudyFileName = "Κτίριο Α&Β.PCK";
  // For 41 sections the data reports need three blocks of 39 rows, 117 in all, and the results two
  // blocks of 59, so 118. The print areas below end on these rows.
  sources.sections = ReportSections(41);
  struct Case {
    std::string name;
    ReportWorkbook book;
    std::string printArea;
  };
  const Case cases[] = {
      {"closed data", ExcelClosedDataReport(state, sources), "A1:Q117"},
      {"open data", ExcelOpenDataReport(state, sources), "A1:R117"},
      {"results", ExcelResultsReport(state, sources), "A1:H118"},
      {"quantities", ExcelQuantitiesReport(state, Sizes(12), quantities), "A1:J59"},
  };
  const std::string font = "&8&\"Arial,Regular\"";
  // The three parts of the footer each start with the font codes again, because a new part does
  // not take over the font of the one before. The ampersand in the study's name is doubled, or the
  // spreadsheet would read it as the start of a code.
  const std::string footer = "&L" + font + "Σελίδα &P από &N&C" + font + "&D&R" + font + "Κτίριο Α&&Β.PCK";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::XlsxFacts x = WriteAndReadBack(c.book, dir);
    EXPECT_EQ(x.standardFont, "Arial");
    EXPECT_EQ(x.standardFontPoints, kStandardFontPoints);
    for (size_t i = 0; i < c.book.sheets.size(); ++i) {
      const std::string& sheet = c.book.sheets[i].name();
      const bool printed = static_cast<int>(i) == c.book.printedSheet;
      EXPECT_EQ(x.state.at(sheet), printed ? "visible" : "hidden") << sheet;
      // A sheet without a print area is not in the map, which the comparison treats as an empty
      // area.
      EXPECT_EQ(x.printArea.count(sheet) ? x.printArea.at(sheet) : "", printed ? c.printArea : "") << sheet;
      // The sheet is fitted to one page in width, and the 0 leaves the number of pages in height
      // open, so the page breaks still decide where it is cut.
      EXPECT_EQ(x.fit.at(sheet), (std::vector<int>{1, 1, 0})) << sheet;
      EXPECT_EQ(x.scale.count(sheet), 0u) << sheet;
      EXPECT_EQ(x.margins.at(sheet), (std::vector<double>{10, 10, 10, 16, 10})) << sheet;
      EXPECT_EQ(x.footer.at(sheet), footer) << sheet;
    }
    const ReportSheet& printed = c.book.printed();
    const auto [paperWidth, paperHeight] = PrintableArea(printed.orientation());
    for (const RowRange& page : printed.Pages()) {
      const auto [width, height] = PageSize(printed, page);
      // The scale only ever shrinks: a block twice as wide as the paper prints at one half, and
      // its height is halved too before it is compared with the paper.
      EXPECT_LE(height * std::min(1.0, paperWidth / width), paperHeight) << "rows " << page.first << "-" << page.last;
    }
  }
}

// The program route's table of 44 columns prints at full size, its smallest text (the headings,
// 7 points) not shrunk: on pages across cut between whole columns and pages down cut between
// rows, each page within the paper with the headings and the record's number repeated on it,
// and every column on one page across.
TEST_F(QuantitiesReport, TheProgramRoutesTablePrintsAtFullSizeOnPagesAcrossAndDown) {
  state.StudyFileName = "Κτίριο.PCK";
  std::vector<PrintRow> rows;
  for (const SectionRecord& s : ReportSections(90)) rows.push_back(PrintRowOf(s, "Γ. Παπαδόπουλος", "Υλικό"));
  const ReportWorkbook book = PrintTableWorkbook(state, rows);
  const ReportSheet& sheet = book.printed();
  testing::XlsxFacts x = WriteAndReadBack(book, dir);
  const std::string& name = sheet.name();
  // Fitting to one page in width would shrink all the columns onto one sheet, which this table
  // must not do.
  EXPECT_EQ(x.fit.at(name).front(), 0);  // not fitted to a page
  EXPECT_EQ(x.scale.count(name), 0u);    // full size
  EXPECT_EQ(x.printTitles.at(name), "A:A,1:1");
  EXPECT_EQ(x.columnBreaks[name], sheet.columnBreaks());
  EXPECT_EQ(x.breaks[name], sheet.pageBreaks());

  const std::vector<RowRange> across = sheet.ColumnPages();
  // With a single page across, the checks on the cuts between columns would have nothing to
  // compare.
  ASSERT_GT(across.size(), 1u);
  EXPECT_EQ(across.front().first, 1);
  EXPECT_EQ(across.back().last, sheet.columnCount());
  // Each page starts with the column after the last one of the page before, so no column is lost
  // or printed twice.
  for (size_t i = 1; i < across.size(); ++i) EXPECT_EQ(across[i].first, across[i - 1].last + 1);
  const std::vector<RowRange> down = sheet.Pages();
  EXPECT_EQ(down.size(), 3u);  // 90 rows under the headings
  // The headings take row 1, so the ninetieth record stands on row 91 and the last page has to
  // reach it.
  EXPECT_GE(down.back().last, 91);
  const auto [paperWidth, paperHeight] = PrintableArea(sheet.orientation());
  for (const RowRange& page : down)
    for (const RowRange& columns : across) {
      const auto [width, height] = PageSize(sheet, page, columns);
      EXPECT_LE(width, paperWidth) << "columns " << columns.first << "-" << columns.last;
      EXPECT_LE(height, paperHeight) << "rows " << page.first << "-" << page.last;
    }
  // The search starts above the sizes expected and looks only at cells with a value, since the
  // font of an empty cell is not seen in print.
  double smallest = 100;
  for (const auto& [at, cell] : sheet.cells())
    if (cell.HasValue()) smallest = std::min(smallest, cell.format.fontPoints);
  EXPECT_GE(smallest, 7);
}

}  // namespace
}  // namespace flumen::report
