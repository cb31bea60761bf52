// The installation's settings: environment, then Flumen.ini, then the defaults.
#include "common/program_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "common/file_io.h"

namespace flumen {

namespace {

// Tells an unset variable from one set to nothing: the latter still counts as a value and
// overrides the settings file.
std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// Removing the carriage return as well lets lines ending in CR LF be split at the line feed alone.
std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The owner of the installation: the account's full name (the first field of its comment).
// A login name names no designer ("root", "user"): an account that gives only that gives none.
std::string AccountOwnerName() {
  // The system may have no entry for the user id, or no comment in it; both give an empty name.
  const passwd* account = ::getpwuid(::getuid());
  if (!account || !account->pw_gecos) return "";
  const std::string comment = account->pw_gecos;
  std::string fullName = Trimmed(comment.substr(0, comment.find(',')));
  return account->pw_name && fullName == account->pw_name ? "" : fullName;
}

}  // namespace

// Reads the file anew on each call. Keys must match in case, and when a key is repeated the last
// line wins. An unreadable file gives none, just as an absent key does, so callers fall through to
// their next source.
std::optional<std::string> SettingsFileValue(const ProgramSession& session, const std::string& key) {
  Bytes bytes;
  if (ReadWholeFile(session.WorkFile(kSettingsFileName), bytes) != FileStatus::Ok) return std::nullopt;
  std::optional<std::string> found;
  std::string_view text(bytes);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    // Only the first equals sign divides the line, so "Key=a=b" gives the value "a=b".
    size_t equals = trimmed.find('=');
    if (equals == std::string::npos || Trimmed(trimmed.substr(0, equals)) != key) continue;
    found = Trimmed(trimmed.substr(equals + 1));
  }
  return found;
}

std::string WorkbookPassword(const ProgramSession& session) {
  if (auto value = EnvironmentValue("FLUMEN_WORKBOOK_PASSWORD")) return *value;
  return SettingsFileValue(session, "WorkbookPassword").value_or(kDefaultWorkbookPassword);
}

// The account is consulted only when neither the environment nor the file supplies a heading; the
// result may be empty.
std::string DesignerHeading(const ProgramSession& session) {
  if (auto value = EnvironmentValue("FLUMEN_DESIGNER_HEADING")) return *value;
  if (auto value = SettingsFileValue(session, "DesignerHeading")) return *value;
  return AccountOwnerName();
}

}  // namespace flumen
