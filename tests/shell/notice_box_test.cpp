// The notice that a calculation without windows works on the program folder, as the start shows
// it on a laptop's screen (1366 pixels wide, where Qt makes no box wider than 886): its whole
// text shows, its last word included, for a folder of any length.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/messages.h"
#include "common/ui/qt_presenter.h"
#include "shell/shell_texts.h"

using namespace flumen;

class NoticeBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void theWholeNoticeShowsWhateverTheFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("a short folder") << QStringLiteral("/tmp/tmp.LWS4xsO9lh");
    QTest::newRow("the default folder") << QStringLiteral("/home/mixanikos/.local/share/Flumen");
    QTest::newRow("a folder as long as the widest box") << QStringLiteral("/home/mixanikos/Μελέτες/Θέρμανση/Flumen");
    QTest::newRow("a long folder") << QStringLiteral("/home/mixanikos/Έργα/2024/Πολυκατοικία Αθηνάς 12/Θέρμανση/Υπόγειο/Flumen");
    // Every length, the text running from well inside the box to past the screen.
    for (int length = 1; length <= 120; length += 3)
      QTest::addRow("%d characters", length) << QStringLiteral("/") + QString(length, QLatin1Char('a'));
  }

  void theWholeNoticeShowsWhateverTheFolder() {
    QFETCH(QString, folder);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().width() == 1366);
    QtPresenter presenter;
    MessageBoxSpec notice;
    notice.title = shell_text::kSpacedWarningTitle;
    notice.text = shell_text::CalculationRunningLine(folder.toStdString());
    notice.style = box::kOkCritical;
    int textHeight = 0, labelHeight = 0, labelRight = 0, boxRight = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label);
      textHeight = label->heightForWidth(label->width());
      labelHeight = label->height();
      labelRight = label->geometry().right();
      boxRight = box->contentsRect().right() - box->layout()->contentsMargins().right();
      box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(presenter.Show(notice), MessageReply::Ok);
    QVERIFY2(labelRight <= boxRight, "the label runs past the box's edge");
    QVERIFY2(textHeight <= labelHeight, "the label has no room for every line of its text");
  }
};

// The offscreen platform, given a screen of a laptop's size.
int main(int argc, char** argv) {
  const std::filesystem::path screens =
      std::filesystem::temp_directory_path() / ("flumen-laptop-screen-" + std::to_string(::getpid()) + ".json");
  std::ofstream(screens) << R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                               "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})";
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.c_str());
  int status;
  {
    QApplication application(argc, argv);
    NoticeBoxTest test;
    status = QTest::qExec(&test, argc, argv);
  }
  std::filesystem::remove(screens);
  return status;
}

#include "notice_box_test.moc"
