// The fonts and the image format readers read on threads of their own while the first window
// measures its text and makes its icons: a process of its own, so that nothing has read them
// before.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QStyle>
#include <QtTest>

#include <memory>

#include "common/ui/start_reads.h"

using namespace flumen;

class StartReadsTest : public QObject {
  Q_OBJECT
 private slots:
  // A window measures its text, plain and bold as the start form does, and makes its icons while
  // the reads run; it comes out as a window made once they are done.
  void aWindowMadeDuringTheReadsIsMadeInFull() {
    const QString text = QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών  < Rheoflux >");
    auto label = [&text](bool bold) {
      auto l = std::make_unique<QLabel>(text);
      QFont font = l->font();
      font.setBold(bold);
      l->setFont(font);
      return l;
    };
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCloseButton};
    auto picture = [](QStyle::StandardPixmap icon, int size) {
      return QApplication::style()->standardIcon(icon).pixmap(size).toImage();
    };
    QSize plainDuring, boldDuring;
    QList<QImage> picturesDuring;
    {
      StartReads reads;
      plainDuring = label(false)->sizeHint();
      boldDuring = label(true)->sizeHint();
      for (QStyle::StandardPixmap icon : icons)
        for (int size : {16, 32}) picturesDuring << picture(icon, size);
    }
    QVERIFY(QFontDatabase::families().contains(QFontInfo(label(false)->font()).family()));
    QCOMPARE(plainDuring, label(false)->sizeHint());
    QCOMPARE(boldDuring, label(true)->sizeHint());
    QVERIFY(boldDuring.width() > plainDuring.width());
    int i = 0;
    for (QStyle::StandardPixmap icon : icons) {
      for (int size : {16, 32}) {
        QVERIFY(!picturesDuring[i].isNull());
        QCOMPARE(picturesDuring[i++], picture(icon, size));
      }
    }
  }
};

QTEST_MAIN(StartReadsTest)
#include "start_reads_test.moc"
