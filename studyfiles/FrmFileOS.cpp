// The study-file dialog.
#include "studyfiles/FrmFileOS.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/app_context.h"
#include "common/cp1253.h"
#include "common/file_services.h"
#include "common/study_file_set.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/study_folder.h"
#include "common/study_index.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "studyfiles/folder_lists.h"
#include "studyfiles/study_opening.h"
#include "studyfiles/studyfiles_texts.h"

namespace flumen {

namespace fs = std::filesystem;

namespace {

// The characters a typed file name refuses, beside control characters and the locale's decimal
// character: those that would make it a path, a pattern or give it an extension.
const QString kRefusedNameCharacters = QStringLiteral("\"#$%'()*+,./:;<=>?[\\]^{|}`");
constexpr ushort kFirstPrintable = 32;
constexpr ushort kDelete = 127;
// One byte of code page 1253 per character: a name of this length with its extension fills the
// study index's file field (100 bytes).
constexpr int kLongestName = 96;
constexpr int kPictureSide = 48;  // pixels

// What a change puts into the name passes the name box's rule, whether typed or pasted; the text
// there was stays as it is (a name picked from the list keeps its extension). A character the
// rule refuses drops the change, and a name longer than the study index takes is cut: either
// way the box says so in a word beside it.
class NameValidator : public QValidator {
 public:
  NameValidator(const int& decimalChar, QObject* parent) : QValidator(parent), decimalChar_(decimalChar) {}
  State validate(QString& input, int& position) const override {
    int head = 0;
    while (head < input.size() && head < before.size() && input[head] == before[head]) ++head;
    int tail = 0;
    while (tail < input.size() - head && tail < before.size() - head &&
           input[input.size() - 1 - tail] == before[before.size() - 1 - tail])
      ++tail;
    QString refused;
    for (QChar c : input.mid(head, input.size() - head - tail))
      if (!FrmFileOS::IsNameCharacter(c, decimalChar_) && !refused.contains(c)) refused += c;
    if (!refused.isEmpty()) {
      QStringList shown;
      for (QChar c : refused)  // a character that shows nothing is named by its code
        shown << (c.isPrint() && !c.isSpace() ? QString(c)
                                              : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
      if (note)
        note(QString::fromStdString(
            studyfiles_text::RefusedNameCharactersLine(shown.join(QLatin1Char(' ')).toStdString(), refused.size() > 1)));
      return Invalid;
    }
    if (input.size() > kLongestName) {
      input.truncate(kLongestName);
      position = std::min(position, kLongestName);
      if (note) note(QString::fromStdString(studyfiles_text::NameCutLine(kLongestName)));
    }
    return Acceptable;
  }

  QString before;  // the name as it stands, before the change judged
  std::function<void(const QString&)> note;

 private:
  const int& decimalChar_;
};

}  // namespace

bool FrmFileOS::IsNameCharacter(QChar c, int decimalChar) {
  const ushort code = c.unicode();
  if (code < kFirstPrintable || code == kDelete || c.isSurrogate()) return false;
  if (decimalChar != 0 && code == decimalChar) return false;
  if (kRefusedNameCharacters.contains(c)) return false;
  // Greek letters, accented ones included, pass; what code page 1253 cannot hold does not.
  return FitsCp1253(QString(c).toStdString());
}

FrmFileOS::FrmFileOS(StudyOpening& opening, Mode mode, QWidget* parent)
    : QDialog(parent), opening_(opening), mode_(mode) {
  setObjectName(QStringLiteral("FrmFileOS"));
  BuildControls();
  Form_Load();
}

FrmFileOS::~FrmFileOS() = default;

void FrmFileOS::BuildControls() {
  ControlBuilder make(this);
  Frame3D1 = new QFrame(this);
  Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
  Frame3D1->setFrameShape(QFrame::Panel);
  Frame3D1->setFrameShadow(QFrame::Raised);
  auto* picture = new QLabel(Frame3D1);
  picture->setPixmap(style()->standardIcon(QStyle::SP_DialogOpenButton).pixmap(kPictureSide, kPictureSide));
  picture->setAlignment(Qt::AlignCenter);
  (new QHBoxLayout(Frame3D1))->addWidget(picture);
  Frame3D1->setToolTip(QStringLiteral("Διπλό κλικ : Πληροφορίες Προγράμματος"));
  Frame3D1->installEventFilter(this);
  picture->installEventFilter(this);

  Label1 = make.Label("Label1", QStringLiteral("ΘΕΜΑ-ΤΙΤΛΟΣ ΤΗΣ ΜΕΛΕΤΗΣ"));
  LblThema = ValueLabel("LblThema", this);
  LblThema->setMinimumHeight(2 * fontMetrics().height());
  LblThema->setWordWrap(true);
  Label5 = make.Label("Label5", QString());
  TxtFileName = new QLineEdit(this);
  TxtFileName->setObjectName(QStringLiteral("TxtFileName"));
  auto* validator = new NameValidator(opening_.context().state.DecimalChar, TxtFileName);
  TxtFileName->setValidator(validator);
  TxtFileName->installEventFilter(this);
  LblNameNote = make.Label("LblNameNote", QString());
  LblNameNote->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  LblNameNote->setWordWrap(true);
  // Its room is kept, so that a word said does not resize the dialog.
  LblNameNote->setMinimumHeight(2 * LblNameNote->fontMetrics().height());
  // The word is for what the user typed or pasted; a name the dialog puts in takes it away.
  validator->note = [this](const QString& line) {
    if (showingName_ || TxtFileName->isReadOnly()) return;
    LblNameNote->setText(line);
  };
  connect(TxtFileName, &QLineEdit::textChanged, validator,
          [validator](const QString& text) { validator->before = text; });
  Label3 = make.Label("Label3", QStringLiteral("< Τρέχων > Κατάλογος Αρχείων :"));
  LblPathName = ValueLabel("LblPathName", this);
  Label2 = make.Label("Label2", QStringLiteral("Αρχεία :"));
  FilList = new StudyFileList(this);
  FilList->setObjectName(QStringLiteral("FilList"));
  Label4 = make.Label("Label4", QStringLiteral("Δίσκοι :"));
  DrvList = new DriveList(this);
  DrvList->setObjectName(QStringLiteral("DrvList"));
  DirList = new FolderList(this);
  DirList->setObjectName(QStringLiteral("DirList"));
  CmdPrePath = PictureButton(this, QStringLiteral("CmdPrePath"), QStyle::SP_FileDialogToParent,
                             QStringLiteral("Προηγούμενος Κατάλογος"));
  Label6 = make.Label("Label6", QStringLiteral("Προηγούμενος Κατάλογος"));
  Cmd_DefaultPath = PictureButton(this, QStringLiteral("Cmd_DefaultPath"), QStyle::SP_DirHomeIcon,
                                  QStringLiteral("Φάκελος των Αρχείων Μελετών"));
  CmdOK = PictureButton(this, QStringLiteral("CmdΟΚ"), QStyle::SP_DialogOkButton, QStringLiteral("Αποδοχή"));
  CmdExit = PictureButton(this, QStringLiteral("CmdExit"), QStyle::SP_DialogCancelButton, QStringLiteral("Έξοδος"));
  CmdClassic = new QPushButton(QStringLiteral(" Λίστα ΤΙΤΛΩΝ ΜΕΛΕΤΩΝ "), this);
  CmdClassic->setObjectName(QStringLiteral("CmdClassic"));
  CmdClassic->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Frame3D1, 0, 0, 2, 1);
  layout->addWidget(Label1, 0, 1, 1, 3);
  layout->addWidget(LblThema, 1, 1, 1, 3);
  layout->addWidget(Label5, 2, 0);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->addWidget(TxtFileName);
  nameColumn->addWidget(LblNameNote);
  layout->addLayout(nameColumn, 2, 1, 1, 3);
  layout->addWidget(Label3, 3, 0);
  layout->addWidget(LblPathName, 3, 1, 1, 3);
  layout->addWidget(Label2, 4, 0, 1, 2);
  layout->addWidget(Label4, 4, 2, 1, 2);
  layout->addWidget(FilList, 5, 0, 3, 2);
  layout->addWidget(DrvList, 5, 2, 1, 2);
  layout->addWidget(DirList, 6, 2, 1, 2);
  auto* folderButtons = new QHBoxLayout;
  folderButtons->addWidget(CmdPrePath);
  folderButtons->addWidget(Label6);
  folderButtons->addStretch();
  folderButtons->addWidget(Cmd_DefaultPath);
  layout->addLayout(folderButtons, 7, 2, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CmdClassic);
  buttons->addStretch();
  buttons->addWidget(CmdOK);
  buttons->addWidget(CmdExit);
  layout->addLayout(buttons, 8, 0, 1, 4);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);
  layout->setRowStretch(6, 1);
  FilList->setMinimumSize(260, 260);
  DirList->setMinimumSize(260, 200);

