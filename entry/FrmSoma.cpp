// The terminal-unit editor of a closed system.
#include "entry/FrmSoma.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/entry_limits.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/record_codec.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/spread_grid.h"
#include "common/unit_entry.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "engine/flow_distribution.h"
#include "engine/workspace.h"
#include "entry/entry_texts.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {

const QString kHintNumber = QStringLiteral("... Δώσε τον α/α του Τμήματος, που περιλαμβάνει Εναλλάκτη (Σώμα) ...");
const QString kHintFlow = QStringLiteral("... Δώσε την Παροχή του Υγρού στον συγκεκριμένο Εναλλάκτη (Σώμα) ...");
const QString kHintDrop =
    QStringLiteral("... Δώσε την Πτώση Πίεσης (για την εν λόγω Παροχή), στον Εναλλάκτη (Σώμα) ...");

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A remembered value F12 copies: set when above 0, absent when there is none.
enum class Remembered { Set, Absent, Other };
Remembered Judge(const std::optional<float>& value) {
  if (!value) return Remembered::Absent;
  return *value > 0 ? Remembered::Set : Remembered::Other;
}

}  // namespace

FrmSoma::FrmSoma(EntryWindows& windows)
    : UnitEditorForm(windows, QStringLiteral("FrmSoma"), QStringLiteral("Στοιχεία Σωμάτων Δικτύου (ΚΛΕΙΣΤΟ ΚΥΚΛΩΜΑ)"),
                     {"mnuActs_Next", QStringLiteral("Επόμενο Τμήμα-Σώμα")},
                     {"mnuActs_End", QStringLiteral("Τέλος Καταχωρήσεων")}) {
  BuildControls();
}

void FrmSoma::BuildControls() {
  ControlBuilder make(this);
  const StudyState& s = context_.state;
  Text1 = make.Number("Text1", s, NumericLineEdit::DigitsOnly);
  Text2 = CaptionBox(QStringLiteral("Text2"), QString(), this);
  Text3 = make.Number("Text3", s, NumericLineEdit::DecimalChar);
  Text4 = make.Number("Text4", s, NumericLineEdit::DecimalChar);
  Text3->setMaximum(kMaxUnitFlow);
  Text4->setMaximum(kMaxDrop);
  Label1 = Heading("Label1", QStringLiteral("α/α\nΤμήματος"));
  Label2 = Heading("Label2", QStringLiteral("Ονομασία\nΤμήματος"));
  Label3 = Heading("Label3", QStringLiteral("Παροχή Υγρού\nσε [Lit/h]"));
  Label4 = Heading("Label4", QStringLiteral("Πτώση Πίεσης\nσε [mm w.g.]"));
  SSCmdNext = make.Button("SSCmdNext", QStringLiteral("Επόμενο Τμήμα-Σώμα"));
  SSCmdBack = make.Button("SSCmdBack", QStringLiteral("Τέλος Καταχωρήσεων"));
  Label5 = make.Label("Label5", QStringLiteral("ΣΥΝΟΛΟ ΣΩΜΑΤΩΝ"));
  LayOutForm({{Label1, Text1}, {Label2, Text2}, {Label3, Text3}, {Label4, Text4}}, SSCmdNext, SSCmdBack, Label5,
             QStringLiteral("Λίστα Χαρακτηριστικών, για Τμήματα-Σώματα"), {10, 17, 17, 20});

  // Enter: from the number to the flow (the name is shown only), to the drop, to Next.
  Text1->setNextField(Text3);
  Text3->setNextField(Text4);
  Text4->setNextField(SSCmdNext);
  setTabOrder(Text1, Text3);
  setTabOrder(Text3, Text4);
  setTabOrder(Text4, SSCmdNext);
  setTabOrder(SSCmdNext, SSCmdBack);

  connect(SSCmdNext, &QPushButton::clicked, this, &FrmSoma::SSCmdNext_Click);
  connect(mnuActs_Next, &QAction::triggered, this, &FrmSoma::SSCmdNext_Click);
  connect(SSCmdBack, &QPushButton::clicked, this, &FrmSoma::SSCmdBack_Click);
  connect(mnuActs_Last, &QAction::triggered, this, &FrmSoma::SSCmdBack_Click);
  connect(Text1, &NumericLineEdit::focusEntered, this, [this] { ShowHint(kHintNumber); });
  connect(Text3, &NumericLineEdit::focusEntered, this, [this] { ShowHint(kHintFlow); });
  connect(Text4, &NumericLineEdit::focusEntered, this, [this] {
    if (!state().NewValuesDialogOpen) ShowHint(kHintDrop);
  });
  connect(Text1, &NumericLineEdit::focusLeft, this, &FrmSoma::Text1_LostFocus);
  connect(Text3, &NumericLineEdit::focusLeft, this, [this] { ValueBoxLeft(Text3); });
  connect(Text4, &NumericLineEdit::focusLeft, this, [this] { ValueBoxLeft(Text4); });
}

