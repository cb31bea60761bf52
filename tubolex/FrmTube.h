// The pipe-kind editor, Tubolex's one window: the kinds of the program folder, the entries of
// the chosen kind one at a time, their editing and storing, inserting, deleting and appending
// entries, new kinds, and the material, rename and workbook commands. Closing it ends Tubolex.
#pragma once

#include <QWidget>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "common/pipe_library.h"
#include "tubolex/tubolex_context.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

class NumericLineEdit;
class PipeLibraryModel;

// The values the editor works with, shared by its commands.
struct TubeEditorState {
  int CurrentKind = 0;  // number of the kind chosen in the list (its file "NNNN.ftb"); 0 none
  std::string CurrentKindName;
  int NewKindNumber = 0;  // number of the kind being created; 0 otherwise
  int EntryCount = 0;
  // The entry on screen; 0 right after a new kind is started and -1 while its material waits.
  int CurrentEntry = 0;
  TubeRecord TubeBuffer;
  std::array<std::string, 7> ShownValues;  // the seven stored fields as shown
  bool AutoSave = false;
  bool RoughnessToAll = false;
  bool DensityToAll = false;
  bool NewKindMode = false;
  bool AppendMode = false;
  bool FieldsEditable = false;
  bool KindNameChanged = false;
  bool NewKindWritten = false;  // the new kind's file holds an entry written by this editor
  QString RememberedWeight;
};

class FrmTube : public QWidget {
  Q_OBJECT
 public:
  explicit FrmTube(TubolexContext& context, QWidget* parent = nullptr);
  ~FrmTube() override;

  const TubeEditorState& editor() const { return s_; }

  // Start-up and browsing.
  void Form_Load();
  void LoadTubeKinds();
  void CboKind_Click(int row);
  void ShowTubeRecord();
  void CmdFirst_Click();
  void CmdPrev_Click();
  void CmdNext_Click();
  void CmdLast_Click();
  void CboGoTo_Click(int row);
  void MessagesForm(int code);
  void Cmd_FontMinus_Click();
  void Cmd_FontPlus_Click();
  void Image1_DblClick();
  void CmdOut_Click();

  // Editing and storing.
  void UnlockTubeFields();

  // Entries and new kinds.
  void CmdIns_Click();
  void CmdDel_Click();
  void CmdNew_Click();
  void TxtKind_GotFocus();
  void TxtKind_LostFocus();
  void CboMaterial_Click();
  void CboMaterial_LostFocus();

  // Material, name and workbook.
  void CmdNewMaterial_Click();
  void CmdChangeName_Click();
  void CmdMakeXL_Click();

  static const QString kInsertCaption;
  static const QString kUndoCaption;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  QComboBox* CboKind;
  QLineEdit* TxtKind;
  QLineEdit* TxtMaterial;
  QComboBox* CboMaterial;
  QPushButton* CmdNewMaterial;
  QPushButton* Cmd_FontMinus;
  QPushButton* Cmd_FontPlus;
  QLabel* Lblaa;
  QLabel* LblTotal;
  QLineEdit* Text2;
  NumericLineEdit* Text4;
  NumericLineEdit* Text6;
  QLineEdit* Text8;
  NumericLineEdit* Text10;
  NumericLineEdit* Text12;
  NumericLineEdit* Text120;
  NumericLineEdit* TxtSpecGrav;
  QCheckBox* Chk_Rough_All;
  QCheckBox* Chk_SG_All;
  QPushButton* CmdFirst;
  QPushButton* CmdPrev;
  QPushButton* CmdNext;
  QPushButton* CmdLast;
  QComboBox* CboGoTo;
  QPushButton* CmdIns;
  QPushButton* CmdDel;
  QFrame* Shape1;
  QPushButton* CmdNew;
  QPushButton* CmdOut;
  QPushButton* CmdChangeName;
  QCheckBox* ChkAutoSave;
  QPushButton* CmdMakeXL;
  QLabel* Image1;
  QLabel* LblVERSION;

 private:
  // The boxes read into an entry, which fields differ from the shown values, and a number box
  // whose text cannot be read.
  struct Collected {
    TubeRecord record;
    TubeFields changed = 0;
    QLineEdit* unreadable = nullptr;
  };
  enum class Store { Nothing, Stored, Ignored, Refused };
  enum class Move { First, Previous, Last, GoTo };

  void BuildControls();
  void BuildValueRows(QGridLayout* grid);
  bool HandleKey(QKeyEvent* event);
  void BoxFocusIn(QLineEdit* box);
  void BoxFocusOut(QLineEdit* box);
  void StepKindListFont(int step, int limit);

  // Browsing.
  std::filesystem::path KindPath(int number) const;
  std::filesystem::path FillingPath() const;
  bool ChooseKind(int number);
  void ClearEditor();
  bool ReadEntry();
  void TakeSnapshot(const TubeRecord& record);
  void RefreshGoTo();
  void SelectListedKind();
  QString Number(int value) const;

  // Editing.
  Collected CollectTubeRecord(bool compare);
  Store StoreStep();
  QString AskSaveChanges(const Collected& collected);
  bool RefuseEntry(const Collected& collected);
  void RefuseBox(QLineEdit* box, const std::string& text);
  void AreaFromInnerDiameter();

  // Entries.
  bool TypedEntryPending();
  bool SettleTypedEntry();
  bool WriteTypedEntry();
  void NewEntryNext();
  void NewKindMove(Move move, int target = 0);
  void EmptyBoxes(bool withWeight);
  void StartNewKind();
  void FinishNewKind();
  void AskAppend();
  void FinishAppend();
  void UndoInsertion();
  void EndPendingInsertion();
  bool ConfirmDeleteRecord(int entry);
  bool AcceptNewKindMaterial(const QString& typed);
  void SetBand(const QColor& colour);
  bool InMode() const { return s_.NewKindMode || s_.AppendMode; }

  TubolexContext& context_;
  TubeEditorState s_;
  PipeLibraryModel* kinds_;
  std::array<QLineEdit*, 7> valueBoxes_{};
  // The kind file as it was before the last insertion, until the insertion is undone or the
  // user moves on.
  struct InsertionUndo {
    std::filesystem::path path;
    Bytes bytes;
  };
  std::optional<InsertionUndo> undo_;
  bool showing_ = false;  // boxes are being filled: their leave handlers stay quiet
};

}  // namespace flumen
