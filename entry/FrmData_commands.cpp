// The section editor's commands: the moves and their save-first rule, insert and its undo,
// delete, same as another section, the single-branch question, the tee commands, the go-to list
// and the end of the section entry.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/app_context.h"
#include "app/window_family.h"
#include "app/window_registry.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/section_edit.h"
#include "common/sections.h"
#include "common/tee_cases.h"
#include "common/text_util.h"
#include "common/ui/form_services.h"
#include "common/ui/numeric_line_edit.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "entry/FrmData.h"
#include "entry/entry_texts.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {
const QString kInsertCaption = QStringLiteral("Παρεμβολή");
const QString kUndoInsertCaption = QStringLiteral("ΑΚΥΡΩΣΗ");
}  // namespace

// --- Save steps ----------------------------------------------------------------------------

bool FrmData::SaveSection() {
  StudyState& s = state();
  if (IsUntouchedNewSection()) return true;
  s.StatusCode = status::kNone;
  if (CheckForChanges() == BoxChanges::Changed) s.DataChanged = true;
  return StoreSectionRecord();
}

bool FrmData::ValidateAndSave() {
  if (!IsUntouchedNewSection() && !MakeCheckings()) {
    state().StatusCode = status::kNone;
    return false;
  }
  if (!SaveSection()) return false;
  UpdateCboSame();
  context_.PlayMenuSound();
  return true;
}

// --- Moves ---------------------------------------------------------------------------------

void FrmData::Cmd_First_Click() { MoveTo(Move::First); }
void FrmData::Cmd_Prev_Click() { MoveTo(Move::Previous); }
void FrmData::Cmd_Next_Click() { MoveTo(Move::Next); }
void FrmData::Cmd_Last_Click() { MoveTo(Move::Last); }

// Every move checks and stores the section shown first. A new section left as it was prepared
// is dropped by every move but Next, which takes it as it stands.
void FrmData::MoveTo(Move move) {
  StudyState& s = state();
  if ((move == Move::Next || move == Move::Last) && s.SingleBranch) {
    s.SingleBranch = false;
    Cmd_End_Click();
    return;
  }
  if ((move == Move::First || move == Move::Previous) && current_ == 1) return;
  if (move == Move::Last && current_ == s.SectionCount) return;
  if (move == Move::Next) {
    const bool opensNewSection = !s.ReviewMode && current_ >= s.SectionCount;
    if (opensNewSection && current_ >= kMaxSections) {
      ShowTooManySections(context_.messages(), entry_text::kNoNewSectionLine);
      return;
    }
    prepared_.reset();
  }
  if (!IsUntouchedNewSection() && !MakeCheckings()) {
    s.StatusCode = status::kNone;
    return;
  }
  EndInsertUndo();
  if (!SaveSection()) return;

  if (!Reviewing()) {
    // New entry: Next always opens the following section, stored or new.
    switch (move) {
      case Move::First: current_ = 1; break;
      case Move::Previous: --current_; break;
      case Move::Next: s.DataChanged = true; ++current_; break;
      case Move::Last: current_ = std::max(1, s.SectionCount); break;
    }
    ShowSectionRecord();
    if (move == Move::Next) UpdateCboSame();
    LockAndFocusAfterMove(false);
    return;
  }

  GiveValuesToArray();
  const int count = s.SectionCount;
  int target = 0;
  switch (move) {
    case Move::First: target = 1; break;
    case Move::Previous: target = current_ - 1; break;
    case Move::Next: target = current_ < count ? current_ + 1 : 0; break;
    case Move::Last: target = current_ != count ? count : 0; break;
  }
  if (target >= 1) {
    current_ = target;
    ShowSectionRecord();
    LockAndFocusAfterMove(true);
    GiveValuesToArray();
  } else if (move == Move::Next && !s.ReviewMode && s.ContinueEntryMode) {
    // Continue entering: past the last section a new one opens; the next save appends it.
    s.DataChanged = true;
    ++current_;
    ShowSectionRecord();
    UpdateCboSame();
    LockAndFocusAfterMove(false);
    GiveValuesToArray();
  } else if (move == Move::Last) {
    LockAndFocusAfterMove(false);
  }
}

void FrmData::LockAndFocusAfterMove(bool reviewFocus) {
  // The first section's feeder (or end node) is fixed.
  Txt1->setReadOnly(current_ == 1);
  NumericLineEdit* box = current_ != 1 ? (state().IsOpenSystem ? Txt1 : Txt0) : reviewFocus ? Txt2 : nullptr;
  if (!box) return;
  box->setFocus(Qt::OtherFocusReason);
  // The box may have had the focus already: its new text is selected all the same.
  box->selectAll();
}

