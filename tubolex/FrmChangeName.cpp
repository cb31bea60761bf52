// The rename dialog of the pipe-kind editor. The kind is the file of the number chosen, so two
// kinds of one name are never confused.
#include "tubolex/FrmChangeName.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/pipe_library.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/pipe_library_model.h"
#include "tubolex/tubolex_context.h"
#include "tubolex/tubolex_texts.h"

namespace flumen {

namespace {
constexpr int kDoneShownMs = 700;  // how long the success line stays
}  // namespace

// A savedKind of 0 means that no kind is preselected. The model is a child of the dialog and is
// deleted with it.
FrmChangeName::FrmChangeName(TubolexContext& context, int savedKind, QWidget* editor)
    : TubolexDialog(editor, "FrmChangeName", QStringLiteral("ΑΛΛΑΓΗ ΟΝΟΜΑΣΙΑΣ ΤΥΠΟΥ ΣΩΛΗΝΩΝ"), true),
      context_(context), editor_(editor), kinds_(new PipeLibraryModel(this)), savedKind_(savedKind) {
  ControlBuilder make(this);
  CboKind = make.Combo("CboKind");
  CboKind->setModel(kinds_);
  CboKind->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
  QLabel* oldCaption = make.Label("Label1", QStringLiteral("ΠΑΛΑΙΑ ΟΝΟΜΑΣΙΑ ΣΩΛΗΝΩΝ"));
  TxtOldName = make.Text("TxtOldName");
  TxtOldName->setReadOnly(true);
  QLabel* newCaption = make.Label("Label2", QStringLiteral("ΝΕΑ ΟΝΟΜΑΣΙΑ ΣΩΛΗΝΩΝ"));
  // CmdOK_Click tests the name against this same width before anything is written.
  TxtNewName = make.Text("TxtNewName", static_cast<int>(kKindNameWidth));
  LblWhat = make.Label("LblWhat",
                       QStringLiteral("... Η Αλλαγή, στην Ονομασία του Συστήματος Σωλήνων, έγινε επιτυχώς ..."));
  LblWhat->setAlignment(Qt::AlignCenter);
  LblWhat->hide();
  CmdOK = make.Button("CmdOK", QStringLiteral("ΑΠΟΔΟΧΗ ΑΛΛΑΓΗΣ ΤΗΣ ΟΝΟΜΑΣΙΑΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ ΣΩΛΗΝΩΝ"));
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{CboKind, oldCaption, TxtOldName, newCaption, TxtNewName, LblWhat, CmdOK})
    layout->addWidget(w);
  // `activated` fires only on the user's own choice, so the setCurrentIndex calls in Form_Load and
  // CmdOK_Click do not run CboKind_Click.
  connect(CboKind, &QComboBox::activated, this, &FrmChangeName::CboKind_Click);
  connect(CmdOK, &QPushButton::clicked, this, &FrmChangeName::CmdOK_Click);
  setFixedSize(620, 270);
}

void FrmChangeName::Form_Load() {
  if (editor_) move(editor_->pos());
  TxtOldName->clear();
  TxtNewName->clear();
  // The list must be filled before rowOfNumber can find the saved kind's row.
  FindThisTubeFiles();
  CboKind->setCurrentIndex(-1);
  if (savedKind_ != 0) {
    ShowOldName(savedKind_);
    CboKind->setCurrentIndex(kinds_->rowOfNumber(savedKind_));
  }
  StretchComboList(this, CboKind);
  FitComboDropWidth(CboKind);
}

void FrmChangeName::FindThisTubeFiles() { kinds_->setListing(ListPipeLibraries(context_.folder(), false)); }

void FrmChangeName::ShowOldName(int number) {
  // CmdOK_Click renames the kind remembered here, by its file number, and does not look at the
  // combo's row.
  oldNameKind_ = number;
  TubeRecord first;
  // The first entry stands for the whole kind, as a rename writes the name to the whole kind.
  PipeTableFile(PipeLibraryPath(context_.folder(), number)).Read(1, first);
  TxtOldName->setText(QString::fromStdString(TrimBlanks(first.KindName)));
}

void FrmChangeName::CboKind_Click(int row) {
  if (row < 0) return;
  ShowOldName(kinds_->numberAt(row));
}

void FrmChangeName::CmdOK_Click() {
  const QString name = TxtNewName->text().trimmed();
  // No kind chosen, a blank name and one that does not fit the record's field all get the same
  // notice.
  if (oldNameKind_ == 0 || name.isEmpty() || !FitsTubeText(name.toStdString(), kKindNameWidth)) {
    ShowNotice(context_.messages(), tubolex_text::kShortWarningTitle, tubolex_text::kNameRefused, box::kOkCritical);
    return;
  }
  // The comparison is case-sensitive, so changing only capitals counts as a new name.
  if (name == TxtOldName->text().trimmed()) {
    ShowNotice(context_.messages(), tubolex_text::kShortWarningTitle, tubolex_text::kSameName, box::kOkInformation);
    return;
  }
  const std::filesystem::path path = PipeLibraryPath(context_.folder(), oldNameKind_);
  TubeRecord renamed;
  renamed.KindName = name.toStdString();
  // Only KindName is filled in `renamed`; the field argument limits the change to it, so the
  // default sizes and materials must not be selected here.
  const FileStatus status = SetFieldsOfWholeKind(path, renamed, kTubeKindName);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, path.filename().string());
    return;
  }
  // Reached only after a successful write, so a failed rename is not recorded.
  renamed_.insert(oldNameKind_);
  // The listing is read again to show the new name, and the row is then looked up by number
  // because its position may have changed.
  FindThisTubeFiles();
  CboKind->setCurrentIndex(kinds_->rowOfNumber(oldNameKind_));
  LblWhat->show();
  // With the label as context, the pending call is dropped if the dialog is destroyed first.
  QTimer::singleShot(kDoneShownMs, LblWhat, &QWidget::hide);
}

}  // namespace flumen
