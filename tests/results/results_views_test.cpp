// What the results grid, the section results form and the pump summary show of a calculated
// study: the same values in the same formats, the size colours, the rows, the summary's texts.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

#include "desktop_locale.h"
#include "report/report_layout.h"
#include "report/workbook_reports.h"
#include "results_fixture.h"

using namespace flumen;
using namespace flumen::testing;

// QTest::addColumn and QFETCH need the pointer type known to Qt's meta-type system. The macro has
// to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(const flumen::testing::Desktop*)

namespace {

// Grid columns count from 1 and the list from 0, so cells[0] is column 1. The tests index the list
// and not the grid.
QStringList GridRow(FrmRes_Sheet* grid, int row) {
  QStringList cells;
  for (int c = 1; c <= FrmRes_Sheet::kColumns; ++c) cells << grid->fpSpread1->text(row, c);
  return cells;
}

// The seven boxes are listed in the order of the grid's columns, so the list can be compared
// directly with one from GridRow.
QStringList FormRow(FrmRes* form) {
  return {form->Text12->text(), form->Text14->text(), form->Text16->text(), form->Text18->text(),
          form->Text20->text(), form->Text22->text(), form->Text24->text()};
}

// Both views have boxes for these five values; collecting them in one fixed order lets the grid's
// and the form's be compared in a single step.
QStringList Frame(QLineEdit* flow, QLineEdit* head, QLineEdit* kind, QLineEdit* temperature, QLineEdit* velocity) {
  return {flow->text(), head->text(), kind->text(), temperature->text(), velocity->text()};
}

// A Greek "#,##0.0" or "#,##0.00": "." groups thousands, "," comes before the decimals.
bool GreekNumber(const QString& text, int decimals) {
  // At most three digits may stand before the first point, so a missing separator fails: with one
  // decimal "1.234,5" matches and "1234,5" does not. The %1 is filled with the number of decimals
  // asked for.
  static const QString pattern = QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{%1}$");
  return QRegularExpression(pattern.arg(decimals)).match(text).hasMatch();
}

}  // namespace

