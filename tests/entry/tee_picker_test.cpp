// The twenty tee and cross cases through the picker's buttons, its menus and the section
// editor's quick keys on a Latin and a Greek layout; the picker's life beside the editor.
#include <QAction>
#include <QMenu>
#include <QScreen>

#include "entry_fixture.h"

using namespace flumen;
using flumen::testing::EntryStudy;

namespace {

// Each case: the branch, straight-passage, counter-flow and junction tees it adds.
struct TeeRow {
  char letter;
  int added[4];
};
const TeeRow kCases[] = {
    {'A', {0, 1, 0, 0}}, {'B', {0, 0, 0, 0}}, {'C', {1, 0, 0, 0}}, {'D', {0, 0, 0, 1}}, {'E', {0, 0, 0, 1}},
    {'F', {0, 0, 0, 0}}, {'G', {0, 0, 1, 0}}, {'H', {0, 0, 1, 0}}, {'I', {0, 0, 0, 0}}, {'J', {0, 1, 0, 0}},
    {'K', {0, 1, 0, 0}}, {'L', {1, 0, 0, 0}}, {'M', {0, 2, 0, 0}}, {'N', {1, 0, 0, 0}}, {'O', {0, 0, 0, 0}},
    {'P', {1, 0, 0, 0}}, {'Q', {1, 0, 0, 1}}, {'R', {0, 2, 0, 0}}, {'S', {1, 0, 0, 1}}, {'T', {0, 0, 0, 0}},
};

// The Greek capital on the key of each letter; the Q key carries the colon.
const char16_t kGreek[] = u"ΑΒΨΔΕΦΓΗΙΞΚΛΜΝΟΠ:ΡΣΤ";
constexpr quint32 kX11KeyCodeQ = 24;

enum class Route { Button, Menu, LatinKey, GreekKey };

}  // namespace

class TeePickerTest : public QObject {
  Q_OBJECT
 private slots:
  void everyCaseAddsItsTeesByEveryRoute() {
    EntryStudy f(true);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    form->Cmd_Tau->click();
    FrmTauCross* picker = f.entry().teePicker();
    QVERIFY(picker);
    NumericLineEdit* boxes[] = {form->Txt11, form->Txt12, form->Txt13, form->Txt14};
    const QString start[] = {QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("abc")};
    const int startCount[] = {1, 2, 0, 0};
    for (Route route : {Route::Button, Route::Menu, Route::LatinKey, Route::GreekKey}) {
      for (size_t k = 0; k < std::size(kCases); ++k) {
        const TeeRow& c = kCases[k];
        const QString trace = QStringLiteral("case %1, route %2").arg(QLatin1Char(c.letter)).arg(int(route));
        for (int b = 0; b < 4; ++b) boxes[b]->setText(start[b]);
        form->Txt2->setFocus();
        // A case pressed in the picker finds the picker the active window, as a click leaves it.
        QWidget* pressedIn = route == Route::Button || route == Route::Menu ? static_cast<QWidget*>(picker) : form;
        pressedIn->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pressedIn));
        switch (route) {
          case Route::Button: picker->CaseButton(c.letter)->click(); break;
          case Route::Menu: picker->CaseItem(c.letter)->trigger(); break;
          case Route::LatinKey: f.Key(Qt::Key_A + (c.letter - 'A'), Qt::ShiftModifier); break;
          case Route::GreekKey: {
            const QChar greek(kGreek[k]);
            f.TextKey(greek == QLatin1Char(':') ? int(Qt::Key_Colon) : int(greek.unicode()), QString(greek),
                      Qt::ShiftModifier, greek == QLatin1Char(':') ? kX11KeyCodeQ : 0);
            break;
          }
        }
        for (int b = 0; b < 4; ++b) {
          // A count not named stays as it was; one named reads its text as a number first.
          const QString expected = c.added[b] ? QString::number(startCount[b] + c.added[b]) : start[b];
          QVERIFY2(boxes[b]->text() == expected, qPrintable(trace + QStringLiteral(" box %1").arg(b)));
        }
        // The numbers typed next go to the check valves.
        QTRY_VERIFY2(QApplication::activeWindow() == form, qPrintable(trace));
        QVERIFY2(QApplication::focusWidget() == form->Txt15, qPrintable(trace));
      }
    }
    // The picker's menus list the cases in order.
    QCOMPARE(picker->mnuTau->actions().size(), 12);
    QCOMPARE(picker->mnuTau->actions().first()->text(), QStringLiteral("Επιλογή < A >"));
    QCOMPARE(picker->mnuCross->actions().last()->text(), QStringLiteral("Επιλογή < T >"));
  }

  void aCountPastTheSixteenBitFieldIsRefused() {
    EntryStudy f(true);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    form->Txt12->setText(QStringLiteral("32766"));
    form->ApplyTeeCase('M');
    QCOMPARE(form->Txt12->text(), QStringLiteral("32766"));
    QVERIFY(f.Titles().back().contains(QStringLiteral("ΠΡΟΣΟΧΗ")));
    form->ApplyTeeCase('A');
    QCOMPARE(form->Txt12->text(), QStringLiteral("32767"));
  }

  void onePickerBesideTheEditorUntilItCloses() {
    EntryStudy f(true);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    form->Cmd_Tau->click();
    FrmTauCross* picker = f.entry().teePicker();
    QVERIFY(picker);
    form->Cmd_Tau->click();
    QCOMPARE(f.entry().teePicker(), picker);
    QCOMPARE(QApplication::topLevelWidgets().count(picker), 1);
    QVERIFY(form->TxtProgram->isVisibleTo(form));
    QVERIFY(!form->TxtWait->isVisibleTo(form));
    // Side by side, the editor right of the picker, as far as the screen allows.
    const QRect screen = picker->screen()->availableGeometry();
    const QRect editor = form->frameGeometry();
    QVERIFY(picker->frameGeometry().left() >= screen.left());
    if (picker->frameGeometry().width() + editor.width() <= screen.width())
      QVERIFY(qAbs(editor.left() - picker->frameGeometry().right() - 1) <= 2);
    else
      QVERIFY(editor.right() <= screen.right() + 2);
    // The window's own close box does what the close button does; the editor takes the keys.
    picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker));
    picker->close();
    QTRY_VERIFY(!f.entry().teePicker());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Txt15));
    form->Cmd_Tau->click();
    picker = f.entry().teePicker();
    QVERIFY(picker);
    picker->mnuClose_Close->trigger();
    QTRY_VERIFY(!f.entry().teePicker());
    // Closing the editor closes its picker.
    form->Cmd_Tau->click();
    QVERIFY(f.entry().teePicker());
    f.entry().UnloadDataForm();
    QTRY_VERIFY(!f.entry().teePicker());
  }

  void cmdNoTauClearsTheFourTees() {
    EntryStudy f(true);
    FrmData* form = f.OpenSections();
    QVERIFY(form);
    for (NumericLineEdit* box : {form->Txt11, form->Txt12, form->Txt13, form->Txt14, form->Txt15})
      box->setText(QStringLiteral("3"));
    form->CmdNoTau->click();
    for (NumericLineEdit* box : {form->Txt11, form->Txt12, form->Txt13, form->Txt14})
      QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(form->Txt15->text(), QStringLiteral("3"));
  }
};

QTEST_MAIN(TeePickerTest)
#include "tee_picker_test.moc"
