// The new-material dialog.
#include "tubolex/FrmNewMat.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "tubolex/tubolex_texts.h"

namespace flumen {

// Shows the material in use and takes the name that is to replace it. The constructor only builds
// the window; the button, which Enter also presses because it is the default one, runs
// CmdOK_Click. That step turns the typed text into plain capitals, checks it, and either keeps it
// in newMaterial_ and closes, or shows a notice and leaves the dialog open for another try.
FrmNewMat::FrmNewMat(MessagePresenter& presenter, const QString& oldMaterial, QWidget* parent)
    : TubolexDialog(parent, "FrmNewMat", QStringLiteral("ΝΕΟ ΥΛΙΚΟ ΣΩΛΗΝΩΝ"), true), presenter_(presenter) {
  setFont(QFont(QStringLiteral("Arial"), 9));
  ControlBuilder make(this);
  auto* frame = make.Make<QFrame>("Frame1");
  frame->setFrameShape(QFrame::Box);
  QLabel* oldCaption = make.Label("Label1", QStringLiteral("ΤΩΡΙΝΟ (ΤΡΕΧΟΝ) ΥΛΙΚΟ ΣΩΛΗΝΩΝ"));
  LblOldMat = make.Label("LblOldMat", oldMaterial);
  QLabel* newCaption = make.Label("Label2", QStringLiteral("ΝΕΟ ΥΛΙΚΟ ΣΩΛΗΝΩΝ"));
  TxtNewMat = make.Text("TxtNewMat", static_cast<int>(kMaterialNameWidth));
  TxtNewMat->setAlignment(Qt::AlignCenter);
  CmdOK = make.Button("CmdOK", QStringLiteral("ΑΠΟΔΟΧΗ ΤΟΥ ΝΕΟΥ ΥΛΙΚΟΥ"));
  CmdOK->setDefault(true);
  for (QLabel* label : {oldCaption, LblOldMat, newCaption}) label->setAlignment(Qt::AlignCenter);
  QFont bold = LblOldMat->font();
  bold.setBold(true);
  LblOldMat->setFont(bold);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(oldCaption);
  inner->addWidget(LblOldMat);
  inner->addSpacing(8);
  inner->addWidget(newCaption);
  inner->addWidget(TxtNewMat);
  inner->addWidget(CmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  connect(CmdOK, &QPushButton::clicked, this, &FrmNewMat::CmdOK_Click);
  setFixedSize(360, 190);
}

void FrmNewMat::Form_Load() {
  CenterForm(this);
  TxtNewMat->setFocus();
}

QString FrmNewMat::PlainCapitals(const QString& text) {
  // The table is needed because upper-casing alone keeps the accent: ά would become Ά, not Α. For
  // example "χάλυβας" first turns into "χΑλυβας", and toUpper then gives "ΧΑΛΥΒΑΣ".
  static const struct {
    char16_t accented;
    char16_t plain;
  } kPlain[] = {{u'ά', u'Α'}, {u'Ά', u'Α'}, {u'έ', u'Ε'}, {u'Έ', u'Ε'}, {u'ή', u'Η'}, {u'Ή', u'Η'}, {u'ί', u'Ι'},
                {u'Ί', u'Ι'}, {u'ό', u'Ο'}, {u'Ό', u'Ο'}, {u'ύ', u'Υ'}, {u'Ύ', u'Υ'}, {u'ώ', u'Ω'}, {u'Ώ', u'Ω'}};
  QString plain = text.trimmed();
  for (QChar& c : plain)
    for (const auto& p : kPlain)
      if (c == QChar(p.accented)) c = QChar(p.plain);
  return plain.toUpper().trimmed();
}

void FrmNewMat::CmdOK_Click() {
  const QString typed = TxtNewMat->text().trimmed();
  // The width is tested on the converted capitals, not on the typed text, because the converted
  // form is what the caller receives. Blanks alone count as empty after trimming and are refused
  // too.
  if (typed.isEmpty() || !FitsTubeText(PlainCapitals(typed).toStdString(), kMaterialNameWidth)) {
    ShowNotice(presenter_, tubolex_text::kShortWarningTitle, tubolex_text::kMaterialRefused, box::kOkCritical);
    TxtNewMat->clear();
    return;
  }
  newMaterial_ = PlainCapitals(typed);
  accept();
}

}  // namespace flumen
