// The error-list window.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/app_context.h"
#include "shell/FrmError.h"
#include "test_support.h"

using namespace flumen;

// Checks the window that lists naming errors, read from ERRORS.TMP in a temporary work folder. The
// state comes from that folder, so the file must be written before the form is built. Texts are
// compared through children found by object name, and the last test follows the window's lifetime
// from ShowErrors to its deletion.
class FrmErrorTest : public QObject {
  Q_OBJECT
 private slots:
  void listsEveryLineWholeWithItsFixedTexts() {
    testing::TempFolder dir;
    AppContext context;
    context.state = dir.State();
    context.state.IsOpenSystem = true;
    // Two lines are quoted and one is not: the list shows the first two without their quotes, and
    // the commas inside the second and third must not split them, so three lines give three items.
    dir.WriteBytes("ERRORS.TMP",
                   "\"Το Τμήμα 5 και το Τμήμα 2 έχουν το ίδιο όνομα !!\"\n"
                   "\"Τα Τμήματα 1 και 2 έχουν, ΧΩΡΙΣ ΛΟΓΟ, διαφορετικό όνομα...\"\n"
                   "Γραμμή 3, στήλη 1: κενό\n");
    FrmError form(context);
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("ΣΦΑΛΜΑΤΑ ΚΑΤΑΧΩΡΗΣΕΩΝ ΤΜΗΜΑΤΩΝ"));
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("TxtSystem"))->text(),
             QStringLiteral("< ΑΝΟΙΚΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("... Πρέπει να ελέγξετε τις Ονομασίες των Τμημάτων ..."));
    auto* list = form.findChild<QListWidget*>(QStringLiteral("LstError"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Το Τμήμα 5 και το Τμήμα 2 έχουν το ίδιο όνομα !!"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Τα Τμήματα 1 και 2 έχουν, ΧΩΡΙΣ ΛΟΓΟ, διαφορετικό όνομα..."));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Γραμμή 3, στήλη 1: κενό"));
  }

  void aClosedStudyWithoutListShowsAnEmptyList() {
    testing::TempFolder dir;
    AppContext context;
    context.state = dir.State();
    // No ERRORS.TMP is written here; the form must still open, with no items.
    context.state.IsClosedSystem = true;
    FrmError form(context);
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("TxtSystem"))->text(),
             QStringLiteral("< ΚΛΕΙΣΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
    QCOMPARE(form.findChild<QListWidget*>(QStringLiteral("LstError"))->count(), 0);
  }

  void theButtonAndTheMenuCommandCloseTheWindow() {
    testing::TempFolder dir;
    AppContext context;
    context.state = dir.State();
    // QPointer turns null when the window is destroyed, so the test proves that closing deletes it
    // rather than hides it. The deletion may come after the click returns, hence the waiting
    // check.
    QPointer<FrmError> byButton = FrmError::ShowErrors(context);
    QVERIFY(QTest::qWaitForWindowExposed(byButton));
    byButton->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
    QTRY_VERIFY(byButton.isNull());

    QPointer<FrmError> byMenu = FrmError::ShowErrors(context);
    auto* close = byMenu->findChild<QAction*>(QStringLiteral("mnuActs_Close"));
    QCOMPARE(close->text(), QStringLiteral("Κλείσιμο Φόρμας"));
    close->trigger();
    QTRY_VERIFY(byMenu.isNull());
  }
};

QTEST_MAIN(FrmErrorTest)
#include "frm_error_test.moc"
