/*
 * Ties each territory to its code, its time zone and, through the first digits of a postal code,
 * its addresses. One constant table serves the lookups by territory and by code, while postal
 * prefixes are matched in a separate chain of tests, so a new territory has to be entered in both
 * places. Nothing is stored between calls, and unknown codes and postal codes come back as
 * nullopt.
 */
#include "ardoxa/rules/validation/territories.h"

#include <array>

namespace ardoxa::rules {
namespace {

struct TerritoryInfo {
  Territory territory;
  std::string_view code;
  std::string_view time_zone;
};

constexpr std::array<TerritoryInfo, 6> kTerritories = {{
    {Territory::kFrMetro, "FR_METRO", "Europe/Paris"},
    {Territory::kReunion, "REUNION", "Indian/Reunion"},
    {Territory::kGuadeloupe, "GUADELOUPE", "America/Guadeloupe"},
    {Territory::kMartinique, "MARTINIQUE", "America/Martinique"},
    {Territory::kGuyane, "GUYANE", "America/Cayenne"},
    {Territory::kMayotte, "MAYOTTE", "Indian/Mayotte"},
}};

const TerritoryInfo& InfoOf(Territory territory) {
  for (const auto& info : kTerritories) {
    if (info.territory == territory) return info;
  }
  // A value without a row reads as the first row, so moving FR_METRO from the top of the table
  // would change this fallback.
  return kTerritories[0];
}

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string_view TerritoryCode(Territory territory) { return InfoOf(territory).code; }

std::optional<Territory> TerritoryNamed(std::string_view code) {
  for (const auto& info : kTerritories) {
    if (info.code == code) return info.territory;
  }
  return std::nullopt;
}

std::string_view TerritoryTimeZone(Territory territory) { return InfoOf(territory).time_zone; }

bool IsPostalCode(std::string_view text) { return text.size() == 5 && AllDigits(text); }

std::optional<Territory> TerritoryOfPostalCode(std::string_view postal_code) {
  if (!IsPostalCode(postal_code)) return std::nullopt;
  // These prefixes need a third digit: 97400 gives kReunion, while 97500 or 98000 gives nullopt
  // instead of falling through to kFrMetro.
  if (postal_code.starts_with("97") || postal_code.starts_with("98")) {
    const std::string_view department = postal_code.substr(0, 3);
    if (department == "971") return Territory::kGuadeloupe;
    if (department == "972") return Territory::kMartinique;
    if (department == "973") return Territory::kGuyane;
    if (department == "974") return Territory::kReunion;
    if (department == "976") return Territory::kMayotte;
    return std::nullopt;
  }
  return Territory::kFrMetro;
}

bool IsCorsica(std::string_view postal_code) {
  return IsPostalCode(postal_code) && postal_code.starts_with("20");
}

}  // namespace ardoxa::rules
