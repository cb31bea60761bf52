// The main menu.
#include "shell/FrmBsMnu.h"

#include "shell/FrmTitle.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/messages.h"
#include "common/new_study.h"
#include "common/pipe_library.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "common/study_folder.h"
#include "common/text_util.h"
#include "common/ui/control_builder.h"
#include "common/ui/form_services.h"
#include "common/ui/key_preview.h"
#include "common/ui/pipe_library_model.h"
#include "common/work_files.h"

namespace flumen {

namespace {
// Forms the main menu window, which starts the program's commands from buttons, a menu bar and a
// right-click menu and shows the study's title, fluid, system kind and pipe library. The
// constructor builds controls, menus and connections in that order, since each step uses widgets
// of the one before, and ends with Form_Load, which fills the controls from the shared StudyState.
// Form_Activate and ShowOpenedStudy bring them up to date later. While code changes the pipe
// choice, formLoading_ is set. Keys arrive through Form_KeyDown, and mouse events on the picture
// and the labels through eventFilter.
const QString kProgramTitle = QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών  < Rheoflux >");
const QString kWaitText = QStringLiteral("... Παρακαλώ, Περιμένετε ...");
const QString kFluidPrefix = QStringLiteral("Υγρό : ");
constexpr int kButtonHeight = 32;       // pixels
constexpr int kSmallButtonWidth = 40;   // pixels
constexpr int kTitleWidth = 78;         // characters of the records' title field
const QSize kPictureSize(320, 170);     // pixels
constexpr int kMinimumWidth = 820;      // pixels
constexpr int kPanelColumns = 5;        // grid columns under one wide command

// Only the editable field is built here; a read-only one comes from CaptionBox, aligned left.
// Callers that want centred text set the alignment afterwards.
QLineEdit* Box(const QString& name, const QString& text, QWidget* parent, bool readOnly = true) {
  if (readOnly) return CaptionBox(name, text, parent, Qt::AlignLeft | Qt::AlignVCenter);
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

FrmBsMnu::FrmBsMnu(AppContext& context, StudyFileUi& ui, QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
  setObjectName(QStringLiteral("FrmBsMnu"));
  setWindowTitle(QStringLiteral("< Rheoflux >"));
  // Comes before BuildControls, which hands this model to the pipe kind list.
  pipeKinds_ = new PipeLibraryModel(this);
  BuildControls();
  BuildMenus();
  ConnectCommands();
  keys_ = new KeyPreview(this, [this](QKeyEvent* event) { return Form_KeyDown(event); });
  // Comes last because it writes into nearly everything built above.
  Form_Load();
}

FrmBsMnu::~FrmBsMnu() = default;

QPushButton* FrmBsMnu::CommandButton(const QString& name, const QString& caption, const QString& hint,
                                     QStyle::StandardPixmap icon) {
  // The button's parent is SSFrame1, so BuildControls has to create that group box before its
  // first call to this method.
  auto* button = new QPushButton(caption, SSFrame1);
  button->setObjectName(name);
  // SP_CustomBase stands for a button without an icon.
  if (icon != QStyle::SP_CustomBase) button->setIcon(style()->standardIcon(icon));
  // A button without a hint of its own repeats its caption as the tip.
  button->setToolTip(hint.isEmpty() ? caption : hint);
  button->setMinimumHeight(kButtonHeight);
  return button;
}

void FrmBsMnu::BuildControls() {
  TxtProgram = Box(QStringLiteral("TxtProgram"), kProgramTitle, this);
  TxtProgram->setAlignment(Qt::AlignCenter);
  QFont bold = TxtProgram->font();
  bold.setBold(true);
  TxtProgram->setFont(bold);
  Label1 = new QLabel(QStringLiteral("Πρόγραμμα Υπολογισμού \nΣωλήνων Ροής Υγρών\n< Rheoflux >"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(bold);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(TitlePicture(kPictureSize));
  // The picture and the two captions report their mouse events to eventFilter, which gives them
  // the right-click menu and the double-click actions.
  Image1->installEventFilter(this);
  Label1->installEventFilter(this);
  TxtProgram->installEventFilter(this);
  Text3 = Box(QStringLiteral("Text3"), QStringLiteral("Σύστημα"), this);
  Txt_System = Box(QStringLiteral("Txt_System"), QString(), this);
  Txt_Ixod = Box(QStringLiteral("Txt_Ixod"), QString(), this);
  Cmd_Ixod = new QPushButton(QStringLiteral("..."), this);
  Cmd_Ixod->setObjectName(QStringLiteral("Cmd_Ixod"));
  Cmd_Ixod->setMaximumWidth(kSmallButtonWidth);
  auto* pipeKindList = new PipeKindComboBox(this);
  // The relisting is handed to the combo box to run before its list is shown, so the choices come
  // from the program folder as it is then, not as it was at the start.
  pipeKindList->beforeListShown = [this] { RelistPipeKinds(); };
  Cbo_PipeKind = pipeKindList;
  Cbo_PipeKind->setObjectName(QStringLiteral("Cbo_PipeKind"));
  Cbo_PipeKind->setModel(pipeKinds_);
  // Qt shows this text while the current index is -1, the state left when the study's library is
  // not in the list.
  Cbo_PipeKind->setPlaceholderText(QStringLiteral("... ΔΕΝ έχετε επιλέξει < ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ > ..."));
  ChkSound = new QCheckBox(QStringLiteral(" On-Off Ήχων "), this);
  ChkSound->setObjectName(QStringLiteral("ChkSound"));
  ChkDataKind = new QCheckBox(QStringLiteral(" ΔΕΔΟΜΕΝΑ ΣΕ ΜΟΡΦΗ SpreadSheet "), this);
  ChkDataKind->setObjectName(QStringLiteral("ChkDataKind"));
  TxtEpik = Box(QStringLiteral("TxtEpik"), QStringLiteral("ΘΕΜΑ - ΤΙΤΛΟΣ  ΤΗΣ  ΜΕΛΕΤΗΣ"), this);
  TxtEpik->setAlignment(Qt::AlignCenter);
  TxtThema = Box(QStringLiteral("TxtThema"), QString(), this, /*readOnly=*/false);
  // The field takes no more than 78 characters, so a title typed here fits the title field of the
  // records.
  TxtThema->setMaxLength(kTitleWidth);
  TxtThema->installEventFilter(this);
  LblThema = new QLabel(this);
  LblThema->setObjectName(QStringLiteral("LblThema"));
  LblThema->setAlignment(Qt::AlignCenter);
  LblThema->setFont(bold);
  LblThema->installEventFilter(this);
  CmdThemaOK = new QPushButton(QStringLiteral("&Αποδοχή του Θέματος-Τίτλου της Μελέτης"), this);
  CmdThemaOK->setObjectName(QStringLiteral("CmdThemaOK"));
  TxtWait = Box(QStringLiteral("TxtWait"), kWaitText, this);
  TxtWait->setAlignment(Qt::AlignCenter);
  TxtWait->hide();
  // The title entry starts hidden and LblThema stands in its place; a click on that label brings
  // TxtThema up.
  for (QWidget* w : {static_cast<QWidget*>(TxtEpik), static_cast<QWidget*>(TxtThema),
                     static_cast<QWidget*>(CmdThemaOK)})
    w->hide();
  // Captions that sit on the shaded backdrop carry their own background.
  for (QWidget* w : {static_cast<QWidget*>(ChkSound), static_cast<QWidget*>(ChkDataKind),
                     static_cast<QWidget*>(Label1), static_cast<QWidget*>(LblThema)})
    w->setAutoFillBackground(true);

  // Made before the command buttons below, because CommandButton uses it as their parent.
  SSFrame1 = new QGroupBox(this);
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  SSFrame1->setAutoFillBackground(true);
  Cmd_New = CommandButton(QStringLiteral("Cmd_New"), QStringLiteral("Νέα"), QStringLiteral("Νέα Μελέτη"), QStyle::SP_FileIcon);
  Cmd_Thema = CommandButton(QStringLiteral("Cmd_Thema"), QStringLiteral("ΘΕΜΑ-ΤΙΤΛΟΣ"), QString());
  Cmd_GenData = CommandButton(QStringLiteral("Cmd_GenData"), QStringLiteral("Γενικά Δεδομένα"), QString());
  Cmd_Sect = CommandButton(QStringLiteral("Cmd_Sect"), QStringLiteral("Δεδομένα Τμημάτων"), QString());
  Cmd_Somata = CommandButton(QStringLiteral("Cmd_Somata"), QStringLiteral("Δεδομένα Σωμάτων"), QString());
  Cmd_Calc = CommandButton(QStringLiteral("Cmd_Calc"), QStringLiteral("Υπολογισμοί"),
                           QStringLiteral("Πραγματοποίηση των Υπολογισμών"), QStyle::SP_MediaPlay);
  Cmd_Winter = CommandButton(QStringLiteral("Cmd_Winter"), QStringLiteral("Χειμώνας"),
                             QStringLiteral("Υπολογισμός Αντλίας Χειμώνα"), QStyle::SP_BrowserReload);
  Cmd_Res = CommandButton(QStringLiteral("Cmd_Res"), QStringLiteral("ΠΑΡΟΥΣΙΑΣΗ ΑΠΟΤΕΛΕΣΜΑΤΩΝ"), QString());
  Cmd_PrnData = CommandButton(QStringLiteral("Cmd_PrnData"), QStringLiteral("Εκτ. Δεδομένων"),
                              QStringLiteral("Εκτύπωση Δεδομένων"), QStyle::SP_FileDialogListView);
  Cmd_PrnRes = CommandButton(QStringLiteral("Cmd_PrnRes"), QStringLiteral("Εκτ. Αποτελεσμάτων"),
                             QStringLiteral("Εκτύπωση Αποτελεσμάτων"), QStyle::SP_FileDialogDetailedView);
  Cmd_Save = CommandButton(QStringLiteral("Cmd_Save"), QStringLiteral("Αρχείο"), QStringLiteral("Δημιουργία Αρχείου"),
                           QStyle::SP_DialogSaveButton);
  Cmd_Open = CommandButton(QStringLiteral("Cmd_Open"), QStringLiteral("Ανάκληση"), QStringLiteral("Ανάκληση Αρχείου"),
                           QStyle::SP_DialogOpenButton);
  Cmd_Exit = CommandButton(QStringLiteral("Cmd_Exit"), QStringLiteral("Έξοδος"), QStringLiteral("Εξοδος από το Πρόγραμμα"),
                           QStyle::SP_DialogCloseButton);
  CmdFF = CommandButton(QStringLiteral("CmdFF"), QStringLiteral("Φάκελος"),
                        QStringLiteral(" Αλλαγή του Folder Αποθήκευσης Αρχείων "), QStyle::SP_DirIcon);
  CmdCopyFiles = CommandButton(QStringLiteral("CmdCopyFiles"), QStringLiteral("Αντιγραφή"),
                               QStringLiteral("Αντιγραφή Αρχείων Μελετών"), QStyle::SP_DriveFDIcon);
  CmdLiquid = CommandButton(QStringLiteral("CmdLiquid"), QStringLiteral("Υγρό"),
                            QStringLiteral(" Επιλογή Ρέοντος Μέσου (Υγρού) "), QStyle::SP_DriveNetIcon);
  CmdManual = CommandButton(QStringLiteral("CmdManual"), QStringLiteral("Εγχειρίδιο"),
                            QStringLiteral(" Εγχειρίδιο Προγράμματος "), QStyle::SP_DialogHelpButton);
  Cmd_Nodes = CommandButton(QStringLiteral("Cmd_Nodes"), QStringLiteral("Κόμβοι"),
                            QStringLiteral(" Έλεγχος Κόμβων Τμημάτων "), QStyle::SP_FileDialogContentsView);

  // The data commands two by two, the results across, then the icon commands five by five: the
  // whole menu fits a 1366x768 screen under the frame's title bar.
  auto* panel = new QGridLayout(SSFrame1);
  QPushButton* wide[] = {Cmd_Thema, Cmd_GenData, Cmd_Sect, Cmd_Somata};
  // The panel has 10 columns and each of these buttons spans 5. Button 3, Cmd_Somata, lands in row
  // 3 / 2 = 1 and column (3 % 2) * 5 = 5, the right half of the second row.
  for (int i = 0; i < 4; ++i) panel->addWidget(wide[i], i / 2, (i % 2) * kPanelColumns, 1, kPanelColumns);
  panel->addWidget(Cmd_Res, 2, 0, 1, 2 * kPanelColumns);
  QPushButton* icons[] = {Cmd_New, Cmd_Open, Cmd_Save, Cmd_Calc, Cmd_Winter, Cmd_PrnData, Cmd_PrnRes,
                          CmdLiquid, Cmd_Nodes, CmdFF, CmdCopyFiles, CmdManual, Cmd_Exit};
  constexpr int kIconColumns = 5;
  // Each icon button spans 2 of the 10 columns, and rows start at 3, below the results button.
  // Button 7, CmdLiquid, goes to row 3 + 7 / 5 = 4 and column (7 % 5) * 2 = 4. The bound 13 is the
  // length of icons and must grow with it, or an added button gets no place in the grid.
  for (int i = 0; i < 13; ++i)
    panel->addWidget(icons[i], 3 + i / kIconColumns, (i % kIconColumns) * 2, 1, 2);

  auto* layout = new QGridLayout(this);
  layout->addWidget(TxtProgram, 0, 0, 1, 4);
  layout->addWidget(Image1, 1, 0, 3, 2);
  layout->addWidget(Label1, 1, 2, 1, 2);
  layout->addWidget(Text3, 2, 2);
  layout->addWidget(Txt_System, 2, 3);
  // The fluid line takes the width of both columns, room for a fluid name of 50 characters.
  auto* fluidLine = new QHBoxLayout;
  fluidLine->addWidget(Txt_Ixod, 1);
  fluidLine->addWidget(Cmd_Ixod);
  layout->addLayout(fluidLine, 3, 2, 1, 2);
  layout->addWidget(Cbo_PipeKind, 4, 0, 1, 4);
  // The title area keeps its room whether it shows the title or its edit, so that the menu
  // never squeezes its buttons: the heading beside its accept button, the edit over the label.
  layout->addWidget(TxtEpik, 5, 0, 1, 3);
  layout->addWidget(CmdThemaOK, 5, 3);
  // TxtThema and LblThema share one cell, so the code that shows one of them hides the other.
  layout->addWidget(TxtThema, 6, 0, 1, 4);
  layout->addWidget(LblThema, 6, 0, 1, 4);
  for (QWidget* w : {static_cast<QWidget*>(TxtEpik), static_cast<QWidget*>(CmdThemaOK), static_cast<QWidget*>(TxtThema),
                     static_cast<QWidget*>(LblThema), static_cast<QWidget*>(TxtWait)}) {
    // TxtWait is in this list too, so that showing or hiding the wait line does not shift the rest
    // of the window.
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  layout->addWidget(SSFrame1, 7, 0, 1, 4);
  layout->addWidget(ChkSound, 8, 0);
  layout->addWidget(ChkDataKind, 8, 1, 1, 3);
  layout->addWidget(TxtWait, 9, 0, 1, 4);
  setMinimumWidth(kMinimumWidth);
}

void FrmBsMnu::BuildMenus() {
  using Item = ControlBuilder::MenuItem;
  // An entry with an empty name makes a separator line.
  const Item separator{"", QString()};
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  // Relies on the grid layout that BuildControls installed, so the menus can only be built after
  // the controls. A layout's menu bar sits above the grid and takes none of its rows.
  static_cast<QGridLayout*>(layout())->setMenuBar(menuBar);
  auto menu = [this](const char* name, const QString& caption) {
    QMenu* m = menuBar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };

  Mnu_File = menu("Mnu_File", QStringLiteral("&Αρχεία"));
  QList<QAction*> file = ControlBuilder::MenuItems(
      Mnu_File, {{"Mnu_Thema", QStringLiteral("Θέμα-Τίτλος της Μελέτης")},
                 {"Mnu_DataG", QStringLiteral("Καταγραφή Γενικών Δεδομένων")},
                 {"Mnu_DataS", QStringLiteral("Καταγραφή Δεδομένων Τμημάτων")}, separator,
                 {"Mnu_Open", QStringLiteral("Ανάκληση Αρχείου")}, {"Mnu_Save", QStringLiteral("Δημιουργία Αρχείου")},
                 separator, {"Mnu_New", QStringLiteral("Νέα Μελέτη")}, separator,
                 {"Mnu_RecentFiles", QStringLiteral("Πρόσφατα Αρχεία ...")}, separator,
                 {"Mnu_Exit", QStringLiteral("Εξοδος από το Πρόγραμμα")}});
  // The returned list holds no separators, so Mnu_Open, the fifth entry above, is file[3]. These
  // indexes follow the order of the entries: inserting a command shifts all those after it.
  Mnu_Thema = file[0], Mnu_DataG = file[1], Mnu_DataS = file[2], Mnu_Open = file[3], Mnu_Save = file[4];
  Mnu_New = file[5], Mnu_RecentFiles = file[6], Mnu_Exit = file[7];

  Mnu_PresCor = menu("Mnu_PresCor", QStringLiteral("&Παρουσίαση και Διόρθωση Δεδομένων"));
  QList<QAction*> review = ControlBuilder::MenuItems(
      Mnu_PresCor, {{"Mnu_General", QStringLiteral("Παρουσίαση και Διόρθωση Γενικών Δεδομένων")},
                    {"Mnu_Sections", QStringLiteral("Παρουσίαση και Διόρθωση Δεδομένων Τμημάτων")},
                    {"Mnu_Grilles", QStringLiteral("Παρουσίαση και Διόρθωση Δεδομένων Σωμάτων ή Υποδοχέων")},
                    {"Mnu_Results", QStringLiteral("Παρουσίαση των Αποτελεσμάτων")}});
  Mnu_General = review[0], Mnu_Sections = review[1], Mnu_Grilles = review[2], Mnu_Results = review[3];

  Mnu_Print = menu("Mnu_Print", QStringLiteral("&Εκτυπώσεις"));
  QList<QAction*> print = ControlBuilder::MenuItems(Mnu_Print, {{"Mnu_PrintD", QStringLiteral("Εκτύπωση Δεδομένων")},
                                                                {"Mnu_PrintR", QStringLiteral("Εκτύπωση Αποτελεσμάτων")}});
  Mnu_PrintD = print[0], Mnu_PrintR = print[1];

  Mnu_Calc = menu("Mnu_Calc", QStringLiteral("&Υπολογισμοί"));
  QList<QAction*> calc =
      ControlBuilder::MenuItems(Mnu_Calc, {{"Mnu_Mean", QStringLiteral("Πραγματοποίηση των Υπολογισμών")}, separator,
                                           {"Mnu_Avail", QStringLiteral("Υπολογισμός Αντλίας Χειμώνα")}});
  // Mnu_Avail is index 1, not 2, because the separator between the two is not counted.
  Mnu_Mean = calc[0], Mnu_Avail = calc[1];

  // This menu is not part of the menu bar; ShowPopup opens it at the mouse position.
  mnuPUForm = new QMenu(QStringLiteral("Form PopUp"), this);
  mnuPUForm->setObjectName(QStringLiteral("mnuPUForm"));
  QList<QAction*> popup = ControlBuilder::MenuItems(
      mnuPUForm, {{"mnuPUForm_Open", QStringLiteral("Ανάκληση Αρχείου")},
                  {"mnuPUForm_Save", QStringLiteral("Δημιουργία Αρχείου")}, separator,
                  {"mnuPUForm_Thema", QStringLiteral("Θέμα-Τίτλος της Μελέτης")},
                  {"mnuPUForm_Gen", QStringLiteral("Γενικά Δεδομένα")},
                  {"mnuPUForm_Sect", QStringLiteral("Δεδομένα Τμημάτων")},
                  {"mnuPUForm_Som", QStringLiteral("Δεδομένα Σωμάτων ή Υποδοχέων")}, separator,
                  {"mnuPUForm_PrintD", QStringLiteral("Εκτύπωση Δεδομένων")},
                  {"mnuPUForm_PrintR", QStringLiteral("Εκτύπωση Αποτελεσμάτων")}, separator,
                  {"mnuPUForm_PresR", QStringLiteral("Παρουσίαση των Αποτελεσμάτων")},
                  {"mnuPUForm_Calc", QStringLiteral("Υπολογισμοί")}});
  // The numbering skips the separators here as well: mnuPUForm_Thema follows one and is popup[2].
  mnuPUForm_Open = popup[0], mnuPUForm_Save = popup[1], mnuPUForm_Thema = popup[2], mnuPUForm_Gen = popup[3];
  mnuPUForm_Sect = popup[4], mnuPUForm_Som = popup[5], mnuPUForm_PrintD = popup[6], mnuPUForm_PrintR = popup[7];
  mnuPUForm_PresR = popup[8], mnuPUForm_Calc = popup[9];
}

void FrmBsMnu::ConnectCommands() {
  // Shortens connections to methods of this class. Handlers that need arguments use connect with a
  // lambda instead.
  auto on = [this](auto* sender, auto signal, auto handler) { connect(sender, signal, this, handler); };
  on(Cmd_New, &QPushButton::clicked, &FrmBsMnu::Cmd_New_Click);
  on(Mnu_New, &QAction::triggered, &FrmBsMnu::Mnu_New_Click);
  on(Cmd_Thema, &QPushButton::clicked, &FrmBsMnu::Cmd_Thema_Click);
  on(Mnu_Thema, &QAction::triggered, &FrmBsMnu::OpenTitleEntry);
  on(mnuPUForm_Thema, &QAction::triggered, &FrmBsMnu::OpenTitleEntry);
  on(CmdThemaOK, &QPushButton::clicked, &FrmBsMnu::CmdThemaOK_Click);
  for (QObject* entry : {static_cast<QObject*>(Cmd_GenData), static_cast<QObject*>(Mnu_DataG),
                         static_cast<QObject*>(Mnu_General), static_cast<QObject*>(mnuPUForm_Gen)}) {
    // The list mixes one button with three actions, whose signals differ, so the type is asked at
    // run time to pick clicked or triggered.
    if (auto* b = qobject_cast<QPushButton*>(entry)) on(b, &QPushButton::clicked, &FrmBsMnu::OpenGeneralData);
    else on(qobject_cast<QAction*>(entry), &QAction::triggered, &FrmBsMnu::OpenGeneralData);
  }
  on(Cmd_Sect, &QPushButton::clicked, &FrmBsMnu::Cmd_Sect_Click);
  for (QAction* a : {Mnu_DataS, Mnu_Sections, mnuPUForm_Sect}) on(a, &QAction::triggered, &FrmBsMnu::OpenSectionsData);
  on(Cmd_Somata, &QPushButton::clicked, &FrmBsMnu::OpenTerminalUnitsData);
  for (QAction* a : {Mnu_Grilles, mnuPUForm_Som}) on(a, &QAction::triggered, &FrmBsMnu::OpenTerminalUnitsData);
  on(Cmd_Calc, &QPushButton::clicked, &FrmBsMnu::Cmd_Calc_Click);
  for (QAction* a : {Mnu_Mean, mnuPUForm_Calc}) on(a, &QAction::triggered, &FrmBsMnu::Cmd_Calc_Click);
  on(Cmd_Winter, &QPushButton::clicked, &FrmBsMnu::Cmd_Winter_Click);
  on(Mnu_Avail, &QAction::triggered, &FrmBsMnu::Cmd_Winter_Click);
  on(Cmd_Res, &QPushButton::clicked, &FrmBsMnu::Cmd_Res_Click);
  on(Mnu_Results, &QAction::triggered, &FrmBsMnu::Mnu_Results_Click);
  on(mnuPUForm_PresR, &QAction::triggered, &FrmBsMnu::OpenResults);
  // The two flags tell the origins apart: a button passes false and true, the menu bar true and
  // true, the right-click menu true and false. PrintResults gets the same pairs.
  connect(Cmd_PrnData, &QPushButton::clicked, this, [this] { PrintData(false, true); });
  connect(Cmd_PrnRes, &QPushButton::clicked, this, [this] { PrintResults(false, true); });
  connect(Mnu_PrintD, &QAction::triggered, this, [this] { PrintData(true, true); });
  connect(Mnu_PrintR, &QAction::triggered, this, [this] { PrintResults(true, true); });
  connect(mnuPUForm_PrintD, &QAction::triggered, this, [this] { PrintData(true, false); });
  connect(mnuPUForm_PrintR, &QAction::triggered, this, [this] { PrintResults(true, false); });
  on(Cmd_Save, &QPushButton::clicked, &FrmBsMnu::Cmd_Save_Click);
  on(Mnu_Save, &QAction::triggered, &FrmBsMnu::Cmd_Save_Click);
  // The right-click menu saves directly, whereas the button and the menu bar share Cmd_Save_Click.
  connect(mnuPUForm_Save, &QAction::triggered, this,
          [this] { SaveStudy(context_.state, context_.messages(), ui_); });
  for (QAction* a : {Mnu_Open, mnuPUForm_Open}) on(a, &QAction::triggered, &FrmBsMnu::Cmd_Open_Click);
  on(Cmd_Open, &QPushButton::clicked, &FrmBsMnu::Cmd_Open_Click);
  on(Mnu_RecentFiles, &QAction::triggered, &FrmBsMnu::ShowRecentFiles);
  on(Cmd_Exit, &QPushButton::clicked, &FrmBsMnu::ExitStudy);
  on(Mnu_Exit, &QAction::triggered, &FrmBsMnu::ExitStudy);
  // Signal to signal: the menu only passes the request on, and whoever listens to
  // studyFolderRequested acts on it.
  connect(CmdFF, &QPushButton::clicked, this, &FrmBsMnu::studyFolderRequested);
  connect(CmdCopyFiles, &QPushButton::clicked, this, [this] { context_.windows->Show(QStringLiteral("FrmCopy")); });
  connect(CmdLiquid, &QPushButton::clicked, this, &FrmBsMnu::fluidLibraryRequested);
  on(CmdManual, &QPushButton::clicked, &FrmBsMnu::CmdManual_Click);
  on(Cmd_Nodes, &QPushButton::clicked, &FrmBsMnu::Cmd_Nodes_Click);
  // Qt sends activated for the user's choices only, so the setCurrentIndex calls in this class do
  // not arrive here. qOverload names the signal's int form.
  connect(Cbo_PipeKind, qOverload<int>(&QComboBox::activated), this, &FrmBsMnu::Cbo_PipeKind_Click);
  // Uses clicked rather than toggled, so that the setChecked in Form_Load does not count as a
  // user's switch.
  on(ChkSound, &QCheckBox::clicked, &FrmBsMnu::ChkSound_Click);
  connect(TxtThema, &QLineEdit::returnPressed, this, [this] {
    CmdThemaOK_Click();
    // The focus moves on to Cmd_Thema only when the title holds more than blanks.
    if (!TrimBlanks(TxtThema->text().toStdString()).empty()) Cmd_Thema->setFocus();
  });
}

// --- Loading and activation ---------------------------------------------------------------

void FrmBsMnu::Form_Load() {
  StudyState& s = context_.state;
  // An open system lists its studies as *.PCA, any other as *.PCK.
  s.FilePattern = s.IsOpenSystem ? "*.PCA" : "*.PCK";
  EnsureStudyFolderMarker(s);
  // A revived study keeps its data. The reset has to come before the lines below, which read the
  // pipe table number, fluid, title and view mode from the state.
  if (!s.ReviveStudy) ResetStudyData(s);
  // Marks the changes of the pipe choice up to the matching false as made by code, not by the
  // user.
  formLoading_ = true;
  FillPipeKinds();
  // The study's own library when it is listed, else no choice at all: a pipe kind is never
  // chosen for the user.
  Cbo_PipeKind->setCurrentIndex(pipeKinds_->rowOfNumber(s.PipeTableNo));
  SetKindCaptions();
  sound_ = std::make_unique<MenuSound>(QString::fromStdString(s.WorkFile(kMenuSoundFileName).string()));
  // sound_ owns the player and the context borrows it, so the borrowed pointer is good only while
  // sound_ holds this object.
  context_.sound = sound_.get();
  formLoading_ = false;
  // The revival counts for one load; unless the flag is set again, the next Form_Load starts with
  // a reset.
  s.ReviveStudy = false;
  std::string fluid = TrimBlanks(s.LiquidName);
  if (fluid.empty()) {
    // A study without a fluid gets water in the state as well as on the screen, so later readers
    // of LiquidName find a name.
    s.LiquidName = kWaterName;
    fluid = kWaterName;
  }
  ShowFluidCaption(kFluidPrefix + QString::fromStdString(fluid));
  // The node check is offered for closed systems only.
  Cmd_Nodes->setVisible(s.IsClosedSystem);
  LblThema->setText(QString::fromStdString(TrimBlanks(s.StudyTitle)));
  ChkSound->setChecked(s.SoundOn);
  ChkDataKind->setChecked(s.ViewMode == View::Grid);
}

void FrmBsMnu::Form_Activate() {
  StudyState& s = context_.state;
  if (s.BackFromResults || s.BackFromDataForm || s.BackFromFileDialog) {
    // A cancelled file dialog leaves a marker in StudyPath instead of a path, and the saved path
    // takes its place again. This must run before the next line, which clears the flag it tests.
    if (s.BackFromFileDialog && s.StudyPath == kCancelledStudyPath) s.StudyPath = s.SavedStudyPath;
    s.BackFromResults = s.BackFromDataForm = s.BackFromFileDialog = false;
  }
  // Reset on every activation, whether or not one of the return flags was set.
  s.PrintKind = 0;
  // With neither kind set the button stays as it is, while the menu item below shows whenever the
  // system is not open.
  if (s.IsClosedSystem) Cmd_Winter->show();
  else if (s.IsOpenSystem) Cmd_Winter->hide();
  Mnu_Avail->setVisible(!s.IsOpenSystem);
  // Each activation reads the libraries again, so one added or removed in another window shows up
  // on return.
  RelistPipeKinds();
  StretchComboList(this, Cbo_PipeKind);
}

void FrmBsMnu::SetKindCaptions() {
  // Only the closed flag is asked, so everything else gets the wording of an open system.
  bool closed = context_.state.IsClosedSystem;
  Cmd_Somata->setText(closed ? QStringLiteral("Δεδομένα Σωμάτων") : QStringLiteral("Δεδομένα Υποδοχέων"));
  Txt_System->setText(closed ? QStringLiteral("Κλειστό") : QStringLiteral("Ανοικτό"));
  TxtProgram->setText(kProgramTitle + (closed ? QStringLiteral(" / ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ")
                                              : QStringLiteral(" / ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ")));
}

void FrmBsMnu::FillPipeKinds() {
  PipeLibraryListing listing = ListPipeLibraries(context_.state.ProgramFolder, /*removeEmpty=*/true);
  // The report needs the listing whole, so it comes before the move into the model on the next
  // line.
  ReportBadPipeLibraries(context_.messages(), listing);
  pipeKinds_->setListing(std::move(listing));
  // The drop-down width depends on the entries, so it is fitted after the model has its new
  // listing.
  FitComboDropWidth(Cbo_PipeKind);
}

void FrmBsMnu::RelistPipeKinds() {
  formLoading_ = true;
  // The qualifier is needed because this method hides the free function of the same name.
  flumen::RelistPipeKinds(Cbo_PipeKind, pipeKinds_, context_.state.ProgramFolder, context_.messages());
  formLoading_ = false;
}

// --- Controls other windows switch --------------------------------------------------------

void FrmBsMnu::ShowWait() {
  TxtWait->show();
  // repaint draws at once, whereas update would wait for the event loop, which long work started
  // right after this call would hold up.
  TxtWait->repaint();
}

void FrmBsMnu::HideWait() {
  TxtWait->hide();
  // Repaints at once, so that the wait line does not stay on the screen if more work follows.
  repaint();
}

void FrmBsMnu::ShowFluidCaption(const QString& caption) {
  Txt_Ixod->setText(caption);
  // A long name runs past the box's end, never over "Υγρό : "; the whole line is in the tip.
  Txt_Ixod->setCursorPosition(0);
  Txt_Ixod->setToolTip(caption);
}

// Chooses a library by its number. A number other than 0 that is not listed brings one relisting;
// if it is still absent, the negative row leaves the list without a choice.
void FrmBsMnu::SelectPipeKind(int libraryNumber) {
  // A kind the general data offered may be newer than this list.
  if (libraryNumber != 0 && pipeKinds_->rowOfNumber(libraryNumber) < 0) RelistPipeKinds();
  // Set after the relisting above, because RelistPipeKinds itself ends by setting the flag to
  // false.
  formLoading_ = true;
  Cbo_PipeKind->setCurrentIndex(pipeKinds_->rowOfNumber(libraryNumber));
  formLoading_ = false;
}

void FrmBsMnu::HideTitleEntry() {
  for (QWidget* w : {static_cast<QWidget*>(TxtEpik), static_cast<QWidget*>(TxtThema), static_cast<QWidget*>(LblThema),
                     static_cast<QWidget*>(CmdThemaOK)})
    w->hide();
}

// Brings the display in line with a study already present in the state; the method reads the state
// and does not change it.
void FrmBsMnu::ShowOpenedStudy() {
  const StudyState& s = context_.state;
  HideTitleEntry();
  LblThema->setText(QString::fromStdString(TrimBlanks(s.StudyTitle)));
  // HideTitleEntry hides the label along with the entry controls, so it has to be shown again
  // after that call.
  LblThema->show();
  SelectPipeKind(s.PipeTableNo);
  ShowFluidCaption(kFluidPrefix + QString::fromStdString(TrimBlanks(s.LiquidName)));
  SetKindCaptions();
}

// Goes from row to library number, the reverse of the rowOfNumber lookup in SelectPipeKind.
int FrmBsMnu::shownPipeKind() const { return pipeKinds_->numberAt(Cbo_PipeKind->currentIndex()); }

bool FrmBsMnu::gridMode() const { return ChkDataKind->isChecked(); }

bool FrmBsMnu::LookIfNoPipeSystem() {
  // The answer is also kept in noPipeSystem_, which therefore tells the state at the latest call
  // and does not follow later choices.
  noPipeSystem_ = Cbo_PipeKind->currentIndex() < 0;
  return noPipeSystem_;
}

// --- Keyboard, mouse, painting ------------------------------------------------------------

// The form sees its keys before its controls, wherever the focus is.
bool FrmBsMnu::Form_KeyDown(QKeyEvent* event) {
  bool shift = event->modifiers() & Qt::ShiftModifier;
  bool alt = event->modifiers() & Qt::AltModifier;
  if (shift && event->key() == Qt::Key_Escape) {
    // Shift+Esc shows or hides the folder and copy buttons together. The state of CmdFF decides
    // for both, so the two cannot drift apart.
    bool show = !CmdFF->isVisible();
    CmdFF->setVisible(show);
    CmdCopyFiles->setVisible(show);
    return true;
  }
  // F2 without Shift or Alt is not taken here and goes on to the last step.
  if ((shift || alt) && event->key() == Qt::Key_F2) {
    ShowRecentFiles();
    return true;
  }
  // Enter presses the focused command button.
  return PressButtonForEnter(event, keys_->receiver(), nullptr);
}

// popup returns at once and the chosen action arrives by its signal; no caller waits for the menu
// to close.
void FrmBsMnu::ShowPopup(const QPoint& globalPos) { mnuPUForm->popup(globalPos); }

void FrmBsMnu::mouseReleaseEvent(QMouseEvent* event) {
  // Covers right clicks that reach the window itself; those on the picture and the two captions
  // are taken in eventFilter.
  if (event->button() == Qt::RightButton) ShowPopup(event->globalPosition().toPoint());
  QWidget::mouseReleaseEvent(event);
}

void FrmBsMnu::mouseDoubleClickEvent(QMouseEvent*) { emit versionBoxRequested(); }

bool FrmBsMnu::eventFilter(QObject* watched, QEvent* event) {
  // Null for anything but a mouse event, which is why the last branch tests it before use.
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (watched == TxtThema && event->type() == QEvent::FocusIn) {
    // The zero timer puts the selection after the current event, since a click that gives the
    // focus goes on to place the cursor and would undo a selection made now.
    QTimer::singleShot(0, this, [] { SelectActiveText(); });
  } else if (watched == LblThema && event->type() == QEvent::MouseButtonRelease) {
    // A click on the title label exchanges it for the edit field in the same cell, then
    // StudyThema_Local takes over.
    TxtThema->show();
    LblThema->hide();
    StudyThema_Local();
    return true;
  } else if (mouse && (watched == Image1 || watched == Label1 || watched == TxtProgram)) {
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
      ShowPopup(mouse->globalPosition().toPoint());
      // Returning true ends the event here. Passed on, it could reach mouseReleaseEvent of the
      // window and open the menu a second time.
      return true;
    }
    // Keeps which button began the click on the picture, 1 for left and 2 for any other. Qt sends
    // this press before the double click, so the value is ready when the branch below reads it.
    if (event->type() == QEvent::MouseButtonPress && watched == Image1)
      imageMouseButton_ = mouse->button() == Qt::LeftButton ? 1 : 2;
    if (event->type() == QEvent::MouseButtonDblClick) {
      if (watched == Image1) {
        // Only a left double click on the picture asks for the current file box; with another
        // button nothing is emitted, yet the event is still consumed.
        if (imageMouseButton_ == 1) emit currentFileBoxRequested();
      } else {
        emit versionBoxRequested();
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FrmBsMnu::closeEvent(QCloseEvent* event) {
  // Closing the menu by its close box is the exit command: the save question, then the start
  // form; Cancel keeps the study and the menu.
  if (ExitStudy()) event->accept();
  else event->ignore();
}

void FrmBsMnu::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  DrawFrameLines(painter, rect(), 255, 255, 255, true);
  // Drawn after the frame lines, so that the edge lies on top where the two meet.
  DrawSunkenEdge(painter, rect());
  QWidget::paintEvent(event);
}

}  // namespace flumen
