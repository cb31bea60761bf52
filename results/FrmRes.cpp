// The section results form.
#include "results/FrmRes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/window_registry.h"
#include "common/common_texts.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "results/results_texts.h"
#include "results/results_values.h"

namespace flumen {

namespace {

constexpr int kKeyHelpCode = 1;
constexpr int kSectionCaptionWidth = 90;  // characters of a section caption with its dots

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A section caption followed by dots up to the common width of the section rows.
QString SectionCaption(const QString& caption) {
  return DottedCaption(caption, std::max(0, kSectionCaptionWidth - int(caption.size())));
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// One item of a menu; an item without an action is a separator.
struct MenuItem {
  QAction** action = nullptr;
  const char* name = nullptr;
  QString caption;
};

void AddItems(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.action)
      *item.action = Item(menu, item.name, item.caption);
    else
      menu->addSeparator();
  }
}

}  // namespace

FrmRes::FrmRes(ResultsWindows& windows, QWidget* owner) : ResultsForm(windows, owner) {
  setObjectName(QStringLiteral("FrmRes"));
  BuildControls();
  BuildMenus();
  ConnectCommands();
  keys_ = new KeyPreview(this, [this](QKeyEvent* event) { return KeyDown(event); });
}

void FrmRes::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  TxtThema = TitleBox(this);
  layout->addWidget(TxtThema);
  LblProgram = new QLabel(QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων < Rheoflux >"), this);
  LblProgram->setObjectName(QStringLiteral("LblProgram"));
  layout->addWidget(LblProgram);

  auto fill = [this](QGroupBox* frame, const std::vector<CaptionRow>& rows, const QColor& text, const QColor& back) {
    AddCaptionRows(new QGridLayout(frame), frame, rows);
    for (const CaptionRow& row : rows) {
      SetBoxColours(*row.caption, text, back);
      SetBoxColours(*row.value, text, back);
    }
  };

  SSFrame1 = new QGroupBox(QStringLiteral(" Χαρακτηριστικά Αντλίας και Δικτύου "), this);
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  fill(SSFrame1,
       {{&Text1, "Text1", DottedCaption(QStringLiteral("Παροχή Αντλίας, σε [m³/h]"), 72), &Text2, "Text2"},
        {&Text3, "Text3", DottedCaption(QStringLiteral("Μανομετρικό΄Ύψος Αντλίας, σε [m w.g.]"), 51), &Text4, "Text4"},
        {&Text5, "Text5", QStringLiteral("ΕΙΔΟΣ ΣΩΛΗΝΩΝ, ΠΟΥ ΧΡΗΣΙΜΟΠΟΙΗΘΗΚΑΝ"), &Text6, "Text6"},
        {&Text7, "Text7", DottedCaption(QStringLiteral("Μέση Θερμοκρασία Υγρού, σε [°C]"), 61), &Text8, "Text8"},
        {&Text9, "Text9", DottedCaption(QStringLiteral("Μέση Ταχύτητα Υγρού, σε [m/sec]"), 67), &Text10, "Text10"}},
       results_colour::kYellow, results_colour::kNavy);
  layout->addWidget(SSFrame1);

  auto* position = new QHBoxLayout;
  Label = new QLabel(QStringLiteral(" Αύξων Αριθμός Τμήματος Σωλήνος :"), this);
  Label->setObjectName(QStringLiteral("Label"));
  Lbl_aa = new QLabel(this);
  Lbl_aa->setObjectName(QStringLiteral("Lbl_aa"));
  Label1 = new QLabel(QStringLiteral(" από Σύνολο Σωλήνων : "), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Lbl_Total = new QLabel(this);
  Lbl_Total->setObjectName(QStringLiteral("Lbl_Total"));
  ChkSoundR = new QCheckBox(QStringLiteral(" On-Off Ήχων "), this);
  ChkSoundR->setObjectName(QStringLiteral("ChkSoundR"));
  for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(Lbl_aa), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(Lbl_Total)})
    position->addWidget(w);
  position->addStretch();
  position->addWidget(ChkSoundR);
  layout->addLayout(position);

  SSFrame2 = new QGroupBox(QStringLiteral(" Χαρακτηριστικά Τμήματος Σωλήνος "), this);
  SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
  fill(SSFrame2,
       {{&Text11, "Text11", SectionCaption(QStringLiteral("Ονομασία Τμήματος Σωλήνος")), &Text12, "Text12"},
        {&Text13, "Text13", SectionCaption(QStringLiteral("Μήκος του Τμήματος Σωλήνος, σε [m]")), &Text14, "Text14"},
        {&Text15, "Text15", SectionCaption(QStringLiteral("Ονομαστική Διάμετρος Σωλήνος")), &Text16, "Text16"},
        {&Text17, "Text17", SectionCaption(QStringLiteral("Παροχή Υγρού, στο τρέχον Τμήμα Σωλήνος, σε [Lit/h]")),
         &Text18, "Text18"},
        {&Text19, "Text19", SectionCaption(QStringLiteral("Ταχύτητα του ρέοντος μέσου, σε [m/sec]")), &Text20,
         "Text20"},
        {&Text21, "Text21", SectionCaption(QStringLiteral("Πτώση Πίεσης, στο τρέχον Τμήμα,  σε [mm w.g.]")), &Text22,
         "Text22"},
        {&Text23, "Text23", SectionCaption(QStringLiteral("Διαθέσιμη Πίεση στο τέλος του Τμήματος, σε [mm w.g.]")),
         &Text24, "Text24"}},
       results_colour::kYellow, results_colour::kDarkGreen);
  SetBoxColours(Text15, results_colour::kGreen, results_colour::kBlack);
  SetBoxColours(Text16, results_colour::kGreen, results_colour::kBlack);
  Text12->setAlignment(Qt::AlignCenter);
  Text16->setAlignment(Qt::AlignCenter);
  layout->addWidget(SSFrame2);

  LblLIQUID = new QLabel(this);
  LblLIQUID->setObjectName(QStringLiteral("LblLIQUID"));
  layout->addWidget(LblLIQUID);

  auto* buttons = new QGridLayout;
  CmdFirst = Button(this, "CmdFirst", QStringLiteral("Πρώτο Τμήμα"));
  CmdPrev = Button(this, "CmdPrev", QStringLiteral("Προηγούμενο"));
  CmdNext = Button(this, "CmdNext", QStringLiteral("Επόμενο"));
  CmdLast = Button(this, "CmdLast", QStringLiteral("Τελευταίο"));
  CmdGoTo = Button(this, "CmdGoTo", QStringLiteral(" Πήγαινε (GoTo), στο Τμήμα με α/α ... "));
  CmdPump = Button(this, "CmdPump", QStringLiteral("Αντλία"));
  CmdDiff = Button(this, "CmdDiff", QStringLiteral("Δυσμεν. Κλαδος"));
  CmdExar = Button(this, "CmdExar", QStringLiteral("Προμέτρηση"));
  CmdPrn = Button(this, "CmdPrn", QStringLiteral(" Εκτύπωση των Αποτελεσμάτων "));
  CmdChD = Button(this, "CmdChD", QStringLiteral(" Αλλαγή της παρούσης Διαμέτρου "));
  CmdNewD = Button(this, "CmdNewD", QStringLiteral(" Μαζική Αλλαγή Διαμέτρων  "));
  Cmd_Nodes = Button(this, "Cmd_Nodes", QStringLiteral(" Έλεγχος Κόμβων Τμημάτων "));
  SSCommand1 = Button(this, "SSCommand1", QStringLiteral(" ΕΜΦΑΝΙΣΗ ΤΩΝ ΣΩΛΗΝΩΝ, ΣΕ ΜΟΡΦΗ SpreadSheet "));
  CmdBack = Button(this, "CmdBack", QStringLiteral("Επιστροφή"));
  // Four to a row, the long switch to the grid across two: the form fits a 1366 pixel screen.
  constexpr int kButtonColumns = 4;
  const QList<QPushButton*> order = {CmdFirst, CmdPrev, CmdNext, CmdLast, CmdGoTo,  CmdPump,
                                     CmdDiff,  CmdExar, CmdPrn,  CmdChD,  CmdNewD, Cmd_Nodes};
  for (int i = 0; i < order.size(); ++i) buttons->addWidget(order[i], i / kButtonColumns, i % kButtonColumns);
  const int lastRow = int(order.size()) / kButtonColumns;
  buttons->addWidget(SSCommand1, lastRow, 0, 1, 2);
  buttons->addWidget(CmdBack, lastRow, 2, 1, 2);
  layout->addLayout(buttons);

  for (QWidget* w : {static_cast<QWidget*>(LblProgram), static_cast<QWidget*>(SSFrame1),
                     static_cast<QWidget*>(SSFrame2)})
    w->installEventFilter(this);
  resize(980, 660);  // within a 1366x768 screen with its title bar
}

