// The change of diameters of selected sections.
#include "results/FrmChang.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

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

enum SectionColumn { kNumber = 1, kName, kSize, kBore, kSectionColumns = kBore };
enum SizeColumn { kSizeLabel = 1, kSizeBore, kSizeColumns = kSizeBore };

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The record number right-aligned in three characters and a full stop: "  8.", "123.".
QString RecordNumberText(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d.", number);
  return QString::fromLatin1(text);
}

SpreadGrid* List(QWidget* parent, const char* name, const std::vector<std::pair<double, Qt::Alignment>>& columns,
                 SpreadGrid::Selection selection) {
  auto* list = new SpreadGrid(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setColumns(int(columns.size()));
  for (int c = 1; c <= int(columns.size()); ++c) {
    list->setColumnKind(c, SpreadGrid::CellKind::ReadOnly);
    list->setColumnAlignment(c, columns[size_t(c - 1)].second);
    list->setColumnWidthUnits(c, columns[size_t(c - 1)].first);
  }
  list->setSelection(selection);
  return list;
}

}  // namespace

FrmChang::FrmChang(ResultsWindows& windows, QWidget* owner) : ResultsForm(windows, owner) {
  setObjectName(QStringLiteral("FrmChang"));
  setWindowTitle(QStringLiteral("Αλλαγή Διαμέτρων Σωλήνων"));
  BuildControls();
}

void FrmChang::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  mnuActs = menuBar->addMenu(QStringLiteral("Ενέργειες"));
  mnuActs->setObjectName(QStringLiteral("mnuActs"));
  mnuActs_Change = mnuActs->addAction(QStringLiteral("Αντικατάσταση των Διαμέτρων"));
  mnuActs_Change->setObjectName(QStringLiteral("mnuActs_Change"));
  mnuActs->addSeparator();
  mnuActs_Back = mnuActs->addAction(QStringLiteral("Επιστροφή στα Αποτελέσματα"));
  mnuActs_Back->setObjectName(QStringLiteral("mnuActs_Back"));
  layout->setMenuBar(menuBar);

  auto* banner = new QHBoxLayout;
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
  TxtProgram = CaptionBox(QStringLiteral("TxtProgram"), QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων < Rheoflux >"), this);
  banner->addWidget(Image1);
  banner->addWidget(TxtProgram, 1);
  layout->addLayout(banner);

  auto* lists = new QGridLayout;
  Text1 = CaptionBox(QStringLiteral("Text1"), QStringLiteral("Διάμετροι Δικτύου"), this);
  Text2 = CaptionBox(QStringLiteral("Text2"), QStringLiteral("Τυποποιημένες Διάμετροι"), this);
  fpSpread1 = List(this, "fpSpread1",
                   {{5, Qt::AlignRight | Qt::AlignVCenter}, {9, Qt::AlignCenter}, {13, Qt::AlignCenter},
                    {10, Qt::AlignLeft | Qt::AlignVCenter}},
                   SpreadGrid::Selection::ExtendedRows);
  fpSpread2 = List(this, "fpSpread2", {{15, Qt::AlignCenter}, {11, Qt::AlignLeft | Qt::AlignVCenter}},
                   SpreadGrid::Selection::SingleRow);
  lists->addWidget(Text1, 0, 0);
  lists->addWidget(Text2, 0, 1);
  lists->addWidget(fpSpread1, 1, 0);
  lists->addWidget(fpSpread2, 1, 1);
  layout->addLayout(lists, 1);

  LblWait = new QLabel(QStringLiteral("... Παρακαλώ, Περιμένετε ..."), this);
  LblWait->setObjectName(QStringLiteral("LblWait"));
  LblWait->hide();
  layout->addWidget(LblWait);
  auto* buttons = new QHBoxLayout;
  CmdChange = PictureButton(this, QStringLiteral("CmdChange"), QStyle::SP_DialogApplyButton);
  CmdBack = PictureButton(this, QStringLiteral("CmdBack"), QStyle::SP_ArrowBack);
  buttons->addWidget(CmdChange);
  buttons->addWidget(CmdBack);
  layout->addLayout(buttons);

  connect(CmdChange, &QPushButton::clicked, this, &FrmChang::CmdChange_Click);
  connect(mnuActs_Change, &QAction::triggered, this, &FrmChang::CmdChange_Click);
  connect(fpSpread2, &SpreadGrid::cellDoubleClickedAt, this, [this](int, int) { CmdChange_Click(); });
  connect(CmdBack, &QPushButton::clicked, this, &FrmChang::CmdBack_Click);
  connect(mnuActs_Back, &QAction::triggered, this, &FrmChang::CmdBack_Click);
  resize(720, 600);
}

