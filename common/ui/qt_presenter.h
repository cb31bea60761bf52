// The message presenter of the programs: a modal QMessageBox.
#pragma once

#include <QPointer>
#include <QWidget>

#include "common/messages.h"

namespace flumen {

class QtPresenter : public MessagePresenter {
 public:
  // Boxes are owned by the window they come from (WindowAskingNow), or by `fallbackParent` while
  // no window is shown.
  explicit QtPresenter(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}
  void Beep() override;
  MessageReply Show(const MessageBoxSpec& box) override;

 private:
  QPointer<QWidget> fallbackParent_;
};

}  // namespace flumen
