// The outlet editor of an open system.
#include "entry/FrmYpodo.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/app_context.h"
#include "common/entry_limits.h"
#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/spread_grid.h"
#include "common/unit_entry.h"
#include "common/work_files.h"
#include "engine/flow_distribution.h"
#include "engine/workspace.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {

// Walks through the outlets of an open system one by one, taking flow, flow pressure and height
// for each, and finally hands them to the sections. Form_Load rebuilds the outlet file and shows
// the first outlet; SSCmdNext_Click stores the current one and moves on until the last is passed
// and EnterEndState leaves Back as the way out. SSCmdBack_Click then loads, distributes and saves.
// Throughout, current_ is the position in the outlet file, counted from 1, and outlet_ is the
// record at that position as last read or stored.
constexpr int kPressureDecimals = 3;  // "#,##0.0##"
const QString kHintFlow =
    QStringLiteral("... Δώσε την Παροχή του Υγρού στον συγκεκριμένο Υδραυλικό Υποδοχέα ή Ακροστόμιο ...");
const QString kHintPressure =
    QStringLiteral("... Δώσε την απαραίτητη Πίεση Ροής για την λειτουργία του Υποδοχέα ή Ακροστομίου ...");
const QString kHintHeight =
    QStringLiteral("... Δώσε την Υψομετρική Διαφορά, μεταξύ του Υποδοχέα (ή Ακροστομίου) και της Αντλίας ...");

QString Q(const std::string& text) { return QString::fromStdString(text); }

// "#,##0.0##": one to three decimals.
std::string PressureText(const LocaleSeparators& separators, double value) {
  std::string text = FormatNumber(separators, value, kPressureDecimals);
  // At most two zeros go, so one decimal is left: 1.500 becomes 1.5 and 2.000 becomes 2.0, while
  // 1.250 loses only one zero and becomes 1.25.
  for (int k = 1; k < kPressureDecimals && !text.empty() && text.back() == '0'; ++k) text.pop_back();
  return text;
}

void Outline(QFrame* shape, bool shown) { shape->setFrameShape(shown ? QFrame::Box : QFrame::NoFrame); }

}  // namespace

FrmYpodo::FrmYpodo(EntryWindows& windows)
    : UnitEditorForm(windows, QStringLiteral("FrmYpodo"),
                     QStringLiteral("Στοιχεία Υποδοχέων Δικτύου (ΑΝΟΙΚΤΟ ΚΥΚΛΩΜΑ)"),
                     {"mnuActs_Next", QStringLiteral("Επόμενο")}, {"mnuActs_Back", QStringLiteral("Επιστροφή")}) {
  BuildControls();
}

