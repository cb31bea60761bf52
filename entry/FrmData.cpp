// The section editor: the form, its boxes, the record mapping, the checks and the keys.
#include "entry/FrmData.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "app/window_family.h"
#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/common_texts.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/sections.h"
#include "common/tee_cases.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "entry/entry_texts.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {

constexpr int kKeyHelpCode = 1;
constexpr int kNameCodeWidth = 3;  // characters of each part of a section name
constexpr int kBadFeeder = 1;      // CheckValues' status codes
constexpr int kZeroLength = 2;
constexpr int kBadStart = 3;
constexpr int kCaptionWidth = 64;  // characters of a fitting caption with its dots
constexpr int kFormWidth = 840;    // px: the captions show whole, the tee picker fits beside

const QString kCaptionEntry = QStringLiteral("ΚΑΤΑΧΩΡΗΣΗ ΔΕΔΟΜΕΝΩΝ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ");
const QString kCaptionReview = QStringLiteral("ΔΙΟΡΘΩΣΗ ΔΕΔΟΜΕΝΩΝ ΤΜΗΜΑΤΩΝ ΣΩΛΗΝΩΝ");
const QString kEndEntry = QStringLiteral("Τέλος Καταχώρησης Τμημάτων");
const QString kEndReview = QStringLiteral("Τέλος Διόρθωσης Τμημάτων");
const QString kProgramTitle = QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών  < Rheoflux >");
const QString kClosedNameCaption =
    QStringLiteral("Ονομασία Τμήματος (Ονομα Αρχικού Κόμβου/Ονομα Τελικού Κόμβου)...................");
const QString kOpenNameCaption =
    QStringLiteral("Ονομασία Τμήματος (Ονομα Τμήματος/Ονομα Τμήματος Τροφοδοσίας)...................");

const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

QString Q(const std::string& text) { return QString::fromStdString(text); }

void Colour(QLineEdit* box, const QColor& base, const QColor& text = Qt::black) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  box->setPalette(palette);
}

QString Dotted(const QString& caption) {
  return caption + QString(std::max(0, kCaptionWidth - int(caption.size())), QLatin1Char('.'));
}

// The letters that put the pump into the feeder box: A and alpha, either case.
bool IsPumpLetter(const QString& text) {
  return text == QStringLiteral("A") || text == QStringLiteral("a") || text == QStringLiteral("Α") ||
         text == QStringLiteral("α");
}

}  // namespace

