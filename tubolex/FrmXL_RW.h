// The workbook exchange dialog: the current kind written to an .xlsx workbook, or a workbook read
// into a new kind or in place of an existing kind file.
#pragma once

#include "tubolex/tubolex_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace flumen {

struct TubolexContext;

class FrmXL_RW : public TubolexDialog {
  Q_OBJECT
 public:
  // `chosenKind`: the number of the editor's kind, 0 when none was chosen (export is then off).
  FrmXL_RW(TubolexContext& context, int chosenKind, QWidget* parent = nullptr);

  void Form_Load() override;
  void Opt1_Click();
  void Opt2_Click();
  void CmdGo_Click();

  // The number of the kind file an import wrote, 0 when none.
  int ImportedKind() const { return importedKind_; }

 public:
  QRadioButton* Opt1;
  QRadioButton* Opt2;
  QLabel* LblReplace;
  QComboBox* Combo1;
  QPushButton* CmdGo;
  QLabel* LblWait;

 private:
  QString ChooseWorkbook(bool save, const QString& start);
  QString XLFile_Save();
  QString XLFile_Open();
  QString ExchangeFolder() const;
  void ShowWait(bool on);
  bool Write_To_XL(const QString& workbook);
  bool Read_From_XL(const QString& workbook);

  TubolexContext& context_;
  int chosenKind_;
  int importedKind_ = 0;
};

}  // namespace flumen
