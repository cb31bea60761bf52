// The error-list file ERRORS.TMP: one finding per line, written by the network checks and read
// by the error-list windows.
#pragma once

#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

// Replaces ERRORS.TMP with the findings, each line a double quote, the finding and a double
// quote. A failed write is reported; the old file stays and false is returned.
bool WriteErrorList(const ProgramSession& session, MessagePresenter& presenter,
                    const std::vector<std::string>& findings);

// Removes ERRORS.TMP; a missing file is no error.
void DeleteErrorList(const ProgramSession& session);

// The lines of an error-list file as the list shows them: a line within double quotes without
// its quotes, any other line whole (commas included); a missing file gives no lines.
std::vector<std::string> ReadErrorList(const std::filesystem::path& path);

}  // namespace flumen
