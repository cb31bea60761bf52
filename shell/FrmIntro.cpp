// The general data of the study.
#include "shell/FrmIntro.h"

#include "common/text_util.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "app/app_context.h"
#include "common/file_services.h"
#include "common/fluid_library.h"
#include "common/general_data.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/sections.h"
#include "common/ui/form_services.h"
#include "common/ui/numeric_line_edit.h"
#include "common/ui/pipe_library_model.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "shell/FrmVers.h"

namespace flumen {

namespace {

// Stands in for a zero section count or a zero total flow, which here mean not known yet.
const QString kToBeCalculated = QStringLiteral("ΘΑ ΥΠΟΛ.");
const QColor kYellow(0xFF, 0xFF, 0x00);
constexpr int kFlowDecimals = 1;        // "#,##0.0"
constexpr int kBoilerSectionDigits = 6;  // section numbers run to 999

// Line edits paint their background with Base and plain widgets with Window, so both are set.
// Without a valid text colour the present one is kept.
void Colour(QWidget* box, const QColor& base, const QColor& text = QColor()) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Window, base);
  if (text.isValid()) palette.setColor(QPalette::Text, text);
  box->setPalette(palette);
  box->setAutoFillBackground(true);
}

QLineEdit* ReadOnlyBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  // Boxes that only show a value stay out of the Tab chain and don't take the focus on a click.
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The list model is created in the initialiser list because BuildControls hands it to the combo
// box. Form_Load comes last, since it writes into controls that must already exist and be
// connected.
FrmIntro::FrmIntro(AppContext& context, int shownPipeKind, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), pipeKinds_(new PipeLibraryModel(this)) {
  setObjectName(QStringLiteral("FrmIntro"));
  setWindowTitle(QStringLiteral("ΕΙΣΑΓΩΓΙΚΑ ΔΕΔΟΜΕΝΑ ΔΙΚΤΥΟΥ "));
  BuildControls();
  KeepTitleWhole(this);
  Form_Load(shownPipeKind);
}

