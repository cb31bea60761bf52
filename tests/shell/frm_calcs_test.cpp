// The method dialog.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/app_context.h"
#include "shell/FrmCalcs.h"

using namespace flumen;

// Exercises the dialog that picks one of two calculation methods, with an AppContext of its own
// for each window so that no state carries over. Two tests build the form directly and find its
// children by object name. The other two go through ChooseMethod, which returns when the modal
// dialog ends; a zero timer queued beforehand therefore acts on the dialog from inside its event
// loop.
class FrmCalcsTest : public QObject {
  Q_OBJECT

  static QRadioButton* Option(FrmCalcs& form, const char* name) {
    return form.findChild<QRadioButton*>(QString::fromLatin1(name));
  }

 private slots:
  void showsItsTextsWithMethodAChosenAndTheCaptionOfTheSystemKind() {
    AppContext context;
    context.state.IsOpenSystem = true;
    FrmCalcs open(context);
    QCOMPARE(open.windowTitle(), QStringLiteral("... < ΑΝΟΙΚΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ ..."));
    QCOMPARE(open.findChild<QGroupBox*>(QStringLiteral("FramCalcs"))->title(),
             QStringLiteral(" ΤΡΟΠΟΣ ΥΠΟΛΟΓΙΣΜΟΥ ΣΩΛΗΝΩΝ "));
    QCOMPARE(Option(open, "SSOption1")->text(),
             QStringLiteral("1ος Τρόπος : Κλασσικός Τρόπος, με βάση αποκλειστικά και μόνον  την Παροχή"));
    QCOMPARE(Option(open, "SSOption2")->text(),
             QStringLiteral("2ος Τρόπος : με βάση την Παροχή, αλλά και την Διαθέσιμη Πίεση στην Αρχή του Τμήματος"));
    QVERIFY(Option(open, "SSOption1")->isChecked());
    auto* wait = open.findChild<QLabel*>(QStringLiteral("LblWait"));
    QCOMPARE(wait->text(), QStringLiteral(" ... Παρακαλώ, Περιμένετε ..."));
    QVERIFY(wait->isHidden());

    AppContext closedContext;
    closedContext.state.IsClosedSystem = true;
    FrmCalcs closed(closedContext);
    QCOMPARE(closed.windowTitle(), QStringLiteral("... < ΚΛΕΙΣΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ ..."));
  }

  void acceptingRecordsTheChosenMethodAndLeavesTheStatus() {
    struct Case {
      const char* option;
      bool simpleMethod;
    };
    for (Case c : {Case{"SSOption1", true}, Case{"SSOption2", false}}) {
      AppContext context;
      context.state.IsOpenSystem = true;
      // Starts at the opposite of the expected method, so the check passes only if acceptance
      // wrote the value: for SSOption2 it starts true and must end false.
      context.state.SimpleMethod = !c.simpleMethod;
      // An arbitrary nonzero mark: acceptance that reset the status to 0 or left the closed code
      // would show.
      context.state.StatusCode = 7;
      QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmCalcs*>(QApplication::activeModalWidget());
        QVERIFY(form);
        Option(*form, c.option)->setChecked(true);
        form->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
      });
      QVERIFY(FrmCalcs::ChooseMethod(context));
      QCOMPARE(context.state.SimpleMethod, c.simpleMethod);
      QCOMPARE(context.state.StatusCode, 7);
    }
  }

  void closingWithoutAChoiceLeavesStatusMinus12AndTheMethodAsItWas() {
    AppContext context;
    context.state.IsOpenSystem = true;
    // False is what SSOption2 records, so a close that wrongly stored the first option would turn
    // it true.
    context.state.SimpleMethod = false;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QVERIFY(!FrmCalcs::ChooseMethod(context));
    QCOMPARE(context.state.StatusCode, status::kMethodClosed);
    QVERIFY(!context.state.SimpleMethod);
  }

  void theAcceptButtonDoesNothingWithNeitherOptionSelected() {
    AppContext context;
    context.state.IsOpenSystem = true;
    FrmCalcs form(context);
    form.show();
    auto* first = Option(form, "SSOption1");
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the exclusivity goes
    // first; otherwise the next line would change nothing.
    first->setAutoExclusive(false);
    first->setChecked(false);
    form.findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
    QVERIFY(form.isVisible());
    QCOMPARE(context.state.StatusCode, 0);
  }
};

QTEST_MAIN(FrmCalcsTest)
#include "frm_calcs_test.moc"
