/*
 * Reads a deposit mode from its code and works out the deposit in cents: the quote's own deposit,
 * a share of its total, or a fixed amount.
 */
#include "ardoxa/rules/amounts/deposit.h"

#include "ardoxa/rules/amounts/share.h"
#include "guards.h"

namespace ardoxa::rules::amounts {

std::optional<DepositMode> deposit_mode_from_code(std::string_view code) {
  if (code == "DEVIS") return DepositMode::kDevis;
  if (code == "POURCENTAGE") return DepositMode::kPourcentage;
  if (code == "MONTANT") return DepositMode::kMontant;
  return std::nullopt;
}

std::optional<std::int64_t> deposit_amount_cents(DepositMode mode,
                                                 std::optional<std::int64_t> value,
                                                 const DepositQuoteFigures& quote) {
  switch (mode) {
    case DepositMode::kDevis:
      // A quote without a deposit gives nothing, unlike the two modes below, which give 0 when no
      // value is set.
      if (!quote.deposit_cents) return std::nullopt;
      return detail::require_whole_non_negative("montant", *quote.deposit_cents);
    case DepositMode::kPourcentage:
      // The value is a rate in basis points: 3000 on a total of 20000 cents gives 6000.
      return value ? share_of_total(quote.total_ttc_cents, *value) : 0;
    case DepositMode::kMontant:
      return value ? detail::require_whole_non_negative("montant", *value) : 0;
  }
  return std::nullopt;
}

}  // namespace ardoxa::rules::amounts
