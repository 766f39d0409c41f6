#include "domains/onboarding/progress.h"

#include "clock/iso_time.h"

namespace ardoxa::onboarding {

bool completed(Connection& db, const std::string& organization_id) {
  auto row = db.prepare(
      "SELECT 1 FROM onboarding_progress WHERE organization_id = ? AND completed_at IS NOT NULL");
  row.bind(1, organization_id);
  return row.step();
}

void mark_completed(Connection& db, const std::string& organization_id, TimePoint now) {
  db.prepare("INSERT OR REPLACE INTO onboarding_progress (organization_id, completed_at) VALUES (?, ?)")
      .bind_all(organization_id, iso_utc(now))
      .run();
}

}  // namespace ardoxa::onboarding
