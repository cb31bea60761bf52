// The bill-of-quantities form.
#include "reports/FrmStatS.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "common/locale_numbers.h"
#include "common/pipe_library.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "report/paint/print_via_excel.h"
#include "report/report_run.h"
#include "reports/actions_menu.h"
#include "reports/reports_texts.h"
#include "reports/reports_windows.h"

namespace flumen {

namespace {

// The grid: a heading and a width (characters) per column.
struct Column {
  QString heading;
  double width;
};
// The order here is tied to two other places: kColumnCount must equal the number of entries, and
// from the second entry on the order must match SizeValues. Form_Load reads entry col - 1 for grid
// column col, so column 1 takes the first heading.
const Column kColumns[] = {{QStringLiteral("ΔΙΑΘΕΣΙΜΕΣ ΟΝΟΜΑΣΤΙΚΕΣ ΔΙΑΜΕΤΡΟΙ ΣΩΛΗΝΩΝ"), 17},
                           {QStringLiteral("ΣΥΝΟΛΙΚΟ ΜΗΚΟΣ, [m]"), 9},
                           {QStringLiteral("ΓΩΝΙΕΣ 90°"), 9},
                           {QStringLiteral("ΚΑΜΠΥΛΕΣ 90°"), 9},
                           {QStringLiteral("ΠΛΗΘΟΣ ΒΑΝΝΩΝ"), 9},
                           {QStringLiteral("ΕΥΘΕΙΣ ΔΙΑΚΟΠΤΕΣ"), 9},
                           {QStringLiteral("ΓΩΝΙΑΚΟΙ ΔΙΑΚΟΠΤΕΣ"), 9},
                           {QStringLiteral("ΒΑΛΒΙΔΕΣ ΑΝΤΕΠ/ΦΗΣ"), 10}};
constexpr int kColumnCount = 8;
constexpr int kHeadingTenths = 40;  // four lines
// A short library still gives a full-looking grid: 12 sizes make 27 rows, the last 15 of them
// blank.
constexpr int kMinimumRows = 27;
const QString kZeroText = QStringLiteral("---");

// The gradient behind the form: cyan, darkening upwards.
constexpr int kBackdropRed = 0;
constexpr int kBackdropGreen = 255;
constexpr int kBackdropBlue = 255;

using reports_text::kWaterTitle;

// The six fitting counts and the length of a size, in the grid's column order from column 2.
std::array<float, kColumnCount - 1> SizeValues(const StatRecord& size) {
  // Grid column col reads element col - 2, so Length lands in column 2 and CheckV in column 8. A
  // new column needs a value here, a heading in kColumns and a higher kColumnCount.
  return {size.Length, size.Corners, size.Elbows, size.GlobeV, size.StraightV, size.CornerV, size.CheckV};
}

}  // namespace

// Creates the controls and leaves them empty; headings, rows and printers arrive with Form_Load.
// Qt::Window makes this a window of its own even when it has an owner, and the owner still
// destroys it.
FrmStatS::FrmStatS(ReportsWindows& windows, QWidget* owner) : QWidget(owner, Qt::Window), windows_(windows) {
  setObjectName(QStringLiteral("FrmStatS"));
  setWindowTitle(QStringLiteral("Προμέτρηση Σωλήνων και Εξαρτημάτων"));
  // Closing destroys the form, so a pointer to it must not be used after Unload or after the user
  // closes the window.
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
}

StudyState& FrmStatS::state() { return windows_.context().state; }

// The menu comes first because the three picture buttons take their texts from its actions. Both
// the buttons and the actions are connected to the same slots, so either way in runs the same
// checks.
void FrmStatS::BuildControls() {
  ControlBuilder make(this);
  const ActionsMenu acts = BuildActionsMenu(this, "mnuActs_Close", QStringLiteral("Κλείσιμο Φόρμας"));
  mnuActs = acts.menu, mnuActs_Preview = acts.preview, mnuActs_Print = acts.print, mnuActs_Close = acts.leave;

  fpSpread1 = make.Make<SpreadGrid>("fpSpread1");
  fpSpread1->setColumns(kColumnCount);
  // Centring and word wrap belong to different Qt enums, so they are combined as an integer and
  // converted back. The wrap lets the long headings break over the lines of the tall heading row.
  fpSpread1->horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
  for (int col = 1; col <= kColumnCount; ++col) {
    fpSpread1->setColumnKind(col, SpreadGrid::CellKind::ReadOnly);
    fpSpread1->setColumnAlignment(col, Qt::AlignCenter);
  }
  CmdWater = make.Button("CmdWater", QStringLiteral(" Ποσότητα Υγρού, στο ΣωληνοΔίκτυο "));
  CmdOK = PictureButton(this, QStringLiteral("CmdOK"), QStyle::SP_DialogOkButton, mnuActs_Print->text());
  CmdPreview = PictureButton(this, QStringLiteral("CmdPreview"), QStyle::SP_FileDialogContentsView,
                             mnuActs_Preview->text());
  Cmd_Close = PictureButton(this, QStringLiteral("Cmd_Close"), QStyle::SP_DialogCloseButton, mnuActs_Close->text());
  Label1 = make.Label("Label1", QStringLiteral(" Εκτυπωτής"));
  Cbo_Printers = make.Combo("Cbo_Printers");
  Cbo_Printers->setMinimumContentsLength(24);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(CmdWater);
  bottom->addStretch(1);
  bottom->addWidget(Label1);
  bottom->addWidget(Cbo_Printers);
  for (QPushButton* b : {CmdOK, CmdPreview, Cmd_Close}) bottom->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(acts.bar);
  // The stretch factor gives the grid the extra height when the window grows, while the bottom row
  // keeps its own.
  layout->addWidget(fpSpread1, 1);
  layout->addLayout(bottom);

  connect(CmdWater, &QPushButton::clicked, this, &FrmStatS::CmdWater_Click);
  connect(CmdOK, &QPushButton::clicked, this, &FrmStatS::CmdOK_Click);
  connect(CmdPreview, &QPushButton::clicked, this, &FrmStatS::CmdPreview_Click);
  connect(Cmd_Close, &QPushButton::clicked, this, &FrmStatS::Unload);
  // This signal also fires when code fills or clears the list, which is why the handler tests
  // formLoading_ and the index.
  connect(Cbo_Printers, &QComboBox::currentIndexChanged, this, &FrmStatS::Cbo_Printers_Click);
  connect(mnuActs_Preview, &QAction::triggered, this, &FrmStatS::CmdPreview_Click);
  connect(mnuActs_Print, &QAction::triggered, this, &FrmStatS::CmdOK_Click);
  connect(mnuActs_Close, &QAction::triggered, this, &FrmStatS::Unload);
}

// Every opening reads STATIST.TMP, so the form never shows quantities of an earlier study or
// calculation.
void FrmStatS::Form_Load() {
  StudyState& s = state();
  // Set before the printer list is touched, so that clearing and refilling it does not count as
  // the user choosing a printer.
  formLoading_ = true;
  fpSpread1->setHeadingRowHeight(kHeadingTenths);
  for (int col = 1; col <= kColumnCount; ++col) {
    fpSpread1->setText(0, col, kColumns[col - 1].heading);
    fpSpread1->setColumnWidthUnits(col, kColumns[col - 1].width);
  }
  // FillGrid, which sets the row count again, runs only after a successful read. Any other outcome
  // therefore leaves a grid without rows, and the printer list stays empty too.
  fpSpread1->setRowCountKeepingData(0);
  Cbo_Printers->clear();
  JudgeResults(s);
  const FileStatus read = ReadSizeStatistics(s, windows_.context().messages());
  if (read == FileStatus::Ok) {
    FillGrid();
    windows_.printers().FillPrinterList(Cbo_Printers);
  } else if (read == FileStatus::Missing) {
    // Results kept without their quantities (a set saved without them) have none to show.
    report::ShowNoQuantities(windows_.context().messages());
  }
  // Grows the window to show all columns but never shrinks it. With columns of 700 pixels in total
  // and a row header of 40, the width becomes at least 800.
  resize(std::max(width(), fpSpread1->horizontalHeader()->length() + fpSpread1->verticalHeader()->width() + 60),
         std::max(height(), 480));
  CenterFormOnce(this);
  formLoading_ = false;
}

// One row per size of the study's library; a size no section uses shows "---", and a size the
// quantities do not reach (the library grew after the calculation) shows its label alone.
// Quantities that no longer belong to the study are said so and shown nowhere.
void FrmStatS::FillGrid() {
  StudyState& s = state();
  std::vector<TubeRecord> library;
  // Without a table number the library stays empty, and the grid ends up with blank rows only.
  if (s.PipeTableNo > 0) {
    FileStatus status = LoadPipeTable(s.ProgramFolder, s.PipeTableNo, library);
    // A missing library file passes without a message here, while other failures are reported.
    // Either way the list is emptied next, so rows from a partial read cannot be shown.
    if (status != FileStatus::Ok && status != FileStatus::Missing)
      ReportFileProblem(windows_.context().messages(), status, PipeLibraryFileName(s.PipeTableNo));
    if (status != FileStatus::Ok) library.clear();
  }
  // The check needs the library, so it follows the load. Clearing acts on the shared study state,
  // not on a copy: afterwards HasQuantities refuses the water content, the print and the preview
  // as well.
  if (!report::QuantitiesFitStudy(s, windows_.context().messages(), library)) s.SizeStatistics.clear();
  const int n = static_cast<int>(library.size());
  fpSpread1->setRowCountKeepingData(std::max(n, kMinimumRows));
  for (int i = 1; i <= n; ++i) {
    fpSpread1->setText(i, 1, QString::fromStdString(TrimBlanks(library[i - 1].NominalSize)));
    // With 12 sizes in the library and 10 in the quantities, rows 11 and 12 stop here with their
    // label alone. The test also guards the index used below.
    if (i > static_cast<int>(s.SizeStatistics.size())) continue;
    const auto values = SizeValues(s.SizeStatistics[i - 1]);
    for (int col = 2; col <= kColumnCount; ++col) {
      const float value = values[col - 2];
      // The comparison is exact, so a tiny length that is not zero is still written as a number.
      fpSpread1->setText(i, col, value == 0 ? kZeroText : QString::fromStdString(NumberToText(s, value)));
    }
  }
}

void FrmStatS::Unload() { close(); }

// The common gate of the water, print and preview commands. It shows the message itself, so a
// caller just returns on false.
bool FrmStatS::HasQuantities() {
  if (!state().SizeStatistics.empty()) return true;
  report::ShowNoQuantities(windows_.context().messages());
  return false;
}

// --- Water content ----------------------------------------------------------------------------

void FrmStatS::CmdWater_Click() {
  StudyState& s = state();
  MessagePresenter& presenter = windows_.context().messages();
  // Tested before the quantities, so an open system gets this notice whether or not it has any.
  if (s.IsOpenSystem) {
    ShowNotice(presenter, reports_text::kClosedOnlyTitle, reports_text::kClosedOnlyText,
               box::kOkInformation);
    return;
  }
  if (!HasQuantities()) return;
  ShowNotice(presenter, kWaterTitle,
             reports_text::WaterContentText(NumberToText(s, report::WaterContentLitres(s.SizeStatistics))),
             box::kOkInformation);
}

// --- Print and preview ------------------------------------------------------------------------

void FrmStatS::Cbo_Printers_Click(int index) {
  // An emptied combo box reports index -1, which names no printer.
  if (formLoading_ || index < 0) return;
  windows_.printers().ChoosePrinter(Cbo_Printers->itemText(index));
}

// The bill of quantities always takes the workbook route, whichever route the data and results
// print by.
void FrmStatS::RunReport(int dispatcherCode) {
  // The printer name and copy count are read from the shared printer choice, so both callers set
  // them first. Only the print code hands over a printer; a preview leaves that field of the
  // display as it was constructed.
  PrinterChoice& printers = windows_.printers();
  report::ReportDisplay display;
  display.previewParent = this;
  if (dispatcherCode == report::output::kQuantitiesPrint) display.printer = &printers.current();
  report::PrintViaExcel(state(), windows_.context().messages(), dispatcherCode, printers.ReportPrinterName,
                        printers.ReportCopyCount, display);
}

void FrmStatS::CmdOK_Click() {
  if (!HasQuantities()) return;
  PrinterChoice& printers = windows_.printers();
  printers.ReportPrinterName = Cbo_Printers->currentText().toStdString();
  printers.ReportCopyCount = 1;
  // The entry selected during loading never went through Cbo_Printers_Click, which ignores changes
  // at that time. Choosing it here makes the listed printer current before the dialog opens, even
  // if the user never touched the list.
  printers.ChoosePrinter(Cbo_Printers->currentText());
  if (!printers.ShowPrinterDialog(this, printers.ReportCopyCount)) {
    // Cancelling the dialog prints nothing and resets the shared status code, so the study does
    // not carry a status over from this attempt.
    state().StatusCode = status::kNone;
    return;
  }
  RunReport(report::output::kQuantitiesPrint);
}

// Unlike printing, this opens no printer dialog and leaves the current printer alone; it passes on
// just the listed name and a single copy.
void FrmStatS::CmdPreview_Click() {
  if (!HasQuantities()) return;
  PrinterChoice& printers = windows_.printers();
  printers.ReportPrinterName = Cbo_Printers->currentText().toStdString();
  printers.ReportCopyCount = 1;
  RunReport(report::output::kQuantitiesPreview);
}

void FrmStatS::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The backdrop goes first because the sunken edge is drawn over its border.
  DrawFrameLines(painter, rect(), kBackdropRed, kBackdropGreen, kBackdropBlue, false);
  DrawSunkenEdge(painter, rect());
}

void FrmStatS::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Gradient and edge are both laid out from the full rectangle, so a new size calls for
  // repainting the whole form, not just the newly exposed strip.
  update();
}

}  // namespace flumen
