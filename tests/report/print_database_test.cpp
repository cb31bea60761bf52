// The program route without windows: the print database built from DATARES.TMP and read back
// with SQLite itself, and the outputs made from its rows (text, record lines, table).
#include <gtest/gtest.h>

#include <limits>
#include <sqlite3.h>

#include "common/cp1253.h"
#include "common/file_io.h"
#include "common/pipe_library.h"
#include "common/text_util.h"
#include "report/print_database.h"
#include "report/program_route_report.h"
#include "interrupted_files.h"
#include "report_fixture.h"

namespace flumen::report {
namespace {

using testing::ReadXlsx;
using testing::ReportSections;
using testing::TempFolder;

// The columns of "My_Table Data", in order, as the print database must name them.
const std::vector<std::string> kExpectedColumns = {
    "RecordNumber", "SectionNo",    "Client",      "Thema",      "Units",      "Material",     "MeanTemp",
    "BurChil",      "ANOIK",        "KLEIS",       "FileNumber", "TOT",        "MeanVel",      "Outlets",
    "PAR",          "DP",           "INILAMDA",    "Name",       "WaterFlow",  "Length",       "AnglePOP",
    "Elbow90",      "GateValve",    "StrSwitch",   "AngSwitch",  "DiaTee",     "DieTee",       "AntiTee",
    "SymboTee",     "CheckValve",   "OtherDrop_mm", "OtherDrop_m", "NomiDiam", "Velocity",     "Area",
    "InDiameter",   "Reynolds",     "Lamda",       "FrictionRate", "TotalDrop", "Auxi",        "AvaiPres",
    "SomaDrop",     "HeightDiff"};

// A query on the database file as any SQLite client reads it: every row as texts, NULL as
// "<null>".
std::vector<std::vector<std::string>> Query(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::vector<std::string>> rows;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      row.push_back(text ? text : "<null>");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

double Real(const std::string& text) { return std::stod(text); }

struct PrintDatabaseCase : ::testing::Test {
  TempFolder dir;
  StudyState state = dir.State();
  ScriptedPresenter presenter;
  std::vector<SectionRecord> sections = ReportSections(3);

  PrintDatabaseCase() {
    state.DesignerName = "Γ. Παπαδόπουλος";
    state.MaterialClass = "STEEL";
    state.IsClosedSystem = true;
    state.DecimalChar = ',';
    // The third section's size was set by hand; the second has none.
    sections[1].InDiameter = 0;
    sections[2].NomiDiam = "DN25";
    sections[2].InDiameter = -26.9f;
    WriteSections();
  }
  void WriteSections() { ASSERT_EQ(RecordFile<SectionRecord>(dir / "DATARES.TMP").ReplaceAll(sections), FileStatus::Ok); }
  std::filesystem::path Database() const { return dir / "PRNFILE.db"; }
  std::vector<std::vector<std::string>> Rows(const std::string& columns = "*") const {
    return Query(Database(), "SELECT " + columns + " FROM \"My_Table Data\" ORDER BY rowid");
  }
  std::vector<PrintRow> ReadBack() {
    std::vector<PrintRow> rows;
    EXPECT_TRUE(ReadPrintDatabase(state, presenter, rows));
    return rows;
  }
};

TEST_F(PrintDatabaseCase, OneRowPerSectionInRecordOrderAndTheSameAfterARerun) {
  int count = 0;
  ASSERT_TRUE(FillPrintDatabase(state, presenter, &count));
  EXPECT_EQ(count, 3);
  ASSERT_TRUE(FillPrintDatabase(state, presenter, &count));
  const auto rows = Rows("\"RecordNumber\", \"Name\"");
  ASSERT_EQ(rows.size(), 3u);  // the last run's rows only
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i][0], std::to_string(i + 1));
  EXPECT_EQ(rows[2][1], "  3/2  ");  // the name as stored, seven characters
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_FALSE(testing::HoldsReplacementFiles(dir.path()));
}

TEST_F(PrintDatabaseCase, TheTableHasTheColumnsOfTheSectionRecordInOrder) {
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  std::vector<std::string> names;
  for (const auto& column : Query(Database(), "PRAGMA table_info(\"My_Table Data\")")) names.push_back(column[1]);
  EXPECT_EQ(names, kExpectedColumns);
}

// The values the table takes: texts at their stored width, the designer line for the author, the
// material label, the size by the sign of the bore, every number as stored.
TEST_F(PrintDatabaseCase, EachColumnHoldsTheValueOfItsRule) {
  state.DesignerName = std::string(50, 'A');
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  const auto rows = Rows("\"Client\", \"Thema\", \"Material\", \"NomiDiam\", \"InDiameter\", \"AvaiPres\", \"WaterFlow\"");
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) {
    EXPECT_EQ(row[0], std::string(50, 'A'));  // the author line whole
    EXPECT_EQ(CharacterCount(row[1]), 78u);
    EXPECT_EQ(TrimBlanks(row[1]), "Μελέτη Δοκιμής");
    EXPECT_EQ(row[2], "Υλικό Σωλήνων : ΧΑΛΥΒΑΣ");
  }
  EXPECT_EQ(rows[0][3], "DN15           ");  // chosen by the program: as stored
  EXPECT_EQ(rows[1][3], "<null>");           // no size: the table's default
  EXPECT_EQ(rows[2][3], "(DN25)");           // set by hand
  EXPECT_FLOAT_EQ(static_cast<float>(Real(rows[2][4])), -26.9f);
  EXPECT_FLOAT_EQ(static_cast<float>(Real(rows[0][5])), sections[0].AvaiPres);  // negative, sign kept
  EXPECT_FLOAT_EQ(static_cast<float>(Real(rows[1][6])), 200.0f);
}

