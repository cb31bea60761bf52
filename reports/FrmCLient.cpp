// The author register's window.
#include "reports/FrmCLient.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "report/password_hash.h"
#include "reports/FrmCLPass.h"

namespace flumen {

namespace {

const QString kLockedBack = QStringLiteral("background-color: rgb(255, 255, 128);");
const QString kEditingBack = QStringLiteral("background-color: rgb(128, 255, 128);");
const QString kListBack = QStringLiteral("background-color: rgb(255, 255, 192);");
constexpr int kListMinimumWidth = 560;  // pixels: a name of 78 characters nearly whole

std::string TextOf(const QLineEdit* box) { return TrimBlanks(box->text().toStdString()); }

}  // namespace

FrmCLient::FrmCLient(AppContext& context, report::AuthorRegister authors, std::string password, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      authors_(std::move(authors)),
      savedNames_(authors_.names) {
  setObjectName(QStringLiteral("FrmCLient"));
  setWindowTitle(QStringLiteral("ΕΠΙΛΟΓΗ ΟΝΟΜΑΤΟΣ ΜΕΛΕΤΗΤΗ"));
  setModal(true);
  BuildControls();
  Txt_Pass->setText(QString::fromStdString(password));
  report::ForgetPassword(password);
  Form_Load();
}

FrmCLient::~FrmCLient() { Txt_Pass->clear(); }

void FrmCLient::BuildControls() {
  ControlBuilder make(this);
  SSFrame2 = make.Frame("SSFrame2", QStringLiteral(" Όνομα Μελετητή, που ισχύει τώρα "));
  ControlBuilder inCurrent(SSFrame2);
  SSPanel1 = inCurrent.Label("SSPanel1", QString());
  SSPanel1->setFrameShape(QFrame::Panel);
  SSPanel1->setFrameShadow(QFrame::Sunken);
  SSPanel1->setMinimumHeight(SSPanel1->fontMetrics().height() + 8);
  Cmd_Copy = inCurrent.Button("Cmd_Copy", QStringLiteral(" Αντιγραφή του Ονόματος, στη Λίστα "));
  auto* current = new QVBoxLayout(SSFrame2);
  current->addWidget(SSPanel1);
  current->addWidget(Cmd_Copy, 0, Qt::AlignRight);

  SSFrame1 = make.Frame("SSFrame1", QStringLiteral(" Αλλαγή Ονόματος Μελετητή "));
  ControlBuilder inList(SSFrame1);
  Lbl_Client = inList.Label("Lbl_Client", QStringLiteral("ΤΡΕΧΟΝ ΟΝΟΜΑ ΜΕΛΕΤΗΤΗ"));
  Txt_Client = inList.Text("Txt_Client", static_cast<int>(report::kAuthorNameWidth));
  LblNoChars = inList.Label("LblNoChars", QString());
  LblNoChars->hide();
  Lst_Names = inList.List("Lst_Names");
  Lst_Names->setSortingEnabled(false);
  Lst_Names->setSelectionMode(QAbstractItemView::SingleSelection);
  Lst_Names->setStyleSheet(kListBack);
  Lst_Names->setMinimumWidth(kListMinimumWidth);
  Lst_Names->viewport()->setMouseTracking(true);
  Label1 = inList.Label("Label1", QStringLiteral("Password :"));
  Txt_Pass = inList.Text("Txt_Pass", static_cast<int>(report::kRegisterPasswordWidth));
  Txt_Pass->setEchoMode(QLineEdit::Password);
  Cmd_New = inList.Button("Cmd_New", QStringLiteral("Νέο Όνομα"));
  Cmd_COR = inList.Button("Cmd_COR", QStringLiteral("Διόρθωση"));
  Cmd_Del = inList.Button("Cmd_Del", QStringLiteral("Διαγραφή"));
  Cmd_Lock = inList.Button("Cmd_Lock", QStringLiteral(" Αλλαγή Password "));
  Cmd_Lock->setIcon(style()->standardIcon(QStyle::SP_VistaShield));
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Lbl_Client);
  nameRow->addStretch();
  nameRow->addWidget(LblNoChars);
  auto* passRow = new QHBoxLayout;
  passRow->addWidget(Label1);
  passRow->addWidget(Txt_Pass);
  passRow->addStretch();
  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {Cmd_New, Cmd_COR, Cmd_Del}) commands->addWidget(b);
  commands->addStretch();
  commands->addWidget(Cmd_Lock);
  auto* list = new QVBoxLayout(SSFrame1);
  list->addLayout(nameRow);
  list->addWidget(Txt_Client);
  list->addWidget(Lst_Names, 1);
  list->addLayout(passRow);
  list->addLayout(commands);

