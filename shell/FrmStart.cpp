// The start form.
#include "shell/FrmStart.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/study_file_ui.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "shell/FrmOldStudy.h"
#include "shell/shell_texts.h"

namespace flumen {

namespace {
const QString kWaitText = QStringLiteral("... Παρακαλώ, Περιμένετε ...");
constexpr int kButtonHeight = 48;           // pixels
const QSize kMinimumSize(640, 300);         // pixels

}  // namespace

FrmStart::FrmStart(AppContext& context, StudyFileUi& ui, QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
  setObjectName(QStringLiteral("FrmStart"));
  setWindowTitle(QStringLiteral("Πρόγραμμα < Rheoflux > - ΕΠΙΛΟΓΗ ΣΥΣΤΗΜΑΤΟΣ ΣΩΛΗΝΩΝ"));
  TxtProgram = CaptionBox(QStringLiteral("TxtProgram"), QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών  < Rheoflux >"), this);
  TxtWait = CaptionBox(QStringLiteral("TxtWait"), kWaitText, this);
  TxtWait->hide();
  Opt_Closed = new QRadioButton(QStringLiteral("< Κλειστό > Σύστημα Σωλήνων"), this);
  Opt_Closed->setObjectName(QStringLiteral("Opt_Closed"));
  Opt_Open = new QRadioButton(QStringLiteral("< Ανοικτό > Σύστημα Σωλήνων"), this);
  Opt_Open->setObjectName(QStringLiteral("Opt_Open"));
  Cmd_Go = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Είσοδος"), this);
  Cmd_Go->setObjectName(QStringLiteral("Cmd_Go"));
  // Enter reaches a default button by itself in a dialog, but this form is a plain QWidget, so the
  // key handler installed below does the pressing.
  Cmd_Go->setDefault(true);
  Cmd_Exit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Έξοδος"), this);
  Cmd_Exit->setObjectName(QStringLiteral("Cmd_Exit"));
  Cmd_Exit->setToolTip(QStringLiteral("Έξοδος από το Πρόγραμμα"));
  for (QPushButton* b : {Cmd_Go, Cmd_Exit}) b->setMinimumHeight(kButtonHeight);
  QFont titleFont = TxtProgram->font();
  titleFont.setPointSize(titleFont.pointSize() + 2);
  titleFont.setBold(true);
  TxtProgram->setFont(titleFont);
  TxtWait->setFont(titleFont);
  setMinimumSize(kMinimumSize);

  menuBar_ = new QMenuBar(this);
  mnuGetIn = menuBar_->addMenu(QStringLiteral("Είσοδος"));
  mnuGetIn->setObjectName(QStringLiteral("mnuGetIn"));
  mnuGetIn_Closed = mnuGetIn->addAction(QStringLiteral("< Κλειστό > Σύστημα Σωλήνων"));
  mnuGetIn_Closed->setObjectName(QStringLiteral("mnuGetIn_Closed"));
  mnuGetIn->addSeparator();
  mnuGetIn_Open = mnuGetIn->addAction(QStringLiteral("< Ανοικτό > Σύστημα Σωλήνων"));
  mnuGetIn_Open->setObjectName(QStringLiteral("mnuGetIn_Open"));
  mnuGetOut = menuBar_->addMenu(QStringLiteral("Έξοδος"));
  mnuGetOut->setObjectName(QStringLiteral("mnuGetOut"));
  mnuGetOut_Exit = mnuGetOut->addAction(QStringLiteral("Έξοδος από το Πρόγραμμα"));
  mnuGetOut_Exit->setObjectName(QStringLiteral("mnuGetOut_Exit"));

  auto* kinds = new QGroupBox(this);
  auto* kindLayout = new QVBoxLayout(kinds);
  kindLayout->addWidget(Opt_Closed);
  kindLayout->addWidget(Opt_Open);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Cmd_Go);
  buttons->addWidget(Cmd_Exit);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  layout->addWidget(TxtProgram);
  layout->addWidget(TxtWait);
  layout->addWidget(kinds);
  layout->addLayout(buttons);

  // `clicked` is not emitted by setChecked, so the handlers can set the button themselves without
  // being called again. The menu actions share the handlers, which keeps the radio buttons in step
  // with the menu.
  connect(Opt_Closed, &QRadioButton::clicked, this, &FrmStart::Opt_Closed_Click);
  connect(Opt_Open, &QRadioButton::clicked, this, &FrmStart::Opt_Open_Click);
  connect(mnuGetIn_Closed, &QAction::triggered, this, &FrmStart::Opt_Closed_Click);
  connect(mnuGetIn_Open, &QAction::triggered, this, &FrmStart::Opt_Open_Click);
  connect(Cmd_Go, &QPushButton::clicked, this, &FrmStart::Cmd_Go_Click);
  connect(Cmd_Exit, &QPushButton::clicked, this, &FrmStart::exitRequested);
  connect(mnuGetOut_Exit, &QAction::triggered, this, &FrmStart::exitRequested);
  // Enter, wherever the focus is, presses the focused button, else "Είσοδος".
  keys_ = new KeyPreview(this,
                         [this](QKeyEvent* event) { return PressButtonForEnter(event, keys_->receiver(), Cmd_Go); });
  Form_Load();
}

// Starts from the kind held in the state, with closed as the choice when neither flag is set.
// Going through the click handlers also writes the kind back, so the state and the buttons agree
// from the start.
void FrmStart::Form_Load() {
  const StudyState& s = context_.state;
  if (s.IsClosedSystem) Opt_Closed_Click();
  else if (s.IsOpenSystem) Opt_Open_Click();
  else Opt_Closed_Click();
}

void FrmStart::Form_Activate() { ShowReady(); }

// Undoes the waiting look that Cmd_Go_Click puts on. Every path there that keeps the user on this
// form has to call it, or the wait text would stay up.
void FrmStart::ShowReady() {
  TxtProgram->show();
  TxtWait->hide();
  TxtProgram->repaint();
}

void FrmStart::Opt_Closed_Click() {
  // Needed when the call comes from the menu or Form_Load, where no click has checked the button.
  Opt_Closed->setChecked(true);
  SetSystemKind(context_.state, StudyKind::Closed);
}

void FrmStart::Opt_Open_Click() {
  Opt_Open->setChecked(true);
  SetSystemKind(context_.state, StudyKind::Open);
}

// The result steers Cmd_Go_Click: None lets an unfinished grid edit be offered, Offered goes on to
// the main menu whatever the answer was, and Kept stays on the start form.
FrmStart::LeftoverOffer FrmStart::OfferLeftoverSections() {
  StudyState& s = context_.state;
  SectionRecord first;
  std::string why;
  switch (FindLeftoverStudy(s, first, why)) {
    case Leftover::None: return LeftoverOffer::None;
    case Leftover::Study: {
      // A study of either kind is offered; reviving it switches to its kind.
      FrmOldStudy question(context_, ui_, /*reviveFiles=*/true, this);
      // The dialog's result is not used. Its buttons leave the answer in ReviveStudy and
      // SectionCount in the shared state.
      question.exec();
      return LeftoverOffer::Offered;
    }
    case Leftover::Unusable: break;
  }
  // Files that cannot be revived are never lost unasked: the user is told what is wrong and
  // chooses to lose them, as "ΟΧΙ" to the revival does, or to keep them as they are.
  const std::string folder = context_.programFolder.toStdString();
  const std::string reply = ShowNotice(context_.messages(), shell_text::kWarningTitle,
                                       shell_text::UnusableLeftoverText(folder, why), box::kYesNoCritical);
  // Any reply other than yes counts as keeping the files.
  if (reply != answer::kYes) return LeftoverOffer::Kept;
  // The same two settings that FrmOldStudy::Command2_Click makes, so both ways of giving up a
  // study leave the state alike.
  s.SectionCount = 0;
  s.ReviveStudy = false;
  return LeftoverOffer::Offered;
}

// Returns true when the user wants to continue the edit. It does not open the grid: Cmd_Go_Click
// does that after asking for the main menu.
bool FrmStart::OfferGridEdit() {
  StudyState& s = context_.state;
  if (!HasUnfinishedGridEdit(s)) return false;
  View viewMode = s.ViewMode;
  // Set before the question is built, because the dialog's constructor already reads the first
  // section using this state.
  s.ViewMode = View::Grid;
  FrmOldStudy question(context_, ui_, /*reviveFiles=*/false, this);
  question.exec();
  // With reviveFiles false, the yes button sets ReviveStudy without loading anything, so the
  // grid's own data is read below.
  if (!s.ReviveStudy) {
    s.ViewMode = viewMode;  // declining the grid edit leaves the grid mode as it was
    return false;
  }
  s.DataChanged = true;
  ReadGridIntro(s);
  return true;
}

// The order matters: interrupted saves are completed first so that the later checks see whole
// files, then leftover sections are offered, then a grid edit, and then the main menu is
// requested.
void FrmStart::Cmd_Go_Click() {
  TxtProgram->hide();
  TxtWait->show();
  // Paints the wait text at once, since the file work below holds up the event loop.
  TxtWait->repaint();
  // A program folder whose interrupted set cannot be made whole is not worked in (said): the start
  // form stays, every file as it is.
  if (!CompleteInterruptedSaves(context_.state.ProgramFolder, context_.messages())) {
    ShowReady();
    return;
  }
  const LeftoverOffer leftover = OfferLeftoverSections();
  if (leftover == LeftoverOffer::Kept) {
    ShowReady();
    return;
  }
  // The grid edit is looked for just when there were no leftover sections. After a revived,
  // declined or given-up study the && skips OfferGridEdit entirely.
  const bool gridEdit = leftover == LeftoverOffer::None && OfferGridEdit();
  // A revived grid edit is continued from the main menu with the revived study: the menu is
  // there behind the grid, and stays when the grid cannot open.
  emit mainMenuRequested();
  if (gridEdit) ui_.ShowSectionGridAndRetrieve();
}

void FrmStart::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  DrawSunkenEdge(painter, rect());
}

// Closing the window takes the same way out as the exit button and the menu entry: exitRequested
// is emitted and its receiver decides what follows.
void FrmStart::closeEvent(QCloseEvent* event) {
  event->accept();
  emit exitRequested();
}

void FrmStart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The sunken edge is drawn along rect(), so the whole form is repainted to move it to the new
  // border.
  update();
}

}  // namespace flumen