void FrmRes::BuildMenus() {
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  layout()->setMenuBar(menuBar);
  mnuResPres = menuBar->addMenu(QStringLiteral("Παρουσίαση Αποτελεσμάτων"));
  mnuResPres->setObjectName(QStringLiteral("mnuResPres"));
  AddItems(mnuResPres, {{&mnuResPres_First, "mnuResPres_First", QStringLiteral("Πρώτο Τμήμα Σωλήνος")},
                        {&mnuResPres_Prev, "mnuResPres_Prev", QStringLiteral("Προηγούμενο Τμήμα Σωλήνος")},
                        {&mnuResPres_Next, "mnuResPres_Next", QStringLiteral("Επόμενο Τμήμα Σωλήνος")},
                        {&mnuResPres_Last, "mnuResPres_Last", QStringLiteral("Τελευταίο Τμήμα Σωλήνος")},
                        {},
                        {&mnuResPres_GoTo, "mnuResPres_GoTo", QStringLiteral("Πήγαινε (GoTo) στο Τμήμα, με α/α...")},
                        {},
                        {&mnuResPres_Pump, "mnuResPres_Pump",
                         QStringLiteral("Χαρακτηριστικά της Αντλίας του Συστήματος")},
                        {&mnuResPresd_Dif, "mnuResPresd_Dif", QStringLiteral("Δυσμενέστερος Κλάδος του Συστήματος")},
                        {&mnuResPres_Prom, "mnuResPres_Prom", QStringLiteral("Προμέτρηση Σωλήνων")},
                        {},
                        {&mnuResPres_Sound, "mnuResPres_Sound", QStringLiteral("On-Off Ήχων")},
                        {},
                        {&mnuResPres_Back, "mnuResPres_Back", QStringLiteral("Επιστροφή")}});
  mnuResPres_Sound->setCheckable(true);
  menuBar->addAction(QString())->setEnabled(false);
  mnuPrinting = menuBar->addMenu(QStringLiteral("Εκτύπωση"));
  mnuPrinting->setObjectName(QStringLiteral("mnuPrinting"));
  mnuPrinting_Res = Item(mnuPrinting, "mnuPrinting_Res", QStringLiteral("Εκτύπωση Αποτελεσμάτων"));
  menuBar->addAction(QString())->setEnabled(false);
  mnuChangeDiam = menuBar->addMenu(QStringLiteral("Αλλαγές Διαμέτρων Σωλήνων"));
  mnuChangeDiam->setObjectName(QStringLiteral("mnuChangeDiam"));
  mnuChangeDiam_One = Item(mnuChangeDiam, "mnuChangeDiam_One", QStringLiteral("Αλλαγή της τρέχουσας Διαμέτρου"));
  mnuChangeDiam_Mass = Item(mnuChangeDiam, "mnuChangeDiam_Mass", QStringLiteral("Μαζικές Αλλαγές Διαμέτρων"));

  mnuPUForm = new QMenu(QStringLiteral("Form PopUp"), this);
  mnuPUForm->setObjectName(QStringLiteral("mnuPUForm"));
  AddItems(mnuPUForm, {{&mnuPUForm_First, "mnuPUForm_First", QStringLiteral("Πρώτο Τμήμα")},
                       {&mnuPUForm_Prev, "mnuPUForm_Prev", QStringLiteral("Προηγούμενο Τμήμα")},
                       {&mnuPUForm_Next, "mnuPUForm_Next", QStringLiteral("Επόμενο Τμήμα")},
                       {&mnuPUForm_Last, "mnuPUForm_Last", QStringLiteral("Τελευταίο Τμήμα")},
                       {},
                       {&mnuPUForm_GoTo, "mnuPUForm_GoTo", QStringLiteral("Πήγαινε (GoTo) στο Τμήμα, με α/α...")},
                       {},
                       {&mnuPUForm_Pump, "mnuPUForm_Pump", QStringLiteral("Χαρακτηριστικά Αντλίας")},
                       {&mnuPUForm_Diff, "mnuPUForm_Diff", QStringLiteral("Δυσμενέστερος Κλάδος του Συστήματος")},
                       {&mnuPUForm_Prom, "mnuPUForm_Prom", QStringLiteral("Προμέτρηση Σωλήνων και Εξαρτημάτων")},
                       {},
                       {&mnuPUForm_PrintR, "mnuPUForm_PrintR", QStringLiteral("Εκτύπωση Αποτελεσμάτων")},
                       {},
                       {&mnuPUForm_ChCur, "mnuPUForm_ChCur",
                        QStringLiteral("Αλλαγή της Διαμέτρου του \"τρέχοντος\" Τμήματος")},
                       {&mnuPUForm_ChMass, "mnuPUForm_ChMass", QStringLiteral("Μαζικές Αλλαγές Διαμέτρων Σωλήνων")}});
}