  Cmd_OK = make.Button("Cmd_OK", QStringLiteral("Αποδοχή"));
  Cmd_Exit = make.Button("Cmd_Exit", QStringLiteral("Έξοδος"));
  for (QPushButton* b : {Cmd_Copy, Cmd_New, Cmd_COR, Cmd_Del, Cmd_Lock, Cmd_OK, Cmd_Exit}) b->setAutoDefault(false);
  Shape1 = make.Make<QFrame>("Shape1");
  Shape1->setFrameShape(QFrame::HLine);
  Shape1->setFrameShadow(QFrame::Sunken);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Cmd_OK);
  bottom->addWidget(Cmd_Exit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSFrame2);
  layout->addWidget(SSFrame1, 1);
  layout->addWidget(Shape1);
  layout->addLayout(bottom);

  connect(Cmd_OK, &QPushButton::clicked, this, &FrmCLient::Cmd_OK_Click);
  connect(Cmd_Exit, &QPushButton::clicked, this, &QDialog::reject);
  connect(Cmd_New, &QPushButton::clicked, this, &FrmCLient::Cmd_New_Click);
  connect(Cmd_COR, &QPushButton::clicked, this, &FrmCLient::Cmd_COR_Click);
  connect(Cmd_Del, &QPushButton::clicked, this, &FrmCLient::Cmd_Del_Click);
  connect(Cmd_Copy, &QPushButton::clicked, this, &FrmCLient::Cmd_Copy_Click);
  connect(Cmd_Lock, &QPushButton::clicked, this, &FrmCLient::Cmd_Lock_Click);
  connect(Lst_Names, &QListWidget::currentRowChanged, this, &FrmCLient::Lst_Names_Click);
  connect(Txt_Client, &QLineEdit::textChanged, this, &FrmCLient::ShowCharacterCount);
  Lst_Names->viewport()->installEventFilter(this);
  Txt_Client->installEventFilter(this);
  SSFrame1->installEventFilter(this);
  SSFrame2->installEventFilter(this);
}

// Load: the current author in the panel, the register's names in the list with the current
// author selected (the last entry equal to it, else the first).
void FrmCLient::Form_Load() {
  const std::string designer = TrimBlanks(context_.state.DesignerName);
  SSPanel1->setText(QString::fromStdString(designer));
  int selected = 0;
  for (size_t i = 0; i < authors_.names.size(); ++i) {
    Lst_Names->addItem(QString::fromStdString(authors_.names[i]));
    if (authors_.names[i] == designer) selected = static_cast<int>(i);
  }
  SetNameBoxEditable(false);
  if (Lst_Names->count() > 0) Lst_Names->setCurrentRow(selected);
  Lst_Names_Click();
  SetListHorExtent(Lst_Names);
  // A register not made yet (no name was known to start it): the first name is typed in.
  if (Lst_Names->count() == 0) Cmd_New_Click();
  ShowCharacterCount();
  adjustSize();
  CenterForm(this);
}

std::vector<std::string> FrmCLient::Names() const {
  std::vector<std::string> names;
  for (int i = 0; i < Lst_Names->count(); ++i) names.push_back(TrimBlanks(Lst_Names->item(i)->text().toStdString()));
  return names;
}

