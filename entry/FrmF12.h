// The new-values dialog: the flow and drop (closed system) or flow, flow pressure and height
// (open system) that F12 copies into the unit editors' boxes; where none is remembered it
// offers the values of the unit last listed by the editor.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace flumen {

class EntryWindows;
class NumericLineEdit;
class SpreadGrid;

class FrmF12 : public QDialog {
  Q_OBJECT
 public:
  // `list` is the calling editor's list and `lastRow` its last row that holds a unit (0 none).
  FrmF12(EntryWindows& windows, QWidget* editor, const SpreadGrid* list, int lastRow);
  ~FrmF12() override;

  // The kind's captions and boxes, each box its remembered value or the list's default.
  void Form_Load();
  // The boxes become the remembered values (0 or empty: none; a height may be 0 or below).
  void Cmd_OK_Click();
  // The kind's remembered values are forgotten.
  void Cmd_Delete_Click();
  void Cmd_Cancel_Click();

 protected:
  void paintEvent(QPaintEvent* event) override;

 public:
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
  QGroupBox* Frame1;
  NumericLineEdit *Text1, *Text2, *Text3;
  QPushButton *Cmd_OK, *Cmd_Delete, *Cmd_Cancel;

 private:
  bool openSystem() const;
  // The number behind the label of column `col` of the list's last unit, as plain text.
  QString ListDefault(int col) const;
  void Unload();

  EntryWindows& windows_;
  const SpreadGrid* list_;
  int lastRow_;
  bool unloaded_ = false;
};

}  // namespace flumen
