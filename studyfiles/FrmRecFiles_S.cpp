// The recent-files window.
#include "studyfiles/FrmRecFiles_S.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidgetItem>

#include <algorithm>

#include "app/app_context.h"
#include "common/file_services.h"
#include "common/messages.h"
#include "common/recent_files.h"
#include "common/study_index.h"
#include "common/ui/form_services.h"
#include "common/ui/spread_grid.h"
#include "studyfiles/study_opening.h"
#include "studyfiles/studyfiles_texts.h"

namespace flumen {

namespace {

constexpr int kGridRows = 25;          // rows shown even when fewer studies are listed
constexpr double kNameWidth = 40;      // characters
constexpr double kFolderWidth = 250;   // characters
const QColor kUnreachable(Qt::gray);   // an entry whose file is not there now
using studyfiles_text::kProgramName;
using studyfiles_text::kRemoveTitle;

}  // namespace

// The controls must exist before the list is loaded, because loading writes to the grid and the
// title label. The StudyOpening is kept by reference and used again in the destructor, so it has
// to outlive the window.
FrmRecFiles_S::FrmRecFiles_S(StudyOpening& opening, QWidget* parent) : QDialog(parent), opening_(opening) {
  setObjectName(QStringLiteral("FrmRecFiles_S"));
  setWindowTitle(QStringLiteral("Πρόσφατα Αρχεία     (< F2 > --> Όνομα Αρχείου & Folder εάν δεν φαίνονται πλήρως)"));
  BuildControls();
  Form_Load();
}

// Clears the flag here as well, for a window destroyed without having sent finished.
FrmRecFiles_S::~FrmRecFiles_S() { opening_.context().state.FromRecentList = false; }

void FrmRecFiles_S::BuildControls() {
  LblThema = new QLabel(this);
  LblThema->setObjectName(QStringLiteral("LblThema"));
  LblThema->setFrameShape(QFrame::Panel);
  LblThema->setFrameShadow(QFrame::Sunken);
  LblThema->setMinimumHeight(2 * fontMetrics().height());
  LblThema->setAlignment(Qt::AlignCenter);
  fpSpread1 = new SpreadGrid(this);
  fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
  fpSpread1->setColumns(2);
  // Row 0 of the grid's own calls is the heading row, and their columns count from 1. Qt's
  // horizontalHeaderItem below counts from 0, so its 1 is the FOLDER column.
  fpSpread1->setText(0, 1, QStringLiteral("ΟΝΟΜΑ ΑΡΧΕΙΟΥ"));
  fpSpread1->setText(0, 2, QStringLiteral("FOLDER"));
  fpSpread1->setColumnWidthUnits(1, kNameWidth);
  fpSpread1->setColumnWidthUnits(2, kFolderWidth);
  // The folder column is wider than the window: its heading stands at its start, in view.
  if (QTableWidgetItem* heading = fpSpread1->horizontalHeaderItem(1))
    heading->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  fpSpread1->setColumnKind(1, SpreadGrid::CellKind::ReadOnly);
  fpSpread1->setColumnKind(2, SpreadGrid::CellKind::ReadOnly);
  fpSpread1->setSelection(SpreadGrid::Selection::SingleRow);
  fpSpread1->setMinimumSize(720, 360);
  // The filter sees the grid's key presses before the grid does, which is how Ctrl+Delete and F2
  // reach this window while the grid has the focus.
  fpSpread1->installEventFilter(this);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(32, 32));
  Image1->setToolTip(QStringLiteral("Διπλό κλικ : Διαγραφή από την Λίστα (ή Ctrl+Delete)"));
  // A QLabel has no double-click signal, so the event filter catches the event.
  Image1->installEventFilter(this);
  CmdRecall = PictureButton(this, QStringLiteral("CmdRecall"), QStyle::SP_DialogOpenButton,
                            QStringLiteral("Ανάκληση της Μελέτης"));
  CmdCancel = PictureButton(this, QStringLiteral("CmdCancel"), QStyle::SP_DialogCancelButton, QStringLiteral("Έξοδος"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(LblThema, 0, 0);
  layout->addWidget(fpSpread1, 1, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Image1);
  buttons->addStretch();
  buttons->addWidget(CmdRecall);
  buttons->addWidget(CmdCancel);
  layout->addLayout(buttons, 2, 0);
  KeepTitleWhole(this);

  connect(fpSpread1, &SpreadGrid::cellClickedAt, this, [this](int row, int) { ShowTitleOfRow(row); });
  // A move within the same row is passed over, since showing a title reads the study's file again.
  connect(fpSpread1, &SpreadGrid::activeCellChanged, this, [this](int row, int, int previousRow, int) {
    if (row != previousRow) ShowTitleOfRow(row);
  });
  connect(fpSpread1, &SpreadGrid::cellDoubleClickedAt, this, &FrmRecFiles_S::CmdRecall_Click);
  connect(CmdRecall, &QPushButton::clicked, this, &FrmRecFiles_S::CmdRecall_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &FrmRecFiles_S::CmdCancel_Click);
  // Both accept and reject arrive here. Any result but Accepted goes through EndWithoutOpening,
  // which marks the study as changed again if the user had answered No to saving it and then
  // opened nothing.
  connect(this, &QDialog::finished, this, [this](int result) {
    opening_.context().state.FromRecentList = false;
    if (result != Accepted) opening_.EndWithoutOpening();
  });
}

void FrmRecFiles_S::Form_Load() {
  AppContext& context = opening_.context();
  FileStatus status = ReadRecentFiles(context.state, entries_);
  // A list file that does not exist is no error and gives no message.
  if (status != FileStatus::Ok && status != FileStatus::Missing)
    ReportFileProblem(context.messages(), status, kRecentFilesName);
  FillRows();
  if (!rowEntries_.empty()) fpSpread1->setActiveCell(1, 1);
  // Called for an empty list too: row 1 then has no entry and the title is cleared.
  ShowTitleOfRow(1);
}

// Only the studies of the current system kind are listed; a study not found now is shown
// greyed, and the list keeps it (its volume may just not be mounted).
void FrmRecFiles_S::FillRows() {
  const StudyState& s = opening_.context().state;
  rowEntries_.clear();
  // Keeps positions, not copies, so a row leads back to its place in the whole list. If only
  // entries 1 and 3 of four are of the current kind, rowEntries_ is {1, 3} and row 2 stands for
  // entries_[3].
  for (size_t i = 0; i < entries_.size(); ++i)
    if (IsRecentEntryOfKind(entries_[i], !s.IsOpenSystem)) rowEntries_.push_back(i);
  // Dropping to no rows first discards the old texts and grey colouring, which the resize below
  // would otherwise keep.
  fpSpread1->setRowCountKeepingData(0);
  // 3 studies give 25 rows, 40 studies give 40.
  fpSpread1->setRowCountKeepingData(std::max<int>(kGridRows, static_cast<int>(rowEntries_.size())));
  for (size_t k = 0; k < rowEntries_.size(); ++k) {
    const std::string& entry = entries_[rowEntries_[k]];
    const RecentEntryParts parts = SplitRecentEntry(entry);
    const int row = static_cast<int>(k) + 1;
    fpSpread1->setText(row, 1, QString::fromStdString(parts.file));
    fpSpread1->setText(row, 2, QString::fromStdString(parts.folder));
    if (!FileExists(entry))
      for (int col : {1, 2}) fpSpread1->setForeground(row, col, kUnreachable);
  }
}

std::optional<size_t> FrmRecFiles_S::entryOfRow(int row) const {
  // Rejects the heading row 0 and the blank filler rows: with 3 entries, rows 4 to 25 have none.
  if (row < 1 || row > static_cast<int>(rowEntries_.size())) return std::nullopt;
  return rowEntries_[static_cast<size_t>(row - 1)];
}

void FrmRecFiles_S::ShowTitleOfRow(int row) {
  std::optional<size_t> entry = entryOfRow(row);
  if (!entry) {
    LblThema->clear();
    return;
  }
  std::string title;
  FileStatus status = ReadStudyTitle(entries_[*entry], title);
  if (status == FileStatus::Missing) title = "... Το Αρχείο ΔΕΝ βρέθηκε ...";
  else if (status != FileStatus::Ok) title = "... Το Αρχείο ΔΕΝ διαβάζεται ...";
  LblThema->setText(QString::fromStdString(title));
}

void FrmRecFiles_S::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterFormOnce(this);
  // With the focus on the grid, the arrow keys, F2 and Ctrl+Delete work at once.
  fpSpread1->setFocus();
}

void FrmRecFiles_S::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  PaintSunkenEdge(this);
}

