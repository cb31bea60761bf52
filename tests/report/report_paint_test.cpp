// The reports on paper: the painter's pages, the dispatcher's print, preview and save, and the
// headless driver flumen-report run on calculated studies.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <regex>

#include "calc_study.h"
#include "common/recent_files.h"
#include "common/study_folder.h"
#include "common/units.h"
#include "common/workbook_files.h"
#include "report/paint/print_via_excel.h"
#include "report/paint/sheet_painter.h"
#include "report/program_route_report.h"
#include "report/report_layout.h"
#include "report/xlsx_writer.h"
#include "report_fixture.h"

namespace flumen::report {
namespace {

using testing::ReadXlsx;
using testing::ReportSections;
using testing::TempFolder;

// The pages of a PDF file as its page objects count them.
int PdfPages(const std::filesystem::path& path) {
  // Binary mode hands over the file's bytes unchanged, since a PDF mixes text objects with
  // compressed streams.
  std::ifstream in(path, std::ios::binary);
  const std::string pdf(std::istreambuf_iterator<char>(in), {});
  // The character after "Page" must not be "s": "/Type /Page" counts as one page, while "/Type
  // /Pages", the node of the page tree, is passed over. The blanks between the two names may be
  // missing, hence the star.
  const std::regex page("/Type\\s*/Page[^s]");
  // Without a match both iterators are equal and the distance is 0, so a file that is missing or
  // is no PDF counts as no pages.
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// Each test gets its own folder and study state. The order of the fields matters: state is made
// from dir, so dir has to be declared before it.
struct Painted : ::testing::Test {
  TempFolder dir;
  StudyState state = dir.State();
  SectionSources sources;
  Painted() { state.DesignerName = "Μηχανικός"; }
};

TEST_F(Painted, APdfHasOnePagePerPageBlock) {
  struct Case {
    const char* report;
    int items;
    int pages;
  };
  // The counts sit at the edges of a page. 20 data sections give one page and 41 give three, so a
  // data page takes exactly 20. 81 results on three pages mean at most 40 to a page, and a report
  // without sections still has one page.
  const Case cases[] = {{"data", 20, 1}, {"data", 41, 3}, {"results", 0, 1}, {"results", 81, 3}, {"quantities", 40, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + std::to_string(c.items));
    ReportWorkbook book;
    // The names are C strings, so one side is made a std::string: a plain == would compare
    // addresses, not letters.
    if (std::string(c.report) == "quantities") {
      // Default records are enough here, as only their number is under test.
      std::vector<StatRecord> sizes(c.items);
      book = ExcelQuantitiesReport(state, sizes, QuantitySources{});
    } else {
      sources.sections = ReportSections(c.items);
      book = std::string(c.report) == "data" ? ExcelClosedDataReport(state, sources) : ExcelResultsReport(state, sources);
    }
    QString error;
    int pages = 0;
    // A failure stops the test here, because the two counts below mean nothing without a written
    // file.
    ASSERT_TRUE(WriteWorkbookPdf(book, QString::fromStdString((dir / "report.pdf").string()), error, &pages))
        << error.toStdString();
    // The count the writer reports and the count found in the file itself are checked apart, so an
    // error in either shows.
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(PdfPages(dir / "report.pdf"), c.pages);
  }
}

TEST_F(Painted, APdfThatCannotBeWrittenIsRefusedAndLeavesNothing) {
  sources.sections = ReportSections(2);
  QString error;
  // The folder of the path does not exist, so the file cannot be opened. The caller must get false
  // and a text it can show, not one without the other.
  EXPECT_FALSE(WriteWorkbookPdf(ExcelResultsReport(state, sources),
                                QString::fromStdString((dir / "no-such-folder" / "r.pdf").string()), error));
  EXPECT_FALSE(error.isEmpty());
}

// A report replaces its file through a scratch file of its own beside it: a link planted where
// an earlier version put its scratch file is neither followed nor left to a later run.
TEST_F(Painted, AReportIsWrittenThroughNoPlantedLinkAndLeavesNoScratchFile) {
  sources.sections = ReportSections(2);
  const ReportWorkbook book = ExcelResultsReport(state, sources);
  TempFolder elsewhere;
  elsewhere.WriteBytes("victim", "untouched");
  // Both links lead to the same file in another folder, so a writer that opened either name would
  // change the victim's bytes.
  for (const char* link : {"r.pdf.part", "r.xlsx.part"}) std::filesystem::create_symlink(elsewhere / "victim", dir / link);
  QString pdfError;
  std::string xlsxError;
  ASSERT_TRUE(WriteWorkbookPdf(book, QString::fromStdString((dir / "r.pdf").string()), pdfError)) << pdfError.toStdString();
  ASSERT_TRUE(WriteXlsx(book, dir / "r.xlsx", xlsxError)) << xlsxError;
  // Opening a link for writing would have put report bytes here. The two reads after this show
  // that real reports were still written under their own names.
  EXPECT_EQ(elsewhere.ReadBytes("victim"), "untouched");
  EXPECT_EQ(PdfPages(dir / "r.pdf"), 1);
  EXPECT_FALSE(ReadXlsx(dir / "r.xlsx").sheets.empty());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  // A directory is listed in no set order, so the names are sorted before they are compared with
  // the sorted list.
  std::sort(names.begin(), names.end());
  // The two links are still there as they were planted, beside the two reports. A fifth name would
  // be a scratch file left behind.
  EXPECT_EQ(names, (std::vector<std::string>{"r.pdf", "r.pdf.part", "r.xlsx", "r.xlsx.part"}));
}

TEST_F(Painted, APrinterGetsOnePagePerBlock) {
  sources.sections = ReportSections(45);
  QPrinter printer(QPrinter::HighResolution);
  // With an output file name Qt writes a PDF in place of sending a job, so the printing path runs
  // on a machine without a printer and its pages can be counted.
  printer.setOutputFileName(QString::fromStdString((dir / "printed.pdf").string()));
  std::string error;
  ASSERT_TRUE(PrintWorkbook(ExcelClosedDataReport(state, sources), printer, error)) << error;
  // 45 sections at 20 to a page fill two pages and leave five for a third.
  EXPECT_EQ(PdfPages(dir / "printed.pdf"), 3);
}

// The program route's column headings are painted whole: no word is wider than its column
// (a centred word that is would lose letters at both sides) and the lines fit the heading row.
TEST_F(Painted, EveryWordOfTheProgramRoutesHeadingsFitsItsColumn) {
  // The widths below are worth only as much as their likeness to the painter: this padding and the
  // font set up further down must change together with what the painter uses.
  constexpr double kPadding = 2;  // points each side of a painted cell's text
  QImage device(1, 1, QImage::Format_RGB32);  // 72 dots an inch: one pixel a point
  // Qt takes the resolution in dots per metre: 72 dots an inch over 0.0254 m is 2834.6, rounded to
  // 2835. Text measured on this device is then in points, the unit of the column widths and row
  // heights it is compared with.
  device.setDotsPerMeterX(qRound(72 / 0.0254));
  device.setDotsPerMeterY(qRound(72 / 0.0254));
  for (int kind : {1, 2}) {
    for (bool open : {false, true}) {
      // The kind and the system both choose the headings, so all four combinations are laid out.
      // The two system flags are set as opposites, since the state keeps them apart.
      state.PrintKind = kind;
      state.IsOpenSystem = open;
      state.IsClosedSystem = !open;
      // No rows are passed: the headings do not depend on them.
      const ReportWorkbook book = ProgramRouteReport(state, {});
      const ReportSheet& sheet = book.printed();
      // The heading row is looked for, not assumed: it is the first row whose cell in column 1
      // wraps its text. The limit of 40 ends the search when there is none, and the check after it
      // then fails the test.
      int row = 1;
      while (row < 40 && !(sheet.At(row, 1) && sheet.At(row, 1)->format.wrap)) ++row;
      ASSERT_LT(row, 40);
      for (int c = 1; c <= sheet.columnCount(); ++c) {
        const Cell* cell = sheet.At(row, c);
        // Columns without a cell, or with a cell that holds no text, have nothing to fit.
        if (!cell || !cell->Text()) continue;
        QFont font(QString::fromLatin1(kReportFont));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(cell->format.fontPoints);
        font.setBold(cell->format.bold);
        const QFontMetricsF metrics(font, &device);
        // The padding is taken off twice, once for each side of the cell.
        const double width = ColumnWidthPoints(sheet.ColumnWidth(c)) - 2 * kPadding;
        int lines = 0;
        // Starting beyond the width forces the first word onto a new line, so the count begins at
        // 1 without a special case.
        double used = width + 1;
        for (const QString& word : QString::fromStdString(*cell->Text()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          const double advance = metrics.horizontalAdvance(word);
          EXPECT_LE(advance, width) << word.toStdString() << " (" << kind << (open ? ", open)" : ", closed)");
          const double joined = used + metrics.horizontalAdvance(QLatin1Char(' ')) + advance;
          if (joined <= width) {
            used = joined;
          } else {
            // The new line starts with this word alone, without the blank before it.
            ++lines;
            used = advance;
          }
        }
        // A point of a line spacing is the room above the capitals; the ink of the lines is within.
        EXPECT_LE(lines * metrics.lineSpacing(), sheet.RowHeight(row) + 1) << *cell->Text();
      }
    }
  }
}

// --- The dispatcher ------------------------------------------------------------------------

struct Dispatched : Painted {
  ScriptedPresenter presenter;
  std::string printer;
  int copies = 0;

  // The heading is taken out of the environment so that a value set on the tester's machine cannot
  // reach the reports. The study is a closed one with valid results and 25 sections, enough for a
  // second page of data.
  Dispatched() {
    unsetenv("FLUMEN_DESIGNER_HEADING");
    state.IsClosedSystem = true;
    state.ResultsValid = true;
    WorkingSections(state).ReplaceAll(ReportSections(25));
  }
  // The mode is passed by reference because the dispatcher may change it: a quantities preview
  // comes back as a plain preview.
  bool Run(int& mode, const ReportDisplay& display = {}) {
    return PrintViaExcel(state, presenter, mode, printer, copies, display);
  }
};

TEST_F(Dispatched, SavingACopyWritesTheWorkbookDrivesTheProgressDisplayAndSaysWhereItWent) {
  state.PrintKind = 1;
  state.StudyPath = (dir / "Λεβητοστάσιο.PCK").string();
  int told = 0;
  bool finished = false;
  ReportDisplay display;
  // The page arguments are ignored and only the calls are counted; the test expects one for each
  // of the 25 sections.
  display.progress = [&](int, int) { ++told; };
  display.finished = [&] { finished = true; };
  int mode = output::kSave;
  ASSERT_TRUE(Run(mode, display));
  EXPECT_EQ(told, 25);
  EXPECT_TRUE(finished);
  // The copy goes to the Ascii folder of the program folder. Its name is the study's without .PCK,
  // with _DC for the data of a closed system.
  const std::filesystem::path copy = dir / "Ascii" / "Λεβητοστάσιο_DC.xlsx";
  // Items start at row 18 and blocks are 39 rows apart. Section 25 is the fifth on the second page
  // of 20, four rows below that page's first item: 18 + 39 + 4 = 61.
  EXPECT_EQ(ReadXlsx(copy).Number("Sheet1", 18 + 39 + 4, 1), 25);
  // The user is told where the workbook went.
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find(copy.string()), std::string::npos);
}

TEST_F(Dispatched, NothingIsDoneWithoutAPrintKind) {
  // Kind 0 stands for no report chosen. The call returns false without a message, as there is no
  // fault to tell the user about.
  state.PrintKind = 0;
  int mode = output::kPrint;
  EXPECT_FALSE(Run(mode));
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(Dispatched, AnEmptyBillOfQuantitiesIsAMessageNotACrash) {
  int mode = output::kQuantitiesPreview;
  EXPECT_FALSE(Run(mode));
  // The quantities mode has been turned into the plain preview even though nothing was shown, so a
  // caller that keeps the variable sees the changed value.
  EXPECT_EQ(mode, output::kPreview);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("ΔΕΝ υπάρχουν Ποσότητες"), std::string::npos);
}

TEST_F(Dispatched, APrintThatCannotBeMadeIsReported) {
  state.PrintKind = 2;
  // A printer name that no system has makes the print fail in the same way wherever the test runs.
  printer = "Εκτυπωτής-που-δεν-υπάρχει";
  int mode = output::kPrint;
  EXPECT_FALSE(Run(mode));
  EXPECT_EQ(copies, 1);  // 0 copies print one
  ASSERT_FALSE(presenter.shown.empty());
  // The last message is the one checked, so others may come before it. It has to name the printer
  // as well as the failure.
  EXPECT_NE(presenter.shown.back().text.find("Η Εκτύπωση ΔΕΝ ήταν δυνατή"), std::string::npos);
  EXPECT_NE(presenter.shown.back().text.find(printer), std::string::npos);
}

TEST_F(Dispatched, ThePreviewShowsTheReportUntilTheUserClosesIt) {
  state.PrintKind = 2;
  bool shown = false;
  QTimer closer;
  // The preview holds the test inside its own event loop until it is closed, so only something
  // fired from that loop can close it. The timer looks every 20 ms and does nothing until the
  // active modal window is the preview; without it the test would never end.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      shown = true;
      // Rejecting is what closing the window does, and the dispatcher still counts the preview as
      // done: Run returns true.
      preview->reject();
    }
  });
  closer.start(20);
  int mode = output::kPreview;
  EXPECT_TRUE(Run(mode));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(presenter.shown.empty());
}

