// The action choice before the section editor.
#include "entry/FrmWhat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {
// Offers two radio options, review of the stored sections or further entry, and turns the
// confirmed one into the mode flags of the shared study state. SSCommand1_Click sets the flags,
// reads the first section and opens the section editor, in that order, so the editor starts with
// the mode and the record in place. Menu items drive the same buttons and handlers as the controls
// on the form. The active_ flag ties the click sound to the time between activation and
// confirmation. Leaving without a choice goes through Unload and back to the main menu.
constexpr int kLogoSize = 48;  // px
}  // namespace

FrmWhat::FrmWhat(EntryWindows& windows, QWidget* owner)
    : EntryForm(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      windows_(windows) {
  setObjectName(QStringLiteral("FrmWhat"));
  setWindowTitle(QStringLiteral("ΕΠΙΛΟΓΗ ΕΝΕΡΓΕΙΑΣ"));
  ControlBuilder make(this);
  QVBoxLayout* layout = ColumnWithMenuBar(menuBar);
  mnuActs = menuBar->addMenu(QStringLiteral("Ενέργειες"));
  mnuActs->setObjectName(QStringLiteral("mnuActs"));
  // The two blank entries are separators and take no place in the returned list, so the four
  // indexes below run on without gaps. An action added in the middle shifts the indexes after it.
  auto items = ControlBuilder::MenuItems(
      mnuActs, {{"mnuActs_PresCOR", QStringLiteral("Παρουσίαση και Διόρθωση Τμημάτων Σωλήνων")},
                {"mnuActs_Cont", QStringLiteral("Συνέχιση Καταχωρήσεων Τμημάτων Σωλήνων")},
                {"", {}},
                {"mnuActs_OK", QStringLiteral("Αποδοχή των Δεδομένων")},
                {"", {}},
                {"mnuActs_Unload", QStringLiteral("Ακύρωση-Επιστροφή")}});
  mnuActs_PresCOR = items[0];
  mnuActs_Cont = items[1];
  mnuActs_OK = items[2];
  mnuActs_Unload = items[3];

  Image1 = make.Label("Image1", QString());
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(kLogoSize, kLogoSize));
  // QLabel has no double-click signal, so the icon's events are watched in eventFilter.
  Image1->installEventFilter(this);
  SSOption1 = make.Option("SSOption1", QStringLiteral("Παρουσίαση και Διόρθωση Τμημάτων Σωλήνων"));
  SSOption2 = make.Option("SSOption2", QStringLiteral("Συνέχιση Καταχωρήσεων Τμημάτων Σωλήνων"));
  SSCommand1 = PictureButton(this, QStringLiteral("SSCommand1"), QStyle::SP_DialogApplyButton,
                             QStringLiteral(" Αποδοχή των Δεδομένων "));
  TxtWait = CaptionBox(QStringLiteral("TxtWait"), QStringLiteral("... Παρακαλώ, Περιμένετε ..."), this);
  TxtWait->hide();
  layout->addWidget(Image1, 0, Qt::AlignCenter);
  layout->addWidget(SSOption1);
  layout->addWidget(SSOption2);
  layout->addWidget(SSCommand1, 0, Qt::AlignCenter);
  layout->addWidget(TxtWait);

  // Enter on the options takes the action chosen, as the confirming button does.
  for (QRadioButton* option : {SSOption1, SSOption2}) PressOnEnter(option, SSCommand1);
  connect(SSOption1, &QRadioButton::clicked, this, &FrmWhat::OptionClicked);
  connect(SSOption2, &QRadioButton::clicked, this, &FrmWhat::OptionClicked);
  // The menu item clicks the radio button instead of just checking it, so OptionClicked runs as
  // for a mouse click, and an option already disabled ignores it.
  connect(mnuActs_PresCOR, &QAction::triggered, SSOption1, &QRadioButton::click);
  connect(mnuActs_Cont, &QAction::triggered, SSOption2, &QRadioButton::click);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmWhat::SSCommand1_Click);
  connect(mnuActs_OK, &QAction::triggered, this, &FrmWhat::SSCommand1_Click);
  connect(mnuActs_Unload, &QAction::triggered, this, &FrmWhat::mnuActs_Unload_Click);
  CloseOnEscape(this);
}

void FrmWhat::Form_Load() {
  {
    // The blocker lasts to the end of this inner block; after that the option signals normally
    // again.
    QSignalBlocker quiet(SSOption1);
    SSOption1->setChecked(true);
  }
  adjustSize();
  CenterForm(this);
}

void FrmWhat::OptionClicked() {
  if (active_) windows_.context().PlayMenuSound();
}

void FrmWhat::SSCommand1_Click() {
  AppContext& context = windows_.context();
  StudyState& s = context.state;
  // The wait line is painted at once with repaint, because the event loop doesn't run again until
  // processEvents further down.
  TxtWait->show();
  repaint();
  if (SSOption1->isChecked()) {
    s.ReviewMode = true;
  } else {
    s.ReviewMode = false;
    s.ContinueEntryMode = true;
  }
  // From here the options are silent; the one sound of the confirmation is played directly below.
  active_ = false;
  context.PlayMenuSound();
  // The sections are counted and the first one read; a missing file is not created.
  SectionRecord first;
  // The record is read into a local first, so a failed read leaves SectionRec as it was. Only a
  // missing file sets the count to 0 here; another failure changes neither value in this method.
  FileStatus read = ReadFirstSection(s, first);
  if (read == FileStatus::Ok) s.SectionRec = first;
  else if (read == FileStatus::Missing) s.SectionCount = 0;
  (SSOption1->isChecked() ? SSOption2 : SSOption1)->setEnabled(false);
  SSOption2->setEnabled(false);
  // The disabled button does two jobs: the choice can't be confirmed twice, and changeEvent no
  // longer sets active_ when the window is activated again.
  SSCommand1->setEnabled(false);
  // Pending paint events are handled now, so the disabled controls show before the section editor
  // is opened.
  QCoreApplication::processEvents();
  windows_.ShowDataForm();
}

void FrmWhat::mnuActs_Unload_Click() { Unload(/*backToMainMenu=*/true); }

void FrmWhat::Unload(bool backToMainMenu) {
  // Nothing below runs when BeginUnload refuses, so the state flag and the main menu are left
  // alone.
  if (!BeginUnload()) return;
  active_ = false;
  // The flag is raised on both ways out; the argument decides only whether the main menu comes
  // back.
  windows_.context().state.BackFromDataForm = true;
  if (backToMainMenu) windows_.frame().ShowMainMenu();
  EndUnload();
}

void FrmWhat::closeEvent(QCloseEvent* event) {
  event->accept();
  // Closing by the title bar counts as leaving without a choice, the same as the cancel item of
  // the menu.
  Unload(/*backToMainMenu=*/true);
}

void FrmWhat::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The test of the confirming button keeps a window that regains activation after the choice from
  // sounding again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && SSCommand1->isEnabled()) active_ = true;
}

bool FrmWhat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
    windows_.ShowCurrentFileInfo();
    // Returning true ends the handling of the double click here; other events go on to the base
    // class.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FrmWhat::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The lines are drawn before the edge, so the edge lies on top where the two meet.
  DrawFrameLines(painter, rect(), 255, 255, 255, /*fromTop=*/true);
  DrawSunkenEdge(painter, rect());
}

}  // namespace flumen
