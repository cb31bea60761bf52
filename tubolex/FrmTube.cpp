// The pipe-kind editor: its window, start-up, the kind list and browsing between entries. Kinds
// are known by the number of their file, never by their name.
#include "tubolex/FrmTube.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/common_texts.h"
#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "common/ui/numeric_line_edit.h"
#include "common/ui/pipe_library_model.h"
#include "tubolex/tubolex_texts.h"

namespace flumen {

// Runs the editor window in which the entries of a pipe kind are browsed one at a time. The shared
// state is s_: the kind's number, the entry's place, the entry count, the modes and the buffer on
// screen. Outside the modes, a move ends a pending insertion, passes the edits through StoreStep,
// changes CurrentEntry only if that was not refused, then reloads with ReadEntry, which hands over
// to ShowTubeRecord. While a new kind or new entries are being written, the same buttons lead to
// other handlers or do nothing.
const QString FrmTube::kInsertCaption = QStringLiteral("Παρεμβολή");
const QString FrmTube::kUndoCaption = QStringLiteral("ΑΚΥΡΩΣΗ");

namespace {

constexpr int kKindListPoints = 12;  // the kind list's font size at start, and its largest
constexpr int kKindListSmallest = 8;
// The distance between the two limits must stay a multiple of this step, because StepKindListFont
// stops only on an exact match: 12, 10, 8 meets both ends, while a step of 3 would go 12, 9, 6 and
// pass the smallest size.
constexpr int kFontStep = 2;
constexpr int kCaptionWidth = 44;  // characters of a row caption, filled with dots
constexpr int kBoxWidth = 150;     // pixels of a value box
constexpr int kWideBoxWidth = 250; // pixels of the size label's box
const QColor kBandStart(0x00, 0xFF, 0x00);
const QColor kBandMode(0xFF, 0xFF, 0x00);
const QColor kBandEnded(0xC0, 0xC0, 0xC0);

// One line of the value grid. The name also forms the object names of the caption and unit boxes,
// and an empty unit means that the row gets no unit box.
struct RowText {
  const char* name;
  const char* caption;
  const char* unit;
};

// The eight value rows: caption box, value box, unit box.
constexpr RowText kRows[] = {
    {"Text2", "Ονομαστική Διάμετρος Σωλήνος", ""},
    {"Text4", "Εξωτερική Διάμετρος Σωλήνος", "[ mm ]"},
    {"Text6", "Εσωτερική Διάμετρος Σωλήνος", "[ mm ]"},
    {"Text8", "Πάχος Τοιχώματος Σωλήνος", "[ mm ]"},
    {"Text10", "Εμβαδόν Διατομής Σωλήνος", "[ mm² ]"},
    {"Text12", "Βάρος Σωλήνος ανά τρέχον μέτρο", "[ Kg/m ]"},
    {"Text120", "< Τραχύτητα > Σωλήνος", "[ mm ]"},
    {"TxtSpecGrav", "ΕΙΔΙΚΟ ΒΑΡΟΣ του ΥΛΙΚΟΥ των ΣΩΛΗΝΩΝ", " [ Kg/m³ ]"},
};

// Fills the caption with dots up to kCaptionWidth. "Ονομαστική Διάμετρος Σωλήνος" has 28
// characters, 29 with the added blank, so 15 dots follow. A caption that is already longer is not
// cut; it only gets the blank.
QString DottedCaption(const char* words) {
  QString caption = QString::fromUtf8(words) + QLatin1Char(' ');
  while (caption.size() < kCaptionWidth) caption += QLatin1Char('.');
  return caption;
}

}  // namespace

// CustomizeWindowHint with the listed hints gives a title bar that can minimise and close but not
// maximise, which suits a window of fixed size. Closing only hides the window, since
// WA_DeleteOnClose is off, so the object lives on until its owner destroys it. The key hook hands
// key events to HandleKey, whose result tells whether the key was used.
FrmTube::FrmTube(TubolexContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context), kinds_(new PipeLibraryModel(this)) {
  setObjectName(QStringLiteral("FrmTube"));
  setWindowTitle(QStringLiteral("< Βιβλιοθήκη > Σωλήνων Προγράμματος < Rheoflux >"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  QFont formFont(QStringLiteral("Arial Narrow"), 9);
  setFont(formFont);
  BuildControls();
  new KeyPreview(this, [this](QKeyEvent* event) { return HandleKey(event); });
}

FrmTube::~FrmTube() = default;

// Creates the controls, lays them out and connects them; it runs once, from the constructor. Two
// places in the window hold a pair of controls of which one is hidden: CboKind with TxtKind, and
// TxtMaterial with CboMaterial. Code that shows one of a pair has to hide the other.
void FrmTube::BuildControls() {
  ControlBuilder make(this);
  auto* layout = new QVBoxLayout(this);

  QLabel* label1 = make.Label("Label1", QStringLiteral("ΟΝΟΜΑΣΙΑ ΤΥΠΟΥ ΣΩΛΗΝΩΝ"));
  label1->setAlignment(Qt::AlignCenter);
  CboKind = make.Combo("CboKind");
  // The list's rows come from this model, which also translates between rows and kind numbers. A
  // row index must therefore never be used as a kind number.
  CboKind->setModel(kinds_);
  CboKind->setFont(QFont(QStringLiteral("Arial"), kKindListPoints, QFont::Bold));
  CboKind->setFocusPolicy(Qt::StrongFocus);
  TxtKind = make.Text("TxtKind", static_cast<int>(kKindNameWidth));
  TxtKind->setFont(CboKind->font());
  TxtKind->hide();
  layout->addWidget(label1);
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(CboKind, 1);
  kindRow->addWidget(TxtKind, 1);
  layout->addLayout(kindRow);

  auto* materialRow = new QHBoxLayout;
  materialRow->addWidget(CaptionBox(QStringLiteral("Text18"), QStringLiteral("ΥΛΙΚΟ ΣΩΛΗΝΩΝ"), this));
  TxtMaterial = make.Text("TxtMaterial", static_cast<int>(kMaterialNameWidth));
  // The material changes only through the material command.
  TxtMaterial->setReadOnly(true);
  CboMaterial = make.Combo("CboMaterial");
  CboMaterial->setEditable(true);
  // Text typed into the box stays out of the list when Enter is pressed; without this policy the
  // combo box would add it as a new item.
  CboMaterial->setInsertPolicy(QComboBox::NoInsert);
  CboMaterial->lineEdit()->setMaxLength(static_cast<int>(kMaterialNameWidth));
  CboMaterial->hide();
  CmdNewMaterial = make.Button("CmdNewMaterial", QStringLiteral("ΝΕΟ ΥΛΙΚΟ"));
  Cmd_FontMinus = make.Button("Cmd_FontMinus", QStringLiteral("-"),
                              QStringLiteral(" Ελάττωση του μεγέθους Font της Λίστας Σωλήνων "));
  Cmd_FontPlus = make.Button("Cmd_FontPlus", QStringLiteral("+"),
                             QStringLiteral(" Αύξηση του μεγέθους Font της Λίστας Σωλήνων "));
  Cmd_FontMinus->setFixedWidth(28);
  Cmd_FontPlus->setFixedWidth(28);
  materialRow->addWidget(TxtMaterial, 1);
  materialRow->addWidget(CboMaterial, 1);
  materialRow->addWidget(CmdNewMaterial);
  materialRow->addSpacing(20);
  materialRow->addWidget(Cmd_FontMinus);
  materialRow->addWidget(Cmd_FontPlus);
  layout->addLayout(materialRow);

  auto* countRow = new QHBoxLayout;
  Lblaa = make.Label("Lblaa", QString());
  LblTotal = make.Label("LblTotal", QString());
  for (QLabel* l : {Lblaa, LblTotal}) {
    l->setMinimumWidth(50);
    l->setFixedHeight(24);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
  }
  countRow->addStretch();
  countRow->addWidget(make.Label("Label2", QStringLiteral("α/α Καταχώρησης Σωλήνος :")));
  countRow->addWidget(Lblaa);
  countRow->addSpacing(20);
  countRow->addWidget(make.Label("Label3", QStringLiteral("από Σύνολο :")));
  countRow->addWidget(LblTotal);
  countRow->addStretch();
  layout->addLayout(countRow);

  auto* grid = new QGridLayout;
  BuildValueRows(grid);
  layout->addLayout(grid);

  auto* lower = make.Frame("SSFrame1");
  auto* lowerLayout = new QGridLayout(lower);
  CmdFirst = PictureButton(lower, QStringLiteral("CmdFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral(" Πρώτη Καταχώρηση "));
  CmdPrev = PictureButton(lower, QStringLiteral("CmdPrev"), QStyle::SP_MediaSeekBackward,
                          QStringLiteral(" Προηγούμενη Καταχώρηση "));
  CmdNext = PictureButton(lower, QStringLiteral("CmdNext"), QStyle::SP_MediaSeekForward, QStringLiteral(" Επόμενη Καταχώρηση "));
  CmdLast = PictureButton(lower, QStringLiteral("CmdLast"), QStyle::SP_MediaSkipForward, QStringLiteral(" Τελευταία Καταχώρηση "));
  ControlBuilder inLower(lower);
  CboGoTo = inLower.Combo("CboGoTo");
  CboGoTo->setMinimumWidth(70);
  CmdIns = inLower.Button("CmdIns", kInsertCaption, QStringLiteral(" Παρεμβολή Καταχώρησης "));
  CmdDel = inLower.Button("CmdDel", QStringLiteral("Διαγραφή"), QStringLiteral(" Διαγραφή της \"τρέχουσας\" Καταχώρησης "));
  Shape1 = inLower.Make<QFrame>("Shape1");
  Shape1->setAutoFillBackground(true);
  auto* band = new QHBoxLayout(Shape1);
  band->setContentsMargins(6, 4, 6, 4);
  CmdNew = inLower.Button("CmdNew", QStringLiteral("Νέα Καταχώρηση Σωλήνων"));
  // The button becomes a child of Shape1, so the coloured band shows around it, in the margins set
  // on the band's layout.
  CmdNew->setParent(Shape1);
  band->addWidget(CmdNew);
  SetBand(kBandStart);
  CmdOut = inLower.Button("CmdOut", QStringLiteral("Εξοδος"), QStringLiteral(" Εξοδος από το Πρόγραμμα "));
  CmdChangeName = inLower.Button("CmdChangeName", QStringLiteral("Αλλαγή Ονομασίας"));
  ChkAutoSave = inLower.Check("ChkAutoSave", QStringLiteral("Τυχόν Αλλαγές στα Δεδομένα, \"σώζονται\" χωρίς επιβεβαίωση"));
  CmdMakeXL = inLower.Button("CmdMakeXL", QStringLiteral("Write/Read XL File"));
  Image1 = inLower.Label("Image1", QString());
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  // A label has no click signal, so the double click on the picture is caught in eventFilter.
  Image1->installEventFilter(this);
  LblVERSION = inLower.Label("LblVERSION", QStringLiteral("V. 2020.03.23"));

  auto* moves = new QHBoxLayout;
  for (QPushButton* b : {CmdFirst, CmdPrev, CmdNext, CmdLast}) moves->addWidget(b);
  moves->addSpacing(12);
  moves->addWidget(inLower.Label("Label4", QStringLiteral("GoTo")));
  moves->addWidget(CboGoTo);
  moves->addSpacing(12);
  moves->addWidget(CmdIns);
  moves->addWidget(CmdDel);
  moves->addStretch();
  lowerLayout->addLayout(moves, 0, 0, 1, 3);
  lowerLayout->addWidget(Shape1, 1, 0);
  lowerLayout->addWidget(CmdChangeName, 1, 1);
  lowerLayout->addWidget(CmdOut, 1, 2);
  lowerLayout->addWidget(ChkAutoSave, 2, 0, 1, 2);
  lowerLayout->addWidget(CmdMakeXL, 2, 2);
  auto* foot = new QHBoxLayout;
  foot->addWidget(Image1);
  foot->addStretch();
  foot->addWidget(LblVERSION);
  lowerLayout->addLayout(foot, 3, 0, 1, 3);
  layout->addWidget(lower);

  // The activated signal comes only from a choice by the user. SelectListedKind and RefreshGoTo
  // can therefore set the current index without starting CboKind_Click or CboGoTo_Click; with
  // currentIndexChanged each refresh would run the handlers again.
  connect(CboKind, &QComboBox::activated, this, &FrmTube::CboKind_Click);
  connect(CboGoTo, &QComboBox::activated, this, &FrmTube::CboGoTo_Click);
  connect(CmdFirst, &QPushButton::clicked, this, &FrmTube::CmdFirst_Click);
  connect(CmdPrev, &QPushButton::clicked, this, &FrmTube::CmdPrev_Click);
  connect(CmdNext, &QPushButton::clicked, this, &FrmTube::CmdNext_Click);
  connect(CmdLast, &QPushButton::clicked, this, &FrmTube::CmdLast_Click);
  connect(Cmd_FontMinus, &QPushButton::clicked, this, &FrmTube::Cmd_FontMinus_Click);
  connect(Cmd_FontPlus, &QPushButton::clicked, this, &FrmTube::Cmd_FontPlus_Click);
  connect(CmdOut, &QPushButton::clicked, this, &FrmTube::CmdOut_Click);
  connect(CmdIns, &QPushButton::clicked, this, &FrmTube::CmdIns_Click);
  connect(CmdDel, &QPushButton::clicked, this, &FrmTube::CmdDel_Click);
  connect(CmdNew, &QPushButton::clicked, this, &FrmTube::CmdNew_Click);
  connect(CmdNewMaterial, &QPushButton::clicked, this, &FrmTube::CmdNewMaterial_Click);
  connect(CmdChangeName, &QPushButton::clicked, this, &FrmTube::CmdChangeName_Click);
  connect(CmdMakeXL, &QPushButton::clicked, this, &FrmTube::CmdMakeXL_Click);
  connect(CboMaterial, &QComboBox::activated, this, &FrmTube::CboMaterial_Click);
  // Unlike activated, toggled is also sent when code changes the check mark, so s_ follows the
  // three boxes either way.
  connect(ChkAutoSave, &QCheckBox::toggled, this, [this](bool on) { s_.AutoSave = on; });
  connect(Chk_Rough_All, &QCheckBox::toggled, this, [this](bool on) { s_.RoughnessToAll = on; });
  connect(Chk_SG_All, &QCheckBox::toggled, this, [this](bool on) { s_.DensityToAll = on; });
  // These two report their focus changes to eventFilter; the value boxes are registered for the
  // same purpose in BuildValueRows.
  for (QWidget* w : std::initializer_list<QWidget*>{TxtKind, CboMaterial}) w->installEventFilter(this);
  // A fixed border: the window keeps the size its controls need.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds the eight rows of the grid. The boxes array has to keep the order of kRows, since both
// are read with the same row index; a row added to one without the other would put captions beside
// the wrong values.
void FrmTube::BuildValueRows(QGridLayout* grid) {
  ControlBuilder make(this);
  const NumericLineEdit::Keys decimals = NumericLineEdit::DecimalChar;
  Text2 = make.Text("Text2", static_cast<int>(kNominalSizeWidth));
  Text4 = make.Number("Text4", context_.separators, decimals);
  Text6 = make.Number("Text6", context_.separators, decimals);
  Text8 = make.Text("Text8");
  // The wall thickness is calculated from the two diameters in ShowTubeRecord, so this box takes
  // neither typing nor focus.
  Text8->setReadOnly(true);
  Text8->setFocusPolicy(Qt::NoFocus);
  Text10 = make.Number("Text10", context_.separators, decimals);
  Text12 = make.Number("Text12", context_.separators, decimals);
  Text120 = make.Number("Text120", context_.separators, decimals);
  TxtSpecGrav = make.Number("TxtSpecGrav", context_.separators, decimals);
  QLineEdit* boxes[] = {Text2, Text4, Text6, Text8, Text10, Text12, Text120, TxtSpecGrav};
  for (int row = 0; row < 8; ++row) {
    const QString name = QString::fromLatin1(kRows[row].name);
    QLineEdit* caption =
        CaptionBox(QStringLiteral("Caption_") + name, DottedCaption(kRows[row].caption), this, Qt::AlignLeft);
    caption->setMinimumWidth(caption->fontMetrics().horizontalAdvance(caption->text()) + 16);
    grid->addWidget(caption, row, 0);
    boxes[row]->setAlignment(Qt::AlignRight);
    boxes[row]->setFixedWidth(row == 0 ? kWideBoxWidth : kBoxWidth);
    grid->addWidget(boxes[row], row, 1);
    if (*kRows[row].unit)
      grid->addWidget(CaptionBox(QStringLiteral("Unit_") + name, QString::fromUtf8(kRows[row].unit), this), row, 2);
    // Row 3 is the calculated wall thickness. It cannot be edited, so its focus is not watched.
    if (row != 3) boxes[row]->installEventFilter(this);
  }
  Chk_Rough_All = make.Check("Chk_Rough_All", QStringLiteral("Αλλαγή όλων των Καταχωρήσεων"));
  Chk_SG_All = make.Check("Chk_SG_All", QStringLiteral("Αλλαγή όλων"));
  // Rows 6 and 7 are those of Text120 and TxtSpecGrav, so each check box stands beside the value
  // that it concerns. Moving a row in kRows means changing these numbers as well.
  grid->addWidget(Chk_Rough_All, 6, 3);
  grid->addWidget(Chk_SG_All, 7, 3);
  grid->setColumnStretch(4, 1);
  // Text8 is left out because it is calculated. The order must match the texts that TakeSnapshot
  // puts into ShownValues, because ShowTubeRecord pairs the two lists by index.
  valueBoxes_ = {Text2, Text4, Text6, Text10, Text12, Text120, TxtSpecGrav};
  // Enter moves along the entry's fields.
  QWidget::setTabOrder(Text2, Text4);
  QWidget::setTabOrder(Text4, Text6);
  QWidget::setTabOrder(Text6, Text10);
  QWidget::setTabOrder(Text10, Text12);
  QWidget::setTabOrder(Text12, Text120);
  QWidget::setTabOrder(Text120, TxtSpecGrav);
}

void FrmTube::SetBand(const QColor& colour) {
  QPalette palette = Shape1->palette();
  palette.setColor(QPalette::Window, colour);
  Shape1->setPalette(palette);
}

QString FrmTube::Number(int value) const { return QString::fromStdString(NumberToText(context_.separators, value)); }

std::filesystem::path FrmTube::KindPath(int number) const { return PipeLibraryPath(context_.folder(), number); }

// While a new kind is being written, its own number selects the file instead of CurrentKind. This
// lets ReadEntry serve both cases without knowing the mode.
std::filesystem::path FrmTube::FillingPath() const {
  return KindPath(s_.NewKindMode ? s_.NewKindNumber : s_.CurrentKind);
}

void FrmTube::Form_Load() {
  // Centred at the size its controls give it.
  layout()->activate();
  CenterForm(this);
  LoadTubeKinds();
  CboKind->show();
  TxtKind->hide();
  CboMaterial->hide();
  TxtMaterial->show();
  TxtMaterial->clear();
  // Storing without a question can be switched on only once a kind is open; ChooseKind enables the
  // box.
  ChkAutoSave->setEnabled(false);
  s_.AutoSave = false;
  Lblaa->clear();
  LblTotal->clear();
  CboGoTo->clear();
  for (QLineEdit* box : {Text2, static_cast<QLineEdit*>(Text4), static_cast<QLineEdit*>(Text6), Text8,
                         static_cast<QLineEdit*>(Text10), static_cast<QLineEdit*>(Text12), static_cast<QLineEdit*>(Text120),
                         static_cast<QLineEdit*>(TxtSpecGrav)})
    box->clear();
  for (QLineEdit* box : {Text2, static_cast<QLineEdit*>(Text4), static_cast<QLineEdit*>(Text6), Text8,
                         static_cast<QLineEdit*>(Text10), static_cast<QLineEdit*>(Text12), static_cast<QLineEdit*>(TxtSpecGrav)})
    box->setReadOnly(true);
  s_.RememberedWeight.clear();
  StretchComboList(this, CboKind);
  FitComboDropWidth(CboKind);
}

// Reads the folder again and then selects by number, so the open kind stays selected even if its
// row has moved in the new listing.
void FrmTube::LoadTubeKinds() {
  kinds_->setListing(ListPipeLibraries(context_.folder(), false));
  SelectListedKind();
}

void FrmTube::SelectListedKind() { CboKind->setCurrentIndex(kinds_->rowOfNumber(s_.CurrentKind)); }

// Leaves the open kind before another is loaded: first the pending insertion is ended, then the
// typed data is settled, then append mode is finished. The combo box already shows the picked row
// when this runs, so both ways of failing call SelectListedKind to bring it back to the kind that
// is still open. Picking the open kind again does nothing and keeps its edits.
void FrmTube::CboKind_Click(int row) {
  const int number = kinds_->numberAt(row);
  if (number == 0 || number == s_.CurrentKind) return;
  EndPendingInsertion();
  const bool settled = s_.AppendMode ? SettleTypedEntry() : StoreStep() != Store::Refused;
  if (!settled) {
    SelectListedKind();
    return;
  }
  if (s_.AppendMode) FinishAppend();
  if (!ChooseKind(number)) SelectListedKind();
}

// Opens a kind at its first entry. The file is loaded into a local object and checked before s_ is
// touched, so after a failure the previous kind is still open and on screen. The caller must have
// settled the old entry's edits, because they are overwritten here.
bool FrmTube::ChooseKind(int number) {
  PipeKind kind;
  FileStatus status = PipeKind::Load(KindPath(number), kind);
  // A file without entries is treated as an error, since entry 1 is read below and supplies both
  // the kind's name and its material.
  if (status == FileStatus::Ok && kind.count() == 0) status = FileStatus::NoSuchRecord;
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, KindPath(number).filename().string());
    return false;
  }
  UnlockTubeFields();
  s_.CurrentKind = number;
  s_.TubeBuffer = kind.entry(1);
  s_.CurrentKindName = TrimBlanks(s_.TubeBuffer.KindName);
  ChkAutoSave->setEnabled(true);
  ChkAutoSave->setChecked(false);
  // Each newly opened kind starts with the question switched on again. The flag is also set
  // directly because setChecked sends toggled only when the check mark really changes.
  s_.AutoSave = false;
  s_.CurrentEntry = 1;
  s_.EntryCount = kind.count();
  CboMaterial->hide();
  TxtMaterial->show();
  TxtMaterial->setText(QString::fromStdString(TrimBlanks(s_.TubeBuffer.MaterialName)));
  LblTotal->setText(Number(s_.EntryCount));
  ShowTubeRecord();
  RefreshGoTo();
  SelectListedKind();
  return true;
}

// Brings the editor back to having no kind open. CurrentKind 0 is the mark for this: outside the
// modes, the movement buttons return at once when they find it. The buffer and ShownValues keep
// their last contents, so they mean nothing until a kind is opened again.
void FrmTube::ClearEditor() {
  s_.CurrentKind = 0;
  s_.CurrentKindName.clear();
  s_.CurrentEntry = 0;
  s_.EntryCount = 0;
  // Marks that the box texts are being changed by code and not by typing; it must be lowered again
  // before the user can edit.
  showing_ = true;
  for (QLineEdit* box : valueBoxes_) box->clear();
  Text8->clear();
  showing_ = false;
  TxtMaterial->clear();
  Lblaa->clear();
  LblTotal->clear();
  CboGoTo->clear();
  SelectListedKind();
}

// Loads the whole file again for each move, so EntryCount follows what is stored now. CurrentEntry
// must be set beforehand and lie between 1 and the count: with 12 entries, 13 is reported as
// NoSuchRecord. On failure the buffer, the count and the boxes stay as they were.
bool FrmTube::ReadEntry() {
  PipeKind kind;
  FileStatus status = PipeKind::Load(FillingPath(), kind);
  if (status == FileStatus::Ok && (s_.CurrentEntry < 1 || s_.CurrentEntry > kind.count())) status = FileStatus::NoSuchRecord;
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, FillingPath().filename().string());
    return false;
  }
  s_.EntryCount = kind.count();
  s_.TubeBuffer = kind.entry(s_.CurrentEntry);
  ShowTubeRecord();
  return true;
}

// Keeps the entry's values as the very texts that the boxes receive, with the number of digits
// fixed per field. Seven texts are made, in the order of valueBoxes_.
void FrmTube::TakeSnapshot(const TubeRecord& r) {
  const LocaleSeparators& sep = context_.separators;
  s_.ShownValues = {TrimBlanks(r.NominalSize),          FormatNumber(sep, r.OuterDiam, 2), FormatNumber(sep, r.InnerDiam, 3),
                    FormatNumber(sep, r.BoreArea, 2),   FormatNumber(sep, r.WeightPerM, 3), FormatNumber(sep, r.Roughness, 4),
                    FormatNumber(sep, r.SpecGrav, 1)};
}

void FrmTube::ShowTubeRecord() {
  const TubeRecord& r = s_.TubeBuffer;
  // The position is the entry's number: entries are always numbered by their place.
  Lblaa->setText(Number(s_.CurrentEntry));
  // The snapshot has to come first, as the loop below fills the boxes from ShownValues and not
  // from the record.
  TakeSnapshot(r);
  showing_ = true;
  for (size_t i = 0; i < valueBoxes_.size(); ++i) valueBoxes_[i]->setText(QString::fromStdString(s_.ShownValues[i]));
  // Half the difference of the diameters, as the wall is crossed twice: 114.3 outside and 107.1
  // inside give 7.2 / 2 = 3.6 mm.
  const float wall = (r.OuterDiam - r.InnerDiam) / 2.0f;
  Text8->setText(QString::fromStdString(FormatNumber(context_.separators, wall, 3)));
  TxtMaterial->setText(QString::fromStdString(TrimBlanks(r.MaterialName)));
  // Moving the focus can send focus events at once, which eventFilter passes to BoxFocusOut and
  // BoxFocusIn. It is done before showing_ is lowered, so those handlers run while the flag still
  // marks a change made by code.
  Text2->setFocus();
  showing_ = false;
}

// Rebuilds the list from 1 to EntryCount and selects the current entry. Items start at index 0, so
// entry 3 of 12 is index 2; an entry outside the range, such as 0, leaves nothing selected. Both
// numbers in s_ must be up to date before the call.
void FrmTube::RefreshGoTo() {
  CboGoTo->clear();
  for (int n = 1; n <= s_.EntryCount; ++n) CboGoTo->addItem(Number(n));
  CboGoTo->setCurrentIndex(s_.CurrentEntry >= 1 && s_.CurrentEntry <= s_.EntryCount ? s_.CurrentEntry - 1 : -1);
}

void FrmTube::CmdFirst_Click() {
  if (s_.NewKindMode) return NewKindMove(Move::First);
  if (s_.AppendMode || s_.CurrentKind == 0) return;
  EndPendingInsertion();
  // StoreStep stands on the left so that edits are dealt with even when entry 1 is already on
  // screen and no move follows.
  if (StoreStep() == Store::Refused || s_.CurrentEntry == 1) return;
  s_.CurrentEntry = 1;
  ReadEntry();
  RefreshGoTo();
}

void FrmTube::CmdPrev_Click() {
  if (s_.NewKindMode) return NewKindMove(Move::Previous);
  if (s_.AppendMode || s_.CurrentKind == 0) return;
  EndPendingInsertion();
  if (StoreStep() == Store::Refused || s_.CurrentEntry <= 1) return;
  --s_.CurrentEntry;
  ReadEntry();
  RefreshGoTo();
}

// Moves forward, or offers more entries at the end: on entry 12 of 12 it calls AskAppend instead
// of going round to the first. The edits have passed StoreStep before that question comes up.
void FrmTube::CmdNext_Click() {
  if (InMode()) return NewEntryNext();
  if (s_.CurrentKind == 0) return;
  EndPendingInsertion();
  if (StoreStep() == Store::Refused) return;
  if (s_.CurrentEntry >= s_.EntryCount) return AskAppend();
  ++s_.CurrentEntry;
  ReadEntry();
  RefreshGoTo();
}

void FrmTube::CmdLast_Click() {
  if (s_.NewKindMode) return NewKindMove(Move::Last);
  if (s_.AppendMode || s_.CurrentKind == 0) return;
  EndPendingInsertion();
  if (s_.CurrentEntry == s_.EntryCount) return;
  if (StoreStep() == Store::Refused) return;
  s_.CurrentEntry = s_.EntryCount;
  ReadEntry();
  RefreshGoTo();
}

void FrmTube::CboGoTo_Click(int row) {
  // The target is read back from the item's text, which RefreshGoTo wrote with the same
  // separators. For a negative row the text is empty, but the test below returns before the number
  // is used.
  const int number = static_cast<int>(ParseNumber(context_.separators, CboGoTo->itemText(row).toStdString()));
  if (row < 0 || number == s_.CurrentEntry) return;
  if (s_.NewKindMode) return NewKindMove(Move::GoTo, number);
  if (s_.AppendMode || s_.CurrentKind == 0) {
    // The box already shows the picked number although no move takes place, so it is set back to
    // the current entry. The same is done below when StoreStep refuses.
    RefreshGoTo();
    return;
  }
  EndPendingInsertion();
  if (StoreStep() == Store::Refused) {
    RefreshGoTo();
    return;
  }
  s_.CurrentEntry = number;
  ReadEntry();
  RefreshGoTo();
}

// Handles the window's shortcut keys and returns true for those it used; false leaves the key to
// the focused control. Home and End count only with Ctrl, so that without it they still move the
// cursor inside a text box. The order of the tests matters little, as each branch needs a
// different key or focus.
bool FrmTube::HandleKey(QKeyEvent* event) {
  // Other flags, such as the one for the numeric keypad, are masked out; they would otherwise
  // spoil the exact comparison made for F12.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  QWidget* focused = focusWidget();
  if (key == Qt::Key_PageUp) CmdPrev_Click();
  else if (key == Qt::Key_PageDown) CmdNext_Click();
  else if (key == Qt::Key_Home && (mods & Qt::ControlModifier)) CmdFirst_Click();
  else if (key == Qt::Key_End && (mods & Qt::ControlModifier)) CmdLast_Click();
  else if (key == Qt::Key_F1) MessagesForm(1);
  else if (key == Qt::Key_F12 && mods == (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) Image1_DblClick();
  else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (focused == Text2 || focused == TxtKind)) {
    focusNextChild();
  } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && s_.NewKindMode &&
             (focused == CboMaterial || focused == CboMaterial->lineEdit())) {
    // Giving Tab as the reason makes the line edit select its whole text, so typing replaces it,
    // just as after a real Tab.
    Text2->setFocus(Qt::TabFocusReason);
  } else {
    return false;
  }
  return true;
}

// Beeps for any code, but only code 1, sent by F1, goes on to show the key help.
void FrmTube::MessagesForm(int code) {
  DoubleBeep(context_.messages());
  if (code != 1) return;
  const std::string rule(49, '=');
  ShowNotice(context_.messages(), common_text::kKeyHelpTitle,
             JoinLines({rule, common_text::kFirstKeyLine, common_text::kPreviousKeyLine, common_text::kNextKeyLine,
                        common_text::kLastKeyLine, rule}),
             box::kOkInformation);
}

// The kind list's font moves by a step, from the nearest whole point size, unless it stands at
// the limit; nothing happens while no kind is chosen.
void FrmTube::StepKindListFont(int step, int limit) {
  if (CboKind->currentIndex() < 0) return;
  QFont font = CboKind->font();
  if (font.pointSizeF() == limit) return;
  font.setPointSize(qRound(font.pointSizeF()) + step);
  CboKind->setFont(font);
}

void FrmTube::Cmd_FontMinus_Click() { StepKindListFont(-kFontStep, kKindListSmallest); }

void FrmTube::Cmd_FontPlus_Click() { StepKindListFont(kFontStep, kKindListPoints); }

// Shows or hides the XL button; reached by a double click on the picture or by Shift+Ctrl+Alt+F12.
void FrmTube::Image1_DblClick() { CmdMakeXL->setVisible(!CmdMakeXL->isVisible()); }

// Goes through closeEvent, so this button and the title bar's close button follow the same steps.
void FrmTube::CmdOut_Click() { close(); }

void FrmTube::closeEvent(QCloseEvent* event) {
  // Unsaved edits of the entry on screen are asked about before the program ends.
  EndPendingInsertion();
  // When the typed entry is not settled, ignoring the event keeps the window open with the entry
  // still on screen.
  if (!SettleTypedEntry()) {
    event->ignore();
    return;
  }
  event->accept();
}

void FrmTube::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

// Turns focus changes of the watched controls into calls of their handlers. Only the double click
// on the picture is consumed; focus events go on to the base class and then to the control itself,
// which needs them for its cursor and selection.
bool FrmTube::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
    Image1_DblClick();
    return true;
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const bool leaving = event->type() == QEvent::FocusOut;
    // The window losing the focus, or a drop-down opening, is no move between fields.
    if (leaving && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)) return false;
    // TxtKind is itself a QLineEdit, so it has to be tested before the general cast below, which
    // would otherwise treat it as one of the value boxes.
    if (watched == TxtKind) leaving ? TxtKind_LostFocus() : TxtKind_GotFocus();
    else if (watched == CboMaterial) {
      if (leaving) CboMaterial_LostFocus();
    } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      leaving ? BoxFocusOut(box) : BoxFocusIn(box);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace flumen
