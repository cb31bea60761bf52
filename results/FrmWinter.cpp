// The winter operation form.
#include "results/FrmWinter.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "app/window_family.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/text_util.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "common/ui/numeric_line_edit.h"
#include "common/ui/spread_grid.h"
#include "common/unit_entry.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "results/results_texts.h"

namespace flumen {

namespace {

const QString kDesignCaption = QStringLiteral("Καθορισμός Παροχών Υγρού και Πτώσεων Πίεσης Σωμάτων, για τον Χειμώνα");
const QString kCaption = QStringLiteral("Καθορισμός Παροχών Νερού και Πτώσεων Πίεσης Σωμάτων, για τον Χειμώνα");
const std::string& kNoticeTitle = results_text::kWinterNoticeTitle;
const std::string& kSaveTitle = results_text::kWarningTitle;
const std::string kResultsVoid = "... ΔΕΝ ισχύουν - πλέον - τα Αποτελέσματα για τον Χειμώνα ...";
const char kDefaultTemperature[] = "70";  // °C, the winter temperature offered without winter data
constexpr int kHeadingTenths = 30;        // three lines of heading
constexpr int kYesNoQuestionThirdDefault = 548;
constexpr int kFirstWinterMessage = 1;
constexpr int kLastWinterMessage = 50;

struct ColumnLayout {
  QString heading;  // its lines
  double width;  // characters
  QColor colour;
};

const std::vector<ColumnLayout>& Columns() {
  static const QColor kGiven(255, 255, 220), kLength(220, 255, 255), kWinter(220, 255, 220);
  static const std::vector<ColumnLayout> columns = {
      {QStringLiteral("α/α\nΤΜΗΜ."), 6, kGiven},
      {QStringLiteral("ΟΝΟΜΑΣΙΑ\nΤΜΗΜΑΤΟΣ"), 10, kGiven},
      {QStringLiteral("ΠΑΡΟΧΗ\nΘΕΡΟΥΣ\n[Lit/h]"), 10, kGiven},
      {QStringLiteral("ΠΤΩΣΗ\nΠΙΕΣΗΣ\n[mm w.g.]"), 9, kGiven},
      {QStringLiteral("ΜΗΚΟΣ\nΤΜΗΜ.\n[m]"), 7.5, kLength},
      {QStringLiteral("ΠΑΡΟΧΗ\nΧΕΙΜΩΝΟΣ\n[Lit/h]"), 10, kWinter},
      {QStringLiteral("ΠΤΩΣΗ\nΠΙΕΣΗΣ\n[mm w.g.]"), 9, kWinter},
  };
  return columns;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The pump head of message 1: DP / 1000 brought to 0.01 m w.g.
double HeadToHundredths(double dpMM) { return std::floor(dpMM / 1000.0 * 100.0 + 0.5) / 100.0; }

}  // namespace

FrmWinter::FrmWinter(ResultsWindows& windows, QWidget* owner) : ResultsForm(windows, owner) {
  setObjectName(QStringLiteral("FrmWinter"));
  setWindowTitle(kDesignCaption);
  // Opened only by the main menu's winter command, which waits for it.
  setWindowModality(Qt::ApplicationModal);
  BuildControls();
  keys_ = new KeyPreview(this, [this](QKeyEvent* event) { return KeyDown(event); });
}

void FrmWinter::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Με < F2 >, Δεξί Click, ή Διπλό Click, σε κάθε \"πράσινο\" κελλί, αλλάζουμε την τιμή του."),
                      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(
      QStringLiteral("Με F5...F10, κοπιάρουμε τις τιμές του κελλιού, που είναι επάνω από το τρέχον κελλί, στο τρέχον."), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  layout->addWidget(Label1);
  layout->addWidget(Label2);

  fpSpread1 = new SpreadGrid(this);
  fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
  LayOutGrid();
  layout->addWidget(fpSpread1, 1);

  auto* temperature = new QHBoxLayout;
  Label3 = new QLabel(
      QStringLiteral("Μέση Θερμοκρασία του Υγρού στους Σωλήνες, κατά την Χειμερινή περίοδο, σε [°C] :"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  TxtMeanT = new NumericLineEdit(state(), NumericLineEdit::DecimalChar, this);
  TxtMeanT->setObjectName(QStringLiteral("TxtMeanT"));
  TxtMeanT->setMaximumWidth(90);
  TxtMeanT->setAlignment(Qt::AlignCenter);
  temperature->addWidget(Label3);
  temperature->addWidget(TxtMeanT);
  temperature->addStretch();
  layout->addLayout(temperature);

  Lbl_Results = new QLabel(this);
  Lbl_Results->setObjectName(QStringLiteral("Lbl_Results"));
  Lbl_Results->setAlignment(Qt::AlignCenter);
  Lbl_Results->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); font-weight: bold;"));
  LblWait = new QLabel(QStringLiteral("... Παρακαλώ, Περιμένετε ..."), this);
  LblWait->setObjectName(QStringLiteral("LblWait"));
  LblWait->setAlignment(Qt::AlignCenter);
  LblWait->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
  // The grid keeps its size while the labels come and go.
  for (QLabel* label : {Lbl_Results, LblWait}) {
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
  }
  layout->addWidget(Lbl_Results);
  layout->addWidget(LblWait);

  auto* commands = new QHBoxLayout;
  Cmd_WCirc = PictureButton(this, QStringLiteral("Cmd_WCirc"), QStyle::SP_BrowserReload,
                            QStringLiteral(" Υπολογισμοί Αντλίας Χειμώνα "));
  Cmd_WCirc->setText(QStringLiteral("Υπολογισμοί Αντλίας Χειμώνα"));
  Cmd_Res = new QPushButton(QStringLiteral("Αναλυτική Παρουσίαση"), this);
  Cmd_Res->setObjectName(QStringLiteral("Cmd_Res"));
  Cmd_Res->setAutoDefault(false);
  Cmd_Close = PictureButton(this, QStringLiteral("Cmd_Close"), QStyle::SP_DialogCloseButton, QStringLiteral(" Έξοδος "));
  Cmd_Close->setText(QStringLiteral("Έξοδος"));
  commands->addWidget(Cmd_WCirc);
  commands->addWidget(Cmd_Res);
  commands->addStretch();
  commands->addWidget(Cmd_Close);
  layout->addLayout(commands);
  setTabOrder(Cmd_WCirc, Cmd_Res);
  setTabOrder(Cmd_Res, Cmd_Close);
  setTabOrder(Cmd_Close, fpSpread1);
  setTabOrder(fpSpread1, TxtMeanT);

  connect(Cmd_WCirc, &QPushButton::clicked, this, &FrmWinter::Cmd_WCirc_Click);
  connect(Cmd_Close, &QPushButton::clicked, this, &FrmWinter::Cmd_Close_Click);
  connect(Cmd_Res, &QPushButton::clicked, this, &FrmWinter::Cmd_Res_Click);
  connect(TxtMeanT, &NumericLineEdit::focusEntered, this,
          [this] { QTimer::singleShot(0, TxtMeanT, [this] { TxtMeanT->selectAll(); }); });
  connect(fpSpread1, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { CellCommitted(item->row() + 1, item->column() + 1); });
  connect(fpSpread1, &SpreadGrid::activeCellChanged, this, &FrmWinter::ActiveCellChanged);
  connect(fpSpread1, &SpreadGrid::cellClickedAt, this, [this](int, int) {
    block_ = {fpSpread1->activeRow(), fpSpread1->activeRow(), fpSpread1->activeCol(), fpSpread1->activeCol()};
    ShowCaption();
  });
  connect(fpSpread1, &SpreadGrid::cellDoubleClickedAt, this, &FrmWinter::StartEditing);
  connect(fpSpread1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!mouseDown_) return;
    const QList<QTableWidgetSelectionRange> ranges = fpSpread1->selectedRanges();
    if (ranges.isEmpty()) return;
    const QTableWidgetSelectionRange& r = ranges.front();
    BlockSelected(r.topRow() + 1, r.bottomRow() + 1, r.leftColumn() + 1, r.rightColumn() + 1);
  });
  // The length column opens for one edit only: it closes again with the editor.
  connect(fpSpread1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    for (int row = 1; row <= static_cast<int>(rows_.size()); ++row)
      if (fpSpread1->cellKind(row, kLength) != SpreadGrid::CellKind::ReadOnly)
        fpSpread1->setCellKind(row, kLength, SpreadGrid::CellKind::ReadOnly);
  });
  fpSpread1->viewport()->installEventFilter(this);
  resize(830, 620);
}

