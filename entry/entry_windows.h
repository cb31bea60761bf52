// The network data entry windows as one family: the section editor, its tee and cross picker,
// the action choice, the current-file box, the unit and outlet editors and their new-values
// dialog; their single instances, their registration in the program's registry of windows and
// what the unit editors ask of the section editor.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "app/frame_services.h"

class QWidget;

namespace flumen {

struct AppContext;
class WindowRegistry;
class FrmCurFL;
class FrmData;
class FrmF12;
class FrmSoma;
class FrmTauCross;
class FrmWhat;
class FrmYpodo;

class EntryWindows : public QObject {
  Q_OBJECT
 public:
  EntryWindows(AppContext& context, WindowRegistry& registry, FrameServices frame);
  ~EntryWindows() override;

  // The windows by their form names: "FrmData", "FrmWhat", "FrmTauCross", "FrmCurFL",
  // "FrmSoma", "FrmYpodo", "FrmF12".
  void RegisterWindows();

  AppContext& context() { return context_; }
  WindowRegistry& registry() { return registry_; }
  const FrameServices& frame() const { return frame_; }

  // The loaded instances, none when not loaded.
  FrmData* dataForm() const;
  FrmWhat* actionChoice() const;
  FrmTauCross* teePicker() const;
  FrmCurFL* currentFile() const;
  FrmSoma* unitEditor() const;
  FrmYpodo* outletEditor() const;
  FrmF12* newValuesDialog() const;

  // Loads (when not loaded) and shows a window, modeless.
  FrmData* ShowDataForm();
  FrmWhat* ShowActionChoice();
  FrmTauCross* ShowTeePicker();
  FrmCurFL* ShowCurrentFile();
  FrmSoma* ShowTerminalUnits();
  FrmYpodo* ShowOutlets();
  // The new-values dialog over the unit or outlet editor that is open (window-modal).
  FrmF12* ShowNewValuesDialog();

  void UnloadDataForm();
  // The action choice closes; back to the main menu unless the section editor took over.
  void UnloadActionChoice(bool backToMainMenu);
  void UnloadTeePicker();
  void UnloadCurrentFile();
  void UnloadNewValuesDialog();

  // --- What the unit editors ask of the section editor ------------------------------------
  // The unit editor of the study's kind ("FrmSoma" closed, "FrmYpodo" open), shown through the
  // registry; while it is open the section editor takes no input. False when it could not be
  // shown.
  bool ShowUnitEditor();
  // A unit editor closed without ending the entry: the section editor takes input again.
  void UnitEditorClosed();
  // The end of the unit entry: the section editor, its picker and the section grid close.
  void UnloadSectionForms();

  // The current-file box, when a study file name is known and there are sections.
  void ShowCurrentFileInfo();
  void ShowVersionBox();

 private:
  QWidget* owner() const { return frame_.Owner(); }

  AppContext& context_;
  WindowRegistry& registry_;
  FrameServices frame_;
  QPointer<FrmData> data_;
  QPointer<FrmWhat> what_;
  QPointer<FrmTauCross> picker_;
  QPointer<FrmCurFL> currentFile_;
  QPointer<FrmSoma> units_;
  QPointer<FrmYpodo> outlets_;
  QPointer<FrmF12> newValues_;
};

// Builds the entry windows and registers them; the caller keeps the returned object as long as
// the registry.
std::unique_ptr<EntryWindows> RegisterEntryWindows(WindowRegistry& registry, AppContext& context, FrameServices frame);

}  // namespace flumen
