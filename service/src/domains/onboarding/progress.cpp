/*
 * Keeps one onboarding_progress row per organisation, in which a date that is set stands for a yes
 * and NULL for a no. The reader reduces the four dates to booleans. Each writer is an upsert on a
 * single column, so completing the onboarding or putting off a step creates the row if needed and
 * leaves the other dates as they were.
 */
#include "domains/onboarding/progress.h"

#include "clock/iso_time.h"

namespace ardoxa::onboarding {

Progress progress(Connection& db, const std::string& organization_id) {
  auto row = db.prepare(
      "SELECT completed_at IS NOT NULL, taxes_deferred_at IS NOT NULL, memory_deferred_at IS NOT NULL,"
      " signature_deferred_at IS NOT NULL FROM onboarding_progress WHERE organization_id = ?");
  row.bind(1, organization_id);
  // An organisation without a row has nothing recorded yet, which reads as all four flags false.
  if (!row.step()) return {};
  // Filled by position: the SELECT's columns and the fields of Progress must stay in the same
  // order.
  return {row.integer(0) != 0, row.integer(1) != 0, row.integer(2) != 0, row.integer(3) != 0};
}

void mark_completed(Connection& db, const std::string& organization_id, TimePoint now) {
  // Calling it again replaces the earlier completion date with the new one.
  db.prepare(
        "INSERT INTO onboarding_progress (organization_id, completed_at) VALUES (?, ?)"
        " ON CONFLICT (organization_id) DO UPDATE SET completed_at = excluded.completed_at")
      .bind_all(organization_id, iso_utc(now))
      .run();
}

void defer(Connection& db, const std::string& organization_id, DeferrableStep step, TimePoint now) {
  // One fixed statement per step: the column is never built from the request.
  const char* sql = nullptr;
  switch (step) {
    case DeferrableStep::kTaxes:
      sql =
          "INSERT INTO onboarding_progress (organization_id, taxes_deferred_at) VALUES (?, ?)"
          " ON CONFLICT (organization_id) DO UPDATE SET taxes_deferred_at = excluded.taxes_deferred_at";
      break;
    case DeferrableStep::kMemory:
      sql =
          "INSERT INTO onboarding_progress (organization_id, memory_deferred_at) VALUES (?, ?)"
          " ON CONFLICT (organization_id) DO UPDATE SET memory_deferred_at = excluded.memory_deferred_at";
      break;
    case DeferrableStep::kSignature:
      sql =
          "INSERT INTO onboarding_progress (organization_id, signature_deferred_at) VALUES (?, ?)"
          " ON CONFLICT (organization_id) DO UPDATE SET signature_deferred_at = "
          "excluded.signature_deferred_at";
      break;
  }
  // Each statement takes the organisation first and the date second, so one bind serves all three.
  db.prepare(sql).bind_all(organization_id, iso_utc(now)).run();
}

}  // namespace ardoxa::onboarding
