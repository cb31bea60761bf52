// The available diameters of a section.
#include "results/FrmAvaiD.h"

#include <QAction>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "common/locale_numbers.h"
#include "common/pipe_library.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/form_services.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "results/FrmRes.h"
#include "results/FrmRes_Sheet.h"
#include "results/results_notices.h"
#include "results/results_values.h"

namespace flumen {

namespace {

// Lists the pipe sizes of the study's library table and gives the picked one to the section shown
// in the view in use, either the results grid or the results form. Grid row n always stands for
// sizes_[n - 1], and row 0 for no choice; filling, marking and replacing all rest on that. The
// view mode decides where the present size is read, which section is the target and where the new
// label is shown. A replacement is stored in the sections first, then shown, and the windows'
// shared cycle is applied last.
constexpr int kLabelColumn = 1;
constexpr int kBoreColumn = 2;
constexpr double kColumnWidth = 11;  // characters

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FrmAvaiD::FrmAvaiD(ResultsWindows& windows, QWidget* owner) : ResultsForm(windows, owner) {
  setObjectName(QStringLiteral("FrmAvaiD"));
  setWindowTitle(QStringLiteral("Διαθέσιμες Διάμετροι"));
  BuildControls();
}

void FrmAvaiD::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  mnuActs = menuBar->addMenu(QStringLiteral("Ενέργειες"));
  mnuActs->setObjectName(QStringLiteral("mnuActs"));
  mnuActs_Change = mnuActs->addAction(QStringLiteral("Αλλαγή Διαμέτρου"));
  mnuActs_Change->setObjectName(QStringLiteral("mnuActs_Change"));
  mnuActs->addSeparator();
  mnuActs_Close = mnuActs->addAction(QStringLiteral("Κλείσιμο Φόρμας"));
  mnuActs_Close->setObjectName(QStringLiteral("mnuActs_Close"));
  layout->setMenuBar(menuBar);