// While no author has been chosen the author line is the designer heading, as on every report.
TEST_F(PrintDatabaseCase, WithoutAnAuthorTheDesignerHeadingIsPrinted) {
  setenv("FLUMEN_DESIGNER_HEADING", "Γραφείο Μελετών", 1);
  state.DesignerName.clear();
  const bool filled = FillPrintDatabase(state, presenter);
  unsetenv("FLUMEN_DESIGNER_HEADING");
  ASSERT_TRUE(filled);
  for (const auto& row : Rows("\"Client\"")) EXPECT_EQ(row[0], "Γραφείο Μελετών");
}

TEST_F(PrintDatabaseCase, TheMaterialLabelFollowsTheMaterialClass) {
  const std::pair<std::string, std::string> cases[] = {{"STEEL", "Υλικό Σωλήνων : ΧΑΛΥΒΑΣ"},
                                                       {"COPPER", "Υλικό Σωλήνων : ΧΑΛΚΟΣ"},
                                                       {"NOT_STEEL", "Υλικό Σωλήνων : NOT_STEEL"},
                                                       {"  PVC  ", "Υλικό Σωλήνων : PVC"},
                                                       {"", "Υλικό Σωλήνων : "}};
  for (const auto& [materialClass, label] : cases) {
    state.MaterialClass = materialClass;
    ASSERT_TRUE(FillPrintDatabase(state, presenter));
    for (const auto& row : Rows("\"Material\"")) EXPECT_EQ(row[0], label) << materialClass;
  }
}

// The values go through bound parameters: quotes and SQL in a name are stored as typed.
TEST_F(PrintDatabaseCase, QuotesInTheTextsAreStoredAsTheyStand) {
  state.DesignerName = "O'Brien \"X\"); DROP TABLE \"My_Table Data\"; --";
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  const auto rows = Rows("\"Client\"");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], state.DesignerName);
}

TEST_F(PrintDatabaseCase, NoSectionFileGivesATableWithoutRows) {
  std::filesystem::remove(dir / "DATARES.TMP");
  int count = -1;
  ASSERT_TRUE(FillPrintDatabase(state, presenter, &count));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Query(Database(), "SELECT name FROM sqlite_master WHERE type = 'table'").size(), 1u);
}

