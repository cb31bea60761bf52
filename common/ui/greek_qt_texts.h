// Qt's own texts in Greek: the standard buttons, the file dialog, the edit menus of the boxes
// and the title-bar menu of the frame's windows, so that the user meets no English anywhere.
#pragma once

#include <QString>

namespace flumen {

// The Greek of one of Qt's texts ("&Yes" gives "Ναι"); empty for a text not known here. The
// mnemonic "&" and a trailing "\t" shortcut are left out of the comparison.
QString GreekQtText(const char* sourceText);

// Installs the Greek texts in the application once; later calls do nothing.
void InstallGreekQtTexts();

}  // namespace flumen