void FrmIntro::BuildControls() {
  const StudyState& state = context_.state;
  menuBar_ = new QMenuBar(this);
  mnuActs = menuBar_->addMenu(QStringLiteral("Ενέργειες"));
  mnuActs->setObjectName(QStringLiteral("mnuActs"));
  mnuActs_Go = mnuActs->addAction(QStringLiteral("Αποδοχή Δεδομένων και Επιστροφή"));
  mnuActs_Go->setObjectName(QStringLiteral("mnuActs_Go"));
  mnuActs->addSeparator();
  mnuActs_Back = mnuActs->addAction(QStringLiteral("Επιστροφή"));
  mnuActs_Back->setObjectName(QStringLiteral("mnuActs_Back"));
  // Esc leaves as a window without a cancel button is left: nothing typed is stored.
  mnuActs_Back->setShortcut(Qt::Key_Escape);

  TxtProgram = ReadOnlyBox(this, "TxtProgram");
  TxtProgram->setText(QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων < Rheoflux >"));
  TxtProgram->setAlignment(Qt::AlignCenter);
  Colour(TxtProgram, QColor(0x00, 0x00, 0x80), kYellow);
  Image1 = Label(this, "Image1", QString());
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));

  FramePipes = Frame(this, "FramePipes", QStringLiteral(" Τυποποίηση και Είδος Σωλήνων που θα χρησιμοποιηθούν "));
  auto* pipeKindList = new PipeKindComboBox(FramePipes);
  // CboPipes is read when the hook runs, not when it is set, so it does no harm that the member is
  // assigned only afterwards.
  pipeKindList->beforeListShown = [this] {
    RelistPipeKinds(CboPipes, pipeKinds_, context_.state.ProgramFolder, context_.messages());
  };
  CboPipes = pipeKindList;
  CboPipes->setObjectName(QStringLiteral("CboPipes"));
  CboPipes->setModel(pipeKinds_);
  (new QVBoxLayout(FramePipes))->addWidget(CboPipes);

  FrameFluid = Frame(this, "FrameFluid", QStringLiteral(" Βασικά Χαρακτηριστικά Ρέοντος Μέσου "));
  auto* fluidLines = new QVBoxLayout(FrameFluid);
  Text11 = ReadOnlyBox(FrameFluid, "Text11");
  Text12 = ReadOnlyBox(FrameFluid, "Text12");
  Text13 = ReadOnlyBox(FrameFluid, "Text13");
  Text14 = ReadOnlyBox(FrameFluid, "Text14");
  for (QLineEdit* line : {Text11, Text12, Text13, Text14}) {
    Colour(line, Qt::black, Qt::green);
    fluidLines->addWidget(line);
  }

  Frame3 = Frame(this, "Frame3", QStringLiteral(" Πλήθος Τμημάτων Σωλήνων του Δικτύου "));
  Text9 = Label(Frame3, "Text9",
                QStringLiteral("ΠΛΗΘΟΣ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ, ΣΤΟ ΔΙΚΤΥΟ, σε [ τεμ.] ..................................."));
  Text10 = ReadOnlyBox(Frame3, "Text10");
  Text10->setAlignment(Qt::AlignCenter);
  Colour(Text10, kYellow);
  auto* count = new QHBoxLayout(Frame3);
  count->addWidget(Text9, 1);
  count->addWidget(Text10);

  Frame1 = Frame(this, "Frame1", QStringLiteral(" Θερμοκρασία και Ταχύτητα Υγρού "));
  Text3 = Label(Frame1, "Text3",
                QStringLiteral("Μέση Θερμοκρασία Ρέοντος Μέσου, σε [ °C ] ..................................................."));
  // The temperature box lets a minus sign through; the velocity and section boxes below are
  // created without that flag.
  Text4 = new NumericLineEdit(state, NumericLineEdit::DecimalChar | NumericLineEdit::MinusSign, Frame1);
  Text4->setObjectName(QStringLiteral("Text4"));
  Text5 = Label(Frame1, "Text5",
                QStringLiteral("Μέση Ταχύτητα Υγρού, στο Δίκτυο, σε [ m/sec ] ..............................................."));
  Text6 = new NumericLineEdit(state, NumericLineEdit::DecimalChar, Frame1);
  Text6->setObjectName(QStringLiteral("Text6"));
  ChkChiller = new QCheckBox(QStringLiteral("Υπάρχει στο Δίκτυο Τμήμα με Λέβητα ή Chiller --> α/α Τμήματος :"), Frame1);
  ChkChiller->setObjectName(QStringLiteral("ChkChiller"));
  Text8 = new NumericLineEdit(state, NumericLineEdit::DecimalChar, Frame1);
  Text8->setObjectName(QStringLiteral("Text8"));
  Text8->setAlignment(Qt::AlignCenter);
  Text8->setMaxLength(kBoilerSectionDigits);
  auto* values = new QGridLayout(Frame1);
  values->addWidget(Text3, 0, 0);
  values->addWidget(Text4, 0, 1);
  values->addWidget(Text5, 1, 0);
  values->addWidget(Text6, 1, 1);
  values->addWidget(ChkChiller, 2, 0);
  values->addWidget(Text8, 2, 1);

  Frame2 = Frame(this, "Frame2", QStringLiteral(" Συνολική Παροχή Ρέοντος Μέσου "));
  Text1 = Label(Frame2, "Text1",
                QStringLiteral("ΣΥΝΟΛΙΚΗ ΠΑΡΟΧΗ ΥΓΡΟΥ ΣΤΟ ΔΙΚΤΥΟ, σε [ m³/h ] ..........................................."));
  Text2 = ReadOnlyBox(Frame2, "Text2");
  Colour(Text2, kYellow);
  auto* flow = new QHBoxLayout(Frame2);
  flow->addWidget(Text1, 1);
  flow->addWidget(Text2);

  LblWait1 = Label(this, "LblWait1", QStringLiteral(" ... Παρακαλώ ..."));
  LblWait2 = Label(this, "LblWait2", QStringLiteral(" ... Περιμένετε ..."));
  Cmd_Back = PictureButton(this, QStringLiteral("Cmd_Back"), QStyle::SP_DialogOkButton);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  auto* title = new QHBoxLayout;
  title->addWidget(Image1);
  title->addWidget(TxtProgram, 1);
  layout->addLayout(title);
  for (QGroupBox* frame : {FramePipes, FrameFluid, Frame3, Frame1, Frame2}) layout->addWidget(frame);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LblWait1);
  bottom->addWidget(LblWait2);
  bottom->addStretch(1);
  bottom->addWidget(Cmd_Back);
  layout->addLayout(bottom);
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (QLineEdit* box : {static_cast<QLineEdit*>(Text4), static_cast<QLineEdit*>(Text6), static_cast<QLineEdit*>(Text8),
                         Text10, Text2})
    box->setFixedWidth(110);

  // The temperature is the first field: the form opens with the focus there, and the pipe kinds
  // come after the values.
  setTabOrder(Text4, Text6);
  setTabOrder(Text6, ChkChiller);
  setTabOrder(ChkChiller, Text8);
  setTabOrder(Text8, Cmd_Back);
  setTabOrder(Cmd_Back, CboPipes);
  Text4->setFocus();
  Text4->setNextField(Text6);
  // The next field is worked out each time it is needed, because ticking or clearing ChkChiller
  // switches Text8 on and off while the form is open. A disabled Text8 is skipped in favour of the
  // button.
  Text6->setNextField([this]() -> QWidget* { return Text8->isEnabled() ? static_cast<QWidget*>(Text8) : Cmd_Back; });
  Text8->setNextField(Cmd_Back);

  connect(Text4, &NumericLineEdit::focusLeft, this, &FrmIntro::Text4_LostFocus);
  connect(Text6, &NumericLineEdit::focusLeft, this, &FrmIntro::Text6_LostFocus);
  connect(ChkChiller, &QCheckBox::toggled, this, &FrmIntro::ChkChiller_Click);
  // Keeps the library number in step with the selected row, so the code that accepts the data
  // never has to ask the combo box.
  connect(CboPipes, &QComboBox::currentIndexChanged, this,
          [this](int row) { chosenPipeKind_ = pipeKinds_->numberAt(row); });
  connect(Cmd_Back, &QPushButton::clicked, this, &FrmIntro::Cmd_Back_Click);
  connect(mnuActs_Go, &QAction::triggered, this, &FrmIntro::Cmd_Back_Click);
  connect(mnuActs_Back, &QAction::triggered, this, &FrmIntro::mnuActs_Back_Click);

  ChkChiller->installEventFilter(this);
  // Double-clicks on the frames and the title row are caught here, so they act the same as one on
  // the bare form, except on the picture, which has its own signal.
  for (QWidget* w : {static_cast<QWidget*>(FramePipes), static_cast<QWidget*>(FrameFluid), static_cast<QWidget*>(Frame1),
                     static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(TxtProgram),
                     static_cast<QWidget*>(Image1)})
    w->installEventFilter(this);
}