// --- Load ----------------------------------------------------------------------------------

void FrmSoma::Form_Load() {
  StudyState& s = state();
  TakeEntryMode();
  s.UnitEntryCount = 0;
  int count = 0;
  FileStatus counted = CountUnits(s, count);
  if (counted != FileStatus::Ok && counted != FileStatus::Missing)
    ReportFileProblem(context_.messages(), counted, workfile::kUnits);
  SectionRecord first;
  const bool hasFirst = counted == FileStatus::Ok && count > 0 && ReadUnit(s, 1, first) == FileStatus::Ok;
  if (counted == FileStatus::Ok) {
    s.CurrentSection = 1;
    s.UnitCount = count;
  }
  if (hasFirst) ShowUnit(first);
  if (!Reviewing()) {
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(Text1), Text2, static_cast<QLineEdit*>(Text3), static_cast<QLineEdit*>(Text4)})
      box->clear();
    LblTotal->clear();
  } else {
    // The pass starts from the units there are; a copy that cannot be made is made by the stores.
    StartUnitsWorkingCopy(s);
    LblTotal->setText(Q(NumberToText(s, counted == FileStatus::Ok ? count : 0)));
  }
  LblCurrent->clear();
  PrepareList(s.UnitCount);
  s.RememberedFlowCL.reset();
  s.RememberedDropCL.reset();

  windows_.frame().HideMainMenu();
  adjustSize();
  CenterForm(this);
  Text1->setFocus(Qt::OtherFocusReason);
}

void FrmSoma::ShowUnit(const SectionRecord& unit) {
  StudyState& s = state();
  Text1->setText(Q(NumberToText(s, static_cast<int>(unit.RecordNumber))));
  Text2->setText(Q(StoredSectionName(unit.Name)));
  Text3->setText(Q(NumberToText(s, unit.WaterFlow)));
  Text4->setText(Q(NumberToText(s, unit.SomaDrop)));
}

// --- Boxes ---------------------------------------------------------------------------------

std::optional<int> FrmSoma::SectionNumberOf(double number) {
  StudyState& s = state();
  // Counted before the number is converted: a long number never reaches a 16-bit field.
  if (CountSections(s) == FileStatus::Missing) s.SectionCount = 0;
  if (number < 1 || number > s.SectionCount) return std::nullopt;
  return static_cast<int>(std::lround(number));
}

void FrmSoma::RefuseSectionNumber() {
  context_.Message(msg::kSectionLimit);
  Text1->clear();
  Text2->clear();
  Steer(Text1);
}

// Leaving the number box: a typed zero keeps the focus; a number beyond the sections is
// refused (message 400); a section's number shows its name.
void FrmSoma::Text1_LostFocus() {
  StudyState& s = state();
  if (s.NewValuesDialogOpen || unloading() || steering_) return;
  // The refusal waits until the focus has arrived where it was going.
  QTimer::singleShot(0, this, [this] {
    if (unloading() || !isEnabled() || state().NewValuesDialogOpen) return;
    StudyState& s = state();
    // An empty box holds no entry to correct: Tab and Shift+Tab leave it (Next still asks for one).
    if (Text1->text().trimmed().isEmpty()) return;
    const double number = ParseNumber(s, Text1->text().toStdString());
    if (std::lround(number) == 0) {
      Steer(Text1);
      return;
    }
    std::optional<int> section = SectionNumberOf(number);
    if (!section) {
      RefuseSectionNumber();
      return;
    }
    SectionRecord record;
    if (ReadSection(s, *section, record) == FileStatus::Ok) Text2->setText(Q(StoredSectionName(record.Name)));
  });
}

// Leaving the flow or drop box: outside review a value of 0 keeps the focus. A value typed
// changes nothing until Next stores it.
void FrmSoma::ValueBoxLeft(NumericLineEdit* box) {
  StudyState& s = state();
  if (s.NewValuesDialogOpen || unloading() || steering_) return;
  const float value = static_cast<float>(ParseNumber(s, box->text().toStdString()));
  if (!reviewMode() && value == 0) FocusLater(box);
}

void FrmSoma::CtrlEndPressed() {
  for (QLineEdit* box :
       {static_cast<QLineEdit*>(Text1), Text2, static_cast<QLineEdit*>(Text3), static_cast<QLineEdit*>(Text4)})
    if (box->text().trimmed().isEmpty()) return;
  SSCmdNext_Click();
}

