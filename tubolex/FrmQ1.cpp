// The store question of the pipe-kind editor.
#include "tubolex/FrmQ1.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"

namespace flumen {

// Lists the changes made to an entry and turns the pressed button into one of two fixed answer
// texts. Each click handler stores its answer first and then ends the dialog, so the caller finds
// SaveAnswer() filled as soon as the dialog returns. Callers should compare with these constants
// instead of repeating the texts.
const QString FrmQ1::kSaveIt = QStringLiteral("SAVEIT");
const QString FrmQ1::kDontSaveIt = QStringLiteral("DON'T SAVEIT");

namespace {
constexpr int kLoadBeeps = 4;
}  // namespace

FrmQ1::FrmQ1(MessagePresenter& presenter, const QStringList& changes, QWidget* parent)
    : TubolexDialog(parent, "FrmQ1", QStringLiteral("Αλλαγές στα Δεδομένα της < τρέχουσας > Καταχώρησης !!"), false),
      presenter_(presenter) {
  ControlBuilder make(this);
  QLabel* heading = make.Label("Label1", QStringLiteral("ΕΧΕΤΕ ΚΑΝΕΙ ΤΙΣ ΑΚΟΛΟΥΘΕΣ ΑΛΛΑΓΕΣ ΣΤΑ ΔΕΔΟΜΕΝΑ"));
  heading->setAlignment(Qt::AlignCenter);
  List1 = make.List("List1");
  QFont listFont(QStringLiteral("Arial"));
  listFont.setPointSizeF(9.75);
  listFont.setBold(true);
  List1->setFont(listFont);
  List1->addItems(changes);
  CmdSave = make.Button("CmdSave", QStringLiteral("ΝΑ \"ΣΩΘΟΥΝ\" ΟΙ ΑΛΛΑΓΕΣ"));
  CmdIgnore = make.Button("CmdIgnore", QStringLiteral("ΝΑ \"ΑΓΝΟΗΘΟΥΝ\" ΟΙ ΑΛΛΑΓΕΣ"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CmdSave);
  buttons->addWidget(CmdIgnore);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(List1, 1);
  layout->addLayout(buttons);
  connect(CmdSave, &QPushButton::clicked, this, &FrmQ1::CmdSave_Click);
  connect(CmdIgnore, &QPushButton::clicked, this, &FrmQ1::CmdIgnore_Click);
  resize(620, 240);
}

void FrmQ1::Form_Load() {
  CenterForm(this);
  for (int i = 0; i < kLoadBeeps; ++i) presenter_.Beep();
}

void FrmQ1::CmdSave_Click() {
  saveAnswer_ = kSaveIt;
  accept();
}

void FrmQ1::CmdIgnore_Click() {
  saveAnswer_ = kDontSaveIt;
  // The base version is named on purpose: this class overrides reject() with an empty body, so a
  // plain reject() would leave the dialog open. The dialog result is then Rejected, while the
  // answer text tells that ignoring was a real choice.
  QDialog::reject();
}

}  // namespace flumen
