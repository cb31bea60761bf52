// The font list read on a thread of its own while the first window measures its text: a process
// of its own, so that nothing has read the fonts before.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include <memory>

#include "common/ui/font_list_reader.h"

using namespace flumen;

class FontListReaderTest : public QObject {
  Q_OBJECT
 private slots:
  // A window measures while the list is read, plain and bold, as the start form does; its text
  // comes out as wide as in a window measured once the list is read.
  void textMeasuredDuringTheReadingIsMeasuredInFull() {
    const QString text = QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών  < Rheoflux >");
    auto label = [&text](bool bold) {
      auto* l = new QLabel(text);
      QFont font = l->font();
      font.setBold(bold);
      l->setFont(font);
      return std::unique_ptr<QLabel>(l);
    };
    QSize plainDuring, boldDuring;
    {
      FontListReader fonts;
      plainDuring = label(false)->sizeHint();
      boldDuring = label(true)->sizeHint();
    }
    QVERIFY(QFontDatabase::families().contains(QFontInfo(label(false)->font()).family()));
    QCOMPARE(plainDuring, label(false)->sizeHint());
    QCOMPARE(boldDuring, label(true)->sizeHint());
    QVERIFY(boldDuring.width() > plainDuring.width());
  }
};

QTEST_MAIN(FontListReaderTest)
#include "font_list_reader_test.moc"
