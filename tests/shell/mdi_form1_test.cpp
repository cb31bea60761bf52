// The frame window.
#include <QMdiArea>
#include <QtTest>

#include "app/app_context.h"
#include "shell/MDIForm1.h"

using namespace flumen;

// Builds the frame on a fresh AppContext, shows it, and checks its caption, window flags, MDI area
// and maximized size.
class MdiForm1Test : public QObject {
  Q_OBJECT
 private slots:
  // size() leaves out window decorations, so the last comparison holds only where a title bar
  // takes no room from the available area.
  void frameHasItsCaptionAndNoMaximizeBox() {
    AppContext context;
    MDIForm1 frame(context);
    frame.FillScreen();
    frame.show();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Νερού < Rheoflux >"));
    QVERIFY(!(frame.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame.findChild<QMdiArea*>(QStringLiteral("MdiArea")));
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
    QCOMPARE(frame.size(), frame.screen()->availableGeometry().size());
  }
};

QTEST_MAIN(MdiForm1Test)
#include "mdi_form1_test.moc"
