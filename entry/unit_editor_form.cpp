// What the unit and outlet editors share.
#include "entry/unit_editor_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/window_family.h"
#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/message_codes.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "common/ui/spread_grid.h"
#include "entry/entry_texts.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {

constexpr int kKeyHelpCode = 1;
constexpr int kListRows = 15;   // rows the list shows before it grows
constexpr int kLogoSize = 40;   // px
constexpr int kBoxWidth = 140;     // px of a value box
constexpr int kListHeight = 330;  // px: some ten rows of the list in view on a 768-pixel screen

// Alt and Ctrl held together, the modifier keys themselves included. AltGr, which a Greek
// keyboard uses for its third level, is no such chord.
bool IsNewValuesChord(const QKeyEvent* event) {
  if (event->key() == Qt::Key_AltGr) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  // When Alt or Ctrl itself is pressed, modifiers() may not yet include it, so key() is tested
  // too. With Ctrl held and Alt then pressed, ctrl comes from the modifiers and alt from the key.
  const bool alt = (mods & Qt::AltModifier) || event->key() == Qt::Key_Alt;
  const bool ctrl = (mods & Qt::ControlModifier) || event->key() == Qt::Key_Control;
  return alt && ctrl;
}

// The abort: Ctrl+Shift+F4, a chord no keyboard-layout switch uses (Alt+Shift and Ctrl+Shift
// alone switch layouts on many desktops, AltGr types letters).
bool IsAbortChord(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  return event->key() == Qt::Key_F4 && (mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier) &&
         !(mods & Qt::AltModifier);
}

}  // namespace

UnitEditorForm::UnitEditorForm(EntryWindows& windows, const QString& name, const QString& caption, const Command& next,
                               const Command& last)
    : EntryForm(windows.frame().Owner(),
                Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      windows_(windows),
      context_(windows.context()) {
  setObjectName(name);
  setWindowTitle(caption);
  ControlBuilder make(this);
  column_ = ColumnWithMenuBar(menuBar);
  mnuActs = menuBar->addMenu(QStringLiteral("Ενέργειες"));
  mnuActs->setObjectName(QStringLiteral("mnuActs"));
  // The nameless middle entry has no place in the returned list, so the last command is items[1],
  // not items[2].
  auto items = ControlBuilder::MenuItems(mnuActs, {{next.name, next.caption}, {"", {}}, {last.name, last.caption}});
  mnuActs_Next = items[0];
  mnuActs_Last = items[1];
  TxtHelp = CaptionBox(QStringLiteral("TxtHelp"), QString(), this, Qt::AlignLeft);
  LblTotal = make.Label("LblTotal", QString());
  LblCurrent = make.Label("LblCurrent", QString());
  LblWait = make.Label("LblWait", QStringLiteral(" ... Παρακαλώ, Περιμένετε ... "));
  LblWait->setStyleSheet(QStringLiteral("background: yellow; color: black;"));
  LblWait->setAlignment(Qt::AlignCenter);
  LblWait->hide();
  Image1 = make.Label("Image1", QString());
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(kLogoSize, kLogoSize));
  Image1->installEventFilter(this);
  fpSpread1 = new SpreadGrid(this);
  fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
  fpSpread1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list is for reading only: without focus or editing, Tab passes from the boxes to the
  // commands without stopping in it.
  fpSpread1->setFocusPolicy(Qt::NoFocus);
  fpSpread1->setSelectionMode(QAbstractItemView::NoSelection);
  fpSpread1->setMinimumHeight(kListHeight);
  Label8 = CaptionBox(QStringLiteral("Label8"), QString(), this);
  keys_ = new KeyPreview(this, [this](QKeyEvent* event) { return KeyDown(event); });
}

StudyState& UnitEditorForm::state() { return context_.state; }

void UnitEditorForm::TakeEntryMode() {
  // Both are copies of the mode at the time of the call and do not follow later changes, such as
  // AbortEntry clearing ReviewMode. KeyDown reads the state itself.
  reviewMode_ = state().ReviewMode;
  reviewing_ = state().ReviewMode || state().ContinueEntryMode;
}