void FrmRes::ConnectCommands() {
  auto click = [this](QPushButton* button, void (FrmRes::*handler)()) {
    connect(button, &QPushButton::clicked, this, handler);
  };
  auto item = [this](QAction* action, void (FrmRes::*handler)()) {
    connect(action, &QAction::triggered, this, handler);
  };
  click(CmdFirst, &FrmRes::CmdFirst_Click);
  click(CmdPrev, &FrmRes::CmdPrev_Click);
  click(CmdNext, &FrmRes::CmdNext_Click);
  click(CmdLast, &FrmRes::CmdLast_Click);
  click(CmdGoTo, &FrmRes::CmdGoTo_Click);
  click(CmdPump, &FrmRes::CmdPump_Click);
  click(CmdDiff, &FrmRes::CmdDiff_Click);
  click(CmdExar, &FrmRes::CmdExar_Click);
  click(CmdPrn, &FrmRes::CmdPrn_Click);
  click(CmdChD, &FrmRes::CmdChD_Click);
  click(CmdNewD, &FrmRes::CmdNewD_Click);
  click(Cmd_Nodes, &FrmRes::Cmd_Nodes_Click);
  click(SSCommand1, &FrmRes::SSCommand1_Click);
  click(CmdBack, &FrmRes::CmdBack_Click);
  for (QAction* a : {mnuResPres_First, mnuPUForm_First}) item(a, &FrmRes::CmdFirst_Click);
  for (QAction* a : {mnuResPres_Prev, mnuPUForm_Prev}) item(a, &FrmRes::CmdPrev_Click);
  for (QAction* a : {mnuResPres_Next, mnuPUForm_Next}) item(a, &FrmRes::CmdNext_Click);
  for (QAction* a : {mnuResPres_Last, mnuPUForm_Last}) item(a, &FrmRes::CmdLast_Click);
  for (QAction* a : {mnuResPres_GoTo, mnuPUForm_GoTo}) item(a, &FrmRes::CmdGoTo_Click);
  for (QAction* a : {mnuResPres_Pump, mnuPUForm_Pump}) item(a, &FrmRes::MenuPump);
  for (QAction* a : {mnuResPresd_Dif, mnuPUForm_Diff}) item(a, &FrmRes::MenuWorstBranch);
  for (QAction* a : {mnuResPres_Prom, mnuPUForm_Prom}) item(a, &FrmRes::MenuQuantities);
  for (QAction* a : {mnuPrinting_Res, mnuPUForm_PrintR}) item(a, &FrmRes::MenuPrint);
  for (QAction* a : {mnuChangeDiam_One, mnuPUForm_ChCur}) item(a, &FrmRes::MenuChangeOne);
  for (QAction* a : {mnuChangeDiam_Mass, mnuPUForm_ChMass}) item(a, &FrmRes::MenuChangeMass);
  item(mnuResPres_Sound, &FrmRes::MenuSound);
  item(mnuResPres_Back, &FrmRes::CmdBack_Click);
  // The box switches the sounds as the summary's box does.
  connect(ChkSoundR, &QCheckBox::toggled, this, [this](bool on) {
    state().SoundOn = on;
    mnuResPres_Sound->setChecked(on);
  });
}