// --- flumen-report -------------------------------------------------------------------------

struct ReportRunResult {
  // Stays -1 when the program ends by a signal, which no expected exit code equals.
  int status = -1;
  std::string output;
};

ReportRunResult RunReport(const std::string& arguments) {
  ReportRunResult run;
  // The error stream is joined to the output, so the tests can look for a message without knowing
  // which stream carries it.
  const std::string command = std::string(FLUMEN_REPORT) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  // pclose waits for the program and gives its status in the form of waitpid, so the exit code has
  // to be unpacked before it is compared.
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Single quotes keep blanks and other signs the shell would act on inside one argument. The path
// itself must hold no single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A generated open network of 159 sections with seven more outlets on its first pipes: 166.
std::vector<SectionRecord> OpenNetworkOf166() {
  // The argument is not the number of sections that come back: the check at the end, less the
  // seven added outlets, requires 159.
  std::vector<SectionRecord> sections = testing::GeneratedOpenNetwork(164);
  // Sections with no SomaDrop are the pipes a further outlet can hang from; the outlets added
  // below get a value there and so would not count as pipes.
  std::vector<int> pipes;
  for (const SectionRecord& s : sections)
    if (s.SomaDrop == 0) pipes.push_back(s.RecordNumber);
  for (int k = 0; k < 7; ++k) {
    // The name comes from the size of the list, which grows with each turn: the outlets are named
    // 160 to 166, each on a different pipe, and no name is used twice.
    SectionRecord outlet = testing::generated::Pipe(std::to_string(sections.size() + 1), std::to_string(pipes[k]), 1.5f);
    outlet.WaterFlow = 200;
    outlet.SomaDrop = 1.0f;
    outlet.HeightDiff = 3;
    sections.push_back(outlet);
  }
  // The page and row numbers of the test that uses this network hold for 166 sections only, so a
  // change in the generator is caught here first.
  EXPECT_EQ(sections.size(), 166u);
  return sections;
}

TEST(FlumenReport, AGeneratedStudyOf166SectionsGivesFiveResultPagesAndNineDataPages) {
  testing::CalcStudy study(false);
  study.Write(OpenNetworkOf166());
  study.Calculate();
  // The report needs a calculation that succeeded. The number of error lists in the message tells
  // a refused study from a fault of the report.
  ASSERT_EQ(study.ui.resultsShown, 1) << "error lists shown: " << study.ui.errorLists;
  const TempFolder& dir = study.dir;

  // One run writes both files, so the PDF and the workbook come from the same report and their
  // page divisions can be compared.
  ReportRunResult results = RunReport("--report results --pdf " + Quoted(dir / "r.pdf") + " --xlsx " +
                                      Quoted(dir / "r.xlsx") + " " + Quoted(dir.path()));
  ASSERT_EQ(results.status, 0) << results.output;
  EXPECT_EQ(PdfPages(dir / "r.pdf"), 5);
  testing::XlsxFacts x = ReadXlsx(dir / "r.xlsx");
  // Five pages have four breaks between them, 59 rows apart: 60, 119, 178, 237.
  EXPECT_EQ(x.breaks["Sheet1"], (std::vector<int>{60, 119, 178, 237}));
  // The last section is looked up by the layout's own row rule, so it must stand in the last block
  // with its record number in column B.
  EXPECT_EQ(x.Number("Sheet1", kResultsBlocks.ItemRow(166), 2), 166);
  EXPECT_EQ(x.Text("Sheet1", 6, 7), "ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ");

  ReportRunResult data = RunReport("--report data --pdf " + Quoted(dir / "d.pdf") + " " + Quoted(dir.path()));
  ASSERT_EQ(data.status, 0) << data.output;
  // 166 sections at 20 to a data page are eight full pages and six sections on a ninth.
  EXPECT_EQ(PdfPages(dir / "d.pdf"), 9);
  EXPECT_NE(data.output.find("( 9 Σελίδες )"), std::string::npos);

  ReportRunResult quantities = RunReport("--report quantities --xlsx " + Quoted(dir / "q.xlsx") + " " + Quoted(dir.path()));
  ASSERT_EQ(quantities.status, 0) << quantities.output;
  EXPECT_GT(ReadXlsx(dir / "q.xlsx").Number("Sheet2", 19, 3), 0);  // the smallest size's length
}

TEST(FlumenReport, AClosedStudysDataAreTheClosedSystemReport) {
  testing::CalcStudy study(true);
  // The study is not calculated: the data report prints what was typed in and needs no results.
  study.Write(testing::SmallClosed());
  ReportRunResult run = RunReport("--report data --xlsx " + Quoted(study.dir / "d.xlsx") + " " + Quoted(study.dir.path()));
  ASSERT_EQ(run.status, 0) << run.output;
  testing::XlsxFacts x = ReadXlsx(study.dir / "d.xlsx");
  EXPECT_NE(x.Text("Sheet1", 2, 1).find("ΚΛΕΙΣΤΟ"), std::string::npos);
  EXPECT_EQ(x.Number("Sheet1", 12, 6), 6);
  // Column 17 is Q, one to the right of P, so this cell tells the closed layout from the open one.
  EXPECT_TRUE(x.Empty("Sheet1", 11, 17));  // the closed template's right values stand in P
}

TEST(FlumenReport, RefusalsExitWithTwoAndSayWhyUsageAndFileErrorsWithOne) {
  testing::CalcStudy study(false);
  study.Write(testing::SmallOpen());  // not calculated
  TempFolder empty;
  const std::string folder = Quoted(study.dir.path());
  // The blanks at both ends let the text stand between two other arguments in the cases below.
  const std::string pdf = " --pdf " + Quoted(study.dir / "out.pdf") + " ";
  struct Case {
    std::string arguments;
    int status;
    std::string says;
  };
  // The exit code tells a script whose fault it was: 2 when the study has nothing fit to print, 1
  // when the command line or an output file is wrong. The uncalculated study is refused its
  // results and quantities, and the empty folder its data.
  const std::vector<Case> cases = {
      {"--report results" + pdf + folder, 2, "ΔΕΝ υπάρχουν Αποτελέσματα"},
      {"--report quantities" + pdf + folder, 2, "ΔΕΝ υπάρχουν Ποσότητες"},
      {"", 1, "χρήση : flumen-report"},
      {"--report data " + folder, 1, "χρήση : flumen-report"},  // nothing to write
      {"--report sketch" + pdf + folder, 1, "< sketch > της επιλογής < --report > ΔΕΝ είναι αποδεκτή"},
      {"--report data" + pdf + Quoted(study.dir / "no-such-folder"), 1,
       "Ο Φάκελος < " + (study.dir / "no-such-folder").string() + " > ΔΕΝ υπάρχει"},
      {"--report data" + pdf + Quoted(study.dir / "DATARES.TMP"), 1,
       "Το < " + (study.dir / "DATARES.TMP").string() + " > ΔΕΝ είναι Φάκελος"},
      {"--report data" + pdf + Quoted(empty.path()), 2, "ΔΕΝ υπάρχουν Δεδομένα"},
      {"--report data --pdf " + Quoted(study.dir / "no-such-folder" / "x.pdf") + " " + folder, 1,
       "Το Αρχείο < " + (study.dir / "no-such-folder" / "x.pdf").string() + " > ΔΕΝ μπορεί να γραφτεί"},
      {"--report data --xlsx " + Quoted(study.dir / "no-such-folder" / "x.xlsx") + " " + folder, 1,
       "Το Αρχείο < " + (study.dir / "no-such-folder" / "x.xlsx").string() + " > ΔΕΝ μπορεί να γραφτεί"},
  };
  // Said in Greek: the tool's name, its options and values, the argument at fault and the files it
  // names aside.
  const std::vector<std::string> names = {(study.dir / "no-such-folder" / "x.pdf").string(),
                                          (study.dir / "no-such-folder" / "x.xlsx").string(),
                                          (study.dir / "no-such-folder").string(), study.dir.path().string(),
                                          empty.path().string(), "flumen-report", "--report",
                                          "data|results|quantities", "data, results ή quantities", "sketch",
                                          "--xlsx", "--pdf", "PDF", "DATARES.TMP"};
  for (const Case& c : cases) {
    ReportRunResult run = RunReport(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    // With the listed names left out, no Latin word may remain in the output, so an untranslated
    // system message would fail here.
    EXPECT_EQ(testing::LatinWords(run.output, names), std::vector<std::string>{}) << run.output;
  }
  // Checked after all cases, as several of them ask for this same file and none may have made it.
  EXPECT_FALSE(std::filesystem::exists(study.dir / "out.pdf"));
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    Bytes bytes;
    ReadWholeFile(entry.path(), bytes);
    // Keyed by name, so a file added, removed or changed makes two such maps differ.
    files[entry.path().filename().string()] = bytes;
  }
  return files;
}

// A report prints only what the calculation would take: a study it would refuse is refused here
// too, naming the file and the record, and nothing is written.
TEST(FlumenReport, ADamagedStudyIsRefusedWithTwoNamingTheFileAndNothingIsWritten) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  using Spoil = testing::FolderChange;
  using testing::ChangeRecords;
  // These three helpers fix the file and the record type, so a case below states only the change
  // it makes to the records.
  auto sections = [](const std::function<void(std::vector<SectionRecord>&)>& change) {
    return ChangeRecords<SectionRecord>("DATARES.TMP", change);
  };
  auto quantities = [](const std::function<void(std::vector<StatRecord>&)>& change) {
    return ChangeRecords<StatRecord>("STATIST.TMP", change);
  };
  auto pipes = [](const std::function<void(std::vector<TubeRecord>&)>& change) {
    return ChangeRecords<TubeRecord>("0001.ftb", change);
  };
  auto randomBytes = [](size_t length) -> Spoil {
    // The length is captured by value, since the change runs long after this call has returned.
    return [length](const TempFolder& dir) {
      // A fixed seed gives the same bytes on every run, so a failure can be repeated.
      std::mt19937 bits(29);
      std::string bytes(length, '\0');
      for (char& b : bytes) b = static_cast<char>(bits());
      dir.WriteBytes("STATIST.TMP", bytes);
    };
  };
  struct Case {
    const char* damage;
    const char* report;
    Spoil spoil;
    std::vector<const char*> named;
  };
  // Indexes count from 0 and messages from 1, so r[2] is reported as section 3. Random bytes come
  // in two lengths: ten whole records pass a check of the size alone and have to be refused for
  // their values.
  const std::vector<Case> cases = {
      {"results holding NaN", "results", sections([&](auto& r) { r[2].Velocity = nan; }),
       {"< DATARES.TMP >", "Τμήμα 3 : Ταχύτητα [m/s] = NaN"}},
      {"a pump head of NaN", "results", sections([&](auto& r) { r[0].DP = nan; }), {"< DATARES.TMP >", "Τμήμα 1"}},
      {"a length of NaN", "data", sections([&](auto& r) { r[1].Length = nan; }), {"< DATARES.TMP >", "Τμήμα 2"}},
      {"a negative flow", "data", sections([](auto& r) { r[3].WaterFlow = -5; }), {"Τμήμα 4", "αρνητική τιμή"}},
      {"a length of 1e30 m", "results", sections([](auto& r) { r[2].Length = 1e30f; }), {"Τμήμα 3", "10000"}},
      {"a method stamp of 3", "results", sections([](auto& r) { r[0].INILAMDA = 3; }), {"Τρόπος Υπολογισμού = 3"}},
      {"a cut section file", "data", [](const TempFolder& d) { d.WriteBytes("DATARES.TMP", d.ReadBytes("DATARES.TMP") + "x"); },
       {"< DATARES.TMP > είναι κατεστραμμένο"}},
      {"a fluid of NaN density", "data",
       [&](const TempFolder& d) {
         // Only the density is spoilt in an otherwise good record, so the message has to name that
         // very field.
         LiquidRecord water = WaterRecord();
         water.Density = nan;
         d.WriteBytes("LIQUID.TMP", EncodeRecord(water));
       },
       {"< LIQUID.TMP >", "Πυκνότητα"}},
      {"quantities holding NaN", "quantities", quantities([&](auto& q) { q[1].Length = nan; }),
       {"< STATIST.TMP >", "Εγγραφή 2 : Μήκος [m] = NaN"}},
      {"quantities of random bytes", "quantities", randomBytes(1000), {"< STATIST.TMP > είναι κατεστραμμένο"}},
      {"quantities of random whole records", "quantities", randomBytes(10 * StatRecord::kSize), {"< STATIST.TMP >"}},
      {"a quantities record cut", "quantities",
       [](const TempFolder& d) { d.WriteBytes("STATIST.TMP", d.ReadBytes("STATIST.TMP").substr(0, 300)); },
       {"< STATIST.TMP > είναι κατεστραμμένο"}},
      {"a bore above the outside diameter", "data", pipes([](auto& t) { t[1].InnerDiam = t[1].OuterDiam + 2; }),
       {"< 0001.ftb >", "Εγγραφή 2 (DN15)"}},
      {"a library of zero diameters", "quantities",
       pipes([](auto& t) {
         // Each size is spoilt but the message is expected to name record 1, the first at fault.
         for (TubeRecord& size : t) size.InnerDiam = 0;
       }),
       {"< 0001.ftb >", "Εγγραφή 1 (DN10) : Εσωτερική Διάμετρος [mm] = 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Each case starts from a new study that calculates well, so the damage made afterwards is the
    // only reason for a refusal.
    testing::CalcStudy study(false);
    study.Write(testing::SmallOpen());
    study.Calculate();
    ASSERT_EQ(study.ui.resultsShown, 1);
    c.spoil(study.dir);
    // Taken after the damage: the report must leave the damaged files as they are too, not mend or
    // clear them.
    const std::map<std::string, std::string> before = FolderBytes(study.dir.path());
    // The outputs go to a folder of their own, so any file in it, a scratch file too, breaks the
    // check that it is empty.
    TempFolder out;
    ReportRunResult run = RunReport(std::string("--report ") + c.report + " --xlsx " + Quoted(out / "r.xlsx") +
                                    " --pdf " + Quoted(out / "r.pdf") + " " + Quoted(study.dir.path()));
    EXPECT_EQ(run.status, 2) << run.output;
    for (const char* named : c.named) EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
    // A value that is no number is shown as "NaN"; the small letters would come from a plain
    // conversion that missed the program's own wording.
    EXPECT_EQ(run.output.find("nan"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    EXPECT_EQ(FolderBytes(study.dir.path()), before);
  }
}

// No output replaces a file of the study's folder that the program reads or keeps, whatever path
// leads to it; any other file of the folder may take the report.
TEST(FlumenReport, NeverWritesOverAFileOfTheProgramWhateverThePathSays) {
  testing::CalcStudy study(true);
  study.Write(testing::SmallClosed());
  study.Calculate();
  ASSERT_EQ(study.ui.resultsShown, 1);
  const TempFolder& dir = study.dir;
  std::filesystem::create_directory(dir / "sub");
  // A relative target is resolved from the link's own folder, so this link leads to the study's
  // LIQUID.TMP.
  std::filesystem::create_symlink("LIQUID.TMP", dir / "link.xlsx");
  // Writing through this link would create a working file of the program, so the target's name
  // must be refused even while no such file exists.
  std::filesystem::create_symlink("SOMATA.@@@", dir / "dangling.pdf");
  // A hard link has no target to follow: neither its name nor its folder gives it away, only that
  // it is the same file on disk as STATIST.TMP.
  std::filesystem::create_hard_link(dir / "STATIST.TMP", dir / "sub" / "hard.pdf");
  const std::map<std::string, std::string> before = FolderBytes(dir.path());
  struct Case {
    std::string option;
    std::filesystem::path output;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"--xlsx", dir / "DATARES.TMP", "< DATARES.TMP >"},
      {"--pdf", dir / "0001.ftb", "< 0001.ftb >"},
      {"--xlsx", dir / "LIQUID.TMP", "< LIQUID.TMP >"},
      {"--xlsx", dir / "link.xlsx", "< LIQUID.TMP >"},
      {"--pdf", dir / "dangling.pdf", "< SOMATA.@@@ >"},
      {"--pdf", dir / "sub" / "hard.pdf", "< STATIST.TMP >"},
      {"--xlsx", dir / "sub" / ".." / "SEQUENT.TMP", "< SEQUENT.TMP >"},
      {"--pdf", dir / "winTcirc.tmp", "< winTcirc.tmp >"},  // a working file not there yet
      {"--pdf", dir / "0042.FTB", "< 0042.FTB >"},
      {"--xlsx", dir / "Liquids.dat", "< Liquids.dat >"},
      {"--xlsx", dir / "CLIENTS.VOR", "< CLIENTS.VOR >"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.string());
    ReportRunResult run = RunReport("--report results " + c.option + " " + Quoted(c.output) + " " + Quoted(dir.path()));
    // The code is 1, not 2: the study could be printed, it is the output path that is wrong.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    EXPECT_EQ(FolderBytes(dir.path()), before);
  }
  // Two spellings of one path. The second output would replace the first, so the run is refused
  // before either is written.
  ReportRunResult both = RunReport("--report results --xlsx " + Quoted(dir / "r") + " --pdf " +
                                   Quoted(dir / "sub" / ".." / "r") + " " + Quoted(dir.path()));
  EXPECT_EQ(both.status, 1) << both.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "r"));

  // An ordinary name in the same folder is accepted, which shows that the refusals above go by the
  // file and not by the folder.
  ReportRunResult beside = RunReport("--report results --xlsx " + Quoted(dir / "results.xlsx") + " " + Quoted(dir.path()));
  EXPECT_EQ(beside.status, 0) << beside.output;
  EXPECT_GT(std::filesystem::file_size(dir / "results.xlsx"), 0u);
}

// Every file under a folder with its bytes (a folder as itself), by its path below the folder.
std::map<std::string, std::string> TreeBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // A folder has no bytes to read, so it gets this mark: its removal, or a file put in its
    // place, still changes the map.
    Bytes bytes = "<folder>";
    if (!entry.is_directory()) ReadWholeFile(entry.path(), bytes);
    // relative() resolves symbolic links first, so a link is entered under the path of its target.
    // A report written in place of the link would stand under another key and show as a change.
    files[std::filesystem::relative(entry.path(), folder).string()] = bytes;
  }
  return files;
}

