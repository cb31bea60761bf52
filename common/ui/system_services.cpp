// System services for windows.
#include "common/ui/system_services.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLocale>
#include <QSysInfo>
#include <QWidget>

#include <clocale>
#include <cstdio>
#include <ctime>

#include "common/locale_numbers.h"
#include "common/ui/greek_qt_texts.h"

namespace flumen {

QString GetWindowsName() { return QSysInfo::prettyProductName(); }

QString BrowseForFolder(QWidget* owner, const QString& title) {
  QFileDialog dialog(owner, title);
  UseGreekFileKinds(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setDirectory(QDir::currentPath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  QString folder = dialog.selectedFiles().first();
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

QString FormattedLocaleSample() {
  QLocale locale = QLocale::system();
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return locale.toString(5000.0f / 2.0f, 'f', 1);
}

void DetectLocaleSeparators(LocaleSeparators& separators) {
  DetectSeparators(separators, FormattedLocaleSample().toStdString());
}

// QLocale::system() reads the environment, not the C library, so the detection still sees the
// desktop's locale.
void KeepStandardCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

namespace {

// The moment the window has painted, on the monotonic clock in nanoseconds, written to the file
// FLUMEN_PAINTED_AT names: the benchmark counts the start-up to it, not to the process's end.
void WritePaintedAt() {
  const QByteArray file = qgetenv("FLUMEN_PAINTED_AT");
  timespec now{};
  if (file.isEmpty() || ::clock_gettime(CLOCK_MONOTONIC, &now) != 0) return;
  if (std::FILE* out = std::fopen(file.constData(), "w")) {
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(out);
  }
}

// Ends the program (without closing its windows, which may ask questions) once a widget of the
// named window has painted.
class QuitAfterPaint : public QObject {
 public:
  explicit QuitAfterPaint(QString window) : window_(std::move(window)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->objectName() == window_) {
      qApp->removeEventFilter(this);
      // Queued: it runs once the whole window has painted.
      QMetaObject::invokeMethod(
          qApp,
          [] {
            WritePaintedAt();
            QCoreApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QString window_;
};

}  // namespace

void QuitAfterFirstPaintIfAsked() {
  const QString window = qEnvironmentVariable("FLUMEN_QUIT_AFTER_PAINT");
  if (!window.isEmpty()) qApp->installEventFilter(new QuitAfterPaint(window));
}

}  // namespace flumen
