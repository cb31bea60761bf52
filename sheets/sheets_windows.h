// The spreadsheet entry windows as one family: the section grid, its tee and cross picker, its
// key help and its list of findings; their single instances, their registration in the
// program's registry of windows and the row the picker counts into.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "app/frame_services.h"

class QTemporaryFile;
class QWidget;

namespace flumen {

struct AppContext;
class WindowRegistry;
class FrmData_Sheet;
class FrmTauCross_S;
class SpreadGrid;

class SheetsWindows : public QObject {
  Q_OBJECT
 public:
  SheetsWindows(AppContext& context, WindowRegistry& registry, FrameServices frame);
  ~SheetsWindows() override;

  // The windows others reach by name: "FrmData_Sheet" and "FrmTauCross_S".
  void RegisterWindows();

  AppContext& context() { return context_; }
  WindowRegistry& registry() { return registry_; }
  const FrameServices& frame() const { return frame_; }

  // The loaded instances, none when not loaded.
  FrmData_Sheet* grid() const;
  FrmTauCross_S* teePicker() const;

  // Loads (when not loaded) and shows the grid, modeless.
  FrmData_Sheet* ShowGrid();
  // The grid shown, then its saved edit retrieved (the start form's revival of a grid edit, the
  // opening of a study while the grid view is in use).
  void ShowGridAndRetrieve();
  // Unloads the grid without opening anything after it: whoever unloads it decides that.
  void UnloadGrid();

  // The picker, loaded beside the grid when it is not; shown when asked. None without a grid.
  FrmTauCross_S* LoadTeePicker(bool show);
  void UnloadTeePicker();
  // The grid row the picker counts into; set when the picker is shown and by each quick key.
  int gridTeeRow() const { return gridTeeRow_; }
  void setGridTeeRow(int row) { gridTeeRow_ = row; }

  // The key help, modal over the grid.
  void ShowKeyHelp(QWidget* over);
  // The findings list of the error-list file, modal over the grid; `closed` runs when it closes.
  void ShowFindings(QWidget* over, std::function<void()> closed);
  // How the grid is printed: a print preview over it, from which the user prints; tests put
  // their own in place.
  std::function<void(const SpreadGrid& grid, QWidget* over, const QString& title)> printGrid;

  // The file of this run that holds the text copy of the findings list for the desktop's text
  // viewer; empty when it cannot be made.
  QString FindingsCopyFile();

 private:
  QWidget* owner() const { return frame_.Owner(); }

  AppContext& context_;
  WindowRegistry& registry_;
  FrameServices frame_;
  QPointer<FrmData_Sheet> grid_;
  QPointer<FrmTauCross_S> picker_;
  std::unique_ptr<QTemporaryFile> findingsCopy_;
  int gridTeeRow_ = 0;
};

// Builds the spreadsheet entry windows and registers them; the caller keeps the returned object
// as long as the registry.
std::unique_ptr<SheetsWindows> RegisterSheetsWindows(WindowRegistry& registry, AppContext& context,
                                                     FrameServices frame);

}  // namespace flumen
