// The fluid library and the study's fluid.
#include "shell/FrmLiquid.h"

#include "common/text_util.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_context.h"
#include "common/file_services.h"
#include "common/fluid_library.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/ui/form_services.h"
#include "common/ui/numeric_line_edit.h"
#include "common/work_files.h"
#include "shell/shell_texts.h"

namespace flumen {

namespace {

const QString kNewFluidCaption = QStringLiteral("ΝΕΟ ΥΓΡΟ");
const QString kCancelNewCaption = QStringLiteral("Α-Κ-Υ-Ρ-Ω-Σ-Η");
const QColor kLockedColour(0xFF, 0xFF, 0x80);    // light yellow
const QColor kNewNameColour(0x80, 0xFF, 0x80);   // light green
// The code treats list row 0 as water by position, not by name: its value boxes stay blank and
// locked, and Save and Delete turn it away.
constexpr int kWaterPosition = 0;

using shell_text::kIncompleteText;
using shell_text::kIncompleteTitle;
const std::string& kRefusalTitle = shell_text::kWarningTitle;

// One Yes/No question of the form: `code` is what MessagesL is called with, `line` is the text
// shown above the "are you sure" line, and `style` picks the buttons and icon of the box.
struct Question {
  int code;
  const char* line;
  int style;
};
// MessagesL searches this table by `code`, not by position, so rows may be reordered freely, but
// each code must stay unique because the first match is used.
constexpr Question kQuestions[] = {
    {1, shell_text::kChangeFluidQuestion, box::kYesNoNo},
    {2, shell_text::kSaveRecordQuestion, box::kYesNoNo},
    {3, shell_text::kDeleteRecordQuestion, box::kYesNoCritical},
};

// Changes the Base role, which is what a text field paints behind its text, and keeps the rest of
// the box's palette. OpenValueBoxes undoes it by setting a default palette.
void SetBackground(QWidget* box, const QColor& colour) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour);
  box->setPalette(palette);
}

}  // namespace

