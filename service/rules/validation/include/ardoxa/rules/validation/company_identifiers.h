#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ardoxa/rules/validation/checked.h"

namespace ardoxa::rules {

inline constexpr std::string_view kSiretInvalid = "SIRET invalide";
inline constexpr std::string_view kSirenInvalid = "SIREN invalide";
inline constexpr std::string_view kVatNumberMissing = "numéro de TVA manquant";

// Longest SIRET accepted as typed (with its spaces).
inline constexpr std::size_t kSiretTypedMax = 30;

// Luhn sum of digits counted from the right (every second digit doubled,
// starting with the second from the right).
int LuhnSum(std::string_view digits);

// The 14 digits of a valid SIRET typed with or without white space. Numbers
// of La Poste (beginning 356000000) need a digit sum that is a multiple of 5
// instead of the Luhn check; fourteen zeros are refused.
std::optional<std::string> NormalizeSiret(std::string_view typed);
Checked<std::string> CheckSiret(std::string_view typed);

// Exactly 9 digits passing the Luhn check.
bool IsValidSiren(std::string_view text);
// White space removed; empty (or null) means none.
Checked<std::optional<std::string>> CheckOptionalSiren(const std::optional<std::string>& typed);

// A French intra-community VAT number without white space and in capitals
// ("FR", two digits or capitals, nine digits); "" for an empty text; nothing
// when it is not one.
std::optional<std::string> NormalizeVatNumber(std::string_view typed);
Checked<std::optional<std::string>> CheckOptionalVatNumber(const std::optional<std::string>& typed);

// A legal form code is 4 digits; its label, "Autre forme" for any code not known.
bool IsLegalFormCode(std::string_view text);
std::string_view LegalFormLabel(std::string_view code);

}  // namespace ardoxa::rules
