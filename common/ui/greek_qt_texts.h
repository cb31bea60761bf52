// Qt's own texts in Greek: the standard buttons, the file dialog, the edit menus of the boxes
// and the title-bar menu of the frame's windows, so that the user meets no English anywhere.
#pragma once

#include <QString>

class QFileDialog;

namespace flumen {

// The Greek of one of Qt's texts ("&Yes" gives "Ναι"); empty for a text not known here. The
// mnemonic "&" and a trailing "\t" shortcut are left out of the comparison.
QString GreekQtText(const char* sourceText);

// Installs the Greek texts in the application once, and keeps the dialogs Qt's own (whose texts
// these are); later calls do nothing.
void InstallGreekQtTexts();

// Readies a file dialog of the programs before it is given its folder: Qt's own dialog, with the
// kinds of files in its list named in Greek (the system's names of file types follow the
// desktop's language).
void UseGreekFileKinds(QFileDialog& dialog);

}  // namespace flumen
