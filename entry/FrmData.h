// The section editor: the pipe sections of DATARES.TMP entered and corrected one record at a
// time, with their fittings, in three entry modes (new entry, present and correct, continue
// entering). The form keeps its own record number; the working file is reached through the
// data layer only.
#pragma once

#include "entry/entry_form.h"

#include <array>
#include <optional>

#include "common/records.h"
#include "common/section_entry.h"
#include "common/study_file_ui.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QAction;

namespace flumen {

struct AppContext;
class EntryWindows;
class KeyPreview;
class NumericLineEdit;
struct StudyState;

class FrmData : public EntryForm, private StudyFileUi {
  Q_OBJECT
 public:
  FrmData(EntryWindows& windows, QWidget* owner);

  // Load: kind captions, section 1 (or a new first section), the mode's captions; the main
  // menu hides and the go-to list serves this form.
  void Form_Load();
  // Activation: the form view of the sections is the one in use.
  void Form_Activate();
  // Closes the form: the entry modes end and the main menu comes back.
  void Unload();
  // Leaving the study: whether the boxes hold a section not stored yet, and its store (checked
  // first; a refusal is said and the form comes in front).
  bool HoldsEdits() const;
  bool StoreEdits();

  // --- Record mapping ----------------------------------------------------------------------
  // Shows the form's own section (current_), or prepares a new one past the last.
  void ShowSectionRecord();
  // Writes the boxes into the section shown; false (reported) when the file could not be
  // written. A new section left as it was prepared is not stored.
  bool StoreSectionRecord();

  // --- Checks and the snapshot ---------------------------------------------------------------
  // The name and length checks: StatusCode 1 for a wrong feeder (or end node), 2 for a zero
  // length, 3 for a wrong start node; left as it was otherwise.
  void CheckValues();
  // Whether a box differs from the snapshot; a changed one is then taken as the snapshot.
  enum class BoxChanges { None, Changed };
  BoxChanges CheckForChanges();
  void GiveValuesToArray();
  // Key help for code 1; every code beeps twice.
  void MessagesData(int code);
  // The similar-section list: 1 to the section count.
  void UpdateCboSame();
  // The decimal-character, name and length checks with their messages and the focus on the
  // box to correct; true (StatusCode 0) when all pass.
  bool MakeCheckings();
  // Stores the section and hands the sections over to the grid editor.
  void SwapModes();

  // --- Commands ------------------------------------------------------------------------------
  void Cmd_First_Click();
  void Cmd_Prev_Click();
  void Cmd_Next_Click();
  void Cmd_Last_Click();
  void Cmd_End_Click();
  void Cmd_Ins_Click();
  void Cmd_Del_Click();
  void Cmd_Same_Click();
  // A click on an entry of the similar-section list.
  void CboSame_Click(int index);
  void CmdNoTau_Click();
  void Cmd_Tau_Click();
  void CmdANT_Click();
  // The go-to list, after the checks (button, menu and F5 alike).
  void SSCommand1_Click();
  void ChkSoundD_Click();
  void mnuOther_Sound_Click();

  // The go-to list's choice: section oldSection is stored and newSection shown.
  void PutDataOnForm(int oldSection, int newSection);
  // Tee or cross case A..T added to the section shown (picker buttons and quick keys); the
  // focus goes to the check valves.
  void ApplyTeeCase(char letter);
  // The picker is up: the title line comes back in place of the wait line.
  void TeePickerActivated();
  // The picker closed: the form centred again, the focus on the check valves.
  void TeePickerClosed();

  // The boxes in tab order.
  NumericLineEdit* Box(SectionBox box) const { return boxes_[static_cast<size_t>(box)]; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  QMenuBar* menuBar;
  QMenu *mnuPresent, *mnuDoThings, *mnuOther;
  QAction *mnuNothing1, *mnuNothing2;
  QAction *mnuPresent_Home, *mnuPresent_Prev, *mnuPresent_Next, *mnuPresent_Last, *mnuPresent_GoTo, *mnuPresent_End;
  QAction *mnuDoThings_Same, *mnuDoThings_Delete, *mnuDoThings_Insert, *mnuDoThings_DelT, *mnuOther_Sound;
  QGroupBox *SSFrame1, *SSFrame2, *SSFrame4;
  QLineEdit *Txt_System, *Text4, *Txt_aa, *Text1, *Text2, *LblSLASH, *TxtProgram, *TxtWait, *Lbl_Same;
  NumericLineEdit *Txt0, *Txt1, *Txt2, *Txt6, *Txt7, *Txt8, *Txt9, *Txt10, *Txt11, *Txt12, *Txt13, *Txt14, *Txt15,
      *Txt16, *Txt17;
  QComboBox* CboSame;
  QPushButton *Cmd_Same, *CmdANT, *Cmd_Tau, *Cmd_First, *Cmd_Prev, *Cmd_Next, *Cmd_Last, *Cmd_End, *Cmd_Ins, *Cmd_Del,
      *CmdNoTau, *SSCommand1;
  QCheckBox* ChkSoundD;

 private:
  // The editor active again, the keys in the check-valve box.
  void FocusCheckValves();
  enum class Move { First, Previous, Next, Last };

  StudyState& state();
  void BuildControls();
  void BuildMenus();
  void ConnectCommands();
  bool KeyDown(QKeyEvent* event);

  SectionTexts Texts() const;
  void PutTexts(const SectionTexts& texts);
  // A section past the last one, not stored yet.
  bool IsNewSection() const;
  // A new section whose boxes are as they were prepared: leaving it stores nothing.
  bool IsUntouchedNewSection() const;
  bool Reviewing() const;  // present and correct, or continue entering
  // The save step: change detection in the review modes, then the store.
  bool SaveSection();
  // The checks and the save step of Insert, Delete and End, then the list and the sound.
  bool ValidateAndSave();
  void MoveTo(Move move);
  void LockAndFocusAfterMove(bool reviewFocus);
  void ShowSimilarList(bool shown);
  void CopySimilarSection();
  void EndInsertUndo();
  void UndoInsertion();
  // The single-branch question of a closed network on section 1: true for Yes.
  bool AskSingleBranch();
  void ShowCheckFailure(const SectionCheck& check);
  void ShowWaitLine(bool wait);
  void NameBoxLeft(SectionBox box);
  void ShowSectionFlow();

  // StudyFileUi: what the deletion and insertion ask of the form.
  void ShowSectionRecord(StudyState& state) override;
  void SetSectionNumberText(const std::string& text) override;
  void FocusSectionNameBox(SectionNameBox box) override;

  EntryWindows& windows_;
  AppContext& context_;
  KeyPreview* keys_ = nullptr;
  std::array<NumericLineEdit*, kSectionBoxes> boxes_{};
  int current_ = 1;  // the section shown (the form's own; CurrentSection is shared)
  SectionTexts snapshot_;
  std::optional<SectionTexts> prepared_;  // the texts of a new section as prepared
  SectionRecord shown_;                   // the record last read
  bool insertPending_ = false;
  int insertPosition_ = 0;
  bool insertionKept_ = false;  // an earlier insertion of this entry stays
  int lastSimilarIndex_ = 0;
  bool settingSimilarIndex_ = false;
  bool refusingName_ = false;
};

}  // namespace flumen
