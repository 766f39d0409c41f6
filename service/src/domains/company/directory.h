// The company directory behind `lookup`. This service holds a small fixed
// directory of invented French establishments with valid SIRETs (listed in
// docs/devservice.md): one found establishment for each trade pack (one of
// them in La Réunion, one numbered under the 356000000 rule), one in Corsica,
// one whose publication is partial (MASKED), one closed, and one number for
// which the directory does not answer (UNAVAILABLE). Any other valid SIRET is
// NOT_FOUND.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ardoxa::company {

struct DirectoryAnswer {
  std::string status;  // FOUND, MASKED, CLOSED, NOT_FOUND, UNAVAILABLE
  // The identity fields the directory gives, any of them possibly null; null
  // when it gives none.
  nlohmann::json identity;
  // The start of activity (Date1900), when the directory knows it.
  std::optional<std::string> activity_start;
};

// The directory's answer for a normalised, valid SIRET.
DirectoryAnswer directory_lookup(std::string_view siret);

// The lookup result: status, identity and the three suggestions (territory
// of the postal code, start of activity, trade pack of the activity code),
// always present and null when unknown.
nlohmann::json lookup_result(const DirectoryAnswer& answer);

}  // namespace ardoxa::company