// No output replaces what the programs keep, by whatever path: in the program folder its
// working files, libraries, lists, settings, shipped files, lock and records; anywhere a saved
// study's files and a replacement's own; nor a file there already that is not a report of the
// output's kind. Every file stays as it was; a report of its kind is replaced.
TEST(FlumenReport, NeverReplacesAFileTheProgramsKeep) {
  namespace fs = std::filesystem;
  testing::CalcStudy study(true);
  study.Write(testing::SmallClosed());
  study.Calculate();
  ASSERT_EQ(study.ui.resultsShown, 1);
  const TempFolder& dir = study.dir;
  const std::vector<std::string> programFiles = {
      "Pipe.pdf", "echo.wav", ".seeded", "flumen.lock", ".flumen-commit", ".flumen-new-0123456789ab",
      ".flumen-old-0123456789ab", "RecentFiles.txt", "Flumen.ini", "Material.mtr", "PRNFILE.db", "CLIENTS.VOR",
      "DATARES.TMP", "STATIST.TMP", "0001.ftb"};
  // Files the calculation has already made keep their contents. Pipe.pdf starts like a real PDF,
  // so a test of the contents alone would let it be replaced; its name has to protect it.
  for (const std::string& name : programFiles)
    if (!fs::exists(dir / name)) dir.WriteBytes(name, name == "Pipe.pdf" ? "%PDF-1.4 the manual" : "kept: " + name);
  // A saved closed and open study in the folder of study files.
  fs::create_directory(dir / "PFILES");
  const std::vector<std::string> studyFiles = {"Κτίριο.PCK", "Κτίριο.DPC", "Κτίριο.STC", "Κτίριο.WNT", "Κτίριο.LQD",
                                               "Ύδρευση.PCA", "Ύδρευση.DPO", "Ύδρευση.STO"};
  // The contents are the same for every extension, which leaves the name as the only thing that
  // tells the kinds apart.
  for (const std::string& name : studyFiles) dir.WriteBytes("PFILES/" + name, dir.ReadBytes("DATARES.TMP"));
  // Elsewhere: links to the study, files that are not reports, and reports of both kinds.
  TempFolder out;
  fs::create_symlink(dir / "PFILES" / "Κτίριο.PCK", out / "study.pdf");
  // Reached from another folder, this link has no study name to be known by. The case below
  // therefore expects it to be refused for its contents, as no workbook.
  fs::create_hard_link(dir / "PFILES" / "Κτίριο.STC", out / "copy.xlsx");
  out.WriteBytes("notes.pdf", "a note");
  out.WriteBytes("notes.xlsx", "a note");
  fs::create_directory(out / "folder.pdf");
  const std::string folder = Quoted(dir.path());
  // Reports of both kinds, from a study whose folder holds no left-over records.
  testing::CalcStudy other(true);
  other.Write(testing::SmallClosed());
  other.Calculate();
  // The same arguments are used twice: here to make the two reports, and at the end to write over
  // them.
  const std::string reports = " --pdf " + Quoted(out / "old.pdf") + " --xlsx " + Quoted(out / "old.xlsx") + " " +
                              Quoted(other.dir.path());
  ASSERT_EQ(RunReport("--report results" + reports).status, 0);
  const std::map<std::string, std::string> before = TreeBytes(dir.path()), beforeOut = TreeBytes(out.path());

  struct Case {
    fs::path output;
    std::vector<std::string> options;
    std::string says;
  };
  std::vector<Case> cases;
  // Each name is tried with both options, since a file the programs keep is refused whatever kind
  // of report would replace it.
  for (const std::string& name : programFiles) cases.push_back({dir / name, {"--pdf", "--xlsx"}, "< " + name + " >"});
  for (const std::string& name : studyFiles)
    cases.push_back({dir / "PFILES" / name, {"--pdf", "--xlsx"}, "< " + name + " >"});
  // The last two cases swap the kinds: a report may replace only one of its own kind, so a PDF is
  // not overwritten by a workbook, nor a workbook by a PDF.
  const std::vector<Case> others = {
      {dir / "PFILES" / "Νέα.pck", {"--pdf", "--xlsx"}, "< Νέα.pck >"},  // a study file not there yet
      {out / "study.pdf", {"--pdf"}, "< Κτίριο.PCK >"},
      {out / "copy.xlsx", {"--xlsx"}, "ΔΕΝ είναι Βιβλίο Εργασίας"},
      {out / "notes.pdf", {"--pdf"}, "ΔΕΝ είναι PDF"},
      {out / "notes.xlsx", {"--xlsx"}, "ΔΕΝ είναι Βιβλίο Εργασίας"},
      {out / "folder.pdf", {"--pdf", "--xlsx"}, "Είναι Φάκελος, ΟΧΙ Αρχείο"},
      {out / "old.pdf", {"--xlsx"}, "ΔΕΝ είναι Βιβλίο Εργασίας"},
      {out / "old.xlsx", {"--pdf"}, "ΔΕΝ είναι PDF"},
  };
  cases.insert(cases.end(), others.begin(), others.end());
  for (const Case& c : cases)
    for (const std::string& option : c.options) {
      SCOPED_TRACE(option + " " + c.output.string());
      ReportRunResult run = RunReport("--report results " + option + " " + Quoted(c.output) + " " + folder);
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
  // One comparison after all the runs is enough, as a change made by any of them would still be
  // there.
  EXPECT_EQ(TreeBytes(dir.path()), before);
  EXPECT_EQ(TreeBytes(out.path()), beforeOut);

  // A report over a report of its kind is replaced.
  ReportRunResult again = RunReport("--report data" + reports);
  EXPECT_EQ(again.status, 0) << again.output;
  // The second run prints the data instead of the results, so a PDF that was really replaced has
  // other bytes. For the workbook the heading is read.
  EXPECT_NE(TreeBytes(out.path())["old.pdf"], beforeOut.at("old.pdf"));
  EXPECT_NE(ReadXlsx(out / "old.xlsx").Text("Sheet1", 2, 1).find("ΔΕΔΟΜΕΝΑ"), std::string::npos);
}

// Every number of the results and of the bill of quantities is the single the working files
// hold, written as the shortest decimal that reads back as it; the totals are the sums of the
// cells above them, as a spreadsheet adds them.
TEST(FlumenReport, EveryNumberCellIsTheStoredSingle) {
  testing::CalcStudy study(true);
  study.Write(testing::GeneratedClosedNetwork(60));
  study.Calculate();
  ASSERT_EQ(study.ui.resultsShown, 1) << "error lists shown: " << study.ui.errorLists;
  const TempFolder& dir = study.dir;
  TempFolder out;
  for (const char* report : {"results", "quantities"}) {
    ReportRunResult run = RunReport(std::string("--report ") + report + " --xlsx " + Quoted(out / (std::string(report) + ".xlsx")) +
                                    " " + Quoted(dir.path()));
    ASSERT_EQ(run.status, 0) << run.output;
  }
  // The text must be the expected shortest form and must also read back as the stored value. The
  // start value of NaN equals nothing, so a cell that cannot be read fails the second check.
  auto expectSingle = [](testing::XlsxFacts& x, const std::string& sheet, int row, int column, float stored) {
    const std::string text = x.NumberText(sheet, row, column);
    EXPECT_EQ(text, SingleText(stored)) << sheet << " row " << row << " column " << column;
    double read = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), read);
    EXPECT_EQ(static_cast<float>(read), stored);
  };

  testing::XlsxFacts results = ReadXlsx(out / "results.xlsx");
  const std::vector<SectionRecord> sections = study.Sections();
  // More than 40 sections need more than one page, so the row rule is also tried across a page
  // break.
  ASSERT_GT(sections.size(), 40u);
  expectSingle(results, "Sheet1", 12, Col('H'), sections[0].PAR);
  // The pump's head is converted from the stored DP, and the converted single is held to the same
  // rule.
  expectSingle(results, "Sheet1", 13, Col('H'), PumpHeadMetres(sections[0].DP));
  for (size_t i = 0; i < sections.size(); ++i) {
    const int row = kResultsBlocks.ItemRow(static_cast<int>(i) + 1);
    const SectionRecord& s = sections[i];
    const std::pair<char, float> stored[] = {{'D', s.Length}, {'E', s.WaterFlow}, {'F', s.Velocity}, {'H', s.AvaiPres}};
    for (const auto& [column, value] : stored) expectSingle(results, "Sheet1", row, Col(column), value);
  }

  testing::XlsxFacts quantities = ReadXlsx(out / "quantities.xlsx");
  std::vector<StatRecord> sizes;
  ASSERT_EQ(RecordFile<StatRecord>(dir / "STATIST.TMP").ReadAll(sizes), FileStatus::Ok);
  std::array<double, 8> sums{};
  for (size_t k = 0; k < sizes.size(); ++k) {
    const int row = kQuantityBlocks.ItemRow(static_cast<int>(k) + 1);
    const StatRecord& size = sizes[k];
    // Eight values in the order of columns C to J; the last, the water in litres, is computed from
    // the record and not stored in it.
    const float stored[] = {size.Length,    size.Corners, size.Elbows, size.GlobeV, size.StraightV,
                            size.CornerV,   size.CheckV,  SizeWaterLitres(size)};
    for (int c = 0; c < 8; ++c) {
      expectSingle(quantities, "Sheet2", row, Col('C') + c, stored[c]);
      // The sum is taken from the cells, not from the singles. A stored 0.1f is written as 0.1 and
      // read as the double 0.1, while the single widened to a double is 0.100000001490116, so the
      // two sums could differ.
      sums[c] += quantities.Number("Sheet2", row, Col('C') + c);
    }
  }
  // The totals stand on row 59 of the last block only: with one block that is 0 + 59, and each
  // further block moves it down by rowsPerBlock.
  const int totalsRow = (kQuantityBlocks.BlockCount(static_cast<int>(sizes.size())) - 1) * kQuantityBlocks.rowsPerBlock + 59;
  // Doubles are compared exactly. That works because both sides add the same decimals, and it
  // means the order of adding, from the top down, has to stay the same.
  for (int c = 0; c < 8; ++c) EXPECT_EQ(quantities.Number("Sheet2", totalsRow, Col('C') + c), sums[c]) << "column " << c;
  // The total of the last column, the water, is repeated in the head of the sheet.
  EXPECT_EQ(quantities.Number("Sheet2", 14, Col('H')), sums[7]);
}

