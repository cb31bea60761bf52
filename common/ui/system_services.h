// System services for windows: the system's name, the folder picker and the locale's
// separators.
#pragma once

#include <QString>

class QWidget;

namespace flumen {

struct LocaleSeparators;

// The name of the operating system, for the version box.
QString GetWindowsName();
// A folder chosen by the user, without trailing separator; empty when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title);
// 2500 formatted with the pattern "#,##0.0" by the system locale.
QString FormattedLocaleSample();
// Learns DecimalChar and ThousandsChar from the system locale.
void DetectLocaleSeparators(LocaleSeparators& separators);
// Puts the C library's numbers back to "C" after QApplication has set them from the
// environment: the program's separators are its own (DetectLocaleSeparators), and printf,
// strtod and the libraries must not write "1,5" into files under a Greek desktop.
void KeepStandardCNumbers();

// For the start-up benchmark: with FLUMEN_QUIT_AFTER_PAINT=NAME in the environment, the program
// ends as soon as its window named NAME has first painted (and, with FLUMEN_PAINTED_AT=FILE,
// writes the moment it had painted to FILE). Call after the QApplication is made.
void QuitAfterFirstPaintIfAsked();

}  // namespace flumen
