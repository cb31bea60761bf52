// The results grid.
#include "results/FrmRes_Sheet.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "app/window_registry.h"
#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "results/FrmAvaiD.h"
#include "results/results_notices.h"
#include "results/results_values.h"

namespace flumen {

namespace {

// Shows the whole study in one grid, a row for each section, with the pump and network values
// above it. Form_Load fills the frame, headings and rows and begins a visit of the diameter cycle;
// ShowAgain refills the values within the same visit, and Cmd_Back_Click ends it. Row numbers
// double as section numbers, which is how the commands and the diameter dialog find their section.
// Diameter changes take a snapshot first, and the quantities, the print and leaving go ahead only
// once the waiting changes are settled. DiameterFormOpen in the shared state ties the grid to the
// open dialog.
constexpr int kHeadingTenths = 40;  // four lines of heading

// One grid column: heading holds the lines that MakeSpreadHeaders joins with line breaks, and
// alignment applies to the cells, set once when the grid is built.
struct ColumnLayout {
  QStringList heading;
  double width;  // characters
  Qt::Alignment alignment;
};

// Built on the first call and kept for the whole run. The order must match the column numbers used
// by PutResultsOnSpread, and there must be an entry for each of the kColumns columns, since
// callers index it without a check.
const std::vector<ColumnLayout>& Columns() {
  static const std::vector<ColumnLayout> columns = {
      {{QStringLiteral("ΟΝΟΜΑ-"), QStringLiteral("ΣΙΑ"), QStringLiteral("ΤΜΗΜΑ-"), QStringLiteral("ΤΟΣ")}, 8,
       Qt::AlignCenter},
      {{QStringLiteral("ΜΗΚΟΣ"), QStringLiteral("ΤΜΗΜΑ-"), QStringLiteral("ΤΟΣ"), QStringLiteral("[m]")}, 7,
       Qt::AlignRight | Qt::AlignVCenter},
      {{QStringLiteral("ΟΝΟΜΑΣΤΙΚΗ"), QStringLiteral("ΔΙΑΜΕΤΡΟΣ")}, 12, Qt::AlignCenter},
      {{QStringLiteral("ΠΑΡΟΧΗ"), QStringLiteral("[Lit/h]")}, 10, Qt::AlignRight | Qt::AlignVCenter},
      {{QStringLiteral("ΤΑΧΥΤΗ-"), QStringLiteral("ΤΑ"), QStringLiteral("[m/sec]")}, 8, Qt::AlignRight | Qt::AlignVCenter},
      {{QStringLiteral("ΠΤΩΣΗ"), QStringLiteral("ΠΙΕΣΗΣ"), QStringLiteral("mm w.g.]")}, 9, Qt::AlignRight | Qt::AlignVCenter},
      {{QStringLiteral("ΔΙΑΘΕΣΙΜΗ"), QStringLiteral("ΠΙΕΣΗ"), QStringLiteral("[mm w.g.]")}, 10,
       Qt::AlignRight | Qt::AlignVCenter},
  };
  return columns;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The key preview is set up after the controls and hands the keys it sees to KeyDown, which
// returns true for those it has dealt with.
FrmRes_Sheet::FrmRes_Sheet(ResultsWindows& windows, QWidget* owner) : ResultsForm(windows, owner) {
  setObjectName(QStringLiteral("FrmRes_Sheet"));
  BuildControls();
  keys_ = new KeyPreview(this, [this](QKeyEvent* event) { return KeyDown(event); });
}

void FrmRes_Sheet::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  mnuPrinting = menuBar->addMenu(QStringLiteral("Εκτύπωση"));
  mnuPrinting->setObjectName(QStringLiteral("mnuPrinting"));
  mnuPrinting_Res = mnuPrinting->addAction(QStringLiteral("Εκτύπωση Αποτελεσμάτων"));
  mnuPrinting_Res->setObjectName(QStringLiteral("mnuPrinting_Res"));
  layout->setMenuBar(menuBar);

  TxtThema = TitleBox(this);
  layout->addWidget(TxtThema);

  SSFrame1 = new QGroupBox(QStringLiteral(" Χαρακτηριστικά Αντλίας και Δικτύου "), this);
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  auto* frame = new QHBoxLayout(SSFrame1);
  auto* values = new QGridLayout;
  Text5 = CaptionBox(QStringLiteral("Text5"), QStringLiteral("ΕΙΔΟΣ ΣΩΛΗΝΩΝ, ΠΟΥ ΧΡΗΣΙΜΟΠΟΙΗΘΗΚΑΝ"), SSFrame1);
  Text6 = ValueBox(QStringLiteral("Text6"), SSFrame1);
  Text6->setAlignment(Qt::AlignCenter);
  values->addWidget(Text5, 0, 0, 1, 2);
  values->addWidget(Text6, 1, 0, 1, 2);
  // The dot counts are given by hand for each caption, so a changed caption text needs its count
  // adjusted too. The closing 2 starts these rows below the pipe kind, whose caption and value
  // take up rows 0 and 1.
  AddCaptionRows(
      values, SSFrame1,
      {{&Text1, "Text1", DottedCaption(QStringLiteral("Παροχή Αντλίας, σε [m³/h]"), 72), &Text2, "Text2"},
       {&Text3, "Text3", DottedCaption(QStringLiteral("Μανομετρικό΄Ύψος Αντλίας, σε [m w.g.]"), 51), &Text4, "Text4"},
       {&Text7, "Text7", DottedCaption(QStringLiteral("Μέση Θερμοκρασία Υγρού, σε [°C]"), 61), &Text8, "Text8"},
       {&Text9, "Text9", DottedCaption(QStringLiteral("Μέση Ταχύτητα Υγρού, σε [m/sec]"), 67), &Text10, "Text10"}},
      2);
  frame->addLayout(values, 1);

  auto* commands = new QGridLayout;
  Cmd_Back = PictureButton(SSFrame1, QStringLiteral("Cmd_Back"), QStyle::SP_ArrowBack,
                           QStringLiteral(" Επιστροφή στο Βασικό Menu "));
  CmdPrn = PictureButton(SSFrame1, QStringLiteral("CmdPrn"), QStyle::SP_FileDialogDetailedView,
                         QStringLiteral(" Εκτύπωση των Αποτελεσμάτων "));
  CmdChD = PictureButton(SSFrame1, QStringLiteral("CmdChD"), QStyle::SP_FileDialogContentsView,
                         QStringLiteral(" Αλλαγή της παρούσης Διαμέτρου "));
  CmdNewD = PictureButton(SSFrame1, QStringLiteral("CmdNewD"), QStyle::SP_FileDialogListView,
                          QStringLiteral(" Μαζική Αλλαγή Διαμέτρων  "));
  CmdDiff = new QPushButton(QStringLiteral("Δυσμεν. Κλαδος"), SSFrame1);
  CmdDiff->setObjectName(QStringLiteral("CmdDiff"));
  CmdExar = new QPushButton(QStringLiteral("Προμέτρηση"), SSFrame1);
  CmdExar->setObjectName(QStringLiteral("CmdExar"));
  Cmd_Nodes = PictureButton(SSFrame1, QStringLiteral("Cmd_Nodes"), QStyle::SP_FileIcon,
                            QStringLiteral(" Έλεγχος Κόμβων Τμημάτων "));
  Cmd_Headers = new QPushButton(QStringLiteral("E"), SSFrame1);
  Cmd_Headers->setObjectName(QStringLiteral("Cmd_Headers"));
  Cmd_Headers->setToolTip(QStringLiteral(" Επαναφορά Πλάτους Στηλών "));
  SSCommand1 = PictureButton(SSFrame1, QStringLiteral("SSCommand1"), QStyle::SP_TitleBarNormalButton,
                             QStringLiteral(" ΕΜΦΑΝΙΣΗ ΕΝΟΣ ΤΜΗΜΑΤΟΣ ΣΩΛΗΝΟΣ, ΑΝΑ ΦΟΡΜΑ "));
  // These three are made directly instead of through PictureButton, so their auto-default is
  // turned off here.
  for (QPushButton* b : {CmdDiff, CmdExar, Cmd_Headers}) b->setAutoDefault(false);
  commands->addWidget(Cmd_Back, 0, 0);
  commands->addWidget(CmdPrn, 0, 1);
  commands->addWidget(CmdChD, 0, 2);
  commands->addWidget(CmdNewD, 0, 3);
  commands->addWidget(CmdDiff, 1, 0, 1, 2);
  commands->addWidget(CmdExar, 1, 2, 1, 2);
  commands->addWidget(Cmd_Nodes, 2, 0);
  commands->addWidget(Cmd_Headers, 2, 1);
  commands->addWidget(SSCommand1, 2, 2);
  Label2 = new QLabel(QStringLiteral("ΣΥΝ. ΤΜΗΜΑΤΩΝ"), SSFrame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Lbl_Total = new QLabel(SSFrame1);
  Lbl_Total->setObjectName(QStringLiteral("Lbl_Total"));
  commands->addWidget(Label2, 3, 0, 1, 2);
  commands->addWidget(Lbl_Total, 3, 2, 1, 2);
  frame->addLayout(commands);
  layout->addWidget(SSFrame1);

  LblLIQUID = new QLabel(this);
  LblLIQUID->setObjectName(QStringLiteral("LblLIQUID"));
  layout->addWidget(LblLIQUID);

  fpSpread1 = new SpreadGrid(this);
  fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
  fpSpread1->setColumns(kColumns);
  // Grid columns count from 1 and the layout vector from 0, so column 1 takes entry 0. The cells
  // are read-only: sizes are changed through the diameter dialogs, not by typing.
  for (int c = 1; c <= kColumns; ++c) {
    fpSpread1->setColumnKind(c, SpreadGrid::CellKind::ReadOnly);
    fpSpread1->setColumnAlignment(c, Columns()[size_t(c - 1)].alignment);
  }
  fpSpread1->setSelection(SpreadGrid::Selection::Cell);
  fpSpread1->setFillsWidth(true);  // the columns share the window's width
  layout->addWidget(fpSpread1, 1);

  connect(Cmd_Back, &QPushButton::clicked, this, &FrmRes_Sheet::Cmd_Back_Click);
  connect(CmdPrn, &QPushButton::clicked, this, &FrmRes_Sheet::CmdPrn_Click);
  connect(mnuPrinting_Res, &QAction::triggered, this, &FrmRes_Sheet::CmdPrn_Click);
  connect(CmdChD, &QPushButton::clicked, this, &FrmRes_Sheet::CmdChD_Click);
  connect(CmdNewD, &QPushButton::clicked, this, &FrmRes_Sheet::CmdNewD_Click);
  connect(CmdDiff, &QPushButton::clicked, this, &FrmRes_Sheet::CmdDiff_Click);
  connect(CmdExar, &QPushButton::clicked, this, &FrmRes_Sheet::CmdExar_Click);
  connect(Cmd_Nodes, &QPushButton::clicked, this, &FrmRes_Sheet::Cmd_Nodes_Click);
  // The button runs the same method that set the headings at load, which puts back the column
  // widths after the user has dragged them.
  connect(Cmd_Headers, &QPushButton::clicked, this, &FrmRes_Sheet::MakeSpreadHeaders);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmRes_Sheet::SSCommand1_Click);
  // The signal also carries the column numbers; they are dropped because only a change of row
  // means another section.
  connect(fpSpread1, &SpreadGrid::activeCellChanged, this,
          [this](int row, int, int previousRow, int) { ActiveRowChanged(row, previousRow); });
  // The keys go to the results as the grid opens, not to its first button, which leaves them.
  fpSpread1->setFocus();
  resize(900, 680);
}

// --- Load and activation ------------------------------------------------------------------

void FrmRes_Sheet::Form_Load() {
  StudyState& s = state();
  setWindowTitle(s.IsOpenSystem ? QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΑ ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΩΝ ΣΩΛΗΝΩΝ - < ΑΝΟΙΚΤΟ > ΣΥΣΤΗΜΑ")
                                : QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΑ ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΩΝ ΣΩΛΗΝΩΝ - < ΚΛΕΙΣΤΟ > ΣΥΣΤΗΜΑ"));
  const PumpFrameTexts frame = LoadPumpFrame(s, messages());
  // Small studies still get kMinimumRows rows; the ones beyond the last section stay blank, and
  // activeSection treats them as no section.
  fpSpread1->setRowCountKeepingData(std::max(s.SectionCount, kMinimumRows));
  ShowPumpFrame(frame, TxtThema, Text2, Text4, Text6, Text8, Text10);
  Lbl_Total->setText(Q(NumberToText(s, s.SectionCount)));
  MakeSpreadHeaders();
  PutResultsOnSpread();
  // Opens the visit that Cmd_Back_Click closes with EndVisit. The snapshots taken by the diameter
  // commands fall between the two.
  windows_.cycle().BeginVisit(s, messages());
  Cmd_Nodes->setVisible(s.IsClosedSystem);
  LblLIQUID->setText(Q(LiquidCaption(s)));
  CenterForm(this);
}

// Refreshes the frame and the rows only. Column widths set by the user stay, and the visit in
// progress is not begun a second time.
void FrmRes_Sheet::ShowAgain() {
  ShowPumpFrame(LoadPumpFrame(state(), messages()), TxtThema, Text2, Text4, Text6, Text8, Text10);
  PutResultsOnSpread();
}

void FrmRes_Sheet::Form_Activate() {
  windows_.HideStartForm();
  windows_.HideWait();
  windows_.HideMainMenu();
  // The other view is never open beside the grid.
  windows_.UnloadForm();
}

// --- Grid ---------------------------------------------------------------------------------

void FrmRes_Sheet::MakeSpreadHeaders() {
  // The height is in tenths of a line: 40 makes room for four lines, the most that a heading has,
  // as in the first column.
  fpSpread1->setHeadingRowHeight(kHeadingTenths);
  fpSpread1->setHeadingsBold(true);
  for (int c = 1; c <= kColumns; ++c) {
    const ColumnLayout& column = Columns()[size_t(c - 1)];
    fpSpread1->setColumnWidthUnits(c, column.width);
    // Row 0 is the heading row; the sections start at row 1.
    fpSpread1->setText(0, c, column.heading.join(QLatin1Char('\n')));
  }
}

// Reads all the records before touching the grid, so a failed read leaves the old rows and the old
// section count in place. Serves both the first load and later refreshes, and therefore has to
// cope with a study that has grown or shrunk.
void FrmRes_Sheet::PutResultsOnSpread() {
  StudyState& s = state();
  std::vector<SectionRecord> records;
  FileStatus read = ReadSections(s, records);
  if (read != FileStatus::Ok) {
    ReportFileProblem(messages(), read, workfile::kSections);
    return;
  }
  // The file decides the count. The loops below and activeSection rely on it agreeing with the
  // records just read.
  s.SectionCount = static_cast<int>(records.size());
  // Rows are added when needed but not removed; leftovers are blanked further down.
  if (fpSpread1->rows() < s.SectionCount) fpSpread1->setRowCountKeepingData(s.SectionCount);
  for (int row = 1; row <= s.SectionCount; ++row) {
    const SectionResultTexts t = ResultTexts(s, records[size_t(row - 1)]);
    fpSpread1->setText(row, kName, Q(t.name));
    fpSpread1->setText(row, kLength, Q(t.length));
    // Yellow marks a size set by the user and light green the others. The colour is set on each
    // refill, because a section may have changed from one to the other.
    fpSpread1->setBackground(row, kSize, t.userSize ? results_colour::kYellow : results_colour::kLightGreen);
    fpSpread1->setText(row, kSize, Q(t.size));
    fpSpread1->setText(row, kFlow, Q(t.flow));
    fpSpread1->setText(row, kVelocity, Q(t.velocity));
    fpSpread1->setText(row, kDrop, Q(t.drop));
    fpSpread1->setText(row, kAvailable, Q(t.available));
  }
  // Wipes what an earlier filling left behind: with 30 rows and now 25 sections, rows 26 to 30 are
  // cleared.
  for (int row = s.SectionCount + 1; row <= fpSpread1->rows(); ++row) fpSpread1->clearRow(row);
  // The shared record ends up holding the last section, not the active one. An empty file leaves
  // it as it was.
  if (!records.empty()) s.SectionRec = records.back();
  if (s.DiameterFormOpen) {
    // The list follows the section of the active row.
    const int section = activeSection();
    // The index is in range because activeSection returns at most SectionCount, which was set from
    // records.size() above. Zero means that the active row has no section, and the list is then
    // left alone.
    if (section > 0) windows_.FillAvailableDiameters(records[size_t(section - 1)]);
  }
}

// Returns the active row as a section number, or 0 when it holds none. With 3 sections, row 3
// gives 3, while row 5, one of the blank rows, gives 0. Callers must test for 0 before using the
// result as an index.
int FrmRes_Sheet::activeSection() const {
  const int row = fpSpread1->activeRow();
  return row >= 1 && row <= state().SectionCount ? row : 0;
}

// Rewrites only the flow and head boxes from the values in the state; no file is read and the rows
// stay as they are.
void FrmRes_Sheet::ShowPumpValues() {
  Text2->setText(Q(PumpFlowText(state())));
  Text4->setText(Q(PumpHeadText(state())));
}

void FrmRes_Sheet::ActiveRowChanged(int row, int previousRow) {
  // The open available-diameters dialog reloads for the section of the row reached.
  if (row == previousRow || !state().DiameterFormOpen) return;
  // The flag and the window are separate things, so the pointer is tested even though the flag
  // says that the dialog is open.
  if (FrmAvaiD* dialog = windows_.availableDiameters()) dialog->ReloadForCurrentSection();
}

// --- Keys ---------------------------------------------------------------------------------

bool FrmRes_Sheet::KeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) return true;
  if (event->key() == Qt::Key_F12 && (event->modifiers() & Qt::ShiftModifier)) {
    if (state().DiameterFormOpen) return false;
    SSCommand1_Click();
    return true;
  }
  return false;
}

// --- Commands -----------------------------------------------------------------------------

void FrmRes_Sheet::SwapModes() {
  state().ViewMode = View::Form;
  windows_.ShowForm();
}

void FrmRes_Sheet::SSCommand1_Click() {
  if (state().DiameterFormOpen) return;
  state().ViewMode = View::Form;
  SwapModes();
}

void FrmRes_Sheet::Cmd_Back_Click() {
  StudyState& s = state();
  // Lets events already waiting, such as repaints, run before the windows start to close.
  QCoreApplication::processEvents();
  if (s.DiameterFormOpen) {
    // Cleared before the dialog is unloaded, so that a row change or a refill meanwhile does not
    // try to reload a dialog that is going away.
    s.DiameterFormOpen = false;
    windows_.UnloadAvailableDiameters();
  }
  // A false result calls off the leaving: the grid stays open and the visit goes on, though the
  // diameter dialog has already been closed.
  if (!windows_.SettleOnLeaving()) return;
  // Winter mode returns to its own window instead of the main menu and ends the visit with its
  // files kept. That window is shown before the grid is unloaded.
  if (s.WinterMode) {
    windows_.cycle().EndVisit(s, /*keepFiles=*/true);
    windows_.registry().Show(QStringLiteral("FrmWinter"));
    windows_.UnloadGrid();
    return;
  }
  windows_.UnloadForm();
  windows_.UnloadAvailableDiameters();
  windows_.cycle().EndVisit(s);
  windows_.UnloadGrid();
  windows_.ShowMainMenu();
}

void FrmRes_Sheet::CmdChD_Click() {
  StudyState& s = state();
  // One section's diameter needs a row that holds a section, so a blank row gets a notice instead
  // of the dialog. Winter mode skips this test.
  if (!s.WinterMode && activeSection() == 0) {
    ShowNoSectionInRow(messages());
    return;
  }
  // The snapshot has to be taken before the dialog can alter a size. If it fails, nothing is
  // opened and no window is hidden.
  if (!windows_.cycle().SnapshotBeforeChange(s, messages(), DiameterCycle::Dialog::OneSection)) return;
  windows_.UnloadForm();
  windows_.HideMainMenu();
  windows_.ShowAvailableDiameters();
}

void FrmRes_Sheet::CmdNewD_Click() {
  // A mass change does not depend on the active row, so no section is asked for; the snapshot is
  // still required first and is marked as belonging to the mass dialog.
  if (!windows_.cycle().SnapshotBeforeChange(state(), messages(), DiameterCycle::Dialog::Mass)) return;
  windows_.ShowChange();
}

// Goes straight to the worst branch; no settling of waiting sizes is asked for here, unlike in the
// two commands that follow.
void FrmRes_Sheet::CmdDiff_Click() { windows_.ShowWorstBranch(); }

// The quantities and the print never show results of sizes not calculated yet.
void FrmRes_Sheet::CmdExar_Click() {
  // When the sizes cannot be settled the command ends here and the quantities stay closed.
  if (windows_.SettleWaitingSizes()) windows_.ShowQuantities();
}

void FrmRes_Sheet::CmdPrn_Click() {
  // The print button and the menu entry both arrive here, so neither gets round the settling.
  if (windows_.SettleWaitingSizes()) windows_.PrintResults(false);
}

void FrmRes_Sheet::Cmd_Nodes_Click() {
  // A study with a single branch has no node report; the command then does nothing and gives no
  // message.
  if (state().SingleBranch) return;
  windows_.SectionFlowsReport(this);
}

}  // namespace flumen