void FrmWinter::LayOutGrid() {
  fpSpread1->setColumns(kColumns);
  fpSpread1->setHeadingRowHeight(kHeadingTenths);
  for (int c = 1; c <= kColumns; ++c) {
    const ColumnLayout& column = Columns()[size_t(c - 1)];
    fpSpread1->setText(0, c, column.heading);
    fpSpread1->setColumnWidthUnits(c, column.width);
    fpSpread1->setColumnKind(c, SpreadGrid::CellKind::ReadOnly);
    fpSpread1->setColumnAlignment(c, Qt::AlignCenter);
  }
  fpSpread1->setFillsWidth(true);
  fpSpread1->setSelection(SpreadGrid::Selection::Cell);
  fpSpread1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  fpSpread1->setSignedNumbers(false);
  // Enter is the form's (see KeyDown); a double click, the right button and F2 open a cell
  // through StartEditing; typing into a green cell edits it.
  fpSpread1->setEnterMoves(SpreadGrid::EnterMoves::Stay);
  fpSpread1->setEditTriggers(QAbstractItemView::AnyKeyPressed);
  fpSpread1->setRowCountKeepingData(kGridRows);
}

// --- Load and activation ------------------------------------------------------------------

// A cell editor still open when the window is deleted commits as the widget tears down, after
// this form's own members are gone: the grid reports to the form no more.
FrmWinter::~FrmWinter() {
  fpSpread1->disconnect(this);
  fpSpread1->itemDelegate()->disconnect(this);
  fpSpread1->selectionModel()->disconnect(this);
}

