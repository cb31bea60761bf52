// The frame window of Flumen.
#include "shell/MDIForm1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

#include "app/app_context.h"
#include "common/ui/form_services.h"

namespace flumen {

MDIForm1::MDIForm1(AppContext& context, QWidget* parent) : QMainWindow(parent), context_(context) {
  setObjectName(QStringLiteral("MDIForm1"));
  setWindowTitle(QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Νερού < Rheoflux >"));
  RemoveMaximizeBox(this);
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  // A window larger than the frame's room stays reachable by scrolling.
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
}

void MDIForm1::FillScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // Set besides the maximized state, so the frame has the screen's free area as its size even
  // where maximizing is not honoured.
  if (screen) setGeometry(screen->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
  // With no canClose set the frame closes freely. FlumenShell's answer runs EndProgram, which
  // returns true at once when the program is already ending, so its own close() asks nothing
  // twice.
  if (canClose && !canClose()) {
    // A close event starts out accepted; returning without this would still close the frame.
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace flumen