std::string FrmCLient::PanelName() const { return TrimBlanks(SSPanel1->text().toStdString()); }

void FrmCLient::SetNameBoxEditable(bool editable) {
  Txt_Client->setReadOnly(!editable);
  Txt_Client->setStyleSheet(editable ? kEditingBack : kLockedBack);
}

void FrmCLient::ShowCharacterCount() {
  LblNoChars->setText(QStringLiteral("< %1 > Χαρακτήρες").arg(Txt_Client->text().size()));
}

void FrmCLient::ToggleCharacterCount() { LblNoChars->setVisible(LblNoChars->isHidden()); }

// The selected name into the name box, while no name is being typed there.
void FrmCLient::Lst_Names_Click() {
  if (!Txt_Client->isReadOnly()) return;
  if (QListWidgetItem* item = Lst_Names->currentItem()) Txt_Client->setText(item->text());
}

bool FrmCLient::SaveRegister() {
  report::AuthorRegister written{Names(), authors_.password};
  const report::RegisterStatus status = report::WriteAuthorRegister(context_.state, written);
  if (status != report::RegisterStatus::Ok) {
    report::ReportRegisterProblem(context_.messages(), status);
    return false;
  }
  savedNames_ = written.names;
  return true;
}

// --- Accept -------------------------------------------------------------------------------------

// Accept finishes a pending new name or correction, or else chooses the selected name as the
// author. A protected register wants its password in the box.
void FrmCLient::Cmd_OK_Click() {
  StudyState& s = context_.state;
  if (authors_.IsProtected() && Txt_Pass->text().isEmpty()) {
    report::MessagesClients(s, context_.messages(), 2);
    return;
  }
  if (!Txt_Client->isReadOnly() && !FinishEdit()) return;
  if (NewMode || CorrectMode || DeleteMode) {
    ReturnToIdle();
    return;
  }
  ChooseAuthor();
}

// A new name is appended, a correction replaces its entry in the list as it stands (moves not
// yet saved included); the register is written at once. An empty new name is dropped; a name
// that cannot stand in the list is refused and left in the box to mend. False when Accept
// stops there: a wrong password (the next Accept drops the edit) or a refused name.
bool FrmCLient::FinishEdit() {
  StudyState& s = context_.state;
  MessagePresenter& presenter = context_.messages();
  SetNameBoxEditable(false);
  const std::string name = TextOf(Txt_Client);
  if (NewMode && name.empty()) return true;
  if (authors_.IsProtected() && !report::PasswordMatches(authors_.password, Txt_Pass->text().toStdString())) {
    report::MessagesClients(s, presenter, 3);
    return false;
  }
  const int index = CorrectIndex - 1;
  if (const report::NameProblem problem = report::CheckAuthorName(Names(), name, CorrectMode ? index : -1);
      problem != report::NameProblem::None) {
    report::ReportNameProblem(presenter, problem, name);
    SetNameBoxEditable(true);
    Txt_Client->setFocus();
    return false;
  }
  const std::string reply = report::MessagesClients(s, presenter, CorrectMode ? 6 : 1);
  s.Answer.clear();
  if (reply != answer::kYes) return true;
  const QString text = QString::fromStdString(name);
  if (CorrectMode && index >= 0 && index < Lst_Names->count()) {
    QListWidgetItem* item = Lst_Names->item(index);
    if (TrimBlanks(item->text().toStdString()) == TrimBlanks(s.DesignerName)) {
      s.DesignerName = name;
      SSPanel1->setText(text);
    }
    item->setText(text);
    Lst_Names->setCurrentRow(index);
    Txt_Client->setText(text);
  } else if (NewMode) {
    Lst_Names->addItem(text);
    Lst_Names->setCurrentRow(Lst_Names->count() - 1);
  }
  SaveRegister();
  return true;
}