void FrmSoma::Steer(QWidget* box) {
  steering_ = true;
  box->setFocus(Qt::OtherFocusReason);
  steering_ = false;
}

void FrmSoma::mouseDoubleClickEvent(QMouseEvent*) { windows_.ShowVersionBox(); }

// --- Next ----------------------------------------------------------------------------------

void FrmSoma::SSCmdNext_Click() {
  StudyState& s = state();
  if (unloading() || !SSCmdNext->isEnabled()) return;
  const double number = ParseNumber(s, Text1->text().toStdString());
  const float flow = static_cast<float>(ParseNumber(s, Text3->text().toStdString()));
  const float drop = static_cast<float>(ParseNumber(s, Text4->text().toStdString()));
  // The empty boxes refuse without a message, in the order of the pass's stage.
  const bool zeroNumber = std::lround(number) == 0;
  struct Refusal {
    bool refused;
    QWidget* box;
  };
  const Refusal checks[3] = {{zeroNumber, Text1}, {flow == 0, Text3}, {drop == 0, Text4}};
  const int order[2][3] = {{0, 1, 2}, {1, 0, 2}};
  for (int k : order[s.UnitEntryStarted ? 1 : 0]) {
    if (checks[k].refused) {
      Steer(checks[k].box);
      return;
    }
  }
  std::optional<int> section = SectionNumberOf(number);
  if (!section) {
    RefuseSectionNumber();
    return;
  }
  context_.PlayMenuSound();

  // A section takes one unit in a pass; in review the units not reached yet count too, as End
  // keeps them.
  std::vector<SectionRecord> kept;
  if (reviewMode()) ReadEnteredUnits(s, kept);
  bool taken = false;
  if (s.UnitEntryCount > 0 && HasWorkFile(s, workfile::kUnits)) {
    for (int k = 0; k < s.UnitEntryCount && k < static_cast<int>(s.UnitEntryMarks.size()); ++k)
      taken = taken || s.UnitEntryMarks[k] == *section;
  }
  for (size_t k = s.UnitEntryCount + 1; k < kept.size(); ++k) taken = taken || kept[k].RecordNumber == *section;
  if (taken) {
    context_.Message(msg::kNumberTaken);
    Steer(Text1);
    s.StatusCode = status::kNone;
    return;
  }

  SectionRecord sectionRecord;
  FileStatus read = ReadSection(s, *section, sectionRecord);
  if (read != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), read, workfile::kSections);
    return;
  }
  int before = 0;  // units in the unit file before this store
  const bool unitFileExisted = CountUnits(s, before) != FileStatus::Missing;
  if (!unitFileExisted) before = 0;
  const int at = s.UnitEntryCount + 1;
  // The unit record: its section's record with the unit's values.
  SectionRecord unit = sectionRecord;
  unit.RecordNumber = static_cast<int16_t>(*section);
  unit.WaterFlow = flow;
  unit.SomaDrop = drop;
  unit.HeightDiff = 0;  // the unit file holds a unit's own flow as its flow
  const bool restartCopy = at == 1 && !reviewMode();
  FileStatus stored = StoreEnteredUnit(s, at, unit, restartCopy);
  if (stored != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), stored, workfile::kUnits);
    return;
  }
  s.UnitEntryCount = at;
  s.UnitEntryMarks.resize(at);
  s.UnitEntryMarks[at - 1] = *section;
  if (at == 1 && unitFileExisted) s.DataChanged = true;
  s.UnitEntryStarted = true;
  s.SectionRec = unit;

  AddListRow({QStringLiteral("α/α : ") + Q(NumberToText(s, *section)),
              QStringLiteral("Ονομασία : ") + Q(StoredSectionName(unit.Name)),
              QStringLiteral("Παροχή : ") + Q(TrimBlanks(FormatNumber(s, flow, 1))),
              QStringLiteral("Πτώση Πίεσης : ") + Q(TrimBlanks(FormatNumber(s, drop, 1)))});
  LblCurrent->setText(Q(NumberToText(s, at)));

  if (at <= before) {
    // An existing unit was overwritten: its section takes its values at once.
    if (PutUnitValuesIntoSection(s, *section, flow, drop) != FileStatus::Ok)
      ReportWriteProblem(context_.messages(), FileStatus::WriteFailed, s.WorkFile(workfile::kSections));
    Text1->setText(Q(NumberToText(s, *section)));
    Text2->setText(Q(StoredSectionName(unit.Name)));
    if (Reviewing()) {
      SectionRecord next;
      if (at < before && ReadUnit(s, at + 1, next) == FileStatus::Ok) {
        ShowUnit(next);
      } else {
        for (QLineEdit* box :
             {static_cast<QLineEdit*>(Text1), Text2, static_cast<QLineEdit*>(Text3), static_cast<QLineEdit*>(Text4)})
          box->clear();
      }
    }
  } else {
    // Appended: the values just stored stand as proposals for the next unit.
    Text1->clear();
    Text2->clear();
    Text3->setText(Q(NumberToText(s, flow)));
    Text4->setText(Q(NumberToText(s, drop)));
  }
  Steer(Text1);
}

