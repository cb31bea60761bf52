// The section grid: every pipe section of the study as one row of a spreadsheet, typed in all at
// once, written into the section file when the user leaves it, and kept in its own save file
// pair until then.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "common/records.h"
#include "common/section_grid.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace flumen {

struct AppContext;
struct StudyState;
class KeyPreview;
class SheetsWindows;
class SpreadGrid;

class FrmData_Sheet : public QWidget {
  Q_OBJECT
 public:
  // What opens when the grid is left.
  // UnitEditor: the unit or outlet editor shown by the grid carries on in the grid's entry mode.
  enum class Next { Nothing, MainMenu, SectionForm, UnitEditor };
  static constexpr int kStartRows = 500;

  FrmData_Sheet(SheetsWindows& windows, QWidget* owner);

  void Form_Load();
  void Form_Activate();
  // Closes the grid (and its picker); `next` opens after it.
  void Unload(Next next);
  // Leaving the study: whether the sections the rows stand for differ from those last read or
  // written, and their write (checked first; findings are listed and the grid comes in front).
  bool HoldsEdits() const;
  bool StoreEdits();

  // Headings, widths and the heading row's height; the pump into row 1 of a closed system.
  void MakeSpreadHeaders();
  // The sections of DATARES.TMP into the rows; they are the grid's baseline. False when the
  // file could not be read (reported).
  bool MakeSpreadFile();
  // The rows a write takes: up to the last that holds data (a pump offered in a code cell is
  // none).
  int LastRowContainingData() const;
  // Whether a row holds a section (RowHasData): leaving its slash column writes the slash.
  bool DataInRow(int row) const;
  // The counting step of a tee case into a row's tee columns; the row must be one of the grid's.
  void ApplyTeeCase(int row, char letter);

  // Commands.
  void Cmd_Exit_Click();
  void CmdShift_F12_Click();
  void Cmd_InsRow_Click();
  void Cmd_DelRow_Click();
  void Cmd_DelCell_Click();
  void Cmd_Headers_Click();
  void Cmd_Print_Click();
  void Cmd_Save_Click();
  void Cmd_Retrieve_Click();
  void CmdCopyToClpbrd_Click();
  void CmdPasteFromClpbrd_Click();
  void Cmd_ANT1_Click();
  void Cmd_ANT2_Click();
  void Cmd_DelANT_Click();
  void Cmd_Tau_Click();
  void CmdSame_Click();
  void CboSame_Click();
  void Check1_Click();
  void SSOption1_Click();
  void SSOption2_Click();
  // A double click on Text1: the edit is saved in the grid's own file, not in the sections.
  void Text1_DblClick();

  // The grid's rows as texts.
  std::vector<GridRow> Rows() const;
  GridRow RowAt(int row) const;

 signals:
  // The unload has begun: the family forgets the window.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StudyState& state();
  void BuildControls();
  void BuildCommandBar(QGridLayout* bar);
  void SizeGridToColumns();
  void ConnectCommands();
  bool KeyDown(QKeyEvent* event);
  bool TypeAppending(QKeyEvent* event);
  void ActiveCellChanged(int row, int col, int previousRow, int previousCol);
  void CellChanged(int row);
  void FocusGrid();

  // The headings break into lines at their blanks.
  void WrapHeadings();
  // Cells.
  void MakePumpCell(int row, int col);
  void MakeCodeCell(int row, int col);
  void PutRow(int row, const GridRow& cells);
  void PrepareOpenSystemFirstRow();
  void RenumberOpenSystemRows(const std::function<int(int)>& feeder);
  // The rows stay within reach: the grid grows while its last row holds data.
  void KeepRowsInReach();
  // The cursor moves on as Tab moves it, from the last column to the next row's first.
  void MoveAsTab();
  void PassFixedCells();

  // Leaving: the check, the write, the comparison and the route.
  void Leave(Next next);
  // The check, the write of the rows and the comparison; false when the check found something
  // or the write failed. `moved`: sections were added or removed. No rows write nothing.
  bool WriteRows(bool& moved);
  // The stored section each of rows 1 to `count` was filled from (0 for a row typed in).
  std::vector<int> Origins(int count) const;
  bool CheckCompleteness(const std::vector<GridRow>& rows, int count);
  bool MakeDataresFile(const std::vector<GridRow>& rows, int count, std::vector<SectionRecord>& written);
  void CheckForChangesInData(const std::vector<SectionRecord>& written);
  bool ShowUnitEditor();

  SheetsWindows& windows_;
  AppContext& context_;
  KeyPreview* keys_ = nullptr;
  std::vector<SectionRecord> baseline_;  // the sections the grid was filled with
  bool exitToMainMenu_ = false;
  bool rowsInserted_ = false;  // in this visit: the units follow the sections
  bool rowsDeleted_ = false;
  bool filling_ = false;       // the program writes cells: no cell rules run
  bool appendTyping_ = false;  // typing appends to a cell's text instead of replacing it
  bool unloading_ = false;

 public:
  // Controls, named as the form names them.
  SpreadGrid* fpSpread1;
  QPushButton *Cmd_Exit, *CmdShift_F12, *Cmd_InsRow, *Cmd_DelRow, *Cmd_DelCell, *Cmd_Headers, *Cmd_Print, *Cmd_Save,
      *Cmd_Retrieve, *CmdCopyToClpbrd, *CmdPasteFromClpbrd, *Cmd_ANT1, *Cmd_ANT2, *Cmd_DelANT, *Cmd_Tau, *CmdSame;
  QComboBox* CboSame;
  QLabel* Label1;
  QWidget* SamePair;  // Label1 and CboSame, covered by CmdSame
  QCheckBox* Check1;
  QRadioButton *SSOption1, *SSOption2;
  QLineEdit* Txt_System;
  QPlainTextEdit* Text1;
};

}  // namespace flumen
