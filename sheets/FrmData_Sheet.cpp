// The section grid: its window, its cells, its keys and the grid's own reactions.
#include "sheets/FrmData_Sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/sections.h"
#include "common/tee_cases.h"
#include "common/text_util.h"
#include "common/ui/form_services.h"
#include "common/working_study.h"
#include "common/ui/key_preview.h"
#include "common/ui/spread_grid.h"
#include "sheets/FrmTauCross_S.h"
#include "sheets/sheets_windows.h"

namespace flumen {

namespace {

const QString kCaption =
    QStringLiteral("ΠΡΟΓΡΑΜΜΑ ΥΠΟΛΟΓΙΣΜΟΥ ΣΩΛΗΝΩΝ < Rheoflux > - ΚΑΤΑΧΩΡΗΣΗ ΔΕΔΟΜΕΝΩΝ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ");
const QString kClosedSystem = QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ");
const QString kOpenSystem = QStringLiteral("ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ");
const QString kPump = QString::fromStdString(kPumpCode);  // the pump in a cell, Latin capitals

constexpr int kHeadingTenths = 70;      // the heading row: seven lines
constexpr double kWidthScale = 1.2;     // the form's widths are narrow characters; ours are the font's digits
constexpr int kGrowRows = 100;          // the rows added when the last one fills

struct ColumnLayout {
  const char* closed;
  const char* open;  // null: as closed
  double width;      // characters
};

// The headings are single texts; the heading row breaks them into lines at their blanks.
constexpr std::array<ColumnLayout, kGridColumns> kColumns = {{
    {"ΑΡΧ. ΚΟΜ-ΒΟΣ", "ΤΡΕ-  ΧΟΝ   ΤΜΗ- ΜΑ", 5},
    {"/", nullptr, 1},
    {"ΤΕΛ. ΚΟΜ-ΒΟΣ", "ΤΜΗ- ΜΑ  ΤΡΟ- ΦΟ- ΔΟ- ΤΗΣ", 5},
    {"ΜΗΚΟΣ [m]", nullptr, 7},
    {"ΓΩΝ. [τεμ.]", nullptr, 6},
    {"ΚΑΜΠ.90° [τεμ.]", nullptr, 6},
    {"ΒΑΝ- ΝΕΣ [τεμ.]", nullptr, 6},
    {"ΕΥΘ. ΡΥΘΜ. ΔΙΑΚ. [τεμ.]", nullptr, 6},
    {"ΓΩΝ. ΡΥΘΜ. ΔΙΑΚ. [τεμ.]", nullptr, 6},
    {"<ΤΑΥ> ΣΕ ΔΙΑ- ΚΛΑ- ΔΩΣΗ [τεμ.]", nullptr, 6},
    {"<ΤΑΥ>  ΣΕ ΔΙΕ- ΛΕΥ- ΣΗ [τεμ.]", nullptr, 6},
    {"<ΤΑΥ>   ΣΕ  ΑΝΤΙΡ-ΡΟΗ [τεμ.]", nullptr, 6},
    {"<ΤΑΥ>  ΣΕ ΣΥΜ- ΒΟΛΗ [τεμ.]", nullptr, 6},
    {"ΒΑΛΒΙ-ΔΕΣ  ΑΝΤΕ- ΠΙΣΤΡ. [τεμ.]", nullptr, 6},
    {"ΑΛΛΗ ΠΤΩΣΗ [mm Υ.Σ]", nullptr, 6},
    {"ΑΛΛΗ ΠΤΩΣΗ [Ισοδ. m]", nullptr, 6},
}};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FrmData_Sheet::FrmData_Sheet(SheetsWindows& windows, QWidget* owner)
    : QWidget(owner, Qt::Window), windows_(windows), context_(windows.context()) {
  setObjectName(QStringLiteral("FrmData_Sheet"));
  setWindowTitle(kCaption);
  BuildControls();
  ConnectCommands();
  keys_ = new KeyPreview(this, [this](QKeyEvent* event) { return KeyDown(event); });
}

StudyState& FrmData_Sheet::state() { return context_.state; }

// --- Window ---------------------------------------------------------------------------------

void FrmData_Sheet::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Txt_System = CaptionBox(QStringLiteral("Txt_System"), QString(), this);
  Txt_System->setMinimumWidth(Txt_System->fontMetrics().horizontalAdvance(kClosedSystem) + 24);
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setFocusPolicy(Qt::NoFocus);
  // The three keys alone switch the keyboard layout on many desktops; with a fourth they switch
  // to the section form.
  const QString keys = QStringLiteral("ALT+CTRL+SHIFT+ΠΛΗΚΤΡΟ-> ");
  Text1->setPlainText(keys + QStringLiteral("\nΑΚΥΡΩΣΗ ΑΛΛΑΓΩΝ\nΕΠΙΣΤΡΟΦΗ"));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setFixedSize(Text1->fontMetrics().horizontalAdvance(keys + QLatin1Char(' ')) + 16,
                      Text1->fontMetrics().lineSpacing() * 3 + 12);
  Text1->viewport()->installEventFilter(this);
  auto* bar = new QGridLayout;
  BuildCommandBar(bar);
  top->addWidget(Txt_System, 0, Qt::AlignTop);
  top->addLayout(bar, 1);
  top->addWidget(Text1, 0, Qt::AlignTop);
  layout->addLayout(top);

