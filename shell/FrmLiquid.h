// The fluid library and the study's fluid: the user keeps the library of fluids (water first,
// then brines and glycol solutions with their temperature, density and viscosity) and makes
// one of them the study's fluid with OK.
#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "common/records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

struct AppContext;
class NumericLineEdit;

class FrmLiquid : public QDialog {
  Q_OBJECT
 public:
  // Loads the library (creating it with its two defaults when missing) and selects the
  // study's fluid. The main menu shows the form modally (open()).
  explicit FrmLiquid(AppContext& context, QWidget* parent = nullptr);

  // (Re)fills the list from the library and selects the study's fluid.
  void SetDataOnForm();
  // One of the form's Yes/No questions (1 change of fluid, 2 save, 3 delete); leaves "YES" or
  // "NO" in Answer. Any other code does nothing.
  void MessagesL(int code);

  // The main menu's fluid line for the study's fluid: "Υγρό : " and its name.
  QString fluidLine() const;

  void CboLiquid_Click(int position);
  void CmdNewLiquid_Click();
  void CmdSave_Click();
  void CmdDelete_Click();
  // Makes the selected fluid the study's fluid and closes (accepted).
  void CmdOK_Click();
  void CmdCancel_Click();

 signals:
  // After OK: the new text of the main menu's fluid line.
  void fluidChosen(const QString& fluidLine);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FillList(int select);
  void LockValueBoxes();
  void OpenValueBoxes();
  void ShowValues(const LiquidRecord& fluid);
  void SetNewFluidMode(bool on);
  // The three values are given (temperature not blank, density and viscosity not 0); shows
  // the incomplete-data box otherwise.
  bool ValuesComplete();
  // A whole-degree temperature, and a density and viscosity of a real liquid; a refusal names
  // the value and keeps the focus in its box.
  bool ValuesPlausible();
  // A name a new library entry may take; a refusal says why and puts the focus on `box`.
  bool NewNameAccepted(const std::string& name, QWidget* box);
  // The entry after the library's: the study's own fluid, which the library no longer holds.
  bool StudyOnlySelected() const;
  void ShowStudyOnlyFluid();
  void Notice(const std::string& title, const std::string& text);

  AppContext& context_;
  std::vector<LiquidRecord> fluids_;  // the library as listed
  std::optional<LiquidRecord> studyOnly_;  // listed after the library when it lacks the study's fluid
  bool NewFluidMode = false;

  QLabel* Label4;
  QLabel* LblStudyOnly;
  QComboBox* CboLiquid;
  QLineEdit* TxtNewLiquid;
  QLabel* LblMeanT;
  NumericLineEdit* TxtMeanT;
  QLabel* LblDensity;
  NumericLineEdit* TxtDensity;
  QLabel* Lblnee;
  NumericLineEdit* Txtnee;
  QPushButton* CmdNewLiquid;
  QPushButton* CmdSave;
  QPushButton* CmdDelete;
  QPushButton* CmdOK;
  QPushButton* CmdCancel;
};

}  // namespace flumen
