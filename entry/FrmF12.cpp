// The new-values dialog.
#include "entry/FrmF12.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/entry_limits.h"
#include "common/locale_numbers.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/spread_grid.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {

// Columns of the editor's list, counted from 1: the closed-system editor adds its rows as number,
// name, flow, drop. Change these if the order of a row changes.
constexpr int kFlowColumn = 3;
constexpr int kDropColumn = 4;
constexpr int kHeightColumn = 5;
constexpr int kBoxWidth = 140;  // px

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds the controls and their connections only. Whatever depends on the kind of system, and the
// values themselves, are set in Form_Load, which has to run before the dialog is of use. The list
// is borrowed and read there for the defaults.
FrmF12::FrmF12(EntryWindows& windows, QWidget* editor, const SpreadGrid* list, int lastRow)
    : QDialog(editor, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      windows_(windows),
      list_(list),
      lastRow_(lastRow) {
  setObjectName(QStringLiteral("FrmF12"));
  // The dialog deletes itself once closed, so a pointer to it must not be used after accept or
  // reject.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::WindowModal);
  ControlBuilder make(this);
  const StudyState& s = windows_.context().state;
  auto* layout = new QVBoxLayout(this);
  Frame1 = make.Frame("Frame1");
  auto* frame = new QVBoxLayout(Frame1);
  Label1 = make.Label("Label1", QString());
  Label2 = make.Label("Label2", QStringLiteral("ΠΟΥ ΘΑ ΑΝΤΙΓΡΑΦΟΝΤΑΙ ΑΥΤΟΜΑΤΑ"));
  Label3 = make.Label("Label3", QStringLiteral("ΣΤΑ ΑΝΤΙΣΤΟΙΧΑ \"ΠΕΔΙΑ\""));
  Label6 = make.Label("Label6", QStringLiteral("ΜΕ ΤΟ ΠΑΤΗΜΑ ΤΟΥ ΠΛΗΚΤΡΟΥ < F12 >"));
  for (QLabel* line : {Label1, Label2, Label3, Label6}) {
    line->setParent(Frame1);
    line->setAlignment(Qt::AlignCenter);
    frame->addWidget(line);
  }
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  auto* boxes = new QGridLayout;
  Label4 = make.Label("Label4", QStringLiteral("ΠΑΡΟΧΗ ΝΕΡΟΥ, σε [Lit/h] : "));
  Label5 = make.Label("Label5", QStringLiteral("ΠΤΩΣΗ ΠΙΕΣΗΣ, σε [mm w.g.] : "));
  Label7 = make.Label("Label7", QStringLiteral("ΥΨΟΜΕΤΡΙΚΗ ΔΙΑΦΟΡΑ [m] : "));
  Text1 = make.Number("Text1", s, NumericLineEdit::DecimalChar);
  Text2 = make.Number("Text2", s, NumericLineEdit::DecimalChar);
  // A height may lie below the pump.
  Text3 = make.Number("Text3", s, NumericLineEdit::DecimalChar | NumericLineEdit::MinusSign);
  // The flow limit is the same for both kinds; the limit of Text2 depends on the kind and is set
  // in Form_Load.
  Text1->setMaximum(kMaxUnitFlow);
  Text3->setMinimum(-kMaxOutletHeight);
  Text3->setMaximum(kMaxOutletHeight);
  int row = 0;
  // The row advances only with the box, so a label and its box share one row.
  for (auto [label, box] : {std::pair<QLabel*, NumericLineEdit*>{Label4, Text1}, {Label5, Text2}, {Label7, Text3}}) {
    label->setParent(Frame1);
    box->setParent(Frame1);
    box->setFixedWidth(kBoxWidth);
    boxes->addWidget(label, row, 0, Qt::AlignRight);
    boxes->addWidget(box, row++, 1);
  }
  frame->addLayout(boxes);
  layout->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  Cmd_OK = make.Button("Cmd_OK", QStringLiteral(" Αποδοχή των τιμών - Μεταφορά τους στην μνήμη  "));
  Cmd_Delete = make.Button("Cmd_Delete", QStringLiteral(" Διαγραφή των τιμών από την μνήμη "));
  Cmd_Cancel = make.Button("Cmd_Cancel", QStringLiteral(" Έξοδος, χωρίς καμμία Αλλαγή "));
  for (QPushButton* b : {Cmd_OK, Cmd_Delete, Cmd_Cancel}) {
    // Push buttons in a QDialog are auto-default, and Enter in a box would press one instead of
    // moving on.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  // Enter in a box moves on as Tab does; the height box comes last.
  setTabOrder(Text1, Text2);
  setTabOrder(Text2, Cmd_OK);
  setTabOrder(Cmd_OK, Cmd_Delete);
  setTabOrder(Cmd_Delete, Cmd_Cancel);
  setTabOrder(Cmd_Cancel, Text3);

  connect(Cmd_OK, &QPushButton::clicked, this, &FrmF12::Cmd_OK_Click);
  connect(Cmd_Delete, &QPushButton::clicked, this, &FrmF12::Cmd_Delete_Click);
  connect(Cmd_Cancel, &QPushButton::clicked, this, &FrmF12::Cmd_Cancel_Click);
  // finished comes after accept and reject alike, so each of the three buttons ends in Unload.
  connect(this, &QDialog::finished, this, &FrmF12::Unload);
}

// Covers a dialog destroyed without having finished, for instance together with its editor.
FrmF12::~FrmF12() { Unload(); }

bool FrmF12::openSystem() const { return windows_.context().state.IsOpenSystem; }

// Takes what follows the first colon of the cell: "Παροχή : 350" gives " 350", shown as 350.
// Without a colon the whole text is parsed; without a list or a unit row the default is 0.
QString FrmF12::ListDefault(int col) const {
  StudyState& s = windows_.context().state;
  if (!list_ || lastRow_ < 1) return QStringLiteral("0");
  // The shared WorkText is overwritten here, although the method is const.
  s.WorkText = list_->text(lastRow_, col).toStdString();
  const size_t colon = s.WorkText.find(':');
  const std::string number = colon == std::string::npos ? s.WorkText : s.WorkText.substr(colon + 1);
  return Q(NumberToText(s, ParseNumber(s, number)));
}

void FrmF12::Form_Load() {
  StudyState& s = windows_.context().state;
  const bool open = openSystem();
  setWindowTitle(open ? QStringLiteral("ΝΕΕΣ ΤΙΜΕΣ") : QStringLiteral("ΝΕΕΣ ΤΙΜΕΣ ΠΑΡΟΧΩΝ & ΠΤΩΣΕΩΝ ΠΙΕΣΗΣ"));
  Label1->setText(open ? QStringLiteral("ΠΑΡΟΧΗ, ΠΙΕΣΗ ΡΟΗΣ ΚΑΙ ΥΨ.ΔΙΑΦΟΡΑ")
                       : QStringLiteral("ΠΑΡΟΧΗ ΝΕΡΟΥ ΚΑΙ ΠΤΩΣΗ ΠΙΕΣΗΣ"));
  if (open) Label5->setText(QStringLiteral("ΠΙΕΣΗ ΡΟΗΣ, σε [m w.g.] : "));
  Text2->setMaximum(open ? kMaxFlowPressure : kMaxDrop);
  Label7->setVisible(open);
  Text3->setVisible(open);
  struct Box {
    NumericLineEdit* box;
    const std::optional<float>& remembered;
    int col;
    bool zeroIsValue;
  };
  const Box boxes[] = {{Text1, open ? s.RememberedFlowOP : s.RememberedFlowCL, kFlowColumn, false},
                       {Text2, open ? s.RememberedFlowPressureOP : s.RememberedDropCL, kDropColumn, false},
                       {Text3, s.RememberedHeightOP, kHeightColumn, true}};
  for (const Box& b : boxes) {
    // The closed-system list has four columns, so there is no height to read for the hidden box.
    if (b.box == Text3 && !open) continue;
    // A remembered height of 0 is shown as 0, while a flow or drop of 0 counts as not set and
    // gives way to the list's value.
    const bool set = b.remembered && (b.zeroIsValue || *b.remembered != 0);
    b.box->setText(set ? Q(NumberToText(s, *b.remembered)) : ListDefault(b.col));
  }
  // While this is set, the closed-system editor skips its checks on leaving a box; otherwise a box
  // still at 0 would pull the focus back from the dialog.
  s.NewValuesDialogOpen = true;
  // Sized after the height row is shown or hidden, so that the centring uses the final size.
  adjustSize();
  CenterForm(this);
  Text1->setFocus(Qt::OtherFocusReason);
}

void FrmF12::Cmd_OK_Click() {
  StudyState& s = windows_.context().state;
  auto value = [&s](const NumericLineEdit* box) -> std::optional<float> {
    const float v = static_cast<float>(ParseNumber(s, box->text().toStdString()));
    // A 0 must become none: the closed-system editor copies nothing at all if either remembered
    // value is present but not above 0. With flow 500 and drop 0, the flow is still copied.
    if (v == 0) return std::nullopt;
    return v;
  };
  if (openSystem()) {
    s.RememberedFlowOP = value(Text1);
    s.RememberedFlowPressureOP = value(Text2);
    // A height of 0 is a height; only an empty box remembers none.
    const std::string height = Text3->text().trimmed().toStdString();
    if (height.empty())
      s.RememberedHeightOP.reset();
    else
      s.RememberedHeightOP = static_cast<float>(ParseNumber(s, height));
  } else {
    s.RememberedFlowCL = value(Text1);
    s.RememberedDropCL = value(Text2);
  }
  accept();
}

// Forgets only the values of the current kind; the next opening then offers the list's values
// again.
void FrmF12::Cmd_Delete_Click() {
  StudyState& s = windows_.context().state;
  if (openSystem()) {
    s.RememberedFlowOP.reset();
    s.RememberedFlowPressureOP.reset();
    s.RememberedHeightOP.reset();
  } else {
    s.RememberedFlowCL.reset();
    s.RememberedDropCL.reset();
  }
  accept();
}

void FrmF12::Cmd_Cancel_Click() { reject(); }

void FrmF12::Unload() {
  // Runs once per dialog, from finished or the destructor, so a late destruction cannot clear the
  // flag of a dialog opened since.
  if (unloaded_) return;
  unloaded_ = true;
  windows_.context().state.NewValuesDialogOpen = false;
}

void FrmF12::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Painted after the base class so that the edge lies on top of the background.
  PaintSunkenEdge(this);
}

}  // namespace flumen
