// The title picture shown at start: refuses a second running copy, learns the locale's
// separators and waits a moment (or a click) before the start form.
#pragma once

#include <QFrame>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

class QPushButton;

namespace flumen {

struct AppContext;
class InstanceLock;

class FrmTitle : public QWidget {
  Q_OBJECT
 public:
  FrmTitle(AppContext& context, InstanceLock& lock, double splashSeconds, double calculationWaitSeconds = 5.0,
           QWidget* parent = nullptr);

  // False when another copy runs on the same program folder, a calculation without windows
  // still works there after the wait, or no lock file can be made there (the folder is gone or
  // cannot be written): the refusal has been shown and the program must end.
  bool Form_Load();
  // Shows the title and starts the splash wait; splashDone follows after the wait or a click. A
  // wait of no time shows nothing: the start form is the first window.
  void Form_Activate();
  void SSCommand1_Click();

 signals:
  void splashDone();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FinishSplash();
  // The folder's lock, taken by the one rule of the programs' locks. A calculation without windows
  // that holds it is waited for, and so is a lock file still being written, until its lines name
  // its maker or it is seen left; otherwise the refusal is shown (at once for a folder that cannot
  // be written, or a program that runs there) and false is returned.
  bool TakeLock();
  // The small notice that the start waits for the program folder, saying why: shown once the
  // wait lasts more than a moment, and painted again between its pauses.
  void ShowWaitNotice(const std::string& line);

  AppContext& context_;
  InstanceLock& lock_;
  double splashSeconds_;
  double calculationWaitSeconds_;
  QPushButton* SSCommand1;
  QTimer splashTimer_;
  std::unique_ptr<QFrame> waitNotice_;
  bool done_ = false;
};

// The picture of the program's title, painted in code.
QPixmap TitlePicture(const QSize& size);

}  // namespace flumen