void FrmIntro::Form_Load(int shownPipeKind) {
  StudyState& state = context_.state;
  ShowFluidLines();
  // An open system has no use for the boiler section here, so both controls are off. Text8 is set
  // again further down and must respect this there too.
  if (state.IsOpenSystem) {
    ChkChiller->setEnabled(false);
    Text8->setEnabled(false);
  }
  FillPipeKinds(shownPipeKind);
  // The snapshot is written before anything can be edited. A failure is reported, but the form
  // still opens.
  FileStatus status = WriteIntroSnapshot(state);
  if (status != FileStatus::Ok) ReportFileProblem(context_.messages(), status, workfile::kIntro);
  ShowTotalFlow();

  // A stored zero counts as not entered and leaves the box blank, for the temperature as well as
  // the velocity.
  Text4->setText(state.MeanTemperature != 0 ? Text(FormatNumber(state, state.MeanTemperature, kFlowDecimals)) : QString());
  Text6->setText(state.MeanVelocity != 0 ? Text(FormatNumber(state, state.MeanVelocity, kFlowDecimals)) : QString());
  heldTemperature_ = state.MeanTemperature;
  heldVelocity_ = state.MeanVelocity;
  // The shown values are parsed back from the boxes, so they carry the rounding to one decimal.
  // That is why this comes after the setText calls; Cmd_Back_Click compares against them to see
  // whether the user changed anything.
  shownTemperature_ = BoxValue(Text4);
  shownVelocity_ = BoxValue(Text6);
  {
    // Without the blocker a stored boiler section would run ChkChiller_Click, which pulls the
    // focus from the temperature box to Text8.
    QSignalBlocker quiet(ChkChiller);
    ChkChiller->setChecked(state.BoilerSection != 0);
  }
  if (state.BoilerSection != 0) {
    // An open system still shows a stored section number, but the box stays closed to typing.
    Text8->setEnabled(!state.IsOpenSystem);
    Text8->setText(Text(NumberToText(state, state.BoilerSection)));
  } else {
    Text8->clear();
    Colour(Text8, kYellow);
    Text8->setEnabled(false);
  }
  Text10->setText(state.SectionCount != 0 ? Text(NumberToText(state, state.SectionCount)) : kToBeCalculated);
  LblWait1->hide();
  LblWait2->hide();
}