FrmData::FrmData(EntryWindows& windows, QWidget* owner)
    : EntryForm(owner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      windows_(windows),
      context_(windows.context()) {
  setObjectName(QStringLiteral("FrmData"));
  setWindowTitle(kCaptionEntry);
  BuildControls();
  BuildMenus();
  ConnectCommands();
  keys_ = new KeyPreview(this, [this](QKeyEvent* event) { return KeyDown(event); });
}

StudyState& FrmData::state() { return context_.state; }

// --- Building the form ---------------------------------------------------------------------

void FrmData::BuildControls() {
  ControlBuilder make(this);
  const StudyState& s = context_.state;
  setMinimumWidth(kFormWidth);
  QVBoxLayout* layout = ColumnWithMenuBar(menuBar);
  layout->setSpacing(4);

  SSFrame1 = make.Frame("SSFrame1", QStringLiteral(" Βασικά Χαρακτηριστικά Τμήματος, Σωλήνων  και Ρέοντος Μέσου "));
  auto* row1 = new QHBoxLayout(SSFrame1);
  Txt_System = CaptionBox(QStringLiteral("Txt_System"), QString(), SSFrame1);
  Colour(Txt_System, palette().color(QPalette::Window), kRed);
  Text4 = CaptionBox(QStringLiteral("Text4"), QStringLiteral(" α/α Τμήματος :"), SSFrame1, Qt::AlignRight);
  Txt_aa = CaptionBox(QStringLiteral("Txt_aa"), QString(), SSFrame1);
  Colour(Txt_aa, kYellow);
  Txt_aa->setMaximumWidth(70);
  Cmd_Same = make.Button("Cmd_Same", QStringLiteral("Τμήμα Όμοιο με ..."));
  Lbl_Same = CaptionBox(QStringLiteral("Lbl_Same"), QStringLiteral("Όμοιο με :"), SSFrame1, Qt::AlignRight);
  CboSame = make.Combo("CboSame");
  CboSame->setMinimumWidth(70);
  row1->addWidget(Txt_System, 3);
  row1->addWidget(Text4, 1);
  row1->addWidget(Txt_aa);
  row1->addSpacing(20);
  row1->addWidget(Cmd_Same);
  row1->addWidget(Lbl_Same);
  row1->addWidget(CboSame);
  layout->addWidget(SSFrame1);

  auto number = [&](const char* name, NumericLineEdit::Keys keys, QWidget* parent) {
    NumericLineEdit* box = make.Number(name, s, keys);
    box->setParent(parent);
    box->setAlignment(Qt::AlignCenter);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
  };

  SSFrame2 = make.Frame("SSFrame2", QStringLiteral(" Ονομασία και Μήκος Τμήματος Τμήματος Σωλήνος "));
  auto* names = new QGridLayout(SSFrame2);
  Text1 = CaptionBox(QStringLiteral("Text1"), kClosedNameCaption, SSFrame2, Qt::AlignLeft);
  Txt0 = number("Txt0", NumericLineEdit::DigitsOnly, SSFrame2);
  Txt1 = number("Txt1", NumericLineEdit::DigitsOnly, SSFrame2);
  for (NumericLineEdit* box : {Txt0, Txt1}) {
    box->setMaxLength(kNameCodeWidth);
    box->setMaximumWidth(60);
  }
  LblSLASH = CaptionBox(QStringLiteral("LblSLASH"), QStringLiteral("/"), SSFrame2);
  LblSLASH->setMaximumWidth(20);
  CmdANT = PictureButton(SSFrame2, QStringLiteral("CmdANT"), QStyle::SP_MediaSeekBackward,
                         QStringLiteral(" Το Τελικό Κόμβο του Τμήματος, είναι η < ANT > (Εναλλάκτης) "));
  Text2 = CaptionBox(QStringLiteral("Text2"), Dotted(QStringLiteral("Μήκος Τμήματος Σωλήνος, σε [m]")), SSFrame2,
                     Qt::AlignLeft);
  Txt2 = number("Txt2", NumericLineEdit::DecimalChar, SSFrame2);
  names->addWidget(Text1, 0, 0);
  auto* nameBoxes = new QHBoxLayout;
  nameBoxes->addWidget(Txt0);
  nameBoxes->addWidget(LblSLASH);
  nameBoxes->addWidget(Txt1);
  nameBoxes->addWidget(CmdANT);
  names->addLayout(nameBoxes, 0, 1);
  names->addWidget(Text2, 1, 0);
  names->addWidget(Txt2, 1, 1);
  names->setColumnStretch(0, 3);
  names->setColumnStretch(1, 1);
  layout->addWidget(SSFrame2);

  SSFrame4 = make.Frame("SSFrame4", QStringLiteral(" Εξαρτήματα Σωλήνων "));
  auto* fittings = new QGridLayout(SSFrame4);
  struct Row {
    NumericLineEdit** box;
    const char* name;
    const char* captionName;
    QString caption;
    NumericLineEdit::Keys keys;
  };
  const Row rows[] = {
      {&Txt6, "Txt6", "Text6", QStringLiteral("Πλήθος Γωνιών, σε [τεμ.] "), NumericLineEdit::DecimalChar},
      {&Txt7, "Txt7", "Text7", QStringLiteral("Πλήθος Καμπυλών 90°, σε [τεμ.] "), NumericLineEdit::DecimalChar},
      {&Txt8, "Txt8", "Text8", QStringLiteral("Πλήθος Βαννών, οποιουδήποτε τύπου, σε [τεμ.] "), NumericLineEdit::DigitsOnly},
      {&Txt9, "Txt9", "Text9", QStringLiteral("Πλήθος Ευθέων Ρυθμιστικών Διακοπτών, σε [τεμ.] "), NumericLineEdit::DigitsOnly},
      {&Txt10, "Txt10", "Text10", QStringLiteral("Πλήθος Γωνιακών Ρυθμιστικών Διακοπτών, σε [τεμ.] "),
       NumericLineEdit::DigitsOnly},
      {&Txt11, "Txt11", "Text11", QStringLiteral("Πλήθος Διακλαδώσεων σε < ΤΑΥ > (< ΤΑΥ > σε Διακλάδωση) "),
       NumericLineEdit::DigitsOnly},
      {&Txt12, "Txt12", "Text12", QStringLiteral("Πλήθος Διελεύσεων από < ΤΑΥ > (< ΤΑΥ > σε Διέλευση), [τεμ.] "),
       NumericLineEdit::DigitsOnly},
      {&Txt13, "Txt13", "Text13", QStringLiteral("Πλήθος Αντιρροών σε < ΤΑΥ > (< ΤΑΥ > σε Αντιρροή), σε [τεμ.] "),
       NumericLineEdit::DigitsOnly},
      {&Txt14, "Txt14", "Text14", QStringLiteral("Πλήθος Συμβολών σε < ΤΑΥ > (< ΤΑΥ > σε Συμβολή), σε [τεμ.] "),
       NumericLineEdit::DigitsOnly},
      {&Txt15, "Txt15", "Text15", QStringLiteral("Πλήθος Βαλβίδων Αντεπιστροφής, σε [τεμ.] "), NumericLineEdit::DigitsOnly},
      {&Txt16, "Txt16", "Text16", QStringLiteral("Άλλη Πτώση Πίεσης, σε [mm w.g.] "), NumericLineEdit::DecimalChar},
      {&Txt17, "Txt17", "Text17", QStringLiteral("Άλλη Πτώση Πίεσης, σε Ισοδύναμα [m] Σωλήνος "),
       NumericLineEdit::DecimalChar},
  };
  int at = 0;
  for (const Row& row : rows) {
    fittings->addWidget(CaptionBox(QString::fromLatin1(row.captionName), Dotted(row.caption), SSFrame4, Qt::AlignLeft),
                        at, 0);
    *row.box = number(row.name, row.keys, SSFrame4);
    fittings->addWidget(*row.box, at, 1);
    ++at;
  }
  Cmd_Tau = PictureButton(SSFrame4, QStringLiteral("Cmd_Tau"), QStyle::SP_FileDialogDetailedView,
                          QStringLiteral(" Αυτόματος Καθορισμός < ΤΑΥ > "));
  Cmd_Tau->setText(QStringLiteral("< ΤΑΥ >"));
  fittings->addWidget(Cmd_Tau, 5, 2, 4, 1);
  fittings->setColumnStretch(0, 3);
  fittings->setColumnStretch(1, 1);
  fittings->setVerticalSpacing(2);
  layout->addWidget(SSFrame4);

  boxes_ = {Txt0, Txt1, Txt2, Txt6, Txt7, Txt8, Txt9, Txt10, Txt11, Txt12, Txt13, Txt14, Txt15, Txt16, Txt17};
  for (const SectionValueLimit& value : SectionValueLimits()) Box(value.box)->setMaximum(value.limit);

  auto* moves = new QHBoxLayout;
  Cmd_First = make.Button("Cmd_First", QStringLiteral("Πρώτο Τμήμα"));
  Cmd_Prev = make.Button("Cmd_Prev", QStringLiteral("Προηγούμενο"));
  Cmd_Next = make.Button("Cmd_Next", QStringLiteral("Επόμενο"));
  Cmd_Last = make.Button("Cmd_Last", QStringLiteral("Τελευταίο"));
  SSCommand1 = PictureButton(this, QStringLiteral("SSCommand1"), QStyle::SP_ArrowRight,
                             QStringLiteral(" Πήγαινε (GoTo) στο Τμήμα με α/α ... "));
  for (QWidget* w : {static_cast<QWidget*>(Cmd_First), static_cast<QWidget*>(Cmd_Prev), static_cast<QWidget*>(Cmd_Next),
                     static_cast<QWidget*>(Cmd_Last), static_cast<QWidget*>(SSCommand1)})
    moves->addWidget(w);
  layout->addLayout(moves);

  auto* edits = new QHBoxLayout;
  Cmd_Ins = make.Button("Cmd_Ins", QStringLiteral("Παρεμβολή"));
  Cmd_Del = make.Button("Cmd_Del", QStringLiteral("Διαγραφή"));
  CmdNoTau = PictureButton(this, QStringLiteral("CmdNoTau"), QStyle::SP_DialogResetButton,
                           QStringLiteral(" Μηδενισμός όλων των < ΤΑΥ > "));
  Cmd_End = make.Button("Cmd_End", kEndEntry);
  ChkSoundD = make.Check("ChkSoundD", QStringLiteral(" On-Off Ήχων "));
  for (QWidget* w : {static_cast<QWidget*>(Cmd_Ins), static_cast<QWidget*>(Cmd_Del), static_cast<QWidget*>(CmdNoTau),
                     static_cast<QWidget*>(ChkSoundD), static_cast<QWidget*>(Cmd_End)})
    edits->addWidget(w);
  layout->addLayout(edits);

  TxtProgram = CaptionBox(QStringLiteral("TxtProgram"), kProgramTitle, this);
  TxtWait = CaptionBox(QStringLiteral("TxtWait"), QStringLiteral("... Παρακαλώ, Περιμένετε ..."), this);
  Colour(TxtWait, kYellow);
  TxtWait->hide();
  layout->addWidget(TxtProgram);
  layout->addWidget(TxtWait);

  // Enter and Tab follow the boxes, the tee button between the valves and the tees, then the
  // commands.
  QWidget* order[] = {Txt0,      Txt1,    Txt2,     Txt6,     Txt7,     Txt8,    Txt9,    Txt10,   Cmd_Tau,
                      Txt11,     Txt12,   Txt13,    Txt14,    Txt15,    Txt16,   Txt17,   Cmd_Next, Cmd_Prev,
                      Cmd_First, Cmd_Last, Cmd_End, CmdANT,   CmdNoTau, Cmd_Ins, Cmd_Del, Cmd_Same};
  for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
  for (QWidget* frame : {static_cast<QWidget*>(SSFrame1), static_cast<QWidget*>(SSFrame2),
                         static_cast<QWidget*>(SSFrame4), static_cast<QWidget*>(TxtProgram),
                         static_cast<QWidget*>(Lbl_Same), static_cast<QWidget*>(CboSame)})
    frame->installEventFilter(this);
}

void FrmData::BuildMenus() {
  mnuPresent = menuBar->addMenu(QStringLiteral("Παρουσίαση Τμημάτων Σωλήνων"));
  mnuPresent->setObjectName(QStringLiteral("mnuPresent"));
  auto present = ControlBuilder::MenuItems(mnuPresent, {{"mnuPresent_Home", QStringLiteral("Πρώτο Τμήμα Σωλήνος")},
                                                        {"mnuPresent_Prev", QStringLiteral("Προηγούμενο Τμήμα Σωλήνος")},
                                                        {"mnuPresent_Next", QStringLiteral("Επόμενο Τμήμα Σωλήνος")},
                                                        {"mnuPresent_Last", QStringLiteral("Τελευταίο Τμήμα Σωλήνος")},
                                                        {"", {}},
                                                        {"mnuPresent_GoTo", QStringLiteral("Πήγαινε (GoTo), στο Τμήμα με α/α ...")},
                                                        {"", {}},
                                                        {"mnuPresent_End", kEndEntry}});
  mnuPresent_Home = present[0];
  mnuPresent_Prev = present[1];
  mnuPresent_Next = present[2];
  mnuPresent_Last = present[3];
  mnuPresent_GoTo = present[4];
  mnuPresent_End = present[5];
  mnuNothing1 = menuBar->addAction(QStringLiteral("     "));
  mnuNothing1->setObjectName(QStringLiteral("mnuNothing1"));
  mnuNothing1->setEnabled(false);
  mnuDoThings = menuBar->addMenu(QStringLiteral("Ενέργειες σε Τμήματα"));
  mnuDoThings->setObjectName(QStringLiteral("mnuDoThings"));
  auto doThings = ControlBuilder::MenuItems(
      mnuDoThings, {{"mnuDoThings_Same", QStringLiteral("Τμήμα όμοιο με ...")},
                    {"", {}},
                    {"mnuDoThings_Delete", QStringLiteral("Διαγραφή του παρόντος Τμήματος")},
                    {"mnuDoThings_Insert", QStringLiteral("Παρεμβολή Τμήματος, πριν από το παρόν Τμήμα")},
                    {"", {}},
                    {"mnuDoThings_DelT", QStringLiteral("Διαγραφή των < Ταύ >, για το παρόν Τμήμα")}});
  mnuDoThings_Same = doThings[0];
  mnuDoThings_Delete = doThings[1];
  mnuDoThings_Insert = doThings[2];
  mnuDoThings_DelT = doThings[3];
  mnuNothing2 = menuBar->addAction(QStringLiteral("     "));
  mnuNothing2->setObjectName(QStringLiteral("mnuNothing2"));
  mnuNothing2->setEnabled(false);
  mnuOther = menuBar->addMenu(QStringLiteral("Λοιπές Ενέργειες"));
  mnuOther->setObjectName(QStringLiteral("mnuOther"));
  mnuOther_Sound = ControlBuilder::MenuItems(mnuOther, {{"mnuOther_Sound", QStringLiteral("On-Off Ήχων")}})[0];
}

void FrmData::ConnectCommands() {
  auto both = [this](QPushButton* button, QAction* item, void (FrmData::*command)()) {
    connect(button, &QPushButton::clicked, this, command);
    if (item) connect(item, &QAction::triggered, this, command);
  };
  both(Cmd_First, mnuPresent_Home, &FrmData::Cmd_First_Click);
  both(Cmd_Prev, mnuPresent_Prev, &FrmData::Cmd_Prev_Click);
  both(Cmd_Next, mnuPresent_Next, &FrmData::Cmd_Next_Click);
  both(Cmd_Last, mnuPresent_Last, &FrmData::Cmd_Last_Click);
  both(SSCommand1, mnuPresent_GoTo, &FrmData::SSCommand1_Click);
  both(Cmd_End, mnuPresent_End, &FrmData::Cmd_End_Click);
  both(Cmd_Same, mnuDoThings_Same, &FrmData::Cmd_Same_Click);
  both(Cmd_Del, mnuDoThings_Delete, &FrmData::Cmd_Del_Click);
  both(Cmd_Ins, mnuDoThings_Insert, &FrmData::Cmd_Ins_Click);
  both(CmdNoTau, mnuDoThings_DelT, &FrmData::CmdNoTau_Click);
  both(Cmd_Tau, nullptr, &FrmData::Cmd_Tau_Click);
  both(CmdANT, nullptr, &FrmData::CmdANT_Click);
  connect(ChkSoundD, &QCheckBox::clicked, this, &FrmData::ChkSoundD_Click);
  connect(mnuOther_Sound, &QAction::triggered, this, &FrmData::mnuOther_Sound_Click);
  connect(CboSame, &QComboBox::activated, this, &FrmData::CboSame_Click);
  connect(Txt0, &NumericLineEdit::focusLeft, this, [this] { NameBoxLeft(SectionBox::Txt0); });
  connect(Txt1, &NumericLineEdit::focusLeft, this, [this] { NameBoxLeft(SectionBox::Txt1); });
}

// --- Load, activation, unload --------------------------------------------------------------

void FrmData::Form_Load() {
  StudyState& s = state();
  {
    QSignalBlocker quiet(ChkSoundD);
    ChkSoundD->setChecked(s.SoundOn);
  }
  const bool closed = !s.IsOpenSystem;
  Txt_System->setText(closed ? QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ") : QStringLiteral("ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
  Text1->setText(closed ? kClosedNameCaption : kOpenNameCaption);
  Text1->setCursorPosition(0);
  CmdANT->setEnabled(closed);
  Txt0->setReadOnly(!closed);
  Txt0->setFocusPolicy(closed ? Qt::StrongFocus : Qt::NoFocus);
  Colour(Txt0, closed ? kGreen : kYellow);
  Colour(Txt1, closed ? kYellow : palette().color(QPalette::Base));

  current_ = 1;
  // With no section stored there is nothing to correct: the entry starts anew.
  if (CountSections(s) != FileStatus::Ok || s.SectionCount == 0) {
    s.SectionCount = 0;
    s.ReviewMode = s.ContinueEntryMode = false;
  }
  ShowSectionRecord();
  UpdateCboSame();
  GiveValuesToArray();
  if (s.ReviewMode) setWindowTitle(kCaptionReview);
  const QString end = s.ReviewMode && !s.ContinueEntryMode ? kEndReview : kEndEntry;
  Cmd_End->setText(end);
  LockAndFocusAfterMove(true);

  windows_.UnloadActionChoice(/*backToMainMenu=*/false);
  windows_.frame().HideMainMenu();
  s.GoToFromData = true;
  s.GoToFromResults = false;
  windows_.registry().Unload(QStringLiteral("FrmData_Sheet"));
  adjustSize();
  CenterForm(this);
}

void FrmData::Form_Activate() {
  StudyState& s = state();
  s.ViewMode = View::None;
  if (s.IsClosedSystem || s.IsOpenSystem) windows_.registry().Unload(QStringLiteral("FrmData_Sheet"));
}

void FrmData::Unload() {
  if (!BeginUnload()) return;
  StudyState& s = state();
  s.ReviewMode = false;
  s.BackFromDataForm = true;
  windows_.UnloadTeePicker();
  context_.PlayMenuSound();
  s.ContinueEntryMode = false;
  insertPending_ = false;
  windows_.frame().ShowMainMenu();
  EndUnload();
}

void FrmData::closeEvent(QCloseEvent* event) {
  if (unloading()) {
    event->accept();
    return;
  }
  // The window's close box takes the end command's road: the section checked and stored, then
  // the unit editor or the main menu. The form closes only by unloading, after this event.
  event->ignore();
  if (isEnabled())
    QTimer::singleShot(0, this, [this] {
      if (!unloading() && isEnabled()) Cmd_End_Click();
    });
}

void FrmData::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !unloading()) Form_Activate();
}

