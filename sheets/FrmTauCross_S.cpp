// The grid's tee and cross picker.
#include "sheets/FrmTauCross_S.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "app/app_context.h"
#include "common/ui/form_services.h"
#include "sheets/FrmData_Sheet.h"
#include "sheets/sheets_windows.h"

namespace flumen {

// Offers a button and a menu item per tee case and passes the chosen letter to the section grid,
// for the row number kept in SheetsWindows. Clicks, menu choices and PressCase all end in
// ChooseCase. Form_Load places the window beside the grid, and Unload, reached from the close
// controls or the window's own closing, announces the end and has the window deleted later.
FrmTauCross_S::FrmTauCross_S(SheetsWindows& windows) : QWidget(windows.frame().Owner(), Qt::Window), windows_(windows) {
  setObjectName(QStringLiteral("FrmTauCross_S"));
  setWindowTitle(kTeeCrossPickerCaption);
  // The letter buttons are named by their letters: Cmd_A to Cmd_T.
  controls = BuildTeeCrossPicker(this, [](char letter, const QString&) { return QStringLiteral("Cmd_%1").arg(QLatin1Char(letter)); });
  for (const auto& [letter, button] : controls.buttons) {
    // A lambda cannot capture a structured binding before C++20, so the letter is copied into a
    // plain variable first.
    const char chosen = letter;
    connect(button, &QPushButton::clicked, this, [this, chosen] { ChooseCase(chosen); });
  }
  for (const auto& [letter, item] : controls.items) {
    const char chosen = letter;
    connect(item, &QAction::triggered, this, [this, chosen] { ChooseCase(chosen); });
  }
  connect(controls.Cmd_Close, &QPushButton::clicked, this, &FrmTauCross_S::Unload);
  connect(controls.mnuClose_Close, &QAction::triggered, this, &FrmTauCross_S::Unload);
}

QPushButton* FrmTauCross_S::CaseButton(char letter) const {
  auto found = controls.buttons.find(letter);
  return found == controls.buttons.end() ? nullptr : found->second;
}

QAction* FrmTauCross_S::CaseItem(char letter) const {
  auto found = controls.items.find(letter);
  return found == controls.items.end() ? nullptr : found->second;
}

void FrmTauCross_S::Form_Load() {
  adjustSize();
  FrmData_Sheet* grid = windows_.grid();
  if (!grid) return;
  const QRect area = (grid->screen() ? grid->screen() : screen())->availableGeometry();
  const int ownWidth = frameGeometry().width();
  const int pairWidth = ownWidth + grid->frameGeometry().width();
  // A pair wider than the screen starts at its left edge, and the grid stays on the screen.
  const int left = area.left() + std::max(0, (area.width() - pairWidth) / 2);
  move(left, grid->y());
  // On a screen 1366 wide from 0, a picker of 400 and a grid of 1100 give left 0 and min(400,
  // 266), so the grid moves to 266 and overlaps the picker. The outer max holds a grid wider than
  // the screen at the left edge.
  grid->move(std::max(area.left(), std::min(left + ownWidth, area.right() + 1 - grid->frameGeometry().width())),
             grid->y());
}

void FrmTauCross_S::ChooseCase(char letter) {
  if (FrmData_Sheet* grid = windows_.grid()) grid->ApplyTeeCase(windows_.gridTeeRow(), letter);
}

void FrmTauCross_S::PressCase(char letter) {
  if (QPushButton* button = CaseButton(letter)) button->click();
}

void FrmTauCross_S::Unload() {
  if (unloading_) return;
  // close() below leads to closeEvent, which calls Unload again; the flag ends that second pass.
  unloading_ = true;
  // Sent while the window still exists, so that SheetsWindows drops its pointer before the
  // deletion.
  emit unloaded();
  windows_.context().PlayMenuSound();
  if (FrmData_Sheet* grid = windows_.grid()) CenterForm(grid);
  close();
  // Unload can run inside a click of the window's own button, so the deletion waits for the event
  // loop.
  deleteLater();
}

void FrmTauCross_S::closeEvent(QCloseEvent* event) {
  event->accept();
  Unload();
}

void FrmTauCross_S::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
