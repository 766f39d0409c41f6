#pragma once

#include <optional>
#include <string_view>

namespace ardoxa::rules {

enum class Territory { kFrMetro, kReunion, kGuadeloupe, kMartinique, kGuyane, kMayotte };

// The code of a territory in records: "FR_METRO", "REUNION", ...
std::string_view TerritoryCode(Territory territory);
std::optional<Territory> TerritoryNamed(std::string_view code);
// "Europe/Paris", "Indian/Reunion", ...
std::string_view TerritoryTimeZone(Territory territory);

// A French postal code: exactly 5 digits.
bool IsPostalCode(std::string_view text);
// None for a text that is not 5 digits; the overseas department of 971, 972,
// 973, 974 and 976 codes; none for other codes beginning 97 or 98; mainland
// France otherwise.
std::optional<Territory> TerritoryOfPostalCode(std::string_view postal_code);
// "20" followed by three digits.
bool IsCorsica(std::string_view postal_code);

}  // namespace ardoxa::rules
