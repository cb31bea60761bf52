// The tee and cross picker.
#include "entry/FrmTauCross.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>

#include "app/app_context.h"
#include "common/tee_cases.h"
#include "common/ui/form_services.h"
#include "common/ui/tee_cross_picker.h"
#include "entry/FrmData.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {

// Shows the tee and cross cases as letters and passes the chosen letter to the section editor. The
// picker keeps no section data: a button and a menu item with the same letter both end in
// ChooseCase, which asks windows_ for the editor at that moment and does nothing when there is
// none. Loading places picker and editor as a pair, and activation and closing are reported to the
// editor through the same lookup.
constexpr int kTwipsPerPixel = 15;
// Integer division drops the remainder: 400 / 15 gives 26 pixels.
constexpr int kRaiseAboveCentre = 400 / kTwipsPerPixel;  // the picker stands 400 twips above the centre

}  // namespace

FrmTauCross::FrmTauCross(EntryWindows& windows) : EntryForm(windows.frame().Owner(), Qt::Window), windows_(windows) {
  setObjectName(QStringLiteral("FrmTauCross"));
  setWindowTitle(kTeeCrossPickerCaption);
  setAttribute(Qt::WA_DeleteOnClose, false);
  BuildControls();
}

void FrmTauCross::BuildControls() {
  TeeCrossControls c = BuildTeeCrossPicker(this, [](char, const QString& editorName) { return editorName; });
  menuBar = c.menuBar;
  mnuTau = c.mnuTau;
  mnuCross = c.mnuCross;
  mnuClose = c.mnuClose;
  mnuNothing1 = c.mnuNothing1;
  mnuNothing2 = c.mnuNothing2;
  mnuClose_Close = c.mnuClose_Close;
  SSFrame1 = c.SSFrame1;
  SSFrame2 = c.SSFrame2;
  SSFrame3 = c.SSFrame3;
  SSFrame4 = c.SSFrame4;
  Cmd_Close = c.Cmd_Close;
  buttons_ = c.buttons;
  items_ = c.items;
  for (const auto& [letter, button] : buttons_) {
    // The letter is copied into a plain variable because a structured binding can't be captured by
    // a lambda before C++20; the copy also outlives the loop.
    const char chosen = letter;
    connect(button, &QPushButton::clicked, this, [this, chosen] { ChooseCase(chosen); });
  }
  for (const auto& [letter, item] : items_) {
    const char chosen = letter;
    connect(item, &QAction::triggered, this, [this, chosen] { ChooseCase(chosen); });
  }
  connect(Cmd_Close, &QPushButton::clicked, this, &FrmTauCross::Unload);
  connect(mnuClose_Close, &QAction::triggered, this, &FrmTauCross::Unload);
}

QPushButton* FrmTauCross::CaseButton(char letter) const {
  // Searching with find keeps the map unchanged for an unknown letter, which gives null;
  // operator[] would add an empty entry.
  auto found = buttons_.find(letter);
  return found == buttons_.end() ? nullptr : found->second;
}

QAction* FrmTauCross::CaseItem(char letter) const {
  auto found = items_.find(letter);
  return found == items_.end() ? nullptr : found->second;
}

void FrmTauCross::Form_Load() {
  // The size is settled first, since the placement below is worked out from the frame's width and
  // height.
  adjustSize();
  FrmData* data = windows_.dataForm();
  QScreen* shown = data ? data->screen() : screen();
  const QRect area = shown->availableGeometry();
  const int ownWidth = frameGeometry().width();
  // Without an editor the picker is centred alone. With an area 1920 wide starting at 0, a picker
  // of 500 and an editor of 900, the pair takes 1400, so the picker starts at 260 and the editor
  // at 760.
  const int pairWidth = ownWidth + (data ? data->frameGeometry().width() : 0);
  // Centred as a pair; a pair wider than the screen starts at its left edge.
  const int left = area.left() + std::max(0, (area.width() - pairWidth) / 2);
  // In an area 1040 high starting at 0, a form 600 high gets 220 - 26 = 194; a form too tall for
  // the area starts at its top, so the title bar stays in reach.
  const int top = std::max(area.top(), area.top() + (area.height() - frameGeometry().height()) / 2 - kRaiseAboveCentre);
  move(left, top);
  // The editor stands right of the picker, and on the screen.
  if (data) data->move(std::min(left + ownWidth, area.right() + 1 - data->frameGeometry().width()), data->y());
}

void FrmTauCross::ChooseCase(char letter) {
  if (FrmData* data = windows_.dataForm()) data->ApplyTeeCase(letter);
}

void FrmTauCross::Unload() {
  // The button, the menu item and closeEvent all lead here; a refused BeginUnload ends the call
  // before the sound and the notice to the editor.
  if (!BeginUnload()) return;
  windows_.context().PlayMenuSound();
  if (FrmData* data = windows_.dataForm()) data->TeePickerClosed();
  EndUnload();
}

void FrmTauCross::closeEvent(QCloseEvent* event) {
  event->accept();
  Unload();
}

void FrmTauCross::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends ActivationChange on losing activation as well as on gaining it, so the window must
  // also be active before the editor is told.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (FrmData* data = windows_.dataForm()) data->TeePickerActivated();
}

void FrmTauCross::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