// The selected name becomes the author once the user agrees; "NO" keeps the author there was.
// The program's own print route prints at most 50 characters of it; the limit holds while that
// route is the one the print follows (with both flags set the print takes the workbooks).
void FrmCLient::ChooseAuthor() {
  StudyState& s = context_.state;
  MessagePresenter& presenter = context_.messages();
  QListWidgetItem* item = Lst_Names->currentItem();
  if (!item) return;
  const std::string pending = TrimBlanks(item->text().toStdString());
  const std::string reply = report::MessagesClients(s, presenter, 7, pending);
  s.Answer.clear();
  Txt_Client->setText(QString::fromStdString(pending));
  if (reply == answer::kYes) {
    if (s.UseProgramPrinting && !s.UseExcelPrinting && CharacterCount(pending) > report::kProgramRouteNameLimit) {
      report::MessagesClients(s, presenter, 8);
      return;
    }
    s.DesignerName = pending;
    SSPanel1->setText(QString::fromStdString(pending));
  }
  ReturnToIdle();
}

void FrmCLient::ReturnToIdle() {
  for (QPushButton* b : {Cmd_Del, Cmd_COR, Cmd_Exit, Cmd_New}) b->setEnabled(true);
  if (!PanelName().empty()) Txt_Client->setText(SSPanel1->text());
  CorrectMode = DeleteMode = NewMode = false;
}

// --- List commands -------------------------------------------------------------------------------

void FrmCLient::Cmd_New_Click() {
  Cmd_Del->setEnabled(false);
  Cmd_COR->setEnabled(false);
  SetNameBoxEditable(true);
  Txt_Client->clear();
  Lbl_Client->setText(QStringLiteral("ΔΩΣΕ ΤΟ ΟΝΟΜΑ ΤΟΥ ΝΕΟΥ ΜΕΛΕΤΗΤΗ"));
  Txt_Client->setFocus();
  NewMode = true;
}

void FrmCLient::Cmd_COR_Click() {
  QListWidgetItem* item = Lst_Names->currentItem();
  if (!item) return;
  SetNameBoxEditable(true);
  Lbl_Client->setText(QStringLiteral("ΔΙΟΡΘΩΣΗ ΤΟΥ ΟΝΟΜΑΤΟΣ ΜΕΛΕΤΗΤΗ"));
  Txt_Client->setFocus();
  Txt_Client->setText(item->text());
  CorrectIndex = Lst_Names->currentRow() + 1;
  for (QPushButton* b : {Cmd_Del, Cmd_Exit, Cmd_New}) b->setEnabled(false);
  CorrectMode = true;
}

// The only name is never deleted; a deletion is written at once.
void FrmCLient::Cmd_Del_Click() {
  StudyState& s = context_.state;
  if (Lst_Names->count() == 1) {
    report::MessagesClients(s, context_.messages(), 5);
    return;
  }
  const int row = Lst_Names->currentRow();
  if (row < 0) return;
  const std::string reply = report::MessagesClients(s, context_.messages(), 4);
  s.Answer.clear();
  if (reply != answer::kYes) return;
  DeleteMode = true;
  delete Lst_Names->takeItem(row);
  SaveRegister();
  Lst_Names->setCurrentRow(0);
}

// The current author into the list, unless it is empty or there already; saved on closing.
void FrmCLient::Cmd_Copy_Click() {
  const std::string name = PanelName();
  if (const report::NameProblem problem = report::CheckAuthorName(Names(), name); problem != report::NameProblem::None) {
    report::ReportNameProblem(context_.messages(), problem, name);
    return;
  }
  Lst_Names->addItem(QString::fromStdString(name));
}