void FrmWinter::Form_Load() {
  StudyState& s = state();
  loading_ = true;
  s.CurrentSection = 1;
  LblWait->hide();
  Cmd_Res->hide();
  Lbl_Results->hide();
  LoadUnits();
  LoadWinterFile();
  calculated_ = GridUnits();

  fpSpread1->setActiveCell(1, kWinterFlow);
  block_ = {1, 1, kWinterFlow, kWinterFlow};
  enteredRow_ = 1;
  ShowCaption();

  WinterMemory& memory = windows_.winterMemory();
  memory.Summer = s;
  memory.SummerResults = s;
  changedBeforeOpen_ = s.DataChanged;
  s.DataChanged = false;
  s.WinterMode = true;
  winterCircuitTaken_ = false;
  CenterForm(this);
  // The first unit's winter flow takes the keys: the grid, not the calculation button.
  fpSpread1->setFocus();
  loading_ = false;
}

// The rows of SOMATA.TMP with what the summer gave them; the grid grows past its rows when the
// study has more units.
void FrmWinter::LoadUnits() {
  StudyState& s = state();
  std::vector<SectionRecord> units;
  FileStatus read = ReadUnits(s, units);
  if (read != FileStatus::Ok && read != FileStatus::Missing) ReportFileProblem(messages(), read, workfile::kUnits);
  s.UnitCount = static_cast<int>(units.size());
  rows_.clear();
  for (const SectionRecord& u : units)
    rows_.push_back({u.RecordNumber, TrimBlanks(u.Name), u.WaterFlow, u.SomaDrop, u.Length, 0, 0});

  showing_ = true;
  fpSpread1->setRowCountKeepingData(std::max(kGridRows, s.UnitCount));
  for (int c = 1; c <= kColumns; ++c)
    for (int row = 1; row <= fpSpread1->rows(); ++row) fpSpread1->setBackground(row, c, Columns()[size_t(c - 1)].colour);
  for (int row = 1; row <= s.UnitCount; ++row) {
    const UnitRow& u = rows_[size_t(row - 1)];
    fpSpread1->setText(row, kSection, Q(NumberToText(s, u.section)));
    fpSpread1->setText(row, kName, Q(u.name));
    fpSpread1->setText(row, kSummerFlow, Q(FormatNumber(s, u.summerFlow, 1)));
    fpSpread1->setText(row, kSummerDrop, Q(FormatNumber(s, u.summerDrop, 1)));
    fpSpread1->setCellKind(row, kWinterFlow, SpreadGrid::CellKind::Number);
    fpSpread1->setCellKind(row, kWinterDrop, SpreadGrid::CellKind::Number);
    ShowWinterValues(row);
  }
  showing_ = false;
}