// --- End of entries ------------------------------------------------------------------------

void FrmSoma::SSCmdBack_Click() {
  StudyState& s = state();
  if (unloading()) return;
  if (!s.UnitEntryStarted) {
    // Nothing stored in this pass: End has no units to make the study's, and says so.
    ShowNotice(context_.messages(), entry_text::kWarningTitle,
               JoinLines({entry_text::kNothingStoredLine, entry_text::kStoreWithNextLine}), box::kOkExclamation);
    Steer(Text1);
    return;
  }
  context_.PlayMenuSound();
  s.UnitEntryStarted = false;
  ShowWaitLine(true);
  SSCmdNext->setEnabled(false);
  TxtHelp->clear();
  s.PumpFlow = 0;
  const bool reviewing = s.ReviewMode;

  std::vector<SectionRecord> entered;
  FileStatus read = ReadEnteredUnits(s, entered);
  if (read != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), read, workfile::kUnitsScratch);
    EndStopped();
    return;
  }
  CalcWorkspace workspace;
  if (!LoadWorkspace(s, context_.messages(), workspace, workspace_part::kSections | workspace_part::kUnits)) {
    EndStopped();
    return;
  }
  s.StatusCode = status::kNone;
  if (!TakeEnteredTerminalUnits(s, context_.messages(), workspace, entered)) {
    // The units entered stay in the unit file; the sections keep the flows they had.
    workspace.sectionsChanged = false;
    SaveWorkspace(s, context_.messages(), workspace);
    EndStopped();
    return;
  }
  EndUnitPass(s);
  const bool nodeFindings = s.StatusCode == status::kRefused;
  s.StatusCode = status::kNone;
  if (!SaveWorkspace(s, context_.messages(), workspace)) {
    EndStopped();
    return;
  }
  RemoveUnitsWorkingCopy(s);

  if (!reviewing) windows_.UnloadSectionForms();
  // The present-and-correct mode is the section editor's while it stays open: cleared under it,
  // its next End would take the study for a new entry and open an empty unit editor.
  const bool sectionEditorStays = reviewing && windows_.dataForm();
  Unload();
  if (!sectionEditorStays) s.ReviewMode = false;
  s.UnitsRecheckNeeded = false;
  if (nodeFindings) windows_.registry().Show(QStringLiteral("FrmError"));
}

// End stopped short: the units entered are kept (the unit file and its working copy), the
// calculation waits until the units are gone through again, and End may be pressed again;
// the section editor, when open, takes input so that a missing branch can be entered.
void FrmSoma::EndStopped() {
  StudyState& s = state();
  s.StatusCode = status::kNone;
  s.UnitsRecheckNeeded = true;
  s.UnitEntryStarted = true;
  HideMainMenuWait();
  ShowWaitLine(false);
  SSCmdNext->setEnabled(true);
  windows_.UnitEditorClosed();
}

// --- Remembered values ---------------------------------------------------------------------

void FrmSoma::CopyCLValues() {
  StudyState& s = state();
  const Remembered flow = Judge(s.RememberedFlowCL);
  const Remembered drop = Judge(s.RememberedDropCL);
  if (flow == Remembered::Other || drop == Remembered::Other) return;
  if (flow == Remembered::Absent && drop == Remembered::Absent) return;
  if (flow == Remembered::Set) Text3->setText(Q(NumberToText(s, *s.RememberedFlowCL)));
  if (drop == Remembered::Set) Text4->setText(Q(NumberToText(s, *s.RememberedDropCL)));
  QWidget* focused = focusWidget();
  if (focused == Text1)
    TabForward(2);
  else if (focused == Text3)
    TabForward(1);
}

int FrmSoma::PipeTempoVar() {
  StudyState& s = state();
  SectionRecord a = s.SectionRec;
  SectionRecord b = s.SectionRec2;
  // The bore compares by magnitude: a size set by hand is the same size.
  a.InDiameter = std::fabs(a.InDiameter);
  b.InDiameter = std::fabs(b.InDiameter);
  if (EncodeRecord(a) != EncodeRecord(b)) s.StatusCode = status::kRefused;
  const int result = s.StatusCode;
  s.StatusCode = status::kNone;
  return result;
}

}  // namespace flumen
