/*
 * Turns a draft invoice into the plain values its issue is judged on. issue_facts takes most of
 * them from the figures and the company reading it is handed, and goes to the database only for
 * the client and, through rate_changed, for the quote. It decides nothing itself: a fact whose
 * source is absent, such as a missing client or deposit, keeps the default that IssueFacts gives
 * it.
 */
#include "domains/invoices/issue_facts.h"

#include <map>

#include "domains/clients/client_store.h"
#include "domains/quotes/quote_store.h"

namespace ardoxa::invoices {

namespace {

// An empty text counts as missing, so a field saved blank is treated like one never filled in.
bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

// A rate of the quote, frozen at its signing, that the invoice's own lines
// of the same category no longer have.
bool rate_changed(Connection& db, const Invoice& invoice, const InvoiceFigures& figures) {
  if (!invoice.quote_id || invoice.is_deposit()) return false;
  const auto quote = quotes::find_quote(db, invoice.organization_id, *invoice.quote_id);
  if (!quote) return false;
  std::map<std::string, long long> quoted;
  for (const quotes::QuoteLine& line : quote->input.lines) {
    // emplace keeps the first rate met for a category. Quote lines without a frozen rate stay out
    // of the map, so they cannot report a change.
    if (line.frozen_vat_bp) quoted.emplace(line.vat_category, *line.frozen_vat_bp);
  }
  for (const InvoiceLine& line : figures.lines) {
    const auto at = quoted.find(line.vat_category);
    // A category quoted at 1000 and now computed at 2000 answers true. A line without a rate, or
    // in a category the quote lacks, is passed over.
    if (at != quoted.end() && line.vat_bp && *line.vat_bp != at->second) return true;
  }
  return false;
}

}  // namespace

IssueFacts issue_facts(Connection& db, InvoiceReading& reading, const Invoice& invoice,
                       const InvoiceFigures& figures) {
  IssueFacts facts;
  if (invoice.client_id) {
    if (const auto client = clients::find(db, invoice.organization_id, *invoice.client_id)) {
      facts.has_client = true;
      facts.client_anonymized = client->anonymized();
      facts.client_complete = filled(client->kind) && filled(client->address_line1) &&
                              filled(client->postal_code) && filled(client->city);
      // Compared as optionals, a client without a kind is simply not a professional, and the
      // missing SIREN is not held against it.
      facts.client_professional_without_siren =
          client->kind == std::optional<std::string>(clients::kProfessional) && !filled(client->siren);
    }
  }
  facts.charges_vat = figures.charges_vat;
  facts.has_vat_number = reading.settings.vat_number.has_value();
  facts.company_needs_capital =
      reading.identity && legal_form_needs_capital(reading.identity->legal_form_code);
  facts.has_capital = reading.settings.share_capital_cents.has_value();
  // Confirmed rates that give no rate to a line on its date (a category the
  // territory does not offer) cannot compute the VAT the invoice must carry.
  facts.rates_confirmed = reading.rates_confirmed && (!figures.charges_vat || figures.vat_known);
  facts.has_lines = !figures.lines.empty();
  facts.operation_date = invoice.operation_date;
  facts.today = reading.today;
  facts.has_identity = reading.identity && filled(reading.identity->siret) &&
                       !reading.identity->legal_name.empty() && !reading.identity->address_line1.empty() &&
                       !reading.identity->postal_code.empty() && !reading.identity->city.empty();
  if (figures.deposit) {
    const DepositSummary& deposit = *figures.deposit;
    facts.deposit_without_quote_rate = deposit.mode == kModeQuote && !deposit.quote_deposit_bp;
    // An amount equal to what remains is accepted, and an unknown amount is not called too large.
    facts.deposit_too_large = deposit.amount_cents && *deposit.amount_cents > deposit.remaining_cents;
  }
  if (figures.works) {
    long long deducted = 0;
    // Totals with VAT are compared: deductions of 60000 and 50000 exceed works of 100000, while
    // deductions equal to the works do not.
    for (const Deduction& deduction : figures.deductions) deducted += deduction.totals.total_ttc_cents;
    facts.deductions_exceed_works = deducted > figures.works->total_ttc_cents;
  }
  facts.rate_changed_since_quote = rate_changed(db, invoice, figures);
  if (invoice.kind == kInvoice) {
    for (const InvoiceLine& line : figures.lines) {
      if (line.unit_price_cents == 0) facts.line_at_zero = true;
    }
  }
  return facts;
}

}  // namespace ardoxa::invoices