// The winter values of WINTCIRC.TMP, when there is one: each unit's own flow, its drop and its
// section's winter length. A winter file of another network (the summer sections or sizes
// changed since) keeps the units' winter flows and drops for editing, but its results no longer
// hold.
void FrmWinter::LoadWinterFile() {
  StudyState& s = state();
  winterFileAtOpening_ = ReadWorkFile(s, workfile::kWinter);
  winterValues_.clear();
  winterDataPresent_ = false;
  TxtMeanT->setText(QString::fromLatin1(kDefaultTemperature));

  // Values no calculation could have left are not shown as winter data; the file stays as it is.
  std::vector<SectionRecord> winter, summer;
  if (ReadUsableWinterSections(s, messages(), winter) != WinterFileRead::Usable) return;
  ReadSections(s, summer);
  const bool holds = !WinterFileMismatch(summer, winter);
  std::unordered_map<int, const SectionRecord*> byNumber;
  for (const SectionRecord& w : winter) byNumber.emplace(w.RecordNumber, &w);
  for (size_t i = 0; i < rows_.size(); ++i) {
    auto found = byNumber.find(rows_[i].section);
    if (found == byNumber.end() || TrimBlanks(found->second->Name) != rows_[i].name) continue;
    const SectionRecord& w = *found->second;
    if (holds) rows_[i].length = w.Length;
    rows_[i].flow = UnitWinterFlow(w);
    rows_[i].drop = w.SomaDrop;
  }
  showing_ = true;
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) ShowWinterValues(row);
  showing_ = false;
  TxtMeanT->setText(Q(NumberToText(s, winter.front().MeanTemp)));
  if (!holds) {
    ShowResultsVoid();
    return;
  }
  winterValues_ = GridUnits();
  winterDataPresent_ = true;
  if (winter.front().PAR != 0) ShowPumpLine(winter.front().PAR, winter.front().DP);
}

void FrmWinter::Form_Activate() {
  windows_.UnloadGrid();
  windows_.UnloadForm();
}

// --- The grid -----------------------------------------------------------------------------

float& FrmWinter::Value(int row, int col) {
  UnitRow& u = rows_[size_t(row - 1)];
  return col == kLength ? u.length : col == kWinterFlow ? u.flow : u.drop;
}

std::vector<WinterUnit> FrmWinter::GridUnits() const {
  std::vector<WinterUnit> units;
  units.reserve(rows_.size());
  for (const UnitRow& u : rows_) units.push_back({u.section, u.length, u.flow, u.drop});
  return units;
}

// Columns 5 to 7 of a unit row as the model holds them: "#,##0.0", blank for 0.
void FrmWinter::ShowWinterValues(int row) {
  if (!IsUnitRow(row)) return;
  const bool wasShowing = showing_;
  showing_ = true;
  for (int col = kLength; col <= kWinterDrop; ++col) {
    const float value = Value(row, col);
    fpSpread1->setText(row, col, value == 0 ? QString() : Q(FormatNumber(state(), value, 1)));
  }
  showing_ = wasShowing;
}

// A cell's text as the user left it becomes the model's value, then shows formatted: a number
// typed with either decimal key, or pasted as a cell shows it ("1.815,0"); a text of two
// decimal characters is refused and the value stays.
void FrmWinter::CellCommitted(int row, int col) {
  if (showing_ || !IsUnitRow(row) || col < kLength || col > kWinterDrop) return;
  const StudyState& s = state();
  const std::string text = fpSpread1->text(row, col).toStdString();
  if (CountDecimalSeparators(s, text) > 1) context_.Message(msg::kManyDecimalChars);
  else Value(row, col) = static_cast<float>(ParseNumber(s, text));
  ShowWinterValues(row);
}

void FrmWinter::ActiveCellChanged(int row, int col, int previousRow, int previousCol) {
  if (previousCol >= kLength || (row != previousRow && col >= kLength)) ShowWinterValues(previousRow);
  if (previousCol >= kLength) WhatIfCellValueChanged();
  if (row != previousRow && previousRow >= 1 && winterDataPresent_) Cmd_Res->show();
  if (row >= 1) enteredRow_ = row;
}

