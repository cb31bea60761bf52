// The method dialog.
#include "shell/FrmCalcs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/ui/form_services.h"

namespace flumen {
namespace {
// Asks which of two sizing methods a calculation should use and leaves the answer in the shared
// application state. ChooseMethod runs the dialog modally; the OK button goes through Accept,
// which writes SimpleMethod and raises MethodChosen before closing. Closing then passes through
// done, where that flag separates a confirmed choice from a dismissal, which sets StatusCode
// instead.
constexpr int kPictureSize = 48;  // pixels
}  // namespace

FrmCalcs::FrmCalcs(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(QStringLiteral("FrmCalcs"));
  setModal(true);

  FramCalcs = new QGroupBox(QStringLiteral(" ΤΡΟΠΟΣ ΥΠΟΛΟΓΙΣΜΟΥ ΣΩΛΗΝΩΝ "), this);
  FramCalcs->setObjectName(QStringLiteral("FramCalcs"));
  SSOption1 = new QRadioButton(
      QStringLiteral("1ος Τρόπος : Κλασσικός Τρόπος, με βάση αποκλειστικά και μόνον  την Παροχή"), FramCalcs);
  SSOption1->setObjectName(QStringLiteral("SSOption1"));
  SSOption2 = new QRadioButton(
      QStringLiteral("2ος Τρόπος : με βάση την Παροχή, αλλά και την Διαθέσιμη Πίεση στην Αρχή του Τμήματος"),
      FramCalcs);
  SSOption2->setObjectName(QStringLiteral("SSOption2"));
  auto* options = new QVBoxLayout(FramCalcs);
  options->addWidget(SSOption1);
  options->addWidget(SSOption2);

  SSCommand1 = new QPushButton(this);
  SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
  SSCommand1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  SSCommand1->setDefault(true);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmCalcs::Accept);

  LblWait = new QLabel(QStringLiteral(" ... Παρακαλώ, Περιμένετε ..."), this);
  LblWait->setObjectName(QStringLiteral("LblWait"));
  LblWait->hide();

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(kPictureSize));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Image1);
  bottom->addWidget(LblWait, 1);
  bottom->addWidget(SSCommand1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FramCalcs);
  layout->addLayout(bottom);

  // Load: method A is the default; the caption names the system kind.
  SSOption1->setChecked(true);
  // The open system is tested first, so it wins if both flags are set; with neither set, no title
  // is given here.
  if (context_.state.IsOpenSystem)
    setWindowTitle(QStringLiteral("... < ΑΝΟΙΚΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ ..."));
  else if (context_.state.IsClosedSystem)
    setWindowTitle(QStringLiteral("... < ΚΛΕΙΣΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ ..."));
  KeepTitleWhole(this);
  adjustSize();
  CenterForm(this);
}

// Blocks in exec() until done() has run. With the second option confirmed, SimpleMethod is false
// yet the result is true: the return value tells whether a choice was made, not which one.
bool FrmCalcs::ChooseMethod(AppContext& context, QWidget* parent) {
  FrmCalcs dialog(context, parent);
  return dialog.exec() == QDialog::Accepted;
}

void FrmCalcs::Accept() {
  if (SSOption1->isChecked())
    context_.state.SimpleMethod = true;
  else if (SSOption2->isChecked())
    context_.state.SimpleMethod = false;
  else
    return;
  // Must be set before accept(), which calls done() straight away; set later, a confirmed choice
  // would be recorded as kMethodClosed.
  MethodChosen = true;
  accept();
}

// Closed by the window's close box (or Escape) without a choice: the calculation does not run.
void FrmCalcs::done(int result) {
  // Uses up the flag, so a later showing of the same dialog starts again as not chosen.
  if (MethodChosen)
    MethodChosen = false;
  else
    context_.state.StatusCode = status::kMethodClosed;
  QDialog::done(result);
}

void FrmCalcs::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawSunkenEdge(painter, rect());
}

void FrmCalcs::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The edge is drawn along rect(), so a new size needs the whole surface repainted, not just the
  // part that was added.
  update();
}

}  // namespace flumen
