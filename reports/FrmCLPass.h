// The author register's password dialog: the existing password, or a new one with its
// confirmation. It hands the typed password to its caller once and keeps none of it.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

class MessagePresenter;
struct ReportChannels;

class FrmCLPass : public QDialog {
  Q_OBJECT
 public:
  enum class Mode {
    Password,       // the register's password, to open it
    Authorisation,  // the same before the program's own print route ("ΕΞΟΥΣΙΟΔΟΤΗΣΗ")
    NewPassword,    // a new password and its confirmation
  };

  FrmCLPass(MessagePresenter& presenter, ReportChannels& report, Mode mode, bool existing, QWidget* parent);
  ~FrmCLPass() override;

  // Shows the dialog modally over `over`: the password confirmed with OK, none when cancelled
  // or closed. `existing` says a password is asked that is already set.
  static std::optional<std::string> Ask(MessagePresenter& presenter, ReportChannels& report, QWidget* over, Mode mode,
                                        bool existing);

  void CmdOK_Click();
  // Messages_Pass: 1 the two passwords differ, 2 the register will not be protected (a
  // question; its answer is returned and left in Answer).
  std::string Messages_Pass(int code);

  QLabel* Label1;
  QLineEdit* TxtPass;
  QLabel* LblOK;
  QLineEdit* TxtPassOK;
  QLabel* SSPanel1;
  QPushButton* CmdOK;
  QPushButton* CmdCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  void ClearBoxes();

  MessagePresenter& presenter_;
  ReportChannels& report_;
  Mode mode_;
  std::string confirmed_;  // held from OK until Ask hands it over
};

}  // namespace flumen