void FrmWinter::ShowCaption() {
  setWindowTitle(kCaption + QStringLiteral(" (%1 / %2)").arg(fpSpread1->activeRow()).arg(fpSpread1->activeCol()));
}

// A cell opens for editing only on a unit row, in the winter columns, or in the length column
// right after F12; it shows its whole number, selected, so that typing replaces it.
void FrmWinter::StartEditing(int row, int col) {
  const bool allowed = IsUnitRow(fpSpread1->activeRow()) && IsUnitRow(row) &&
                       ((col >= kWinterFlow && col <= kWinterDrop) || (col == kLength && lengthEditable_));
  if (!allowed) return;
  lengthEditable_ = false;
  showing_ = true;
  if (col == kLength) fpSpread1->setCellKind(row, kLength, SpreadGrid::CellKind::Number);
  const float value = Value(row, col);
  fpSpread1->setText(row, col, value == 0 ? QString() : Q(NumberToText(state(), value)));
  showing_ = false;
  fpSpread1->setActiveCell(row, col);
  fpSpread1->editItem(fpSpread1->item(row - 1, col - 1));
  if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) editor->selectAll();
}

void FrmWinter::BlockSelected(int top, int bottom, int left, int right) {
  block_ = {std::min(top, bottom), std::max(top, bottom), std::min(left, right), std::max(left, right)};
}

bool FrmWinter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fpSpread1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        if (IsUnitRow(fpSpread1->activeRow())) StartEditing(block_.top, block_.left);
        return true;
      }
      mouseDown_ = mouse->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      mouseDown_ = false;
    }
  }
  return ResultsForm::eventFilter(watched, event);
}

bool FrmWinter::KeyDown(QKeyEvent* event) {
  QWidget* receiver = keys_->receiver();
  switch (event->key()) {
    case Qt::Key_F2: StartEditing(block_.top, block_.left); return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10: UpperValues(); return true;
    case Qt::Key_F12:
      if (fpSpread1->activeCol() == kLength) {
        lengthEditable_ = true;
        StartEditing(block_.top, block_.left);
        lengthEditable_ = false;
      }
      return true;
    default: break;
  }
  if (receiver != fpSpread1 && !fpSpread1->isAncestorOf(receiver)) return false;
  const int row = fpSpread1->activeRow(), col = fpSpread1->activeCol();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // A unit is entered as winter flow, Enter, winter drop, Enter: the next unit's flow.
    if (!IsUnitRow(row)) return true;
    if (col == kWinterDrop) {
      if (row < fpSpread1->rows()) fpSpread1->setActiveCell(row + 1, kWinterFlow);
    } else if (col >= 1 && col < kColumns) {
      fpSpread1->setActiveCell(row, col + 1);
    }
    return true;
  }
  // Typed characters: digits, Backspace and either decimal key, on a unit row.
  const QString text = event->text();
  if (text.isEmpty() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QChar typed = text.front();
  if (typed.unicode() < 0x20 && typed != QLatin1Char('\b')) return false;
  if (typed.unicode() == 0x7f) return false;
  if (!IsUnitRow(row)) return true;
  const bool accepted = typed.isDigit() || typed == QLatin1Char('\b') || IsDecimalKey(state(), typed.unicode());
  return !accepted;
}

// --- Changes against the last calculation -------------------------------------------------

void FrmWinter::WhatIfCellValueChanged() {
  if (loading_ || !winterDataPresent_) return;
  if (GridUnits() == winterValues_) return;
  ShowResultsVoid();
  Cmd_Res->hide();
  winterDataPresent_ = false;
}

void FrmWinter::CheckForChangedValues() {
  StudyState& s = state();
  WinterMemory& memory = windows_.winterMemory();
  if (memory.WinterValuesChanged) {
    s.StatusCode = status::kRefused;
    return;
  }
  const std::vector<WinterUnit> grid = GridUnits();
  for (size_t i = 0; i < winterValues_.size(); ++i) {
    const WinterUnit& reference = winterValues_[i];
    const bool same = i < grid.size() && grid[i].length == reference.length && grid[i].flow == reference.flow &&
                      grid[i].drop == reference.drop;
    if (!same) {
      s.StatusCode = status::kRefused;
      memory.WinterValuesChanged = true;
      return;
    }
  }
}

