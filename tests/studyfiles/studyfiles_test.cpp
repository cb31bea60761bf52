// The study-file dialog, open by title with its study index, the save-before-open prompt and
// the recent files, reached from the main menu as a user reaches them.
#include "studyfiles_fixture.h"

#include "common/message_codes.h"
#include "common/study_index.h"
#include "studyfiles/FrmRecFiles_S.h"

using namespace flumen;
using namespace flumen::testing;
namespace fs = std::filesystem;

class StudyFilesTest : public QObject {
  Q_OBJECT
 private slots:
  // The name box takes a Greek name key by key and refuses what would make it a path or give
  // it an extension, pasted text included, saying what it left out, and cuts a name too long
  // for the study index with a word; the set is saved under it in the folder shown and heads
  // the recent files.
  void saveByATypedGreekName() {
    StudyFiles f(true);
    f.state().DataChanged = true;
    const std::string saved = f.StudiesPath("Σπίτι ηλιακό-_1.PCK");
    WhenShown<FrmFileOS>([&](FrmFileOS* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Δημιουργία Αρχείου"));
      QCOMPARE(dialog->Label5->text(), QStringLiteral("Όνομα Αρχείου :"));
      QCOMPARE(dialog->TxtFileName->text(), QString::fromStdString(kExampleName));  // the study's own
      QVERIFY(!dialog->TxtFileName->isReadOnly());
      QCOMPARE(dialog->LblPathName->text(), QString::fromStdString(f.File("PFILES").string()));
      QVERIFY(dialog->LblNameNote->text().isEmpty());
      dialog->TxtFileName->clear();
      dialog->TxtFileName->insert(QString(300, QChar(0x3b1)));  // a pasted name of 300 α
      QCOMPARE(dialog->TxtFileName->text(), QString(96, QChar(0x3b1)));
      QCOMPARE(dialog->LblNameNote->text(), QStringLiteral("... Το Όνομα Αρχείου κόπηκε στους 96 χαρακτήρες ..."));
      dialog->TxtFileName->clear();
      Type(dialog->TxtFileName, QStringLiteral("Σπίτι ηλ./ιακό-_1:*"));
      QCOMPARE(dialog->TxtFileName->text(), QStringLiteral("Σπίτι ηλιακό-_1"));
      QCOMPARE(dialog->LblNameNote->text(),
               QStringLiteral("... Το Όνομα Αρχείου ΔΕΝ δέχεται τον χαρακτήρα :  *  : Παραλείφθηκε ..."));
      dialog->TxtFileName->insert(QStringLiteral("/../x"));  // a paste
      QCOMPARE(dialog->TxtFileName->text(), QStringLiteral("Σπίτι ηλιακό-_1"));
      QCOMPARE(dialog->LblNameNote->text(),
               QStringLiteral("... Το Όνομα Αρχείου ΔΕΝ δέχεται τους χαρακτήρες :  / .  : Παραλείφθηκαν ..."));
      dialog->CmdOK->click();
    });
    f.menu->Cmd_Save->click();
    QVERIFY(Find<FrmFileOS>() == nullptr);
    for (const char* ext : {".PCK", ".STC", ".DPC", ".LQD"})
      QVERIFY2(fs::exists(f.File("PFILES/Σπίτι ηλιακό-_1" + std::string(ext))), ext);
    QCOMPARE(f.state().StudyPath, saved);
    QVERIFY(!f.state().DataChanged);
    QCOMPARE(f.RecentList().front(), saved);
    // A word that it was saved, naming the file and its folder.
    QCOMPARE(f.presenter.shown.back().style, box::kOkInformation);
    QCOMPARE(f.LastText(), JoinLines({"... Η Μελέτη σώθηκε στο Αρχείο :", "< Σπίτι ηλιακό-_1.PCK >",
                                      "Φάκελος : < " + f.File("PFILES").string() + " >"}));
  }

