// The bill-of-quantities form opened from the results grid: its rows per size of the library,
// the quantities read afresh at every opening, the water content, and its print and preview.
#include <QPrinterInfo>
#include <limits>

#include "common/locale_numbers.h"
#include "common/ui/spread_grid.h"
#include "reports_fixture.h"

using namespace flumen;
using flumen::testing::ReportsStudy;

namespace {

struct Quantities : ReportsStudy {
  explicit Quantities(bool closed = true) : ReportsStudy(closed) { Calculate(); }

  FrmStatS* Open() {
    resultsGrid()->CmdExar->click();
    return quantities();
  }
  std::vector<StatRecord> Statistics() {
    std::vector<StatRecord> records;
    RecordFile<StatRecord>(File(workfile::kStatistics)).ReadAll(records);
    return records;
  }
  void WriteStatistics(const std::vector<StatRecord>& records) {
    QCOMPARE(RecordFile<StatRecord>(File(workfile::kStatistics)).ReplaceAll(records), FileStatus::Ok);
  }
  // A library of `count` sizes as the study's pipe kind.
  void WriteLibrary(int count) {
    std::vector<TubeRecord> sizes;
    for (int k = 1; k <= count; ++k) {
      TubeRecord t = testing::SteelPipeTable().front();
      t.EntryNo = static_cast<int16_t>(k);
      t.NominalSize = "Φ" + std::to_string(k);
      sizes.push_back(t);
    }
    QCOMPARE(PipeTableFile(File(PipeLibraryFileName(testing::kGeneratedPipeTable))).ReplaceAll(sizes), FileStatus::Ok);
  }
  QString WaterMessage() {
    presenter.shown.clear();
    quantities()->CmdWater->click();
    return presenter.shown.empty() ? QString() : QString::fromStdString(presenter.shown.back().text);
  }
};

StatRecord Size(float bore, float length) {
  StatRecord r;
  r.InDiameter = bore;
  r.Length = length;
  return r;
}

}  // namespace

class QuantitiesFormTest : public QObject {
  Q_OBJECT
 private slots:
  void theGridHasARowPerSizeOfTheLibrary() {
    Quantities f;
    const std::vector<StatRecord> stats = f.Statistics();
    const std::vector<TubeRecord> library = testing::SteelPipeTable();
    QCOMPARE(stats.size(), library.size());
    FrmStatS* form = f.Open();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("Προμέτρηση Σωλήνων και Εξαρτημάτων"));
    SpreadGrid* grid = form->fpSpread1;
    QCOMPARE(grid->rows(), 27);  // 14 sizes, at least 27 rows
    QCOMPARE(grid->text(0, 2), QStringLiteral("ΣΥΝΟΛΙΚΟ ΜΗΚΟΣ, [m]"));
    int used = 0, unused = 0;
    for (int i = 1; i <= static_cast<int>(library.size()); ++i) {
      QCOMPARE(grid->text(i, 1), QString::fromStdString(library[i - 1].NominalSize));
      const float length = stats[i - 1].Length;
      QCOMPARE(grid->text(i, 2), length == 0 ? QStringLiteral("---") : QString::fromStdString(NumberToText(f.state(), length)));
      QCOMPARE(grid->text(i, 3), stats[i - 1].Corners == 0 ? QStringLiteral("---")
                                                          : QString::fromStdString(NumberToText(f.state(), stats[i - 1].Corners)));
      (length == 0 ? unused : used) += 1;
      QCOMPARE(grid->alignment(i, 2), Qt::Alignment(Qt::AlignCenter));
    }
    QVERIFY(used > 0 && unused > 0);
    for (int i = 15; i <= 27; ++i) QVERIFY(grid->text(i, 1).isEmpty());
    QVERIFY(f.presenter.shown.empty());

