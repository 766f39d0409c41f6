#pragma once

#include <cstdint>

namespace ardoxa::rules::amounts {

/// total × bp ÷ 10000 rounded half up. A negative total ("montant invalide")
/// or a rate outside 0 to 10000 ("taux invalide") throws std::invalid_argument.
std::int64_t share_of_total(std::int64_t total_cents, std::int64_t bp);

}  // namespace ardoxa::rules::amounts