void UnitEditorForm::LayOutForm(std::initializer_list<Field> fields, QWidget* next, QWidget* back, QLabel* totalCaption,
                                const QString& listHeading, std::initializer_list<double> widths) {
  auto* grid = new QGridLayout;
  int col = 0;
  for (const Field& field : fields) {
    field.box->setAlignment(Qt::AlignCenter);
    field.box->setMinimumWidth(kBoxWidth);
    grid->addWidget(field.heading, 0, col);
    // The column advances only after heading and box have both used it. With five fields they fill
    // columns 0 to 4, and Image1 then takes column 5 across both rows.
    grid->addWidget(field.box, 1, col++);
  }
  grid->addWidget(Image1, 0, col, 2, 1, Qt::AlignCenter);
  column_->addLayout(grid);
  column_->addWidget(TxtHelp);

  auto* commands = new QHBoxLayout;
  commands->addWidget(next);
  commands->addWidget(back);
  commands->addStretch();
  commands->addWidget(totalCaption);
  commands->addWidget(LblTotal);
  column_->addLayout(commands);

  Label8->setText(listHeading);
  fpSpread1->setColumns(static_cast<int>(widths.size()));
  // The list's columns count from 1, the layout's above from 0.
  col = 1;
  for (double width : widths) {
    fpSpread1->setColumnKind(col, SpreadGrid::CellKind::ReadOnly);
    fpSpread1->setColumnWidthUnits(col++, width);
  }
  fpSpread1->setRowCountKeepingData(kListRows);
  auto* listHead = new QHBoxLayout;
  listHead->addWidget(Label8, 1);
  listHead->addWidget(LblCurrent);
  column_->addLayout(listHead);
  column_->addWidget(fpSpread1, 1);
  column_->addWidget(LblWait);
}

void UnitEditorForm::PrepareList(int unitCount) {
  listed_ = 0;
  fpSpread1->clearContents();
  // Never fewer than kListRows: 8 units still give 15 rows, 40 units give 40. The count of listed
  // rows restarts at 0, which closeEvent takes as nothing stored.
  fpSpread1->setRowCountKeepingData(std::max(kListRows, unitCount));
  fpSpread1->setActiveCell(1, 1);
}

void UnitEditorForm::AddListRow(const QStringList& cells) {
  ++listed_;
  // Grows only when needed and never shrinks: the 16th row turns 15 rows into 16, but a list
  // prepared for 40 stays at 40.
  if (listed_ > kListRows) fpSpread1->setRowCountKeepingData(std::max(listed_, fpSpread1->rows()));
  for (int col = 1; col <= cells.size(); ++col) fpSpread1->setText(listed_, col, cells[col - 1]);
  // Past the first kListRows rows the active cell follows the newest one, to keep it in view.
  if (listed_ > kListRows) fpSpread1->setActiveCell(listed_, 1);
}

QLabel* UnitEditorForm::Heading(const char* name, const QString& text) {
  auto* heading = new QLabel(text, this);
  heading->setObjectName(QString::fromLatin1(name));
  heading->setAlignment(Qt::AlignCenter);
  return heading;
}

void UnitEditorForm::ShowHint(const QString& hint) {
  TxtHelp->setText(hint);
  // Setting the text leaves the cursor at its end, so a hint longer than the box would show its
  // tail; this brings its beginning into view.
  TxtHelp->setCursorPosition(0);
}

void UnitEditorForm::ShowWaitLine(bool wait) {
  LblWait->setVisible(wait);
  // Painted at once, since an ordinary update waits for the event loop, which does not run while
  // the caller is busy.
  if (wait) LblWait->repaint();
}

void UnitEditorForm::TabForward(int count) {
  for (int k = 0; k < count; ++k) focusNextPrevChild(true);
}

void UnitEditorForm::FocusLater(QWidget* box) {
  // The zero timer lets the current event finish first, so its own focus change does not override
  // this one. The form may have begun to unload or been disabled by then, hence the test inside.
  // With the form as context, the call is dropped if the form is deleted.
  QTimer::singleShot(0, this, [this, box] {
    if (!unloading() && isEnabled()) box->setFocus(Qt::OtherFocusReason);
  });
}

void UnitEditorForm::HideMainMenuWait() { windows_.frame().HideWait(); }

