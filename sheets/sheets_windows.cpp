// The spreadsheet entry windows as one family.
#include "sheets/sheets_windows.h"

#include <QDir>
#include <QTemporaryFile>

#include "app/window_family.h"
#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/ui/spread_grid.h"
#include "sheets/FrmDtSheet_Help.h"
#include "sheets/FrmERR.h"
#include "sheets/FrmData_Sheet.h"
#include "sheets/FrmTauCross_S.h"

namespace flumen {

// Keeps at most one section grid and one tee picker, creates them on demand and makes both
// reachable by name through the window registry. Each window's unloaded signal clears its pointer
// here, which lets the next request build a new one; the picker is loaded only while a grid
// exists. The key help and the findings list are made anew for each call and delete themselves on
// closing. Construction registers nothing: RegisterSheetsWindows does that as a second step.
SheetsWindows::SheetsWindows(AppContext& context, WindowRegistry& registry, FrameServices frame)
    : printGrid([](const SpreadGrid& grid, QWidget* over, const QString& title) { grid.printPreview(over, title); }),
      context_(context),
      registry_(registry),
      frame_(std::move(frame)) {}

SheetsWindows::~SheetsWindows() {
  // A QPointer turns null when its window has already been destroyed, and deleting null does
  // nothing.
  delete picker_.data();
  delete grid_.data();
}

FrmData_Sheet* SheetsWindows::grid() const { return grid_; }
FrmTauCross_S* SheetsWindows::teePicker() const { return picker_; }

void SheetsWindows::RegisterWindows() {
  WindowRegistry::Entry grid{[this](bool) { ShowGrid(); }, [this] { return grid_ != nullptr; }, [this] { UnloadGrid(); }};
  grid.holdsEdits = [this] { return grid_ && grid_->HoldsEdits(); };
  // Without a grid there is nothing to store, which counts as success.
  grid.storeEdits = [this] { return !grid_ || grid_->StoreEdits(); };
  registry_.Register(QStringLiteral("FrmData_Sheet"), grid);
  registry_.Register(QStringLiteral("FrmTauCross_S"),
                     WindowRegistry::Entry{[this](bool) { LoadTeePicker(true); }, [this] { return picker_ != nullptr; },
                                           [this] { UnloadTeePicker(); }});
}

FrmData_Sheet* SheetsWindows::ShowGrid() {
  return ShowSingleForm(grid_, [this] {
    auto* grid = new FrmData_Sheet(*this, owner());
    connect(grid, &FrmData_Sheet::unloaded, this, [this] { grid_ = nullptr; });
    return grid;
  });
}

void SheetsWindows::ShowGridAndRetrieve() {
  registry_.Show(QStringLiteral("FrmData_Sheet"));
  if (grid_) grid_->Cmd_Retrieve_Click();
}

void SheetsWindows::UnloadGrid() {
  if (grid_) grid_->Unload(FrmData_Sheet::Next::Nothing);
}

FrmTauCross_S* SheetsWindows::LoadTeePicker(bool show) {
  if (!grid_) return nullptr;
  if (!picker_) {
    picker_ = new FrmTauCross_S(*this);
    connect(picker_, &FrmTauCross_S::unloaded, this, [this] { picker_ = nullptr; });
    // Placement happens once, when the picker is created, even if it stays hidden; a later call
    // does not move the two windows again.
    picker_->Form_Load();
  }
  if (show) RaiseWindow(picker_.data());
  return picker_;
}

void SheetsWindows::UnloadTeePicker() {
  if (picker_) picker_->Unload();
}

void SheetsWindows::ShowKeyHelp(QWidget* over) {
  auto* help = new FrmDtSheet_Help(over);
  help->setAttribute(Qt::WA_DeleteOnClose);
  help->open();
}

void SheetsWindows::ShowFindings(QWidget* over, std::function<void()> closed) {
  auto* list = new FrmERR(*this, over);
  list->setAttribute(Qt::WA_DeleteOnClose);
  // The list and its copy have to be ready before open() shows the dialog.
  list->Form_Load();
  connect(list, &QDialog::finished, this, [closed = std::move(closed)] {
    if (closed) closed();
  });
  list->open();
}

QString SheetsWindows::FindingsCopyFile() {
  // The file is made on the first call and reused afterwards, so each later list overwrites the
  // same copy.
  if (!findingsCopy_) {
    findingsCopy_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/Flumen-Ellipeis-XXXXXX.txt"));
    if (!findingsCopy_->open()) {
      // Dropping the failed object lets the next call try again.
      findingsCopy_.reset();
      return QString();
    }
    // Closing keeps the file and its name; QTemporaryFile removes it when this object is
    // destroyed.
    findingsCopy_->close();
  }
  return findingsCopy_->fileName();
}

std::unique_ptr<SheetsWindows> RegisterSheetsWindows(WindowRegistry& registry, AppContext& context,
                                                     FrameServices frame) {
  auto windows = std::make_unique<SheetsWindows>(context, registry, std::move(frame));
  windows->RegisterWindows();
  return windows;
}

}  // namespace flumen
