// The pump and network summary.
#include "results/FrmResGn.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/pipe_library.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/form_services.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "results/results_values.h"

namespace flumen {

namespace {

// Fills a one-page summary of the study from the first section record, the pipe library and the
// shared study state, and leads on to the detailed results. The constructor builds the controls
// once; Form_Load puts the values in and also serves ShowAgain, so it has to work repeatedly on
// the same controls. Order matters there: the record refreshes the pump values and gives the pipe
// table number before the library and the boxes use them. The BackFromResults flag in the state
// decides whether the detail button opens the section form or only closes the summary lying over
// it.
constexpr int kCaptionWidth = 70;  // characters of a caption with its dots
constexpr float kMethodA = 1.0f;   // INILAMDA of sizing by the design velocity
constexpr float kMethodB = 2.0f;   // INILAMDA of sizing that also re-sizes diameters

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Pads by what the caption leaves free of kCaptionWidth: the 28 characters of the pump flow
// caption give 70 - 28 = 42. The floor of 0 keeps a caption longer than 70 characters from passing
// a negative count.
QString Caption(const QString& caption) {
  return DottedCaption(caption, std::max(0, kCaptionWidth - int(caption.size())));
}

}  // namespace

FrmResGn::FrmResGn(ResultsWindows& windows, QWidget* owner) : ResultsForm(windows, owner) {
  setObjectName(QStringLiteral("FrmResGn"));
  setWindowTitle(QStringLiteral("ΠΑΡΟΥΣΙΑΣΗ ΤΩΝ  ΑΠΟΤΕΛΕΣΜΑΤΩΝ ΓΙΑ ΤΗΝ ΑΝΤΛΙΑ ΤΟΥ ΔΙΚΤΥΟΥ"));
  BuildControls();
  CloseOnEscape(this);
}

void FrmResGn::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  TxtProgram = CaptionBox(QStringLiteral("TxtProgram"), QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων < Rheoflux >"), this);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
  auto* top = new QGridLayout;
  top->addWidget(Image1, 0, 0);
  top->addWidget(TxtProgram, 0, 1);
  layout->addLayout(top);

  TxtKind = ValueBox(QStringLiteral("TxtKind"), this);
  TxtKind->setAlignment(Qt::AlignCenter);
  SetBoxColours(TxtKind, results_colour::kGreen, results_colour::kBlack);
  TxtPipes = ValueBox(QStringLiteral("TxtPipes"), this);
  TxtPipes->setAlignment(Qt::AlignCenter);
  SetBoxColours(TxtPipes, results_colour::kBlack, results_colour::kCyan);
  layout->addWidget(TxtKind);
  layout->addWidget(TxtPipes);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // Each row carries the addresses of the member pointers, not widgets. AddCaptionRows creates the
  // boxes and stores them through these addresses, so the colouring loop may dereference them only
  // after that call.
  const std::vector<CaptionRow> table = {
      {&Text1, "Text1", Caption(QStringLiteral("Παροχή  Αντλίας, σε [ m³/h ]")), &Text2, "Text2"},
      {&Text3, "Text3", Caption(QStringLiteral("Μανομετρικό Ύψος Αντλίας, σε [ m w.g. ]")), &Text4, "Text4"},
      {&Text5, "Text5", Caption(QStringLiteral("Μέση Θερμοκρασία Υγρού στο Κύκλωμα, σε [ °C ]")), &Text6, "Text6"},
      {&Text7, "Text7", Caption(QStringLiteral("Μέση Ταχύτητα Υγρού, σε [m/sec]")), &Text8, "Text8"},
  };
  AddCaptionRows(new QGridLayout(Frame1), Frame1, table);
  for (const CaptionRow& row : table) {
    SetBoxColours(*row.caption, results_colour::kYellow, results_colour::kNavy);
    SetBoxColours(*row.value, results_colour::kBlack, results_colour::kYellow);
  }
  layout->addWidget(Frame1);

  LblWay = new QLabel(this);
  LblWay->setObjectName(QStringLiteral("LblWay"));
  LblWay->setAlignment(Qt::AlignCenter);
  layout->addWidget(LblWay);
  TxtEpik = CaptionBox(QStringLiteral("TxtEpik"), QStringLiteral("ΘΕΜΑ - ΤΙΤΛΟΣ  ΤΗΣ  ΜΕΛΕΤΗΣ"), this);
  TxtThema = ValueBox(QStringLiteral("TxtThema"), this);
  TxtThema->setAlignment(Qt::AlignCenter);
  layout->addWidget(TxtEpik);
  layout->addWidget(TxtThema);

  auto* commands = new QGridLayout;
  ChkSoundRG = new QCheckBox(QStringLiteral(" On-Off Ήχων "), this);
  ChkSoundRG->setObjectName(QStringLiteral("ChkSoundRG"));
  SSCommand1 = new QPushButton(QStringLiteral("Αναλυτική Παρουσίαση Τμημάτων Σωλήνων"), this);
  SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
  // With auto-default off, Qt does not make this a dialog's default button, so Enter pressed
  // elsewhere does not set it off.
  SSCommand1->setAutoDefault(false);
  Cmd_Nodes = new QPushButton(QStringLiteral(" Έλεγχος Κόμβων Τμημάτων "), this);
  Cmd_Nodes->setObjectName(QStringLiteral("Cmd_Nodes"));
  Cmd_Nodes->setAutoDefault(false);
  commands->addWidget(ChkSoundRG, 0, 0);
  commands->addWidget(SSCommand1, 0, 1);
  commands->addWidget(Cmd_Nodes, 0, 2);
  layout->addLayout(commands);

  connect(SSCommand1, &QPushButton::clicked, this, &FrmResGn::SSCommand1_Click);
  connect(Cmd_Nodes, &QPushButton::clicked, this, &FrmResGn::Cmd_Nodes_Click);
  // The clicked signal comes from the user's action and not from setChecked, so Form_Load can set
  // the box without running the handler.
  connect(ChkSoundRG, &QCheckBox::clicked, this, &FrmResGn::ChkSoundRG_Click);
  // The filter sees double clicks on these three before they do. It can thus tell the picture from
  // the rest, and the title box does not use the double click to select a word.
  for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(TxtProgram)})
    w->installEventFilter(this);
  resize(760, 520);
}

