// The winter operation form of a closed network: every unit's winter flow and pressure drop
// (and, through F12, the winter length of its section) in a grid, the winter calculation on the
// summer diameters, the way to the detailed winter results, and the closing that offers to save
// and puts the summer state back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "engine/winter.h"
#include "results/results_form.h"

class QLabel;
class QPushButton;

namespace flumen {

class KeyPreview;
class NumericLineEdit;
class SpreadGrid;

class FrmWinter : public ResultsForm {
  Q_OBJECT
 public:
  // Grid columns.
  enum Column { kSection = 1, kName, kSummerFlow, kSummerDrop, kLength, kWinterFlow, kWinterDrop, kColumns = kWinterDrop };
  // The grid's rows; a study with more units has one row per unit.
  static constexpr int kGridRows = 500;
  // The form's own message codes (MessagesWinter).
  enum Message {
    kPumpValues = 1,
    kZeroLength = 2,
    kZeroFlow = 3,
    kZeroDrop = 4,
    kFlowNotBelowSummer = 10,
    kSaveWinter = 30,
    kSaveWinterAndSummer = 31,
    kResultsOutdated = 50,
  };

  // One grid row: a unit of SOMATA.TMP and its winter values, at full precision; the grid only
  // shows them formatted.
  struct UnitRow {
    int section = 0;
    std::string name;
    float summerFlow = 0;  // l/h
    float summerDrop = 0;  // mm w.g.
    float length = 0;      // m
    float flow = 0;        // l/h
    float drop = 0;        // mm w.g.
  };
  struct Block {
    int top = 1, bottom = 1, left = kWinterFlow, right = kWinterFlow;
  };

  FrmWinter(ResultsWindows& windows, QWidget* owner);
  ~FrmWinter() override;

  void Form_Load() override;
  void Form_Activate() override;

  // Public methods of the form.
  void MessagesWinter(int code);
  // Winter flows not below the summer ones are questioned (message 10); "NO" stops with
  // StatusCode -1.
  void CheckWinterFlowRates();
  // StatusCode -1 when the grid no longer matches the last calculation.
  void CheckForChangedValues();
  // F5 to F10: the winter values of the row above the selected block copied into it.
  void UpperValues();
  // The winter results are declared void once the grid differs from them.
  void WhatIfCellValueChanged();

  // Commands.
  void Cmd_WCirc_Click();
  void Cmd_Close_Click();
  // Leaving the study: whether winter values or the summer data wait for a save, and both made
  // ready for it (the edited winter values calculated, the summer sections back in place);
  // false when the calculation stopped (it said why).
  bool HoldsEdits() const;
  bool StoreEdits();
  void Cmd_Res_Click();

  // The grid's events: a cell opened for editing (double click, right button, F2, F12), a
  // rectangle picked with the mouse.
  void StartEditing(int row, int col);
  void BlockSelected(int top, int bottom, int left, int right);

  const std::vector<UnitRow>& units() const { return rows_; }
  const Block& selectedBlock() const { return block_; }
  bool winterDataPresent() const { return winterDataPresent_; }

 protected:
  void CloseBoxPressed() override { Cmd_Close_Click(); }
  // Closed without its question: the summer sections and values come back.
  void Form_Unload() override;

 private:
  void BuildControls();
  void LayOutGrid();
  void LoadUnits();
  void LoadWinterFile();
  bool KeyDown(QKeyEvent* event);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void CellCommitted(int row, int col);
  void ActiveCellChanged(int row, int col, int previousRow, int previousCol);
  void ShowCaption();
  void ShowWinterValues(int row);
  void ShowPumpLine(float pumpFlow, float pumpHeadMM);
  void ShowResultsVoid();
  // The value of a winter column of a unit row, and its cell.
  float& Value(int row, int col);
  bool IsUnitRow(int row) const { return row >= 1 && row <= static_cast<int>(rows_.size()); }
  // The grid's values as the calculation takes them.
  std::vector<WinterUnit> GridUnits() const;
  // Runs the calculation; true when it completed.
  bool Calculate();
  // A refusal of the calculation names a unit's value: the keys go back to the grid, on it.
  void FocusRefusedCell(int row, int col);
  // The winter results put where the results views read them, with the winter circuit values.
  bool PutWinterResultsInPlace();
  // Closing: the questions, then the summer state back; false keeps the form open.
  bool SettleOnClosing();
  void PutSummerStateBack();

 public:
  // Controls, named as the form names them.
  SpreadGrid* fpSpread1;
  NumericLineEdit* TxtMeanT;
  QLabel *Label1, *Label2, *Label3, *Lbl_Results, *LblWait;
  QPushButton *Cmd_WCirc, *Cmd_Close, *Cmd_Res;

 private:
  KeyPreview* keys_;
  std::vector<UnitRow> rows_;
  // The reference the grid is compared with (WinterValues), and the values of the last
  // completed calculation (or of the winter file at opening), which closing compares with.
  std::vector<WinterUnit> winterValues_;
  std::vector<WinterUnit> calculated_;
  // The winter file as it was when the form opened: a declined save puts it back.
  std::optional<Bytes> winterFileAtOpening_;
  bool loading_ = true;
  bool showing_ = false;  // the form itself writes cells
  bool mouseDown_ = false;
  bool winterDataPresent_ = false;
  bool changedBeforeOpen_ = false;
  bool lengthEditable_ = false;
  bool winterCircuitTaken_ = false;  // the shared circuit values are the winter ones
  Block block_;
  int flowWarningSection_ = 0;
  int enteredRow_ = 1;  // the row of the cell last entered
};

}  // namespace flumen