// A damaged section file or a database that cannot be built is reported, and the last
// database stays as it was.
TEST_F(PrintDatabaseCase, AFailureLeavesTheLastDatabase) {
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  dir.WriteBytes("DATARES.TMP", std::string(400, 'x'));
  EXPECT_FALSE(FillPrintDatabase(state, presenter));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("DATARES.TMP"), std::string::npos);
  EXPECT_EQ(Rows().size(), 3u);
  // Values the calculation would refuse are never printed.
  std::vector<SectionRecord> unusable = sections;
  unusable[1].TotalDrop = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(RecordFile<SectionRecord>(dir / "DATARES.TMP").ReplaceAll(unusable), FileStatus::Ok);
  presenter.shown.clear();
  EXPECT_FALSE(FillPrintDatabase(state, presenter));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("Τμήμα 2 : Πτώση Πίεσης Τμήματος [mm w.g.] = NaN"), std::string::npos);
  EXPECT_EQ(Rows().size(), 3u);

  WriteSections();
  sections.resize(1);
  WriteSections();
  presenter.shown.clear();
  {
    testing::InterruptedOperations scratchRefused(1);  // the scratch cannot be made
    ScopedFileOperations inPlace(scratchRefused);
    EXPECT_FALSE(FillPrintDatabase(state, presenter));
  }
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("PRNFILE.db"), std::string::npos);
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(PrintDatabaseCase, AMissingOrForeignDatabaseIsReportedWhenRead) {
  std::vector<PrintRow> rows;
  EXPECT_FALSE(ReadPrintDatabase(state, presenter, rows));
  dir.WriteBytes("PRNFILE.db", "not a database");
  EXPECT_FALSE(ReadPrintDatabase(state, presenter, rows));
  EXPECT_EQ(presenter.shown.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir / "PRNFILE.db-journal"));
}

// --- Outputs ------------------------------------------------------------------------------------

// The lines of a text after its rule of dashes.
std::vector<std::string> LinesAfterRule(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  bool rule = false;
  while (std::getline(in, line)) {
    if (rule) lines.push_back(line);
    if (!line.empty() && line.find_first_not_of("- ") == std::string::npos) rule = true;
  }
  return lines;
}

TEST_F(PrintDatabaseCase, TheTextReportHasItsHeaderAndOneLinePerRow) {
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  state.PrintKind = 2;
  const std::string results = ProgramRouteText(state, ReadBack());
  EXPECT_NE(results.find("Μελετητής : Γ. Παπαδόπουλος\n"), std::string::npos);
  EXPECT_NE(results.find("ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΟΥ ΔΙΚΤΥΟΥ ΣΩΛΗΝΩΝ  -  ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"), std::string::npos);
  EXPECT_NE(results.find("Υλικό Σωλήνων : ΧΑΛΥΒΑΣ\n"), std::string::npos);
  EXPECT_NE(results.find("Μανομετρικό Ύψος Αντλίας, σε [m w.g.] : 3,46"), std::string::npos);
  const std::vector<std::string> lines = LinesAfterRule(results);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("(DN25)"), std::string::npos);
  EXPECT_NE(lines[2].find(" 26,9 "), std::string::npos);  // the bore without the hand-set sign
  EXPECT_NE(lines[0].find("1/ANT"), std::string::npos);

  state.PrintKind = 1;
  const std::string data = ProgramRouteText(state, ReadBack());
  EXPECT_NE(data.find("ΔΕΔΟΜΕΝΑ ΔΙΚΤΥΟΥ ΣΩΛΗΝΩΝ"), std::string::npos);
  EXPECT_NE(data.find("ΠΤΩΣΗ"), std::string::npos);
  EXPECT_EQ(LinesAfterRule(data).size(), 3u);
  EXPECT_EQ(data.find("(DN25)"), std::string::npos);
}

