// The "Ενέργειες" menu of the reports forms.
#include "reports/actions_menu.h"

#include <QMenuBar>

#include "common/ui/control_builder.h"

namespace flumen {

// Builds a menu bar with one menu on the given form and returns its parts unconnected, so the
// calling form has to wire the three actions itself.
ActionsMenu BuildActionsMenu(QWidget* form, const char* leaveName, const QString& leaveCaption) {
  ActionsMenu actions;
  actions.bar = new QMenuBar(form);
  actions.menu = actions.bar->addMenu(QStringLiteral("Ενέργειες"));
  actions.menu->setObjectName(QStringLiteral("mnuActs"));
  QList<QAction*> items =
      ControlBuilder::MenuItems(actions.menu, {{"mnuActs_Preview", QStringLiteral("Προεπισκόπηση της Εκτύπωσης (Preview)")},
                                               {"", {}},
                                               {"mnuActs_Print", QStringLiteral("Εκτύπωση και Επιστροφή")},
                                               {"", {}},
                                               {leaveName, leaveCaption}});
  // The indexes count named entries alone: the two with an empty name are separators, so the
  // leaving item is 2, not 4.
  actions.preview = items[0];
  actions.print = items[1];
  actions.leave = items[2];
  return actions;
}

}  // namespace flumen