// Builds the widgets, wires them, and fills the form last, because SetDataOnForm already touches
// the list, the notice label and the three value boxes.
FrmLiquid::FrmLiquid(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(QStringLiteral("FrmLiquid"));
  setWindowTitle(QStringLiteral("Επιλογή Ρέοντος Μέσου στο Σωληνοδίκτυο"));
  const StudyState& state = context_.state;

  Label4 = new QLabel(QStringLiteral("Ρέον Μέσο (Υγρό) : "), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  LblStudyOnly = new QLabel(QString::fromStdString(shell_text::kStudyOnlyFluidText), this);
  LblStudyOnly->setObjectName(QStringLiteral("LblStudyOnly"));
  LblStudyOnly->setWordWrap(true);
  LblStudyOnly->hide();
  CboLiquid = new QComboBox(this);
  CboLiquid->setObjectName(QStringLiteral("CboLiquid"));
  CboLiquid->setEditable(false);
  TxtNewLiquid = new QLineEdit(this);
  TxtNewLiquid->setObjectName(QStringLiteral("TxtNewLiquid"));
  TxtNewLiquid->setMaxLength(static_cast<int>(kFluidNameLength));
  SetBackground(TxtNewLiquid, kNewNameColour);
  // Shares a grid cell with CboLiquid, so one of the two has to be hidden. SetNewFluidMode swaps
  // them.
  TxtNewLiquid->hide();

  LblMeanT = new QLabel(QStringLiteral("Μέση Θερμοκρασία, σε [ °C ] : "), this);
  LblMeanT->setObjectName(QStringLiteral("LblMeanT"));
  // A fluid's temperature is a whole number of degrees.
  TxtMeanT = new NumericLineEdit(state, NumericLineEdit::MinusSign, this);
  TxtMeanT->setObjectName(QStringLiteral("TxtMeanT"));
  LblDensity = new QLabel(QStringLiteral("Πυκνότητα του Υγρού, σε [ kg/m³ ] : "), this);
  LblDensity->setObjectName(QStringLiteral("LblDensity"));
  TxtDensity = new NumericLineEdit(state, NumericLineEdit::DecimalChar, this);
  TxtDensity->setObjectName(QStringLiteral("TxtDensity"));
  Lblnee = new QLabel(QStringLiteral("(Κινηματικό) Ιξώδες, σε [ cSt ], ή σε [ m²/s ] x 10 στην -6η :  "), this);
  Lblnee->setObjectName(QStringLiteral("Lblnee"));
  Txtnee = new NumericLineEdit(state, NumericLineEdit::DecimalChar, this);
  Txtnee->setObjectName(QStringLiteral("Txtnee"));

  CmdNewLiquid = new QPushButton(kNewFluidCaption, this);
  CmdNewLiquid->setObjectName(QStringLiteral("CmdNewLiquid"));
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a text field
  // could press this one and throw the form into or out of new-fluid entry.
  CmdNewLiquid->setAutoDefault(false);
  CmdSave = PictureButton(this, QStringLiteral("CmdSave"), QStyle::SP_DialogSaveButton,
                          QStringLiteral(" \"Σώσιμο\" της καταχώρησης "));
  CmdDelete = PictureButton(this, QStringLiteral("CmdDelete"), QStyle::SP_TrashIcon,
                            QStringLiteral(" Διαγραφή της καταχώρησης "));
  CmdOK = PictureButton(this, QStringLiteral("CmdOK"), QStyle::SP_DialogOkButton);
  CmdCancel = PictureButton(this, QStringLiteral("CmdCancel"), QStyle::SP_DialogCancelButton);

  TxtMeanT->setNextField(TxtDensity);
  TxtDensity->setNextField(Txtnee);
  Txtnee->setNextField(CmdOK);
  setTabOrder(CboLiquid, TxtMeanT);
  setTabOrder(TxtMeanT, TxtDensity);
  setTabOrder(TxtDensity, Txtnee);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label4, 0, 0);
  grid->addWidget(CboLiquid, 0, 1);
  grid->addWidget(TxtNewLiquid, 0, 1);  // lies over the list while a new fluid is entered
  grid->addWidget(CmdNewLiquid, 0, 2);
  grid->addWidget(LblMeanT, 1, 0);
  grid->addWidget(TxtMeanT, 1, 1);
  grid->addWidget(LblDensity, 2, 0);
  grid->addWidget(TxtDensity, 2, 1);
  grid->addWidget(Lblnee, 3, 0);
  grid->addWidget(Txtnee, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {CmdSave, CmdDelete, CmdOK, CmdCancel}) buttons->addWidget(b);
  buttons->addStretch(1);
  grid->addWidget(LblStudyOnly, 4, 0, 1, 3);
  grid->addLayout(buttons, 5, 0, 1, 3);
  CboLiquid->setMinimumWidth(360);

  // This signal also fires when code changes the row, not just the user. FillList therefore blocks
  // it while it rebuilds the list, and CmdDelete_Click relies on it to refresh the boxes.
  connect(CboLiquid, &QComboBox::currentIndexChanged, this, &FrmLiquid::CboLiquid_Click);
  connect(CmdNewLiquid, &QPushButton::clicked, this, &FrmLiquid::CmdNewLiquid_Click);
  connect(CmdSave, &QPushButton::clicked, this, &FrmLiquid::CmdSave_Click);
  connect(CmdDelete, &QPushButton::clicked, this, &FrmLiquid::CmdDelete_Click);
  connect(CmdOK, &QPushButton::clicked, this, &FrmLiquid::CmdOK_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &FrmLiquid::CmdCancel_Click);
  // Enter in the name field moves on to the temperature once a name has been typed. With a blank
  // name the focus stays where it is.
  connect(TxtNewLiquid, &QLineEdit::returnPressed, this, [this] {
    if (NewFluidMode && !TrimBlanks(TxtNewLiquid->text().toStdString()).empty()) TxtMeanT->setFocus();
  });

  KeepTitleWhole(this);
  SetDataOnForm();
}