  // "No" to the overwrite question writes nothing and keeps the dialog; an empty name is
  // refused; Exit leaves the study unsaved with its path.
  void overwriteNoLeavesTheFolderAsItWas() {
    StudyFiles f(true);
    f.state().DataChanged = true;
    const auto before = Snapshot(f.File("PFILES"));
    const std::string path = f.state().StudyPath;
    f.presenter.Queue(MessageReply::No);
    WhenShown<FrmFileOS>([&](FrmFileOS* dialog) {
      dialog->CmdOK->click();  // the study's own name: the file is there
      QVERIFY(dialog->isVisible());
      QVERIFY(f.LastText().find("υπάρχει ήδη") != std::string::npos);
      QCOMPARE(f.state().StatusCode, 0);
      dialog->TxtFileName->setText(QStringLiteral("   "));
      dialog->CmdOK->click();
      QVERIFY(dialog->isVisible());
      QVERIFY(f.LastText().find("δεν είναι αποδεκτό") != std::string::npos);
      dialog->CmdExit->click();
    });
    f.menu->Cmd_Save->click();
    QVERIFY(Snapshot(f.File("PFILES")) == before);
    QCOMPARE(f.state().StudyPath, path);
    QVERIFY(f.state().DataChanged);
    for (const MessageBoxSpec& box : f.presenter.shown) QVERIFY(box.text.find("σώθηκε") == std::string::npos);
  }

