// The general data of the study: pipe kind, mean temperature, design mean velocity and the
// section that carries the boiler or chiller; the study's fluid, total flow and number of
// sections are shown. Accepting stores the values and, for a study with sections, stamps a
// real change into every section record; "Επιστροφή" leaves the study exactly as it was.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

struct AppContext;
class MenuSound;
class NumericLineEdit;
class PipeLibraryModel;

class FrmIntro : public QWidget {
  Q_OBJECT
 public:
  // `shownPipeKind` is the library number the main menu's pipe-kind list shows, which the
  // form offers as the study's kind; 0 offers the study's own kind. The caller sets ReviewMode
  // first (sections exist or not) and shows the form modeless.
  explicit FrmIntro(AppContext& context, int shownPipeKind = 0, QWidget* parent = nullptr);

  // The click of the menus, played when the form closes with sound on.
  void setMenuSound(MenuSound* sound) { sound_ = sound; }

  // "Αποδοχή Δεδομένων και Επιστροφή": checks every value again, stores them and closes; false
  // when a value is refused (the form stays open, the focus in that box).
  bool Cmd_Back_Click();
  // "Επιστροφή": closes without storing anything.
  void mnuActs_Back_Click();

 signals:
  // On acceptance: the study's pipe kind (library number) is now this one; the main menu
  // shows it in its own list (PipeTableNo is already set).
  void pipeKindChosen(int libraryNumber);
  // The picture was double-clicked: the main menu shows the current file's information.
  void currentFileInfoRequested();
  // The form closed, either way; BackFromDataForm is set.
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Form_Load(int shownPipeKind);
  void ShowFluidLines();
  void FillPipeKinds(int shownPipeKind);
  void ShowTotalFlow();
  void ChkChiller_Click(bool ticked);
  void Text4_LostFocus();
  void Text6_LostFocus();
  // A value refused on leaving its box: the message, the box emptied, the focus back.
  void RefuseOnLeaving(int code, NumericLineEdit* box);
  double BoxValue(const QLineEdit* box) const;
  bool LoadChosenPipeKind();
  void ShowWait(bool on);
  void ShowVersionBox();

  AppContext& context_;
  MenuSound* sound_ = nullptr;
  PipeLibraryModel* pipeKinds_;
  int chosenPipeKind_ = 0;
  float terminalFlow_ = 0;  // m³/h, shown when the study has no pump flow yet
  // The temperature and velocity the study held when the form opened, and as their boxes showed
  // them: a box left at the value shown keeps the study's value.
  float heldTemperature_ = 0, heldVelocity_ = 0;
  double shownTemperature_ = 0, shownVelocity_ = 0;
  bool fluidIsWater_ = true;
  bool refusing_ = false;  // a refusal on leaving a box is on its way back to that box

  QMenuBar* menuBar_;
  QMenu* mnuActs;
  QAction* mnuActs_Go;
  QAction* mnuActs_Back;
  QLineEdit* TxtProgram;
  QLabel* Image1;
  QGroupBox* FramePipes;
  QComboBox* CboPipes;
  QGroupBox* FrameFluid;
  QLineEdit* Text11;
  QLineEdit* Text12;
  QLineEdit* Text13;
  QLineEdit* Text14;
  QGroupBox* Frame3;
  QLabel* Text9;
  QLineEdit* Text10;
  QGroupBox* Frame1;
  QLabel* Text3;
  NumericLineEdit* Text4;
  QLabel* Text5;
  NumericLineEdit* Text6;
  QCheckBox* ChkChiller;
  NumericLineEdit* Text8;
  QGroupBox* Frame2;
  QLabel* Text1;
  QLineEdit* Text2;
  QLabel* LblWait1;
  QLabel* LblWait2;
  QPushButton* Cmd_Back;
};

}  // namespace flumen
