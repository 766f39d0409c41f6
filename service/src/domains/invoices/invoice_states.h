// The payment state of an issued invoice (`state`; null for a draft and for a
// credit note, which has none of its own), from what was paid and credited
// and its due date:
//   ANNULEE_PAR_AVOIR  credit notes take it whole, and nothing was paid or
//                      a correction will take the payments
//   A_REMBOURSER       more was paid than is due
//   PAYEE              nothing is left to pay
//   EN_RETARD          the due date has passed (in the organisation's time zone)
//   A_PAYER            otherwise
#pragma once

#include <optional>
#include <string>

#include "domains/invoices/invoice_record.h"

namespace ardoxa::invoices {

// What was received and credited against an invoice, in cents.
struct Settlement {
  long long paid_cents = 0;
  long long credited_ttc_cents = 0;
  // A correction draft of the invoice exists or was issued: the payments go to it.
  bool corrected = false;
};

// What is still due: the total, less what was credited and paid (negative when overpaid).
long long balance_cents(long long total_ttc_cents, const Settlement& settlement);

std::optional<std::string> payment_state(const Invoice& invoice, long long total_ttc_cents,
                                         const Settlement& settlement, const std::string& today);

}  // namespace ardoxa::invoices