void FrmData::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmData::mouseDoubleClickEvent(QMouseEvent*) { windows_.ShowVersionBox(); }

bool FrmData::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonDblClick) return QWidget::eventFilter(watched, event);
  if (watched == TxtProgram) {
    ShowSectionFlow();
  } else if (watched == Lbl_Same) {
    CopySimilarSection();
  } else if (watched == CboSame) {
    ShowSimilarList(false);
  } else {
    windows_.ShowVersionBox();
  }
  return true;
}

// The banner tells the flow of the section last read, once it has one.
void FrmData::ShowSectionFlow() {
  StudyState& s = state();
  if (shown_.WaterFlow == 0) {
    windows_.ShowVersionBox();
    return;
  }
  s.CurrentSection = current_;
  s.SectionRec = shown_;
  context_.Message(msg::kSectionFlow);
}

// --- Boxes and the record ------------------------------------------------------------------

SectionTexts FrmData::Texts() const {
  SectionTexts texts;
  for (size_t k = 0; k < boxes_.size(); ++k) texts[k] = TrimBlanks(boxes_[k]->text().toStdString());
  return texts;
}

void FrmData::PutTexts(const SectionTexts& texts) {
  for (size_t k = 0; k < boxes_.size(); ++k) boxes_[k]->setText(Q(texts[k]));
}

