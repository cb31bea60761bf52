// The grid's list of findings.
#include "sheets/FrmERR.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/ui/form_services.h"
#include "common/ui/viewer_launch.h"
#include "common/work_files.h"
#include "engine/error_list.h"
#include "sheets/sheets_texts.h"
#include "sheets/sheets_windows.h"

namespace flumen {

namespace {
using sheets_text::kWarningTitle;
}  // namespace

// Shows error findings from a work file in a modal list and can open a text copy of them in an
// outside viewer. The constructor only builds the controls; Form_Load then fills the list, writes
// the copy and deletes the work file, so it has to run before the dialog is opened. copyFile_
// carries the outcome to Cmd_Print_Click: a path when the copy was written, empty when it was not.
FrmERR::FrmERR(SheetsWindows& windows, QWidget* owner) : QDialog(owner), windows_(windows) {
  setObjectName(QStringLiteral("FrmERR"));
  setWindowTitle(QStringLiteral("ΕΛΛΙΠΕΙΣ ΚΑΤΑΧΩΡΗΣΕΙΣ"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  LstERR = new QListWidget(this);
  LstERR->setObjectName(QStringLiteral("LstERR"));
  LstERR->setMinimumSize(LstERR->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 70, 240);
  layout->addWidget(LstERR, 1);
  auto* buttons = new QHBoxLayout;
  Cmd_Exit = PictureButton(this, QStringLiteral("Cmd_Exit"), QStyle::SP_DialogCloseButton, QStringLiteral(" Επιστροφή "));
  Cmd_Print = PictureButton(this, QStringLiteral("Cmd_Print"), QStyle::SP_FileDialogDetailedView,
                            QStringLiteral(" Εμφάνιση στον Επεξεργαστή Κειμένου "));
  buttons->addStretch(1);
  buttons->addWidget(Cmd_Print);
  buttons->addWidget(Cmd_Exit);
  layout->addLayout(buttons);
  connect(Cmd_Exit, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cmd_Print, &QPushButton::clicked, this, &FrmERR::Cmd_Print_Click);
  KeepTitleWhole(this);
}

void FrmERR::Form_Load() {
  StudyState& s = windows_.context().state;
  adjustSize();
  CenterForm(this);
  const std::vector<std::string> findings = ReadErrorList(s.WorkFile(workfile::kErrors));
  QByteArray copy;
  // The copy keeps the bytes of a finding as they were read and ends each with a line feed, while
  // the list decodes them as UTF-8.
  for (const std::string& finding : findings) {
    LstERR->addItem(QString::fromStdString(finding));
    copy += QByteArray::fromStdString(finding) + '\n';
  }
  // The copy is a file of this run, never a fixed place outside the user's own.
  copyFile_ = windows_.FindingsCopyFile();
  if (!copyFile_.isEmpty()) {
    QFile file(copyFile_);
    // A short write counts as a failure just like a failed open. Clearing the path keeps a cut-off
    // copy from being offered to the viewer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(copy) != copy.size()) copyFile_.clear();
  }
  // Must follow the reading above: from here on the findings exist only in LstERR and in the copy.
  DeleteErrorList(s);
}

void FrmERR::Cmd_Print_Click() {
  MessagePresenter& presenter = windows_.context().messages();
  // An empty path means Form_Load got no complete copy, so the viewer is not tried at all.
  if (copyFile_.isEmpty())
    ShowNotice(presenter, kWarningTitle, JoinLines({sheets_text::kListNotCopiedLine}),
               box::kOkExclamation);
  else if (!windows_.frame().OpenDocument(copyFile_))
    ShowNotice(presenter, kWarningTitle, NoTextViewerText(copyFile_), box::kOkExclamation);
}

void FrmERR::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmERR::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  update();
}

}  // namespace flumen