bool FrmRecFiles_S::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
    DeleteCurrentFile();
    return true;
  }
  if (watched == fpSpread1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only the Ctrl bit is tested, so Ctrl+Shift+Delete counts as well.
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
      DeleteCurrentFile();
      return true;
    }
    if (key->key() == Qt::Key_F2) {
      ShowFullName();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// F2: the whole name and folder, when the columns are too narrow to show them.
void FrmRecFiles_S::ShowFullName() {
  const int row = fpSpread1->activeRow();
  const QString file = fpSpread1->text(row, 1);
  // Row 0 would pass the text test, because it holds the headings; a filler row fails it, having
  // no name.
  if (row < 1 || file.isEmpty()) return;
  ShowNotice(opening_.context().messages(), kProgramName,
             JoinLines({studyfiles_text::FileNameLine(file.toStdString()), "",
                        studyfiles_text::FileFolderLine(fpSpread1->text(row, 2).toStdString())}),
             box::kOkInformation);
}

// The reply is left in the shared state's Answer, which the caller must read and then clear. Any
// other code asks nothing and leaves Answer as it was.
void FrmRecFiles_S::MessagesRF(int code, const std::string& file) {
  MessagePresenter& presenter = opening_.context().messages();
  if (code != 1) return;
  DoubleBeep(presenter);
  DoubleBeep(presenter);
  opening_.context().state.Answer =
      ShowNotice(presenter, kRemoveTitle,
                 JoinLines({studyfiles_text::kFileLine, file, studyfiles_text::kLeavesListLine,
                            studyfiles_text::kGoOnRemovingLine}),
                 box::kYesNoCritical);
}

void FrmRecFiles_S::DeleteCurrentFile() {
  AppContext& context = opening_.context();
  std::optional<size_t> entry = entryOfRow(fpSpread1->activeRow());
  if (!entry) {
    reject();
    return;
  }
  MessagesRF(1, SplitRecentEntry(entries_[*entry]).file);
  // The reply is taken before Answer is cleared, so that it cannot be read later as the answer to
  // another question.
  const bool remove = context.state.Answer == answer::kYes;
  context.state.Answer.clear();
  if (!remove) return;
  // The stored list is changed first, by position in the whole list and not by row. On failure
  // entries_ stays untouched, so both keep the same positions.
  FileStatus status = RemoveRecentFile(context.state, *entry);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context.messages(), status, kRecentFilesName);
    return;
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*entry));
  // The erase moved every later entry down by one, so the row positions have to be rebuilt before
  // they are used again.
  FillRows();
}