void FrmWinter::ShowResultsVoid() {
  Lbl_Results->setText(Q(kResultsVoid));
  Lbl_Results->show();
}

void FrmWinter::ShowPumpLine(float pumpFlow, float pumpHeadMM) {
  const StudyState& s = state();
  Lbl_Results->setText(Q("Παροχή Κυκλοφορητή : " + FormatNumber(s, pumpFlow, 1) +
                         " [m³/h] ...... Μανομετρικό Ύψος Κυκλοφορητή : " + FormatNumber(s, pumpHeadMM / 1000.0, 1) +
                         " [m w.g.]"));
  Lbl_Results->show();
  Lbl_Results->repaint();
}

// --- Copy-down ----------------------------------------------------------------------------

// The winter flow and drop of the row above the block go into the block's rows: column 6, 7 or
// both as the block's columns say; a source value of 0 leaves its column as it is.
void FrmWinter::UpperValues() {
  const int units = static_cast<int>(rows_.size());
  if (enteredRow_ == 1 || block_.top > units) return;
  const int source = block_.top - 1;
  const float flow = IsUnitRow(source) ? rows_[size_t(source - 1)].flow : 0;
  const float drop = IsUnitRow(source) ? rows_[size_t(source - 1)].drop : 0;
  if (block_.right < kWinterFlow || (flow == 0 && drop == 0)) return;
  bool fillFlow = false, fillDrop = false;
  if (block_.left < block_.right) {
    block_.left = kWinterFlow;
    fillFlow = true;
    fillDrop = block_.right >= kWinterDrop;
  } else if (block_.left > block_.right) {
    block_.left = kWinterDrop;
    block_.right = kWinterFlow;
    fillFlow = fillDrop = true;
  } else {
    fillFlow = block_.left == kWinterFlow;
    fillDrop = block_.left == kWinterDrop;
  }
  for (int row = block_.top; row <= std::min(block_.bottom, units); ++row) {
    if (fillFlow && flow != 0) rows_[size_t(row - 1)].flow = flow;
    if (fillDrop && drop != 0) rows_[size_t(row - 1)].drop = drop;
    ShowWinterValues(row);
  }
}

// --- The form's messages ------------------------------------------------------------------

void FrmWinter::MessagesWinter(int code) {
  StudyState& s = state();
  DoubleBeep(messages());
  if (code < kFirstWinterMessage || code > kLastWinterMessage) return;
  std::string title = kNoticeTitle;
  std::vector<std::string> lines;
  int style = box::kOkCritical;
  switch (code) {
    case kPumpValues: {
      std::vector<SectionRecord> winter;
      if (ReadWinterSections(s, winter) != FileStatus::Ok) return;
      s.SectionCount = static_cast<int>(winter.size());
      title = results_text::kWinterPumpTitle;
      lines = {results_text::WinterPumpFlowLine(FormatNumber(s, winter.front().PAR, 1)),
               results_text::WinterPumpHeadLine(FormatNumber(s, HeadToHundredths(winter.front().DP), 1))};
      style = box::kOkInformation;
      break;
    }
    case kZeroLength: lines = {results_text::kZeroLengthLine}; break;
    case kZeroFlow: lines = {results_text::kZeroFlowLine}; break;
    case kZeroDrop: lines = {results_text::kZeroDropLine}; break;
    case kFlowNotBelowSummer:
      title = results_text::FlowRemarkTitle(std::abs(flowWarningSection_));
      if (flowWarningSection_ < 0) lines.push_back(results_text::kWinterFlowAboveLine);
      if (flowWarningSection_ > 0) lines.push_back(results_text::kWinterFlowEqualLine);
      lines.push_back(results_text::kIsThatRightLine);
      style = box::kYesNoNo;
      break;
    case kSaveWinter:
      title = kSaveTitle;
      lines = results_text::kSaveWinterLines;
      style = kYesNoQuestionThirdDefault;
      break;
    case kSaveWinterAndSummer:
      title = kSaveTitle;
      lines = results_text::kSaveWinterAndSummerLines;
      style = kYesNoQuestionThirdDefault;
      break;
    case kResultsOutdated:
      lines = results_text::kResultsOutdatedLines;
      break;
    default: return;
  }
  const std::string reply = ShowNotice(messages(), title, JoinLines(lines), style);
  if (!reply.empty()) s.Answer = reply;
}

