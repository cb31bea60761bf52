// Open by title.
#include "studyfiles/FrmOpenSave.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/app_context.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/study_file_set.h"
#include "common/study_files.h"
#include "common/study_folder.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "studyfiles/folder_lists.h"
#include "studyfiles/study_opening.h"
#include "studyfiles/studyfiles_texts.h"

namespace flumen {

namespace {

// Lets the user open a study by picking its title. Construction finds the studies folder, has the
// index rebuilt from the main files there and fills the list from the entries read; each showing
// then starts with no line chosen. Row n of the list stands for entry n of studies_, and both the
// detail labels and the opening step depend on that match. Choosing a line only fills the labels,
// while a double click or the open button hands the entry's path to StudyOpening, and the dialog
// is accepted only if that succeeds.
const QString kWindowTitle = QStringLiteral("Λίστα ΤΙΤΛΩΝ ΜΕΛΕΤΩΝ");

}  // namespace

// The controls must exist before Form_Load, which writes into the list and the count label at
// once.
FrmOpenSave::FrmOpenSave(StudyOpening& opening, QWidget* parent) : QDialog(parent), opening_(opening) {
  setObjectName(QStringLiteral("FrmOpenSave"));
  setWindowTitle(kWindowTitle);
  BuildControls();
  Form_Load();
}

void FrmOpenSave::BuildControls() {
  ControlBuilder make(this);
  LstStudies = new QListWidget(this);
  LstStudies->setObjectName(QStringLiteral("LstStudies"));
  LstStudies->setMinimumSize(560, 300);
  LblNumber = ValueLabel("LblNumber", this);
  LblNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblNumber->setMinimumWidth(80);
  Label2 = make.Label("Label2", QStringLiteral("PATH (FOLDER) ΑΡΧΕΙΟΥ ΤΗΣ ΜΕΛΕΤΗΣ"));
  LblFilePath = ValueLabel("LblFilePath", this);
  Label1 = make.Label("Label1", QStringLiteral("ΟΝΟΜΑΣΙΑ ΑΡΧΕΙΟΥ ΤΗΣ ΜΕΛΕΤΗΣ"));
  LblFileName = ValueLabel("LblFileName", this);
  Label3 = make.Label("Label3", QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ ΑΡΧΕΙΟΥ : "));
  LblFileDate = ValueLabel("LblFileDate", this);
  Label4 = make.Label("Label4", QStringLiteral("ΩΡΑ ΑΡΧΕΙΟΥ : "));
  LblFileTime = ValueLabel("LblFileTime", this);
  CmdOpenSave = PictureButton(this, QStringLiteral("CmdOpenSave"), QStyle::SP_DialogOpenButton,
                              QStringLiteral("Ανάκληση της Μελέτης"));
  CmdClassic = new QPushButton(QStringLiteral(" Λίστα ΑΡΧΕΙΩΝ "), this);
  CmdClassic->setObjectName(QStringLiteral("CmdClassic"));
  // In a QDialog a push button is auto-default unless told otherwise, so Enter could press this
  // one and leave the window for the file list.
  CmdClassic->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(LstStudies, 0, 0, 1, 4);
  layout->addWidget(LblNumber, 1, 3);
  layout->addWidget(Label2, 2, 0, 1, 4);
  layout->addWidget(LblFilePath, 3, 0, 1, 4);
  layout->addWidget(Label1, 4, 0, 1, 4);
  layout->addWidget(LblFileName, 5, 0, 1, 4);
  layout->addWidget(Label3, 6, 0);
  layout->addWidget(LblFileDate, 6, 1);
  layout->addWidget(Label4, 6, 2);
  layout->addWidget(LblFileTime, 6, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CmdClassic);
  buttons->addStretch();
  buttons->addWidget(CmdOpenSave);
  layout->addLayout(buttons, 7, 0, 1, 4);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);

  // A line is chosen when it is selected: the focus alone makes a line current, not chosen.
  connect(LstStudies, &QListWidget::itemSelectionChanged, this, &FrmOpenSave::LstStudies_Click);
  // The slot takes no item: it asks ChosenRow, and the first click of the double click has already
  // selected the line.
  connect(LstStudies, &QListWidget::itemDoubleClicked, this, &FrmOpenSave::CmdOpenSave_Click);
  connect(CmdOpenSave, &QPushButton::clicked, this, &FrmOpenSave::CmdOpenSave_Click);
  connect(CmdClassic, &QPushButton::clicked, this, &FrmOpenSave::CmdClassic_Click);
  KeepTitleWhole(this);
}

// Tries the marker's folder first, then the fallback. With a marker whose folder is missing, the
// notice has two lines, or four when the fallback exists and is shown instead. With no marker and
// no fallback it returns empty without a notice.
QString FrmOpenSave::StudiesFolder() {
  AppContext& context = opening_.context();
  // No separator is put between the two parts, so ProgramFolder has to end with one already.
  const QString fallback = QString::fromStdString(context.state.ProgramFolder) +
                           QString::fromStdString(kStudyFilesFolderName) + QLatin1Char('/');
  std::optional<std::string> marked = ReadStudyFolderMarker(context.state);
  const QString folder = marked ? QString::fromStdString(*marked) : fallback;
  if (QFileInfo(folder).isDir()) return folder;
  const bool fallbackThere = QFileInfo(fallback).isDir();
  if (marked) {
    // A folder on a volume not mounted now is still the user's choice: said, never rewritten.
    std::vector<std::string> lines{studyfiles_text::kFolderNotFoundLine, folder.toStdString()};
    if (fallbackThere) {
      lines.push_back(studyfiles_text::kShowingFolderLine);
      lines.push_back(fallback.toStdString());
    }
    ShowNotice(context.messages(), studyset::kAttentionTitle, JoinLines(lines), box::kOkExclamation);
  }
  return fallbackThere ? fallback : QString();
}

void FrmOpenSave::Form_Load() {
  QString folder = StudiesFolder();
  // With no folder to list, studies_ and folder_ stay empty, and the window still opens with an
  // empty list.
  if (!folder.isEmpty()) MakeCurrentStudiesFile(folder);
  LstStudies->clear();
  // Rows are added in the order of studies_ and must stay so; sorting the list alone would make a
  // title open another study.
  for (const StudyIndexEntry& study : studies_) LstStudies->addItem(QString::fromStdString(study.title));
  for (int row = 0; row < LstStudies->count(); ++row) LstStudies->item(row)->setToolTip(LstStudies->item(row)->text());
  // "##,###": no digit for none.
  const LocaleSeparators& separators = opening_.context().state;
  LblNumber->setText(studies_.empty() ? QString()
                                      : QString::fromStdString(FormatNumber(separators, double(studies_.size()), 0)));
  SetListHorExtent(LstStudies);
}

// Changes the caller's string as well as folder_. It renews studies_ but not the rows of
// LstStudies, which Form_Load fills afterwards.
void FrmOpenSave::MakeCurrentStudiesFile(QString& folder) {
  AppContext& context = opening_.context();
  folder = WithSeparator(folder);
  folder_ = folder;
  const std::string extension = StudyExtension(context.state);
  const std::vector<std::string> files = ListStudyMainFiles(folder.toStdString(), extension);
  // The qualifier is needed: inside the class the plain name finds this method, not the namespace
  // function that does the work.
  FileStatus status = flumen::MakeCurrentStudiesFile(context.state, folder.toStdString(), files, studies_);
  // The list is shown from what was read; an index that could not be written is said.
  if (status != FileStatus::Ok) ReportFileProblem(context.messages(), status, kStudyIndexName);
}

void FrmOpenSave::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterFormOnce(this);
  // No line chosen: the folder, and nothing else.
  LstStudies->setCurrentRow(-1);
  LstStudies->clearSelection();
  LblFilePath->setText(folder_);
  for (QLabel* label : {LblFileName, LblFileDate, LblFileTime}) label->clear();
  LstStudies->setFocus();
}