void FrmChang::showEvent(QShowEvent* event) {
  ResultsForm::showEvent(event);
  for (SpreadGrid* list : {fpSpread1, fpSpread2}) list->setMinimumWidth(list->widthOfAllColumns());
}

void FrmChang::Form_Load() {
  FillSections();
  FillSizes();
  CenterForm(this);
}

void FrmChang::FillSections() {
  StudyState& s = state();
  FileStatus read = ReadSections(s, sections_);
  if (read != FileStatus::Ok) {
    sections_.clear();
    ReportFileProblem(messages(), read, workfile::kSections);
  }
  s.SectionCount = int(sections_.size());
  fpSpread1->setRowCountKeepingData(std::max(s.SectionCount, kMinimumSectionRows));
  for (int row = 1; row <= s.SectionCount; ++row) {
    const SectionRecord& r = sections_[size_t(row - 1)];
    fpSpread1->setText(row, kNumber, RecordNumberText(row));
    fpSpread1->setText(row, kName, Q(StoredSectionName(r.Name)));
    fpSpread1->setText(row, kSize, Q(TrimBlanks(r.NomiDiam)));
    fpSpread1->setText(row, kBore, Q(BoreText(s, std::fabs(r.InDiameter))));
  }
}

void FrmChang::FillSizes() {
  StudyState& s = state();
  FileStatus loaded = LoadPipeTable(s.ProgramFolder, s.PipeTableNo, sizes_);
  if (loaded != FileStatus::Ok) {
    sizes_.clear();
    ReportFileProblem(messages(), loaded, PipeLibraryFileName(s.PipeTableNo));
  }
  fpSpread2->setRowCountKeepingData(std::max(int(sizes_.size()), kMinimumSizeRows));
  for (int row = 1; row <= int(sizes_.size()); ++row) {
    const TubeRecord& size = sizes_[size_t(row - 1)];
    fpSpread2->setText(row, kSizeLabel, Q(TableLabel(size)));
    fpSpread2->setText(row, kSizeBore, Q(BoreText(s, size.InnerDiam)));
  }
}

void FrmChang::CmdChange_Click() {
  StudyState& s = state();
  const int sizeRow = fpSpread2->activeRow();
  if (sizeRow < 1 || sizeRow > int(sizes_.size())) {
    ShowNoSizeInRow(messages());
    return;
  }
  LblWait->show();
  LblWait->repaint();
  const TubeRecord& size = sizes_[size_t(sizeRow - 1)];
  std::vector<SectionRecord> records;
  const QList<int> selected = fpSpread1->selectedRowNumbers();
  std::vector<int> chosen(selected.begin(), selected.end());
  FileStatus status = SetSectionsSize(s, chosen, size, records);
  LblWait->hide();
  if (status != FileStatus::Ok) {
    ReportFileProblem(messages(), status, workfile::kSections);
    return;
  }
  if (chosen.empty()) return;
  sections_ = records;
  for (int row : chosen) {
    fpSpread1->setText(row, kSize, Q(TrimBlanks(size.NominalSize)));
    fpSpread1->setText(row, kBore, Q("[ " + NumberToText(s, -size.InnerDiam) + " ]"));
  }
  changed_ = true;
}

void FrmChang::CmdBack_Click() {
  StudyState& s = state();
  if (changed_ && ReadCurrentSection(s, messages())) {
    if (s.ViewMode == View::Grid) {
      if (FrmRes_Sheet* grid = windows_.grid()) grid->PutResultsOnSpread();
    } else if (FrmRes* form = windows_.form()) {
      form->ShowSectionResults();
    }
  }
  windows_.cycle().Apply(s, messages(), windows_);
  windows_.UnloadChange();
}

}  // namespace flumen
