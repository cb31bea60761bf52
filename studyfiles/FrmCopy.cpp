// The copy tool: its lists and their handlers, and its message routine.
#include "studyfiles/FrmCopy.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/messages.h"
#include "common/study_copy.h"
#include "common/study_folder.h"
#include "common/study_index.h"
#include "common/text_util.h"
#include "common/ui/DLOpbar.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "studyfiles/folder_lists.h"
#include "studyfiles/studyfiles_texts.h"

namespace flumen {

namespace {

// Builds the copy tool's window and keeps its source and target sides in step. A volume picked in
// a drive list moves the folder list beside it; a folder change then updates the path shown and,
// on the source side, the file list, whose selection fills the title box. The handlers share
// pattern_, the kind of study listed, and targetFolder_, the destination. The controls and their
// connections must exist before the first folders are set.
const QString kClosedPattern = QStringLiteral("*.PCK");
const QString kOpenPattern = QStringLiteral("*.PCA");
using studyfiles_text::kProgramName;
constexpr int kNoIcon = 0;              // message box: OK, no icon
constexpr int kTitleBoxCharacters = 40;  // the title box's width

// The box is read-only and takes no focus, so the path in it changes only through the folder lists
// and not by typing.
QLineEdit* ShownPath(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

}  // namespace

// BuildControls has to run before Form_Load, which fills the lists it creates and relies on its
// connections. Qt::Window keeps this a window of its own even when a parent is given.
FrmCopy::FrmCopy(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName(QStringLiteral("FrmCopy"));
  setWindowTitle(kCopyToolCaption);
  BuildControls();
  Form_Load();
  // Its designed size, which the window system would cut to a share of the screen.
  resize(sizeHint());
}

// Creates the controls, lays them out and connects them last, so that no handler runs while some
// of the member pointers are still unset. Widgets created here with a parent belong to that
// parent, which deletes them.
void FrmCopy::BuildControls() {
  ControlBuilder make(this);
  Frame1 = new QGroupBox(QStringLiteral(" Directory - Δότης (Από) "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  DriveList1 = new DriveList(Frame1);
  DriveList1->setObjectName(QStringLiteral("DriveList1"));
  DirList1 = new FolderList(Frame1);
  DirList1->setObjectName(QStringLiteral("DirList1"));
  FileList = new StudyFileList(Frame1);
  FileList->setObjectName(QStringLiteral("FileList"));
  // Several studies can be picked at once with Ctrl and Shift; FileList_Click therefore reads a
  // list of names and not a single one.
  FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  CboPattern = new QComboBox(Frame1);
  CboPattern->setObjectName(QStringLiteral("CboPattern"));
  CboTitles = new QComboBox(Frame1);
  CboTitles->setObjectName(QStringLiteral("CboTitles"));
  // Long titles open in the drop-down list (FitComboDropWidth); the box keeps its width.
  CboTitles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CboTitles->setMinimumContentsLength(kTitleBoxCharacters);
  auto* source = new QGridLayout(Frame1);
  source->addWidget(DriveList1, 0, 0);
  source->addWidget(CboPattern, 0, 1);
  source->addWidget(DirList1, 1, 0);
  source->addWidget(FileList, 1, 1);
  source->addWidget(CboTitles, 2, 0, 1, 2);
  DirList1->setMinimumSize(240, 220);
  FileList->setMinimumSize(220, 220);

  Frame2 = new QGroupBox(QStringLiteral(" Directory - Δέκτης (Προς) "), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  DriveList2 = new DriveList(Frame2);
  DriveList2->setObjectName(QStringLiteral("DriveList2"));
  DirList2 = new FolderList(Frame2);
  DirList2->setObjectName(QStringLiteral("DirList2"));
  DirList2->setMinimumSize(240, 220);
  auto* target = new QVBoxLayout(Frame2);
  target->addWidget(DriveList2);
  target->addWidget(DirList2);

  Label1 = make.Label("Label1", QStringLiteral("Αντιγραφή από"));
  TxtFrom = ShownPath("TxtFrom", this);
  Label2 = make.Label("Label2", QStringLiteral("Αντιγραφή σε"));
  TxtTo = ShownPath("TxtTo", this);
  LblWait = make.Label("LblWait", QStringLiteral("... Παρακαλώ, Περιμένετε ..."));
  LblCopyWhat = ValueLabel("LblCopyWhat", this, false);  // a long file name never widens the window
  LblBarValue = make.Label("LblBarValue", QString());
  LblPerCent = make.Label("LblPerCent", QString());
  DLOpbar1 = new DLOpbar(this);
  DLOpbar1->setObjectName(QStringLiteral("DLOpbar1"));
  DLOpbar1->setMinimumHeight(20);
  for (QWidget* w : {static_cast<QWidget*>(LblWait), static_cast<QWidget*>(LblCopyWhat),
                     static_cast<QWidget*>(LblBarValue), static_cast<QWidget*>(LblPerCent),
                     static_cast<QWidget*>(DLOpbar1)}) {
    // Hidden between runs, they keep their room: a run does not resize the window.
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
    w->hide();
  }
  CmdGo = new QPushButton(QStringLiteral(" Go - Copy "), this);
  CmdGo->setObjectName(QStringLiteral("CmdGo"));
  CmdCancel = new QPushButton(QStringLiteral(" UnDo - Cancel "), this);
  CmdCancel->setObjectName(QStringLiteral("CmdCancel"));

  auto* layout = new QGridLayout(this);
  // The grid has four columns: each frame takes two, and each path box takes the three beside its
  // label.
  layout->addWidget(Frame1, 0, 0, 1, 2);
  layout->addWidget(Frame2, 0, 2, 1, 2);
  layout->addWidget(Label1, 1, 0);
  layout->addWidget(TxtFrom, 1, 1, 1, 3);
  layout->addWidget(Label2, 2, 0);
  layout->addWidget(TxtTo, 2, 1, 1, 3);
  layout->addWidget(LblWait, 3, 0, 1, 2);
  layout->addWidget(LblCopyWhat, 3, 2, 1, 2);
  layout->addWidget(DLOpbar1, 4, 0, 1, 4);
  layout->addWidget(LblBarValue, 5, 0, 1, 2);
  layout->addWidget(LblPerCent, 5, 2, 1, 2, Qt::AlignRight);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CmdGo);
  buttons->addWidget(CmdCancel);
  layout->addLayout(buttons, 6, 0, 1, 4);
  KeepTitleWhole(this);

  connect(CboPattern, &QComboBox::currentIndexChanged, this, &FrmCopy::CboPattern_Click);
  connect(DirList1, &FolderList::pathChanged, this, &FrmCopy::DirList1_Change);
  connect(DirList2, &FolderList::pathChanged, this, &FrmCopy::DirList2_Change);
  // The lambdas tie each drive list to the folder list of its own side, so one DriveChosen serves
  // source and target alike.
  connect(DriveList1, &DriveList::driveChosen, this,
          [this](const QString& root) { DriveChosen(DriveList1, DirList1, root); });
  connect(DriveList2, &DriveList::driveChosen, this,
          [this](const QString& root) { DriveChosen(DriveList2, DirList2, root); });
  // This signal reports any change of the selection, by mouse, keyboard or code, so the titles
  // follow all of them and not just clicks.
  connect(FileList, &QListWidget::itemSelectionChanged, this, &FrmCopy::FileList_Click);
  connect(CmdGo, &QPushButton::clicked, this, &FrmCopy::CmdGo_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &FrmCopy::CmdCancel_Click);
}

// The source starts in the folder of study files with the closed-system studies; the target in
// the user's home folder (a volume of its own, such as a memory stick, is chosen from there).
void FrmCopy::Form_Load() {
  // Adding the first entry to an empty combo box changes its current index from -1 to 0 and
  // signals it. The flag makes CboPattern_Click ignore that, as the source folder is not set yet.
  formLoading_ = true;
  CboPattern->addItems({QStringLiteral("Κλειστό Σύστημα : *.PCK"), QStringLiteral("Ανοικτό Σύστημα : *.PCA")});
  CboPattern->setCurrentIndex(0);
  const QString root = QString::fromStdString(StudyFilesFolder(context_.state));
  DirList1->setPath(root);
  pattern_ = kClosedPattern;
  // Called by hand because pattern_ has only now been set: a change signalled by setPath above
  // would have listed the files with an empty pattern.
  DirList1_Change(DirList1->path());
  // Unlike the source side, this one has no direct call of its handler; the target path is filled
  // through the pathChanged connection.
  DirList2->setPath(QDir::homePath());
  formLoading_ = false;
}

// The edge is drawn after the base class has painted, so it lies on top of the background.
void FrmCopy::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  PaintSunkenEdge(this);
}

void FrmCopy::closeEvent(QCloseEvent* event) {
  if (copying_) event->ignore();
  else QWidget::closeEvent(event);
}

// Goes through close() and so through closeEvent, which refuses while copying_ is set; the button
// cannot remove the window during a run.
void FrmCopy::CmdCancel_Click() { close(); }

void FrmCopy::CboPattern_Click(int entry) {
  if (formLoading_) return;
  // The entry numbers follow the order in which Form_Load adds them: 0 is "*.PCK" and 1 is
  // "*.PCA". Any other index, -1 included, counts as the closed system, so a reordered list needs
  // a change here too.
  pattern_ = entry == 1 ? kOpenPattern : kClosedPattern;
  FileList->setFolder(DirList1->path());
  FileList->setPattern(pattern_);
  DirList1->Refresh();
}

void FrmCopy::DriveChosen(DriveList* drives, FolderList* folders, const QString& root) {
  // Without this test, choosing the current volume again would throw the user from a deep folder
  // back to the root: with C:/Studies shown, choosing C:/ leaves the folder alone.
  if (QStorageInfo(folders->path()).rootPath() == root) return;  // already on that volume
  if (folders->setPath(root)) return;
  // The drive list already shows the refused volume, so it is set back to the one the folder list
  // really stands on before the message appears.
  drives->ShowDriveOf(folders->path());
  ShowNotice(context_.messages(), kProgramName, JoinLines({studyfiles_text::kEmptyDriveLine}), kNoIcon);
}

// The source folder's studies of the chosen kind; the folder is shown when it has any.
void FrmCopy::DirList1_Change(const QString& folder) {
  DriveList1->ShowDriveOf(folder);
  FileList->setFolder(folder);
  FileList->setPattern(pattern_);
  // The count is read only after both folder and pattern are set, since either one can change
  // which files are listed.
  TxtFrom->setText(FileList->count() > 0 ? folder : QString());
}

// The copies always go to "VORA-THERMIKI/PFILES/" below the folder chosen.
void FrmCopy::DirList2_Change(const QString& folder) {
  DriveList2->ShowDriveOf(folder);
  // With /home/user chosen, the box shows /home/user/VORA-THERMIKI/PFILES/, and targetFolder_
  // takes the same text from it.
  TxtTo->setText(WithSeparator(folder) + QString::fromStdString(kCopyTargetSubfolders));
  targetFolder_ = TxtTo->text().trimmed();
}

// The titles of the chosen studies, in list order, duplicates included; a file that cannot be
// read is shown by its name.
void FrmCopy::FileList_Click() {
  if (FileList->count() == 0) return;
  CboTitles->clear();
  // A copy run adds its byte total to the caption; a new choice of files brings the plain caption
  // back.
  setWindowTitle(kCopyToolCaption);
  const QString folder = WithSeparator(DirList1->path());
  for (const QString& name : FileList->selectedNames()) {
    std::string title;
    if (ReadStudyTitle((folder + name).toStdString(), title) == FileStatus::Ok)
      CboTitles->addItem(QString::fromStdString(title));
    else
      CboTitles->addItem(QStringLiteral("< %1 >").arg(name));
  }
  // An empty selection adds no entries, and the box then stays without a current one.
  if (CboTitles->count() > 0) CboTitles->setCurrentIndex(0);
  // Comes after the loop because the drop-down width is fitted to the titles now in the box.
  FitComboDropWidth(CboTitles);
}

void FrmCopy::CopyMessages(int code) {
  MessagePresenter& presenter = context_.messages();
  // The beeps stand before the switch, so they sound whatever the code is.
  DoubleBeep(presenter);
  switch (code) {
    case 1:
      ShowNotice(presenter, studyfiles_text::kNoTotalRoomTitle, JoinLines({studyfiles_text::kNoTotalRoomLine}),
                 box::kOkCritical);
      return;
    case 2:
      ShowNotice(presenter, studyfiles_text::kNoRoomTitle, JoinLines({studyfiles_text::kNoRoomLine}), box::kOkCritical);
      return;
    case 3:
      // Only this question writes Answer; after the other codes it still holds an earlier value,
      // so a caller must not read it as a reply.
      context_.state.Answer =
          ShowNotice(presenter, studyfiles_text::kCopyTitle,
                     JoinLines({studyfiles_text::kReadyLine, studyfiles_text::kGoOnLine}),
                     box::kYesNoNo);
      return;
    case 5:
      ShowNotice(presenter, studyfiles_text::kNothingChosenTitle, JoinLines({studyfiles_text::kNothingChosenLine}),
                 box::kOkCritical);
      return;
    default: return;
  }
}

}  // namespace flumen