// Chooses the row to select in three steps: the library entry named like the study's fluid, then
// the entry named like the record in the study's own fluid file, then that record itself as an
// extra row. If none of them applies, no row is selected and the boxes are left open and blank. It
// runs again after a deletion and after a cancelled new entry, so it must rebuild everything from
// the files.
void FrmLiquid::SetDataOnForm() {
  FileStatus status = LoadFluidLibrary(context_.state, fluids_);
  if (status != FileStatus::Ok) {
    // After a failed load the form goes on with an empty library, so the study's own fluid can
    // still be found and listed below.
    fluids_.clear();
    ReportFileProblem(context_.messages(), status, kFluidLibraryName);
  }
  // The study's fluid; a later entry of the same name wins.
  auto position = [this](const std::string& name) {
    // Stays -1 when no entry matches. Names are compared with their blanks trimmed on both sides,
    // so padding in a record does not prevent a match.
    int found = -1;
    for (size_t i = 0; i < fluids_.size(); ++i)
      if (TrimBlanks(fluids_[i].FluidName) == TrimBlanks(name)) found = static_cast<int>(i);
    return found;
  };
  int study = position(context_.state.LiquidName);
  // Dropped before each search, because a record left from an earlier call would still be listed
  // even if the library now has that fluid.
  studyOnly_.reset();
  LiquidRecord own;
  // A fluid deleted from the library is still the study's, as its own fluid file holds it.
  if (study < 0 && ReadStudyFluid(context_.state, own, EmptyFluidFile::Keep) == FileStatus::Ok &&
      !TrimBlanks(own.FluidName).empty()) {
    // The name in the fluid file can differ from LiquidName in the state, so the library is
    // searched again before the record is taken as missing from it.
    study = position(own.FluidName);
    if (study < 0) {
      studyOnly_ = own;
      // The extra row comes right after the library's rows: with 5 fluids in rows 0 to 4, the
      // study's own fluid is row 5. StudyOnlySelected relies on the same arithmetic.
      study = static_cast<int>(fluids_.size());
    }
  }
  // Has to follow the assignment of studyOnly_, since FillList adds the extra row from it and
  // `study` may point at that row.
  FillList(study);
  if (study < 0) {
    // With row -1, CboLiquid_Click returns without touching the boxes, so they are unlocked and
    // blanked here.
    OpenValueBoxes();
    ShowValues(LiquidRecord{});
  }
}

// Lists the fluids in the order of `fluids_`, so that a row number can be used directly as an
// index into the vector. Sorting the list, or putting a row in front, would break CmdSave_Click,
// CmdDelete_Click and CmdOK_Click.
void FrmLiquid::FillList(int select) {
  {
    // Without the blocker, clearing and refilling would call CboLiquid_Click on a half-built list,
    // for instance when the first item added becomes the current one.
    QSignalBlocker quiet(CboLiquid);
    CboLiquid->clear();
    for (const LiquidRecord& fluid : fluids_) CboLiquid->addItem(QString::fromStdString(TrimBlanks(fluid.FluidName)));
    if (studyOnly_)
      CboLiquid->addItem(QString::fromStdString(TrimBlanks(studyOnly_->FluidName) + shell_text::kStudyOnlyFluidMark));
    CboLiquid->setCurrentIndex(select);
  }
  // The signal was blocked above, so the boxes and the notice are brought in line with the
  // selected row by a direct call.
  CboLiquid_Click(select);
  FitComboDropWidth(CboLiquid);
}

// Brings the notice and the boxes in line with the selected row. The notice is tested with
// isVisibleTo because the constructor gets here before the form is on screen, when isVisible would
// be false whatever the label's own setting.
void FrmLiquid::CboLiquid_Click(int position) {
  // Only the boxes follow the list: the study's fluid changes with OK alone.
  if (LblStudyOnly->isVisibleTo(this) != StudyOnlySelected()) {
    LblStudyOnly->setVisible(StudyOnlySelected());
    adjustSize();  // the form keeps no empty room where the notice stood
  }
  // Tested before the range check, because the extra row's position equals the size of `fluids_`
  // and would be rejected there as out of range.
  if (StudyOnlySelected()) {
    ShowStudyOnlyFluid();
    return;
  }
  if (position < 0 || position >= static_cast<int>(fluids_.size())) return;
  if (position == kWaterPosition) {
    LockValueBoxes();
    return;
  }
  // The previous row may have been water or the study's own fluid, both of which leave the boxes
  // locked and coloured.
  OpenValueBoxes();
  ShowValues(fluids_[position]);
}

