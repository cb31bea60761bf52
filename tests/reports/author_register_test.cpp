// The program's own print route and the author register as the user reaches them: the route
// form and the print dialog from the main menu, the author button of the print dialog, the
// register's window and its password dialog.
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include <sqlite3.h>

#include "common/cp1253.h"
#include "common/working_study.h"
#include "report/author_register.h"
#include "reports/FrmCLPass.h"
#include "reports/FrmCLient.h"
#include "reports_fixture.h"

using namespace flumen;
using flumen::testing::ModalScript;
using flumen::testing::ReportsStudy;

namespace {

const std::string kPassword = "Κλειδί 7";

// The register of the program folder written as the program writes it.
void WriteRegister(ReportsStudy& f, std::vector<std::string> names, const std::string& password = "") {
  report::AuthorRegister authors{std::move(names), {}};
  QVERIFY(report::HashPassword(password, authors.password));
  QCOMPARE(report::WriteAuthorRegister(f.state(), authors), report::RegisterStatus::Ok);
}

report::AuthorRegister ReadRegister(ReportsStudy& f) {
  report::AuthorRegister authors;
  const auto status = report::ReadAuthorRegister(f.state(), authors);
  if (status != report::RegisterStatus::Ok) qWarning("the register cannot be read");
  return authors;
}

int DatabaseRows(ReportsStudy& f) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(f.File("PRNFILE.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM \"My_Table Data\"", -1, &count, nullptr);
  const int rows = count && sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
  sqlite3_finalize(count);
  sqlite3_close(db);
  return rows;
}

// The password dialog answered: `typed` then OK (and its confirmation for a new password), or
// Cancel when `typed` is none.
std::function<void(QWidget*)> Password(std::optional<std::string> typed, std::optional<std::string> confirm = {}) {
  return [typed, confirm](QWidget* window) {
    auto* dialog = static_cast<FrmCLPass*>(window);
    if (!typed) {
      dialog->CmdCancel->click();
      return;
    }
    dialog->TxtPass->setText(QString::fromStdString(*typed));
    if (confirm) dialog->TxtPassOK->setText(QString::fromStdString(*confirm));
    dialog->CmdOK->click();
  };
}

// A drag in the list from one item to another, with the mouse.
void Drag(QListWidget* list, int from, int to) {
  QWidget* viewport = list->viewport();
  const QPoint start = list->visualItemRect(list->item(from)).center();
  const QPoint end = list->visualItemRect(list->item(to)).center();
  QTest::mousePress(viewport, Qt::LeftButton, {}, start);
  QTest::mouseMove(viewport, end);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
}

QStringList Items(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// The lines of a text report after its rule of dashes.
int LinesAfterRule(const std::string& text) {
  std::istringstream in(text);
  int lines = 0;
  bool rule = false;
  for (std::string line; std::getline(in, line);) {
    if (rule) ++lines;
    if (!line.empty() && line.find_first_not_of("- ") == std::string::npos) rule = true;
  }
  return lines;
}

void OpenProgramRoute(ReportsStudy& f, bool results) {
  testing::AnswerRouteForm(QStringLiteral("OptCRW"));
  if (results) f.menu->Mnu_PrintR->trigger();
  else f.menu->Mnu_PrintD->trigger();
}

// The output file named in the dialog's file chooser.
void ChooseOutputFile(FrmPRNR1* dialog, int type, const std::filesystem::path& file) {
  dialog->OptFile->click();
  dialog->Cmb21->setCurrentIndex(type);
  QTimer::singleShot(0, [file] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY2(chooser, "the file chooser is not open");
    chooser->selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog*>(chooser)->accept();
  });
  dialog->Cmd3->click();
}

}  // namespace

class AuthorRegisterTest : public QObject {
  Q_OBJECT
 private slots:
  // Without a register the program route makes one (the designer line, no password) and goes
  // on; its preview and its text file come from the print database, which holds one row per
  // section however often it is filled.
  void theProgramRouteWritesTheRowsOfThePrintDatabase() {
    ReportsStudy f;
    f.state().DesignerName = "Γ. Παπαδόπουλος";
    const int sectionCount = static_cast<int>(f.sections.size());
    OpenProgramRoute(f, false);
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog);
    report::AuthorRegister made = ReadRegister(f);
    QCOMPARE(made.names, Names({"Γ. Παπαδόπουλος"}));
    QVERIFY(!made.IsProtected());
    QVERIFY(f.presenter.shown.empty());

