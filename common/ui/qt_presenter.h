// The message presenter of the programs: a modal QMessageBox.
#pragma once

#include <QPointer>
#include <QWidget>

#include "common/messages.h"

namespace flumen {

class QtPresenter : public MessagePresenter {
 public:
  // Boxes are owned by the active window, or by `fallbackParent` when none is active.
  explicit QtPresenter(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}
  void Beep() override;
  MessageReply Show(const MessageBoxSpec& box) override;

 private:
  QPointer<QWidget> fallbackParent_;
};

}  // namespace flumen
