// The method dialog of a calculation: method A (sizing by the flow alone) or method B (by the
// flow and the pressure available at the start of each section).
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace flumen {

struct AppContext;

class FrmCalcs : public QDialog {
  Q_OBJECT
 public:
  explicit FrmCalcs(AppContext& context, QWidget* parent = nullptr);

  // Shows the dialog modally. True when a method was chosen (SimpleMethod holds it); false when
  // the dialog was closed without a choice (StatusCode -12).
  static bool ChooseMethod(AppContext& context, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  void Accept();

  AppContext& context_;
  bool MethodChosen = false;
  QGroupBox* FramCalcs;
  QRadioButton* SSOption1;
  QRadioButton* SSOption2;
  QPushButton* SSCommand1;
  QLabel* LblWait;
  QLabel* Image1;
};

}  // namespace flumen