  Frame1 = new QGroupBox(QStringLiteral(" Διαθέσιμες Διάμετροι "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* frame = new QVBoxLayout(Frame1);
  fpSpread1 = new SpreadGrid(Frame1);
  fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
  fpSpread1->setColumns(2);
  fpSpread1->setColumnKind(kLabelColumn, SpreadGrid::CellKind::ReadOnly);
  fpSpread1->setColumnKind(kBoreColumn, SpreadGrid::CellKind::ReadOnly);
  fpSpread1->setColumnAlignment(kLabelColumn, Qt::AlignCenter);
  fpSpread1->setColumnAlignment(kBoreColumn, Qt::AlignLeft | Qt::AlignVCenter);
  fpSpread1->setColumnWidthUnits(kLabelColumn, kColumnWidth);
  fpSpread1->setColumnWidthUnits(kBoreColumn, kColumnWidth);
  fpSpread1->setSelection(SpreadGrid::Selection::SingleRow);
  frame->addWidget(fpSpread1);
  layout->addWidget(Frame1, 1);

  auto* buttons = new QHBoxLayout;
  CmdReplace = PictureButton(this, QStringLiteral("CmdReplace"), QStyle::SP_DialogApplyButton);
  Cmd_Close = PictureButton(this, QStringLiteral("Cmd_Close"), QStyle::SP_DialogCloseButton);
  buttons->addWidget(CmdReplace);
  buttons->addWidget(Cmd_Close);
  layout->addLayout(buttons);

  connect(CmdReplace, &QPushButton::clicked, this, &FrmAvaiD::CmdReplace_Click);
  connect(mnuActs_Change, &QAction::triggered, this, &FrmAvaiD::CmdReplace_Click);
  connect(Cmd_Close, &QPushButton::clicked, this, &FrmAvaiD::Cmd_Close_Click);
  connect(mnuActs_Close, &QAction::triggered, this, &FrmAvaiD::Cmd_Close_Click);
  // The clicked position is dropped because CmdReplace_Click works from the grid's active row.
  connect(fpSpread1, &SpreadGrid::cellDoubleClickedAt, this, [this](int, int) { CmdReplace_Click(); });
  resize(300, 560);
}

// --- Load ---------------------------------------------------------------------------------

void FrmAvaiD::Form_Load() {
  FillList();
  state().DiameterFormOpen = true;
}

void FrmAvaiD::Form_Activate() { PlaceBesideView(); }

// Centres the list and the view as one pair, the list on the left. On an area 1920 wide starting
// at 0, with a view of 1000 and a list of 300, left is (1920 - 1300) / 2 = 310, so the view starts
// at 610. The view keeps its height on the screen and the list follows it.
void FrmAvaiD::PlaceBesideView() {
  QWidget* view = windows_.viewInUse();
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!view || !screen) return;
  const QRect area = screen->availableGeometry();
  const int ownWidth = frameGeometry().width();
  const int left = area.left() + (area.width() - (view->frameGeometry().width() + ownWidth)) / 2;
  // Until the window manager has framed the list, a move places its client area: that one then
  // goes level with the view's, so the two frames stand level too.
  const bool framed = frameGeometry() != geometry();
  move(left, framed ? view->y() : view->geometry().y());
  view->move(left + ownWidth, view->y());
}

void FrmAvaiD::FillList() {
  StudyState& s = state();
  FileStatus loaded = LoadPipeTable(s.ProgramFolder, s.PipeTableNo, sizes_);
  if (loaded != FileStatus::Ok) {
    // After a failed load the list is emptied, so no size of a previous table can be picked; the
    // grid then shows blank rows.
    sizes_.clear();
    ReportFileProblem(messages(), loaded, PipeLibraryFileName(s.PipeTableNo));
  }
  // The row count call below keeps cell contents, so without this clearing a shorter table could
  // leave old sizes in the rows past its end.
  fpSpread1->clearContents();
  // The grid may have more rows than there are sizes; CmdReplace_Click refuses the blank ones.
  fpSpread1->setRowCountKeepingData(std::max(int(sizes_.size()), kMinimumRows));
  const std::string shown = TrimBlanks(shownSize().toStdString());
  // Stays 0 when the section has no label or the table has no such size, and then no size is
  // marked.
  int marked = 0;
  for (int row = 1; row <= int(sizes_.size()); ++row) {
    const TubeRecord& size = sizes_[size_t(row - 1)];
    fpSpread1->setText(row, kLabelColumn, Q(TableLabel(size)));
    fpSpread1->setText(row, kBoreColumn, Q(BoreText(s, size.InnerDiam)));
    // The last size with the section's label is the one marked.
    if (!shown.empty() && TrimBlanks(size.NominalSize) == shown) marked = row;
  }
  fpSpread1->setActiveCell(marked, kLabelColumn);
}

// Reads the library table again as well as moving the mark, so sizes_ is replaced too.
void FrmAvaiD::ReloadForCurrentSection() { FillList(); }

// Marks the size of the given record without reading the table or the view. The first match wins
// here, the last in FillList: with the same label in rows 3 and 5, this marks row 3 and FillList
// row 5.
void FrmAvaiD::FillAvailableDiameters(const SectionRecord& section) {
  const std::string label = TrimBlanks(section.NomiDiam);
  for (int row = 1; row <= int(sizes_.size()); ++row) {
    if (TrimBlanks(sizes_[size_t(row - 1)].NominalSize) == label) {
      fpSpread1->setActiveCell(row, kLabelColumn);
      return;
    }
  }
  fpSpread1->setActiveCell(0, kLabelColumn);
}

// --- The view in use ----------------------------------------------------------------------

QString FrmAvaiD::shownSize() const {
  // The answer is empty when the view in use is not loaded, which FillList takes as nothing to
  // mark.
  if (state().ViewMode == View::Grid) {
    const FrmRes_Sheet* grid = windows_.grid();
    if (!grid) return QString();
    return grid->fpSpread1->text(grid->fpSpread1->activeRow(), FrmRes_Sheet::kSize);
  }
  const FrmRes* form = windows_.form();
  return form ? form->Text16->text() : QString();
}

// Returns 0 for no section, which CmdReplace_Click checks before it writes anything. In the form
// view the current section must lie within 1 to SectionCount: with 12 sections, 12 is accepted and
// 13 gives 0.
int FrmAvaiD::targetSection() const {
  const StudyState& s = state();
  if (s.ViewMode == View::Grid) return windows_.grid() ? windows_.grid()->activeSection() : 0;
  return s.CurrentSection >= 1 && s.CurrentSection <= s.SectionCount ? s.CurrentSection : 0;
}

// Changes the display alone, as the section has been stored by then. The colours tell a size that
// differs from the section's first one from a size that is back to it.
void FrmAvaiD::ShowReplacedSize(const QString& label, bool changed) {
  if (state().ViewMode == View::Grid) {
    if (FrmRes_Sheet* grid = windows_.grid()) {
      const int row = grid->fpSpread1->activeRow();
      grid->fpSpread1->setText(row, FrmRes_Sheet::kSize, label);
      grid->fpSpread1->setBackground(row, FrmRes_Sheet::kSize,
                                     changed ? results_colour::kYellow : results_colour::kLightGreen);
    }
    return;
  }
  if (FrmRes* form = windows_.form()) {
    form->Text16->setText(label);
    if (changed)
      SetBoxColours(form->Text16, results_colour::kBlack, results_colour::kGreen);
    else
      SetBoxColours(form->Text16, results_colour::kGreen, results_colour::kBlack);
  }
}

// --- Replace and close --------------------------------------------------------------------

bool FrmAvaiD::CheckTheOriginalDia(int section) {
  // Starts as true, so a call that fails before settling the answer leaves the size shown as
  // changed.
  bool differs = true;
  FileStatus written = ClearHandSetMarkIfFirstSize(state(), section, differs);
  // A failure is reported but does not stop the replacement, because SetSectionSize has already
  // stored the new size.
  if (written != FileStatus::Ok) ReportFileProblem(messages(), written, workfile::kSections);
  return differs;
}

void FrmAvaiD::CmdReplace_Click() {
  StudyState& s = state();
  const int row = fpSpread1->activeRow();
  if (row < 1 || row > sizeCount()) {
    ShowNoSizeInRow(messages());
    return;
  }
  const QString label = fpSpread1->text(row, kLabelColumn).trimmed();
  const QString shown = s.ViewMode == View::Grid ? shownSize() : shownSize().trimmed();
  // Picking the size already shown ends here, with nothing written and no cycle applied.
  if (label == shown) return;
  const int section = targetSection();
  if (section == 0) {
    ShowNoSectionInRow(messages());
    return;
  }
  // The record comes from sizes_, not from the grid's text: row 4 stores sizes_[3]. If the write
  // fails, the view keeps its old label.
  FileStatus status = SetSectionSize(s, section, sizes_[size_t(row - 1)]);
  if (status != FileStatus::Ok) {
    ReportFileProblem(messages(), status, workfile::kSections);
    return;
  }
  // The argument is evaluated first, so the hand-set mark is settled after the new size is stored
  // and before the label is coloured.
  ShowReplacedSize(label, CheckTheOriginalDia(section));
  windows_.cycle().Apply(s, messages(), windows_);
}

void FrmAvaiD::Cmd_Close_Click() { windows_.UnloadAvailableDiameters(); }

// Undoes what opening the list did: clears the flag set by Form_Load and centres the view that
// PlaceBesideView had moved aside, if one is still there.
void FrmAvaiD::Form_Unload() {
  context_.PlayMenuSound();
  state().DiameterFormOpen = false;
  if (QWidget* view = windows_.viewInUse()) CenterForm(view);
}

}  // namespace flumen
