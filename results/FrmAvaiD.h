// The available diameters of one section: every size of the study's pipe table beside the
// results view in use; the chosen size replaces the section's size and the network is
// recalculated.
#pragma once

#include "common/records.h"
#include "results/results_form.h"

#include <vector>

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;

namespace flumen {

class SpreadGrid;

class FrmAvaiD : public ResultsForm {
  Q_OBJECT
 public:
  static constexpr int kMinimumRows = 27;

  FrmAvaiD(ResultsWindows& windows, QWidget* owner);

  void Form_Load() override;
  // Beside the results view in use.
  void Form_Activate() override;
  // The list marked again for the section the results view now shows.
  void ReloadForCurrentSection();
  void ShowAgain() override { ReloadForCurrentSection(); }

  // Marks the first size whose label is the section's size (row 0 when none).
  void FillAvailableDiameters(const SectionRecord& section);
  // Whether the section's size differs from the first results of the visit; a size back at
  // them loses its user mark (its bore made positive again).
  bool CheckTheOriginalDia(int section);

  void CmdReplace_Click();
  void Cmd_Close_Click();

  // The section the replacement works on, 0 when the view shows none.
  int targetSection() const;
  int sizeCount() const { return static_cast<int>(sizes_.size()); }

 protected:
  void Form_Unload() override;
  void CloseBoxPressed() override { Cmd_Close_Click(); }

 private:
  void BuildControls();
  void PlaceBesideView();
  void FillList();
  // The size label the results view shows for the section, as it shows it.
  QString shownSize() const;
  void ShowReplacedSize(const QString& label, bool changed);

  std::vector<TubeRecord> sizes_;

 public:
  // Controls, named as the form names them.
  QMenuBar* menuBar;
  QMenu* mnuActs;
  QAction *mnuActs_Change, *mnuActs_Close;
  QGroupBox* Frame1;
  SpreadGrid* fpSpread1;
  QPushButton* CmdReplace;
  QPushButton* Cmd_Close;
};

}  // namespace flumen
