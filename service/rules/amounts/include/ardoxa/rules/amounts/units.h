#pragma once

#include <optional>
#include <string_view>

namespace ardoxa::rules::amounts {

enum class Unit { kPiece, kHeure, kJour, kM2, kM3, kMetre, kKg, kLitre, kForfait };

/// The unit of a code ("PIECE", "HEURE", ...), or nothing for another text.
std::optional<Unit> unit_from_code(std::string_view code);
std::string_view unit_code(Unit unit);
std::string_view unit_singular(Unit unit);
std::string_view unit_plural(Unit unit);
/// PIECE and FORFAIT count whole units only.
bool unit_allows_decimals(Unit unit);

}  // namespace ardoxa::rules::amounts
