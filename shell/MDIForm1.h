// The frame window of Flumen: every other window lives inside it.
#pragma once

#include <QMainWindow>
#include <functional>

class QMdiArea;

namespace flumen {

struct AppContext;

class MDIForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDIForm1(AppContext& context, QWidget* parent = nullptr);
  QMdiArea* mdiArea() const { return mdiArea_; }

  // Fills the screen the frame is on.
  void FillScreen();

  // Asked before the frame closes; false keeps it open.
  std::function<bool()> canClose;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AppContext& context_;
  QMdiArea* mdiArea_;
};

}  // namespace flumen
