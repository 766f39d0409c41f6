/*
 * Confirms that a draft is still the one the user previewed, by working out its figures again at
 * `now` and comparing them with the request.
 */
#include "domains/invoices/einvoice_check.h"

#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_store.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

nlohmann::json einvoice_check(Connection& db, const std::string& organization_id,
                              const std::string& invoice_id, const IssuingRequest& request, TimePoint now) {
  const auto invoice = find_invoice(db, organization_id, invoice_id);
  if (!invoice) throw not_found();
  // A credit note gets this refusal even while it is a draft.
  if (!invoice->is_draft() || invoice->kind == kCreditNote) throw conflict("PAS_UN_BROUILLON");
  InvoiceReading reading(db, organization_id, now);
  const InvoiceFigures figures = figures_of(db, reading, *invoice);
  // Both are compared because the total is recomputed: confirmed VAT rates may move it while the
  // draft's own stamp stays the same.
  if (request.updated_at != invoice->updated_at ||
      request.total_ttc_cents != figures.totals.total_ttc_cents) {
    throw conflict("FACTURE_CHANGEE");
  }
  return {{"route", nullptr}, {"problems", nlohmann::json::array()}, {"outsideDirectory", false}};
}

}  // namespace ardoxa::invoices
