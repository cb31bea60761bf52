// The yardstick of the start-up benchmark: a bare Qt Widgets window, ended as the programs are
// by FLUMEN_QUIT_AFTER_PAINT once it has first painted, and writing the moment it had painted
// to the file FLUMEN_PAINTED_AT names, as they do.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <cstdio>
#include <ctime>

namespace {

// As the programs write it; its own copy, since the yardstick links nothing but Qt.
void WritePaintedAt() {
  const QByteArray file = qgetenv("FLUMEN_PAINTED_AT");
  timespec now{};
  if (file.isEmpty() || ::clock_gettime(CLOCK_MONOTONIC, &now) != 0) return;
  if (std::FILE* out = std::fopen(file.constData(), "w")) {
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(out);
  }
}

class BareWindow : public QMainWindow {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QMetaObject::invokeMethod(
          qApp,
          [] {
            WritePaintedAt();
            QCoreApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
  }

 private:
  bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.resize(800, 600);
  window.show();
  return app.exec();
}