// A new password needs the present one first (when there is one) and then the new one twice;
// the register keeps only its hash. Cancelling either dialog changes nothing.
void FrmCLient::Cmd_Lock_Click() {
  StudyState& s = context_.state;
  MessagePresenter& presenter = context_.messages();
  if (authors_.IsProtected()) {
    std::optional<std::string> present = FrmCLPass::Ask(presenter, s, this, FrmCLPass::Mode::Password, true);
    if (!present) return;
    const bool matches = report::PasswordMatches(authors_.password, *present);
    report::ForgetPassword(*present);
    if (!matches) {
      report::MessagesClients(s, presenter, 3);
      return;
    }
  }
  std::optional<std::string> fresh = FrmCLPass::Ask(presenter, s, this, FrmCLPass::Mode::NewPassword, false);
  if (!fresh) return;
  report::PasswordHash hash;
  if (!report::HashPassword(*fresh, hash)) {
    report::ForgetPassword(*fresh);
    report::ReportRegisterProblem(presenter, report::RegisterStatus::HashFailed);
    return;
  }
  const report::PasswordHash before = authors_.password;
  authors_.password = hash;
  if (!SaveRegister()) {
    authors_.password = before;
    report::ForgetPassword(*fresh);
    return;
  }
  Txt_Pass->setText(QString::fromStdString(TrimBlanks(*fresh)));
  report::ForgetPassword(*fresh);
}

// --- Mouse, keys and painting ----------------------------------------------------------------

// Dragging a name to another place of the list moves it there (saved on closing); the pointer
// over a name shows it whole as the list's tip.
bool FrmCLient::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Lst_Names->viewport()) {
    // Only the three mouse events below are QMouseEvents; the viewport gets many other kinds.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    switch (mouse ? event->type() : QEvent::None) {
      case QEvent::MouseButtonPress: {
        const QModelIndex at = Lst_Names->indexAt(mouse->position().toPoint());
        DragIndex = at.isValid() ? at.row() : Lst_Names->currentRow();
        DragText = DragIndex >= 0 ? Lst_Names->item(DragIndex)->text() : QString();
        break;
      }
      case QEvent::MouseButtonRelease: {
        const QModelIndex at = Lst_Names->indexAt(mouse->position().toPoint());
        DropIndex = at.isValid() ? at.row() : Lst_Names->currentRow();
        if (DragIndex >= 0 && DropIndex >= 0 && DropIndex != DragIndex) {
          delete Lst_Names->takeItem(DragIndex);
          Lst_Names->insertItem(DropIndex, DragText);
        }
        if (DropIndex >= 0) Lst_Names->setCurrentRow(DropIndex);
        DragIndex = -1;
        break;
      }
      case QEvent::MouseMove:
        if (mouse->buttons() == Qt::NoButton) {
          const QModelIndex at = Lst_Names->indexAt(mouse->position().toPoint());
          Lst_Names->setToolTip(at.isValid() ? Lst_Names->item(at.row())->text() : QString());
        }
        break;
      default: break;
    }
  } else if (watched == Txt_Client && event->type() == QEvent::FocusIn) {
    if (CorrectMode)
      Cmd_COR->setEnabled(false);
    else if (DeleteMode)
      Cmd_Del->setEnabled(false);
    else if (NewMode)
      Cmd_New->setEnabled(false);
  } else if ((watched == SSFrame1 || watched == SSFrame2) && event->type() == QEvent::MouseButtonDblClick) {
    ToggleCharacterCount();
  }
  return QDialog::eventFilter(watched, event);
}

void FrmCLient::mouseDoubleClickEvent(QMouseEvent*) { ToggleCharacterCount(); }

void FrmCLient::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  (NewMode ? static_cast<QWidget*>(Txt_Client) : Lst_Names)->setFocus();
}

void FrmCLient::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmCLient::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  update();
}

void FrmCLient::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(result);
}

// Closing writes the list in its order when it changed since the register was last written;
// the password stays as it is.
void FrmCLient::Form_Unload() {
  if (Names() != savedNames_) SaveRegister();
  Txt_Pass->clear();
}

}  // namespace flumen
