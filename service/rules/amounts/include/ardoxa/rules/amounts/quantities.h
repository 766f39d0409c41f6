#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ardoxa/rules/amounts/units.h"

namespace ardoxa::rules::amounts {

enum class QuantityError { kNone, kQuantiteInvalide, kUniteEntiere };

/// "QUANTITE_INVALIDE" or "UNITE_ENTIERE" (empty for kNone).
std::string_view quantity_error_code(QuantityError error);

struct ParsedQuantity {
  std::int64_t qty_milli = 0;
  QuantityError error = QuantityError::kNone;
};

/// Reads a typed quantity in thousandths: white space removed, 1 to 7 digits,
/// optionally "." or "," and 1 to 3 digits; above 1 000 000 units it is
/// QUANTITE_INVALIDE; a fraction in a unit without decimals UNITE_ENTIERE.
ParsedQuantity parse_quantity(std::string_view text, Unit unit);

/// 1500 gives "1,5", 1000000 "1 000".
std::string quantity_text(std::int64_t qty_milli);

/// The unit's plural from 2 units on: "1,999 heure", "2 heures".
std::string quantity_with_unit(std::int64_t qty_milli, Unit unit);

}  // namespace ardoxa::rules::amounts