bool FrmData::Reviewing() const { return context_.state.ReviewMode || context_.state.ContinueEntryMode; }

bool FrmData::IsNewSection() const { return current_ > context_.state.SectionCount; }

bool FrmData::HoldsEdits() const { return !unloading() && !IsUntouchedNewSection() && Texts() != snapshot_; }

bool FrmData::StoreEdits() {
  if (ValidateAndSave()) return true;
  RaiseWindow(this);
  return false;
}

bool FrmData::IsUntouchedNewSection() const { return IsNewSection() && prepared_ && Texts() == *prepared_; }

void FrmData::ShowSectionRecord() {
  StudyState& s = state();
  FileStatus counted = CountSections(s);
  if (counted != FileStatus::Ok && counted != FileStatus::Missing)
    ReportFileProblem(context_.messages(), counted, workfile::kSections);
  if (counted == FileStatus::Missing) s.SectionCount = 0;
  Txt_aa->setText(Q(NumberToText(s, current_)));
  if (!IsNewSection()) {
    SectionRecord record;
    FileStatus read = ReadSection(s, current_, record);
    if (read != FileStatus::Ok) {
      ReportFileProblem(context_.messages(), read, workfile::kSections);
      return;
    }
    shown_ = s.SectionRec = record;
    prepared_.reset();
    PutTexts(SectionTextsOf(s, record));
  } else {
    // A new section repeats the length, elbows, bends and valves of the one before it.
    SectionRecord previous;
    if (current_ > 1 && ReadSection(s, current_ - 1, previous) != FileStatus::Ok) previous = SectionRecord{};
    prepared_ = NewSectionTexts(s, !s.IsOpenSystem, current_, previous);
    PutTexts(*prepared_);
  }
  ShowSimilarList(false);
}