// The pages name the saved study the working files were opened from or saved to, as the
// windows' prints do: the newest of the recent files, while it is that study.
TEST(FlumenReport, ThePagesNameTheStudyTheWorkingFilesCameFrom) {
  testing::CalcStudy study(true);
  study.Write(testing::SmallClosed());
  study.Calculate();
  const TempFolder& dir = study.dir;
  std::filesystem::create_directory(dir / "PFILES");
  // The saved study gets the very bytes of the working file, which is what makes it the study the
  // working files came from.
  dir.WriteBytes("PFILES/Κτίριο Α.PCK", dir.ReadBytes("DATARES.TMP"));
  std::vector<SectionRecord> other = study.Sections();
  // A different title on the first section is the only change, enough to make this another study.
  other[0].Thema = "Άλλη Μελέτη";
  dir.WriteBytes("PFILES/Άλλη.PCK", EncodeRecords(other));
  TempFolder out;
  const std::string run = "--report results --xlsx " + Quoted(out / "r.xlsx") + " " + Quoted(dir.path());
  struct Case {
    std::string newest;
    std::string named;
  };
  // Only the first path leads to a study that matches. The second holds other data and the third
  // does not exist, and for both the footer has to leave the name empty.
  const Case cases[] = {{"PFILES/Κτίριο Α.PCK", "Κτίριο Α.PCK"}, {"PFILES/Άλλη.PCK", ""}, {"PFILES/Χαμένη.PCK", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newest);
    ASSERT_EQ(WriteRecentFiles(study.state, {(dir / c.newest).string()}), FileStatus::Ok);
    ASSERT_EQ(RunReport(run).status, 0);
    const std::string footer = ReadXlsx(out / "r.xlsx").footer["Sheet1"];
    // In a workbook's footer "&R" opens the right-hand part, so the rest of the text from there
    // holds the study's name.
    const std::string right = footer.substr(footer.rfind("&R"));
    // The name follows the font code, which ends in Regular and a quote. Those are eight
    // characters, so the text after them is the name alone.
    EXPECT_EQ(right.substr(right.find("Regular\"") + 8), c.named) << footer;
  }
}

