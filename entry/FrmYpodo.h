// The outlet editor of an open system: the outlets (the sections that feed no other) found from
// the section names, walked one by one for their flow, flow pressure and height above the
// pump; Back makes them the study's outlets and gives every section its flow.
#pragma once

#include "common/records.h"
#include "entry/unit_editor_form.h"

class QFrame;

namespace flumen {

class FrmYpodo : public UnitEditorForm {
  Q_OBJECT
 public:
  FrmYpodo(EntryWindows &windows);

  // Load: the outlets found again, the first one shown (its values in the review modes), the
  // remembered values forgotten; the main menu hides.
  void Form_Load();
  // The outlets of the section names written to the outlet file; false when that failed
  // (reported).
  bool FindYpodo();

  // The current outlet stored and listed, the next one shown; past the last, Back is the way on.
  void SSCmdNext_Click();
  // The end of entry: the outlets into the sections, the flows distributed, the forms closed.
  void SSCmdBack_Click();

  void YpodoMessages(int code) { KeyHelp(code); }
  // F12 or Insert in present-and-correct mode: the remembered values into their boxes.
  void CopyOPValues();

 protected:
  void CopyRememberedValues() override { CopyOPValues(); }
  void CtrlEndPressed() override { SSCmdNext_Click(); }
  void EndOfEntries() override { SSCmdBack_Click(); }

 public:
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label7;
  QLineEdit *Text1, *Text2;
  NumericLineEdit *Text3, *Text4, *Text5;
  QPushButton *SSCmdNext, *SSCmdBack;
  QFrame *ShapeNEXT, *ShapeBACK;

 private:
  void BuildControls();
  void ShowOutlet(const SectionRecord &outlet, bool values);
  // The end state: no outlet left to walk, Back is the default command.
  void EnterEndState();

  int current_ = 0;  // the outlet shown, 1-based
  bool endState_ = false;
  SectionRecord outlet_;  // the outlet file's record of the outlet shown
};

}  // namespace flumen
