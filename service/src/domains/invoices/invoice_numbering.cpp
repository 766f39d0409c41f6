/*
 * Gives out invoice numbers from a stored counter, one row for each organisation, series and year,
 * and tells the day and year in the organisation's time zone. take_number raises the counter and
 * then reads it, so both statements belong in the caller's write transaction.
 */
#include "domains/invoices/invoice_numbering.h"

#include <cstdio>

#include "clock/local_date.h"
#include "domains/session/accounts.h"

namespace ardoxa::invoices {

namespace {

std::string zone_of(Connection& db, const std::string& organization_id) {
  const auto organization = accounts::find_organization(db, organization_id);
  // An unknown organisation or one without a zone gets the fallback, so a date can still be given.
  return organization && organization->time_zone ? *organization->time_zone : kFallbackTimeZone;
}

}  // namespace

int numbering_year(Connection& db, const std::string& organization_id, TimePoint now) {
  return local_year(now, zone_of(db, organization_id));
}

std::string organization_today(Connection& db, const std::string& organization_id, TimePoint now) {
  return local_date(now, zone_of(db, organization_id));
}

bool numbering_begun(Connection& db, const std::string& organization_id, const std::string& series,
                     int year) {
  Statement statement =
      db.prepare("SELECT begun FROM invoice_counters WHERE organization_id = ? AND series = ? AND year = ?");
  statement.bind_all(organization_id, series, static_cast<long long>(year));
  // No row means not begun, and so does a row whose `begun` is 0.
  const bool begun = statement.step() && statement.integer(0) != 0;
  while (statement.step()) {
  }
  return begun;
}

std::string take_number(Connection& db, const std::string& organization_id, const std::string& series,
                        int year) {
  // The year's first number inserts 1; a row already there goes up by one, so a last_number of 41
  // gives 42 even if `begun` was still 0.
  db.prepare(
        "INSERT INTO invoice_counters (organization_id, series, year, last_number, begun) VALUES (?, ?, ?, "
        "1, 1) "
        "ON CONFLICT(organization_id, series, year) DO UPDATE SET last_number = last_number + 1, begun = 1")
      .bind_all(organization_id, series, static_cast<long long>(year))
      .run();
  Statement statement = db.prepare(
      "SELECT last_number FROM invoice_counters WHERE organization_id = ? AND series = ? AND year = ?");
  statement.bind_all(organization_id, series, static_cast<long long>(year));
  statement.step();
  const long long number = statement.integer(0);
  while (statement.step()) {
  }
  char text[48];
  // The padding is a minimum width: 7 gives "F-2026-0007" and 12345 gives "F-2026-12345".
  std::snprintf(text, sizeof text, "%s-%04d-%04lld", series.c_str(), year, number);
  return text;
}

}  // namespace ardoxa::invoices
