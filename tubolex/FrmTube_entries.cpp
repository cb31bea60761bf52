// The pipe-kind editor: inserting with a one-step undo, deleting, appending entries, and new
// kinds with their name and material.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "common/ui/numeric_line_edit.h"
#include "common/ui/pipe_library_model.h"
#include "tubolex/FrmNewMat.h"
#include "tubolex/FrmTube.h"
#include "tubolex/tubolex_texts.h"

namespace flumen {

namespace {

const QColor kBandMode(0xFF, 0xFF, 0x00);
const QColor kBandEnded(0xC0, 0xC0, 0xC0);
const QString kNewKindCaption = QStringLiteral("Νέα Καταχώρηση Σωλήνων");
const QString kEndNewKindCaption = QStringLiteral("Τέλος των Καταχωρήσεων");
const QString kEndAppendCaption = QStringLiteral("Τέλος των Νέων Καταχωρήσεων");
using tubolex_text::kNameTheKind;
constexpr int kDeleteBeeps = 4;
constexpr int kQuestionLineWidth = 17;  // the width the delete question's second line is centred on

}  // namespace

void FrmTube::EmptyBoxes(bool withWeight) {
  showing_ = true;
  for (QLineEdit* box : {Text2, static_cast<QLineEdit*>(Text4), static_cast<QLineEdit*>(Text6), Text8,
                         static_cast<QLineEdit*>(Text10)})
    box->clear();
  if (withWeight) Text12->clear();
  showing_ = false;
}

// Whether the boxes hold an entry typed in a new kind or at the end of a kind and not yet written.
bool FrmTube::TypedEntryPending() {
  if (s_.CurrentEntry < 1) return false;
  if (s_.CurrentEntry > s_.EntryCount) {
    for (QLineEdit* box : {Text2, static_cast<QLineEdit*>(Text4), static_cast<QLineEdit*>(Text6), static_cast<QLineEdit*>(Text10)})
      if (!box->text().trimmed().isEmpty()) return true;
    return false;
  }
  return CollectTubeRecord(true).changed != 0;
}

// Before the editor leaves the entry on screen for good (exit, another kind, the end of a mode):
// the store step, or, for an entry being typed, a question whether to write it. False when the
// entry was refused and the editor stays.
bool FrmTube::SettleTypedEntry() {
  if (!InMode()) return StoreStep() != Store::Refused;
  if (!TypedEntryPending()) return true;
  const std::string question = tubolex_text::NotStoredLine(s_.CurrentEntry);
  const std::string answer = ShowNotice(context_.messages(), tubolex_text::kWarningTitle,
                                        JoinLines({question, tubolex_text::kStoreItLine}), box::kYesNoYes);
  return answer != "YES" || WriteTypedEntry();
}

// Writes the entry typed in a new kind or at the end of a kind, whole, once it is sound.
bool FrmTube::WriteTypedEntry() {
  if (s_.NewKindMode && s_.CurrentEntry == -1) CboMaterial_LostFocus();
  if (s_.CurrentEntry < 1) {
    if (s_.NewKindMode) RefuseBox(TxtKind->text().trimmed().isEmpty() ? TxtKind : nullptr, kNameTheKind);
    return false;
  }
  Collected c = CollectTubeRecord(false);
  if (s_.NewKindMode) {
    const std::string name = TxtKind->text().trimmed().toStdString();
    if (name.empty() || !FitsTubeText(name, kKindNameWidth)) {
      RefuseBox(TxtKind, kNameTheKind);
      return false;
    }
    if (name != s_.CurrentKindName) s_.KindNameChanged = true;
    s_.CurrentKindName = name;
    c.record.KindName = name;
  }
  if (RefuseEntry(c)) return false;
  // A new kind's file is never one that exists already: another number is taken if it appeared.
  if (s_.NewKindMode && !s_.NewKindWritten && std::filesystem::exists(FillingPath())) {
    s_.NewKindNumber = FirstFreePipeLibraryNumber(context_.folder());
    if (s_.NewKindNumber == 0) {
      RefuseBox(nullptr, "!! Δεν υπάρχει ελεύθερος αριθμός Αρχείου Σωλήνων (0001 έως 9999) !!");
      return false;
    }
  }
  const std::filesystem::path path = FillingPath();
  PipeKind kind;
  FileStatus status = PipeKind::Load(path, kind);
  if (status == FileStatus::Missing && s_.NewKindMode && !s_.NewKindWritten) status = FileStatus::Ok;
  if (status == FileStatus::Ok && s_.CurrentEntry > kind.count() + 1) status = FileStatus::NoSuchRecord;
  if (status == FileStatus::Ok && s_.CurrentEntry > kMaxPipeKindEntries) status = FileStatus::NoSuchRecord;
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, path.filename().string());
    return false;
  }
  // A size label repeating the last one is a size typed twice.
  if (s_.CurrentEntry > kind.count() && kind.count() > 0 &&
      TrimBlanks(kind.entry(kind.count()).NominalSize) == c.record.NominalSize) {
    RefuseBox(Text2, "Η Ονομαστική Διάμετρος < " + c.record.NominalSize + " > είναι ίδια με της τελευταίας Καταχώρησης");
    return false;
  }
  kind.Put(s_.CurrentEntry, c.record);
  if (s_.NewKindMode && s_.KindNameChanged) kind.SetFieldsOfAll(c.record, kTubeKindName);
  status = kind.Save(path);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, path.filename().string());
    return false;
  }
  s_.KindNameChanged = false;
  if (s_.NewKindMode) s_.NewKindWritten = true;
  s_.EntryCount = kind.count();
  s_.TubeBuffer = kind.entry(s_.CurrentEntry);
  TakeSnapshot(s_.TubeBuffer);
  return true;
}

