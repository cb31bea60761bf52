// The window of the two tee and cross pickers (the section editor's and the section grid's): the
// usual tees and crosses drawn with their flows in four framed groups, beside every leg the
// letter button of its case, the case menus and the close button. The pickers differ only in
// the names of the letter buttons and in where a case is counted.
#pragma once

#include <QString>

#include <functional>
#include <map>

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace flumen {

inline const QString kTeeCrossPickerCaption = QStringLiteral("ΚΑΤΑΧΩΡΗΣΗ < ΤΑΥ > ΚΑΙ < ΣΤΑΥΡΩΝ >, ΣΕ ΔΙΑΚΛΑΔΩΣΕΙΣ");

struct TeeCrossControls {
  QMenuBar* menuBar = nullptr;
  QMenu *mnuTau = nullptr, *mnuCross = nullptr, *mnuClose = nullptr;
  QAction *mnuNothing1 = nullptr, *mnuNothing2 = nullptr, *mnuClose_Close = nullptr;
  QGroupBox *SSFrame1 = nullptr, *SSFrame2 = nullptr, *SSFrame3 = nullptr, *SSFrame4 = nullptr;
  QPushButton* Cmd_Close = nullptr;
  std::map<char, QPushButton*> buttons;  // by case letter
  std::map<char, QAction*> items;        // the menu item of each case
};

// The letter button's name: the section editor's picker gives each its own ("SSCommand1" for
// A), the grid's names it by its letter.
using CaseButtonName = std::function<QString(char letter, const QString& editorName)>;

// Builds the window's controls into `form` (with its layout); the caller connects them.
TeeCrossControls BuildTeeCrossPicker(QWidget* form, const CaseButtonName& buttonName);

}  // namespace flumen
