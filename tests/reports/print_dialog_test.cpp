// The print commands from the main menu and the results, the choice of route and the print
// dialog: captions, the author line, printing to a PDF printer with copies, preview, the
// workbook copy and the program route's file checks.
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollBar>

#include "common/ui/DLOpbar.h"
#include "report/report_run.h"
#include "reports_fixture.h"

using namespace flumen;
using flumen::testing::ReportsStudy;

namespace {

int Blocks(int items, int perBlock) { return (items + perBlock - 1) / perBlock; }

// Accepts the next save-file chooser with `file`, or cancels it when `file` is empty.
void AnswerFileChooser(const QString& file) {
  QTimer::singleShot(0, [file] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY2(chooser, "the file chooser is not open");
    if (file.isEmpty()) {
      chooser->reject();
      return;
    }
    chooser->selectFile(file);
    static_cast<QDialog*>(chooser)->accept();  // the chooser's own accept, as its button runs it
  });
}

// Opens the print dialog of the data or the results the way `entry` says.
// The program route with its register open and its database filled, each output kept in
// `outputs` instead of being made.
void KeepProgramRouteOutputs(ReportsStudy& f, std::vector<ProgramRouteOutput>& outputs) {
  f.reports().authorRegister().checkRegisterAccess = [](QWidget*) { return true; };
  f.reports().programRoute().fillPrintDatabase = [] { return true; };
  f.reports().programRoute().output = [&outputs](const ProgramRouteOutput& o, QWidget*) {
    outputs.push_back(o);
    return true;
  };
}

void OpenPrintDialog(ReportsStudy& f, bool results, const QString& entry) {
  if (results) f.Calculate();
  if (entry == "button") {
    if (results) f.resultsGrid()->CmdPrn->click();
    else f.menu->Cmd_PrnData->click();
    return;
  }
  testing::AnswerRouteForm(entry == "route-program" ? QStringLiteral("OptCRW") : QStringLiteral("OptXL"));
  if (results) f.menu->Mnu_PrintR->trigger();
  else f.menu->Mnu_PrintD->trigger();
}

}  // namespace

class PrintDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void captionsFollowTheKindTheSystemAndTheRoute_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("results");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fileOutput");
    const QString p = QStringLiteral("ΠΡΟΓΡΑΜΜΑ < Rheoflux > - ");
    QTest::newRow("closed data, main menu button") << true << false << "button"
        << p + "ΕΚΤΥΠΩΣΗ ΔΕΔΟΜΕΝΩΝ (σε μορφή Φύλλου Εργασίας - Κλειστό Σύστημα)" << false;
    QTest::newRow("open data, route chosen") << false << false << "route-workbook"
        << p + "ΕΚΤΥΠΩΣΗ ΔΕΔΟΜΕΝΩΝ (σε μορφή Φύλλου Εργασίας - Ανοικτό Σύστημα)" << false;
    QTest::newRow("open results, results grid") << false << true << "button"
        << p + "ΕΚΤΥΠΩΣΗ ΑΠΟΤΕΛΕΣΜΑΤΩΝ (σε μορφή Φύλλου Εργασίας - Ανοικτό Σύστημα)" << false;
    QTest::newRow("closed results, program route") << true << true << "route-program"
        << p + "ΕΚΤΥΠΩΣΗ ΑΠΟΤΕΛΕΣΜΑΤΩΝ (Κλειστό Σύστημα)" << true;
    QTest::newRow("closed data, both routes set: program caption, workbook roads") << true << false << "both"
        << p + "ΕΚΤΥΠΩΣΗ ΔΕΔΟΜΕΝΩΝ (Κλειστό Σύστημα)" << false;
  }

  void captionsFollowTheKindTheSystemAndTheRoute() {
    QFETCH(bool, closed);
    QFETCH(bool, results);
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(bool, fileOutput);
    ReportsStudy f(closed);
    f.reports().authorRegister().checkRegisterAccess = [](QWidget*) { return true; };
    if (entry == "both") f.state().UseProgramPrinting = true;
    OpenPrintDialog(f, results, entry == "both" ? QStringLiteral("button") : entry);
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(f.state().PrintKind, results ? 2 : 1);
    for (QWidget* w : std::initializer_list<QWidget*>{dialog->OptFile, dialog->Cmb21, dialog->Txt21, dialog->Cmd3})
      QCOMPARE(w->isEnabled(), fileOutput);
    QVERIFY(!dialog->Chk_XL->isVisible());
    QCOMPARE(dialog->Lbl21->text(), QStringLiteral("1"));
    QCOMPARE(dialog->TxtThema->text(), QStringLiteral("Κατοικία Παπαδόπουλου"));
    QVERIFY(f.presenter.shown.empty());
  }

  void theRouteFormClosedOrRefusedPrintsNothing() {
    ReportsStudy f;
    testing::AnswerRouteForm(QString());
    f.menu->Mnu_PrintD->trigger();
    QVERIFY(!f.dialog());
    QVERIFY(!f.state().UseExcelPrinting && !f.state().UseProgramPrinting);

    // The program route needs a usable author register: one of an older form is refused with
    // a message, the form stays open, and the user closes it.
    f.dir.WriteBytes("CLIENTS.VOR", std::string("\x01\x00", 2) + std::string(98, 'x'));
    testing::AnswerRouteForm(QStringLiteral("OptCRW"));
    f.menu->mnuPUForm_PrintD->trigger();
    QVERIFY(!f.dialog());
    QVERIFY(f.Shown("ΔΕΝ είναι της μορφής που διαβάζει το Πρόγραμμα"));
    QVERIFY(!f.state().UseProgramPrinting);
  }

  // The must-show print: N copies on a PDF printer, each copy one page per page block, the
  // progress on the dialog, and the system's default printer as it was.
  void aPrintGoesToThePdfPrinterWithItsCopies() {
    ReportsStudy f(true, 60);
    const int sectionCount = static_cast<int>(f.sections.size());
    const QString defaultBefore = QPrinterInfo::defaultPrinterName();
    f.menu->Cmd_PrnData->click();
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog);

    // The copies chosen on the form are what the printer dialog opens with.
    dialog->VScroll1->setValue(2);
    QCOMPARE(dialog->Lbl21->text(), QStringLiteral("2"));
    const auto pdf = f.dir / "data.pdf";
    int shownCopies = 0;
    testing::AnswerPrinterDialog(QString::fromStdString(pdf.string()), 0, &shownCopies);
    dialog->CmdOK->click();
    QCOMPARE(shownCopies, 2);
    const int blocks = Blocks(sectionCount, 20);
    QVERIFY(blocks >= 3);
    QCOMPARE(testing::PdfPages(pdf), 2 * blocks);
    QCOMPARE(f.reports().printers().ReportCopyCount, 2);
    QCOMPARE(dialog->DLOpbar1->Max(), sectionCount);
    QCOMPARE(dialog->DLOpbar1->Value(), sectionCount);
    QCOMPARE(dialog->LblCount->text(), QStringLiteral("Τμήμα Νο < %1 >, από Σύνολο Τμημάτων < %1 >").arg(sectionCount));
    QVERIFY(!dialog->LblWait->isVisible() && !dialog->DLOpbar1->isVisible());
    QCOMPARE(testing::ShownTexts(f.presenter), std::vector<std::string>{testing::PrintFileNotice(pdf)});

    // The dialog stays open for another print, with the copies changed in the printer dialog.
    QCOMPARE(f.dialog(), dialog);
    std::filesystem::remove(pdf);
    testing::AnswerPrinterDialog(QString::fromStdString(pdf.string()), 3);
    dialog->mnuActs_Print->trigger();
    QCOMPARE(testing::PdfPages(pdf), 3 * blocks);
    QCOMPARE(QPrinterInfo::defaultPrinterName(), defaultBefore);
  }

  // A print to a file is proposed under the study's name (its file's, else its title) in the
  // folder of saved copies, never as print.pdf in the home folder.
  void thePrinterDialogProposesTheStudysNameInTheFolderOfCopies() {
    ReportsStudy f;
    f.menu->Cmd_PrnData->click();
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog);
    const std::pair<std::string, std::string> cases[] = {
        {"", "Κατοικία Παπαδόπουλου.pdf"},
        {(f.dir / "PFILES" / "Σπίτι Β.PCK").string(), "Σπίτι Β.pdf"},
    };
    for (const auto& [studyPath, file] : cases) {
      f.state().StudyPath = studyPath;
      QString proposed;
      QTimer::singleShot(0, [&proposed] {
        auto* printDialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY(printDialog);
        proposed = printDialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        printDialog->reject();
      });
      dialog->CmdOK->click();
      QCOMPARE(proposed.toStdString(), (report::SavedCopyFolder(f.state()) / file).string());
      QVERIFY(std::filesystem::is_directory(report::SavedCopyFolder(f.state())));
    }
  }

  void aCancelledPrinterDialogPrintsNothing() {
    ReportsStudy f;
    f.menu->Cmd_PrnData->click();
    FrmPRNR1* dialog = f.dialog();
    testing::AnswerPrinterDialog(QString());
    dialog->CmdOK->click();
    QCOMPARE(f.state().StatusCode, 0);
    QVERIFY(!dialog->LblWait->isVisible());
    QVERIFY(f.presenter.shown.empty());
    QVERIFY(dialog->isVisible());
  }

  // The preview needs no printer dialog, and the dialog keeps its kind of report even when the
  // main menu, activated meanwhile, clears PrintKind.
  void thePreviewOpensForTheKindTheDialogWasOpenedFor() {
    ReportsStudy f;
    f.Calculate();
    f.resultsGrid()->CmdPrn->click();
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog);
    f.menu->Form_Activate();
    QCOMPARE(f.state().PrintKind, 0);
    bool shown = false;
    testing::PreviewCloser closer(shown);
    dialog->CmdPreview->click();
    QVERIFY(shown);
    QVERIFY(f.presenter.shown.empty());
    QCOMPARE(dialog->DLOpbar1->Max(), static_cast<int>(f.sections.size()));

    // Cancel closes it: the study's path comes back and the main menu hears of it.
    f.state().StudyPath = "/μελέτες/Κατοικία.PCK";
    f.state().SavedStudyPath = f.state().StudyPath;
    dialog->CmdCancel->click();
    QTRY_VERIFY(!f.dialog());
    QVERIFY(f.state().BackFromDataForm);
    QCOMPARE(f.state().StudyPath, std::string("/μελέτες/Κατοικία.PCK"));
  }

  void theAuthorLineFillsOnlyABlankOne_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("changed");
    const QString heading = QStringLiteral("Γραφείο Μελετών Α.Ε.");
    QTest::newRow("blank, no author chosen: the heading") << "" << "" << heading << heading << true;
    QTest::newRow("blank, an author chosen: the author") << "" << "Ι. Ιωάννου" << heading << "Ι. Ιωάννου" << true;
    QTest::newRow("already there: left alone") << "Μηχανικός Β" << "Ι. Ιωάννου" << heading << "Μηχανικός Β" << false;
    QTest::newRow("blank, no author, no heading: nothing to store") << "" << "" << "" << "" << false;
  }

  void theAuthorLineFillsOnlyABlankOne() {
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(QString, heading);
    QFETCH(QString, expected);
    QFETCH(bool, changed);
    ReportsStudy f;
    setenv("FLUMEN_DESIGNER_HEADING", heading.toStdString().c_str(), 1);
    std::vector<SectionRecord> records = f.Sections();
    for (SectionRecord& r : records) r.Client = stored.toStdString();
    WorkingSections(f.state()).ReplaceAll(records);
    const std::string before = f.dir.ReadBytes(workfile::kSections);
    f.state().DesignerName = chosen.toStdString();
    f.menu->Cmd_PrnData->click();
    unsetenv("FLUMEN_DESIGNER_HEADING");
    QVERIFY(f.dialog());
    for (const SectionRecord& r : f.Sections()) QCOMPARE(QString::fromStdString(TrimBlanks(r.Client)), expected);
    QCOMPARE(f.state().DataChanged, changed);
    if (!changed) QCOMPARE(f.dir.ReadBytes(workfile::kSections), before);
    if (!chosen.isEmpty()) QCOMPARE(QString::fromStdString(f.state().DesignerName), chosen);
  }

  // Callers that check nothing themselves (the results views) still meet the refusals.
  void aPrintWithoutSectionsOrResultsIsRefused_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("data, empty section file") << 1 << "empty" << "139";
    QTest::newRow("results, no section file") << 2 << "missing" << "140";
    QTest::newRow("results not valid") << 2 << "not-valid" << "140";
    QTest::newRow("data, damaged section file") << 1 << "damaged" << "DATARES.TMP";
  }

  void aPrintWithoutSectionsOrResultsIsRefused() {
    QFETCH(int, kind);
    QFETCH(QString, situation);
    QFETCH(QString, message);
    ReportsStudy f;
    f.state().ResultsValid = situation != "not-valid";
    if (situation == "empty") f.dir.WriteBytes(workfile::kSections, "");
    if (situation == "missing") std::filesystem::remove(f.File(workfile::kSections));
    if (situation == "damaged") f.dir.WriteBytes(workfile::kSections, std::string(SectionRecord::kSize + 7, ' '));
    f.state().PrintKind = kind;
    f.shell->windows().Show(QStringLiteral("FrmPRNR1"));
    QVERIFY(!f.dialog());
    QVERIFY(!f.presenter.shown.empty());
    const MessageBoxSpec& box = f.presenter.shown.back();
    if (message.size() == 3) QCOMPARE(box.code.value_or(0), message.toInt());
    else QVERIFY(box.text.find(message.toStdString()) != std::string::npos);
  }

  // The workbook copy: shown with Shift+Escape once the register lets the user in; a study
  // without a file names it in the chooser, and a cancelled chooser writes nothing.
  void theWorkbookCopyIsNamedInTheChooserAndSavedInTheCopiesFolder() {
    ReportsStudy f;
    f.menu->Cmd_PrnData->click();
    FrmPRNR1* dialog = f.dialog();
    f.dir.WriteBytes("CLIENTS.VOR", "");
    QTest::keyClick(dialog, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(!dialog->Chk_XL->isVisible());  // a register that cannot be read: said, nothing shown
    QVERIFY(f.Shown("είναι κενό"));
    f.presenter.shown.clear();
    f.reports().authorRegister().checkPassword = [](QWidget*) { return true; };
    QTest::keyClick(dialog, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(dialog->Chk_XL->isVisible());

    const std::filesystem::path copies = report::SavedCopyFolder(f.state());
    AnswerFileChooser(QString());
    dialog->Chk_XL->click();
    QVERIFY(!dialog->Chk_XL->isChecked());
    QVERIFY(dialog->Cbo_Printers->isEnabled() && dialog->OptPRN->isChecked());
    QCOMPARE(dialog->OutputMode(true), report::output::kPreview);
    bool shown = false;
    {
      testing::PreviewCloser closer(shown);
      dialog->CmdPreview->click();
    }
    QVERIFY(shown);
    QVERIFY(!std::filesystem::exists(copies) || std::filesystem::is_empty(copies));

    AnswerFileChooser(QString::fromStdString((copies / "Αντίγραφο.xlsx").string()));
    dialog->Chk_XL->click();
    QVERIFY(dialog->Chk_XL->isChecked());
    QCOMPARE(dialog->Txt21->text(), QStringLiteral("Αντίγραφο"));
    QVERIFY(!dialog->Cbo_Printers->isEnabled() && dialog->OptFile->isChecked());
    f.presenter.Queue(MessageReply::No);
    dialog->CmdPreview->click();
    QVERIFY(!std::filesystem::exists(copies / "Αντίγραφο_DC.xlsx"));
    f.presenter.Queue(MessageReply::Yes);
    dialog->CmdPreview->click();
    const std::string copy = (copies / "Αντίγραφο_DC.xlsx").string();
    QVERIFY(f.Shown("... Θα δημιουργηθεί το Αρχείο Φύλλου Εργασίας (.xlsx) ...\r" + copy));
    QVERIFY(std::filesystem::exists(copy));
    QVERIFY(f.Shown("... Δημιουργήθηκε το Αρχείο Φύλλου Εργασίας (.xlsx) ...\r" + copy));

    // OK writes the workbook file too, without a printer dialog: nothing is printed.
    std::filesystem::remove(copy);
    f.presenter.shown.clear();
    f.presenter.Queue(MessageReply::Yes);
    bool printerDialog = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&printerDialog] {
      if (auto* printer = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        printerDialog = true;
        printer->reject();
      }
    });
    guard.start(20);
    dialog->CmdOK->click();
    guard.stop();
    QVERIFY(!printerDialog);
    QVERIFY(std::filesystem::exists(copy));
    QVERIFY(f.Shown("Δημιουργήθηκε το Αρχείο Φύλλου Εργασίας"));

    dialog->CmdCancel->click();
    QTRY_VERIFY(!f.dialog());
    QVERIFY(f.state().StudyPath.empty());  // the copy's name was only borrowed
  }

  // The program route: the print database is filled, then the file that will be written is
  // the one checked.
  void theProgramRouteChecksTheFileThatWillBeWritten() {
    ReportsStudy f;
    int fills = 0;
    std::vector<ProgramRouteOutput> outputs;
    f.reports().authorRegister().checkRegisterAccess = [](QWidget*) { return true; };
    f.reports().programRoute().fillPrintDatabase = [&fills] { return ++fills > 0; };
    f.reports().programRoute().output = [&outputs](const ProgramRouteOutput& o, QWidget*) {
      outputs.push_back(o);
      return true;
    };
    OpenPrintDialog(f, false, QStringLiteral("route-program"));
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog);
    QVERIFY(dialog->Txt21->text().isEmpty());  // a study without a file proposes no name

    dialog->CmdPreview->click();
    QCOMPARE(fills, 1);
    QCOMPARE(outputs.size(), size_t(1));
    QVERIFY(outputs[0].preview);
    QCOMPARE(f.dialog(), dialog);
    outputs.clear();

    dialog->OptFile->click();
    dialog->CmdOK->click();
    QVERIFY(f.Shown("ΔΕΝ έχετε δώσει όνομα Αρχείου"));
    QCOMPARE(f.dialog(), dialog);
    QVERIFY(outputs.empty());

    dialog->Cmb21->setCurrentIndex(0);  // record file
    AnswerFileChooser(QString::fromStdString((f.dir / "Εκτύπωση").string()));
    dialog->Cmd3->click();
    QCOMPARE(dialog->Txt21->text(), QString::fromStdString((f.dir / "Εκτύπωση").string()));
    f.dir.WriteBytes("Εκτύπωση.REC", "old");
    f.presenter.shown.clear();
    f.presenter.Queue(MessageReply::No);
    dialog->CmdOK->click();
    QVERIFY(f.Shown("< " + (f.dir / "Εκτύπωση.REC").string() + " >, υπάρχει ήδη"));
    QCOMPARE(f.dialog(), dialog);
    QVERIFY(outputs.empty());
    QCOMPARE(f.dir.ReadBytes("Εκτύπωση.REC"), std::string("old"));

    f.presenter.Queue(MessageReply::Yes);
    dialog->CmdOK->click();
    QCOMPARE(outputs.size(), size_t(1));
    QVERIFY(!outputs[0].toPrinter);
    QCOMPARE(outputs[0].file, (f.dir / "Εκτύπωση.REC").string());
    QTRY_VERIFY(!f.dialog());
  }

  // On a fresh program folder the folder of saved copies is not there yet: a file proposed in
  // it is written all the same.
  void aFileProposedInTheCopiesFolderIsWrittenOnAFreshFolder() {
    ReportsStudy f;
    f.reports().authorRegister().checkRegisterAccess = [](QWidget*) { return true; };
    f.state().StudyPath = (f.dir / "PFILES" / "Κατοικία.PCK").string();
    OpenPrintDialog(f, false, QStringLiteral("route-program"));
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog);
    const std::filesystem::path copies = report::SavedCopyFolder(f.state());
    QVERIFY(!std::filesystem::exists(copies));
    QCOMPARE(dialog->Txt21->text(), QString::fromStdString((copies / "Κατοικία").string()));
    dialog->OptFile->click();
    dialog->CmdOK->click();
    // No refusal: only the word that the file was written.
    QCOMPARE(testing::ShownTexts(f.presenter), std::vector<std::string>{testing::PrintFileNotice(copies / "Κατοικία.TXT")});
    QVERIFY(std::filesystem::is_regular_file(copies / "Κατοικία.TXT"));
    QTRY_VERIFY(!f.dialog());
  }

  // The file named is never one the programs keep, even with the type's extension.
  void aFileTheProgramsKeepIsRefused() {
    ReportsStudy f;
    std::vector<ProgramRouteOutput> outputs;
    KeepProgramRouteOutputs(f, outputs);
    f.dir.WriteBytes("RecentFiles.txt", "\"/a/b.PCK\"\r\n");
    OpenPrintDialog(f, false, QStringLiteral("route-program"));
    FrmPRNR1* dialog = f.dialog();
    dialog->OptFile->click();
    dialog->Cmb21->setCurrentIndex(1);  // text file
    AnswerFileChooser(QString::fromStdString((f.dir / "RecentFiles.txt").string()));
    dialog->Cmd3->click();
    f.presenter.shown.clear();
    dialog->CmdOK->click();
    QVERIFY(f.Shown("ΔΕΝ γράφεται πάνω στο Αρχείο < RecentFiles.txt >"));
    QCOMPARE(f.presenter.shown.size(), size_t(1));  // no question of replacing it
    QVERIFY(outputs.empty());
    QCOMPARE(f.dialog(), dialog);
    QCOMPARE(f.dir.ReadBytes("RecentFiles.txt"), std::string("\"/a/b.PCK\"\r\n"));
  }

  void aNameWithTheTypesExtensionGetsNoSecondOne() {
    ReportsStudy f;
    std::vector<ProgramRouteOutput> outputs;
    KeepProgramRouteOutputs(f, outputs);
    OpenPrintDialog(f, false, QStringLiteral("route-program"));
    FrmPRNR1* dialog = f.dialog();
    dialog->OptFile->click();
    AnswerFileChooser(QString::fromStdString((f.dir / "report.txt").string()));
    dialog->Cmd3->click();
    dialog->CmdOK->click();
    QCOMPARE(outputs.size(), size_t(1));
    QCOMPARE(outputs[0].file, (f.dir / "report.txt").string());
  }
};

QTEST_MAIN(PrintDialogTest)
#include "print_dialog_test.moc"
