// The current-file box.
#include "entry/FrmCurFL.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "engine/network_checks.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {
constexpr int kValueWidth = 360;    // px of a value box
constexpr int kCaptionWidth = 170;  // px of a caption box
}  // namespace

FrmCurFL::FrmCurFL(EntryWindows& windows) : EntryForm(windows.frame().Owner(), Qt::Window), windows_(windows) {
  setObjectName(QStringLiteral("FrmCurFL"));
  setWindowTitle(QStringLiteral("Στοιχεία Αρχείου υπό Επεξεργασία"));
  QVBoxLayout* layout = ColumnWithMenuBar(menuBar);
  mnuActs = menuBar->addMenu(QStringLiteral("Ενέργειες"));
  mnuActs->setObjectName(QStringLiteral("mnuActs"));
  auto items = ControlBuilder::MenuItems(mnuActs, {{"mnuActs_CheckNames", QStringLiteral("Έλεγχος Ονομασιών Τμημάτων")},
                                                   {"", {}},
                                                   {"mnuActs_Close", QStringLiteral("Κλείσιμο Φόρμας-Επιστροφή")}});
  mnuActs_CheckNames = items[0];
  mnuActs_Close = items[1];

  auto* grid = new QGridLayout;
  struct Row {
    QLineEdit** caption;
    const char* captionName;
    QString text;
    QLineEdit** value;
    const char* valueName;
  };
  const Row rows[] = {{&Text1, "Text1", QStringLiteral("Ονομασία Αρχείου"), &Text2, "Text2"},
                      {&Text3, "Text3", QStringLiteral("Path Αρχείου"), &Text4, "Text4"},
                      {&Text5, "Text5", QStringLiteral("Ημερομηνία Αρχείου"), &Text6, "Text6"},
                      {&Text7, "Text7", QStringLiteral("Ώρα Αρχείου"), &Text8, "Text8"}};
  int at = 0;
  for (const Row& row : rows) {
    *row.caption = CaptionBox(QString::fromLatin1(row.captionName), row.text, this, Qt::AlignLeft);
    *row.value = CaptionBox(QString::fromLatin1(row.valueName), QString(), this, Qt::AlignLeft);
    (*row.caption)->setMinimumWidth(kCaptionWidth);
    (*row.value)->setMinimumWidth(kValueWidth);
    grid->addWidget(*row.caption, at, 0);
    grid->addWidget(*row.value, at, 1);
    ++at;
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  Cmd_Names = PictureButton(this, QStringLiteral("Cmd_Names"), QStyle::SP_FileDialogListView,
                            QStringLiteral(" Έλεγχος Ονομασιών Τμημάτων "));
  SSCommand1 = PictureButton(this, QStringLiteral("SSCommand1"), QStyle::SP_DialogCloseButton);
  buttons->addStretch();
  buttons->addWidget(Cmd_Names);
  buttons->addWidget(SSCommand1);
  buttons->addStretch();
  layout->addLayout(buttons);

  connect(Cmd_Names, &QPushButton::clicked, this, &FrmCurFL::Cmd_Names_Click);
  connect(mnuActs_CheckNames, &QAction::triggered, this, &FrmCurFL::Cmd_Names_Click);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmCurFL::Unload);
  connect(mnuActs_Close, &QAction::triggered, this, &FrmCurFL::Unload);
}

void FrmCurFL::Form_Load() {
  AppContext& context = windows_.context();
  const StudyState& s = context.state;
  adjustSize();
  move(screen()->availableGeometry().topLeft());
  context.PlayMenuSound();
  auto show = [](QLineEdit* box, const std::string& value) { box->setText(QString::fromStdString(TrimBlanks(value))); };
  show(Text2, s.StudyFileName);
  show(Text4, s.StudyFileFolder);
  show(Text6, s.StudyFileDate);
  show(Text8, s.StudyFileTime);
}

void FrmCurFL::Cmd_Names_Click() {
  AppContext& context = windows_.context();
  // A study never saved has no names to check.
  if (context.state.StudyFileName.empty()) return;
  if (CheckSectionNames(context.state, context.messages(), [&context] { context.PlayMenuSound(); }))
    windows_.registry().Show(QStringLiteral("FrmError"));
}

void FrmCurFL::Unload() {
  if (!BeginUnload()) return;
  windows_.context().PlayMenuSound();
  EndUnload();
}

void FrmCurFL::closeEvent(QCloseEvent* event) {
  event->accept();
  Unload();
}

void FrmCurFL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawFrameLines(painter, rect(), 0, 0, 255, /*fromTop=*/true);
  DrawSunkenEdge(painter, rect());
}

}  // namespace flumen
