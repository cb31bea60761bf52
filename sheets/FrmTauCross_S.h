// The tee and cross picker of the section grid: the same window as the section editor's picker,
// counting its cases into the tee columns of one grid row.
#pragma once

#include <QWidget>

#include <map>

#include "common/ui/tee_cross_picker.h"

namespace flumen {

class SheetsWindows;

class FrmTauCross_S : public QWidget {
  Q_OBJECT
 public:
  explicit FrmTauCross_S(SheetsWindows& windows);

  // The picker and the grid side by side, centred across the screen, the picker on the left;
  // also when the picker stays hidden.
  void Form_Load();
  // Closes the picker; the grid is centred again.
  void Unload();
  // Case A..T into the grid row the family names.
  void ChooseCase(char letter);
  // The letter button of a case pressed, as a quick key of the grid presses it.
  void PressCase(char letter);

  QPushButton* CaseButton(char letter) const;
  QAction* CaseItem(char letter) const;

 signals:
  void unloaded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 public:
  TeeCrossControls controls;

 private:
  SheetsWindows& windows_;
  bool unloading_ = false;
};

}  // namespace flumen
