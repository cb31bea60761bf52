// The "Ενέργειες" menu of the print dialog and of the bill-of-quantities form: preview, print
// and leave, between separators.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace flumen {

struct ActionsMenu {
  QMenuBar* bar = nullptr;
  QMenu* menu = nullptr;  // mnuActs
  QAction* preview = nullptr;
  QAction* print = nullptr;
  QAction* leave = nullptr;
};

// The menu bar of `form` with the menu; the leaving item is named and captioned by the form.
ActionsMenu BuildActionsMenu(QWidget* form, const char* leaveName, const QString& leaveCaption);

}  // namespace flumen
