// What the terminal-unit editor and the outlet editor share: the list of the units stored in
// one opening, the hint line, the wait line, the keys they read before their boxes (the
// new-values dialog, the copy of the remembered values, key help, the abort) and their unload.
#pragma once

#include <initializer_list>

#include "entry/entry_form.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QVBoxLayout;

namespace flumen {

struct AppContext;
class EntryWindows;
class KeyPreview;
class NumericLineEdit;
class SpreadGrid;
struct StudyState;

class UnitEditorForm : public EntryForm {
  Q_OBJECT
 public:
  // The list of the units stored since the form opened, and how many of its rows they fill.
  SpreadGrid* list() const { return fpSpread1; }
  int listedRows() const { return listed_; }

  // Key help for code 1; every code beeps twice.
  void KeyHelp(int code);
  // The abort, once the user confirms it: the units must be gone through again before the
  // calculation (message 2003), the section forms and this form close, nothing is rebuilt.
  void AbortEntry();
  // The form closes: the section editor takes input again, or the main menu comes back.
  void Unload();
  // Leaving the study: whether units stored in this pass wait for the end of entries, and that
  // end (false, with the form in front, when it stopped short).
  bool HoldsEdits() const;
  bool StoreEdits();

 protected:
  // The menu "Ενέργειες" holds the form's two commands, named and captioned as given.
  struct Command {
    const char* name;
    QString caption;
  };
  UnitEditorForm(EntryWindows& windows, const QString& name, const QString& caption, const Command& next,
                 const Command& last);

  StudyState& state();
  // The form from top to bottom: the fields under their headings with the logo beside them,
  // the hint line, the commands with the total, the list under its heading (column widths in
  // characters) and the wait line.
  struct Field {
    QLabel* heading;
    QLineEdit* box;
  };
  void LayOutForm(std::initializer_list<Field> fields, QWidget* next, QWidget* back, QLabel* totalCaption,
                  const QString& listHeading, std::initializer_list<double> widths);
  // An empty list of 15 rows, or of `unitCount` rows when there are more units.
  void PrepareList(int unitCount);
  // One more row of the list, scrolled into view once the list grows past its 15 rows.
  void AddListRow(const QStringList& cells);
  // The heading above a field, centred lines.
  QLabel* Heading(const char* name, const QString& text);
  void ShowHint(const QString& hint);
  void ShowWaitLine(bool wait);
  // The focus moves on as `count` Tab keys would move it.
  void TabForward(int count);
  // The focus goes to `box` once the events under way are handled.
  void FocusLater(QWidget* box);
  // Shows the main menu's wait box off again, after a long step that stopped.
  void HideMainMenuWait();

  // The entry mode the form is opened in (Form_Load takes it), kept for its whole pass: a
  // section view that closes under the form clears the shared mode flags, and must not turn a
  // review of the stored units into a new entry that carries one unit's values to the next.
  void TakeEntryMode();
  bool reviewMode() const { return reviewMode_; }  // present and correct
  bool Reviewing() const { return reviewing_; }    // present and correct, or continue entering

  // The keys the form reads before its boxes, in their order; true when the key was taken.
  bool KeyDown(QKeyEvent* event);
  virtual void CopyRememberedValues() = 0;
  virtual void CtrlEndPressed() = 0;
  virtual void EndOfEntries() = 0;

  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  EntryWindows& windows_;
  AppContext& context_;
  QVBoxLayout* column_ = nullptr;  // the form's column under its menu bar

 public:
  QMenuBar* menuBar;
  QMenu* mnuActs;
  QAction *mnuActs_Next, *mnuActs_Last;  // the last is the end of entries
  QLineEdit *TxtHelp, *Label8;
  QLabel *LblCurrent, *LblTotal, *LblWait, *Image1;
  SpreadGrid* fpSpread1;

 private:
  KeyPreview* keys_ = nullptr;
  int listed_ = 0;
  bool reviewMode_ = false;
  bool reviewing_ = false;
};

}  // namespace flumen