bool FrmData::StoreSectionRecord() {
  if (IsUntouchedNewSection()) return true;
  StudyState& s = state();
  SectionStored stored = StoreSection(s, current_, Texts());
  if (stored.status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), stored.status, workfile::kSections);
    return false;
  }
  if (stored.written) shown_ = s.SectionRec;
  prepared_.reset();
  return true;
}

void FrmData::ShowSectionRecord(StudyState& s) {
  current_ = s.CurrentSection;
  ShowSectionRecord();
}

void FrmData::SetSectionNumberText(const std::string& text) { Txt_aa->setText(Q(text)); }

void FrmData::FocusSectionNameBox(SectionNameBox box) {
  (box == SectionNameBox::Txt0 ? Txt0 : Txt1)->setFocus(Qt::OtherFocusReason);
}

// --- Checks and the snapshot ---------------------------------------------------------------

void FrmData::CheckValues() {
  switch (CheckSectionNameAndLength(state(), Texts(), current_).fault) {
    case SectionFault::BadFeeder: state().StatusCode = kBadFeeder; break;
    case SectionFault::ZeroLength: state().StatusCode = kZeroLength; break;
    case SectionFault::BadStart: state().StatusCode = kBadStart; break;
    default: break;
  }
}

void FrmData::GiveValuesToArray() { snapshot_ = Texts(); }

