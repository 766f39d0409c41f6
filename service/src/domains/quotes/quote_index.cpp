/*
 * Keeps a quote's search entry in step with the stored record and supplies the quotes section of a
 * client's page. Both paths take a reading for the organisation, derive the stored figures from
 * it, and show the total including VAT with the state as of the reading's day. The index is
 * written through the caller's connection, while the section is a pair of callbacks run later with
 * the scope they are given.
 */
#include "domains/quotes/quote_index.h"

#include "clock/iso_time.h"
#include "domains/quotes/quote_states.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_view.h"
#include "domains/search/search_index.h"

namespace ardoxa::quotes {

void index_quote(Connection& db, const Quote& quote, TimePoint now) {
  // A discarded quote leaves the index before any figures are computed.
  if (quote.discarded()) {
    search_index::remove(db, "QUOTES", quote.id);
    return;
  }
  const QuoteReading reading = quote_reading(db, quote.organization_id, now);
  const QuoteFigures figures = stored_figures(quote, reading);
  const auto name = client_name(db, quote);
  search_index::put(db, {.organization_id = quote.organization_id,
                         .group = "QUOTES",
                         .record_id = quote.id,
                         .label = quote.number.value_or(kUnnumberedLabel),
                         .detail = name,
                         .state = display_state(quote, reading.today),
                         .amount_cents = figures.total_ttc_cents,
                         .client_id = quote.input.client_id,
                         .number = quote.number,
                         .words = name.value_or(""),
                         .changed_at = quote.updated_at});
}

clients::OverviewSection quote_section() {
  return {
      .key = "QUOTES",
      .count =
          [](Connection& db, const clients::ClientScope& scope) {
            return count_quotes_of_client(db, scope.organization_id, scope.client_id);
          },
      .lines =
          [](Connection& db, const clients::ClientScope& scope, std::optional<int> limit) {
            // One reading serves the whole list, so its quotes share the same day.
            const QuoteReading reading =
                quote_reading(db, scope.organization_id, std::chrono::system_clock::now());
            std::vector<clients::OverviewLine> lines;
            for (const Quote& quote : quotes_of_client(db, scope.organization_id, scope.client_id, limit)) {
              const QuoteFigures figures = stored_figures(quote, reading);
              // The signing time is preferred; an unsigned quote shows its last change. The first
              // ten characters of an ISO instant are its date: 2025-03-14T09:30:00.000Z gives
              // 2025-03-14.
              const std::string& when = quote.signed_at ? *quote.signed_at : quote.updated_at;
              lines.push_back({.id = quote.id,
                               .label = quote.number,
                               .state = display_state(quote, reading.today),
                               .amount_cents = figures.total_ttc_cents,
                               .date = when.substr(0, 10)});
            }
            return lines;
          }};
}

}  // namespace ardoxa::quotes