void FrmTube::NewEntryNext() {
  if (!WriteTypedEntry()) return;
  ++s_.CurrentEntry;
  if (s_.CurrentEntry > s_.EntryCount) {
    EmptyBoxes(false);
    Lblaa->setText(Number(s_.CurrentEntry));
    LblTotal->setText(Number(s_.EntryCount));
    Text2->setFocus();
  } else {
    ReadEntry();
  }
  RefreshGoTo();
}

void FrmTube::NewKindMove(Move move, int target) {
  if (s_.CurrentEntry < 1) return;
  if (TypedEntryPending() && !WriteTypedEntry()) return;
  if (s_.EntryCount == 0) return;
  switch (move) {
    case Move::First: s_.CurrentEntry = 1; break;
    case Move::Previous: s_.CurrentEntry = std::max(1, std::min(s_.CurrentEntry, s_.EntryCount + 1) - 1); break;
    case Move::Last: s_.CurrentEntry = s_.EntryCount; break;
    case Move::GoTo: s_.CurrentEntry = std::clamp(target, 1, s_.EntryCount); break;
  }
  ReadEntry();
  LblTotal->setText(Number(s_.EntryCount));
  RefreshGoTo();
}

void FrmTube::CmdIns_Click() {
  if (s_.CurrentKind == 0 && !s_.NewKindMode) return;
  if (undo_) return UndoInsertion();
  if (!SettleTypedEntry()) return;
  const std::filesystem::path path = FillingPath();
  PipeKind kind;
  FileStatus status = PipeKind::Load(path, kind);
  if (status == FileStatus::Missing && s_.NewKindMode) return DoubleBeep(context_.messages());
  if (status != FileStatus::Ok) return ReportFileProblem(context_.messages(), status, path.filename().string());
  // An insertion goes before an entry of the file.
  if (s_.CurrentEntry < 1 || s_.CurrentEntry > kind.count() || kind.count() >= kMaxPipeKindEntries)
    return DoubleBeep(context_.messages());
  InsertionUndo undo{path, kind.bytes()};
  // The new entry starts as a copy of the one before it (of entry 1 when inserting before it).
  kind.InsertCopy(s_.CurrentEntry, std::max(1, s_.CurrentEntry - 1));
  status = kind.Save(path);
  if (status != FileStatus::Ok) return ReportFileProblem(context_.messages(), status, path.filename().string());
  undo_ = std::move(undo);
  s_.EntryCount = kind.count();
  s_.TubeBuffer = kind.entry(s_.CurrentEntry);
  // The store step compares with the inserted entry, so whatever the boxes show is written into it.
  TakeSnapshot(s_.TubeBuffer);
  LblTotal->setText(Number(s_.EntryCount));
  CmdIns->setText(kUndoCaption);
  EmptyBoxes(true);
  Text2->setFocus();
  DoubleBeep(context_.messages());
  RefreshGoTo();
}

void FrmTube::UndoInsertion() {
  const InsertionUndo undo = std::move(*undo_);
  undo_.reset();
  CmdIns->setText(kInsertCaption);
  const FileStatus status = WriteFileAtomically(undo.path, undo.bytes);
  if (status != FileStatus::Ok) ReportFileProblem(context_.messages(), status, undo.path.filename().string());
  ReadEntry();
  LblTotal->setText(Number(s_.EntryCount));
  RefreshGoTo();
  DoubleBeep(context_.messages());
}