    // A library that grew after the calculation: 40 rows; sizes beyond the quantities show
    // their label alone.
    f.WriteLibrary(40);
    f.Open();
    QCOMPARE(grid->rows(), 40);
    QCOMPARE(grid->text(40, 1), QStringLiteral("Φ40"));
    QVERIFY(grid->text(40, 2).isEmpty());
    QVERIFY(!grid->text(14, 2).isEmpty());
  }

  void theQuantitiesAreReadAfreshAtEveryOpening() {
    Quantities f;
    f.state().SizeStatistics = {Size(20, 999)};  // what an earlier study left
    f.WriteStatistics({Size(20, 12.5f), Size(25, 0)});
    FrmStatS* form = f.Open();
    QCOMPARE(form->fpSpread1->text(1, 2), QStringLiteral("12,5"));
    QCOMPARE(form->fpSpread1->text(2, 2), QStringLiteral("---"));
    QCOMPARE(f.state().SizeStatistics.size(), size_t(2));
  }

  void theWaterContentOfAClosedNetwork_data() {
    QTest::addColumn<QList<float>>("sizes");  // bore, length, ...
    QTest::addColumn<QString>("litres");
    QTest::newRow("20 mm x 10 m") << QList<float>{20, 10} << "3,1";
    QTest::newRow("no thousands separator") << QList<float>{100, 157.2f} << "1234,6";
    QTest::newRow("sizes without length add nothing") << QList<float>{20, 10, 50, 0} << "3,1";
    QTest::newRow("a whole number shows no decimals") << QList<float>{0, 10} << "0";
  }

  void theWaterContentOfAClosedNetwork() {
    QFETCH(QList<float>, sizes);
    QFETCH(QString, litres);
    Quantities f;
    std::vector<StatRecord> records;
    for (qsizetype k = 0; k + 1 < sizes.size(); k += 2) records.push_back(Size(sizes[k], sizes[k + 1]));
    f.WriteStatistics(records);
    f.Open();
    QCOMPARE(f.WaterMessage(), QStringLiteral("... Το Σωληνοδίκτυο, περιέχει : %1 [Lit] Νερού ...").arg(litres));
    QCOMPARE(f.presenter.shown.back().title, std::string(" ... ΠΕΡΙΕΚΤΙΚΟΤΗΤΑ ΣΩΛΗΝΟΔΙΚΤΥΟΥ ΣΕ ΝΕΡΟ ..."));
  }

  void anOpenNetworkHasNoWaterContent() {
    Quantities f(false);
    f.Open();
    QCOMPARE(f.WaterMessage(), QStringLiteral("Αυτή η Επιλογή έχει νόημα μΟΝΟΝ για < Κλειστό > Σύστημα Σωλήνων"));
  }

  // No quantities file beside the results (a set saved without it): the opening says there are
  // none, the grid shows headings only, and the water content, print and preview refuse.
  void withoutQuantitiesEveryCommandRefuses() {
    Quantities f;
    std::filesystem::remove(f.File(workfile::kStatistics));
    FrmStatS* form = f.Open();
    QVERIFY(f.Shown("ΔΕΝ υπάρχουν Ποσότητες"));
    QCOMPARE(form->fpSpread1->rows(), 0);
    QCOMPARE(form->Cbo_Printers->count(), 0);
    QVERIFY(f.WaterMessage().contains(QStringLiteral("ΔΕΝ υπάρχουν Ποσότητες")));
    bool printerDialog = false;
    QTimer::singleShot(0, [&printerDialog] {
      if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        printerDialog = true;
        d->reject();
      }
    });
    f.presenter.shown.clear();
    form->CmdOK->click();
    QVERIFY(!printerDialog);
    QVERIFY(f.Shown("ΔΕΝ υπάρχουν Ποσότητες"));
    f.presenter.shown.clear();
    form->mnuActs_Preview->trigger();
    QVERIFY(f.Shown("ΔΕΝ υπάρχουν Ποσότητες"));
  }

  // Quantities the calculation never writes are told, naming the file and the record, and
  // shown nowhere: no NaN in the grid.
  void quantitiesThatAreNoNumbersAreRefused() {
    Quantities f;
    f.WriteStatistics({Size(20, 12.5f), Size(25, std::numeric_limits<float>::quiet_NaN())});
    FrmStatS* form = f.Open();
    QCOMPARE(form->fpSpread1->rows(), 0);
    QVERIFY(f.Shown("< STATIST.TMP >"));
    QVERIFY(f.Shown("Εγγραφή 2 : Μήκος [m] = NaN"));
    QVERIFY(f.state().SizeStatistics.empty());
  }

  // Quantities of another library (more sizes than the study's library has) are said so and
  // shown nowhere: the grid keeps the library's sizes alone, and the water content refuses.
  void quantitiesOfAnotherLibraryAreRefused() {
    Quantities f;
    std::vector<StatRecord> twice = f.Statistics();
    twice.insert(twice.end(), twice.begin(), twice.end());
    f.WriteStatistics(twice);
    FrmStatS* form = f.Open();
    QVERIFY(f.Shown("< STATIST.TMP > (28 Μεγέθη)"));
    QVERIFY(f.state().SizeStatistics.empty());
    QCOMPARE(form->fpSpread1->text(1, 1), QString::fromStdString(testing::SteelPipeTable().front().NominalSize));
    QVERIFY(form->fpSpread1->text(1, 2).isEmpty());
    QVERIFY(f.WaterMessage().contains(QStringLiteral("ΔΕΝ υπάρχουν Ποσότητες")));
  }

  void printAndPreviewTakeTheWorkbookRoute() {
    Quantities f;
    f.state().UseProgramPrinting = true;  // the route of data and results does not matter here
    f.state().UseExcelPrinting = false;
    const QString defaultBefore = QPrinterInfo::defaultPrinterName();
    FrmStatS* form = f.Open();
    const auto pdf = f.dir / "quantities.pdf";
    int shownCopies = 0;
    testing::AnswerPrinterDialog(QString::fromStdString(pdf.string()), 2, &shownCopies);
    form->CmdOK->click();
    QCOMPARE(shownCopies, 1);
    QCOMPARE(testing::PdfPages(pdf), 2);  // 14 sizes: one page block, two copies
    QCOMPARE(QPrinterInfo::defaultPrinterName(), defaultBefore);
    QCOMPARE(testing::ShownTexts(f.presenter), std::vector<std::string>{testing::PrintFileNotice(pdf)});

    bool shown = false;
    testing::PreviewCloser closer(shown);
    form->CmdPreview->click();
    QVERIFY(shown);
    QVERIFY(form->isVisible());
    form->Cmd_Close->click();
    QTRY_VERIFY(!f.quantities());
  }
};

QTEST_MAIN(QuantitiesFormTest)
#include "quantities_form_test.moc"
