// The payments of an issued invoice (recordPayment, cancelPayment). A payment
// is never deleted: cancelling it records a cancellation and it stays listed,
// `cancelled`. The invoice's balance and state follow (invoice_settlement.h).
//
// The payment request, strictly (CHAMP_INCONNU for any other field):
//   paidOn       a date "AAAA-MM-JJ"                             DATE_INVALIDE
//   method       VIREMENT, CHEQUE, ESPECES, CARTE or AUTRE        MOYEN_INVALIDE
//   amountCents  1 to 10 000 000 000                             MONTANT_INVALIDE
//
// Refusals, nothing recorded: 404 for an unknown invoice (or another
// organisation's); 409 PAS_UNE_FACTURE_EMISE for a draft or a credit note;
// cancelling, 409 PAIEMENT_INTROUVABLE (unknown, or another invoice's) and
// PAIEMENT_DEJA_ANNULE. Overpaying is allowed (the invoice is then A_REMBOURSER).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/invoices/invoice_record.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::invoices {

inline constexpr const char* kPaymentMethods[] = {"VIREMENT", "CHEQUE", "ESPECES", "CARTE", "AUTRE"};

struct PaymentRequest {
  std::string paid_on;
  std::string method;
  long long amount_cents = 0;
};

PaymentRequest read_payment_request(JsonBody& body);

void record_payment(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                    const PaymentRequest& request, TimePoint now);
void cancel_payment(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                    const std::string& payment_id, TimePoint now);

// The invoice's payments in the order they were recorded: id, paidOn,
// method, amountCents, note, cancelled, cancelledAt, recordedAt, movedFrom.
nlohmann::json payments_json(Connection& db, const Invoice& invoice);
// The date of the latest payment not cancelled, if any.
std::optional<std::string> last_paid_on(Connection& db, const Invoice& invoice);

// Once a correction is issued, the corrected invoice's payments that are
// not cancelled are the correction's.
void move_payments_to_correction(Connection& db, const Invoice& correction, TimePoint now);

// The invoice changed after issuing (a payment, a credit note): its version
// and its entry in the search index follow.
void mark_followed_up(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                      TimePoint now);

}  // namespace ardoxa::invoices
