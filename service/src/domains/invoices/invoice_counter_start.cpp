/*
 * Reads the last invoice number used elsewhere this year and stores it as the counter's starting
 * point, as long as that year's numbering has not begun.
 */
#include "domains/invoices/invoice_counter_start.h"

#include "domains/invoices/invoice_numbering.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

constexpr long long kMostLastNumber = 999'999;

}  // namespace

long long read_counter_start(JsonBody& body) {
  const auto last_number = body.optional_integer("lastNumber");
  body.finish();
  // A missing number is refused like one out of range. Zero is valid and restarts at 1.
  if (!last_number || *last_number < 0 || *last_number > kMostLastNumber) throw refused("NUMERO_INVALIDE");
  return *last_number;
}

void set_counter_start(Connection& db, const std::string& organization_id, long long last_number,
                       TimePoint now) {
  const int year = numbering_year(db, organization_id, now);
  if (numbering_begun(db, organization_id, kInvoiceSeries, year))
    throw conflict("NUMEROTATION_DEJA_COMMENCEE");
  // The WHERE repeats the `begun` test inside the statement, so a sequence already begun keeps its
  // number, while a start given again replaces the former one.
  db.prepare(
        "INSERT INTO invoice_counters (organization_id, series, year, last_number, begun) VALUES (?, ?, ?, "
        "?, 0) "
        "ON CONFLICT(organization_id, series, year) DO UPDATE SET last_number = excluded.last_number "
        "WHERE begun = 0")
      .bind_all(organization_id, std::string(kInvoiceSeries), static_cast<long long>(year), last_number)
      .run();
}

}  // namespace ardoxa::invoices