void FrmIntro::ShowFluidLines() {
  StudyState& state = context_.state;
  LiquidRecord fluid;
  // If the fluid cannot be read, the four lines stay empty, yet the water flag is still set from
  // the study's fluid name, because the temperature check depends on it.
  if (ReadStudyFluid(state, fluid) != FileStatus::Ok) {
    fluidIsWater_ = TrimBlanks(state.LiquidName) == kWaterName;
    return;
  }
  state.LiquidRec = fluid;
  const std::string name = TrimBlanks(fluid.FluidName);
  fluidIsWater_ = name == kWaterName;
  Text11->setText(Text("Ρέον Μέσον : " + name));
  const std::string temperature = "Μέση Θερμοκρασία (°C) : ";
  // For water the temperature shown is the study's own, and density and viscosity are announced as
  // results of the calculation. Any other fluid shows the three values of its record.
  if (fluidIsWater_) {
    Text12->setText(Text(temperature + (state.MeanTemperature != 0 ? NumberToText(state, state.MeanTemperature)
                                                                   : "ΘΑ ΚΑΤΑΧΩΡΗΘΕΙ ΚΑΤΩΤΕΡΩ")));
    Text13->setText(QStringLiteral("Πυκνότης Μέσου (Kg/m³) : ΘΑ ΥΠΟΛΟΓΙΣΘΕΙ ΚΑΤΑ ΤΗ ΦΑΣΗ ΤΩΝ ΥΠΟΛΟΓΙΣΜΩΝ"));
    Text14->setText(QStringLiteral("Κινηματικό Ιξώδες (cSt) : ΘΑ ΥΠΟΛΟΓΙΣΘΕΙ ΚΑΤΑ ΤΗ ΦΑΣΗ ΤΩΝ ΥΠΟΛΟΓΙΣΜΩΝ"));
    return;
  }
  Text12->setText(Text(temperature + NumberToText(state, fluid.FluidTemp)));
  Text13->setText(Text("Πυκνότης Μέσου (Kg/m³) : " + NumberToText(state, fluid.Density)));
  Text14->setText(Text("Κινηματικό Ιξώδες (cSt) : " + NumberToText(state, fluid.Viscosity)));
}

void FrmIntro::FillPipeKinds(int shownPipeKind) {
  pipeKinds_->setListing(ListPipeLibraries(context_.state.ProgramFolder, /*removeEmpty=*/false));
  // The kind shown in the main menu takes precedence: with 3 there and 5 in the study, 3 is
  // offered; with 0 there, 5 is.
  const int kind = shownPipeKind != 0 ? shownPipeKind : context_.state.PipeTableNo;
  CboPipes->setCurrentIndex(pipeKinds_->rowOfNumber(kind));
  // currentIndexChanged fires only when the row really changes, so the number is read once more
  // here in case the wanted row was already current.
  chosenPipeKind_ = pipeKinds_->numberAt(CboPipes->currentIndex());
  FitComboDropWidth(CboPipes);
}

