// Qt services: the program folder, the message box presenter, pauses and the pipe-kind model.
#include <QApplication>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <clocale>

#include "common/ui/pipe_library_model.h"
#include "common/ui/program_folder.h"
#include "common/ui/qt_presenter.h"
#include "common/ui/system_services.h"
#include "common/ui/wait.h"

using namespace flumen;

// The tests of message boxes share one pattern. Show blocks until its box is closed, so a zero
// timer is set first; it fires inside the box's own event loop, finds the box as the active modal
// widget, reads what it needs and closes it. Without that click or key the test would hang in
// Show. Values read there go to locals and are compared after Show has returned.
class UiServicesTest : public QObject {
  Q_OBJECT
 private slots:
  void namedFolderMustBeAWritableFolder() {
    QTemporaryDir dir;
    // The list is the command line with the program's name first; the second argument stands for
    // the environment's value, used below when the command line names no folder.
    ProgramFolderChoice ok = ResolveProgramFolder({"flumen", dir.path()}, QString());
    QCOMPARE(ok.path, QDir(dir.path()).absolutePath());
    QVERIFY(ok.error.isEmpty());

    ProgramFolderChoice fromEnv = ResolveProgramFolder({"flumen"}, dir.path());
    QCOMPARE(fromEnv.path, QDir(dir.path()).absolutePath());

    ProgramFolderChoice missing = ResolveProgramFolder({"flumen", dir.filePath("nope")}, QString());
    QVERIFY(missing.path.isEmpty());
    QVERIFY(missing.error.contains(QStringLiteral("ΔΕΝ υπάρχει")));

    // A path that exists but is a plain file must be refused as well, so a check for existence
    // alone would not do.
    QFile file(dir.filePath("plain"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(ResolveProgramFolder({"flumen", dir.filePath("plain")}, QString()).path.isEmpty());
  }

  void seedingCopiesShippedFilesOnceAndNeverOverwrites() {
    QTemporaryDir data, home;
    auto write = [](const QString& path, const QByteArray& bytes) {
      QFile f(path);
      // A failed QVERIFY returns from the lambda only, not from the test. The file is closed, and
      // its bytes written out, when f goes out of scope, before the seeding reads it.
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    write(data.filePath("0001.ftb"), "shipped");
    write(data.filePath("Liquids.dat"), "shipped");
    // Put there before the first seeding, so a copy that overwrites would show as "shipped".
    write(home.filePath("Liquids.dat"), "mine");
    QVERIFY(SeedProgramFolder(home.path(), data.path()));
    auto read = [](const QString& path) {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    };
    QCOMPARE(read(home.filePath("0001.ftb")), QByteArray("shipped"));
    QCOMPARE(read(home.filePath("Liquids.dat")), QByteArray("mine"));
    // A library the user removed later does not come back.
    QVERIFY(QFile::remove(home.filePath("0001.ftb")));
    QVERIFY(SeedProgramFolder(home.path(), data.path()));
    // The shipped copy still lies in the data folder, so a file's absence from the program folder
    // must not be reason enough to copy it again.
    QVERIFY(!QFile::exists(home.filePath("0001.ftb")));
  }

  void theShippedDataFolderIsFound() {
    QVERIFY(QFile::exists(ShippedDataFolder() + QStringLiteral("/0001.ftb")));
    QVERIFY(QFile::exists(ShippedDataFolder() + QStringLiteral("/Liquids.dat")));
  }

  void presenterShowsTheSpecifiedBox() {
    QtPresenter presenter;
    MessageBoxSpec message;
    message.title = " !! ΠΡΟΣΟΧΗ !! ";
    message.text = "γραμμή 1\rγραμμή 2\r";
    // 547 is 512 + 35; the Escape test below uses 35 alone, the same buttons without the changed
    // default.
    message.style = 547;  // Yes/No/Cancel, question, Cancel the default
    QString seenTitle, seenText;
    bool cancelIsDefault = false;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seenTitle = box->windowTitle();
      seenText = box->text();
      buttons = box->buttons().size();
      cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
      box->button(QMessageBox::No)->click();
    });
    QCOMPARE(presenter.Show(message), MessageReply::No);
    QCOMPARE(seenTitle, QStringLiteral(" !! ΠΡΟΣΟΧΗ !! "));
    // Each "\r" becomes a line break and the one at the end is dropped, while the title keeps its
    // outer blanks.
    QCOMPARE(seenText, QStringLiteral("γραμμή 1\nγραμμή 2"));
    QCOMPARE(buttons, 3);
    QVERIFY(cancelIsDefault);
  }

  // The winter save question: two padded lines, each one line on screen.
  void eachLineOfABoxStaysOneLine() {
    QtPresenter presenter;
    MessageBoxSpec message;
    message.text = "        !! Αν ΔΕΝ σώσετε τα Δεδομένα για τον Χειμώνα, αυτά θα χαθούν !!       \r"
                   "                          Θέλετε να < σωθούν > τα Δεδομένα ??                 \r";
    message.style = 36;
    int lines = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      // The name Qt itself gives to the label that holds a message box's text.
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label);
      // The height the text needs at the label's present width, in whole lines; the division drops
      // leftover pixels. A wrapped line would make it 3 or more.
      lines = label->heightForWidth(label->width()) / QFontMetrics(label->font()).lineSpacing();
      box->button(QMessageBox::No)->click();
    });
    QCOMPARE(presenter.Show(message), MessageReply::No);
    QCOMPARE(lines, 2);
  }

  void escapeOnAYesNoCancelBoxIsCancel() {
    QtPresenter presenter;
    MessageBoxSpec message;
    message.style = 35;
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape must come back as Cancel, not as No, so that leaving the box is not taken for an
    // answer.
    QCOMPARE(presenter.Show(message), MessageReply::Cancel);
  }

  void waitRunsEventsMeanwhile() {
    bool fired = false;
    // Due after 10 ms, well within the pause of 100 ms, but it can fire only if the pause keeps
    // the event loop running.
    QTimer::singleShot(10, [&] { fired = true; });
    WaitSeconds(0.1);
    QVERIFY(fired);
    WaitSeconds(0);  // a zero pause still yields
  }

  void pipeModelMapsRowsToFileNumbers() {
    PipeLibraryListing listing;
    listing.items.push_back({1, "A", "0001.ftb", " 0001. A "});
    // Number 4 sits in row 1, so row and file number differ and a mix-up of the two would show.
    listing.items.push_back({4, "B", "0004.ftb", " 0004. B "});
    PipeLibraryModel model;
    model.setListing(listing);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1)).toString(), QStringLiteral(" 0004. B "));
    QCOMPARE(model.data(model.index(1), PipeLibraryModel::NumberRole).toInt(), 4);
    QCOMPARE(model.rowOfNumber(4), 1);
    // An unknown number gives row -1, and a row past the end gives number 0.
    QCOMPARE(model.rowOfNumber(2), -1);
    QCOMPARE(model.numberAt(0), 1);
    QCOMPARE(model.numberAt(5), 0);
  }

  void localeSampleHasItsShape() {
    QString sample = FormattedLocaleSample();
    QVERIFY(sample.startsWith(QLatin1Char('2')));
    QVERIFY(sample.endsWith(QLatin1Char('0')));
    StudyState state;
    DetectLocaleSeparators(state);
    QVERIFY(state.DecimalChar == '.' || state.DecimalChar == ',');
    // With equal separators a text such as "1,5" could not be read in one way only.
    QVERIFY(state.DecimalChar != state.ThousandsChar);
  }

  // The programs put the C library's numbers back to "C" after QApplication has taken them from
  // the desktop; the separators are still learnt from the desktop (a Greek one gives ",").
  void standardCNumbersLeaveTheDesktopsSeparators() {
    KeepStandardCNumbers();
    QCOMPARE(std::localeconv()->decimal_point, ".");
    StudyState state;
    DetectLocaleSeparators(state);
    // The C library now says "."; on a desktop that writes "," the two differ, which proves that
    // the separator was taken from the system's locale.
    QCOMPARE(QChar(state.DecimalChar), QLocale::system().decimalPoint().at(0));
    // Elsewhere the result depends on the machine, so the fixed value is checked only when LC_ALL
    // names the Greek locale.
    if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("el_GR"))) QCOMPARE(state.DecimalChar, int(','));
  }
};

QTEST_MAIN(UiServicesTest)
#include "ui_services_test.moc"