// --- The winter calculation ---------------------------------------------------------------

void FrmWinter::CheckWinterFlowRates() {
  StudyState& s = state();
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
    const UnitRow& u = rows_[size_t(row - 1)];
    // An empty winter flow is refused by the calculation itself.
    if (u.flow == 0 || u.flow < u.summerFlow) continue;
    fpSpread1->setActiveCell(row, kSection);
    flowWarningSection_ = u.flow > u.summerFlow ? -u.section : u.section;
    MessagesWinter(kFlowNotBelowSummer);
    if (s.Answer == answer::kNo) {
      s.StatusCode = status::kRefused;
      FocusRefusedCell(row, kWinterFlow);
      return;
    }
    s.StatusCode = status::kNone;
    s.Answer.clear();
  }
}

void FrmWinter::Cmd_WCirc_Click() { Calculate(); }

// Without it the keys stay on the button that was pressed (the calculation, or Έξοδος when a
// save calculated), and the next number typed goes nowhere.
void FrmWinter::FocusRefusedCell(int row, int col) {
  fpSpread1->setActiveCell(row, col);
  fpSpread1->setFocus(Qt::OtherFocusReason);
}

bool FrmWinter::Calculate() {
  StudyState& s = state();
  if (!HasWorkFile(s, workfile::kSections)) return false;
  auto hideWait = [this] {
    LblWait->hide();
    LblWait->repaint();
  };
  LblWait->show();
  LblWait->repaint();
  Cmd_Res->hide();
  CheckWinterFlowRates();
  if (s.StatusCode == status::kRefused) {
    s.StatusCode = status::kNone;
    hideWait();
    return false;
  }
  const double temperature = ParseNumber(s, TxtMeanT->text().toStdString());
  if (!WinterTemperatureAccepted(temperature)) {
    hideWait();
    context_.Message(msg::kWinterTemperatureRange);
    TxtMeanT->setFocus();
    return false;
  }
  s.MeanTemperature = static_cast<float>(temperature);
  LblWait->show();
  // The grid's values in unit order; the first zero met, in the order length, flow, drop, stops.
  winterValues_.assign(rows_.size(), WinterUnit{});
  for (size_t i = 0; i < rows_.size(); ++i) {
    const UnitRow& u = rows_[i];
    WinterUnit& kept = winterValues_[i];
    kept.section = u.section;
    struct Reading {
      float WinterUnit::*field;
      float value;
      int refusal;
      int column;
    };
    const Reading readings[] = {{&WinterUnit::length, u.length, kZeroLength, kLength},
                                {&WinterUnit::flow, u.flow, kZeroFlow, kWinterFlow},
                                {&WinterUnit::drop, u.drop, kZeroDrop, kWinterDrop}};
    for (const Reading& reading : readings) {
      kept.*reading.field = reading.value;
      if (reading.value != 0) continue;
      hideWait();
      MessagesWinter(reading.refusal);
      FocusRefusedCell(static_cast<int>(i) + 1, reading.column);
      return false;
    }
  }
  QCoreApplication::processEvents();
  if (CalculateWinter(s, messages(), winterValues_) != WinterOutcome::Written) {
    NoteCalculationFault(s);
    // The winter file still holds the last completed calculation: the grid is compared with
    // its values, and its circuit is taken again before its results are shown.
    winterValues_ = calculated_;
    winterCircuitTaken_ = false;
    hideWait();
    return false;
  }
  winterCircuitTaken_ = true;
  hideWait();
  MessagesWinter(kPumpValues);
  std::vector<SectionRecord> winter;
  if (ReadWinterSections(s, winter) == FileStatus::Ok) ShowPumpLine(winter.front().PAR, winter.front().DP);
  winterDataPresent_ = true;
  Cmd_Res->show();
  s.DataChanged = true;
  calculated_ = winterValues_;
  // The results views read DATARES.TMP: it holds the winter results from now on.
  FileStatus shown = ShowWinterSections(s);
  if (shown != FileStatus::Ok) ReportFileProblem(messages(), shown, workfile::kSections);
  windows_.winterMemory().WinterValuesChanged = false;
  return true;
}

