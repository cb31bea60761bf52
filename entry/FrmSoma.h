// The terminal-unit editor of a closed system: the units (heat exchangers) entered one after
// another, each on the section that carries it with its flow and pressure drop, listed as they
// are stored; the end of entries makes them the study's units and gives every section its flow.
#pragma once

#include <optional>

#include "common/records.h"
#include "entry/unit_editor_form.h"

namespace flumen {

class FrmSoma : public UnitEditorForm {
  Q_OBJECT
 public:
  FrmSoma(EntryWindows& windows);

  // Load: the first unit in the review modes, empty boxes in new entry, the remembered values
  // forgotten; the main menu hides.
  void Form_Load();

  // The next unit: the boxes checked, the unit stored in the unit file and its working copy,
  // listed, and the next one shown (or the boxes prepared for a new one).
  void SSCmdNext_Click();
  // The end of entries: the units stored become the study's units, the flows are distributed
  // and the section forms close. A distribution that fails keeps everything and the form.
  void SSCmdBack_Click();

  // Compares SectionRec with SectionRec2 field by field: -1 when a field differs, else 0.
  int PipeTempoVar();
  void SomaMessages(int kind) { KeyHelp(kind); }
  // F12 or Insert in present-and-correct mode: the remembered flow and drop into their boxes.
  void CopyCLValues();

 protected:
  void CopyRememberedValues() override { CopyCLValues(); }
  void CtrlEndPressed() override;
  void EndOfEntries() override { SSCmdBack_Click(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 public:
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
  NumericLineEdit *Text1, *Text3, *Text4;
  QLineEdit* Text2;
  QPushButton *SSCmdNext, *SSCmdBack;

 private:
  void BuildControls();
  // The number of the box when it names a section (1 to the section count); none otherwise.
  std::optional<int> SectionNumberOf(double number);
  // The number box refused with message 400: emptied and focused.
  void RefuseSectionNumber();
  void Text1_LostFocus();
  void ValueBoxLeft(NumericLineEdit* box);
  void ShowUnit(const SectionRecord& unit);
  void EndStopped();
  // Moves the focus where the form sends it, without the refusals of the box it leaves.
  void Steer(QWidget* box);

  bool steering_ = false;
};

}  // namespace flumen
