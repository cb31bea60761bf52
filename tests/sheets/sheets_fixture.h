// Flumen started on its own program folder with a study of either kind under Greek settings, and
// the section grid reached from the main menu as the user does (the grid mode box, then the
// sections command); helpers that type into the grid.
#pragma once

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "app/window_registry.h"
#include "common/file_io.h"
#include "common/record_codec.h"
#include "common/sections.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "sheets/FrmData_Sheet.h"
#include "sheets/FrmTauCross_S.h"
#include "sheets/sheets_windows.h"
#include "shell/FrmBsMnu.h"

namespace flumen::testing {

// The study of the section editor's tests, with a pipe library, reached in grid mode.
struct GridStudy : EntryStudy {
  explicit GridStudy(bool closed) : EntryStudy(closed) { state().PipeTableNo = 1; }

  SheetsWindows& sheets() { return shell->sheets(); }
  FrmData_Sheet* form() { return sheets().grid(); }
  SpreadGrid* grid() { return form() ? form()->fpSpread1 : nullptr; }
  // The grid mode box, then the sections command.
  FrmData_Sheet* OpenGrid() {
    if (!menu->ChkDataKind->isChecked()) menu->ChkDataKind->click();
    menu->Cmd_Sect->click();
    FrmData_Sheet* f = form();
    if (f) {
      (void)QTest::qWaitForWindowExposed(f);
      f->activateWindow();
      (void)QTest::qWaitForWindowActive(f);
    }
    return f;
  }

  // Cells typed as the user leaves them: the text, then the cursor on.
  void Type(int row, int col, const QString& text) {
    grid()->setActiveCell(row, col);
    grid()->setText(row, col, text);
  }
  // A whole row: its codes (a null one is left as it is) and length, the cursor through the
  // slash column.
  void TypeRow(int row, const QString& first, const QString& second, const QString& length) {
    if (!first.isNull()) Type(row, gridcol::kStart, first);
    grid()->setActiveCell(row, gridcol::kSlash);
    grid()->setActiveCell(row, gridcol::kEnd);
    if (!second.isNull()) Type(row, gridcol::kEnd, second);
    Type(row, gridcol::kLength, length);
  }
  QString Text(int row, int col) { return grid()->text(row, col); }

  // A key to the grid (or its open cell), as the keyboard sends it.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
    QApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != form()) target = grid();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
  }

  // Characters typed one key at a time, as the keyboard sends them, each to whatever has the
  // focus then (the grid, or the cell it opened).
  void Keys(const QString& text) {
    for (QChar c : text) {
      const int key = c == QLatin1Char('.')   ? int(Qt::Key_Period)
                      : c == QLatin1Char(',') ? int(Qt::Key_Comma)
                                              : int(c.toUpper().unicode());
      Key(key, Qt::NoModifier, QString(c));
    }
  }

  // The modal window open now, closed by its button once it shows.
  static void CloseNextModal(const QString& button) { AnswerNextModal(button); }

  // The window of that name that is shown, if any.
  static QWidget* Shown(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
  }

  std::string LastText() const { return presenter.shown.empty() ? std::string() : presenter.shown.back().text; }
  bool MenuShown() const { return shell->mainMenu() && shell->mainMenu()->isVisible(); }
};

// The sections of Network with half metres in their lengths and a flow in each.
inline std::vector<SectionRecord> GridNetwork(bool closed, const std::vector<std::pair<std::string, std::string>>& names) {
  std::vector<SectionRecord> records = Network(closed, names);
  for (SectionRecord& r : records) {
    r.Length += 0.5f;
    r.WaterFlow = 100.0f * r.RecordNumber;
  }
  return records;
}

}  // namespace flumen::testing