// --- Detailed results ---------------------------------------------------------------------

void FrmWinter::Cmd_Res_Click() {
  StudyState& s = state();
  // A status left by an earlier command must not pass for a change.
  s.StatusCode = status::kNone;
  if (s.WinterMode) CheckForChangedValues();
  if (s.StatusCode == status::kRefused) {
    s.StatusCode = status::kNone;
    MessagesWinter(kResultsOutdated);
    return;
  }
  if (!PutWinterResultsInPlace()) return;
  s.WinterMode = true;
  hide();
  Cmd_Res->hide();
  if (windows_.frame().DataInGrids()) {
    s.ViewMode = View::Grid;
    windows_.ShowGrid();
  } else {
    s.ViewMode = View::Form;
    windows_.ShowForm();
  }
}

// Winter results reopened from the winter file carry no critical circuit: it is walked again on
// the file's results, so that every value the views show is a winter one.
bool FrmWinter::PutWinterResultsInPlace() {
  StudyState& s = state();
  std::vector<SectionRecord> winter;
  FileStatus read = ReadWinterSections(s, winter);
  if (read != FileStatus::Ok) {
    ReportFileProblem(messages(), read, workfile::kWinter);
    return false;
  }
  if (!winterCircuitTaken_) {
    if (!TakeWinterCircuitValues(s, messages(), winter, calculated_)) return false;
    winterCircuitTaken_ = true;
  }
  s.MeanTemperature = winter.front().MeanTemp;
  FileStatus shown = ShowWinterSections(s);
  if (shown == FileStatus::Ok) return true;
  ReportFileProblem(messages(), shown, workfile::kSections);
  return false;
}

// --- Closing ------------------------------------------------------------------------------

void FrmWinter::Cmd_Close_Click() {
  windows_.UnloadGrid();
  if (!SettleOnClosing()) return;
  PutSummerStateBack();
  windows_.ShowMainMenu();
  windows_.UnloadWinter();
}

// Winter data that were calculated, or edited without a calculation, are offered for saving
// (message 30, or 31 when the summer data are unsaved too). "YES" calculates what is still
// uncalculated and saves the study with the summer sections back in place; "NO" gives up the
// winter data of this opening: the winter file is put back as it was, so no later save writes
// them. DataChanged is cleared only by a save that was made.
bool FrmWinter::SettleOnClosing() {
  StudyState& s = state();
  const bool edited = GridUnits() != calculated_;
  if (!edited && !s.DataChanged) {
    s.DataChanged = changedBeforeOpen_;
    return true;
  }
  MessagesWinter(changedBeforeOpen_ ? kSaveWinterAndSummer : kSaveWinter);
  const bool save = s.Answer == answer::kYes;
  s.Answer.clear();
  if (!save) {
    FileStatus back = PutBackWinterFile(s, winterFileAtOpening_);
    if (back != FileStatus::Ok) ReportFileProblem(messages(), back, workfile::kWinter);
    s.DataChanged = changedBeforeOpen_;
    return true;
  }
  // The calculation says why it stops; the form then stays open.
  if (edited && !Calculate()) return false;
  PutSummerStateBack();
  s.DataChanged = !windows_.SaveStudy();
  return true;
}

bool FrmWinter::HoldsEdits() const {
  return state().WinterMode && (changedBeforeOpen_ || state().DataChanged || GridUnits() != calculated_);
}

bool FrmWinter::StoreEdits() {
  const bool edited = GridUnits() != calculated_;
  if (edited && !Calculate()) {
    RaiseWindow(this);
    return false;
  }
  PutSummerStateBack();
  state().DataChanged = true;
  return true;
}

void FrmWinter::Form_Unload() {
  if (state().WinterMode) PutSummerStateBack();
}

void FrmWinter::PutSummerStateBack() {
  StudyState& s = state();
  const WinterMemory& memory = windows_.winterMemory();
  s.WinterMode = false;
  static_cast<StudyValues&>(s) = memory.Summer;
  static_cast<CalculationValues&>(s) = memory.SummerResults;
  FileStatus back = PutBackSummerSections(s);
  if (back != FileStatus::Ok) ReportFileProblem(messages(), back, workfile::kSections);
}

}  // namespace flumen