FrmData::BoxChanges FrmData::CheckForChanges() {
  if (Texts() == snapshot_) return BoxChanges::None;
  GiveValuesToArray();
  return BoxChanges::Changed;
}

void FrmData::MessagesData(int code) {
  DoubleBeep(context_.messages());
  if (code != kKeyHelpCode) return;
  const std::string rule(49, '=');
  ShowNotice(context_.messages(), common_text::kKeyHelpTitle,
             JoinLines({rule, common_text::kFirstKeyLine, common_text::kPreviousKeyLine, common_text::kNextKeyLine,
                        common_text::kLastKeyLine, common_text::kGoToKeyLine, rule, entry_text::kSelectKeyLine,
                        entry_text::kDeselectKeyLine, rule}),
             box::kOkInformation);
}

void FrmData::UpdateCboSame() {
  StudyState& s = state();
  // Counting reads the file and never creates it.
  if (CountSections(s) == FileStatus::Missing) s.SectionCount = 0;
  QSignalBlocker quiet(CboSame);
  CboSame->clear();
  for (int n = 1; n <= s.SectionCount; ++n) CboSame->addItem(Q(NumberToText(s, n)));
}

void FrmData::ShowCheckFailure(const SectionCheck& check) {
  StudyState& s = state();
  switch (check.fault) {
    case SectionFault::ManyDecimalChars: context_.Message(msg::kManyDecimalChars); break;
    case SectionFault::BadFeeder: context_.Message(msg::kBadFeederName); break;
    case SectionFault::ZeroLength: context_.Message(msg::kZeroLength); break;
    case SectionFault::BadStart:
      DoubleBeep(context_.messages());
      ShowNotice(context_.messages(), entry_text::kRefusedEntryTitle, JoinLines({entry_text::kBadStartLine}));
      break;
    case SectionFault::None: return;
  }
  s.StatusCode = status::kRefused;
  Box(check.box)->setFocus(Qt::OtherFocusReason);
}

