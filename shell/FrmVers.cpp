// The version box.
#include "shell/FrmVers.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/ui/form_services.h"
#include "common/ui/system_services.h"

namespace flumen {

const QString FrmVers::kVersionText = QStringLiteral("< Version 2025.02.12 >\n");

FrmVers::FrmVers(AppContext&, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmVers"));
  // The box deletes itself on close, so a caller that keeps its address needs a QPointer, as
  // FlumenShell does, to see it become null.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString());

  Text1 = new QPlainTextEdit(kVersionText, this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  // The text's final newline gives two lines, the second empty; the height of three leaves the
  // rest for the frame and margins.
  Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 3);

  SSCommand1 = PictureButton(this, QStringLiteral("SSCommand1"), QStyle::SP_DialogCloseButton);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmVers::SSCommand1_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1);
  layout->addWidget(SSCommand1, 0, Qt::AlignHCenter);
}

void FrmVers::Form_DblClick() { Text1->setPlainText(GetWindowsName()); }

// Deletion waits for the event loop, so the button outlives its own click.
void FrmVers::SSCommand1_Click() { close(); }

// A left double-click inside Text1 selects a word there and does not arrive here.
void FrmVers::mouseDoubleClickEvent(QMouseEvent*) { Form_DblClick(); }

void FrmVers::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmVers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterFormOnce(this);
}

}  // namespace flumen