void FrmTube::EndPendingInsertion() {
  if (!undo_) return;
  undo_.reset();
  CmdIns->setText(kInsertCaption);
  LblTotal->setText(Number(s_.EntryCount));
}

bool FrmTube::ConfirmDeleteRecord(int entry) {
  for (int i = 0; i < kDeleteBeeps; ++i) context_.messages().Beep();
  const QString line = QString::fromUtf8(tubolex_text::kDeleteEntryLine).arg(entry);
  const QString text = line + QLatin1Char('\r') + QString(std::abs(line.size() - kQuestionLineWidth) / 2, QLatin1Char(' ')) +
                       QString::fromUtf8(tubolex_text::kAreYouSureLine);
  return ShowNotice(context_.messages(), tubolex_text::kWarningTitle, text.toStdString(), box::kYesNoCritical) == "YES";
}

void FrmTube::CmdDel_Click() {
  if (s_.CurrentKind == 0 && !s_.NewKindMode) return;
  EndPendingInsertion();
  const std::filesystem::path path = FillingPath();
  PipeKind kind;
  FileStatus status = PipeKind::Load(path, kind);
  if (status == FileStatus::Missing && s_.NewKindMode) return DoubleBeep(context_.messages());
  if (status != FileStatus::Ok) return ReportFileProblem(context_.messages(), status, path.filename().string());
  if (s_.CurrentEntry < 1 || s_.CurrentEntry > kind.count()) return DoubleBeep(context_.messages());
  // A kind keeps at least one entry: its first entry carries its name.
  if (kind.count() == 1) {
    RefuseBox(nullptr, "Η μοναδική Καταχώρηση ενός Τύπου Σωλήνων ΔΕΝ διαγράφεται");
    return;
  }
  if (!ConfirmDeleteRecord(s_.CurrentEntry)) return;
  kind.Remove(s_.CurrentEntry);
  status = kind.Save(path);
  if (status != FileStatus::Ok) return ReportFileProblem(context_.messages(), status, path.filename().string());
  s_.EntryCount = kind.count();
  s_.CurrentEntry = std::min(s_.CurrentEntry, s_.EntryCount);
  s_.TubeBuffer = kind.entry(s_.CurrentEntry);
  ShowTubeRecord();
  LblTotal->setText(Number(s_.EntryCount));
  RefreshGoTo();
}

void FrmTube::AskAppend() {
  const std::string answer = ShowNotice(context_.messages(), tubolex_text::kNextRecordTitle,
                                        tubolex_text::kNewEntryQuestion, box::kYesNoYes);
  if (answer != "YES") {
    update();
    return;
  }
  s_.CurrentEntry = s_.EntryCount + 1;
  Lblaa->setText(Number(s_.CurrentEntry));
  EmptyBoxes(false);
  LblTotal->setText(Number(s_.EntryCount));
  s_.AppendMode = true;
  CmdNew->setText(kEndAppendCaption);
  SetBand(kBandMode);
  Text2->setFocus();
}

void FrmTube::FinishAppend() {
  s_.AppendMode = false;
  CmdNew->setText(kNewKindCaption);
  SetBand(kBandEnded);
  CboKind->show();
  TxtKind->hide();
  PipeKind kind;
  if (PipeKind::Load(FillingPath(), kind) == FileStatus::Ok && kind.count() > 0) {
    s_.CurrentEntry = kind.count();
    ReadEntry();
  }
  LblTotal->setText(Number(s_.EntryCount));
  RefreshGoTo();
  update();
}

void FrmTube::CmdNew_Click() {
  UnlockTubeFields();
  if (s_.NewKindMode) return FinishNewKind();
  if (s_.AppendMode) {
    if (SettleTypedEntry()) FinishAppend();
    return;
  }
  StartNewKind();
}