bool FrmData::MakeCheckings() {
  StudyState& s = state();
  s.StatusCode = status::kNone;
  SectionCheck check = CheckSectionTexts(s, Texts(), current_);
  if (check.fault == SectionFault::None) return true;
  ShowCheckFailure(check);
  return false;
}

void FrmData::SwapModes() {
  StudyState& s = state();
  WindowRegistry& registry = windows_.registry();
  // Without the grid editor the sections stay here, with the registry's word on it.
  if (!registry.Has(QStringLiteral("FrmData_Sheet"))) {
    registry.Show(QStringLiteral("FrmData_Sheet"));
    return;
  }
  const bool untouched = IsUntouchedNewSection();
  if (!untouched && !MakeCheckings()) {
    s.StatusCode = status::kNone;
    return;
  }
  if (!SaveSection()) return;
  UpdateCboSame();
  context_.PlayMenuSound();
  s.ViewMode = View::None;
  s.ReviewMode = true;
  const bool sectionsMoved = s.SectionDeleted || s.InsertMode;
  if (sectionsMoved) {
    windows_.ShowUnitEditor();
    s.SectionDeleted = s.InsertMode = false;
  }
  registry.Unload(QStringLiteral("FrmTauCross_S"));
  Unload();
  if (!sectionsMoved) s.ReviewMode = true;
  registry.Show(QStringLiteral("FrmData_Sheet"));
}