// --- Load, activation, unload -------------------------------------------------------------

void FrmRes::Form_Load() {
  StudyState& s = state();
  ChkSoundR->setChecked(s.SoundOn);
  mnuResPres_Sound->setChecked(s.SoundOn);
  setWindowTitle(s.IsOpenSystem ? QStringLiteral("ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΩΝ ΣΩΛΗΝΩΝ - < ΑΝΟΙΚΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ")
                                : QStringLiteral("ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΩΝ ΣΩΛΗΝΩΝ - < ΚΛΕΙΣΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
  const PumpFrameTexts frame = LoadPumpFrame(s, messages());
  ShowPumpFrame(frame, TxtThema, Text2, Text4, Text6, Text8, Text10);
  ShowSectionResults();
  Lbl_Total->setText(Q(NumberToText(s, s.SectionCount)));
  windows_.cycle().BeginVisit(s, messages());
  s.GoToFromResults = true;
  s.GoToFromData = false;
  Cmd_Nodes->setVisible(s.IsClosedSystem);
  LblLIQUID->setText(Q(LiquidCaption(s)));
  windows_.HideMainMenu();
  CenterForm(this);
}

void FrmRes::Form_Activate() {
  windows_.HideMainMenu();
  windows_.UnloadGrid();
  windows_.HideStartForm();
}

void FrmRes::Form_Unload() {
  StudyState& s = state();
  if (s.ViewMode == View::Grid) return;  // handing over to the grid
  if (s.WinterMode) {
    windows_.cycle().EndVisit(s, /*keepFiles=*/true);
    windows_.registry().Show(QStringLiteral("FrmWinter"));
    return;
  }
  windows_.UnloadSummary();
  if (s.DiameterFormOpen) windows_.UnloadAvailableDiameters();
  s.DiameterFormOpen = false;
  windows_.UnloadChange();
  windows_.cycle().EndVisit(s);
  s.BackFromResults = true;
  windows_.ShowMainMenu();
}

// --- Showing a section --------------------------------------------------------------------

void FrmRes::ShowSectionResults() {
  StudyState& s = state();
  Lbl_aa->setText(Q(NumberToText(s, s.CurrentSection)));
  if (!ReadCurrentSection(s, messages())) return;
  const SectionResultTexts t = ResultTexts(s, s.SectionRec);
  if (t.userSize)
    SetBoxColours(Text16, results_colour::kYellow, results_colour::kRed);
  else
    SetBoxColours(Text16, results_colour::kGreen, results_colour::kBlack);
  Text12->setText(Q(t.name));
  Text14->setText(Q(t.length));
  Text16->setText(Q(t.size));
  Text18->setText(Q(t.flow));
  Text20->setText(Q(t.velocity));
  Text22->setText(Q(t.drop));
  Text24->setText(Q(t.available));
  if (s.DiameterFormOpen) windows_.FillAvailableDiameters(s.SectionRec);
}

void FrmRes::ShowPumpValues() {
  Text2->setText(Q(PumpFlowText(state())));
  Text4->setText(Q(PumpHeadText(state())));
}

void FrmRes::MoveTo(int section) {
  state().CurrentSection = section;
  ShowSectionResults();
}

void FrmRes::CmdFirst_Click() {
  if (state().CurrentSection != 1) MoveTo(1);
}

void FrmRes::CmdPrev_Click() {
  if (state().CurrentSection > 1) MoveTo(state().CurrentSection - 1);
}

void FrmRes::CmdNext_Click() {
  if (state().CurrentSection < state().SectionCount) MoveTo(state().CurrentSection + 1);
}

void FrmRes::CmdLast_Click() {
  if (state().CurrentSection != state().SectionCount) MoveTo(state().SectionCount);
}

void FrmRes::CmdGoTo_Click() { windows_.ShowGoTo(this); }

// --- Keys and mouse -----------------------------------------------------------------------

bool FrmRes::KeyDown(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_PageUp: CmdPrev_Click(); return true;
    case Qt::Key_PageDown: CmdNext_Click(); return true;
    case Qt::Key_Home:
      if (!ctrl) return false;
      CmdFirst_Click();
      return true;
    case Qt::Key_End:
      if (!ctrl) return false;
      CmdLast_Click();
      return true;
    case Qt::Key_F5: CmdGoTo_Click(); return true;
    case Qt::Key_F1: MessagesResults(kKeyHelpCode); return true;
    case Qt::Key_F12:
      if (!(event->modifiers() & Qt::ShiftModifier) || state().DiameterFormOpen) return false;
      SSCommand1_Click();
      return true;
    default: return false;
  }
}

void FrmRes::MessagesResults(int code) {
  DoubleBeep(messages());
  if (code != kKeyHelpCode) return;
  const std::string rule(52, '=');
  MessageBoxSpec box;
  box.title = common_text::kKeyHelpTitle;
  box.text = JoinLines({rule, common_text::kFirstKeyLine, common_text::kPreviousKeyLine, common_text::kNextKeyLine,
                        common_text::kLastKeyLine, common_text::kGoToKeyLine, results_text::kGridKeyLine, rule});
  box.style = box::kOkInformation;
  messages().Show(box);
}

void FrmRes::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) mnuPUForm->popup(event->globalPosition().toPoint());
  ResultsForm::mouseReleaseEvent(event);
}