void FrmTube::StartNewKind() {
  EndPendingInsertion();
  if (!SettleTypedEntry()) return;
  // The first free number: a gap is filled and no existing kind is ever written over.
  const int number = FirstFreePipeLibraryNumber(context_.folder());
  if (number == 0) {
    RefuseBox(nullptr, "!! Δεν υπάρχει ελεύθερος αριθμός Αρχείου Σωλήνων (0001 έως 9999) !!");
    return;
  }
  Cmd_FontPlus->hide();
  Cmd_FontMinus->hide();
  ChkAutoSave->setChecked(false);
  ChkAutoSave->setEnabled(false);
  s_.AutoSave = false;
  s_.NewKindMode = true;
  s_.NewKindNumber = number;
  s_.NewKindWritten = false;
  s_.KindNameChanged = false;
  s_.CurrentKindName.clear();
  CmdNew->setText(kEndNewKindCaption);
  SetBand(kBandMode);
  CboKind->hide();
  TxtKind->clear();
  TxtKind->show();
  s_.EntryCount = 0;
  EmptyBoxes(true);
  Lblaa->clear();
  LblTotal->clear();
  CboGoTo->clear();
  s_.ShownValues = {};
  s_.CurrentEntry = -1;
  std::vector<std::string> materials;
  ReadMaterialList(context_.folder(), materials);
  CboMaterial->clear();
  for (const std::string& m : materials) CboMaterial->addItem(QString::fromStdString(m));
  CboMaterial->setCurrentIndex(materials.empty() ? -1 : 0);
  CboMaterial->show();
  TxtMaterial->hide();
  TxtKind->setFocus();
}

void FrmTube::FinishNewKind() {
  if (!SettleTypedEntry()) return;
  Cmd_FontPlus->show();
  Cmd_FontMinus->show();
  ChkAutoSave->setEnabled(true);
  s_.NewKindMode = false;
  CmdNew->setText(kNewKindCaption);
  SetBand(kBandEnded);
  CboKind->show();
  TxtKind->hide();
  CboMaterial->hide();
  TxtMaterial->show();
  const int written = s_.NewKindWritten ? s_.NewKindNumber : 0;
  s_.NewKindNumber = 0;
  s_.NewKindWritten = false;
  s_.KindNameChanged = false;
  LoadTubeKinds();
  // The new kind becomes current; without a written entry, the first kind of the list.
  if (written != 0 && ChooseKind(written)) return;
  if (kinds_->rowCount() > 0 && ChooseKind(kinds_->numberAt(0))) return;
  ClearEditor();
}

void FrmTube::TxtKind_GotFocus() { s_.CurrentKindName = TxtKind->text().trimmed().toStdString(); }

void FrmTube::TxtKind_LostFocus() {
  const std::string name = TxtKind->text().trimmed().toStdString();
  if (!s_.FieldsEditable || !s_.NewKindMode || name.empty()) return;
  if (name != s_.CurrentKindName) s_.KindNameChanged = true;
  s_.CurrentKindName = name;
  // The material list is offered while the kind's material waits; a later change of the name
  // keeps the material and the entry being typed.
  if (s_.CurrentEntry == -1) {
    CboMaterial->show();
    TxtMaterial->hide();
    CboMaterial->setFocus(Qt::TabFocusReason);
  }
}

void FrmTube::CboMaterial_Click() {
  if (TxtKind->text().trimmed().isEmpty()) {
    ShowNotice(context_.messages(), tubolex_text::kShortWarningTitle, kNameTheKind, box::kOkCritical);
    TxtKind->setFocus();
  }
}

void FrmTube::CboMaterial_LostFocus() {
  if (!s_.FieldsEditable || !s_.NewKindMode || s_.CurrentEntry != -1) return;
  if (TxtKind->text().trimmed().isEmpty()) return;
  if (CboMaterial->currentText().trimmed().isEmpty()) {
    CboMaterial->setFocus(Qt::TabFocusReason);
    return;
  }
  AcceptNewKindMaterial(CboMaterial->currentText());
}

// A new kind's material, in plain capitals as the material dialog writes it, joins the material
// list when the list does not hold it yet.
bool FrmTube::AcceptNewKindMaterial(const QString& typed) {
  const QString material = FrmNewMat::PlainCapitals(typed);
  if (!FitsTubeText(material.toStdString(), kMaterialNameWidth)) {
    RefuseBox(nullptr, "ΔΕΝ ΓΙΝΕΤΑΙ ΑΠΟΔΕΚΤΟ ΤΟ ΝΕΟ ΥΛΙΚΟ");
    return false;
  }
  bool added = false;
  const FileStatus status = AddMaterial(context_.folder(), material.toStdString(), added);
  if (status != FileStatus::Ok) ReportFileProblem(context_.messages(), status, kMaterialListName);
  // The entry number first: hiding the list moves the focus, which must not accept it twice.
  s_.CurrentEntry = 1;
  CboMaterial->hide();
  TxtMaterial->setText(material);
  TxtMaterial->show();
  Lblaa->setText(Number(1));
  LblTotal->setText(Number(s_.EntryCount));
  return true;
}

}  // namespace flumen
