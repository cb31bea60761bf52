// The road of a report without its output device: which report a mode asks for, the refusals
// a user sees, the designer line, and the saved copy in the data root's reports folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "common/message_codes.h"
#include "common/pipe_library.h"
#include "common/program_settings.h"
#include "common/study_folder.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "report/report_run.h"
#include "report_fixture.h"

namespace flumen::report {
namespace {

using testing::ReadXlsx;
using testing::ReportSections;
using testing::TempFolder;

// The dispatcher check needs only a StudyState; the other tests run BuildReport, SaveReportCopy
// and the settings lookups against real files in a temporary folder. The ReportRun fixture owns
// that folder, the state made from it and a scripted presenter that records each message shown.
// BuildReport reads the working sections and a pipe library from the folder, so a test writes
// those first, and it gives back a workbook or, after showing a message, nothing. SavedCopy goes
// on from there: it marks a separate data root, builds one workbook and leaves the saving to its
// tests. The state is changed by the calls as well as by the tests.
TEST(ChooseReport, TheDispatcherTable) {
  struct Case {
    int mode;
    bool closed, open;
    int printKind;
    std::optional<ReportKind> kind;
    int modeAfter;
  };
  // A mode of -10 or below asks for the bill of quantities whatever the print kind or system, and
  // comes back with 10 added: -11 leaves as -1 and -12 as -2. For the other modes print kind 1
  // gives the data report of the system's kind and 2 gives the results; with no print kind or no
  // system kind nothing is chosen and the mode stays.
  const Case cases[] = {
      {-11, true, false, 1, ReportKind::Quantities, -1},
      {-10, false, true, 0, ReportKind::Quantities, 0},
      {-12, false, false, 2, ReportKind::Quantities, -2},
      {0, true, false, 1, ReportKind::ClosedData, 0},
      {-1, true, false, 2, ReportKind::Results, -1},
      {-2, false, true, 1, ReportKind::OpenData, -2},
      {0, false, true, 2, ReportKind::Results, 0},
      {0, true, false, 0, std::nullopt, 0},   // no print kind
      {-1, false, false, 1, std::nullopt, -1},  // no system kind
  };
  for (const Case& c : cases) {
    StudyState state;
    state.IsClosedSystem = c.closed;
    state.IsOpenSystem = c.open;
    state.PrintKind = c.printKind;
    // The call changes the mode it is given, so each case passes a copy.
    int mode = c.mode;
    EXPECT_EQ(ChooseReport(mode, state, state), c.kind) << c.mode << " " << c.printKind;
    EXPECT_EQ(mode, c.modeAfter);
  }
}

struct ReportRun : ::testing::Test {
  // The folder must stay declared before the state: members are initialised in declaration order
  // and the state is made from the folder.
  TempFolder dir;
  StudyState state = dir.State();
  ScriptedPresenter presenter;