void FrmYpodo::BuildControls() {
  ControlBuilder make(this);
  const StudyState& s = context_.state;
  Text1 = CaptionBox(QStringLiteral("Text1"), QString(), this);
  Text2 = CaptionBox(QStringLiteral("Text2"), QString(), this);
  Text3 = make.Number("Text3", s, NumericLineEdit::DecimalChar);
  Text4 = make.Number("Text4", s, NumericLineEdit::DecimalChar);
  // A height is measured from the pump: an outlet may lie below it.
  Text5 = make.Number("Text5", s, NumericLineEdit::DecimalChar | NumericLineEdit::MinusSign);
  // The upper limits come from the shared entry limits. Flow and pressure set no lower limit here;
  // their boxes are built without the minus sign.
  Text3->setMaximum(kMaxUnitFlow);
  Text4->setMaximum(kMaxFlowPressure);
  Text5->setMinimum(-kMaxOutletHeight);
  Text5->setMaximum(kMaxOutletHeight);
  Label1 = Heading("Label1", QStringLiteral("α/α\nΤμήματος"));
  Label3 = Heading("Label3", QStringLiteral("Ονομασία\nΤμήματος"));
  Label4 = Heading("Label4", QStringLiteral("Παροχή Υγρού\nσε [Lit/h]"));
  Label5 = Heading("Label5", QStringLiteral("Πίεση Ροής\nσε [m  w.g.]"));
  Label7 = Heading("Label7", QStringLiteral("Υψομετρική\nΔιαφορά, [m]"));
  // The frame pointer is taken by reference because the lambda fills the member itself. Adding the
  // button to the inner layout makes it a child of the frame, and the margin of 3 leaves room for
  // the line of width 2.
  auto framed = [this](QFrame*& shape, const char* name, QPushButton* button) {
    shape = new QFrame(this);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setLineWidth(2);
    auto* inside = new QHBoxLayout(shape);
    inside->setContentsMargins(3, 3, 3, 3);
    inside->addWidget(button);
  };
  SSCmdNext = make.Button("SSCmdNext", QStringLiteral("Επόμενο"));
  SSCmdBack = make.Button("SSCmdBack", QStringLiteral("Επιστροφή"));
  framed(ShapeNEXT, "ShapeNEXT", SSCmdNext);
  framed(ShapeBACK, "ShapeBACK", SSCmdBack);
  Label2 = make.Label("Label2", QStringLiteral("ΣΥΝΟΛΟ ΥΠΟΔΟΧΕΩΝ"));
  LayOutForm({{Label1, Text1}, {Label3, Text2}, {Label4, Text3}, {Label5, Text4}, {Label7, Text5}}, ShapeNEXT,
             ShapeBACK, Label2, QStringLiteral("Λίστα Χαρακτηριστικών, για Τμήματα-Υποδοχείς ή Ακροστόμια"),
             {8, 17, 14, 15, 30});

  // Enter moves on as Tab does: "252 Enter 5" puts 5 in the flow pressure.
  setTabOrder(Text3, Text4);
  setTabOrder(Text4, Text5);
  setTabOrder(Text5, SSCmdNext);
  setTabOrder(SSCmdNext, SSCmdBack);

  connect(SSCmdNext, &QPushButton::clicked, this, &FrmYpodo::SSCmdNext_Click);
  connect(mnuActs_Next, &QAction::triggered, this, &FrmYpodo::SSCmdNext_Click);
  connect(SSCmdBack, &QPushButton::clicked, this, &FrmYpodo::SSCmdBack_Click);
  // The menu's Back is never disabled: it closes the editor at any time.
  connect(mnuActs_Last, &QAction::triggered, this, &FrmYpodo::SSCmdBack_Click);
  // A value typed changes nothing until Next stores it.
  for (const auto& [box, hint] : {std::pair{Text3, kHintFlow}, {Text4, kHintPressure}, {Text5, kHintHeight}})
    connect(box, &NumericLineEdit::focusEntered, this, [this, hint = hint] { ShowHint(hint); });
}

// --- Load ----------------------------------------------------------------------------------

bool FrmYpodo::FindYpodo() {
  StudyState& s = state();
  FileStatus status = RebuildOutletFile(s);
  // A missing file counts as success, as there may be no outlets to write; any other failure is
  // reported here, so the caller needs no message of its own.
  if (status == FileStatus::Ok || status == FileStatus::Missing) return true;
  ReportFileProblem(context_.messages(), status, workfile::kUnits);
  return false;
}

void FrmYpodo::Form_Load() {
  StudyState& s = state();
  // The entry mode is taken first, since Reviewing() decides below what the boxes and the total
  // show.
  TakeEntryMode();
  // The outlet file is made again from the sections: outlets of a pass broken off are gone, and
  // this pass starts with none stored.
  if (FindYpodo()) EndUnitPass(s);
  SSCmdBack->setEnabled(false);
  int count = 0;
  // The count is read after the rebuild, so it matches the new file. A count that fails is treated
  // as no outlets, which leads to the end state instead of a walk over records that can't be read.
  FileStatus counted = CountUnits(s, count);
  if (counted != FileStatus::Ok) count = 0;
  current_ = 1;
  if (count > 0 && ReadUnit(s, 1, outlet_) == FileStatus::Ok) {
    s.CurrentSection = 1;
    ShowOutlet(outlet_, Reviewing());
  }
  // New entry keeps the number and name of the first outlet on show but starts with empty value
  // boxes and no total; review shows the stored values and the count.
  if (!Reviewing()) {
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(Text3), static_cast<QLineEdit*>(Text4), static_cast<QLineEdit*>(Text5)})
      box->clear();
    LblTotal->clear();
  } else {
    LblTotal->setText(Q(NumberToText(s, count)));
  }
  LblCurrent->clear();
  PrepareList(s.UnitCount);
  // Values remembered in an earlier pass are dropped, so CopyOPValues has nothing to copy until
  // new ones are remembered.
  s.RememberedFlowOP.reset();
  s.RememberedFlowPressureOP.reset();
  s.RememberedHeightOP.reset();
  // This sets the look of a walk in progress, with Next as the default button and outlined. It has
  // to come before the test for no outlets, because EnterEndState turns the same settings round.
  SSCmdNext->setDefault(true);
  SSCmdBack->setDefault(false);
  Outline(ShapeNEXT, true);
  Outline(ShapeBACK, false);
  // Without an outlet there is nothing to walk: no record to store, Back is the way on.
  if (count == 0) EnterEndState();

  windows_.frame().HideMainMenu();
  adjustSize();
  CenterForm(this);
  (endState_ ? static_cast<QWidget*>(SSCmdBack) : Text3)->setFocus(Qt::OtherFocusReason);
}