// --- Insert, its undo, delete --------------------------------------------------------------

void FrmData::EndInsertUndo() {
  if (!insertPending_) return;
  insertPending_ = false;
  Cmd_Ins->setText(kInsertCaption);
}

void FrmData::Cmd_Ins_Click() {
  StudyState& s = state();
  // The section before which the copy goes is kept as it stands, new or not.
  prepared_.reset();
  if (!ValidateAndSave()) return;
  if (insertPending_) {
    UndoInsertion();
    return;
  }
  const bool earlierInsertion = s.InsertMode;
  s.CurrentSection = current_;
  s.InsertMode = true;
  if (InsertSectionRecord(s, context_.messages(), *this)) {
    insertPending_ = true;
    insertPosition_ = current_;
    insertionKept_ = earlierInsertion;
    Cmd_Ins->setText(kUndoInsertCaption);
  } else {
    s.InsertMode = earlierInsertion;
  }
  UpdateCboSame();
}

void FrmData::UndoInsertion() {
  StudyState& s = state();
  if (!UndoSectionInsertion(s, context_.messages(), insertPosition_)) return;
  EndInsertUndo();
  s.InsertMode = insertionKept_;
  ShowSectionRecord();
  UpdateCboSame();
  Txt1->setFocus(Qt::OtherFocusReason);
}

void FrmData::Cmd_Del_Click() {
  StudyState& s = state();
  const bool untouched = IsUntouchedNewSection();
  if (!ValidateAndSave()) return;
  const std::string answer = context_.Message(msg::kDeleteSection);
  s.Answer.clear();
  if (answer != answer::kYes) return;
  EndInsertUndo();
  s.SectionDeleted = true;
  if (!untouched) {
    s.CurrentSection = current_;
    DeleteSectionRecord(s, context_.messages(), *this);
  } else if (s.SectionCount == 0) {
    context_.Message(msg::kDeleteOnlySection);
  } else {
    // A new section that was never stored goes without touching the file.
    current_ = s.SectionCount;
    ShowSectionRecord();
  }
  UpdateCboSame();
  Txt1->setReadOnly(current_ == 1);
}

// --- Same as another section ---------------------------------------------------------------

void FrmData::ShowSimilarList(bool shown) {
  Cmd_Same->setVisible(!shown);
  CboSame->setVisible(shown);
  Lbl_Same->setVisible(shown);
}

void FrmData::Cmd_Same_Click() {
  if (current_ == 1) return;
  context_.PlayMenuSound();
  ShowSimilarList(true);
  settingSimilarIndex_ = true;
  CboSame->setCurrentIndex(std::min(lastSimilarIndex_, CboSame->count() - 1));
  settingSimilarIndex_ = false;
}

void FrmData::CboSame_Click(int index) {
  if (settingSimilarIndex_) return;
  {
    QSignalBlocker quiet(CboSame);
    CboSame->setCurrentIndex(index);
  }
  context_.PlayMenuSound();
  CopySimilarSection();
}

// The values of the chosen section (length, fittings, tees, other drops) into the boxes; the
// name and number stay. Nothing is stored until the next save.
void FrmData::CopySimilarSection() {
  StudyState& s = state();
  const int number = static_cast<int>(ParseNumber(s, CboSame->currentText().toStdString()));
  if (number == 0) return;
  lastSimilarIndex_ = CboSame->currentIndex();
  if (!HasWorkFile(s, workfile::kSections)) return;
  SectionRecord similar;
  FileStatus read = ReadSection(s, number, similar);
  if (read != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), read, workfile::kSections);
    return;
  }
  SectionTexts texts = Texts();
  PutSectionValues(s, similar, texts);
  PutTexts(texts);
  s.DataChanged = true;
}

// --- The single branch and the pump --------------------------------------------------------

bool FrmData::AskSingleBranch() {
  StudyState& s = state();
  const std::string reply =
      ShowNotice(context_.messages(), entry_text::kSingleBranchTitle,
                 JoinLines({entry_text::kSingleBranchLine, entry_text::kOneExchangerLine, "", entry_text::kIsThatSoLine}),
                 box::kYesNoCritical);
  s.SingleBranch = reply == answer::kYes;
  Txt1->setText(s.SingleBranch ? QString::fromStdString(kPumpCode) : QStringLiteral("1"));
  return s.SingleBranch;
}