  ReportRun() {
    // Both variables win over the settings file, so a value set on the machine running the tests
    // would change the designer line and the password.
    unsetenv("FLUMEN_DESIGNER_HEADING");
    unsetenv("FLUMEN_WORKBOOK_PASSWORD");
    state.IsClosedSystem = true;
    state.DesignerName = "Μηχανικός";
    state.ResultsValid = true;
  }
  void WriteSections(int n) { WorkingSections(state).ReplaceAll(ReportSections(n)); }
  std::string LastText() const { return presenter.shown.empty() ? "" : presenter.shown.back().text; }
};

TEST_F(ReportRun, RefusalsAreShownAndBuildNothing) {
  struct Case {
    ReportKind kind;
    bool sections, results, damaged;
    std::optional<int> code;
    std::string text;
  };
  // An empty text is found in any string, so the first three cases really check the code alone.
  // The last two messages carry no code and are known by a part of their text. Valid results
  // without sections still count as no data.
  const Case cases[] = {
      {ReportKind::ClosedData, false, true, false, msg::kNoData, ""},
      {ReportKind::Results, true, false, false, msg::kNoResults, ""},
      {ReportKind::Results, false, true, false, msg::kNoData, ""},
      {ReportKind::OpenData, true, true, true, std::nullopt, "κατεστραμμένο"},
      {ReportKind::Quantities, true, true, false, std::nullopt, "ΔΕΝ υπάρχουν Ποσότητες Σωλήνων"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The cases share one folder, so the sections of the case before must go, or a case without
    // sections would find them.
    RemoveWorkFile(state, workfile::kSections);
    if (c.sections) WriteSections(2);
    // The hundred bytes replace the two sections just written, so the file exists but cannot be
    // read as sections.
    if (c.damaged) dir.WriteBytes(workfile::kSections, std::string(100, 'x'));
    state.ResultsValid = c.results;
    presenter.shown.clear();
    EXPECT_FALSE(BuildReport(state, presenter, c.kind));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].code, c.code);
    EXPECT_NE(presenter.shown[0].text.find(c.text), std::string::npos) << presenter.shown[0].text;
  }
}

TEST_F(ReportRun, AMissingLibraryGivesABlankKindAndNoFileIsCreated) {
  for (int number : {0, 1}) {
    std::vector<SectionRecord> sections = ReportSections(2);
    // The first section's FileNumber names the library to look up. Neither 0 nor 1 has a file in
    // this folder.
    sections[0].FileNumber = static_cast<int16_t>(number);
    WorkingSections(state).ReplaceAll(sections);
    std::optional<ReportWorkbook> book = BuildReport(state, presenter, ReportKind::Results);
    ASSERT_TRUE(book);
    EXPECT_EQ(*book->printed().At(8, 1)->Text(), "Είδος Σωλήνων : ");
    // Looking for the library must not leave an empty one behind, which a later run would take for
    // a real library.
    EXPECT_FALSE(std::filesystem::exists(PipeLibraryPath(dir.path(), number)));
  }
  // A missing library is no refusal: the report is built with the kind left blank and the user is
  // told nothing.
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(ReportRun, TheLibraryNamedByTheSectionsGivesKindAndMaterial) {
  // Library number 3 is the file 0003.ftb, the number padded to four digits.
  PipeTableFile(dir / "0003.ftb").ReplaceAll({testing::PipeSize("Χαλκοσωλήνες", 1, "15", 13, "COPPER")});
  std::vector<SectionRecord> sections = ReportSections(2);
  sections[0].FileNumber = 3;
  WorkingSections(state).ReplaceAll(sections);
  // The class disagrees with nothing in the library but is no name to print; the line must take
  // COPPER from the library and show it in Greek.
  state.MaterialClass = "NOT_STEEL";
  std::optional<ReportWorkbook> book = BuildReport(state, presenter, ReportKind::ClosedData);
  ASSERT_TRUE(book);
  EXPECT_EQ(*book->printed().At(8, 1)->Text(), "Υλικό Σωλήνων : ΧΑΛΚΟΣ  /  Τυποποίηση Σωλήνων : Χαλκοσωλήνες");
}

TEST_F(ReportRun, TheBillOfQuantitiesCompletesTheArrayFromThePipeTableChosen) {
  WriteSections(1);
  // The bill takes its library from PipeTableNo, here 2 and so 0002.ftb. Two sizes are stored so
  // that the second one's bore, 16, shows that records are matched by position.
  PipeTableFile(dir / "0002.ftb").ReplaceAll({testing::PipeSize("Χαλκοσωλήνες", 1, "15", 13, "COPPER"),
                                               testing::PipeSize("Χαλκοσωλήνες", 2, "18", 16, "COPPER")});
  state.PipeTableNo = 2;
  // The two records are left blank: BuildReport fills them in the state itself, which is why the
  // checks below read the state as well as the workbook.
  state.SizeStatistics.resize(2);
  std::optional<ReportWorkbook> book = BuildReport(state, presenter, ReportKind::Quantities);
  ASSERT_TRUE(book);
  EXPECT_EQ(state.SizeStatistics[1].PipeMaterial, "Υλικό Σωλήνων : ΧΑΛΚΟΣ");
  EXPECT_FLOAT_EQ(state.SizeStatistics[1].InDiameter, 16);
  EXPECT_EQ(state.SizeStatistics[0].Client, "Μηχανικός");
  EXPECT_EQ(*book->Sheet("Sheet1")->At(9, 1)->Text(), "Χαλκοσωλήνες");
}

TEST_F(ReportRun, WithoutAnAuthorTheDesignerLineIsTheHeadingSetting) {
  WriteSections(1);
  // A name of blanks counts as no author, so the heading setting is used instead.
  state.DesignerName = "  ";
  dir.WriteBytes(kSettingsFileName, "; settings\nDesignerHeading = Γραφείο Μελετών Α.Ε.\n");
  std::optional<ReportWorkbook> book = BuildReport(state, presenter, ReportKind::ClosedData);
  ASSERT_TRUE(book);
  EXPECT_EQ(*book->printed().At(1, 1)->Text(), "Μελετητής : Γραφείο Μελετών Α.Ε.");
  // The heading is also stored as the designer's name, so from here on the state has an author.
  // The next step must overwrite it to show that a chosen name wins over the setting, which is
  // still in the file.
  EXPECT_EQ(state.DesignerName, "Γραφείο Μελετών Α.Ε.");

  state.DesignerName = "Ν. Νικολάου";  // an author chosen holds
  book = BuildReport(state, presenter, ReportKind::ClosedData);
  EXPECT_EQ(*book->printed().At(1, 1)->Text(), "Μελετητής : Ν. Νικολάου");
}

// --- Saved copies ------------------------------------------------------------------------------

struct SavedCopy : ReportRun {
  // It is kept apart from the program folder in dir, so that a copy saved in the wrong one of the
  // two is noticed.
  TempFolder root;  // where the data root lives
  ReportWorkbook book;

  // The order matters: the marker tells SaveReportCopy where the data root is, and the sections
  // must be on disk before BuildReport, whose result is used without a check and would be empty
  // without them.
  SavedCopy() {
    std::filesystem::create_directories(root / "PFILES");
    WriteStudyFolderMarker(state, (root / "PFILES").string() + "/");
    WriteSections(3);
    book = *BuildReport(state, presenter, ReportKind::ClosedData);
  }
  std::filesystem::path Copies() const { return root.path() / "PFILES" / "Ascii"; }
};

TEST_F(SavedCopy, TheCopyIsNamedAfterTheStudyFileInTheDataRootsReportsFolder) {
  state.StudyPath = "/home/user/Μελέτες/Boiler room.PCK";
  std::filesystem::path written;
  ASSERT_TRUE(SaveReportCopy(state, presenter, ReportKind::ClosedData, book, &written));
  EXPECT_EQ(written, Copies() / "Boiler room_DC.xlsx");
  EXPECT_TRUE(std::filesystem::is_regular_file(written));
  // The base name, without folder or extension, is left in Answer, while the study's own path
  // stays as it was.
  EXPECT_EQ(state.Answer, "Boiler room");
  EXPECT_EQ(state.StudyPath, "/home/user/Μελέτες/Boiler room.PCK");
  EXPECT_TRUE(ReadXlsx(written).protectedSheets["Sheet1"]);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(SavedCopy, SuffixesAndBaseNames) {
  struct Case {
    ReportKind kind;
    std::string studyPath, answer, file;
  };
  // The suffix follows the kind passed in, not the workbook, which is the same closed data report
  // throughout. The five file names differ, so no case meets the copy of another and no question
  // is asked.
  const Case cases[] = {
      {ReportKind::OpenData, "/a/Ύδρευση.PCA", "", "Ύδρευση_DO.xlsx"},
      {ReportKind::Results, "/a/b.PCK", "", "b_RCO.xlsx"},
      {ReportKind::Quantities, "/a/b.PCK", "", "b_PROM.xlsx"},
      {ReportKind::ClosedData, "", "", "_DC.xlsx"},  // no study file, Answer empty
      {ReportKind::ClosedData, "", "Πρόχειρο", "Πρόχειρο_DC.xlsx"},
  };
  for (const Case& c : cases) {
    state.StudyPath = c.studyPath;
    // Answer has to be set for every case because a save leaves the base name in it. Without this
    // the case with no study file would inherit "b" and be saved as b_DC.xlsx.
    state.Answer = c.answer;
    std::filesystem::path written;
    ASSERT_TRUE(SaveReportCopy(state, presenter, c.kind, book, &written));
    EXPECT_EQ(written, Copies() / c.file);
  }
}

TEST_F(SavedCopy, AnExistingCopyIsReplacedOnlyAfterTheQuestion) {
  std::filesystem::create_directories(Copies());
  const std::filesystem::path path = Copies() / "_DC.xlsx";
  {
    // The stream lives in its own block so that the text is on disk before the save looks at the
    // file.
    std::ofstream old(path);
    old << "old copy";
  }
  // The reply is queued before the call, which asks its question and goes on at once.
  presenter.Queue(MessageReply::No);
  EXPECT_FALSE(SaveReportCopy(state, presenter, ReportKind::ClosedData, book));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("υπάρχει ήδη"), std::string::npos);
  EXPECT_EQ(state.StatusCode, status::kRefused);
  std::ifstream kept(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old copy");

  presenter.Queue(MessageReply::Yes);
  EXPECT_TRUE(SaveReportCopy(state, presenter, ReportKind::ClosedData, book));
  EXPECT_EQ(ReadXlsx(path).sheets, std::vector<std::string>{"Sheet1"});
  // A successful save also clears the refused status left by the first try.
  EXPECT_EQ(state.StatusCode, status::kNone);
}

TEST_F(SavedCopy, AFailedWriteIsReportedAndTheOldCopyStays) {
  // A folder in the way of the copy cannot be replaced by a file.
  std::filesystem::create_directories(Copies() / "_DC.xlsx" / "inside");
  presenter.Queue(MessageReply::Yes);
  EXPECT_FALSE(SaveReportCopy(state, presenter, ReportKind::ClosedData, book));
  // The first message is the question, asked because something already stands at the path; the
  // second reports the failed write.
  ASSERT_EQ(presenter.shown.size(), 2u);
  EXPECT_NE(presenter.shown[1].text.find("ΔΕΝ μπορεί να γραφτεί"), std::string::npos);
  EXPECT_NE(presenter.shown[1].text.find("στη θέση του υπάρχει Φάκελος"), std::string::npos);
  // The message must not speak of a previous copy, since what stands there is a folder.
  EXPECT_EQ(presenter.shown[1].text.find("προηγούμενο"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(Copies() / "_DC.xlsx" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(Copies() / "_DC.xlsx.part"));
}

TEST_F(SavedCopy, AnExistingReportsFolderIsFoundWhateverItsCase) {
  std::filesystem::create_directories(root.path() / "PFILES" / "ASCII");
  std::filesystem::path written;
  ASSERT_TRUE(SaveReportCopy(state, presenter, ReportKind::ClosedData, book, &written));
  EXPECT_EQ(written.parent_path(), root.path() / "PFILES" / "ASCII");
  // On a file system that tells case apart, a second folder beside the existing one would split
  // the copies between them.
  EXPECT_FALSE(std::filesystem::exists(Copies()));
}

TEST_F(SavedCopy, WithoutADataRootTheCopyGoesUnderTheProgramFolderNeverARelativePath) {
  // The constructor wrote the marker, so it is taken away again to leave the study without a data
  // root.
  RemoveWorkFile(state, kStudyFolderMarkerName);
  std::filesystem::path written;
  ASSERT_TRUE(SaveReportCopy(state, presenter, ReportKind::ClosedData, book, &written));
  EXPECT_TRUE(written.is_absolute());
  EXPECT_EQ(written, dir.path() / "Ascii" / "_DC.xlsx");
}

// --- Settings --------------------------------------------------------------------------------

TEST_F(ReportRun, TheWorkbookPasswordIsASettingWithTheShippedDefault) {
  EXPECT_EQ(WorkbookPassword(state), "(*47380625*)");
  // The line ends in a carriage return and a line feed; neither may become part of the password.
  dir.WriteBytes(kSettingsFileName, "WorkbookPassword=(*11112222*)\r\n");
  EXPECT_EQ(WorkbookPassword(state), "(*11112222*)");
  // The settings file is still there, so this shows that the environment wins over it.
  setenv("FLUMEN_WORKBOOK_PASSWORD", "(*99990000*)", 1);
  EXPECT_EQ(WorkbookPassword(state), "(*99990000*)");
  // The environment belongs to the whole process and outlives the fixture, so it is cleared for
  // tests that do not pass through this constructor.
  unsetenv("FLUMEN_WORKBOOK_PASSWORD");
}

TEST_F(ReportRun, TheDesignerHeadingComesFromTheEnvironmentThenTheSettingsFile) {
  // By default the account's full name; its login name names no designer.
  const passwd* account = getpwuid(getuid());
  ASSERT_TRUE(account && account->pw_name);
  EXPECT_NE(DesignerHeading(state), account->pw_name);
  // The key appears twice and the last line wins, with the blanks around its value dropped.
  dir.WriteBytes(kSettingsFileName, "# heading\nDesignerHeading=Α\nDesignerHeading = Β \n");
  EXPECT_EQ(DesignerHeading(state), "Β");
  setenv("FLUMEN_DESIGNER_HEADING", "Γ", 1);
  EXPECT_EQ(DesignerHeading(state), "Γ");
  unsetenv("FLUMEN_DESIGNER_HEADING");
}

}  // namespace
}  // namespace flumen::report
