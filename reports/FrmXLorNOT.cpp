// The choice of print route.
#include "reports/FrmXLorNOT.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "reports/reports_windows.h"

namespace flumen {

// Offers two print routes as radio buttons and turns the chosen one into a pair of flags in the
// shared study state, of which at most one is set. ReportsWindows::ChooseRouteAndPrint runs the
// dialog modally, ignores its result code and reads the flags, so they are the dialog's real
// answer. The program route has to pass the register check before its flag is set.
FrmXLorNOT::FrmXLorNOT(ReportsWindows& windows, QWidget* parent) : QDialog(parent), windows_(windows) {
  setObjectName(QStringLiteral("FrmXLorNOT"));
  setWindowTitle(QStringLiteral("Επιλογή Εκτύπωσης"));
  setModal(true);
  ControlBuilder make(this);
  SSFrame1 = make.Frame("SSFrame1");
  OptXL = ControlBuilder(SSFrame1).Option("OptXL", QStringLiteral("Εκτύπωση, σε μορφή Φύλλου Εργασίας (.xlsx)"));
  OptCRW = ControlBuilder(SSFrame1).Option("OptCRW", QStringLiteral("Εκτύπωση, μέσω του Προγράμματος"));
  auto* options = new QVBoxLayout(SSFrame1);
  options->addWidget(OptXL);
  options->addWidget(OptCRW);
  CmdOK = PictureButton(this, QStringLiteral("CmdOK"), QStyle::SP_DialogOkButton);
  CmdOK->setDefault(true);
  LblWait = make.Label("LblWait", QStringLiteral("... ΠΑΡΑΚΑΛΩ, ΠΕΡΙΜΕΝΕΤΕ ..."));
  LblWait->hide();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LblWait, 1);
  bottom->addWidget(CmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSFrame1);
  layout->addLayout(bottom);
  connect(CmdOK, &QPushButton::clicked, this, &FrmXLorNOT::CmdOK_Click);

  // Load: no route yet; the workbook route is offered first, as the one every user may take.
  StudyState& s = windows_.context().state;
  // Both flags outlive the dialog, so one left from an earlier print would make
  // ChooseRouteAndPrint print even after this dialog was closed without OK.
  s.UseExcelPrinting = false;
  s.UseProgramPrinting = false;
  OptXL->setChecked(true);
  adjustSize();
  CenterForm(this);
}

void FrmXLorNOT::CmdOK_Click() {
  StudyState& s = windows_.context().state;
  if (OptCRW->isChecked()) {
    // A refusal returns before either flag is written: both stay false and the user can still take
    // the other route.
    if (!windows_.CheckRegisterAccess(this)) return;
    s.UseProgramPrinting = true;
    s.UseExcelPrinting = false;
  } else if (OptXL->isChecked()) {
    s.UseExcelPrinting = true;
    s.UseProgramPrinting = false;
  }
  accept();
}

void FrmXLorNOT::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmXLorNOT::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  update();
}

}  // namespace flumen
