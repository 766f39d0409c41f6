/*
 * Turns stored quotes into the JSON the service answers. The caller reads the organisation's
 * settings once with quote_reading and passes the result to each quote_json or summary_json call,
 * which share stored_figures so that a quote shows the same total in a list and in full. The
 * client, and for the full record the invoices, are still looked up per quote. Nothing is written
 * here.
 */
#include "domains/quotes/quote_view.h"

#include "ardoxa/rules/amounts/errors.h"
#include "clock/local_date.h"
#include "domains/clients/client_store.h"
#include "domains/company/identity_store.h"
#include "domains/company/signature_store.h"
#include "domains/company/tax_settings.h"
#include "domains/quotes/quote_invoices.h"
#include "domains/quotes/quote_states.h"
#include "domains/session/accounts.h"

namespace ardoxa::quotes {

namespace {

using nlohmann::json;

// An absent value becomes an explicit null, so the key stays in the answer.
json nullable(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }
json nullable(const std::optional<long long>& number) { return number ? json(*number) : json(nullptr); }

}  // namespace

// The three flags record only whether a signature, confirmed rates and an identity exist; their
// content is not kept. The client's part of `company` is left for quote_json to fill in. `today`
// is taken in the organisation's zone because display_state depends on the local day: 23:30 UTC is
// already the next day in Paris.
QuoteReading quote_reading(Connection& db, const std::string& organization_id, TimePoint now) {
  QuoteReading reading;
  reading.options = company::vat_categories(db, organization_id);
  reading.company.has_signature = company::find_signature(db, organization_id).has_value();
  reading.company.rates_confirmed = company::confirmed_taxes(db, organization_id).has_value();
  reading.company.has_identity = company::find_identity(db, organization_id).has_value();
  const auto organization = accounts::find_organization(db, organization_id);
  const std::string zone =
      organization && organization->time_zone ? *organization->time_zone : kFallbackTimeZone;
  reading.today = local_date(now, zone);
  reading.time_zone = zone;
  return reading;
}

// Has three outcomes: frozen figures, today's figures, or figures without VAT when today's rates
// push the total past its limit.
QuoteFigures stored_figures(const Quote& quote, const QuoteReading& reading) {
  if (quote.frozen()) {
    company::VatCategoryOptions frozen = reading.options;
    // A frozen quote with no recorded VAT choice falls back to the organisation's present one.
    frozen.charges_vat = quote.frozen_charges_vat.value_or(reading.options.charges_vat);
    // Rates count as confirmed for a frozen quote whatever the settings say now, so later changes
    // there do not alter how it reads.
    frozen.confirmed = true;
    return quote_figures(quote.input, frozen);
  }
  try {
    return quote_figures(quote.input, reading.options);
  } catch (const rules::amounts::TotalTooLarge&) {
    // Only VAT is taken out, so a total too large even without it still throws from the second
    // call.
    company::VatCategoryOptions without_vat = reading.options;
    without_vat.charges_vat = false;
    QuoteFigures figures = quote_figures(quote.input, without_vat);
    // The organisation's real choice is put back after the calculation. `charges_vat` true with
    // `vat_known` false then shows that VAT applies but is not in these totals.
    figures.charges_vat = reading.options.charges_vat;
    figures.vat_known = false;
    return figures;
  }
}

std::optional<std::string> client_name(Connection& db, const Quote& quote) {
  if (!quote.input.client_id) return std::nullopt;
  const auto client = clients::find(db, quote.organization_id, *quote.input.client_id);
  if (!client) return std::nullopt;
  return client->name;
}

// The client found here serves both the "client" object and the signing checks. An id that finds
// no client reads like no client at all: null in the answer and `has_client` false.
json quote_json(Connection& db, const Quote& quote, const QuoteReading& reading) {
  const QuoteFigures figures = stored_figures(quote, reading);
  std::optional<clients::Client> client;
  if (quote.input.client_id) client = clients::find(db, quote.organization_id, *quote.input.client_id);

  // Starts as an empty array, so a quote without lines answers [] and not null. The figures'
  // per-line vectors are read by the same index as the input lines, so the two must stay in the
  // same order and of the same length.
  json lines = json::array();
  for (size_t i = 0; i < quote.input.lines.size(); ++i) {
    const QuoteLine& line = quote.input.lines[i];
    lines.push_back({{"catalogItemId", nullable(line.catalog_item_id)},
                     {"label", line.label},
                     {"unit", line.unit},
                     {"qtyMilli", line.qty_milli},
                     {"unitPriceCents", line.unit_price_cents},
                     {"vatCategory", line.vat_category},
                     {"vatBp", nullable(figures.line_vat_bp[i])},
                     {"lineTotalCents", figures.line_totals_cents[i]}});
  }
  json by_rate = json::array();
  for (const auto& row : figures.by_rate) {
    by_rate.push_back({{"vatBp", row.vat_bp}, {"baseCents", row.base_cents}, {"vatCents", row.vat_cents}});
  }
  // Works on a copy, since `reading` is shared between quotes and must not keep one quote's
  // client.
  SigningContext context = reading.company;
  context.has_client = client.has_value();
  context.client_anonymized = client && client->anonymized();
  // Read once, then used for both "invoice" and "deposits".
  const QuoteInvoices invoices = invoices_of_quote(db, quote.organization_id, quote.id);

  return {
      {"id", quote.id},
      {"number", nullable(quote.number)},
      {"status", quote.status},
      {"displayState", display_state(quote, reading.today)},
      {"client", client ? clients::client_json(*client) : json(nullptr)},
      {"site", nullable(quote.input.site)},
      {"note", nullable(quote.input.note)},
      {"validityDays", quote.input.validity_days},
      {"depositBp", nullable(quote.input.deposit_bp)},
      {"lines", lines},
      {"chargesVat", figures.charges_vat},
      {"vatKnown", figures.vat_known},
      {"byRate", by_rate},
      {"totalHtCents", figures.total_ht_cents},
      {"totalVatCents", figures.total_vat_cents},
      {"totalTtcCents", figures.total_ttc_cents},
      {"depositCents", nullable(figures.deposit_cents)},
      {"signedAt", nullable(quote.signed_at)},
      {"validUntil", nullable(quote.valid_until)},
      {"signBlockers", quote.is_draft() ? json(sign_blockers(quote.input, figures, context)) : json::array()},
      {"hasPdf", quote.has_pdf},
      {"replacedByQuoteId", nullable(quote.replaced_by_quote_id)},
      {"correctsQuoteId", nullable(quote.corrects_quote_id)},
      {"invoice", invoice_json(invoices)},
      {"deposits", deposits_json(invoices)},
      {"updatedAt", quote.updated_at},
      {"editedAt", quote.edited_at},
      {"localDraftId", nullable(quote.local_draft_id)},
      {"lastEmail",
       quote.last_email ? json{{"to", quote.last_email->to}, {"at", quote.last_email->at}} : json(nullptr)}};
}

// Leaves out lines, deposits, invoices and signing blockers, but still computes the figures in
// full and looks up the client's name, so each row of a list costs a client query when the quote
// has a client.
json summary_json(Connection& db, const Quote& quote, const QuoteReading& reading) {
  const QuoteFigures figures = stored_figures(quote, reading);
  return {{"id", quote.id},
          {"number", nullable(quote.number)},
          {"status", quote.status},
          {"displayState", display_state(quote, reading.today)},
          {"clientName", nullable(client_name(db, quote))},
          {"totalTtcCents", figures.total_ttc_cents},
          {"updatedAt", quote.updated_at},
          {"signedAt", nullable(quote.signed_at)},
          {"validUntil", nullable(quote.valid_until)}};
}

}  // namespace ardoxa::quotes
