// Form placement, the focused box's text, the backdrop and the drop-down sizing.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include "common/study_state.h"
#include "common/ui/form_services.h"
#include "common/ui/program_folder.h"
#include "common/ui/sound_module.h"

using namespace flumen;

// Calls the free functions that serve the forms on real widgets and images, and compares the
// geometry, selection, pixels or return value they leave. No state is kept in the class: each test
// builds what it needs. Expected positions are worked out from the live screen or frame area, so
// they hold on any desktop size. The sound tests mostly show that playing returns quietly, since
// PlayMenuSound and Play give no result to compare.
class FormServicesTest : public QObject {
  Q_OBJECT
 private slots:
  void centreATopLevelFormWithShifts() {
    QWidget form;
    form.resize(400, 200);
    QRect screen = form.screen()->availableGeometry();
    QSize outer = form.frameGeometry().size();
    CenterForm(&form);
    QCOMPARE(form.frameGeometry().topLeft(),
             QPoint(screen.left() + (screen.width() - outer.width()) / 2,
                    screen.top() + (screen.height() - outer.height()) / 2));
    // The first shift is vertical, the second horizontal. Both stand doubled below because they
    // are added before the halving: 20 / 2 moves the form 10 down and 40 / 2 moves it 20 left.
    CenterForm(&form, 10, 20);  // down for a top-level form, left for every form
    QCOMPARE(form.frameGeometry().topLeft(),
             QPoint(screen.left() + (screen.width() - 40 - outer.width()) / 2,
                    screen.top() + (screen.height() + 20 - outer.height()) / 2));
  }

  void aFrameChildSitsAboveTheMiddleAndAShiftMovesItUp() {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    auto* form = new QWidget;
    form->resize(300, 200);
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->show();
    QSize outer = sub->frameGeometry().size();
    QRect work = area.viewport()->rect();
    // The inner form is passed, but it is the subwindow around it that moves. It lands 27 pixels
    // above the middle of the viewport, and here a positive shift moves it up, the opposite of a
    // top-level form.
    CenterForm(form);
    int top = sub->pos().y();
    QCOMPARE(top, (work.height() - outer.height()) / 2 - 27);
    CenterForm(form, 50);
    QCOMPARE(sub->pos().y(), top - 50);
  }

  // A form larger than the frame's room keeps its title bar in reach.
  void aFormTallerThanTheRoomKeepsItsTitleBarInReach() {
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    auto* form = new QWidget;
    // The minimum size stops the frame from shrinking the form to fit. Centring alone would put
    // the left edge at (600 - 700) / 2 = -50 or less, so both coordinates must be held at 0.
    form->setMinimumSize(700, 500);
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->show();
    CenterForm(form);
    QCOMPARE(sub->pos(), QPoint(0, 0));
  }

  // A caption longer than its box shows its words; only the trailing dots are cut.
  void aLongCaptionShowsItsWords() {
    const QString caption = QStringLiteral("Μέση Ταχύτητα Υγρού") + QString(67, QLatin1Char('.'));
    // QLineEdit leaves its cursor at the end of a text set in it and scrolls there, which in a box
    // of 200 pixels would show only dots. The box has no parent, so the test deletes it.
    QLineEdit* box = CaptionBox(QStringLiteral("Text9"), caption, nullptr, Qt::AlignLeft);
    box->resize(200, 24);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(box->cursorPosition(), 0);
    QCOMPARE(box->cursorPositionAt(QPoint(5, 12)), 0);  // the box shows the caption's start
    delete box;
  }

  void selectActiveTextSelectsTheWholeBox() {
    QLineEdit edit;
    edit.setText(QStringLiteral("  12,5 "));
    edit.show();
    // SelectActiveText takes no box and works on the one with the focus, so the window must be
    // active and the box focused before the call.
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    SelectActiveText();
    QCOMPARE(edit.selectedText(), QStringLiteral("  12,5 "));
    PutTextLate();
    QCOMPARE(edit.text(), QStringLiteral("  12,5 "));
    QVERIFY(!edit.hasSelectedText());
  }

