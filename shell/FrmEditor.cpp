// The text-editor chooser.
#include "shell/FrmEditor.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/ui/form_services.h"
#include "common/ui/viewer_launch.h"
#include "shell/shell_texts.h"

namespace flumen {

namespace {
// Lets the user pick one of two text viewers and then opens a given file with it. OpenTextReport
// shows the chooser without waiting; CmdOK_Click puts the choice in the shared state's Answer and
// accepts, and the handler connected to the accepted signal takes it from there and calls the
// launcher. A dismissed chooser launches nothing.
const std::string& kViewerTitle = shell_text::kWarningTitle;
}  // namespace

FrmEditor::FrmEditor(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(QStringLiteral("FrmEditor"));
  setWindowTitle(QStringLiteral("Άνοιγμα Αρχείου με το NotePad ή το WordPad"));

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Opt1 = new QRadioButton(QStringLiteral("ΑΝΟΙΓΜΑ ΑΡΧΕΙΟΥ, ΜΕ ΤΗ ΒΟΗΘΕΙΑ ΤΟΥ < NotePad >"), Frame1);
  Opt1->setObjectName(QStringLiteral("Opt1"));
  Opt2 = new QRadioButton(QStringLiteral("ΑΝΟΙΓΜΑ ΑΡΧΕΙΟΥ, ΜΕ ΤΗ ΒΟΗΘΕΙΑ ΤΟΥ < WordPad >"), Frame1);
  Opt2->setObjectName(QStringLiteral("Opt2"));
  Opt1->setChecked(true);
  auto* options = new QVBoxLayout(Frame1);
  options->addWidget(Opt1);
  options->addWidget(Opt2);

  CmdOK = PictureButton(this, QStringLiteral("CmdOK"), QStyle::SP_DialogOkButton);
  CmdOK->setDefault(true);
  connect(CmdOK, &QPushButton::clicked, this, &FrmEditor::CmdOK_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(CmdOK, 0, Qt::AlignHCenter);
  KeepTitleWhole(this);
}

// Answer must be written before accept(), because the accepted signal runs the handler that reads
// it.
void FrmEditor::CmdOK_Click() {
  context_.state.Answer = Opt1->isChecked() ? kNotePadChoice : kWordPadChoice;
  accept();
}

FrmEditor* FrmEditor::OpenTextReport(AppContext& context, const QString& file, QWidget* parent, Launcher launcher) {
  // One chooser at a time: a second request brings the open one forward.
  static QPointer<FrmEditor> open;
  if (open) {
    open->raise();
    open->activateWindow();
    return open;
  }
  context.state.Answer.clear();
  auto* chooser = new FrmEditor(context, parent);
  open = chooser;
  // Closing destroys the chooser, which turns the static QPointer null, so the next request builds
  // a new one.
  chooser->setAttribute(Qt::WA_DeleteOnClose);
  if (!launcher) launcher = OpenWithTextViewer;
  // The chooser outlasts this call, so the file name and launcher are captured by copy; context is
  // held by reference and must outlive the chooser.
  connect(chooser, &QDialog::accepted, chooser, [&context, file, launcher] {
    const std::string choice = context.state.Answer;
    // Emptied before the launch, with the choice kept in a local copy, so it does not linger in
    // the shared state.
    context.state.Answer.clear();
    if (!choice.empty() && !launcher(choice, file))
      ShowNotice(context.messages(), kViewerTitle, NoTextViewerText(file), box::kOkExclamation);
  });
  chooser->open();
  return chooser;
}

void FrmEditor::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterFormOnce(this);
}

}  // namespace flumen