  fpSpread1 = new SpreadGrid(this);
  fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
  fpSpread1->setColumns(kGridColumns);
  fpSpread1->setRowCountKeepingData(kStartRows);
  fpSpread1->setSignedNumbers(false);
  fpSpread1->setSeparators(&state());
  fpSpread1->setColumnKind(gridcol::kStart, SpreadGrid::CellKind::WholeNumber);
  fpSpread1->setColumnKind(gridcol::kSlash, SpreadGrid::CellKind::ReadOnly);
  fpSpread1->setColumnKind(gridcol::kEnd, SpreadGrid::CellKind::WholeNumber);
  for (int c = gridcol::kLength; c <= gridcol::kLast; ++c) {
    // A count cell refuses the decimal keys as the form's count box does: "12,75" would be
    // stored as 13 (the record holds whole counts) while the cell showed 12,75.
    fpSpread1->setColumnKind(c, GridColumnTakesDecimals(c) ? SpreadGrid::CellKind::Number
                                                           : SpreadGrid::CellKind::WholeNumber);
    fpSpread1->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  for (int c : {gridcol::kStart, gridcol::kSlash, gridcol::kEnd}) fpSpread1->setColumnAlignment(c, Qt::AlignCenter);
  fpSpread1->setSelection(SpreadGrid::Selection::Cell);
  // Blocks of cells are selected for the clipboard.
  fpSpread1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  fpSpread1->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  fpSpread1->setHeadingsBold(true);
  fpSpread1->setFillsWidth(true);
  layout->addWidget(fpSpread1, 1);
  MakeSpreadHeaders();
}

// Every column in sight and a dozen rows, measured in the font the grid shows.
void FrmData_Sheet::SizeGridToColumns() {
  ensurePolished();
  fpSpread1->ensurePolished();
  MakeSpreadHeaders();
  int width = fpSpread1->verticalHeader()->sizeHint().width() + fpSpread1->verticalScrollBar()->sizeHint().width() +
              2 * fpSpread1->frameWidth() + 2;
  for (int c = 1; c <= kGridColumns; ++c)
    width += std::max(fpSpread1->columnWidth(c - 1), fpSpread1->horizontalHeader()->minimumSectionSize());
  fpSpread1->setMinimumSize(width, fpSpread1->horizontalHeader()->height() + 12 * fpSpread1->verticalHeader()->defaultSectionSize());
  KeepTitleWhole(this);
}

void FrmData_Sheet::BuildCommandBar(QGridLayout* bar) {
  Cmd_Exit = PictureButton(this, QStringLiteral("Cmd_Exit"), QStyle::SP_DialogCloseButton, QStringLiteral(" Έξοδος "));
  CmdShift_F12 = PictureButton(this, QStringLiteral("CmdShift_F12"), QStyle::SP_TitleBarNormalButton,
                               QStringLiteral(" ΕΜΦΑΝΙΣΗ ΕΝΟΣ ΤΜΗΜΑΤΟΣ ΣΩΛΗΝΟΣ, ΑΝΑ ΦΟΡΜΑ "));
  Cmd_InsRow = PictureButton(this, QStringLiteral("Cmd_InsRow"), QStyle::SP_FileDialogNewFolder,
                             QStringLiteral(" Παρεμβολή Σειράς (Row) "));
  Cmd_DelRow = PictureButton(this, QStringLiteral("Cmd_DelRow"), QStyle::SP_TrashIcon,
                             QStringLiteral(" Διαγραφή Σειράς (Row) "));
  Cmd_DelCell = PictureButton(this, QStringLiteral("Cmd_DelCell"), QStyle::SP_LineEditClearButton,
                              QStringLiteral(" Διαγραφή περιεχομένου Cell "));
  Cmd_Headers = new QPushButton(QStringLiteral("E"), this);
  Cmd_Headers->setObjectName(QStringLiteral("Cmd_Headers"));
  Cmd_Headers->setToolTip(QStringLiteral(" Επαναφορά Πλάτους Στηλών "));
  Cmd_Print = PictureButton(this, QStringLiteral("Cmd_Print"), QStyle::SP_FileDialogDetailedView,
                            QStringLiteral(" Εκτύπωση Δεδομένων "));
  Cmd_Save = PictureButton(this, QStringLiteral("Cmd_Save"), QStyle::SP_DialogSaveButton,
                           QStringLiteral(" \"Σώσιμο\" των Δεδομένων "));
  Cmd_Retrieve = PictureButton(this, QStringLiteral("Cmd_Retrieve"), QStyle::SP_DialogOpenButton,
                               QStringLiteral(" Ανάκληση Δεδομένων "));
  CmdCopyToClpbrd = PictureButton(this, QStringLiteral("CmdCopyToClpbrd"), QStyle::SP_FileIcon,
                                  QStringLiteral(" COPY-TO-CLIPBOARD "));
  CmdPasteFromClpbrd = PictureButton(this, QStringLiteral("CmdPasteFromClpbrd"), QStyle::SP_FileLinkIcon,
                                     QStringLiteral(" PASTE-FROM-CLIPBOARD "));
  Cmd_ANT1 = PictureButton(this, QStringLiteral("Cmd_ANT1"), QStyle::SP_MediaSeekBackward,
                           QStringLiteral(" ΑΡΧΙΚΟΣ ΚΟΜΒΟΣ \"ΑΝΤ\" "));
  Cmd_ANT2 = new QPushButton(QStringLiteral("ΑΝΤ"), this);
  Cmd_ANT2->setObjectName(QStringLiteral("Cmd_ANT2"));
  Cmd_ANT2->setToolTip(QStringLiteral(" ΤΕΛΙΚΟΣ ΚΟΜΒΟΣ \"ΑΝΤ\" "));
  Cmd_DelANT = new QPushButton(QStringLiteral("ΑΝΤ"), this);
  Cmd_DelANT->setObjectName(QStringLiteral("Cmd_DelANT"));
  Cmd_DelANT->setToolTip(QStringLiteral(" ΤΕΛΙΚΟΣ ΚΟΜΒΟΣ ΟΧΙ \"ΑΝΤ\" "));
  QFont struck = Cmd_DelANT->font();
  struck.setStrikeOut(true);
  Cmd_DelANT->setFont(struck);
  Cmd_Tau = new QPushButton(QStringLiteral("ΑΥΤΟΜ. ΚΑΘΟΡΙΣΜΟΣ ΤΩΝ <Τ>"), this);
  Cmd_Tau->setObjectName(QStringLiteral("Cmd_Tau"));
  CmdSame = new QPushButton(QStringLiteral("Τμήμα Όμοιο με :"), this);
  CmdSame->setObjectName(QStringLiteral("CmdSame"));
  SamePair = new QWidget(this);
  auto* pair = new QHBoxLayout(SamePair);
  pair->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel(QStringLiteral("Όμοιο με :"), SamePair);
  Label1->setObjectName(QStringLiteral("Label1"));
  CboSame = new QComboBox(SamePair);
  CboSame->setObjectName(QStringLiteral("CboSame"));
  pair->addWidget(Label1);
  pair->addWidget(CboSame, 1);
  SamePair->hide();
  for (QPushButton* b : {Cmd_Headers, Cmd_ANT2, Cmd_DelANT, Cmd_Tau, CmdSame}) b->setAutoDefault(false);

  Check1 = new QCheckBox(QStringLiteral("< Enter > key  moves Cursor RIGHT"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setChecked(true);
  SSOption1 = new QRadioButton(QStringLiteral("Editing, Appends Text in Cells"), this);
  SSOption1->setObjectName(QStringLiteral("SSOption1"));
  SSOption2 = new QRadioButton(QStringLiteral("Editing, Replaces Text in Cells"), this);
  SSOption2->setObjectName(QStringLiteral("SSOption2"));
  SSOption2->setChecked(true);

  // Three rows: the picture buttons, the buttons of the active row, the settings.
  const std::array<QWidget*, 12> pictures = {Cmd_Exit,    CmdShift_F12, Cmd_InsRow,   Cmd_DelRow,
                                             Cmd_DelCell, Cmd_Headers,  Cmd_Print,    Cmd_Save,
                                             Cmd_Retrieve, CmdCopyToClpbrd, CmdPasteFromClpbrd, Cmd_ANT1};
  for (size_t k = 0; k < pictures.size(); ++k) bar->addWidget(pictures[k], 0, int(k));
  auto* rowCommands = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(Cmd_ANT2), static_cast<QWidget*>(Cmd_DelANT), static_cast<QWidget*>(Cmd_Tau)})
    rowCommands->addWidget(w);
  // CmdSame covers Label1 and CboSame; hiding it uncovers them.
  auto* same = new QGridLayout;
  same->setContentsMargins(0, 0, 0, 0);
  same->addWidget(CmdSame, 0, 0);
  same->addWidget(SamePair, 0, 0);
  rowCommands->addLayout(same);
  rowCommands->addStretch(1);
  bar->addLayout(rowCommands, 1, 0, 1, int(pictures.size()));
  auto* settings = new QHBoxLayout;
  settings->addWidget(Check1);
  settings->addSpacing(24);
  settings->addWidget(SSOption1);
  settings->addWidget(SSOption2);
  settings->addStretch(1);
  bar->addLayout(settings, 2, 0, 1, int(pictures.size()));
  bar->setColumnStretch(int(pictures.size()), 1);
}

void FrmData_Sheet::ConnectCommands() {
  const std::array<std::pair<QPushButton*, void (FrmData_Sheet::*)()>, 16> commands = {{
      {Cmd_Exit, &FrmData_Sheet::Cmd_Exit_Click},
      {CmdShift_F12, &FrmData_Sheet::CmdShift_F12_Click},
      {Cmd_InsRow, &FrmData_Sheet::Cmd_InsRow_Click},
      {Cmd_DelRow, &FrmData_Sheet::Cmd_DelRow_Click},
      {Cmd_DelCell, &FrmData_Sheet::Cmd_DelCell_Click},
      {Cmd_Headers, &FrmData_Sheet::Cmd_Headers_Click},
      {Cmd_Print, &FrmData_Sheet::Cmd_Print_Click},
      {Cmd_Save, &FrmData_Sheet::Cmd_Save_Click},
      {Cmd_Retrieve, &FrmData_Sheet::Cmd_Retrieve_Click},
      {CmdCopyToClpbrd, &FrmData_Sheet::CmdCopyToClpbrd_Click},
      {CmdPasteFromClpbrd, &FrmData_Sheet::CmdPasteFromClpbrd_Click},
      {Cmd_ANT1, &FrmData_Sheet::Cmd_ANT1_Click},
      {Cmd_ANT2, &FrmData_Sheet::Cmd_ANT2_Click},
      {Cmd_DelANT, &FrmData_Sheet::Cmd_DelANT_Click},
      {Cmd_Tau, &FrmData_Sheet::Cmd_Tau_Click},
      {CmdSame, &FrmData_Sheet::CmdSame_Click},
  }};
  for (const auto& [button, command] : commands) connect(button, &QPushButton::clicked, this, command);
  connect(CboSame, &QComboBox::activated, this, &FrmData_Sheet::CboSame_Click);
  connect(Check1, &QCheckBox::clicked, this, &FrmData_Sheet::Check1_Click);
  connect(SSOption1, &QRadioButton::clicked, this, &FrmData_Sheet::SSOption1_Click);
  connect(SSOption2, &QRadioButton::clicked, this, &FrmData_Sheet::SSOption2_Click);
  connect(fpSpread1, &SpreadGrid::activeCellChanged, this, &FrmData_Sheet::ActiveCellChanged);
  connect(fpSpread1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) { CellChanged(cell->row() + 1); });
}

void FrmData_Sheet::MakeSpreadHeaders() {
  const bool open = state().IsOpenSystem;
  filling_ = true;
  fpSpread1->setHeadingRowHeight(kHeadingTenths);
  for (int c = 1; c <= kGridColumns; ++c) {
    const ColumnLayout& column = kColumns[size_t(c - 1)];
    fpSpread1->setText(0, c, QString::fromUtf8(open && column.open ? column.open : column.closed));
    fpSpread1->setColumnWidthUnits(c, column.width * kWidthScale);
  }
  WrapHeadings();
  // An open system's first row is fed by the pump; its own number is typed (the rows write it).
  if (!open) MakePumpCell(1, gridcol::kStart);
  filling_ = false;
}

void FrmData_Sheet::WrapHeadings() {
  for (int c = 1; c <= kGridColumns; ++c)
    if (QTableWidgetItem* heading = fpSpread1->horizontalHeaderItem(c - 1))
      heading->setTextAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
}

void FrmData_Sheet::Form_Load() {
  StudyState& s = state();
  SizeGridToColumns();
  adjustSize();
  CenterForm(this);
  Check1_Click();
  Txt_System->setText(s.IsClosedSystem ? kClosedSystem : s.IsOpenSystem ? kOpenSystem : QString());
  if (s.IsOpenSystem) {
    PrepareOpenSystemFirstRow();
    for (QPushButton* b : {Cmd_ANT1, Cmd_ANT2, Cmd_DelANT}) b->hide();
  }
  // The grid shows the sections there are, so that leaving it never writes over them with
  // fewer (a switch from the section form after an insertion comes with ReviewMode clear).
  if (s.ReviewMode || ProbeSectionFile(s) == SectionFileState::Present) MakeSpreadFile();
  fpSpread1->setActiveCell(1, gridcol::kStart);
}

void FrmData_Sheet::Form_Activate() {
  StudyState& s = state();
  s.ViewMode = View::None;
  // One view of the sections at a time.
  windows_.registry().Unload(QStringLiteral("FrmData"));
  windows_.frame().HideMainMenu();
  FocusGrid();
}

void FrmData_Sheet::Unload(Next next) {
  if (unloading_) return;
  unloading_ = true;
  StudyState& s = state();
  if (next != Next::UnitEditor) s.ReviewMode = false;
  emit unloaded();
  windows_.UnloadTeePicker();
  close();
  deleteLater();
  if (next == Next::MainMenu) {
    windows_.frame().ShowMainMenu();
  } else if (next == Next::SectionForm) {
    // The section form presents the sections there are; without any it starts a new entry.
    s.ViewMode = View::Form;
    s.ReviewMode = ProbeSectionFile(s) == SectionFileState::Present;
    windows_.registry().Show(QStringLiteral("FrmData"));
  }
}

void FrmData_Sheet::closeEvent(QCloseEvent* event) {
  if (unloading_) {
    event->accept();
    return;
  }
  // The close box is the exit: it checks and writes the rows, or keeps the grid open.
  event->ignore();
  Cmd_Exit_Click();
}

void FrmData_Sheet::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmData_Sheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

bool FrmData_Sheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Text1_DblClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FrmData_Sheet::FocusGrid() {
  if (isVisible()) fpSpread1->setFocus(Qt::OtherFocusReason);
}

// --- Cells ----------------------------------------------------------------------------------

void FrmData_Sheet::MakePumpCell(int row, int col) {
  fpSpread1->setCellKind(row, col, SpreadGrid::CellKind::ReadOnly);
  fpSpread1->setText(row, col, kPump);
}

void FrmData_Sheet::MakeCodeCell(int row, int col) {
  fpSpread1->setCellKind(row, col, SpreadGrid::CellKind::WholeNumber);
  fpSpread1->setText(row, col, QString());
}

void FrmData_Sheet::PrepareOpenSystemFirstRow() {
  filling_ = true;
  MakeCodeCell(1, gridcol::kStart);
  MakePumpCell(1, gridcol::kEnd);
  filling_ = false;
}

GridRow FrmData_Sheet::RowAt(int row) const {
  GridRow cells;
  for (int c = 1; c <= kGridColumns; ++c) Cell(cells, c) = fpSpread1->text(row, c).toStdString();
  return cells;
}

std::vector<GridRow> FrmData_Sheet::Rows() const {
  std::vector<GridRow> rows;
  for (int r = 1; r <= fpSpread1->rows(); ++r) rows.push_back(RowAt(r));
  return rows;
}

void FrmData_Sheet::PutRow(int row, const GridRow& cells) {
  for (int c = 1; c <= kGridColumns; ++c) {
    const QString text = Q(Cell(cells, c));
    const bool code = c == gridcol::kStart || c == gridcol::kEnd;
    if (code && text == kPump) MakePumpCell(row, c);
    else if (code && fpSpread1->cellKind(row, c) == SpreadGrid::CellKind::ReadOnly) MakeCodeCell(row, c);
    if (fpSpread1->text(row, c) != text) fpSpread1->setText(row, c, text);
  }
}

int FrmData_Sheet::LastRowContainingData() const { return CountedRows(Rows()); }

bool FrmData_Sheet::DataInRow(int row) const {
  return row >= 1 && row <= fpSpread1->rows() && RowHasData(RowAt(row));
}

void FrmData_Sheet::KeepRowsInReach() {
  const int rows = fpSpread1->rows();
  if (rows >= kMaxSections || LastRowContainingData() < rows) return;
  fpSpread1->setRowCountKeepingData(std::min(kMaxSections, rows + kGrowRows));
}

void FrmData_Sheet::CellChanged(int row) {
  if (filling_) return;
  KeepRowsInReach();
  // A row shows its "/" while it holds a section, however the cursor reached its cells.
  const QString slash = DataInRow(row) ? Q(kGridSlash) : QString();
  if (fpSpread1->text(row, gridcol::kSlash) == slash) return;
  filling_ = true;
  fpSpread1->setText(row, gridcol::kSlash, slash);
  filling_ = false;
}

// The grid's own reactions to the cursor: a row left from its slash column, after data, gets its
// "/" and the grid is saved; the cursor goes no further down than the row after the last one
// with data.
void FrmData_Sheet::ActiveCellChanged(int row, int col, int previousRow, int previousCol) {
  if (filling_ || unloading_) return;
  if (previousCol == gridcol::kSlash && row >= previousRow && DataInRow(previousRow)) {
    state().SectionsEntered = true;
    filling_ = true;
    fpSpread1->setText(previousRow, gridcol::kSlash, Q(kGridSlash));
    filling_ = false;
    Cmd_Save_Click();
  }
  const int reach = LastRowContainingData() + 1;
  if (row > reach && row >= 1) {
    filling_ = true;
    fpSpread1->setActiveCell(std::min(reach, fpSpread1->rows()), std::max(col, 1));
    filling_ = false;
  }
}

void FrmData_Sheet::MoveAsTab() {
  const int row = fpSpread1->activeRow(), col = fpSpread1->activeCol();
  if (row < 1 || col < 1) return;
  if (col < kGridColumns) fpSpread1->setActiveCell(row, col + 1);
  else if (row < fpSpread1->rows()) fpSpread1->setActiveCell(row + 1, gridcol::kStart);
}

// Along the row, past the cells that take no typing.
void FrmData_Sheet::PassFixedCells() {
  while (fpSpread1->activeCol() >= 1 && fpSpread1->activeCol() < kGridColumns &&
         fpSpread1->cellKind(fpSpread1->activeRow(), fpSpread1->activeCol()) == SpreadGrid::CellKind::ReadOnly)
    MoveAsTab();
}

// --- Keys -----------------------------------------------------------------------------------

bool FrmData_Sheet::KeyDown(QKeyEvent* event) {
  if (!isEnabled() || unloading_) return false;
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  const bool alt = mods & Qt::AltModifier;
  const char32_t letter = LatinLetterOfGreekKey(KeyCharacter(event));
  auto is = [letter](char capital) { return letter == char32_t(capital) || letter == char32_t(capital - 'A' + 'a'); };
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // In the order of the key table: the Ctrl keys come before the Shift letters, so Ctrl+Shift+S
  // saves.
  if (key == Qt::Key_Delete && !ctrl) {
    if (!fpSpread1->editing()) Cmd_DelCell_Click();
    return false;  // the grid's own Delete goes on
  }
  if (ctrl && key == Qt::Key_Delete) {
    Cmd_DelRow_Click();
  } else if (ctrl && key == Qt::Key_Insert) {
    Cmd_InsRow_Click();
  } else if (ctrl && is('S')) {
    Cmd_Save_Click();
  } else if (ctrl && is('R')) {
    Cmd_Retrieve_Click();
  } else if (ctrl && is('P')) {
    Cmd_Print_Click();
  } else if (ctrl && is('L')) {
    SelectActiveText();
  } else if (ctrl && is('D')) {
    PutTextLate();
  } else if (key == Qt::Key_F1) {
    windows_.ShowKeyHelp(this);
  } else if (std::optional<char> tee = shift && !ctrl && !alt ? TeeLetterOfKey(KeyCharacter(event), event->nativeScanCode())
                                                              : std::nullopt) {
    const int row = fpSpread1->activeRow();
    if (row >= 1) {
      windows_.setGridTeeRow(row);
      if (FrmTauCross_S* picker = windows_.LoadTeePicker(false)) picker->PressCase(*tee);
    }
    FocusGrid();
  } else if (shift && key == Qt::Key_F12) {
    CmdShift_F12_Click();
  } else if (ctrl && alt && shift && IsRealKey(event)) {
    // Alt, Ctrl and Shift with a key: the switch to the section form.
    exitToMainMenu_ = false;
    CmdShift_F12_Click();
  } else if (enter && !ctrl && !alt &&
             (fpSpread1->activeCol() == gridcol::kStart || fpSpread1->activeCol() == gridcol::kSlash ||
              fpSpread1->activeCol() == gridcol::kLast)) {
    // Enter in the first and last columns moves on as Tab; the last saves the grid. The "/"
    // column and a fixed pump cell take no typing: Enter passes them (writing the row's "/"), so
    // that the next value typed lands in the next column that takes it, in either direction.
    const bool last = fpSpread1->activeCol() == gridcol::kLast;
    MoveAsTab();
    PassFixedCells();
    if (last) Cmd_Save_Click();
  } else if (fpSpread1->activeCol() == gridcol::kSlash && !fpSpread1->editing() && !ctrl && !alt &&
             !event->text().isEmpty() && event->text().at(0).isPrint()) {
    // What is typed on the "/" goes on to the next cell that takes it: no key is lost there.
    PassFixedCells();
    return appendTyping_ && TypeAppending(event);
  } else {
    return appendTyping_ && TypeAppending(event);
  }
  return true;
}

// Typing into a cell that is not being edited opens it with the cursor after its text.
bool FrmData_Sheet::TypeAppending(QKeyEvent* event) {
  const QString text = event->text();
  if (fpSpread1->editing() || text.isEmpty() || !text.at(0).isPrint() ||
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  const int row = fpSpread1->activeRow(), col = fpSpread1->activeCol();
  if (row < 1 || col < 1 || fpSpread1->cellKind(row, col) == SpreadGrid::CellKind::ReadOnly) return false;
  fpSpread1->edit(fpSpread1->currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor) return false;
  editor->deselect();
  editor->end(false);
  editor->insert(text);
  return true;
}

}  // namespace flumen