void FrmRes::mouseDoubleClickEvent(QMouseEvent* event) {
  windows_.ShowVersionBox();
  ResultsForm::mouseDoubleClickEvent(event);
}

bool FrmRes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    mnuPUForm->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    windows_.ShowVersionBox();
    return true;
  }
  return ResultsForm::eventFilter(watched, event);
}

// --- Commands -----------------------------------------------------------------------------

void FrmRes::CmdPump_Click() {
  if (!windows_.SettleWaitingSizes()) return;
  MenuPump();
}

void FrmRes::CmdDiff_Click() {
  if (!windows_.SettleWaitingSizes()) return;
  windows_.ShowWorstBranch();
}

void FrmRes::CmdExar_Click() {
  if (!windows_.SettleWaitingSizes()) return;
  windows_.ShowQuantities();
}

void FrmRes::CmdPrn_Click() {
  if (!windows_.SettleWaitingSizes()) return;
  windows_.PrintResults(false);
}

void FrmRes::CmdChD_Click() {
  if (windows_.cycle().SnapshotBeforeChange(state(), messages(), DiameterCycle::Dialog::OneSection))
    windows_.ShowAvailableDiameters();
}

void FrmRes::CmdNewD_Click() {
  if (windows_.cycle().SnapshotBeforeChange(state(), messages(), DiameterCycle::Dialog::Mass)) windows_.ShowChange();
}