// Only the stored list is reordered; entries_ keeps its old order, so positions held here no
// longer match afterwards. The recall closes the window right after this call.
void FrmRecFiles_S::MakeFirstInStack(size_t position) {
  AppContext& context = opening_.context();
  FileStatus status = MoveRecentFileToTop(context.state, position);
  if (status != FileStatus::Ok) ReportFileProblem(context.messages(), status, kRecentFilesName);
}

void FrmRecFiles_S::CmdRecall_Click() {
  StudyState& s = opening_.context().state;
  // Returns true at once if nothing was changed. No clears the changed flag, so a second try in
  // this window does not ask again; Cancel, or a save that did not succeed, stops the recall.
  const bool settled = opening_.SettleUnsavedChanges(/*clearFlagOnNo=*/true);
  s.Answer.clear();
  if (!settled) return;
  // Set before Open, which copies the state first and puts that copy back on failure. The flag
  // thus outlasts a refused study and is cleared when the window ends.
  s.FromRecentList = true;
  std::optional<size_t> entry = entryOfRow(fpSpread1->activeRow());
  if (!entry || entries_[*entry] == kCancelledStudyPath) return;
  // A study that cannot be opened has been refused; the window and the list stay as they are.
  if (!opening_.Open(entries_[*entry])) {
    s.StatusCode = status::kNone;
    return;
  }
  // Done only after a successful open, so a refused study keeps its place. A failure to reorder is
  // reported, but the study stays open and the window still closes.
  MakeFirstInStack(*entry);
  accept();
}

void FrmRecFiles_S::CmdCancel_Click() { reject(); }

}  // namespace flumen
