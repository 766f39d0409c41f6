/*
 * Numbers documents from one counter row per organisation, series and year. next_sequence only
 * reads it, take_sequence advances it and reads it back, and document_number formats the result.
 */
#include "domains/numbering/document_numbers.h"

#include <cstdio>

namespace ardoxa::numbering {

long long next_sequence(Connection& db, const std::string& organization_id, Series series, int year) {
  auto row = db.prepare(
      "SELECT last_sequence FROM document_counters WHERE organization_id = ? AND series = ? AND year = ?");
  row.bind_all(organization_id, series.prefix, year);
  long long last = 0;
  if (row.step()) last = row.integer(0);
  // The key allows one row at most; this runs the statement to its end.
  while (row.step()) {
  }
  return last + 1;
}

long long take_sequence(Connection& db, const std::string& organization_id, Series series, int year) {
  db.prepare(
        "INSERT INTO document_counters (organization_id, series, year, last_sequence) VALUES (?, ?, ?, 1) "
        "ON CONFLICT (organization_id, series, year) DO UPDATE SET last_sequence = last_sequence + 1")
      .bind_all(organization_id, series.prefix, year)
      .run();
  // The counter already includes the number taken: moved from 7 to 8, next_sequence answers 9, and
  // 8 is returned.
  return next_sequence(db, organization_id, series, year) - 1;
}

std::string document_number(Series series, int year, long long sequence) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04lld", sequence);
  return std::string(series.prefix) + "-" + std::to_string(year) + "-" + digits;
}

}  // namespace ardoxa::numbering
