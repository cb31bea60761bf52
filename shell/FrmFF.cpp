// The folder of study files.
#include "shell/FrmFF.h"

#include "common/text_util.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_context.h"
#include "common/file_services.h"
#include "common/messages.h"
#include "common/study_folder.h"
#include "common/ui/form_services.h"
#include "common/ui/system_services.h"
#include "shell/shell_texts.h"

namespace flumen {

namespace {
// Offset from the main menu's corner (700 and 100 twips at 15 twips a pixel).
constexpr int kBelowMenuPx = 47;
// 100 / 15 = 6.67 rounds to 7 here, and 700 / 15 = 46.67 rounds to 47 above.
constexpr int kRightOfMenuPx = 7;
}  // namespace

// The picker is held as a function so that setFolderPicker can replace the system dialog without
// any change to the button's handler.
FrmFF::FrmFF(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), picker_([](QWidget* owner, const QString& title) {
        return BrowseForFolder(owner, title);
      }) {
  setObjectName(QStringLiteral("FrmFF"));
  setWindowTitle(QStringLiteral("Αλλαγή του Εξ Ορισμού (By Default) Folder Αποθήκευσης Αρχείων"));

  Label1 = new QLabel(QStringLiteral("Τωρινό Folder, για τα Αρχεία του Προγράμματος"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Txt_OldFolder = new QLineEdit(this);
  Txt_OldFolder->setObjectName(QStringLiteral("Txt_OldFolder"));
  Txt_OldFolder->setReadOnly(true);
  Label2 = new QLabel(QStringLiteral("Νέο Folder, για τα Αρχεία του Προγράμματος"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Txt_NewFolder = new QLineEdit(this);
  Txt_NewFolder->setObjectName(QStringLiteral("Txt_NewFolder"));
  Txt_NewFolder->setReadOnly(true);
  Check1 = new QCheckBox(QStringLiteral("Καταγραφή του Νέου Folder, με το χέρι"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Cmd_NewFolder = new QPushButton(QStringLiteral(" Επιλογή από υπάρχοντα Folders "), this);
  Cmd_NewFolder->setObjectName(QStringLiteral("Cmd_NewFolder"));
  Cmd_Go = new QPushButton(QStringLiteral("!! Go !!"), this);
  Cmd_Go->setObjectName(QStringLiteral("Cmd_Go"));
  // Buttons in a QDialog are auto-default, so Enter in the folder box would press one of them.
  // Switched off, a folder is picked or created only by using the button itself.
  for (QPushButton* button : {Cmd_NewFolder, Cmd_Go}) button->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0, 1, 2);
  layout->addWidget(Txt_OldFolder, 1, 0, 1, 2);
  layout->addWidget(Label2, 2, 0, 1, 2);
  layout->addWidget(Txt_NewFolder, 3, 0, 1, 2);
  layout->addWidget(Check1, 4, 0);
  layout->addWidget(Cmd_NewFolder, 4, 1);
  layout->addWidget(Cmd_Go, 5, 0, 1, 2, Qt::AlignHCenter);
  // Never narrower than its captions need.
  layout->setSizeConstraint(QLayout::SetMinimumSize);

  // toggled also fires when code changes the tick, so the read-only state of the box follows the
  // check box either way.
  connect(Check1, &QCheckBox::toggled, this, &FrmFF::Check1_Click);
  connect(Cmd_NewFolder, &QPushButton::clicked, this, &FrmFF::Cmd_NewFolder_Click);
  connect(Cmd_Go, &QPushButton::clicked, this, &FrmFF::Cmd_Go_Click);
  KeepTitleWhole(this);
  Form_Load();
}

void FrmFF::Form_Load() {
  // Without a marker value the current folder is shown as an empty box, and the form still opens.
  std::optional<std::string> folder = ReadStudyFolderMarker(context_.state);
  Txt_OldFolder->setText(QString::fromStdString(TrimBlanks(folder.value_or(""))));
}

// A menu whose corner is at (100, 200) on the screen puts this form at (107, 247). Without a menu
// the form keeps its position.
void FrmFF::PlaceOver(const QWidget* menuForm) {
  // The menu lives inside the frame: its corner on the screen, not in its sub-window.
  if (menuForm) move(menuForm->mapToGlobal(QPoint(kRightOfMenuPx, kBelowMenuPx)));
}

// The tick only decides whether the box takes typing. Text already there is kept, and browsing
// stays available in both states.
void FrmFF::Check1_Click() {
  const bool byHand = Check1->isChecked();
  Txt_NewFolder->setReadOnly(!byHand);
  if (byHand) Txt_NewFolder->setFocus();
  else Cmd_NewFolder->setFocus();
}

// Read-only blocks typing, not setText, so the picked folder appears even when the box is not open
// for typing by hand.
void FrmFF::Cmd_NewFolder_Click() { Txt_NewFolder->setText(picker_(this, QStringLiteral("Επιλέξτε ένα Folder"))); }

// Works in a fixed order: create the folders, write the marker, tell the listeners, close. A step
// that fails returns early and leaves the form open for another try.
void FrmFF::Cmd_Go_Click() {
  const std::string base = StudyFolderBase(context_.state.ProgramFolder, Txt_NewFolder->text().toStdString());
  if (base.empty()) return;
  // The folders come before the marker, so that the marker is not rewritten to name a folder that
  // could not be made.
  if (!CreateStudyFolders(base)) {
    ShowNotice(context_.messages(), shell_text::kSpacedWarningTitle, JoinLines({shell_text::kFolderNotMadeLine}),
               box::kOkCritical);
    Txt_NewFolder->setFocus();
    Txt_NewFolder->selectAll();
    return;
  }
  // Nothing is put between the two names, so base must already end in a separator: "C:/Studies/"
  // becomes "C:/Studies/PFILES/".
  const std::string recorded = base + kStudyFilesFolderName + kPathSeparator;
  FileStatus status = WriteStudyFolderMarker(context_.state, recorded);
  // At this point the folders exist and stay on disk; only the signal and the closing are held
  // back.
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, kStudyFolderMarkerName);
    return;
  }
  emit studyFolderChanged(QString::fromStdString(recorded));
  accept();
}

void FrmFF::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
