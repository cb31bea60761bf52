// The message presenter of the programs.
#include "common/ui/qt_presenter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

#include "common/ui/form_services.h"

namespace flumen {

void QtPresenter::Beep() { QApplication::beep(); }

namespace {

// Each line of a message stays one line on screen. Qt wraps a box's text past half the screen
// width or 500 pixels, which leaves the end of a padded line ("!!") on a line of its own; only a
// line wider than the widest box is still wrapped, as Qt wraps it. The label is never held wider
// than Qt lets a box be (the screen's width up to 1024 pixels, else 480 pixels less, at most
// 1000): the box would stop there and cut the label's end off. Called once the icon and the
// buttons are in place.
void KeepLinesWhole(QMessageBox& box, const QString& text) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  if (!label || !screen || !box.layout()) return;
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int screenWidth = screen->availableGeometry().width();
  const int widestBox = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
  // The width of the box beside the label: the icon, the margins and the spacing.
  box.layout()->activate();
  const int beside = std::max(0, box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width());
  const int wanted = widest + metrics.averageCharWidth();
  if (wanted + beside <= widestBox) label->setMinimumWidth(wanted);
}

}  // namespace

MessageReply QtPresenter::Show(const MessageBoxSpec& message) {
  // A box belongs to the window it comes from, also when it follows another at once: no window
  // is active then until the window manager hands the activation on, and a box without a parent
  // would belong to no window of the program.
  QWidget* asking = WindowAskingNow();
  const QPointer<QWidget> parent = asking ? asking : fallbackParent_.data();
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(message.title));
  // The catalogue ends lines with a carriage return alone; Qt breaks lines at line feeds.
  QString text = QString::fromStdString(message.text);
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  box.setText(text);
  switch (message.icon()) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
  }
  switch (message.buttons()) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  switch (message.defaultReply()) {
    case MessageReply::Ok: box.setDefaultButton(QMessageBox::Ok); break;
    case MessageReply::Yes: box.setDefaultButton(QMessageBox::Yes); break;
    case MessageReply::No: box.setDefaultButton(QMessageBox::No); break;
    case MessageReply::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
  }
  KeepLinesWhole(box, text);
  // A box is as wide as its text; a longer title ("... ΔΥΣΜΕΝΕΣΤΕΡΟΣ ΚΛΑΔΟΣ ΤΟΥ ΔΙΚΤΥΟΥ ...")
  // would be cut in the title bar.
  KeepTitleWhole(&box);
  const int pressed = box.exec();
  // The window the box came from has the keys again, unless another waits for an answer over it.
  if (parent && parent->isVisible()) {
    const QWidget* waiting = QApplication::activeModalWidget();
    if (!waiting || waiting == parent->window()) parent->activateWindow();
  }
  switch (pressed) {
    case QMessageBox::Yes: return MessageReply::Yes;
    case QMessageBox::No: return MessageReply::No;
    case QMessageBox::Cancel: return MessageReply::Cancel;
    default: return message.buttons() == MessageButtons::YesNoCancel ? MessageReply::Cancel : MessageReply::Ok;
  }
}

}  // namespace flumen
