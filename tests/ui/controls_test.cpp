// Controls shared by the forms: the block progress bar, the numeric box and the outside viewers.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "common/study_state.h"
#include "common/ui/DLOpbar.h"
#include "common/ui/control_builder.h"
#include "common/ui/numeric_line_edit.h"
#include "common/ui/viewer_launch.h"

using namespace flumen;

// Drives the controls much as a user would and reads back their state: key clicks, pasted text and
// focus changes go in, then text, focus, signal counts and painted pixels are compared. QtTest
// runs each private slot as a test of its own, except initTestCase, which fills the shared greek_
// separators first, and progressBarGeometry_data, which feeds its rows to progressBarGeometry.
// Tests that need an English desktop build a StudyState locally, so greek_ keeps its values
// throughout. The viewer tests have no widgets: one compares the command built from an
// environment, the other starts a real script and reads the arguments it received.
class ControlsTest : public QObject {
  Q_OBJECT
 private:
  LocaleSeparators greek_;  // no study: the pipe-library editor uses the controls the same way

 private slots:
  void initTestCase() {
    greek_.DecimalChar = ',';
    greek_.ThousandsChar = '.';
  }

  // One row per case: the bar's size and bounds, then the block count, the slide's width in pixels
  // and the whole value held. Blocks are as wide as the bar is high, so 3000 by 300 has room for
  // 10, and 5 out of 0 to 10 fills 5 blocks, or 1500 pixels.
  void progressBarGeometry_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("slide");
    QTest::addColumn<int>("held");
    QTest::newRow("half") << 3000 << 300 << 0.0 << 10.0 << 5.0 << 5 << 1500 << 5;
    QTest::newRow("full") << 3000 << 300 << 0.0 << 10.0 << 10.0 << 10 << 3000 << 10;
    QTest::newRow("above max") << 3000 << 300 << 0.0 << 10.0 << 25.0 << 10 << 3000 << 10;
    QTest::newRow("empty") << 3000 << 300 << 0.0 << 10.0 << 0.0 << 0 << 0 << 0;
    QTest::newRow("fraction rounds down") << 3000 << 300 << 0.0 << 10.0 << 4.6 << 4 << 1200 << 4;
    QTest::newRow("negative value") << 3000 << 300 << 0.0 << 10.0 << -7.0 << 0 << 0 << 0;
    QTest::newRow("max 0") << 3000 << 300 << 0.0 << 0.0 << 5.0 << 0 << 0 << 0;
    // The fill is measured from the lower bound: (7 - 2) / (12 - 2) is half, so 5 blocks, while
    // the value held stays 7 and not the distance from the bound.
    QTest::newRow("from min") << 3000 << 300 << 2.0 << 12.0 << 7.0 << 5 << 1500 << 7;
    QTest::newRow("below min") << 3000 << 300 << 2.0 << 12.0 << 1.0 << 0 << 0 << 2;
    // With the bounds crossed, the upper one wins: the value is held at 3 and nothing is drawn.
    QTest::newRow("min above max") << 3000 << 300 << 8.0 << 3.0 << 5.0 << 0 << 0 << 3;
    // A full bar of 250 by 100 has room for 2.5 blocks, which rounds to the even 2, so the slide
    // stops at 200. In the next row 3.6 rounds to 4 blocks, whose 400 pixels are cut to the bar's
    // 360.
    QTest::newRow("halves to even") << 250 << 100 << 0.0 << 1.0 << 1.0 << 2 << 200 << 1;
    QTest::newRow("last block cut at the edge") << 360 << 100 << 0.0 << 1.0 << 1.0 << 4 << 360 << 1;
    QTest::newRow("wider than 255 blocks") << 3000 << 10 << 0.0 << 1.0 << 1.0 << 300 << 3000 << 1;
    QTest::newRow("no height") << 3000 << 0 << 0.0 << 10.0 << 5.0 << 0 << 0 << 5;
    // A bound too large for an int is held at INT_MAX instead of being converted, since converting
    // a double outside the int's range is undefined in C++.
    QTest::newRow("huge bounds") << 3000 << 300 << 0.0 << 1e300 << 1e300 << 10 << 3000 << INT_MAX;
  }

  void progressBarGeometry() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    DLOpbar bar;
    bar.resize(width, height);
    bar.setMin(min);
    bar.setMax(max);
    // The value goes in last, so that it meets the row's own bounds and not those of a new bar.
    bar.setValue(value);
    QTEST(bar.blockCount(), "blocks");
    QTEST(bar.slideWidth(), "slide");
    QTEST(bar.Value(), "held");
    QList<int> lines = bar.blockLines();
    // A line stands at the start of every block, a cut one included, hence the division rounded
    // up: a slide of 360 with height 100 gives (360 + 99) / 100 = 4 lines, at 0, 100, 200 and 300.
    // A bar without height would divide by zero here.
    if (height > 0) {
      QCOMPARE(lines.size(), (bar.slideWidth() + height - 1) / height);
      for (int i = 0; i < lines.size(); ++i) QCOMPARE(lines[i], i * height);
    }
  }

  void progressBarBoundsAreWholeMagnitudesAndTheBarIsPainted() {
    DLOpbar bar;
    // Bounds lose their sign and then their fraction: -3 is held as 3 and 7.9 as 7. A NaN becomes
    // 0.
    bar.setMin(-3);
    bar.setMax(7.9);
    QCOMPARE(bar.Min(), 3);
    QCOMPARE(bar.Max(), 7);
    QCOMPARE(bar.BarKind(), 3);
    bar.setMin(std::nan(""));
    QCOMPARE(bar.Min(), 0);

    // Blocks are 30 pixels wide here, so the value 5 of 10 fills 150 of the 300 pixels. Pixel 15
    // lies inside the first block, between two lines, and pixel 200 beyond the fill, where the
    // window's colour must show.
    bar.resize(300, 30);
    bar.setMin(0);
    bar.setMax(10);
    bar.show();
    bar.setValue(5);
    QImage image = bar.grab().toImage();
    QCOMPARE(QColor(image.pixel(0, 15)), QColor(Qt::black));   // line at the start of block 1
    QCOMPARE(QColor(image.pixel(30, 15)), QColor(Qt::black));  // and of block 2
    QCOMPARE(QColor(image.pixel(15, 15)), bar.palette().color(QPalette::HighlightedText));
    QCOMPARE(QColor(image.pixel(200, 15)), bar.palette().color(QPalette::Window));
  }

  void numericBoxTakesOnlyItsCharacters() {
    NumericLineEdit decimal(greek_, NumericLineEdit::DecimalChar | NumericLineEdit::MinusSign);
    QSignalSpy refused(&decimal, &NumericLineEdit::keyRefused);
    // Either decimal key: the keypad's "." shows the desktop's "," once the number is entered.
    QTest::keyClicks(&decimal, "-12a.5 e+");
    QCOMPARE(decimal.text(), QStringLiteral("-12.5"));
    QCOMPARE(refused.count(), 4);  // a blank e +
    QTest::keyClick(&decimal, Qt::Key_Return);
    QCOMPARE(decimal.text(), QStringLiteral("-12,5"));
    // The cursor is put at the end first, so that Backspace takes the 5 wherever Return left the
    // cursor.
    QTest::keyClick(&decimal, Qt::Key_End);
    QTest::keyClick(&decimal, Qt::Key_Backspace);
    QCOMPARE(decimal.text(), QStringLiteral("-12,"));
    QTest::keyClick(&decimal, Qt::Key_A, Qt::ControlModifier);  // shortcuts still work
    QCOMPARE(decimal.selectedText(), QStringLiteral("-12,"));

    // Without the DecimalChar flag both separators are refused one by one while the digits around
    // them go in, so "-6,.5" leaves "-65".
    NumericLineEdit whole(greek_, NumericLineEdit::MinusSign);
    QTest::keyClicks(&whole, "-6,.5");
    QCOMPARE(whole.text(), QStringLiteral("-65"));

    StudyState english;
    english.DecimalChar = '.';
    english.ThousandsChar = ',';
    NumericLineEdit point(english, NumericLineEdit::DecimalChar);
    // The minus is dropped because this box lacks the MinusSign flag. The comma stays as typed
    // until Return turns it into this desktop's point.
    QTest::keyClicks(&point, "1,5-");
    QCOMPARE(point.text(), QStringLiteral("1,5"));
    QTest::keyClick(&point, Qt::Key_Return);
    QCOMPARE(point.text(), QStringLiteral("1.5"));
    // A value the form showed grouped is edited without its grouping; a typed "1.815" is kept.
    for (auto [shown, edited] : {std::pair{"1,815.5", "1815.5"}, std::pair{"1.815", "1.815"}}) {
      QWidget holder;
      auto* box = new NumericLineEdit(english, NumericLineEdit::DecimalChar, &holder);
      auto* other = new QLineEdit(&holder);
      // The other box takes the focus first, so that the later setFocus is a real change of focus.
      // The window must also be active, or the box gets no focus event and its text is never
      // edited.
      other->setFocus();
      holder.show();
      QVERIFY(QTest::qWaitForWindowActive(&holder));
      box->setText(QString::fromLatin1(shown));
      box->setFocus();
      QCOMPARE(box->text(), QString::fromLatin1(edited));
    }
  }

  void numericBoxRefusesPastedText() {
    NumericLineEdit decimal(greek_, NumericLineEdit::DecimalChar);
    // A paste is taken whole or not at all: "12; rm" leaves the box empty rather than "12", while
    // a number with its thousands character goes in unchanged.
    QGuiApplication::clipboard()->setText(QStringLiteral("12; rm"));
    decimal.paste();
    QCOMPARE(decimal.text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("1.234,5"));
    decimal.paste();
    QCOMPARE(decimal.text(), QStringLiteral("1.234,5"));

    NumericLineEdit whole(greek_, NumericLineEdit::DigitsOnly);
    QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
    whole.paste();
    QCOMPARE(whole.text(), QString());
    QVERIFY(whole.acceptsText(QStringLiteral("042")));
  }

  void enterMovesToTheNextFieldWithoutPressingTheDefaultButton() {
    QDialog dialog;
    auto* first = new NumericLineEdit(greek_, NumericLineEdit::DecimalChar, &dialog);
    auto* second = new NumericLineEdit(greek_, NumericLineEdit::DecimalChar, &dialog);
    auto* third = new NumericLineEdit(greek_, NumericLineEdit::DecimalChar, &dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // A dialog presses its default button when Return or Enter reaches it, so the click count of 0
    // at the end shows that the boxes keep the key to themselves.
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(third),
                       static_cast<QWidget*>(ok)})
      layout->addWidget(w);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());  // the tab order
    // A next field set on the box goes before the tab order, which would lead to the third box. It
    // may be given as a function, as here, or as the widget itself, as for the third box below.
    second->setNextField([ok] { return ok; });
    QTest::keyClick(second, Qt::Key_Enter);
    QVERIFY(ok->hasFocus());
    third->setNextField(first);
    third->setFocus();
    QTest::keyClick(third, Qt::Key_Return);
    QVERIFY(first->hasFocus());
    QCOMPARE(clicked.count(), 0);
    QVERIFY(dialog.isVisible());
  }

  void theBuilderNamesEveryControlAndSkipsMenuSeparators() {
    QWidget form;
    ControlBuilder make(&form);
    QPushButton* ok = make.Button("CmdOK", QStringLiteral("Αποδοχή"), QStringLiteral("Αποδοχή των Τιμών"));
    NumericLineEdit* length = make.Number("TxtLength", greek_, NumericLineEdit::DecimalChar);
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("CmdOK")), ok);
    QCOMPARE(ok->toolTip(), QStringLiteral("Αποδοχή των Τιμών"));
    QVERIFY(!ok->autoDefault());
    QCOMPARE(form.findChild<NumericLineEdit*>(QStringLiteral("TxtLength")), length);
    QVERIFY(length->accepts(QLatin1Char(',')));
    QCOMPARE(make.Text("TxtName", 7)->maxLength(), 7);

    QMenu menu;
    // An entry with an empty name becomes a separator. It stands in the menu but not in the
    // returned list, so the positions differ: Mnu_B is items[1] but the menu's third action.
    QList<QAction*> items = ControlBuilder::MenuItems(
        &menu, {{"Mnu_A", QStringLiteral("Α")}, {"", QString()}, {"Mnu_B", QStringLiteral("Β")}});
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[1]->objectName(), QStringLiteral("Mnu_B"));
    QCOMPARE(menu.actions().size(), 3);
    QVERIFY(menu.actions()[1]->isSeparator());
  }

  void theTextViewerCommandKeepsTheFileOneArgument() {
    const QString file = QStringLiteral("/tmp/a b; rm -rf x $(id).txt");
    QProcessEnvironment env;
    // The Notepad choice gives an empty command whatever the environment holds. The WordPad choice
    // takes VISUAL before EDITOR, and gives an empty command when neither is set.
    QCOMPARE(TextViewerCommand(kNotePadChoice, file, env), ViewerCommand{});
    QCOMPARE(TextViewerCommand(kWordPadChoice, file, env), ViewerCommand{});
    env.insert(QStringLiteral("EDITOR"), QStringLiteral("gedit"));
    QCOMPARE(TextViewerCommand(kWordPadChoice, file, env), (ViewerCommand{QStringLiteral("gedit"), {file}}));
    // The quotes keep the blank inside the program's path. Options from the variable come before
    // the file, which is always the last argument.
    env.insert(QStringLiteral("VISUAL"), QStringLiteral("\"/opt/my editor/ed\" --new-window"));
    QCOMPARE(TextViewerCommand(kWordPadChoice, file, env),
             (ViewerCommand{QStringLiteral("/opt/my editor/ed"), {QStringLiteral("--new-window"), file}}));
    QCOMPARE(TextViewerCommand(kNotePadChoice, file, env), ViewerCommand{});
    QVERIFY(!OpenWithTextViewer("", file));
  }

  void aViewerStartsWithItsArgumentsUntouchedByAShell() {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("viewer.sh"));
    QFile out(script);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The script writes one argument per line under a temporary name and renames the file when
    // done, so args.txt never appears half written to the test waiting for it.
    out.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
              "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    // Closing writes out the buffered text and must come before the start: Linux refuses to run a
    // file still open for writing.
    out.close();
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString file = dir.filePath(QStringLiteral("r; touch pwned $(touch pwned2).txt"));
    QVERIFY(StartViewer({script, {QStringLiteral("-x"), file}}, file));
    QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("args.txt"))));
    QFile args(dir.filePath(QStringLiteral("args.txt")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // A name split at its blanks would give more lines than these two, and an expanded $(...)
    // would change the second.
    QCOMPARE(QString::fromUtf8(args.readAll()), QStringLiteral("-x\n") + file + QLatin1Char('\n'));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned2"))));
  }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
