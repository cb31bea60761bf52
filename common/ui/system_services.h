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

}  // namespace flumen