  connect(DirList, &FolderList::pathChanged, this, &FrmFileOS::DirList_Change);
  connect(DrvList, &DriveList::driveChosen, this, &FrmFileOS::DrvList_Change);
  connect(TxtFileName, &QLineEdit::textChanged, this, &FrmFileOS::TxtFileName_Change);
  connect(FilList, &QListWidget::itemSelectionChanged, this, &FrmFileOS::FilList_Click);
  connect(CmdOK, &QPushButton::clicked, this, &FrmFileOS::CmdOK_Click);
  // Enter in the name box confirms the name, as the confirming button does.
  PressOnEnter(TxtFileName, CmdOK);
  connect(CmdExit, &QPushButton::clicked, this, &FrmFileOS::CmdExit_Click);
  connect(CmdClassic, &QPushButton::clicked, this, &FrmFileOS::CmdClassic_Click);
  connect(CmdPrePath, &QPushButton::clicked, this, &FrmFileOS::CmdPrePath_Click);
  connect(Cmd_DefaultPath, &QPushButton::clicked, this, &FrmFileOS::Cmd_DefaultPath_Click);
}

QString FrmFileOS::Mask() const { return QString::fromStdString(opening_.context().state.FilePattern); }

QString FrmFileOS::ShownFolder() const { return WithSeparator(DirList->path()); }