// A pump flow in the study wins. Otherwise the flow of the terminals is summed into terminalFlow_,
// which is only displayed and is not written to the study.
void FrmIntro::ShowTotalFlow() {
  StudyState& state = context_.state;
  if (state.PumpFlow != 0) {
    Text2->setText(Text(FormatNumber(state, state.PumpFlow, kFlowDecimals)));
    return;
  }
  FileStatus status = TotalTerminalFlow(state, terminalFlow_);
  if (status != FileStatus::Ok) ReportFileProblem(context_.messages(), status, workfile::kSections);
  Text2->setText(terminalFlow_ != 0 ? Text(FormatNumber(state, terminalFlow_, kFlowDecimals)) : kToBeCalculated);
}

void FrmIntro::ChkChiller_Click(bool ticked) {
  if (ticked) {
    // A disabled widget cannot take the focus, so enabling comes before setFocus. The fresh
    // palette removes the yellow of the unticked state.
    Text8->setEnabled(true);
    Text8->setPalette(QPalette());
    Text8->setFocus();
    return;
  }
  // Only the box empties: the study keeps its boiler section unless the data are accepted.
  Text8->clear();
  Colour(Text8, kYellow);
  Text8->setEnabled(false);
}

// The value a box shows ("#,##0.0" for the temperature and velocity).
double FrmIntro::BoxValue(const QLineEdit* box) const { return ParseNumber(context_.state, box->text().toStdString()); }

void FrmIntro::RefuseOnLeaving(int code, NumericLineEdit* box) {
  // Raised before the message, which may itself move the focus: a focusLeft arriving meanwhile
  // finds the flag set and does not raise a second refusal.
  refusing_ = true;
  Messages(context_.state, context_.messages(), code);
  box->clear();
  // Back to the box once the focus change that is under way has ended.
  QTimer::singleShot(0, this, [this, box] {
    // The flag drops only after the focus is back. Returning from Text6 to Text4, for example,
    // makes Text6 lose the focus, and its perhaps still blank value must not be judged then. With
    // the form as context, the call is dropped if the form is destroyed first.
    box->setFocus(Qt::OtherFocusReason);
    refusing_ = false;
  });
}

void FrmIntro::Text4_LostFocus() {
  // The fluid matters here: the allowed range is asked for with the water flag set by
  // ShowFluidLines.
  if (refusing_ || TemperatureAllowed(BoxValue(Text4), fluidIsWater_)) return;
  RefuseOnLeaving(generalmsg::kTemperatureOutOfRange, Text4);
}

void FrmIntro::Text6_LostFocus() {
  if (refusing_ || VelocityAllowed(BoxValue(Text6))) return;
  RefuseOnLeaving(generalmsg::kVelocityOutOfRange, Text6);
}

bool FrmIntro::LoadChosenPipeKind() {
  StudyState& state = context_.state;
  // 0 means no kind is selected. That counts as success and leaves the study's present library
  // data alone.
  if (chosenPipeKind_ == 0) return true;
  return LoadPipeLibraryHead(state, chosenPipeKind_, &context_.messages()) == FileStatus::Ok;
}