  // The dialog's picture buttons take Enter and keypad Enter when they have the focus: Exit
  // leaves the study unsaved, OK saves it.
  void thePictureButtonsTakeEnter() {
    StudyFiles f(true);
    f.state().DataChanged = true;
    const auto before = Snapshot(f.File("PFILES"));
    auto press = [](QPushButton* button, bool keypad) {
      button->setFocus();
      QTest::keyClick(button, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    };
    WhenShown<FrmFileOS>([&](FrmFileOS* dialog) { press(dialog->CmdExit, false); });
    f.menu->Cmd_Save->click();
    QVERIFY(Find<FrmFileOS>() == nullptr);
    QVERIFY(Snapshot(f.File("PFILES")) == before);
    QVERIFY(f.state().DataChanged);
    WhenShown<FrmFileOS>([&](FrmFileOS* dialog) {
      dialog->TxtFileName->setText(QStringLiteral("Με Enter"));
      press(dialog->CmdOK, true);
    });
    f.menu->Cmd_Save->click();
    QVERIFY(Find<FrmFileOS>() == nullptr);
    QVERIFY(fs::exists(f.File("PFILES/Με Enter.PCK")));
    QVERIFY(!f.state().DataChanged);
  }

  // Enter in the name box does what the confirming button does: a name typed is saved at once
  // (keypad Enter alike); the study's own name asks first whether to replace its file, and "No"
  // keeps the dialog with the name.
  void enterInTheNameBoxConfirms() {
    StudyFiles f(true);
    f.state().DataChanged = true;
    f.presenter.Queue(MessageReply::No);
    WhenShown<FrmFileOS>([&](FrmFileOS* dialog) {
      QTest::keyClick(dialog->TxtFileName, Qt::Key_Return);  // the study's own name: the file is there
      QVERIFY(dialog->isVisible());
      QVERIFY(f.LastText().find("υπάρχει ήδη") != std::string::npos);
      dialog->TxtFileName->selectAll();
      QTest::keyClicks(dialog->TxtFileName, QStringLiteral("With Enter"));
      QTest::keyClick(dialog->TxtFileName, Qt::Key_Enter, Qt::KeypadModifier);
    });
    f.menu->Cmd_Save->click();
    QVERIFY(Find<FrmFileOS>() == nullptr);
    QVERIFY(fs::exists(f.File("PFILES/With Enter.PCK")));
    QVERIFY(!f.state().DataChanged);
    QCOMPARE(f.state().StudyPath, f.StudiesPath("With Enter.PCK"));
  }

  // The studies of the current kind by their titles, in name order; "Studies.std" holds one
  // 526-byte record per study and shrinks with the folder; a title opens its study.
  void openByTitle() {
    StudyFiles f(false);
    f.CopyExample("Alpha", "Μελέτη Α");
    f.CopyExample("Beta", "Μελέτη Β");
    WhenShown<FrmOpenSave>([&](FrmOpenSave* window) {
      QCOMPARE(window->LstStudies->count(), 3);  // the open example is of the other kind
      QCOMPARE(window->LstStudies->item(0)->text(), QStringLiteral("Μελέτη Α"));
      QCOMPARE(window->LstStudies->item(1)->text(), QStringLiteral("Μελέτη Β"));
      QCOMPARE(window->LblNumber->text(), QStringLiteral("3"));
      QCOMPARE(f.dir.ReadBytes("Studies.std").size(), 3 * StudyIndexRecord::kSize);
      QVERIFY(window->LblFileName->text().isEmpty());
      window->LstStudies->setCurrentRow(1);
      QCOMPARE(window->windowTitle(), QStringLiteral("Μελέτη Β"));
      QCOMPARE(window->LblFileName->text(), QStringLiteral("Beta.PCK"));
      QCOMPARE(window->LblFilePath->text(), f.Studies(""));
      QVERIFY(window->LblFileTime->text().startsWith(QStringLiteral(" < ")));
      window->CmdOpenSave->click();
    });
    f.menu->Cmd_Open->click();
    QCOMPARE(f.state().StudyTitle, std::string("Μελέτη Β"));
    QCOMPARE(f.menu->LblThema->text(), QStringLiteral("Μελέτη Β"));
    QCOMPARE(f.state().StudyPath, f.StudiesPath("Beta.PCK"));
    QVERIFY(f.state().ResultsValid);
    QCOMPARE(f.RecentList().front(), f.StudiesPath("Beta.PCK"));

    fs::remove(f.File("PFILES/Alpha.PCK"));
    f.presenter.Queue(MessageReply::Yes);  // 135: another study while one is loaded
    WhenShown<FrmOpenSave>([&](FrmOpenSave* window) {
      QCOMPARE(window->LstStudies->count(), 2);
      QCOMPARE(f.dir.ReadBytes("Studies.std").size(), 2 * StudyIndexRecord::kSize);
      window->reject();
    });
    f.menu->Cmd_Open->click();
    QCOMPARE(f.state().StudyTitle, std::string("Μελέτη Β"));
  }

  // A study file of a long name shows in the window cut in the middle, whole in its tip: the
  // window keeps its width.
  void aLongFileNameNeverWidensTheOpenWindow() {
    StudyFiles f(false);
    const std::string name = "Θέρμανση_Διώροφης_Κατοικίας_με_Θερμαντικά_Σώματα_και_Λέβητα_στο_Υπόγειο_Β_Φάση";
    f.CopyExample(name, "Μελέτη Α");
    WhenShown<FrmOpenSave>([&](FrmOpenSave* window) {
      QApplication::processEvents();
      const int width = window->width();
      const QList<QListWidgetItem*> titled = window->LstStudies->findItems(QStringLiteral("Μελέτη Α"), Qt::MatchExactly);
      QCOMPARE(titled.size(), 1);
      window->LstStudies->setCurrentItem(titled.front());
      QCOMPARE(window->LblFileName->text(), QString::fromStdString(name + ".PCK"));
      QApplication::processEvents();
      QCOMPARE(window->width(), width);
      window->reject();
    });
    f.menu->Cmd_Open->click();
  }

  // A marker naming a folder that is not there is said and left as it is; the program
  // folder's studies are listed meanwhile.
  void anUnreachableStudiesFolderIsSaidNotRewritten() {
    StudyFiles f(false);
    const std::string marker = "\"/media/usb-που-λείπει/PFILES/\"\n";
    f.dir.WriteBytes("~vora.ffl", marker);
    WhenShown<FrmOpenSave>([&](FrmOpenSave* window) {
      QCOMPARE(window->LstStudies->count(), 1);
      window->reject();
    });
    f.menu->Cmd_Open->click();
    QVERIFY(f.LastText().find("/media/usb-που-λείπει/PFILES/") != std::string::npos);
    QCOMPARE(f.dir.ReadBytes("~vora.ffl"), marker);
  }

  // The save-before-open prompt: Cancel keeps the study; No drops the changes only when
  // another study is opened; question 135 once a run; a save cancelled after "Yes" opens
  // nothing.
  void theSaveBeforeOpenPrompt() {
    StudyFiles f(true);
    f.studyFiles.enabled = true;  // the windows are cancelled
    const std::string title = f.state().StudyTitle;
    auto open = [&](std::initializer_list<MessageReply> replies) {
      f.presenter.shown.clear();
      f.openDialogs = f.saveDialogs = 0;
      for (MessageReply r : replies) f.presenter.Queue(r);
      f.menu->Cmd_Open->click();
    };

    f.state().DataChanged = true;
    open({MessageReply::Cancel});
    QCOMPARE(f.presenter.Codes(), std::vector<int>{msg::kSaveChanges});
    QCOMPARE(f.openDialogs, 0);
    QVERIFY(f.state().DataChanged);
    QVERIFY(f.state().Answer.empty());

    open({MessageReply::No, MessageReply::Yes});
    QCOMPARE(f.presenter.Codes(), (std::vector<int>{msg::kSaveChanges, msg::kOpenAnother}));
    QCOMPARE(f.openDialogs, 1);
    QVERIFY(f.state().DataChanged);  // nothing was opened: the changes are still there

    f.state().DataChanged = false;
    open({});
    QVERIFY(f.presenter.Codes().empty());  // 135 was asked already in this run
    QCOMPARE(f.openDialogs, 1);

    f.state().DataChanged = true;
    open({MessageReply::Yes});  // save: the study-file dialog is cancelled
    QCOMPARE(f.presenter.Codes(), std::vector<int>{msg::kSaveChanges});
    QCOMPARE(f.saveDialogs, 1);
    QCOMPARE(f.openDialogs, 0);
    QVERIFY(f.state().DataChanged);
    QCOMPARE(f.state().StudyTitle, title);
  }

  // The two windows lead to each other; the study-file dialog in recall mode shows the mask,
  // the title of the file named, and opens the file chosen.
  void theOpenWindowsSwitchAndTheDialogOpensAFile() {
    StudyFiles f(false);
    f.CopyExample("Gamma", "Μελέτη Γ");
    WhenShown<FrmOpenSave>([&](FrmOpenSave* window) {
      WhenShown<FrmFileOS>([&](FrmFileOS* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ανάκληση Αρχείου"));
        QCOMPARE(dialog->Label5->text(), QStringLiteral("Προέκταση Αρχείων :"));
        QCOMPARE(dialog->TxtFileName->text(), QStringLiteral("*.PCK"));
        QVERIFY(dialog->TxtFileName->isReadOnly());
        dialog->CmdOK->click();  // no file chosen yet
        QVERIFY(dialog->isVisible());
        // Up one folder at a time, and a root stays where it is; the studies folder is one
        // press away.
        dialog->CmdPrePath->click();
        QCOMPARE(dialog->DirList->path(), QString::fromStdString(f.dir.path().string()));
        QVERIFY(dialog->DirList->setPath(QStringLiteral("/")));
        dialog->CmdPrePath->click();
        QCOMPARE(dialog->DirList->path(), QStringLiteral("/"));
        QCOMPARE(dialog->LblPathName->text(), QStringLiteral("/"));
        dialog->Cmd_DefaultPath->click();
        QCOMPARE(dialog->DirList->path(), QString::fromStdString(f.File("PFILES").string()));
        WhenShown<FrmOpenSave>([&](FrmOpenSave* again) {
          WhenShown<FrmFileOS>([&](FrmFileOS* recall) {
            QVERIFY(recall->FilList->selectName(QStringLiteral("Gamma.PCK")));
            QCOMPARE(recall->TxtFileName->text(), QStringLiteral("Gamma.PCK"));
            QCOMPARE(recall->LblThema->text(), QStringLiteral("Μελέτη Γ"));
            recall->CmdOK->click();
          });
          again->CmdClassic->click();
        });
        dialog->CmdClassic->click();
      });
      window->CmdClassic->click();
    });
    f.menu->Cmd_Open->click();
    QTRY_COMPARE(f.state().StudyTitle, std::string("Μελέτη Γ"));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(f.state().StudyPath, f.StudiesPath("Gamma.PCK"));
  }

  // The recent files: the entries of the current kind in list order, one whose file is gone
  // greyed and kept; F2 names the file whole; a removal asks and keeps the kind; a study that
  // cannot be opened leaves window and list; a recall opens the row's study and moves it to
  // the top.
  void theRecentFiles() {
    StudyFiles f(false);
    f.CopyExample("Beta", "Μελέτη Β");
    const std::string example = f.StudiesPath(kExampleName + ".PCK");
    const std::string beta = f.StudiesPath("Beta.PCK");
    const std::string lost = "/δεν-υπάρχει/Lost.pck";
    QCOMPARE(WriteRecentFiles(f.state(), {example, "/x/a.PCA", beta, lost, f.StudiesPath(kOpenExampleName + ".PCA")}),
             FileStatus::Ok);
    f.menu->Mnu_RecentFiles->trigger();
    FrmRecFiles_S* window = Find<FrmRecFiles_S>();
    QVERIFY(window);
    SpreadGrid* grid = window->fpSpread1;
    QCOMPARE(grid->text(1, 1), QString::fromStdString(kExampleName + ".PCK"));
    QCOMPARE(grid->text(1, 2), f.Studies(""));
    QCOMPARE(grid->text(2, 1), QStringLiteral("Beta.PCK"));
    QCOMPARE(grid->text(3, 1), QStringLiteral("Lost.pck"));
    QVERIFY(grid->text(4, 1).isEmpty());
    QVERIFY(grid->foreground(3, 1) != grid->foreground(1, 1));
    QVERIFY(window->LblThema->text().startsWith(QStringLiteral("Παράδειγμα")));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(f.LastText(), "File's Name : < " + kExampleName + ".PCK >\r\rFiles' Folder < : " +
                               f.StudiesPath("") + " >\r");
    grid->setActiveCell(3, 1);
    QCOMPARE(window->LblThema->text(), QStringLiteral("... Το Αρχείο ΔΕΝ βρέθηκε ..."));

    grid->setActiveCell(2, 1);
    f.presenter.Queue(MessageReply::No);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.RecentList().size(), size_t(5));
    f.presenter.Queue(MessageReply::Yes);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(f.LastText().find("Beta.PCK") != std::string::npos);
    QCOMPARE(f.RecentList(), (std::vector<std::string>{example, "/x/a.PCA", lost, f.StudiesPath(kOpenExampleName + ".PCA")}));
    QCOMPARE(grid->text(2, 1), QStringLiteral("Lost.pck"));  // the kind is kept after a removal
    QVERIFY(grid->text(3, 1).isEmpty());

    window->CmdRecall->click();  // row 2: its study is gone
    QVERIFY(window->isVisible());
    QCOMPARE(f.state().StatusCode, 0);
    QVERIFY(f.state().StudyTitle.empty());
    QCOMPARE(f.RecentList().size(), size_t(4));

    const std::vector<std::string> before = f.RecentList();
    grid->setActiveCell(1, 1);
    window->CmdRecall->click();
    QTRY_VERIFY(Find<FrmRecFiles_S>() == nullptr);
    QCOMPARE(f.state().StudyPath, example);
    QCOMPARE(f.RecentList(), before);  // already first, and not added a second time
    QVERIFY(!f.state().FromRecentList);

    // Recalling the second entry of the kind opens it and moves it to the top.
    f.CopyExample("Delta", "Μελέτη Δ");
    const std::string delta = f.StudiesPath("Delta.PCK");
    QCOMPARE(WriteRecentFiles(f.state(), {example, "/x/a.PCA", delta}), FileStatus::Ok);
    f.menu->Mnu_RecentFiles->trigger();
    window = Find<FrmRecFiles_S>();
    QVERIFY(window);
    window->fpSpread1->setActiveCell(2, 1);
    window->CmdRecall->click();
    QTRY_VERIFY(Find<FrmRecFiles_S>() == nullptr);
    QCOMPARE(f.state().StudyTitle, std::string("Μελέτη Δ"));
    QCOMPARE(f.RecentList(), (std::vector<std::string>{delta, example, "/x/a.PCA"}));
  }
};

QTEST_MAIN(StudyFilesTest)
#include "studyfiles_test.moc"
