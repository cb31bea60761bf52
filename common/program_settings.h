// Settings of the installation that the user may change: the password of the exchange and
// report workbooks and the designer/company heading printed while no author has been chosen.
// An environment variable overrides the settings file "Flumen.ini" of the program folder,
// which overrides the default.
#pragma once

#include <optional>
#include <string>

#include "common/study_state.h"

namespace flumen {

inline const std::string kSettingsFileName = "Flumen.ini";

// The password with which the workbook templates are opened: FLUMEN_WORKBOOK_PASSWORD, else
// "WorkbookPassword=" of Flumen.ini, else the shipped value.
std::string WorkbookPassword(const ProgramSession& session);
inline const std::string kDefaultWorkbookPassword = "(*47380625*)";

// The designer/company heading: FLUMEN_DESIGNER_HEADING, else "DesignerHeading=" of Flumen.ini,
// else the full name of the user account; empty when the account gives only its login name.
std::string DesignerHeading(const ProgramSession& session);

// One value of Flumen.ini (UTF-8 lines "Key=Value"; blanks around both dropped, lines starting
// with ';' or '#' skipped); none when the file or the key is missing. The last line of a key
// holds.
std::optional<std::string> SettingsFileValue(const ProgramSession& session, const std::string& key);

}  // namespace flumen
