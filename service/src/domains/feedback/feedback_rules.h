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

// `kind` SOUCI or AMELIORATION (TYPE_DE_RETOUR_INVALIDE); the message with
// its control characters removed (tab, line feed and carriage return kept),
// trimmed, cut to 4000 and trimmed again, then at least 3 characters
// (MESSAGE_TROP_COURT);
// `screen` cut to 80 and `appVersion` to 40 characters; `platform` one of
// Windows, Mac, Linux, iOS, Android, Web (PLATEFORME_INVALIDE).
Submitted clean(Submitted submitted);

std::string remove_control_characters(const std::string& text);

struct Limit {
  int count;
  std::chrono::seconds window;
};
inline constexpr Limit kPerUserHour{5, std::chrono::hours(1)};
inline constexpr Limit kPerUserDay{20, std::chrono::hours(24)};
inline constexpr Limit kPerOrganizationDay{30, std::chrono::hours(24)};

}  // namespace ardoxa::feedback