bool FrmIntro::Cmd_Back_Click() {
  // A value was just refused on leaving its box; that message is the answer for now.
  if (refusing_) return false;
  StudyState& state = context_.state;
  GeneralDataEntry entry;
  // Blankness is passed separately from the number, so an empty box can be told apart from a typed
  // 0, which is a real temperature. A box holding only blanks counts as empty.
  entry.temperatureBlank = TrimBlanks(Text4->text().toStdString()).empty();
  entry.temperature = BoxValue(Text4);
  entry.velocity = BoxValue(Text6);
  entry.boilerTicked = ChkChiller->isChecked();
  entry.boilerSection = BoxValue(Text8);
  entry.water = fluidIsWater_;
  // The sections are counted again at this moment instead of trusting the number on the form; if
  // that fails, the check runs with 0 sections.
  entry.sectionCount = CountSections(state) == FileStatus::Ok ? state.SectionCount : 0;
  // A code other than 0 is a refusal. It selects both the message and the box to return to; codes
  // that concern neither the boiler nor the velocity lead to the temperature.
  if (int code = GeneralDataRefusal(entry)) {
    Messages(state, context_.messages(), code);
    const bool boiler = code == generalmsg::kNoBoilerSection || code == generalmsg::kBoilerPastLastSection;
    NumericLineEdit* box = boiler                                                                 ? Text8
                           : code == generalmsg::kNoVelocity || code == generalmsg::kVelocityOutOfRange ? Text6
                                                                                                 : Text4;
    refusing_ = true;  // the message is the answer; leaving the box needs no second one
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    refusing_ = false;
    return false;
  }

  ShowWait(true);
  GeneralData accepted;
  // The total flow is shown, not entered: the study keeps its own.
  accepted.PumpFlow = state.PumpFlow;
  // If the study holds a velocity of 1.23, its box shows 1.2. Left alone, 1.2 equals the value
  // shown and 1.23 is kept; typing 1.5 gives 1.5. Storing the box value directly would lose
  // decimals each time the form is accepted.
  accepted.MeanTemperature = ValueAsEntered(entry.temperature, shownTemperature_, heldTemperature_);
  accepted.MeanVelocity = ValueAsEntered(entry.velocity, shownVelocity_, heldVelocity_);
  // nearbyint goes to the nearest whole number and, in the default rounding mode, takes halves to
  // the even one: 2.5 becomes 2 and 3.5 becomes 4. Unticked gives 0, the value for no boiler
  // section.
  accepted.BoilerSection = entry.boilerTicked ? static_cast<int>(std::nearbyint(entry.boilerSection)) : 0;
  accepted.PipeTableNo = chosenPipeKind_;
  // Loading the chosen library changes these two in the study before the store is known to work,
  // so the copies are taken first and put back if storing fails.
  const TubeRecord tubeBefore = state.TubeRec;
  const std::string materialBefore = state.MaterialClass;
  if (!LoadChosenPipeKind()) {
    ShowWait(false);
    return false;
  }
  GeneralDataStored stored = StoreGeneralData(state, accepted);
  if (stored.status != FileStatus::Ok) {
    // Nothing was accepted: the study keeps its library too.
    state.TubeRec = tubeBefore;
    state.MaterialClass = materialBefore;
    ReportFileProblem(context_.messages(), stored.status, workfile::kSections);
    ShowWait(false);
    return false;
  }
  // Sent after the store has succeeded and before close(), so a listener learns the new pipe kind
  // ahead of closed(). Leaving by the other menu entry sends closed() alone.
  emit pipeKindChosen(state.PipeTableNo);
  close();
  return true;
}

void FrmIntro::mnuActs_Back_Click() { close(); }

void FrmIntro::ShowWait(bool on) {
  LblWait1->setVisible(on);
  LblWait2->setVisible(on);
  // repaint() draws at once. update() would wait for the event loop, which does not run while the
  // data are being stored, so the labels would not be seen.
  if (isVisible()) repaint();
}

void FrmIntro::ShowVersionBox() {
  // The form is the parent, so the version box is destroyed with it at the latest. show() returns
  // at once and does not block.
  auto* box = new FrmVers(context_, this);
  box->show();
}

void FrmIntro::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmIntro::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CenterFormOnce(this);
}

// Both ways of leaving pass through here, as does the window's own close button. The flags are set
// before closed() is emitted, so a listener already reads their new values. The wait labels are
// hidden here because acceptance leaves them on.
void FrmIntro::closeEvent(QCloseEvent* event) {
  StudyState& state = context_.state;
  PlayMenuSound(state, sound_);
  ShowWait(false);
  state.BackFromDataForm = true;
  state.ReviewMode = false;
  event->accept();
  emit closed();
}

// Reached by double-clicks on the bare form; those on the watched children are handled in
// eventFilter.
void FrmIntro::mouseDoubleClickEvent(QMouseEvent*) { ShowVersionBox(); }

bool FrmIntro::eventFilter(QObject* watched, QEvent* event) {
  // Enter flips the tick and goes no further. A printable key such as "a" is swallowed, while
  // Space, Tab and the arrows pass through, so toggling and moving between fields still work.
  if (watched == ChkChiller && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ChkChiller->toggle();
      return true;
    }
    // Other characters are not answers to a check box; Space still toggles it.
    return !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space;
  }
  // Returning true ends the event here. Passed on, an unhandled double-click would travel up to
  // the form, whose own handler would open a version box as well.
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Image1) emit currentFileInfoRequested();
    else ShowVersionBox();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace flumen
