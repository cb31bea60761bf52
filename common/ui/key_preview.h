// A form that sees every key pressed in it before its controls do.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace flumen {

// Calls `handler` for every key pressed while the focus is on the form or one of its controls
// (those added later too); a handler that returns true consumes the key.
class KeyPreview : public QObject {
  Q_OBJECT
 public:
  KeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler);
  ~KeyPreview() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  std::function<bool(QKeyEvent*)> handler_;
};

}  // namespace flumen