// True for the single row past the library's, for example index 5 with 5 fluids. NewFluidMode is
// part of the test because the hidden list keeps its index while a new fluid is typed.
bool FrmLiquid::StudyOnlySelected() const {
  return studyOnly_ && !NewFluidMode && CboLiquid->currentIndex() == static_cast<int>(fluids_.size());
}

// Its values as the study holds them; OK keeps them, Save puts them back into the library.
void FrmLiquid::ShowStudyOnlyFluid() {
  for (NumericLineEdit* box : {TxtMeanT, TxtDensity, Txtnee}) {
    box->setReadOnly(true);
    SetBackground(box, kLockedColour);
  }
  // Read-only stops the user's typing, not setText, so the figures can be filled in after locking.
  // CmdSave_Click later reads them back from these boxes.
  ShowValues(*studyOnly_);
}

// Unlike ShowStudyOnlyFluid, this also clears the boxes, so the figures of the row selected before
// do not stay on show beside water.
void FrmLiquid::LockValueBoxes() {
  for (NumericLineEdit* box : {TxtMeanT, TxtDensity, Txtnee}) {
    box->clear();
    box->setReadOnly(true);
    SetBackground(box, kLockedColour);
  }
}

void FrmLiquid::OpenValueBoxes() {
  for (NumericLineEdit* box : {TxtMeanT, TxtDensity, Txtnee}) {
    box->setReadOnly(false);
    // A default palette drops the lock colour and lets the box take its colours from its parent
    // and the style again.
    box->setPalette(QPalette());
  }
}

// An empty name marks a record that stands for no fluid, and the boxes are then blanked instead of
// showing its numbers. Callers pass a default LiquidRecord to get empty boxes.
void FrmLiquid::ShowValues(const LiquidRecord& fluid) {
  const bool blank = fluid.FluidName.empty();
  const StudyState& state = context_.state;
  TxtMeanT->setText(blank ? QString() : QString::fromStdString(NumberToText(state, fluid.FluidTemp)));
  TxtDensity->setText(blank ? QString() : QString::fromStdString(NumberToText(state, fluid.Density)));
  Txtnee->setText(blank ? QString() : QString::fromStdString(NumberToText(state, fluid.Viscosity)));
}

// Switches between choosing from the list and typing a new name. It leaves the value boxes alone:
// the caller fills them when turning the mode on, and FillList does so after it is turned off.
void FrmLiquid::SetNewFluidMode(bool on) {
  NewFluidMode = on;
  CboLiquid->setVisible(!on);
  TxtNewLiquid->setVisible(on);
  CmdNewLiquid->setText(on ? kCancelNewCaption : kNewFluidCaption);
  // StudyOnlySelected is false in this mode, but CboLiquid_Click is not called on the way in, so
  // the notice has to be taken down here.
  if (on && LblStudyOnly->isVisibleTo(this)) {
    LblStudyOnly->hide();
    adjustSize();
  }
}

void FrmLiquid::CmdNewLiquid_Click() {
  if (!NewFluidMode) {
    SetNewFluidMode(true);
    TxtNewLiquid->clear();
    OpenValueBoxes();
    ShowValues(LiquidRecord{});
    TxtNewLiquid->setFocus();
    return;
  }
  // The mode goes off before the reload, because StudyOnlySelected, used while the list is
  // refilled, answers false as long as it is on. The reload then drops the typed values and goes
  // back to the study's fluid.
  SetNewFluidMode(false);
  SetDataOnForm();
  CboLiquid->setFocus();
}

void FrmLiquid::Notice(const std::string& title, const std::string& text) {
  ShowNotice(context_.messages(), title, text, box::kOkCritical);
}

// Temperature is tested for blank text alone, since 0 °C is a real value, while a zero density or
// viscosity counts as not given. So 0, 998 and 1 pass, but 20, 0 and 1 bring up the notice.
bool FrmLiquid::ValuesComplete() {
  StudyState& state = context_.state;
  const bool nameMissing = NewFluidMode && TrimBlanks(TxtNewLiquid->text().toStdString()).empty();
  if (nameMissing || TrimBlanks(TxtMeanT->text().toStdString()).empty() ||
      ParseNumber(state, TxtDensity->text().toStdString()) == 0 || ParseNumber(state, Txtnee->text().toStdString()) == 0) {
    Notice(kIncompleteTitle, JoinLines({kIncompleteText}));
    return false;
  }
  return true;
}

