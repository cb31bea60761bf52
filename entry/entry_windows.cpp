// The network data entry windows as one family.
#include "entry/entry_windows.h"

#include "app/window_family.h"
#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "entry/FrmCurFL.h"
#include "entry/FrmData.h"
#include "entry/FrmF12.h"
#include "entry/FrmSoma.h"
#include "entry/FrmTauCross.h"
#include "entry/FrmWhat.h"
#include "entry/FrmYpodo.h"

namespace flumen {

namespace {


// ShowNewValuesDialog makes the same choice by IsOpenSystem; the two must agree, or the dialog
// would look for an editor that is not the one shown.
QString UnitEditorName(const StudyState& s) { return s.IsOpenSystem ? QStringLiteral("FrmYpodo") : QStringLiteral("FrmSoma"); }

}  // namespace

// The context and the registry are kept as references, so both must outlive this object; the frame
// services are taken by value and moved in.
EntryWindows::EntryWindows(AppContext& context, WindowRegistry& registry, FrameServices frame)
    : context_(context), registry_(registry), frame_(std::move(frame)) {}

EntryWindows::~EntryWindows() {
  // The list copies the plain pointers before the first delete, so no window may go as a side
  // effect of an earlier one; the new-values dialog therefore precedes the editor it was built on.
  // A window destroyed before this point reads as null from its QPointer, and deleting null does
  // nothing.
  for (QWidget* w : std::initializer_list<QWidget*>{newValues_, units_, outlets_, picker_, data_, what_, currentFile_})
    delete w;
}

FrmData* EntryWindows::dataForm() const { return data_; }
FrmWhat* EntryWindows::actionChoice() const { return what_; }
FrmTauCross* EntryWindows::teePicker() const { return picker_; }
FrmCurFL* EntryWindows::currentFile() const { return currentFile_; }
FrmSoma* EntryWindows::unitEditor() const { return units_; }
FrmYpodo* EntryWindows::outletEditor() const { return outlets_; }
FrmF12* EntryWindows::newValuesDialog() const { return newValues_; }

void EntryWindows::RegisterWindows() {
  // Fits three plain functions to the registry's entry. The bool the registry passes to show is
  // dropped, as these windows have one way of showing.
  auto entry = [](std::function<void()> show, std::function<bool()> loaded, std::function<void()> unload) {
    return WindowRegistry::Entry{[show](bool) { show(); }, std::move(loaded), std::move(unload)};
  };
  WindowRegistry::Entry sections = entry([this] { ShowDataForm(); }, [this] { return data_ != nullptr; },
                                         [this] { UnloadDataForm(); });
  // A section editor that is not loaded holds no edits and counts as stored, so it does not hold
  // up a caller that asks for both.
  sections.holdsEdits = [this] { return data_ && data_->HoldsEdits(); };
  sections.storeEdits = [this] { return !data_ || data_->StoreEdits(); };
  registry_.Register(QStringLiteral("FrmData"), sections);
  registry_.Register(QStringLiteral("FrmWhat"), entry([this] { ShowActionChoice(); }, [this] { return what_ != nullptr; },
                                                      [this] { UnloadActionChoice(true); }));
  registry_.Register(QStringLiteral("FrmTauCross"), entry([this] { ShowTeePicker(); },
                                                          [this] { return picker_ != nullptr; },
                                                          [this] { UnloadTeePicker(); }));
  registry_.Register(QStringLiteral("FrmCurFL"), entry([this] { ShowCurrentFile(); },
                                                       [this] { return currentFile_ != nullptr; },
                                                       [this] { UnloadCurrentFile(); }));
  // The unit and outlet editors alike: their units wait for the end of entries.
  auto unitEditor = [&entry](std::function<void()> show, std::function<UnitEditorForm*()> form) {
    // The getter is called anew each time, so the entry follows the instance open at that moment;
    // a pointer taken here, at registration, would stay null.
    WindowRegistry::Entry e = entry(std::move(show), [form] { return form() != nullptr; }, [form] {
      if (UnitEditorForm* f = form()) f->Unload();
    });
    e.holdsEdits = [form] { return form() && form()->HoldsEdits(); };
    e.storeEdits = [form] { return !form() || form()->StoreEdits(); };
    return e;
  };
  registry_.Register(QStringLiteral("FrmSoma"), unitEditor([this] { ShowTerminalUnits(); },
                                                           [this]() -> UnitEditorForm* { return units_.data(); }));
  registry_.Register(QStringLiteral("FrmYpodo"), unitEditor([this] { ShowOutlets(); },
                                                            [this]() -> UnitEditorForm* { return outlets_.data(); }));
  registry_.Register(QStringLiteral("FrmF12"), entry([this] { ShowNewValuesDialog(); },
                                                     [this] { return newValues_ != nullptr; },
                                                     [this] { UnloadNewValuesDialog(); }));
}

FrmData* EntryWindows::ShowDataForm() {
  return ShowSingleForm(data_, [this] {
    auto* form = new FrmData(*this, owner());
    connect(form, &FrmData::unloaded, this, [this] { data_ = nullptr; });
    return form;
  });
}

FrmWhat* EntryWindows::ShowActionChoice() {
  if (!what_) {
    what_ = new FrmWhat(*this, owner());
    connect(what_, &FrmWhat::unloaded, this, [this] { what_ = nullptr; });
    // Runs for a new window only. A second call just raises the open one and leaves its contents
    // as they are.
    what_->Form_Load();
  }
  RaiseWindow(what_.data());
  return what_;
}

FrmTauCross* EntryWindows::ShowTeePicker() {
  // The picker works for the section editor, which is also told of it below, so without that
  // editor there is none and the caller gets null.
  if (!data_) return nullptr;
  if (!picker_) {
    picker_ = new FrmTauCross(*this);
    connect(picker_, &FrmTauCross::unloaded, this, [this] { picker_ = nullptr; });
    picker_->show();
    picker_->Form_Load();
  }
  RaiseWindow(picker_.data());
  // Shown and raised, the picker is the active window: the editor's wait line goes.
  data_->TeePickerActivated();
  return picker_;
}

FrmCurFL* EntryWindows::ShowCurrentFile() {
  if (!currentFile_) {
    currentFile_ = new FrmCurFL(*this);
    connect(currentFile_, &FrmCurFL::unloaded, this, [this] { currentFile_ = nullptr; });
    currentFile_->Form_Load();
  }
  RaiseWindow(currentFile_.data());
  return currentFile_;
}

FrmSoma* EntryWindows::ShowTerminalUnits() {
  if (!units_) {
    units_ = new FrmSoma(*this);
    connect(units_, &FrmSoma::unloaded, this, [this] { units_ = nullptr; });
    units_->Form_Load();
  }
  RaiseWindow(units_.data());
  return units_;
}

FrmYpodo* EntryWindows::ShowOutlets() {
  if (!outlets_) {
    outlets_ = new FrmYpodo(*this);
    // The pointer is cleared when the unload begins, while the widget lives on until its deferred
    // deletion; a call to show the outlets in between builds a new form and does not raise the
    // dying one.
    connect(outlets_, &FrmYpodo::unloaded, this, [this] { outlets_ = nullptr; });
    outlets_->Form_Load();
  }
  RaiseWindow(outlets_.data());
  return outlets_;
}

FrmF12* EntryWindows::ShowNewValuesDialog() {
  // The casts give both arms of the choice one type. Null stays null through them, so the test
  // below also covers an editor that is not open.
  UnitEditorForm* editor = context_.state.IsOpenSystem ? static_cast<UnitEditorForm*>(outlets_.data())
                                                       : static_cast<UnitEditorForm*>(units_.data());
  if (!editor) return nullptr;
  if (!newValues_) {
    // No unloaded signal is wired here as for the other windows: this pointer turns null when the
    // dialog object is destroyed, and until then the dialog counts as loaded.
    newValues_ = new FrmF12(*this, editor, editor->list(), editor->listedRows());
    newValues_->Form_Load();
    newValues_->open();
  }
  RaiseWindow(newValues_.data());
  return newValues_;
}

// Each form forgets itself here (its unloaded signal) as its unload begins.
void EntryWindows::UnloadDataForm() {
  if (data_) data_->Unload();
}

void EntryWindows::UnloadActionChoice(bool backToMainMenu) {
  if (what_) what_->Unload(backToMainMenu);
}

void EntryWindows::UnloadTeePicker() {
  if (picker_) picker_->Unload();
}

void EntryWindows::UnloadCurrentFile() {
  if (currentFile_) currentFile_->Unload();
}

void EntryWindows::UnloadNewValuesDialog() {
  if (newValues_) newValues_->reject();
}

// --- The unit editors ----------------------------------------------------------------------

bool EntryWindows::ShowUnitEditor() {
  const QString name = UnitEditorName(context_.state);
  // When the show fails, the section editor is left enabled. After a success the registry is asked
  // again whether the editor is loaded: one that closed itself while loading has already been
  // through UnitEditorClosed, and a section editor disabled after that would stay locked.
  if (!registry_.Show(name)) return false;
  // One editor takes input at a time, each on its own record.
  if (data_ && registry_.IsLoaded(name)) data_->setEnabled(false);
  return true;
}

void EntryWindows::UnitEditorClosed() {
  if (!data_) return;
  // Enabled before it is raised, because a disabled window takes no input.
  data_->setEnabled(true);
  RaiseWindow(data_.data());
}

void EntryWindows::UnloadSectionForms() {
  // The picker goes before the section editor it serves. FrmData_Sheet is not one of the windows
  // registered here, so it is reached by name through the registry.
  UnloadTeePicker();
  UnloadDataForm();
  registry_.Unload(QStringLiteral("FrmData_Sheet"));
}

void EntryWindows::ShowCurrentFileInfo() { RequestCurrentFileInfo(context_); }

void EntryWindows::ShowVersionBox() { registry_.Show(QStringLiteral("FrmVers")); }

std::unique_ptr<EntryWindows> RegisterEntryWindows(WindowRegistry& registry, AppContext& context, FrameServices frame) {
  auto windows = std::make_unique<EntryWindows>(context, registry, std::move(frame));
  // The registered functions capture the object's address. It stays valid when the unique_ptr is
  // handed to the caller, because the object itself lives on the heap and does not move.
  windows->RegisterWindows();
  return windows;
}

}  // namespace flumen