void FrmOpenSave::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  PaintSunkenEdge(this);
}

// Reads the selection, not the current row, so a line that merely has the focus gives -1.
int FrmOpenSave::ChosenRow() const {
  const QList<QListWidgetItem*> chosen = LstStudies->selectedItems();
  return chosen.isEmpty() ? -1 : LstStudies->row(chosen.front());
}

void FrmOpenSave::LstStudies_Click() {
  const int row = ChosenRow();
  // Also reached when the selection is emptied; the labels then keep their text.
  if (row < 0 || row >= static_cast<int>(studies_.size())) return;
  const StudyIndexEntry& study = studies_[static_cast<size_t>(row)];
  // An entry without a title puts the window's own caption back, so the previous study's title
  // does not linger.
  setWindowTitle(study.title.empty() ? kWindowTitle : QString::fromStdString(study.title));
  LblFilePath->setText(QString::fromStdString(study.folder));
  LblFileName->setText(QString::fromStdString(study.file));
  LblFileDate->setText(QStringLiteral(" < %1 > ").arg(QString::fromStdString(study.date)));
  // A time of 10:30 is shown as " < 10:30 > ".
  LblFileTime->setText(QStringLiteral(" < %1 > ").arg(QString::fromStdString(study.time)));
}

void FrmOpenSave::CmdOpenSave_Click() {
  const int row = ChosenRow();
  // With no line chosen the button does nothing, and the index below stays within studies_.
  if (row < 0 || row >= static_cast<int>(studies_.size())) return;
  // A set that cannot be opened has been refused; the study and the list stay.
  if (opening_.Open(studies_[static_cast<size_t>(row)].path())) accept();
}

void FrmOpenSave::CmdClassic_Click() {
  // Set before closing, since the result is the same Rejected as for a plain close; only this flag
  // tells the caller to go on to the file dialog.
  fileListRequested_ = true;
  reject();
}

}  // namespace flumen