// Typed values a calculation could not use are refused before they reach the library.
bool FrmLiquid::ValuesPlausible() {
  const StudyState& state = context_.state;
  const FluidValueProblem problem = CheckFluidValues(state, TxtMeanT->text().toStdString(),
                                                     TxtDensity->text().toStdString(), Txtnee->text().toStdString());
  if (problem == FluidValueProblem::None) return true;
  Notice(kRefusalTitle, FluidValueRefusal(state, problem));
  // Any problem other than temperature or density sends the focus to the viscosity box, so a new
  // kind of problem would need its own branch here.
  NumericLineEdit* box = problem == FluidValueProblem::Temperature ? TxtMeanT
                         : problem == FluidValueProblem::Density   ? TxtDensity
                                                                   : Txtnee;
  box->setFocus();
  box->selectAll();
  return false;
}

// The name is checked against `fluids_` as last loaded, not against the file. `box` is the name
// field for a new fluid and the list when the study's own fluid is put back.
bool FrmLiquid::NewNameAccepted(const std::string& name, QWidget* box) {
  FluidNameProblem problem = CheckNewFluidName(fluids_, name);
  if (problem == FluidNameProblem::None) return true;
  Notice(kRefusalTitle, JoinLines({FluidNameRefusal(problem, name)}));
  box->setFocus();
  if (box == TxtNewLiquid) TxtNewLiquid->selectAll();
  return false;
}

void FrmLiquid::MessagesL(int code) {
  for (const Question& q : kQuestions) {
    if (q.code != code) continue;
    // The reply comes back through the shared Answer field, which is why the callers copy it into
    // a local and clear it at once. Otherwise an old "YES" would stay behind for later readers.
    context_.state.Answer = ShowNotice(context_.messages(), kRefusalTitle,
                                       JoinLines({q.line, shell_text::kAreYouSureLine}), q.style);
    return;
  }
}

// Handles three cases: a new fluid, the study's own fluid going back into the library, and new
// values for an existing entry. All checks come before the confirmation, and nothing is written
// until it is answered with yes.
void FrmLiquid::CmdSave_Click() {
  if (!ValuesComplete()) return;
  const int selected = CboLiquid->currentIndex();
  // Outside new-fluid entry there must be a row that may be changed. The list gets the focus and
  // no message appears.
  if (!NewFluidMode && (selected < 0 || selected == kWaterPosition || CboLiquid->count() == 1)) {
    CboLiquid->setFocus();
    return;
  }
  // The study's own fluid goes back into the library as a new entry under its name.
  const bool readd = StudyOnlySelected();
  const std::string name = readd ? TrimBlanks(studyOnly_->FluidName) : TxtNewLiquid->text().toStdString();
  // An existing entry keeps its name when its values are updated, so the name is checked just for
  // the two cases that add an entry.
  if ((NewFluidMode || readd) && !NewNameAccepted(name, readd ? static_cast<QWidget*>(CboLiquid) : TxtNewLiquid)) return;
  if (!ValuesPlausible()) return;
  MessagesL(2);
  const bool confirmed = context_.state.Answer == answer::kYes;
  context_.state.Answer.clear();
  if (!confirmed) return;

  StudyState& state = context_.state;
  // The figures come from the boxes in all three cases. For the study's own fluid they are
  // therefore the numbers as displayed, not the fields of studyOnly_.
  FluidValues values{static_cast<float>(ParseNumber(state, TxtMeanT->text().toStdString())),
                     static_cast<float>(ParseNumber(state, TxtDensity->text().toStdString())),
                     static_cast<float>(ParseNumber(state, Txtnee->text().toStdString()))};
  // Library records count from 1 and list rows from 0: row 3 is record 4, and FillList(number - 1)
  // at the end turns the record back into its row.
  int number = selected + 1;
  FileStatus status = NewFluidMode || readd ? AddFluid(state, name, values, number) : UpdateFluid(state, number, values);
  // On a failed write the mode, the list and the typed values stay as they are, so the user can
  // try again without retyping.
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, kFluidLibraryName);
    return;
  }
  SetNewFluidMode(false);
  // Dropped before FillList, or the fluid would be listed twice: once as a library entry and once
  // as the marked extra row.
  if (readd) studyOnly_.reset();
  status = LoadFluidLibrary(state, fluids_);
  if (status != FileStatus::Ok) ReportFileProblem(context_.messages(), status, kFluidLibraryName);
  // FillList is called instead of SetDataOnForm so that the saved entry stays selected, not the
  // study's fluid.
  FillList(number - 1);
}

