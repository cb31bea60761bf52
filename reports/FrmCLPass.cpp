// The author register's password dialog.
#include "reports/FrmCLPass.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "report/author_register.h"
#include "report/password_hash.h"
#include "reports/reports_texts.h"

namespace flumen {

namespace {

// Bound by reference, so both notices of this dialog use the shared title itself and follow any
// change to it.
const std::string& kTitle = reports_text::kWarningTitle;
const QString kPasswordBack = QStringLiteral("background-color: rgb(255, 255, 192);");

// Both boxes come from here, so the password and its confirmation share one width, masking and
// colour.
QLineEdit* PasswordBox(ControlBuilder& make, const char* name) {
  QLineEdit* box = make.Text(name, static_cast<int>(report::kRegisterPasswordWidth));
  box->setEchoMode(QLineEdit::Password);
  box->setStyleSheet(kPasswordBack);
  return box;
}

}  // namespace

// Password and Authorisation differ here only in the window title. NewPassword also brings in the
// confirmation box and the checks in CmdOK_Click.
FrmCLPass::FrmCLPass(MessagePresenter& presenter, ReportChannels& report, Mode mode, bool existing, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      presenter_(presenter),
      report_(report),
      mode_(mode) {
  setObjectName(QStringLiteral("FrmCLPass"));
  setModal(true);
  setWindowTitle(mode == Mode::Authorisation ? QStringLiteral("ΕΞΟΥΣΙΟΔΟΤΗΣΗ") : QStringLiteral("ΟΝΟΜΑ ΜΕΛΕΤΗΤΗ"));
  ControlBuilder make(this);
  Label1 = make.Label("Label1", QStringLiteral("Δώστε το Password :"));
  TxtPass = PasswordBox(make, "TxtPass");
  LblOK = make.Label("LblOK", QStringLiteral("Επιβεβαιώστε το Νέο Password :"));
  TxtPassOK = PasswordBox(make, "TxtPassOK");
  SSPanel1 = make.Label("SSPanel1", QStringLiteral("Προστασία με Password"));
  SSPanel1->setAlignment(Qt::AlignCenter);
  SSPanel1->setFrameShape(QFrame::Panel);
  SSPanel1->setFrameShadow(QFrame::Raised);
  CmdOK = make.Button("CmdOK", QStringLiteral("Ο.Κ."));
  CmdCancel = make.Button("CmdCancel", QStringLiteral("Άκυρο"));
  // Buttons in a QDialog are auto-default, so a focused Cancel would otherwise take over from O.K.
  // as the default button.
  CmdCancel->setAutoDefault(false);
  CmdOK->setDefault(true);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(TxtPass, 0, 1);
  grid->addWidget(LblOK, 1, 0);
  grid->addWidget(TxtPassOK, 1, 1);
  // The panel shares grid row 1 with LblOK and TxtPassOK. The visibility set below shows either
  // the panel or that pair, so they never overlap.
  grid->addWidget(SSPanel1, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CmdOK);
  buttons->addWidget(CmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  connect(CmdOK, &QPushButton::clicked, this, &FrmCLPass::CmdOK_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QLineEdit* box : {TxtPass, TxtPassOK}) box->installEventFilter(this);

  // Load: the prompt for the mode; the confirmation only for a new password.
  if (existing) Label1->setText(QStringLiteral("Δώστε το υπάρχον Password :"));
  const bool confirm = mode == Mode::NewPassword;
  // Set after the text for `existing`, so in NewPassword mode this prompt wins whatever `existing`
  // says.
  if (confirm) Label1->setText(QStringLiteral("Δώστε το Νέο Password :"));
  LblOK->setVisible(confirm);
  TxtPassOK->setVisible(confirm);
  SSPanel1->setVisible(!confirm);
  // Sized only after the visibility is settled, since hidden widgets take no room in the layout,
  // and centred only once the size is final.
  adjustSize();
  CenterForm(this);
  TxtPass->setFocus();
}

FrmCLPass::~FrmCLPass() {
  ClearBoxes();
  report::ForgetPassword(confirmed_);
}

std::optional<std::string> FrmCLPass::Ask(MessagePresenter& presenter, ReportChannels& report, QWidget* over, Mode mode,
                                          bool existing) {
  // exec() blocks until done() has run. An accepted empty box comes back as an empty string, which
  // callers must keep apart from nullopt, the sign of a cancelled dialog.
  FrmCLPass dialog(presenter, report, mode, existing, over);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::string typed = std::move(dialog.confirmed_);
  // A moved-from string has an unspecified value; clearing it makes it certainly empty before the
  // destructor handles it.
  dialog.confirmed_.clear();
  return typed;
}

// A new password needs the same text twice, exactly; an empty one leaves the register
// unprotected and is asked about first.
void FrmCLPass::CmdOK_Click() {
  if (mode_ == Mode::NewPassword) {
    // Compared before the empty check: "abc" against an empty confirmation is reported as
    // differing, and past this point testing TxtPass alone covers both boxes.
    if (TxtPassOK->text() != TxtPass->text()) {
      Messages_Pass(1);
      TxtPassOK->clear();
      TxtPassOK->setFocus();
      return;
    }
    if (TxtPass->text().isEmpty()) {
      const std::string reply = Messages_Pass(2);
      // Messages_Pass left the reply in the shared Answer too. It is cleared here and the local
      // copy decides.
      report_.Answer.clear();
      if (reply != answer::kYes) {
        TxtPass->setFocus();
        return;
      }
    }
  }
  // Taken before accept(), because accept() ends in done(), which empties the boxes. The text is
  // not trimmed, and outside NewPassword mode it may be empty; checking it is the caller's job.
  confirmed_ = TxtPass->text().toStdString();
  accept();
}

// Only code 2 can return a reply. Code 1 gives an empty string, and any other code just beeps and
// gives the same.
std::string FrmCLPass::Messages_Pass(int code) {
  DoubleBeep(presenter_);
  DoubleBeep(presenter_);
  std::string reply;
  if (code == 1) {
    ShowNotice(presenter_, kTitle, JoinLines({reports_text::kPasswordsDifferLine}), box::kOkCritical);
  } else if (code == 2) {
    reply = ShowNotice(presenter_, kTitle,
                       JoinLines({reports_text::kNoPasswordLine, reports_text::kSureLine}),
                       box::kYesNoCritical);
    if (!reply.empty()) report_.Answer = reply;
  }
  return reply;
}

// Enter in the new password moves on to its confirmation; in the last box it confirms, as O.K.
// does, so one Enter gives the password.
bool FrmCLPass::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == TxtPass && mode_ == Mode::NewPassword)
        TxtPassOK->setFocus();
      else
        CmdOK_Click();
      // Consuming the key keeps QDialog from also pressing its default button, which would run
      // CmdOK_Click a second time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmCLPass::ClearBoxes() {
  TxtPass->clear();
  TxtPassOK->clear();
}

// OK, Cancel and Escape all end here, so the boxes are emptied on each of these ways out.
// confirmed_ is left alone because Ask reads it after exec() returns.
void FrmCLPass::done(int result) {
  ClearBoxes();
  QDialog::done(result);
}

void FrmCLPass::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmCLPass::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Repaints the whole window, so that PaintSunkenEdge runs again for the new size.
  update();
}

}  // namespace flumen
