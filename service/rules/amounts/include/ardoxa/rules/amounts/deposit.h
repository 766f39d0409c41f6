#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ardoxa::rules::amounts {

enum class DepositMode { kDevis, kPourcentage, kMontant };

/// The mode of a code ("DEVIS", "POURCENTAGE", "MONTANT"), or nothing.
std::optional<DepositMode> deposit_mode_from_code(std::string_view code);

struct DepositQuoteFigures {
  /// The deposit the quote asks, or none.
  std::optional<std::int64_t> deposit_cents;
  std::int64_t total_ttc_cents = 0;
};

/// DEVIS: the quote's deposit (none when it asks none); POURCENTAGE: the
/// share of the quote's total including VAT at `value` basis points (0
/// without a value); MONTANT: `value` cents (0 without a value).
std::optional<std::int64_t> deposit_amount_cents(DepositMode mode,
                                                 std::optional<std::int64_t> value,
                                                 const DepositQuoteFigures& quote);

}  // namespace ardoxa::rules::amounts
