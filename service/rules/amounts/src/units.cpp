/*
 * Keeps the code, the French names and the decimals rule of each unit in one constant table, from
 * which every lookup here is answered. The returned views point to string literals and stay valid
 * for the whole program.
 */
#include "ardoxa/rules/amounts/units.h"

#include <array>

namespace ardoxa::rules::amounts {

namespace {

struct UnitNames {
  Unit unit;
  std::string_view code;
  std::string_view singular;
  std::string_view plural;
  bool decimals;
};

// The rows must follow the order of the Unit enumerators, because names() uses the enumerator's
// value as the index.
constexpr std::array<UnitNames, 9> kUnits{{
    {Unit::kPiece, "PIECE", "pièce", "pièces", false},
    {Unit::kHeure, "HEURE", "heure", "heures", true},
    {Unit::kJour, "JOUR", "jour", "jours", true},
    {Unit::kM2, "M2", "m²", "m²", true},
    {Unit::kM3, "M3", "m³", "m³", true},
    {Unit::kMetre, "METRE", "mètre", "mètres", true},
    {Unit::kKg, "KG", "kg", "kg", true},
    {Unit::kLitre, "LITRE", "litre", "litres", true},
    {Unit::kForfait, "FORFAIT", "forfait", "forfaits", false},
}};

const UnitNames& names(Unit unit) { return kUnits[static_cast<std::size_t>(unit)]; }

}  // namespace

// The match is exact and case-sensitive: "piece" gives nothing.
std::optional<Unit> unit_from_code(std::string_view code) {
  for (const auto& entry : kUnits) {
    if (entry.code == code) return entry.unit;
  }
  return std::nullopt;
}

std::string_view unit_code(Unit unit) { return names(unit).code; }
std::string_view unit_singular(Unit unit) { return names(unit).singular; }
std::string_view unit_plural(Unit unit) { return names(unit).plural; }
bool unit_allows_decimals(Unit unit) { return names(unit).decimals; }

}  // namespace ardoxa::rules::amounts