void FrmFileOS::Form_Load() {
  StudyState& s = opening_.context().state;
  if (s.IsClosedSystem) s.FilePattern = "*" + studyext::kClosedMain;
  else if (s.IsOpenSystem) s.FilePattern = "*" + studyext::kOpenMain;
  if (s.FilePattern.empty()) s.FilePattern = "*" + studyext::kClosedMain;
  FilList->setPattern(Mask());
  defaultFolder_ = QString::fromStdString(StudyFilesFolder(s));

  // A study that has a file starts in its folder, proposing its file title.
  QString start = defaultFolder_;
  if (!s.StudyPath.empty() && s.StudyPath != kCancelledStudyPath) {
    const std::string path = s.StudyPath;
    s.SavedStudyPath = path;
    SplitStudyPath(s);
    s.StudyPath = path;
    currentTitle_ = QString::fromStdString(s.StudyFileTitle);
    const QString folder = QString::fromStdString(fs::path(path).parent_path().string());
    if (QFileInfo(folder).isDir()) start = folder;
  }
  const bool create = mode_ == Mode::Create;
  setWindowTitle(create ? QStringLiteral("Δημιουργία Αρχείου") : QStringLiteral("Ανάκληση Αρχείου"));
  Label5->setText(create ? QStringLiteral("Όνομα Αρχείου :") : QStringLiteral("Προέκταση Αρχείων :"));
  TxtFileName->setReadOnly(!create);
  if (!DirList->setPath(start) && !DirList->setPath(QString::fromStdString(s.ProgramFolder)))
    DirList->setPath(QStringLiteral("/"));
  KeepTitleWhole(this);
}

void FrmFileOS::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterFormOnce(this);
  if (mode_ == Mode::Create) {
    TxtFileName->setFocus();
  } else {
    ShowName(Mask());
    FilList->setFocus();
  }
}

void FrmFileOS::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  PaintSunkenEdge(this);
}

