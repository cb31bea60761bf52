// Tubolex's dialogs, opened by their buttons as a user opens them, stay in front of the editor on
// a desktop with a stacking window manager and come up as the active window.
#include "front_window.h"
#include "tubolex_fixture.h"

using namespace flumen;
using namespace flumen::testing;

class TubolexWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void everyDialogOpensInFrontOfTheEditor_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"FrmNewMat", "FrmChangeName", "FrmXL_RW", "FrmQ1"}) QTest::newRow(window) << window;
  }

  void everyDialogOpensInFrontOfTheEditor() {
    QFETCH(QString, window);
    TubolexFixture t;
    t.WriteKind(1, "Κ", 3);
    FrmTube* form = t.Start();
    t.ChooseKind(1);
    // The question on a changed entry closes by its own buttons only.
    FrontCheck check(window, QStringLiteral("FrmTube"), [window](QWidget* w) {
      if (window == "FrmQ1") TubolexFixture::Button(w, "CmdIgnore")->click();
      else w->close();
    });
    if (window == "FrmNewMat") form->CmdNewMaterial->click();
    if (window == "FrmChangeName") form->CmdChangeName->click();
    if (window == "FrmXL_RW") form->CmdMakeXL->click();
    if (window == "FrmQ1") {
      form->Text4->setText(QStringLiteral("99"));  // an edit of the entry shown: the store asks
      form->CmdNext->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(check.done(), kActivationWaitMs * 2);
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
    QVERIFY(check.active());
  }
};

QTEST_MAIN(TubolexWindowsTest)
#include "tubolex_windows_test.moc"
