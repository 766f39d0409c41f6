#pragma once

#include <cstdint>

namespace ardoxa::rules::amounts {

/// Quantity (thousandths) × unit price (cents) ÷ 1000, rounded half up,
/// computed exactly. Both must be whole, from 0 to 2^53 - 1, otherwise
/// std::invalid_argument ("quantité invalide : -1", "prix invalide : -5").
std::int64_t line_total_cents(std::int64_t qty_milli, std::int64_t unit_price_cents);

}  // namespace ardoxa::rules::amounts