// The bill of quantities prints only quantities that still belong to the study: none once a
// change of the data has cleared the results, and none of a quantities file longer than the
// library, whose sizes it would print twice.
TEST(FlumenReport, TheBillOfQuantitiesPrintsOnlyWhatStillFits) {
  using testing::ChangeRecords;
  struct Case {
    const char* what;
    testing::FolderChange change;
    std::vector<std::string> says;
  };
  // A first section whose PAR and DP are both 0 marks the results as cleared, though the old
  // quantities file is still in the folder. Doubling the 14 sizes gives 28 against a library of
  // 14, and the message has to state both counts.
  const Case cases[] = {
      {"results cleared", ChangeRecords<SectionRecord>("DATARES.TMP", [](auto& r) { r[0].PAR = r[0].DP = 0; }),
       {"ΔΕΝ υπάρχουν Ποσότητες"}},
      {"sizes twice", ChangeRecords<StatRecord>("STATIST.TMP", [](auto& q) { q.insert(q.end(), q.begin(), q.end()); }),
       {"< STATIST.TMP > (28 Μεγέθη)", "< 0001.ftb > (14 Μεγέθη)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::CalcStudy study(true);
    study.Write(testing::SmallClosed());
    study.Calculate();
    c.change(study.dir);
    TempFolder out;
    ReportRunResult run = RunReport("--report quantities --pdf " + Quoted(out / "q.pdf") + " " + Quoted(study.dir.path()));
    EXPECT_EQ(run.status, 2) << run.output;
    for (const std::string& said : c.says) EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
    // A refusal must not leave a PDF behind, not even an empty one.
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  }
}

}  // namespace
}  // namespace flumen::report

int main(int argc, char** argv) {
  // The offscreen platform lets the windows and the painting run without a display. It is set only
  // when nothing else was chosen, so the tests can still be watched on a desktop.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Fonts, printers and dialogs need the application object, so it is made before any test runs
  // and lives until the last has ended.
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