    bool previewed = false;
    {
      testing::PreviewCloser closer(previewed);
      dialog->CmdPreview->click();
    }
    QVERIFY(previewed);
    QCOMPARE(DatabaseRows(f), sectionCount);
    previewed = false;
    {
      testing::PreviewCloser closer(previewed);
      dialog->CmdPreview->click();
    }
    QCOMPARE(DatabaseRows(f), sectionCount);
    QCOMPARE(f.dialog(), dialog);

    ChooseOutputFile(dialog, 1, f.dir / "Δεδομένα");
    dialog->CmdOK->click();
    QCOMPARE(testing::ShownTexts(f.presenter), std::vector<std::string>{testing::PrintFileNotice(f.dir / "Δεδομένα.TXT")});
    const std::string text = f.dir.ReadBytes("Δεδομένα.TXT");
    QCOMPARE(LinesAfterRule(text), sectionCount);
    QVERIFY(text.find("Μελετητής : " + made.names[0]) != std::string::npos);
    QVERIFY(text.find("Υλικό Σωλήνων : ") != std::string::npos);
    QTRY_VERIFY(!f.dialog());
  }

  // The results on a PDF printer with their copies, a cancelled printer dialog printing
  // nothing, and a size set by hand in parentheses in the record file.
  void theResultsGoToThePrinterOrToARecordFile() {
    ReportsStudy f;
    f.Calculate();
    SectionRecord second;
    QCOMPARE(StampEverySection(f.state(), [](SectionRecord& r, int number) {
               if (number == 2) r.InDiameter = -std::fabs(r.InDiameter);
             }), FileStatus::Ok);
    QCOMPARE(ReadSection(f.state(), 2, second), FileStatus::Ok);
    const std::string handSet = "(" + TrimBlanks(second.NomiDiam) + ")";

    OpenProgramRoute(f, true);
    FrmPRNR1* dialog = f.dialog();
    QVERIFY(dialog);
    testing::AnswerPrinterDialog(QString());
    dialog->CmdOK->click();
    QCOMPARE(f.dialog(), dialog);  // cancelled: the dialog stays

    const std::filesystem::path one = f.dir / "one.pdf", two = f.dir / "two.pdf";
    testing::AnswerPrinterDialog(QString::fromStdString(one.string()), 1);
    dialog->CmdOK->click();
    QTRY_VERIFY(!f.dialog());
    const int pages = testing::PdfPages(one);
    QVERIFY(pages > 0);
    OpenProgramRoute(f, true);
    testing::AnswerPrinterDialog(QString::fromStdString(two.string()), 2);
    f.dialog()->CmdOK->click();
    QTRY_VERIFY(!f.dialog());
    QCOMPARE(testing::PdfPages(two), 2 * pages);

    OpenProgramRoute(f, true);
    ChooseOutputFile(f.dialog(), 0, f.dir / "results");
    f.dialog()->CmdOK->click();
    const std::string records = f.dir.ReadBytes("results.REC");
    QVERIFY(records.find(Utf8ToCp1253(handSet)) != std::string::npos);
    QCOMPARE(static_cast<int>(std::count(records.begin(), records.end(), '\n')), static_cast<int>(f.sections.size()));
    // Each file said when written; the cancelled print said nothing.
    QCOMPARE(testing::ShownTexts(f.presenter),
             (std::vector<std::string>{testing::PrintFileNotice(one), testing::PrintFileNotice(two),
                                       testing::PrintFileNotice(f.dir / "results.REC")}));
  }

  // "Replace?" YES removes nothing by itself: a file that cannot be written is reported and
  // what was there stays, with the dialog open.
  void aFileThatCannotBeReplacedStaysAsItWas() {
    ReportsStudy f;
    std::filesystem::create_directories(f.dir / "Εκτύπωση.TXT");
    f.dir.WriteBytes("Εκτύπωση.TXT/kept", "old");
    OpenProgramRoute(f, false);
    FrmPRNR1* dialog = f.dialog();
    ChooseOutputFile(dialog, 1, f.dir / "Εκτύπωση");
    f.presenter.Queue(MessageReply::Yes);
    dialog->CmdOK->click();
    QVERIFY(f.Shown("υπάρχει ήδη"));
    QVERIFY(f.Shown("ΔΕΝ μπορεί να γραφτεί"));
    QCOMPARE(f.dir.ReadBytes("Εκτύπωση.TXT/kept"), std::string("old"));
    QCOMPARE(f.dialog(), dialog);
  }

  // A protected register asks its password ("ΕΞΟΥΣΙΟΔΟΤΗΣΗ") before the program route: a
  // wrong one is refused with its message, a cancelled dialog quietly, the right one opens the
  // print dialog. A register that cannot be read is reported.
  void theProgramRouteNeedsTheRegistersPassword() {
    ReportsStudy f;
    WriteRegister(f, Names({"Γ. Παπαδόπουλος"}), kPassword);
    QString title;
    ModalScript script;
    script.Then("FrmCLPass", [&title](QWidget* w) {
      title = w->windowTitle();
      Password("κλειδί 7")(w);
    });
    OpenProgramRoute(f, false);
    QCOMPARE(title, QStringLiteral("ΕΞΟΥΣΙΟΔΟΤΗΣΗ"));
    QVERIFY(f.Shown("!! Το Password ΔΕΝ ισχύει !!"));
    QVERIFY(!f.dialog() && !f.state().UseProgramPrinting);

    f.presenter.shown.clear();
    script.Then("FrmCLPass", Password(std::nullopt));
    OpenProgramRoute(f, false);
    QVERIFY(f.presenter.shown.empty());
    QVERIFY(!f.dialog());

    script.Then("FrmCLPass", Password(" " + kPassword));
    OpenProgramRoute(f, false);
    QVERIFY(f.dialog());
    QVERIFY(f.state().UseProgramPrinting);
    QVERIFY(script.Done());
    f.reports().UnloadPrintDialog();

    f.dir.WriteBytes("CLIENTS.VOR", "");
    OpenProgramRoute(f, false);
    QVERIFY(f.Shown("είναι κενό"));
    QVERIFY(!f.dialog());
  }

  // The password dialog answers the keyboard: one Enter in the box confirms; Enter on Cancel
  // cancels, and is no wrong password.
  void thePasswordDialogTakesItsKeys() {
    ReportsStudy f;
    WriteRegister(f, Names({"Γ. Παπαδόπουλος"}), kPassword);
    ModalScript script;
    script.Then("FrmCLPass", [](QWidget* w) {
      auto* dialog = static_cast<FrmCLPass*>(w);
      dialog->CmdCancel->setFocus();
      QTest::keyClick(dialog->CmdCancel, Qt::Key_Return);
    });
    OpenProgramRoute(f, false);
    QVERIFY(f.presenter.shown.empty());
    QVERIFY(!f.dialog());
    script.Then("FrmCLPass", [](QWidget* w) {
      auto* dialog = static_cast<FrmCLPass*>(w);
      dialog->TxtPass->setFocus();
      dialog->TxtPass->setText(QString::fromStdString(kPassword));
      QTest::keyClick(dialog->TxtPass, Qt::Key_Enter, Qt::KeypadModifier);
      QVERIFY(!dialog->isVisible());
    });
    OpenProgramRoute(f, false);
    QVERIFY(script.Done());
    QVERIFY(f.dialog());
    QVERIFY(f.presenter.shown.empty());
  }

  // A new name typed and accepted: the question's default keeps it.
  void theNewNameQuestionKeepsTheNameByDefault() {
    ReportsStudy f;
    WriteRegister(f, Names({"1"}));
    f.menu->Cmd_PrnData->click();
    ModalScript script;
    script.Then("FrmCLient", [&](QWidget* w) {
      auto* form = static_cast<FrmCLient*>(w);
      form->Cmd_New->click();
      form->Txt_Client->setText(QStringLiteral("Δύο"));
      form->Cmd_OK->click();  // answered by its default button
      QCOMPARE(f.presenter.unscripted, 1);
      QCOMPARE(ReadRegister(f).names, Names({"1", "Δύο"}));
      form->Cmd_Exit->click();
    });
    f.dialog()->Cmd_Client->click();
    QVERIFY(script.Done());
  }

  // No author known and no register: the register is never made with an empty name; its form
  // asks for the first name, and the register is made with the name typed.
  void withoutAnyNameTheRegisterWaitsForTheFirstOneTyped() {
    ReportsStudy f;
    setenv("FLUMEN_DESIGNER_HEADING", "", 1);
    f.state().DesignerName.clear();
    f.menu->Cmd_PrnData->click();
    ModalScript script;
    script.Then("FrmCLient", [&](QWidget* w) {
      auto* form = static_cast<FrmCLient*>(w);
      QVERIFY(!std::filesystem::exists(f.File("CLIENTS.VOR")));
      QCOMPARE(form->Lst_Names->count(), 0);
      QVERIFY(!form->Txt_Client->isReadOnly());
      QCOMPARE(form->Lbl_Client->text(), QStringLiteral("ΔΩΣΕ ΤΟ ΟΝΟΜΑ ΤΟΥ ΝΕΟΥ ΜΕΛΕΤΗΤΗ"));
      form->Cmd_OK->click();  // nothing typed: nothing made
      QVERIFY(!std::filesystem::exists(f.File("CLIENTS.VOR")));
      form->Cmd_New->click();
      form->Txt_Client->setText(QStringLiteral("Ε. Γεωργίου"));
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_OK->click();
      QCOMPARE(ReadRegister(f).names, Names({"Ε. Γεωργίου"}));
      form->Cmd_Exit->click();
    });
    f.dialog()->Cmd_Client->click();
    unsetenv("FLUMEN_DESIGNER_HEADING");
    QVERIFY(script.Done());
    QCOMPARE(ReadRegister(f).names, Names({"Ε. Γεωργίου"}));
  }

  // The author is chosen in the register: "NO" keeps the one there was; on the program route a
  // name of 51 characters is refused and one of 50 taken; on the workbook route any length.
  void theAuthorIsChosenInTheRegister() {
    ReportsStudy f;
    const std::string fifty(50, 'N'), fiftyOne = "Μ" + std::string(50, 'x');
    WriteRegister(f, {"Α. Νικολάου", fiftyOne, fifty});
    f.state().DesignerName = "Α. Νικολάου";
    OpenProgramRoute(f, false);
    ModalScript script;
    QString panelAtOpen, selectedAtOpen;
    script.Then("FrmCLient", [&](QWidget* w) {
      auto* form = static_cast<FrmCLient*>(w);
      panelAtOpen = form->SSPanel1->text();
      selectedAtOpen = form->Lst_Names->currentItem()->text();
      form->Lst_Names->setCurrentRow(1);
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_OK->click();  // 51 characters: refused
      QCOMPARE(f.state().DesignerName, std::string("Α. Νικολάου"));
      form->Lst_Names->setCurrentRow(2);
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_OK->click();
      QCOMPARE(form->SSPanel1->text(), QString::fromStdString(fifty));
      form->Lst_Names->setCurrentRow(0);
      f.presenter.Queue(MessageReply::No);
      form->Cmd_OK->click();
      form->Cmd_Exit->click();
    });
    f.dialog()->Cmd_Client->click();
    QVERIFY(script.Done());
    QCOMPARE(panelAtOpen, QStringLiteral("Α. Νικολάου"));
    QCOMPARE(selectedAtOpen, QStringLiteral("Α. Νικολάου"));
    QVERIFY(f.Shown("... Μελετητής : " + fiftyOne + " ..."));
    QVERIFY(f.Shown("περισσότερους από 50 χαρακτήρες"));
    QCOMPARE(f.state().DesignerName, fifty);  // "NO" kept it

    f.reports().UnloadPrintDialog();
    f.menu->Cmd_PrnData->click();  // the workbook route
    script.Then("FrmCLient", [&](QWidget* w) {
      auto* form = static_cast<FrmCLient*>(w);
      form->Lst_Names->setCurrentRow(1);
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_OK->click();
      form->Cmd_Exit->click();
    });
    f.dialog()->Cmd_Client->click();
    QCOMPARE(f.state().DesignerName, fiftyOne);
  }

  // New names, corrections, deletions and drags: the list and the register agree, a
  // correction keeps the moves made before it, empty and duplicate names are refused.
  void theListIsKeptInTheUsersOrder() {
    ReportsStudy f;
    WriteRegister(f, Names({"1", "2", "3", "4"}));
    f.menu->Cmd_PrnData->click();
    ModalScript script;
    script.Then("FrmCLient", [&](QWidget* w) {
      auto* form = static_cast<FrmCLient*>(w);
      QListWidget* list = form->Lst_Names;
      Drag(list, 0, 2);
      QCOMPARE(Items(list), QStringList({"2", "3", "1", "4"}));
      Drag(list, 3, 1);
      QCOMPARE(Items(list), QStringList({"2", "4", "3", "1"}));

      list->setCurrentRow(2);
      form->Cmd_COR->click();
      form->Txt_Client->setText(QStringLiteral("4"));
      form->Cmd_OK->click();  // a duplicate: refused, the box left to mend
      QVERIFY(f.Shown("< 4 > υπάρχει ήδη"));
      QVERIFY(!form->Txt_Client->isReadOnly());
      form->Txt_Client->setText(QStringLiteral("   "));
      form->Cmd_OK->click();  // empty: refused
      QVERIFY(f.Shown("ΔΕΝ μπορεί να είναι κενό"));
      form->Txt_Client->setText(QStringLiteral("Τρία"));
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_OK->click();
      QCOMPARE(ReadRegister(f).names, Names({"2", "4", "Τρία", "1"}));

      form->Cmd_New->click();
      form->Cmd_OK->click();  // an empty new name is dropped
      QCOMPARE(list->count(), 4);
      form->Cmd_New->click();
      form->Txt_Client->setText(QStringLiteral("Πέντε"));
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_OK->click();
      QCOMPARE(ReadRegister(f).names, Names({"2", "4", "Τρία", "1", "Πέντε"}));

      list->setCurrentRow(0);
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_Del->click();
      QCOMPARE(ReadRegister(f).names, Names({"4", "Τρία", "1", "Πέντε"}));
      Drag(list, 3, 0);
      form->Cmd_Exit->click();
    });
    f.dialog()->Cmd_Client->click();
    QVERIFY(script.Done());
    QCOMPARE(ReadRegister(f).names, Names({"Πέντε", "4", "Τρία", "1"}));
  }

  // The password changes only with the present one and a confirmation, and closing the window
  // never changes it; the register keeps no form of it that reverses.
  void thePasswordChangesOnlyWithTheOldOneAndAConfirmation() {
    ReportsStudy f;
    WriteRegister(f, Names({"Γ. Παπαδόπουλος"}), kPassword);
    const std::string fresh = "Νέο-Κλειδί";
    f.menu->Cmd_PrnData->click();
    ModalScript script;
    script.Then("FrmCLPass", Password(kPassword)).Then("FrmCLient", [&](QWidget* w) {
      auto* form = static_cast<FrmCLient*>(w);
      QCOMPARE(form->Txt_Pass->echoMode(), QLineEdit::Password);
      script.Then("FrmCLPass", Password("λάθος"));
      form->Cmd_Lock->click();
      QVERIFY(f.Shown("!! Το Password ΔΕΝ ισχύει !!"));

      script.Then("FrmCLPass", Password(kPassword)).Then("FrmCLPass", [&](QWidget* p) {
        auto* dialog = static_cast<FrmCLPass*>(p);
        QVERIFY(dialog->TxtPassOK->isVisible());
        dialog->TxtPass->setText(QString::fromStdString(fresh));
        dialog->TxtPassOK->setText(QString::fromStdString(fresh + " "));
        dialog->CmdOK->click();  // differs by a blank: refused, the dialog stays
        QVERIFY(f.Shown("ΔΕΝ συμπίπτουν"));
        QVERIFY(dialog->isVisible() && dialog->TxtPassOK->text().isEmpty());
        dialog->CmdCancel->click();
      });
      form->Cmd_Lock->click();
      QVERIFY(report::PasswordMatches(ReadRegister(f).password, kPassword));

      // The new one typed from the keyboard: Enter to the confirmation, Enter there confirms.
      script.Then("FrmCLPass", Password(kPassword)).Then("FrmCLPass", [&](QWidget* p) {
        auto* dialog = static_cast<FrmCLPass*>(p);
        dialog->TxtPass->setFocus();
        dialog->TxtPass->setText(QString::fromStdString(fresh));
        QTest::keyClick(dialog->TxtPass, Qt::Key_Return);
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->TxtPassOK));
        QVERIFY(dialog->isVisible());
        dialog->TxtPassOK->setText(QString::fromStdString(fresh));
        QTest::keyClick(dialog->TxtPassOK, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
      });
      form->Cmd_Lock->click();
      form->Txt_Pass->setText(QStringLiteral("κάτι άλλο"));
      form->Cmd_Exit->click();
    });
    f.dialog()->Cmd_Client->click();
    QVERIFY(script.Done());
    const report::AuthorRegister after = ReadRegister(f);
    QVERIFY(report::PasswordMatches(after.password, fresh));
    const std::string bytes = f.dir.ReadBytes("CLIENTS.VOR");
    for (const std::string& form : {fresh, Utf8ToCp1253(fresh), kPassword, Utf8ToCp1253(kPassword)})
      QVERIFY(bytes.find(form) == std::string::npos);

    // An empty new password, once confirmed, leaves the register unprotected.
    script.Then("FrmCLPass", Password(fresh)).Then("FrmCLient", [&](QWidget* w) {
      auto* form = static_cast<FrmCLient*>(w);
      script.Then("FrmCLPass", Password(fresh)).Then("FrmCLPass", Password("", ""));
      f.presenter.Queue(MessageReply::Yes);
      form->Cmd_Lock->click();
      QVERIFY(form->Txt_Pass->text().isEmpty());
      form->Cmd_Exit->click();
    });
    f.dialog()->Cmd_Client->click();
    QVERIFY(script.Done());
    QVERIFY(f.Shown("ΔΕΝ θα προστατεύεται με Password"));
    QVERIFY(!ReadRegister(f).IsProtected());
  }
};

QTEST_MAIN(AuthorRegisterTest)
#include "author_register_test.moc"