void FrmData::CmdANT_Click() {
  StudyState& s = state();
  if (s.IsOpenSystem) return;
  if (current_ == 1 && !s.SingleBranch) {
    if (CountSections(s) == FileStatus::Missing) s.SectionCount = 0;
    if (s.SectionCount < 2 && AskSingleBranch()) Txt2->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The section returns to the exchanger.
  Txt1->setText(QString::fromStdString(kPumpCode));
  Txt2->setFocus(Qt::OtherFocusReason);
}

// --- End of the section entry --------------------------------------------------------------

void FrmData::Cmd_End_Click() {
  StudyState& s = state();
  const bool untouched = IsUntouchedNewSection();
  if (!untouched && !s.SingleBranch && current_ == 1 && !s.IsOpenSystem) {
    if (CountSections(s) == FileStatus::Missing) s.SectionCount = 0;
    if (s.SectionCount <= 1 && !AskSingleBranch()) return;
  }
  if (!ValidateAndSave()) return;
  EndInsertUndo();
  if (s.ReviewMode && !s.SectionDeleted && !s.InsertMode) {
    Unload();
    return;
  }
  // Nothing entered, or no unit editor to go on with: back to the main menu, the sections kept.
  const bool unitEditorShown = s.SectionCount > 0 && windows_.ShowUnitEditor();
  s.SectionDeleted = s.InsertMode = false;
  if (!unitEditorShown) Unload();
}

// --- Tees ----------------------------------------------------------------------------------

void FrmData::ApplyTeeCase(char letter) {
  std::optional<TeeCase> teeCase = FindTeeCase(letter, TeePicker::SectionForm);
  if (!teeCase) return;
  const size_t first = static_cast<size_t>(kFirstTeeBox);
  TeeTexts texts;
  for (int k = 0; k < kTeeKinds; ++k) texts[size_t(k)] = boxes_[first + k]->text().toStdString();
  if (!AddTeeCaseToTexts(state(), *teeCase, texts)) {
    ShowTooManyTees(context_.messages());
    return;
  }
  for (int k = 0; k < kTeeKinds; ++k) boxes_[first + k]->setText(QString::fromStdString(texts[size_t(k)]));
  FocusCheckValves();
}

// A case clicked in the picker leaves the picker active: the numbers typed next belong to the
// check valves, so the editor takes the keyboard back.
void FrmData::FocusCheckValves() {
  RaiseWindow(this);
  Txt15->setFocus(Qt::OtherFocusReason);
}

void FrmData::CmdNoTau_Click() {
  for (NumericLineEdit* box : {Txt11, Txt12, Txt13, Txt14}) box->setText(QStringLiteral("0"));
}

void FrmData::ShowWaitLine(bool wait) {
  TxtProgram->setVisible(!wait);
  TxtWait->setVisible(wait);
  if (wait && isVisible()) repaint();
}

void FrmData::Cmd_Tau_Click() {
  if (windows_.teePicker()) return;
  context_.PlayMenuSound();
  ShowWaitLine(true);
  windows_.ShowTeePicker();
}

void FrmData::TeePickerActivated() { ShowWaitLine(false); }

void FrmData::TeePickerClosed() {
  ShowWaitLine(false);
  CenterForm(this);
  FocusCheckValves();
}

// --- The go-to list ------------------------------------------------------------------------

void FrmData::SSCommand1_Click() {
  StudyState& s = state();
  const bool untouched = IsUntouchedNewSection();
  if (!untouched && !MakeCheckings()) {
    s.StatusCode = status::kNone;
    return;
  }
  // A new section is stored first, so that the list shows it; one left as prepared is dropped
  // when the choice is made.
  if (IsNewSection() && !untouched) {
    if (!SaveSection()) return;
    UpdateCboSame();
    GiveValuesToArray();
  }
  s.CurrentSection = current_;
  s.GoToFromData = true;
  s.GoToFromResults = false;
  windows_.registry().Show(QStringLiteral("FrmGoTo"), true);
}

// In every entry mode the section shown is stored (a change detected) and the chosen one shown.
void FrmData::PutDataOnForm(int oldSection, int newSection) {
  StudyState& s = state();
  current_ = oldSection;
  EndInsertUndo();
  if (!SaveSection()) return;
  GiveValuesToArray();
  if (newSection < 1 || newSection > s.SectionCount) return;
  current_ = newSection;
  ShowSectionRecord();
  Txt1->setReadOnly(current_ == 1);
  GiveValuesToArray();
}

// --- Sound ---------------------------------------------------------------------------------

void FrmData::ChkSoundD_Click() { state().SoundOn = ChkSoundD->isChecked(); }

void FrmData::mnuOther_Sound_Click() {
  ChkSoundD->setChecked(!ChkSoundD->isChecked());
  ChkSoundD_Click();
}

}  // namespace flumen
