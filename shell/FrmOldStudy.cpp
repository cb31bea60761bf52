// The question at start: revive the unfinished study, or lose it.
#include "shell/FrmOldStudy.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "app/app_context.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/ui/form_services.h"
#include "common/working_study.h"

namespace flumen {

namespace {
// A clickable caption under a picture button.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
      : QLabel(text, parent), onClick_(std::move(onClick)) {}

 protected:
  // Runs the action on the release of any mouse button and does not pass the event on to QLabel.
  void mouseReleaseEvent(QMouseEvent*) override { onClick_(); }

 private:
  // Called without a test, so it must hold a callable: an empty std::function throws when invoked.
  std::function<void()> onClick_;
};
}  // namespace

// Centres each line by padding it with blanks to about the length of the longest one. This works
// because the constructor gives the list a fixed-pitch font.
QStringList FrmOldStudy::MessageLines() {
  const QStringList lines = {
      QStringLiteral("Στον Σκληρό Δίσκο τού Συστήματός σας,"),
      QStringLiteral("βρέθηκε μια ημιτελής Παλαιά Μελέτη, του Προγράμματος < Rheoflux >."),
      QStringLiteral("Το Πρόγραμμα είναι σε θέση να < αναβιώσει > την Μελέτη αυτή."),
      QStringLiteral("ΘΕΛΕΤΕ ΝΑ ΚΑΝΕΤΕ ΚΑΤΙ ΤΕΤΟΙΟ ;"),
      QStringLiteral("... Εάν επιλέξετε < ΟΧΙ >, η Μελέτη θα χαθεί ΟΡΙΣΤΙΚΑ ! ..."),
  };
  // Indexed together with `lines`, so it needs one entry per line. Adding a line of text means
  // adding a number here.
  const int extra[] = {6, 0, 1, 12, 6};  // blanks that line the texts up in the list's font
  qsizetype longest = 0;
  for (const QString& line : lines) longest = std::max(longest, line.size());
  QStringList out;
  for (int i = 0; i < lines.size(); ++i) {
    // Integer division drops an odd blank. With a longest line of 60 characters, a first line of
    // 45 gets half = 7, so 7 + 6 = 13 blanks go before it and 7 after.
    qsizetype half = (longest - lines[i].size()) / 2;
    out << QString(half + extra[i], QLatin1Char(' ')) + lines[i] + QString(half, QLatin1Char(' '));
  }
  return out;
}

FrmOldStudy::FrmOldStudy(AppContext& context, StudyFileUi& ui, bool reviveFiles, QWidget* parent)
    : QDialog(parent), context_(context), ui_(ui), reviveFiles_(reviveFiles) {
  setObjectName(QStringLiteral("FrmOldStudy"));
  setWindowTitle(QStringLiteral(" ... Βρέθηκε στον Σκληρό Δίσκο, Αρχείο Μελέτης ..."));
  setModal(true);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(QFont(QStringLiteral("Monospace"), 10));
  List1->setSelectionMode(QAbstractItemView::NoSelection);
  LblType = new QLabel(this);
  LblType->setObjectName(QStringLiteral("LblType"));
  LblType->setAlignment(Qt::AlignCenter);
  Command1 = new QPushButton(QStringLiteral("✔"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("✘"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Label2 = new ClickLabel(QStringLiteral("ΝΑΙ"), [this] { Command1_Click(); }, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new ClickLabel(QStringLiteral("ΟΧΙ"), [this] { Command2_Click(); }, this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Lbl_Wait = new QLabel(QStringLiteral("... Παρακαλώ, Περιμένετε ..."), this);
  Lbl_Wait->setObjectName(QStringLiteral("Lbl_Wait"));
  Lbl_Wait->hide();
  auto* grid = new QGridLayout(this);
  grid->addWidget(List1, 0, 0, 1, 2);
  grid->addWidget(LblType, 1, 0, 1, 2);
  grid->addWidget(Command1, 2, 0);
  grid->addWidget(Command2, 2, 1);
  grid->addWidget(Label2, 3, 0, Qt::AlignHCenter);
  grid->addWidget(Label3, 3, 1, Qt::AlignHCenter);
  grid->addWidget(Lbl_Wait, 4, 0, 1, 2, Qt::AlignHCenter);
  connect(Command1, &QPushButton::clicked, this, &FrmOldStudy::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmOldStudy::Command2_Click);
  KeepTitleWhole(this);
  // Comes last because Form_Load fills the list and the kind label and then sizes and centres the
  // finished form.
  Form_Load();
}

void FrmOldStudy::Form_Load() {
  List1->clear();
  List1->addItems(MessageLines());
  // Measured after the items are added, since the column's size hint depends on their text. The
  // extra 30 pixels leave room around it.
  List1->setMinimumWidth(List1->sizeHintForColumn(0) + 30);
  SectionRecord first;
  // If the first section cannot be read, recordKind_ stays Unknown and the kind label stays empty,
  // but the question is still asked.
  if (ReadFirstSection(context_.state, first) == FileStatus::Ok) {
    context_.state.SectionRec2 = first;
    recordKind_ = KindOfStudy(first);
  }
  if (recordKind_ == StudyKind::Closed) LblType->setText(QStringLiteral("ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
  if (recordKind_ == StudyKind::Open) LblType->setText(QStringLiteral("ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ"));
  adjustSize();
  CenterForm(this);
}

// Accepts the dialog even when loading fails, so the caller has to look at ReviveStudy, not at the
// dialog's result, to learn whether a study was revived.
void FrmOldStudy::Command1_Click() {
  Lbl_Wait->show();
  // The load below runs before control returns to the event loop, so show() alone would not get
  // the text painted in time.
  Lbl_Wait->repaint();
  StudyState& s = context_.state;
  SetSystemKind(s, recordKind_);
  // Set before the load and withdrawn if that fails. With reviveFiles_ false nothing is loaded and
  // it simply stays true, which FrmStart::OfferGridEdit takes as a yes.
  s.ReviveStudy = true;
  // A set that cannot be revived (its library gone, say) is reported by the loader and is not
  // revived: the main menu then starts a new study.
  if (reviveFiles_ && LoadStudyIntoWorkFiles(s, context_.messages(), ui_) != LoadOutcome::Loaded) s.ReviveStudy = false;
  accept();
}

// Deletes no files itself. Declining is recorded in the shared state alone, as a section count of
// zero and no revival.
void FrmOldStudy::Command2_Click() {
  context_.state.SectionCount = 0;
  context_.state.ReviveStudy = false;
  reject();
}

void FrmOldStudy::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  DrawSunkenEdge(painter, rect());
}

}  // namespace flumen
