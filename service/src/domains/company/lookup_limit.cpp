/*
 * Limits lookups with one stored row per lookup: old rows are deleted, a full window throws, and
 * otherwise the new lookup is recorded. Times are compared as text, so iso_utc must give texts
 * that sort in time order.
 */
#include "domains/company/lookup_limit.h"

#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa::company {

void count_lookup(Connection& db, const std::string& organization_id, TimePoint now) {
  using namespace std::chrono;
  const std::string window_start = iso_utc(now - kLookupWindow);
  db.prepare("DELETE FROM company_lookups WHERE organization_id = ? AND looked_up_at <= ?")
      .bind_all(organization_id, window_start)
      .run();
  // Skipping the nine newest rows leaves the tenth, which exists only when the window is full.
  auto oldest = db.prepare(
      "SELECT looked_up_at FROM company_lookups WHERE organization_id = ? ORDER BY looked_up_at DESC"
      " LIMIT 1 OFFSET ?");
  oldest.bind_all(organization_id, static_cast<long long>(kLookupsPerWindow - 1));
  if (oldest.step()) {
    const auto at = parse_iso_utc(oldest.text(0));
    // Waits until that tenth row expires: if it is 9 minutes old, 60 seconds remain, plus 1
    // because the cast rounds down. An unreadable time gives 60.
    const long long wait = at ? duration_cast<seconds>(*at + kLookupWindow - now).count() + 1 : 60;
    throw too_many("TROP_D_ESSAIS", wait);
  }
  db.prepare("INSERT INTO company_lookups (organization_id, looked_up_at) VALUES (?, ?)")
      .bind_all(organization_id, iso_utc(now))
      .run();
}

}  // namespace ardoxa::company