// A failed section read is reported but does not stop the load: the remaining boxes are still
// filled from what the state holds, and the pipe table number stays as it was.
void FrmResGn::Form_Load() {
  StudyState& s = state();
  TxtKind->setText(s.IsOpenSystem ? QStringLiteral("ANOIKΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ")
                                  : QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
  FileStatus read = ReadFirstSection(s, s.SectionRec);
  if (read == FileStatus::Ok) {
    // Has to come before PumpFlowText and PumpHeadText below, which take their texts from the same
    // state.
    RefreshPumpValues(s);
    // Exact comparison works here because 1 and 2 have exact floating-point representations.
    if (s.SectionRec.INILAMDA == kMethodA)
      LblWay->setText(QStringLiteral("Υπολογισμοί με βάση την Μέση Ταχύτητα"));
    else if (s.SectionRec.INILAMDA == kMethodB)
      LblWay->setText(QStringLiteral("Υπολογισμοί με βάση την Μέση Ταχύτητα, αλλά και την Διαθέσιμη Πίεση"));
    // The library load below looks up the pipe kind by this number, so it is taken from the record
    // first.
    s.PipeTableNo = s.SectionRec.FileNumber;
  } else {
    ReportFileProblem(messages(), read, workfile::kSections);
  }
  // The library is reported only when the study values could be read.
  if (LoadPipeLibraryHead(s, s.PipeTableNo, read == FileStatus::Ok ? &messages() : nullptr) == FileStatus::Ok)
    TxtPipes->setText(Q(TrimBlanks(s.TubeRec.KindName)));
  ChkSoundRG->setChecked(s.SoundOn);
  TxtThema->setText(Q(TrimBlanks(s.StudyTitle)));
  Text2->setText(Q(PumpFlowText(s)));
  Text4->setText(Q(PumpHeadText(s)));
  Text6->setText(Q(TwoDecimals(s, s.MeanTemperature)));
  // In winter mode the mean velocity box is emptied rather than showing the number held in the
  // state.
  Text8->setText(s.WinterMode ? QString() : Q(TwoDecimals(s, s.MeanVelocity)));
  Cmd_Nodes->setVisible(s.IsClosedSystem);
  CenterForm(this);
}

void FrmResGn::Form_Activate() { windows_.HideWait(); }

void FrmResGn::SSCommand1_Click() {
  StudyState& s = state();
  QPalette palette = SSCommand1->palette();
  palette.setColor(QPalette::ButtonText, results_colour::kRed);
  SSCommand1->setPalette(palette);
  SSCommand1->setText(QStringLiteral("... Παρακαλώ, Περιμένετε ..."));
  // Paints the waiting text at once. An ordinary update would wait for the event loop, which does
  // not run again until this handler has returned.
  SSCommand1->repaint();
  context_.PlayMenuSound();
  // Opened from the section results form, the summary uncovers it again.
  if (s.BackFromResults && windows_.form()) {
    // The flag is used up before the summary is unloaded, so a later opening does not take this
    // path by mistake; the handler returns straight after the unload and touches no control again.
    s.BackFromResults = false;
    windows_.UnloadSummary();
    return;
  }
  // Reached also when the flag was set but no section form exists. The flag is cleared and the
  // form is opened in the normal way.
  s.BackFromResults = false;
  s.ViewMode = View::Form;
  windows_.ShowForm();
}

void FrmResGn::Cmd_Nodes_Click() { windows_.SectionFlowsReport(this); }

// The state holds the setting, not the check box; Form_Load copies it back into the box at each
// opening.
void FrmResGn::ChkSoundRG_Click() { state().SoundOn = ChkSoundRG->isChecked(); }

void FrmResGn::CloseBoxPressed() { windows_.UnloadSummary(); }

// Serves double clicks that reach the form itself; those on the picture, the frame and the title
// are dealt with in eventFilter.
void FrmResGn::mouseDoubleClickEvent(QMouseEvent* event) {
  windows_.ShowVersionBox();
  ResultsForm::mouseDoubleClickEvent(event);
}

bool FrmResGn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Image1)
      windows_.ShowCurrentFileInfo();
    else
      windows_.ShowVersionBox();
    // Ends the event here. Passed on, a double click the child ignores would climb to the form and
    // bring up the version box as well.
    return true;
  }
  return ResultsForm::eventFilter(watched, event);
}

}  // namespace flumen
