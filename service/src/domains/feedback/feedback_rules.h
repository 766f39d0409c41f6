// What the service keeps of a feedback message, and how many it accepts.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace ardoxa::feedback {

struct Submitted {
  std::string kind;
  std::string message;
  std::optional<std::string> screen;
  std::optional<std::string> app_version;
  std::string platform;
};

// `kind` SOUCI or AMELIORATION (TYPE_DE_RETOUR_INVALIDE); the message on
// several lines: CR LF and lone CR become LF, the other control characters
// (C0, DEL, C1) but tab and LF are removed, then trimmed, cut to 4000 and
// trimmed again, then at least 3 characters (MESSAGE_TROP_COURT);
// `screen` and `appVersion` on one line: tabs become spaces, every other
// control character is removed, trimmed, cut to 80 and 40 characters (empty:
// null); `platform` one of Windows, Mac, Linux, iOS, Android, Web
// (PLATEFORME_INVALIDE).
Submitted clean(Submitted submitted);

// Control characters removed: all of them on one line, all but tab and line
// feed on several (where line ends become line feeds first).
std::string remove_control_characters(const std::string& text, bool multi_line);

struct Limit {
  int count;
  std::chrono::seconds window;
};
inline constexpr Limit kPerUserHour{5, std::chrono::hours(1)};
inline constexpr Limit kPerUserDay{20, std::chrono::hours(24)};
inline constexpr Limit kPerOrganizationDay{30, std::chrono::hours(24)};

}  // namespace ardoxa::feedback
