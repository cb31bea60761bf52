// The folder of study files, the version box and the text-editor chooser.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>

#include "common/study_folder.h"
#include "common/ui/system_services.h"
#include "shell/FrmEditor.h"
#include "shell/FrmFF.h"
#include "shell/FrmVers.h"
#include "window_fixture.h"

using namespace flumen;
using flumen::testing::Child;
using flumen::testing::WindowFixture;

// Drives the three set-up dialogs as a user does, by finding child widgets by name, typing or
// clicking, then checking what is left behind. For the folder form that is the marker file
// ~vora.ffl, the folders on disk and the messages the presenter recorded; for the editor chooser
// it is the Answer field of the shared state. The folder picker and the viewer launcher are
// replaced by lambdas, so no system dialog or outside program is needed. Each test gets its own
// fixture, so no marker or answer carries over from one test to the next.
class SetupDialogsTest : public QObject {
  Q_OBJECT
 private:
  // Qt Test runs init and cleanup around each test function. Forms take their context from this
  // fixture, so they must be gone before cleanup resets it.
  std::unique_ptr<WindowFixture> f_;

 private slots:
  void init() { f_ = std::make_unique<WindowFixture>(); }
  void cleanup() { f_.reset(); }

  // The quotes inside the path check that the marker's text survives being written and read back.
  void folderFormShowsTheRecordedFolder() {
    QCOMPARE(WriteStudyFolderMarker(f_->state(), "/srv/\"old\" studies/PFILES/"), FileStatus::Ok);
    FrmFF form(f_->context);
    QCOMPARE(form.windowTitle(), QStringLiteral("Αλλαγή του Εξ Ορισμού (By Default) Folder Αποθήκευσης Αρχείων"));
    QCOMPARE(Child<QLineEdit>(&form, "Txt_OldFolder")->text(), QStringLiteral("/srv/\"old\" studies/PFILES/"));
  }