// The database keeps the calculation's material class; the report heads with the library's
// material, as the workbook reports do, and never with the class "NOT_STEEL".
TEST_F(PrintDatabaseCase, TheReportNamesTheLibrarysMaterialNotTheClass) {
  ASSERT_EQ(PipeTableFile(dir / "0001.ftb").ReplaceAll({testing::PipeSize("Χαλκοσωλήνες", 1, "15", 13, "ΧΑΛΚΟΣ DIN 1786")}),
            FileStatus::Ok);
  state.MaterialClass = "NOT_STEEL";
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  EXPECT_EQ(Rows("\"Material\"")[0][0], "Υλικό Σωλήνων : NOT_STEEL");
  for (int kind : {1, 2}) {
    state.PrintKind = kind;
    const std::string text = ProgramRouteText(state, ReadBack());
    EXPECT_NE(text.find("\nΥλικό Σωλήνων : ΧΑΛΚΟΣ DIN 1786\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("NOT_STEEL"), std::string::npos);
    const ReportWorkbook book = ProgramRouteReport(state, ReadBack());
    EXPECT_EQ(*book.printed().At(7, 1)->Text(), "Υλικό Σωλήνων : ΧΑΛΚΟΣ DIN 1786");
  }
  std::filesystem::remove(dir / "0001.ftb");
  EXPECT_EQ(ProgramRouteText(state, ReadBack()).find("NOT_STEEL"), std::string::npos);
}

TEST_F(PrintDatabaseCase, RecordLinesHoldEveryColumnAtAFixedWidth) {
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  const std::string bytes = PrintRecordLines(ReadBack());
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), lines[1].size());
  EXPECT_EQ(lines[0].size(), lines[2].size());
  EXPECT_NE(lines[2].find("(DN25)"), std::string::npos);
  EXPECT_NE(lines[0].find(Utf8ToCp1253("Υλικό Σωλήνων : ΧΑΛΥΒΑΣ")), std::string::npos);  // Windows-1253
  EXPECT_NE(lines[2].find(" -26.9 "), std::string::npos);
}

TEST_F(PrintDatabaseCase, TheTableFileHoldsTheColumnNamesAndTheRows) {
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  ASSERT_TRUE(WriteProgramRouteFile(state, presenter, ReadBack(), ProgramRouteFile::Table, dir / "table.xlsx"));
  const testing::XlsxFacts facts = ReadXlsx(dir / "table.xlsx");
  const std::string sheet = "My_Table Data";
  for (size_t c = 0; c < kExpectedColumns.size(); ++c) EXPECT_EQ(facts.Text(sheet, 1, static_cast<int>(c) + 1), kExpectedColumns[c]);
  EXPECT_EQ(facts.LastRowWithValue(sheet, 1), 4);
  EXPECT_EQ(facts.Text(sheet, 4, 33), "(DN25)");
  EXPECT_TRUE(facts.Empty(sheet, 3, 33));
  EXPECT_NEAR(facts.Number(sheet, 4, 36), -26.9, 1e-5);
}

TEST_F(PrintDatabaseCase, AFileThatCannotBeWrittenIsReported) {
  ASSERT_TRUE(FillPrintDatabase(state, presenter));
  for (ProgramRouteFile type : {ProgramRouteFile::Record, ProgramRouteFile::Text, ProgramRouteFile::Table}) {
    presenter.shown.clear();
    EXPECT_FALSE(WriteProgramRouteFile(state, presenter, ReadBack(), type, dir / "no-such-folder" / "out"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_NE(presenter.shown[0].text.find("no-such-folder"), std::string::npos);
    // Nothing was there before: no earlier content is said to remain.
    EXPECT_NE(presenter.shown[0].text.find("ΔΕΝ υπάρχει"), std::string::npos);
    EXPECT_EQ(presenter.shown[0].text.find("προηγούμενο"), std::string::npos);
  }
}

}  // namespace
}  // namespace flumen::report