void UnitEditorForm::KeyHelp(int code) {
  // Any code sounds the beep, but only kKeyHelpCode goes on to the box.
  DoubleBeep(context_.messages());
  if (code != kKeyHelpCode) return;
  ShowNotice(context_.messages(), entry_text::kUnitKeyHelpTitle,
             JoinLines({entry_text::kNewValuesKeyLine, entry_text::kCopyValuesKeyLine, entry_text::kAbortKeyLine}),
             box::kOkInformation);
}

bool UnitEditorForm::KeyDown(QKeyEvent* event) {
  // False leaves the key to its ordinary handling; true, at the end, marks it as used.
  if (!isEnabled() || unloading()) return false;
  const int key = event->key();
  // Tested first, so Ctrl+Alt together with F12 or End opens the dialog and does not reach the
  // branches below.
  if (IsNewValuesChord(event)) {
    windows_.ShowNewValuesDialog();
  } else if (key == Qt::Key_F12 || key == Qt::Key_Insert) {
    // Outside review mode nothing is copied, yet the key still counts as used.
    if (state().ReviewMode) CopyRememberedValues();
  } else if (key == Qt::Key_F1) {
    KeyHelp(kKeyHelpCode);
  } else if (key == Qt::Key_End && (event->modifiers() & Qt::ControlModifier) &&
             !(event->modifiers() & Qt::ShiftModifier)) {
    // Ctrl+Shift+End is left out above, so a text box keeps it for selecting to the end.
    CtrlEndPressed();
  } else if (IsAbortChord(event)) {
    AbortEntry();
  } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QPushButton*>(focusWidget())) {
    // Enter presses the command that has the focus, as the boxes' Enter leads there.
    static_cast<QPushButton*>(focusWidget())->click();
  } else {
    return false;
  }
  return true;
}

void UnitEditorForm::AbortEntry() {
  if (unloading()) return;
  const std::string reply =
      ShowNotice(context_.messages(), entry_text::kWarningTitle,
                 JoinLines({entry_text::kAbortQuestionLine, entry_text::kNoCalculationUntilCheckedLine}),
                 box::kYesNoNo);
  // Any other reply leaves the entry and the study's flags untouched.
  if (reply != answer::kYes) return;
  StudyState& s = state();
  s.UnitsRecheckNeeded = true;
  // The units stored before the break-off are in the working files only.
  if (s.UnitEntryCount > 0) s.DataChanged = true;
  context_.Message(msg::kCheckUnitData);
  s.ReviewMode = false;
  // Must come before Unload, which looks for the section editor: with that gone it shows the main
  // menu, otherwise it would hand input back to the section editor.
  windows_.UnloadSectionForms();
  Unload();
}

void UnitEditorForm::Unload() {
  // BeginUnload has already made the family forget this form, so a repeated call ends here and the
  // steps below run once.
  if (!BeginUnload()) return;
  LblWait->hide();
  // The dialog was given this editor and its list, so it closes while both still exist.
  windows_.UnloadNewValuesDialog();
  if (windows_.dataForm())
    windows_.UnitEditorClosed();
  else
    windows_.frame().ShowMainMenu();
  EndUnload();
}

// Reads context_ directly because state() is not const. A form already unloading reports no edits.
bool UnitEditorForm::HoldsEdits() const { return !unloading() && context_.state.UnitEntryStarted; }

bool UnitEditorForm::StoreEdits() {
  // EndOfEntries returns nothing, so the unload is the sign of success: a form still open
  // afterwards did not complete the entry, and it is raised for the user to deal with. Deletion is
  // deferred, so the members can still be read here.
  EndOfEntries();
  if (unloading()) return true;
  RaiseWindow(this);
  return false;
}

void UnitEditorForm::closeEvent(QCloseEvent* event) {
  // The close() in EndUnload arrives here and must be accepted, or the window would stay and ask
  // again.
  if (unloading()) {
    event->accept();
    return;
  }
  // Opened for a look and left untouched, the form just closes. Once it stored a unit, or when
  // the section editor waits for the units, the close box leaves as the abort does, confirmed.
  event->ignore();
  // The event is already refused, because Unload calls close() itself and that second event is the
  // accepted one. With one row listed, or none but the section editor loaded, the question comes
  // first, and a No keeps the form open.
  if (listed_ == 0 && !windows_.dataForm()) Unload();
  else AbortEntry();
}

bool UnitEditorForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
    windows_.ShowCurrentFileInfo();
    // The double-click ends here; other events go on to the base class.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void UnitEditorForm::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