  // Blanks around the typed name are dropped: "  MyData " under the program folder is recorded as
  // MyData/PFILES/, with an Ascii folder made inside it.
  void typingANameCreatesItUnderTheProgramFolder() {
    FrmFF form(f_->context);
    QSignalSpy changed(&form, &FrmFF::studyFolderChanged);
    auto* typed = Child<QLineEdit>(&form, "Txt_NewFolder");
    QVERIFY(typed->isReadOnly());
    Child<QCheckBox>(&form, "Check1")->setChecked(true);
    QVERIFY(!typed->isReadOnly());
    typed->setText(QStringLiteral("  MyData "));
    Child<QPushButton>(&form, "Cmd_Go")->click();

    const std::string recorded = f_->state().ProgramFolder + "MyData/PFILES/";
    QVERIFY(std::filesystem::is_directory(f_->folder / "MyData" / "PFILES" / "Ascii"));
    QCOMPARE(ReadStudyFolderMarker(f_->state()), std::optional<std::string>(recorded));
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString::fromStdString(recorded));
    QVERIFY(f_->presenter.shown.empty());
  }

  void aPickedFolderEndingInPfilesIsNotNestedAndAnyNameIsRecordedSafely() {
    FrmFF form(f_->context);
    const std::string chosen = (f_->folder / "My \"best\", studies" / "PFILES").string();
    std::filesystem::create_directories(chosen);
    // Any other title gets an empty path, so a wrong title shows up below as a marker that was
    // never recorded.
    form.setFolderPicker([&](QWidget*, const QString& title) {
      return title == QStringLiteral("Επιλέξτε ένα Folder") ? QString::fromStdString(chosen) : QString();
    });
    Child<QPushButton>(&form, "Cmd_NewFolder")->click();
    Child<QPushButton>(&form, "Cmd_Go")->click();
    QCOMPARE(ReadStudyFolderMarker(f_->state()), std::optional<std::string>(chosen + "/"));
    QVERIFY(std::filesystem::is_directory(chosen + "/Ascii"));
    QVERIFY(!std::filesystem::exists(chosen + "/PFILES"));
  }

  void aFolderThatCannotStandKeepsTheMarkerAndTheForm() {
    QCOMPARE(WriteStudyFolderMarker(f_->state(), "/kept/PFILES/"), FileStatus::Ok);
    const std::string before = f_->folder.ReadBytes("~vora.ffl");
    // An ordinary file in the folder's place; the other two entries are a path under /proc, where
    // no folder can be made, and one whose parents do not exist.
    f_->folder.WriteBytes("plain", "");
    for (const QString& entry : {QString::fromStdString((f_->folder / "plain").string()), QStringLiteral("/proc/x"),
                                 QStringLiteral("no/such/parent")}) {
      FrmFF form(f_->context);
      form.show();
      Child<QCheckBox>(&form, "Check1")->setChecked(true);
      auto* typed = Child<QLineEdit>(&form, "Txt_NewFolder");
      typed->setText(entry);
      // The presenter outlives each form, so the last round's message has to go before the titles
      // are compared.
      f_->presenter.shown.clear();
      Child<QPushButton>(&form, "Cmd_Go")->click();
      QCOMPARE(f_->titles(), std::vector<std::string>{"Π Ρ Ο Σ Ο Χ Η"});
      QCOMPARE(f_->presenter.shown[0].text,
               std::string("Το Folder, που καταγράψατε, ΔΕΝ δημιουργήθηκε, διότι περιλαμβάνει μη αποδεκτούς χαρακτήρες\r"));
      QVERIFY(form.isVisible());
      // The refused entry stays in the box wholly selected, so typing replaces it.
      QCOMPARE(typed->selectedText(), entry);
      QCOMPARE(f_->folder.ReadBytes("~vora.ffl"), before);
    }
    // Missing parents are not created on the way to a refusal.
    QVERIFY(!std::filesystem::exists(f_->folder / "no"));
  }

  void aBlankOrCancelledChoiceDoesNothing() {
    FrmFF form(f_->context);
    // A null string stands for a cancelled picker.
    form.setFolderPicker([](QWidget*, const QString&) { return QString(); });
    form.show();
    Child<QPushButton>(&form, "Cmd_NewFolder")->click();
    Child<QPushButton>(&form, "Cmd_Go")->click();
    QVERIFY(form.isVisible());
    QVERIFY(f_->presenter.shown.empty());
    QVERIFY(!std::filesystem::exists(f_->folder / "~vora.ffl"));
  }

  void versionBoxShowsTheVersionEveryTimeItOpens() {
    for (int opening = 0; opening < 2; ++opening) {
      // Made without a parent and never deleted here; the QPointer turns null once the box has
      // deleted itself.
      QPointer<FrmVers> box = new FrmVers(f_->context);
      box->show();
      auto* text = Child<QPlainTextEdit>(box, "Text1");
      QCOMPARE(text->toPlainText(), QStringLiteral("< Version 2025.02.12 >\n"));
      QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(2, 2));
      QCOMPARE(text->toPlainText(), GetWindowsName());
      Child<QPushButton>(box, "SSCommand1")->click();
      QTRY_VERIFY(box.isNull());  // released on close
    }
  }

  void editorChooserOpensOnNotePadAndLeavesItsAnswer() {
    {
      FrmEditor chooser(f_->context);
      QCOMPARE(chooser.windowTitle(), QStringLiteral("Άνοιγμα Αρχείου με το NotePad ή το WordPad"));
      QVERIFY(Child<QRadioButton>(&chooser, "Opt1")->isChecked());
      Child<QPushButton>(&chooser, "CmdOK")->click();
      QCOMPARE(f_->state().Answer, std::string("NotePad"));
    }
    {
      FrmEditor chooser(f_->context);
      Child<QRadioButton>(&chooser, "Opt2")->setChecked(true);
      Child<QPushButton>(&chooser, "CmdOK")->click();
      QCOMPARE(f_->state().Answer, std::string("WordPad"));
    }
  }

  void aTextReportOpensInTheChosenViewerOnlyAfterOk() {
    std::vector<std::pair<std::string, QString>> started;
    // Records the call instead of starting a viewer, and returns true as if it had started.
    auto launcher = [&started](const std::string& choice, const QString& file) {
      started.emplace_back(choice, file);
      return true;
    };
    const QString report = f_->path("SectionsFlows.txt");
    // A leftover answer must be cleared on opening, or it could pass for this chooser's choice.
    f_->state().Answer = "stale";
    QPointer<FrmEditor> chooser = FrmEditor::OpenTextReport(f_->context, report, nullptr, launcher);
    QCOMPARE(f_->state().Answer, std::string());
    QVERIFY(chooser->isVisible());
    Child<QRadioButton>(chooser, "Opt2")->setChecked(true);
    Child<QPushButton>(chooser, "CmdOK")->click();
    QCOMPARE(started.size(), size_t(1));
    QCOMPARE(started[0].first, std::string("WordPad"));
    QCOMPARE(started[0].second, report);
    QCOMPARE(f_->state().Answer, std::string());
    QTRY_VERIFY(chooser.isNull());

    chooser = FrmEditor::OpenTextReport(f_->context, report, nullptr, launcher);
    chooser->reject();  // closed without OK
    // Still the one launch from the first chooser.
    QCOMPARE(started.size(), size_t(1));
    QCOMPARE(f_->state().Answer, std::string());
  }
};

QTEST_MAIN(SetupDialogsTest)
#include "setup_dialogs_test.moc"
