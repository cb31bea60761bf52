// The yardstick of the start-up benchmark: a bare Qt Widgets window, ended as the programs are
// by FLUMEN_QUIT_AFTER_PAINT, once it has first painted.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>

namespace {

class BareWindow : public QMainWindow {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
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