  void backdropBandsFadeAndStopAtZero() {
    // The 630 rows make 63 bands of 10 pixels, each 4 darker than the one before. Row 15 is in
    // band 1, so 255 - 4 = 251, and row 625 in band 62, so 255 - 4 * 62 = 7.
    QImage image(100, 630, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawFrameLines(painter, image.rect(), 255, 255, 255, true);
    painter.end();
    QCOMPARE(QColor(image.pixel(50, 5)), QColor(255, 255, 255));
    QCOMPARE(QColor(image.pixel(50, 15)), QColor(251, 251, 251));
    QCOMPARE(QColor(image.pixel(50, 625)), QColor(7, 7, 7));

    QImage low(10, 630, QImage::Format_RGB32);
    QPainter p2(&low);
    DrawFrameLines(p2, low.rect(), 10, 250, 0, false);  // from the bottom
    p2.end();
    QCOMPARE(QColor(low.pixel(5, 625)), QColor(10, 250, 0));
    // Each colour stops at zero by itself: red would reach 10 - 248 and is held at 0, while green
    // still has 2 left.
    QCOMPARE(QColor(low.pixel(5, 5)).red(), 0);
    QCOMPARE(QColor(low.pixel(5, 5)).green(), 250 - 4 * 62);
  }

  void dropDownWidths() {
    QListWidget list;
    QVERIFY(!FitComboDropWidth(&list));
    QComboBox empty;
    QVERIFY(!FitComboDropWidth(&empty));

    QComboBox combo;
    combo.addItem(QString(400, QLatin1Char('W')));
    combo.show();
    QVERIFY(FitComboDropWidth(&combo));
    // The 400 letters are wider than the screen, so the list is held to the screen's width less
    // 20.
    QCOMPARE(combo.view()->minimumWidth(), combo.screen()->geometry().width() - 20);

    QComboBox wide;
    wide.addItem(QStringLiteral("a"));
    // The width is only ever raised: a list already 500 wide is not narrowed to fit its one short
    // entry.
    wide.view()->setMinimumWidth(500);
    QVERIFY(FitComboDropWidth(&wide));
    QCOMPARE(wide.view()->minimumWidth(), 500);
  }

  void listsScrollSideways() {
    QListWidget list;
    list.addItem(QString(300, QLatin1Char('x')));
    QVERIFY(SetListHorExtent(&list));
    QVERIFY(!list.isWrapping());
    QVERIFY(!SetListHorExtent(nullptr));
  }

  void menuSoundPlaysOnlyWhenSoundIsOn() {
    MenuSound sound(ShippedDataFolder() + QStringLiteral("/echo.wav"));
    QVERIFY(sound.isLoaded());
    StudyState state;
    PlayMenuSound(state, &sound);  // off: nothing
    state.SoundOn = true;
    PlayMenuSound(state, &sound);
    PlayMenuSound(state, nullptr);
    MenuSound missing(QStringLiteral("/no/such/echo.wav"));
    QVERIFY(!missing.isLoaded());
    missing.Play();
  }

  // The player is a module of its own, opened at the first click: it must be found and hold
  // its maker, or every click is silent.
  void soundModuleIsFoundWithItsMaker() {
    QLibrary module(SoundModulePath());
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    // The maker is looked up by its exported name, so a module that loads but exports it under
    // another name fails here.
    QVERIFY(module.resolve(FLUMEN_SOUND_MAKER_NAME));
  }

  void menuSoundWithoutItsModuleStaysSilent() {
    MenuSound sound(ShippedDataFolder() + QStringLiteral("/echo.wav"), QStringLiteral("/no/such/libflumen_sound.so"));
    // isLoaded speaks for the sound file and not for the player, so it holds although the module's
    // path leads nowhere. Playing twice also covers a click after the module has failed to open.
    QVERIFY(sound.isLoaded());
    StudyState state;
    state.SoundOn = true;
    PlayMenuSound(state, &sound);
    PlayMenuSound(state, &sound);
  }
};

QTEST_MAIN(FormServicesTest)
#include "form_services_test.moc"