class ResultsViewsTest : public QObject {
  Q_OBJECT
 private slots:
  // The grid is checked against the records, then its texts are kept and the form is checked
  // against those texts. They must be collected before SSCommand1 is clicked, since the grid is
  // gone once the form is open.
  void gridAndFormShowTheSameValuesInGreekFormats() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), /*closed=*/true);
    FrmRes_Sheet* grid = f.grid();
    QVERIFY(grid);
    QCOMPARE(f.state().ViewMode, View::Grid);
    QCOMPARE(grid->windowTitle(), QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΑ ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΩΝ ΣΩΛΗΝΩΝ - < ΚΛΕΙΣΤΟ > ΣΥΣΤΗΜΑ"));
    QVERIFY(f.hostCalls.contains(QStringLiteral("hideMainMenu")));
    QVERIFY(f.hostCalls.contains(QStringLiteral("hideWait")));

    const std::vector<SectionRecord> sections = f.Sections();
    const int count = int(sections.size());
    QCOMPARE(grid->Lbl_Total->text(), QString::number(count));
    QCOMPARE(grid->TxtThema->text(), QStringLiteral("Κτίριο Γραφείων"));
    QCOMPARE(grid->Text6->text(), QStringLiteral("Χαλυβδοσωλήνες"));
    QCOMPARE(grid->LblLIQUID->text(), QStringLiteral("Χρησιμοποιούμενο Υγρό : Νερό"));
    QCOMPARE(grid->Text8->text(), QStringLiteral("70,0"));
    QCOMPARE(grid->Text10->text(), QStringLiteral("0,8"));
    // The head is DP (mm w.g.) in m w.g., two decimals.
    const double head = std::floor(sections.front().DP / 1000.0 * 100 + 0.5) / 100;
    QCOMPARE(grid->Text4->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), head);
    QVERIFY(GreekNumber(grid->Text2->text(), 2));
    bool grouped = false;
    for (int row = 1; row <= count; ++row) {
      const QStringList cells = GridRow(grid, row);
      QCOMPARE(cells[0], QString::fromStdString(StoredSectionName(sections[size_t(row - 1)].Name)).trimmed());
      // Index 2 is left out because that column holds the size label, which is text and follows no
      // number format.
      for (int c : {1, 3, 4, 5, 6}) QVERIFY2(GreekNumber(cells[c], 1), qPrintable(cells[c]));
      grouped = grouped || cells[3].contains(QLatin1Char('.'));
    }
    QVERIFY(grouped);  // riser flows above 1.000 l/h show the thousands point

    std::vector<QStringList> gridRows;
    for (int row = 1; row <= count; ++row) gridRows.push_back(GridRow(grid, row));
    const QStringList gridFrame = Frame(grid->Text2, grid->Text4, grid->Text6, grid->Text8, grid->Text10);

    grid->SSCommand1->click();
    FrmRes* form = f.form();
    QVERIFY(form);
    QVERIFY(!f.grid());
    QCOMPARE(f.state().ViewMode, View::Form);
    QCOMPARE(Frame(form->Text2, form->Text4, form->Text6, form->Text8, form->Text10), gridFrame);
    QCOMPARE(form->Lbl_Total->text(), QString::number(count));
    // The form opens on section 1, and the click at the end of each pass brings up the next one.
    // The last pass clicks once more at the last section, after its values have been compared.
    for (int section = 1; section <= count; ++section) {
      QCOMPARE(form->Lbl_aa->text(), QString::number(section));
      QCOMPARE(FormRow(form), gridRows[size_t(section - 1)]);
      form->CmdNext->click();
    }
  }

  // The study is calculated with the grid kept closed, so that the records can be changed before a
  // view reads them. Section 1 keeps its bore, section 2 gets a negative one, and section 3 gets a
  // negative available pressure.
  void sizesAreColouredByTheSignOfTheBore() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(12), true, true, /*openGrid=*/false);
    std::vector<SectionRecord> sections = f.Sections();
    // Negating the absolute value gives a negative bore whatever sign the calculation left.
    sections[1].InDiameter = -std::fabs(sections[1].InDiameter);
    sections[2].AvaiPres = -1234.56f;
    QCOMPARE(WorkingSections(f.state()).ReplaceAll(sections), FileStatus::Ok);
    f.state().ViewMode = View::Grid;
    QVERIFY(f.registry.Show(QStringLiteral("FrmRes_Sheet")));
    SpreadGrid* cells = f.grid()->fpSpread1;
    QCOMPARE(cells->background(1, FrmRes_Sheet::kSize), QColor(128, 255, 128));
    QCOMPARE(cells->background(2, FrmRes_Sheet::kSize), QColor(255, 255, 0));
    // The stored -1234.56 appears without its sign, grouped and rounded to one decimal. The form
    // has to show the same text further on.
    QCOMPARE(cells->text(3, FrmRes_Sheet::kAvailable), QStringLiteral("1.234,6"));

    f.grid()->SSCommand1->click();
    FrmRes* form = f.form();
    QCOMPARE(BoxTextColour(form->Text16), QColor(0, 255, 0));
    QCOMPARE(BoxBackgroundColour(form->Text16), QColor(0, 0, 0));
    form->CmdNext->click();
    QCOMPARE(BoxTextColour(form->Text16), QColor(255, 255, 0));
    QCOMPARE(BoxBackgroundColour(form->Text16), QColor(255, 0, 0));
    form->CmdNext->click();
    QCOMPARE(form->Text24->text(), QStringLiteral("1.234,6"));
    // Going back to section 1 shows that the colours are set anew for each section: the red of
    // section 2 must not stay behind.
    form->CmdFirst->click();
    QCOMPARE(BoxBackgroundColour(form->Text16), QColor(0, 0, 0));
  }

  void theGridHasAtLeastTwentyRows_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("few sections") << 8;
    QTest::newRow("many sections") << 40;
  }

  // The expected rows come from the study's SectionCount and not from the generator's argument.
  // Below twenty sections the grid is filled up with blank rows, which lastDataRow must not count.
  void theGridHasAtLeastTwentyRows() {
    QFETCH(int, size);
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(size), true);
    const int count = f.state().SectionCount;
    SpreadGrid* cells = f.grid()->fpSpread1;
    QCOMPARE(cells->rows(), std::max(20, count));
    QCOMPARE(cells->lastDataRow(), count);
    QVERIFY(!cells->text(count, 1).isEmpty());
    // Column widths and headings come back with the button.
    cells->setColumnWidth(0, 400);
    f.grid()->Cmd_Headers->click();
    // The widths are compared in the grid's own units. Columns count from 1, so column 1 is read
    // from widths[0].
    const double widths[] = {8, 7, 12, 10, 8, 9, 10};
    for (int c = 1; c <= 7; ++c) QCOMPARE(cells->columnWidthUnits(c), widths[c - 1]);
    QCOMPARE(cells->text(0, 7), QStringLiteral("ΔΙΑΘΕΣΙΜΗ\nΠΙΕΣΗ\n[mm w.g.]"));
  }

  void theSummaryNamesTheSystemAndTheMethod_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("methodA");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("method");
    const QString a = QStringLiteral("Υπολογισμοί με βάση την Μέση Ταχύτητα");
    const QString b = QStringLiteral("Υπολογισμοί με βάση την Μέση Ταχύτητα, αλλά και την Διαθέσιμη Πίεση");
    QTest::newRow("closed") << true << true << QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ") << a;
    // Five Latin capitals, then the Greek Τ and Ο.
    const QString open = QStringLiteral("ANOIK") + QChar(0x03A4) + QChar(0x039F) + QStringLiteral(" ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ");
    QTest::newRow("open, method A") << false << true << open << a;
    QTest::newRow("open, method B") << false << false << open << b;
  }

  // The records are calculated with the grid closed, and the first one's head is then overwritten
  // with a value that ends in a half: 12345 mm are 12.345 m, which rounds up to 12,35.
  void theSummaryNamesTheSystemAndTheMethod() {
    QFETCH(bool, closed);
    QFETCH(bool, methodA);
    QFETCH(QString, kind);
    QFETCH(QString, method);
    ResultsFixture f;
    f.Calculate(closed ? GeneratedClosedNetwork(12) : GeneratedOpenNetwork(12), closed, methodA, false);
    // A head of 12,345 m w.g. is shown and kept as 12,35.
    std::vector<SectionRecord> sections = f.Sections();
    sections.front().DP = 12345.0f;
    QCOMPARE(WorkingSections(f.state()).ReplaceAll(sections), FileStatus::Ok);
    QVERIFY(f.registry.Show(QStringLiteral("FrmResGn")));
    FrmResGn* summary = f.summary();
    QCOMPARE(summary->windowTitle(), QStringLiteral("ΠΑΡΟΥΣΙΑΣΗ ΤΩΝ  ΑΠΟΤΕΛΕΣΜΑΤΩΝ ΓΙΑ ΤΗΝ ΑΝΤΛΙΑ ΤΟΥ ΔΙΚΤΥΟΥ"));
    QCOMPARE(summary->TxtKind->text(), kind);
    QCOMPARE(summary->LblWay->text(), method);
    QCOMPARE(summary->TxtPipes->text(), QStringLiteral("Χαλυβδοσωλήνες"));
    QCOMPARE(summary->TxtThema->text(), QStringLiteral("Κτίριο Γραφείων"));
    QCOMPARE(summary->Text4->text(), QStringLiteral("12,35"));
    // The rounded head is also what the study state holds after the summary has opened, not the
    // 12.345 of the record.
    QCOMPARE(f.state().PumpHead, 12.35f);
    QCOMPARE(summary->Text6->text(), QStringLiteral("70,00"));
    QCOMPARE(summary->Text8->text(), QStringLiteral("0,80"));
    // isVisibleTo asks whether the button would show if the summary did, so the answer does not
    // depend on the window being on the screen.
    QCOMPARE(summary->Cmd_Nodes->isVisibleTo(summary), closed);
    QVERIFY(f.hostCalls.contains(QStringLiteral("hideWait")));
  }

  // The study is an ordinary summer one; the flag set by hand is what blanks the velocity box in
  // both windows. QString() compares equal to an empty text.
  void winterResultsShowNoMeanVelocity() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true, true, false);
    f.state().WinterMode = true;
    f.state().ViewMode = View::Grid;
    f.registry.Show(QStringLiteral("FrmRes_Sheet"));
    QCOMPARE(f.grid()->Text10->text(), QString());
    f.registry.Show(QStringLiteral("FrmResGn"));
    QCOMPARE(f.summary()->Text8->text(), QString());
  }

  // Both flags are cleared after the calculation, so if either is set at the end, a results window
  // set it. Form_Activate is called once more by hand to cover a repeated activation.
  void showingResultsNeverMakesThemValid() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true, true, false);
    QVERIFY(f.state().ResultsValid);  // the calculation's own doing
    f.state().ResultsValid = false;
    f.state().DataChanged = false;
    f.state().ViewMode = View::Grid;
    f.registry.Show(QStringLiteral("FrmRes_Sheet"));
    f.grid()->Form_Activate();
    QVERIFY(!f.state().ResultsValid);
    QVERIFY(!f.state().DataChanged);
  }

  // The results on an English and on a Greek desktop, the C library's numbers set as each
  // desktop sets them: the desktop's own separators, never both ("1.,82", "7.0,0" once).
  void resultsShowTheDesktopsNumbers_data() {
    // The column carries a pointer to a desktop that outlives the test run, so no desktop is
    // copied into the table.
    QTest::addColumn<const Desktop*>("desktop");
    QTest::newRow("English") << &kEnglishDesktop;
    QTest::newRow("Greek") << &kGreekDesktop;
  }
  void resultsShowTheDesktopsNumbers() {
    QFETCH(const Desktop*, desktop);
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(4), true, true, /*openGrid=*/false);
    std::vector<SectionRecord> sections = f.Sections();
    // Fixed values replace the calculated ones, so the expected texts can be written out. Index 1,
    // which gets the flow of 1815, is grid row 2.
    for (SectionRecord& r : sections) {
      r.PAR = 1.82f;
      r.MeanTemp = 70;
      r.MeanVel = 0.8f;
    }
    sections[1].WaterFlow = 1815;
    QCOMPARE(WorkingSections(f.state()).ReplaceAll(sections), FileStatus::Ok);
    f.state().DecimalChar = desktop->decimal;
    f.state().ThousandsChar = desktop->thousands;
    ProcessNumbers numbers(*desktop);
    // The Greek C locale may not be installed on the machine that runs the tests; the row is then
    // skipped and not failed.
    if (!numbers.set()) QSKIP("this machine has no el_GR.UTF-8 locale");
    f.state().ViewMode = View::Grid;
    QVERIFY(f.registry.Show(QStringLiteral("FrmRes_Sheet")));
    FrmRes_Sheet* grid = f.grid();
    // Expected texts are written once, in Greek notation, and converted for the desktop under
    // test, so one list of comparisons serves both rows.
    auto text = [desktop](const char* greek) { return QString::fromStdString(desktop->Text(greek)); };
    QCOMPARE(grid->Text2->text(), text("1,82"));
    QCOMPARE(grid->Text8->text(), text("70,0"));
    QCOMPARE(grid->Text10->text(), text("0,8"));
    QCOMPARE(grid->fpSpread1->text(2, FrmRes_Sheet::kFlow), text("1.815,0"));
    QVERIFY(f.registry.Show(QStringLiteral("FrmResGn")));
    QCOMPARE(f.summary()->Text6->text(), text("70,00"));
  }

  // Halves through the results window and the printed results report give the same text: the
  // head at two decimals (0,125 m up to 0,13; 1,005 m, held just below the half, 1,00) and the
  // available pressure at one.
  void halvesReadTheSameInTheResultsAndTheReport_data() {
    QTest::addColumn<float>("headMM");
    QTest::addColumn<float>("available");
    QTest::addColumn<QString>("headText");
    QTest::addColumn<QString>("availableText");
    // Both values are exact in binary, so they are true halves and go up: 0.125 to 0,13 and 0.25
    // to 0,3.
    QTest::newRow("0.125") << 125.0f << 0.25f << QStringLiteral("0,13") << QStringLiteral("0,3");
    QTest::newRow("2.5") << 2500.0f << 2.45f << QStringLiteral("2,50") << QStringLiteral("2,5");
    // 1.05f is held as about 1.04999995, just below the half, and so becomes 1,0; in the row
    // above, 2.45f is held as about 2.45000005 and becomes 2,5.
    QTest::newRow("1.005") << 1005.0f << 1.05f << QStringLiteral("1,00") << QStringLiteral("1,0");
  }
  // The texts are read from the open grid first, then the report is built from the same stored
  // records and its printed cells are read. Comparing each with the expected text shows that the
  // two roads agree and that the shared answer is the right one.
  void halvesReadTheSameInTheResultsAndTheReport() {
    QFETCH(float, headMM);
    QFETCH(float, available);
    QFETCH(QString, headText);
    QFETCH(QString, availableText);
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(4), true, true, /*openGrid=*/false);
    std::vector<SectionRecord> sections = f.Sections();
    // Every record gets the head, so the result does not depend on which of them a window or the
    // report reads it from.
    for (SectionRecord& r : sections) r.DP = headMM;
    sections[1].AvaiPres = available;
    QCOMPARE(WorkingSections(f.state()).ReplaceAll(sections), FileStatus::Ok);
    f.state().ViewMode = View::Grid;
    QVERIFY(f.registry.Show(QStringLiteral("FrmRes_Sheet")));
    const QString windowHead = f.grid()->Text4->text();
    const QString windowAvailable = f.grid()->fpSpread1->text(2, FrmRes_Sheet::kAvailable);

    report::SectionSources sources;
    sources.sections = f.Sections();
    const report::ReportWorkbook book = report::ExcelResultsReport(f.state(), sources);
    auto printed = [&book](int row, char column) {
      const report::Cell* cell = book.printed().At(row, report::Col(column));
      return QString::fromStdString(report::CellNumberText(*cell, book.decimalChar));
    };
    QCOMPARE(windowHead, headText);
    QCOMPARE(printed(13, 'H'), headText);
    QCOMPARE(windowAvailable, availableText);
    // Item 2 of the report's block is the section shown in grid row 2, the one whose available
    // pressure was set.
    QCOMPARE(printed(report::kResultsBlocks.ItemRow(2), 'H'), availableText);
  }

  void anOpenSystemHasNoSectionFlowsReport() {
    ResultsFixture f;
    f.Calculate(GeneratedOpenNetwork(12), false);
    QVERIFY(!f.grid()->Cmd_Nodes->isVisibleTo(f.grid()));
    QCOMPARE(f.grid()->windowTitle(), QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΑ ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΩΝ ΣΩΛΗΝΩΝ - < ΑΝΟΙΚΤΟ > ΣΥΣΤΗΜΑ"));
  }

  void theSectionFlowsReportOpensInTheChosenEditor() {
    ResultsFixture f;
    f.Calculate(GeneratedClosedNetwork(8), true);
    f.grid()->Cmd_Nodes->click();
    QVERIFY(f.Exists(workfile::kSectionsFlows));
    // The fixture records an opened report as "report " followed by the file; none of its other
    // host calls contains that word, so the filter counts the reports.
    QCOMPARE(f.hostCalls.filter(QStringLiteral("report ")).size(), 1);
    QVERIFY(f.hostCalls.last().endsWith(QStringLiteral("SectionsFlows.txt")));
  }
};

QTEST_MAIN(ResultsViewsTest)
#include "results_views_test.moc"