void FrmRes::MenuChangeOne() {
  if (windows_.cycle().SnapshotBeforeMenuChange(state(), messages(), DiameterCycle::Dialog::OneSection))
    windows_.ShowAvailableDiameters();
}

void FrmRes::MenuChangeMass() {
  if (windows_.cycle().SnapshotBeforeMenuChange(state(), messages(), DiameterCycle::Dialog::Mass))
    windows_.ShowChange();
}

void FrmRes::MenuPump() {
  state().BackFromResults = true;
  windows_.ShowSummary();
}

void FrmRes::MenuWorstBranch() { Messages(state(), messages(), msg::kCriticalCircuit); }

void FrmRes::MenuQuantities() { windows_.ShowQuantities(); }

void FrmRes::MenuPrint() { windows_.PrintResults(true); }

void FrmRes::MenuSound() { ChkSoundR->setChecked(!ChkSoundR->isChecked()); }

void FrmRes::Cmd_Nodes_Click() {
  if (state().SingleBranch) return;
  windows_.SectionFlowsReport(this);
}

void FrmRes::SwapModes() {
  state().ViewMode = View::Grid;
  windows_.ShowGrid();
}

void FrmRes::SSCommand1_Click() {
  if (state().DiameterFormOpen) return;
  SwapModes();
}

void FrmRes::CmdBack_Click() {
  if (!windows_.SettleOnLeaving()) return;
  // The unload returns to the winter form or to the main menu.
  windows_.UnloadForm();
  windows_.UnloadAvailableDiameters();
}

}  // namespace flumen