void FrmYpodo::ShowOutlet(const SectionRecord& outlet, bool values) {
  StudyState& s = state();
  Text1->setText(Q(NumberToText(s, static_cast<int>(outlet.RecordNumber))));
  Text2->setText(Q(StoredSectionName(outlet.Name)));
  // With values false the three value boxes stay as they stand, so in new entry the figures typed
  // for one outlet are still there for the next, under the new number and name.
  if (!values) return;
  Text3->setText(Q(NumberToText(s, outlet.WaterFlow)));
  Text4->setText(Q(NumberToText(s, outlet.SomaDrop)));
  Text5->setText(Q(NumberToText(s, outlet.HeightDiff)));
}

void FrmYpodo::EnterEndState() {
  // The flag makes SSCmdNext_Click return at once. Nothing in these methods clears it again, so
  // the state lasts until the form is left.
  endState_ = true;
  SSCmdNext->setEnabled(false);
  SSCmdNext->setDefault(false);
  SSCmdBack->setEnabled(true);
  SSCmdBack->setDefault(true);
  Outline(ShapeNEXT, false);
  Outline(ShapeBACK, true);
  // The boxes are emptied because no current outlet is left for them to describe; the stored
  // values remain in the list and the outlet file.
  for (QLineEdit* box :
       {Text1, Text2, static_cast<QLineEdit*>(Text3), static_cast<QLineEdit*>(Text4), static_cast<QLineEdit*>(Text5)})
    box->clear();
}

// --- Next ----------------------------------------------------------------------------------

void FrmYpodo::SSCmdNext_Click() {
  StudyState& s = state();
  // The Next item of the menu calls this slot directly, so the disabled state of the button has to
  // be tested here too.
  if (unloading() || endState_ || !SSCmdNext->isEnabled()) return;
  const float flow = static_cast<float>(ParseNumber(s, Text3->text().toStdString()));
  const float pressure = static_cast<float>(ParseNumber(s, Text4->text().toStdString()));
  const float height = static_cast<float>(ParseNumber(s, Text5->text().toStdString()));
  // A flow or a pressure of 0 is refused without a message: the focus goes back to the box and
  // nothing is stored. The height isn't tested, since 0 means level with the pump.
  if (flow == 0) {
    Text3->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (pressure == 0) {
    Text4->setFocus(Qt::OtherFocusReason);
    return;
  }
  context_.PlayMenuSound();

  int count = 0;
  // A failed count becomes 0, so once this outlet is stored the walk ends, as every position is
  // beyond it.
  if (CountUnits(s, count) != FileStatus::Ok) count = 0;
  // The copy starts from the record as read, which keeps the fields the form doesn't show, such as
  // the record number. It replaces outlet_ only after the write succeeds.
  SectionRecord outlet = outlet_;
  outlet.Name = StoredSectionName(Text2->text().toStdString());
  outlet.WaterFlow = flow;
  outlet.SomaDrop = pressure;
  outlet.HeightDiff = height;
  FileStatus written = WriteUnit(s, current_, outlet);
  // On a failed write the boxes, current_ and the list are unchanged, so pressing Next again tries
  // the same outlet.
  if (written != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), written, workfile::kUnits);
    return;
  }
  outlet_ = outlet;
  // The outlet file now differs from the sections' flows until Back takes it over: leaving the
  // study counts it as an edit of this window.
  s.UnitEntryStarted = true;
  // The row carries the record number of the outlet, while LblCurrent below shows its position in
  // the walk; the two can differ.
  AddListRow({QStringLiteral("α/α : ") + Q(NumberToText(s, static_cast<int>(outlet.RecordNumber))),
              QStringLiteral("Ονομασία : ") + Q(StoredSectionName(outlet.Name)),
              QStringLiteral("Παροχή : ") + Q(TrimBlanks(FormatNumber(s, flow, 1))),
              QStringLiteral("Πίεση Ροής : ") + Q(TrimBlanks(PressureText(s, pressure))),
              QStringLiteral("Υψος από Αντλία : ") + Q(TrimBlanks(FormatNumber(s, height, 1)))});
  LblCurrent->setText(Q(NumberToText(s, current_)));
  ++current_;
  // With 3 outlets, storing the third raises current_ to 4, which is above 3 and ends the walk;
  // after the second it is 3 and the walk goes on.
  if (current_ > count) {
    EnterEndState();
    SSCmdBack->setFocus(Qt::OtherFocusReason);
    return;
  }
  SectionRecord next;
  if (ReadUnit(s, current_, next) == FileStatus::Ok) {
    // The record read becomes the base of the next store, so it has to be replaced together with
    // what is shown.
    outlet_ = next;
    s.CurrentSection = current_;
    // New entry offers the values of one outlet for the next.
    ShowOutlet(next, Reviewing());
  }
  Text3->setFocus(Qt::OtherFocusReason);
}