// --- Name boxes ----------------------------------------------------------------------------

// Leaving a name box: the first section of a closed network always runs from the pump to node
// 1; elsewhere a name part may be neither empty, nor 0, nor (the second) its partner.
void FrmData::NameBoxLeft(SectionBox which) {
  if (refusingName_ || unloading()) return;
  StudyState& s = state();
  NumericLineEdit* box = which == SectionBox::Txt0 ? Txt0 : Txt1;
  if (box->isReadOnly()) return;
  if (s.IsClosedSystem && current_ == 1) {
    box->setText(which == SectionBox::Txt0 ? Q(kPumpCode) : QStringLiteral("1"));
    return;
  }
  const std::string text = TrimBlanks(box->text().toStdString());
  bool refuse = which == SectionBox::Txt1 && text == TrimBlanks(Txt0->text().toStdString());
  refuse = refuse || (ParseNumber(s, text) == 0 && text != kPumpCode);
  if (!refuse) return;
  box->clear();
  refusingName_ = true;
  QTimer::singleShot(0, this, [this, box] {
    box->setFocus(Qt::OtherFocusReason);
    refusingName_ = false;
  });
}

// --- Keys ----------------------------------------------------------------------------------

bool FrmData::KeyDown(QKeyEvent* event) {
  if (!isEnabled()) return false;
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  const char32_t letter = LatinLetterOfGreekKey(KeyCharacter(event));
  if (key == Qt::Key_PageUp) {
    Cmd_Prev_Click();
  } else if (key == Qt::Key_PageDown) {
    Cmd_Next_Click();
  } else if (ctrl && key == Qt::Key_Home) {
    Cmd_First_Click();
  } else if (ctrl && key == Qt::Key_End) {
    Cmd_Last_Click();
  } else if (ctrl && (letter == U'L' || letter == U'l')) {
    SelectActiveText();
  } else if (ctrl && (letter == U'D' || letter == U'd')) {
    PutTextLate();
  } else if (key == Qt::Key_F1) {
    MessagesData(kKeyHelpCode);
  } else if (key == Qt::Key_F5) {
    SSCommand1_Click();
  } else if (std::optional<char> tee = shift ? TeeLetterOfKey(KeyCharacter(event), event->nativeScanCode())
                                             : std::nullopt) {
    ApplyTeeCase(*tee);
  } else if (shift && key == Qt::Key_F12) {
    if (state().ReviewMode) SwapModes();
  } else if (focusWidget() == Txt1 && !Txt1->isReadOnly() && IsPumpLetter(event->text())) {
    Txt1->setText(Q(kPumpCode));
    Txt2->setFocus(Qt::TabFocusReason);
  } else {
    return false;
  }
  return true;
}

}  // namespace flumen
