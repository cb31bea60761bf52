// The version box: the program's version text, or the system's name on a double-click.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace flumen {

struct AppContext;

class FrmVers : public QDialog {
  Q_OBJECT
 public:
  static const QString kVersionText;

  // Closing releases the box, so the next one starts again from the version text. Callers
  // create one and show it (modal or not) and expect nothing back.
  explicit FrmVers(AppContext& context, QWidget* parent = nullptr);

  // The form's double-click: the system's name replaces the version text.
  void Form_DblClick();
  void SSCommand1_Click();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* Text1;
  QPushButton* SSCommand1;
};

}  // namespace flumen
