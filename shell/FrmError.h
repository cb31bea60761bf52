// The error-list window: the findings of the network checks, one row per line of ERRORS.TMP.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace flumen {

struct AppContext;

class FrmError : public QWidget {
  Q_OBJECT
 public:
  explicit FrmError(AppContext& context, QWidget* parent = nullptr);

  // Opens the list modeless; the window deletes itself when closed.
  static FrmError* ShowErrors(AppContext& context, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadErrors();
  void CenterOnScreen();

  AppContext& context_;
  QMenuBar* menuBar_;
  QLineEdit* TxtSystem;
  QLabel* Label1;
  QListWidget* LstError;
  QPushButton* SSCommand1;
};

}  // namespace flumen