bool FrmFileOS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtFileName && event->type() == QEvent::FocusIn) {
    QTimer::singleShot(0, TxtFileName, [this] { TxtFileName->selectAll(); });
  } else if (watched != TxtFileName && event->type() == QEvent::MouseButtonDblClick) {
    // The picture: the version box, without waiting for it.
    if (opening_.showVersionBox) opening_.showVersionBox();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// --- Navigation ---------------------------------------------------------------------------

void FrmFileOS::ShowName(const QString& name) {
  showingName_ = true;
  TxtFileName->setText(name);
  showingName_ = false;
  LblNameNote->clear();
}

void FrmFileOS::DirList_Change(const QString& folder) {
  const StudyState& s = opening_.context().state;
  if (mode_ == Mode::Recall) {
    ShowName(Mask());
    LblThema->clear();
  } else {
    // A name typed before gives way to the study's own file title.
    ShowName(currentTitle_);
    LblThema->setText(QString::fromStdString(TrimBlanks(s.StudyTitle)));
  }
  LblPathName->setText(folder);
  DrvList->ShowDriveOf(folder);
  FilList->setFolder(folder);
}

void FrmFileOS::DrvList_Change(const QString& root) {
  if (mode_ == Mode::Recall) {
    ShowName(Mask());
    LblThema->clear();
  }
  // A volume that cannot be read: the list goes back to the folder's volume, silently.
  if (!DirList->setPath(root)) DrvList->ShowDriveOf(DirList->path());
}

void FrmFileOS::CmdPrePath_Click() {
  opening_.context().PlayMenuSound();
  const QString folder = DirList->path();
  if (folder == QStringLiteral("/")) return;  // a root stays where it is
  DirList->setPath(QFileInfo(folder).path());
}

void FrmFileOS::Cmd_DefaultPath_Click() {
  defaultFolder_ = QString::fromStdString(StudyFilesFolder(opening_.context().state));
  DirList->setPath(defaultFolder_);
}

void FrmFileOS::FilList_Click() {
  if (QListWidgetItem* item = FilList->currentItem(); item && item->isSelected())
    ShowName(item->text().trimmed());
}

// The title label follows the name: in recall mode the title of the file named, in create mode
// the study's own title (left alone while the file list is being clicked).
void FrmFileOS::TxtFileName_Change(const QString& text) {
  if (text.contains(QLatin1Char('*'))) return;
  const StudyState& s = opening_.context().state;
  if (mode_ == Mode::Create) {
    if (!FilList->hasFocus()) LblThema->setText(QString::fromStdString(TrimBlanks(s.StudyTitle)));
    return;
  }
  if (text.trimmed().isEmpty()) {
    LblThema->clear();
    return;
  }
  std::string path = CompleteStudyExtension(s, (ShownFolder() + text.trimmed()).toStdString());
  std::string title;
  ReadStudyTitle(path, title);
  LblThema->setText(QString::fromStdString(title));
}

// --- OK, Exit and the switch ---------------------------------------------------------------

QString FrmFileOS::CheckedName() {
  const QString name = TxtFileName->text().trimmed();
  // A name picked from the list carries its extension; the rest must still name a file.
  const QString extension = Mask().mid(1);
  QString base = name.endsWith(extension, Qt::CaseInsensitive) ? name.left(name.size() - extension.size()) : name;
  base = base.trimmed();
  const bool usable = !base.isEmpty() && base != QStringLiteral(".") && base != QStringLiteral("..") &&
                      !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
  if (usable) return name;
  ShowNotice(opening_.context().messages(), studyset::kAttentionTitle,
             JoinLines({studyfiles_text::kNameRefusedLine, studyfiles_text::kNameWithoutLine}),
             box::kOkExclamation);
  TxtFileName->setFocus();
  return QString();
}

void FrmFileOS::SaveInto(const QString& typed) {
  AppContext& context = opening_.context();
  StudyState& s = context.state;
  const std::string before = s.StudyPath;
  std::string path = CompleteStudyExtension(s, (ShownFolder() + typed).toStdString());
  if (!StudyNameFits(s, context.messages(), path)) {
    TxtFileName->setFocus();
    return;
  }
  // A file of that name in other letter case is the one replaced, not kept beside the new one.
  std::vector<fs::path> existing = FilesNamedIgnoringCase(fs::path(path).parent_path(), fs::path(path).filename().string());
  if (!existing.empty()) {
    path = existing.front().string();
    s.StudyPath = path;
    if (!ConfirmOverwrite(s, context.messages())) {
      s.StatusCode = status::kNone;
      s.StudyPath = before;
      return;
    }
  }
  s.StudyPath = path;
  context.PlayMenuSound();
  if (!SaveStudyFiles(s, context.messages(), opening_.ui())) {
    // The refusal has been said; the user may choose another folder or name.
    s.StudyPath = before;
    return;
  }
  s.StatusCode = status::kConfirmed;
  s.DataChanged = false;
  ShowFilesWritten(context.messages(), studyfiles_text::kSavedTitle, studyfiles_text::kSavedLine, {s.StudyPath});
  done(Accepted);
}

void FrmFileOS::CmdOK_Click() {
  const QString name = TxtFileName->text().trimmed();
  if (name == Mask()) return;  // recall mode before a file was chosen
  if (mode_ == Mode::Create) {
    const QString checked = CheckedName();
    if (!checked.isEmpty()) SaveInto(checked);
    return;
  }
  if (name.isEmpty() || name.contains(QLatin1Char('*'))) return;
  QString path = ShownFolder() + name;
  if (!name.contains(QLatin1Char('.'))) path += Mask().mid(1);
  opening_.context().PlayMenuSound();
  // A set that cannot be opened has been refused; the study stays and so does the dialog.
  if (opening_.Open(path.toStdString())) done(Accepted);
}

void FrmFileOS::CmdExit_Click() { reject(); }

void FrmFileOS::reject() {
  opening_.context().state.StudyPath = kCancelledStudyPath;
  QDialog::reject();
}

void FrmFileOS::CmdClassic_Click() {
  if (mode_ == Mode::Create) {
    TxtFileName->setFocus();
    return;
  }
  titleListRequested_ = true;
  done(Rejected);
}

void FrmFileOS::done(int result) {
  opening_.context().state.BackFromFileDialog = true;
  QDialog::done(result);
}

}  // namespace flumen
