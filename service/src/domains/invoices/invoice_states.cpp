/*
 * Derives the balance and the payment state from figures the caller supplies, without touching the
 * database. The first matching state wins.
 */
#include "domains/invoices/invoice_states.h"

namespace ardoxa::invoices {

long long balance_cents(long long total_ttc_cents, const Settlement& settlement) {
  return total_ttc_cents - settlement.credited_ttc_cents - settlement.paid_cents;
}

std::optional<std::string> payment_state(const Invoice& invoice, long long total_ttc_cents,
                                         const Settlement& settlement, const std::string& today) {
  if (invoice.is_draft() || invoice.kind == kCreditNote) return std::nullopt;
  // Tested before the balance: with 12000 invoiced, 12000 credited and 5000 paid, the balance of
  // -5000 means a refund unless a correction exists.
  if (invoice.cancelled() && (settlement.paid_cents == 0 || settlement.corrected)) return "ANNULEE_PAR_AVOIR";
  const long long balance = balance_cents(total_ttc_cents, settlement);
  if (balance < 0) return "A_REMBOURSER";
  if (balance == 0 && settlement.paid_cents > 0) return "PAYEE";
  if (invoice.due_on && today > *invoice.due_on) return "EN_RETARD";
  return "A_PAYER";
}

}  // namespace ardoxa::invoices
