/*
 * Signs a draft in one pass: load and check it, compare it with what the owner was shown, freeze
 * its number, dates and rates, render the PDF, then store and index the result. The order matters,
 * since the PDF is made from the frozen quote and the stored row must match the PDF. Refusals are
 * thrown even after the number is taken, so the caller's transaction must roll back on an
 * exception.
 */
#include "domains/quotes/quote_signing.h"

#include "ardoxa/rules/amounts/errors.h"
#include "ardoxa/rules/validation/calendar_date.h"
#include "clock/iso_time.h"
#include "clock/local_date.h"
#include "crypto/digest.h"
#include "domains/clients/client_store.h"
#include "domains/company/identity_store.h"
#include "domains/company/signature_store.h"
#include "domains/company/stamp.h"
#include "domains/documents/sales_pdf.h"
#include "domains/numbering/document_numbers.h"
#include "domains/quotes/quote_document.h"
#include "domains/quotes/quote_index.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_view.h"
#include "http/api_error.h"

namespace ardoxa::quotes {

void sign_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                const ShownVersion& shown, TimePoint now) {
  auto stored = find_quote(db, organization_id, quote_id);
  if (!stored || stored->discarded()) throw not_found();
  Quote quote = std::move(*stored);
  if (!quote.is_draft()) throw conflict("PAS_UN_BROUILLON");

  const QuoteReading reading = quote_reading(db, organization_id, now);
  QuoteFigures figures;
  try {
    figures = quote_figures(quote.input, reading.options);
  } catch (const rules::amounts::TotalTooLarge&) {
    throw conflict("TOTAL_TROP_GRAND");
  }
  // Both tests are needed: updated_at catches an edit, while the total catches a rate or option
  // that changed without touching the quote.
  if (shown.updated_at != quote.updated_at || shown.total_ttc_cents != figures.total_ttc_cents) {
    throw conflict("DEVIS_CHANGE");
  }
  std::optional<clients::Client> client;
  // A client id that no longer finds a client leaves has_client false, just like a draft with no
  // client.
  if (quote.input.client_id) client = clients::find(db, organization_id, *quote.input.client_id);
  SigningContext context = reading.company;
  context.has_client = client.has_value();
  context.client_anonymized = client && client->anonymized();
  const std::vector<std::string> blockers = sign_blockers(quote.input, figures, context);
  if (!blockers.empty()) throw conflict(blockers.front());

  // Date and year both follow the organisation's time zone. At 23:30 UTC on 31 December, a company
  // in Paris signs on 1 January and draws from the new year's sequence.
  const std::string signing_date = local_date(now, reading.time_zone);
  const int year = local_year(now, reading.time_zone);
  const long long sequence = numbering::take_sequence(db, organization_id, numbering::kQuotes, year);
  quote.number = numbering::document_number(numbering::kQuotes, year, sequence);
  quote.status = kSigned;
  quote.signed_at = iso_utc(now);
  quote.valid_until = rules::AddDays(signing_date, quote.input.validity_days);
  quote.frozen_charges_vat = reading.options.charges_vat;
  for (size_t i = 0; i < quote.input.lines.size(); ++i)
    quote.input.lines[i].frozen_vat_bp = figures.line_vat_bp[i];
  // Keeps updated_at strictly increasing even if the clock stalls or steps back: with a stored
  // time of 10:00:00.500 and now at 10:00:00.200, the new value is 10:00:00.501.
  const auto previous = parse_iso_utc(quote.updated_at);
  quote.updated_at =
      previous && *previous >= now ? iso_utc(*previous + std::chrono::milliseconds(1)) : iso_utc(now);

  const auto identity = company::find_identity(db, organization_id);
  if (!identity) throw conflict("IDENTITE_MANQUANTE");
  // Computed again from the frozen quote, so it must follow the freezing above.
  const QuoteFigures frozen = stored_figures(quote, reading);
  const std::string pdf = documents::render_pdf(printed_quote({
      .quote = quote,
      .figures = frozen,
      .company = *identity,
      .client = client,
      .settings = quote_settings(db, organization_id),
      .signing_date = signing_date,
      .signature_png = company::signature_png(db, organization_id),
      .stamp_png = company::stamp_png(*identity),
  }));
  record_signing(db, quote, pdf, sha256_hex(pdf));
  quote.has_pdf = true;
  index_quote(db, quote, now);
}

}  // namespace ardoxa::quotes