void FrmLiquid::CmdDelete_Click() {
  if (NewFluidMode) return;
  const int selected = CboLiquid->currentIndex();
  // The study's own fluid is refused as well: its row has no library record behind it, so
  // `selected + 1` would number a record past the end.
  if (selected < 0 || selected == kWaterPosition || CboLiquid->count() == 1 || StudyOnlySelected()) {
    CboLiquid->setFocus();
    return;
  }
  MessagesL(3);
  const bool confirmed = context_.state.Answer == answer::kYes;
  context_.state.Answer.clear();
  if (!confirmed) return;
  FileStatus status = DeleteFluid(context_.state, selected + 1);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, kFluidLibraryName);
    return;
  }
  // If the deleted entry was the study's fluid, this reload can bring it back as the marked extra
  // row, taken from the study's fluid file.
  SetDataOnForm();
  // Moves off the row the reload selected. The change signal reaches CboLiquid_Click, which locks
  // and clears the boxes for water.
  CboLiquid->setCurrentIndex(kWaterPosition);
}

// The fluid is taken from the loaded records, not from the boxes, so values typed over an entry
// but not stored with Save have no effect here.
void FrmLiquid::CmdOK_Click() {
  // A new fluid is stored with Save first, then chosen.
  if (NewFluidMode) {
    // Called for its notice alone. Whatever it returns, OK does not close the form while a new
    // fluid is being entered.
    ValuesComplete();
    return;
  }
  StudyState& state = context_.state;
  const int selected = CboLiquid->currentIndex();
  // The extra row is let past the range test because its index equals the size of `fluids_`. For
  // other rows the test makes the indexing below valid.
  if (!StudyOnlySelected() && (selected < 0 || selected >= static_cast<int>(fluids_.size()))) {
    Notice(kRefusalTitle, JoinLines({shell_text::kChooseFluidLine}));
    CboLiquid->setFocus();
    return;
  }
  // The study's own fluid, kept as it is, or a fluid of the library.
  const LiquidRecord chosen = StudyOnlySelected() ? *studyOnly_ : fluids_[selected];
  state.Answer.clear();
  // Must be asked before SetStudyFluid, after which the chosen fluid is the study's own. The
  // result decides on the notice, which offers no way back, and is handed on to SetStudyFluid.
  const bool changed = ChangesStudyFluid(state, chosen);
  if (changed)
    Notice("...! Π Ρ Ο Σ Ο Χ Η !...", JoinLines({"... Έχουν γίνει ΑΛΛΑΓΕΣ στα Δεδομένα του Υγρού", "από την τελευταία φορά ...",
                                                "... ΤΟ ΥΓΡΟ ΘΑ ΕΝΤΑΧΘΕΙ ΣΤΗΝ ΜΕΛΕΤΗ, ΜΕ ΤΑ ΝΕΑ ΔΕΔΟΜΕΝΑ !...",
                                                "... Τυχόν ΠΑΛΑΙΟΙ Υπολογισμοί, ΔΕΝ ΙΣΧΥΟΥΝ !..."}));
  FileStatus status = SetStudyFluid(state, chosen, changed);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, workfile::kLiquid);
    return;
  }
  // fluidLine reads LiquidName from the state, not the list, so it is called once SetStudyFluid
  // has succeeded. On failure the form stays open and nothing is emitted.
  emit fluidChosen(fluidLine());
  accept();
}

void FrmLiquid::CmdCancel_Click() { reject(); }

QString FrmLiquid::fluidLine() const { return QString::fromStdString(FluidCaption(context_.state.LiquidName)); }

void FrmLiquid::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmLiquid::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterFormOnce(this);
}

}  // namespace flumen