// --- Back ----------------------------------------------------------------------------------

void FrmYpodo::SSCmdBack_Click() {
  StudyState& s = state();
  if (unloading()) return;
  ShowWaitLine(true);
  // The state is kept for the failure path: Next comes back enabled after a Back chosen from the
  // menu midway, but stays disabled once the walk has ended.
  const bool nextWasEnabled = SSCmdNext->isEnabled();
  SSCmdNext->setEnabled(false);
  TxtHelp->clear();
  s.PumpFlow = 0;
  CalcWorkspace workspace;
  // Both parts are needed, as the outlets are read from the units and their flows go into the
  // sections. Load, take over and save form a chain in which a failed step stops the ones after
  // it.
  bool done = LoadWorkspace(s, context_.messages(), workspace, workspace_part::kSections | workspace_part::kUnits);
  if (done && !TakeEnteredOutlets(s, context_.messages(), workspace)) {
    // The outlets stored stay in the outlet file; the sections keep the flows they had.
    done = false;
  } else if (done) {
    s.ReviewMode = false;  // the outlets went over to the sections
  }
  if (done) {
    done = SaveWorkspace(s, context_.messages(), workspace);
    // The pass is ended only after the save succeeds; ending it earlier would give up the pass
    // while the sections on file still had their old flows.
    if (done) EndUnitPass(s);
  }
  // The status code is cleared on success and on failure alike.
  s.StatusCode = status::kNone;
  if (!done) {
    // On failure the recheck flag is set, the wait displays are taken down and Next gets its
    // former state. The method returns before Unload, so the outlets entered can be taken over by
    // another Back.
    s.UnitsRecheckNeeded = true;
    HideMainMenuWait();
    ShowWaitLine(false);
    SSCmdNext->setEnabled(nextWasEnabled);
    windows_.UnitEditorClosed();
    return;
  }
  // The section forms are closed first and this editor last, when nothing more is left to do with
  // it.
  windows_.UnloadSectionForms();
  Unload();
}

// --- Remembered values ---------------------------------------------------------------------

void FrmYpodo::CopyOPValues() {
  StudyState& s = state();
  // A flow or flow pressure counts when above 0; a height of 0 or below the pump is a height.
  struct Value {
    // The reference reads the optional in the study state directly; that works because the table
    // lives only for this call.
    const std::optional<float>& remembered;
    NumericLineEdit* box;
    bool anyValue;
  };
  const Value values[] = {{s.RememberedFlowOP, Text3, false},
                          {s.RememberedFlowPressureOP, Text4, false},
                          {s.RememberedHeightOP, Text5, true}};
  bool any = false;
  for (const Value& v : values) {
    // One unusable value cancels the whole copy. With a flow of 252, a pressure of 0 and a height
    // of 4, the pressure ends the call and the flow isn't copied either, since the boxes are
    // filled only in the second loop.
    if (v.remembered && !v.anyValue && *v.remembered <= 0) return;
    any = any || v.remembered.has_value();
  }
  // With nothing remembered, neither the boxes nor the focus change.
  if (!any) return;
  for (const Value& v : values)
    if (v.remembered) v.box->setText(Q(NumberToText(s, *v.remembered)));
  // The focus goes to the height box by the tab order set in BuildControls: two steps from the
  // flow, one from the pressure. From any other control it stays where it is.
  QWidget* focused = focusWidget();
  if (focused == Text3)
    TabForward(2);
  else if (focused == Text4)
    TabForward(1);
}

}  // namespace flumen
