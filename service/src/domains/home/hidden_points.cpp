/*
 * Records which points of the day an organisation hid and until when, one row per family and
 * subject. hide() clears the organisation's ended rows, then writes the new ones; hidden_at()
 * filters by time itself, so rows not yet cleared do no harm. Times are compared as text, which
 * needs iso_utc() on both sides.
 */
#include "domains/home/hidden_points.h"

#include "clock/iso_time.h"

namespace ardoxa::home {

void hide(Connection& db, const std::string& organization_id, const std::string& family,
          const std::vector<std::string>& subjects, TimePoint until, TimePoint now) {
  // Points whose day is over are of no use any more.
  db.prepare("DELETE FROM home_hidden WHERE organization_id = ? AND hidden_until <= ?")
      .bind_all(organization_id, iso_utc(now))
      .run();
  for (const std::string& subject : subjects) {
    db.prepare(
          "INSERT INTO home_hidden (organization_id, family, subject, hidden_until) VALUES (?, ?, ?, ?) "
          "ON CONFLICT (organization_id, family, subject) DO UPDATE SET hidden_until = excluded.hidden_until")
        .bind_all(organization_id, family, subject, iso_utc(until))
        .run();
  }
}

std::vector<HiddenPoint> hidden_at(Connection& db, const std::string& organization_id, TimePoint now) {
  // A point is back at the exact moment of hidden_until: `>` here matches `<=` in the clean-up of
  // hide().
  auto rows = db.prepare(
      "SELECT family, subject FROM home_hidden WHERE organization_id = ? AND hidden_until > ? "
      "ORDER BY family, subject");
  rows.bind_all(organization_id, iso_utc(now));
  std::vector<HiddenPoint> points;
  while (rows.step()) points.push_back({rows.text(0), rows.text(1)});
  return points;
}

}  // namespace ardoxa::home
