/*
 * Stores the notices of files due for erasure in two tables, one row per notice and one per line,
 * and reads them back as nested JSON. The line rows refer to the notice by its id, so the notice
 * is inserted before its lines and deleted after them.
 */
#include "domains/home/conservation_notices.h"

#include "clock/iso_time.h"
#include "crypto/random.h"

namespace ardoxa::home {

using nlohmann::json;

std::string add_notice(Connection& db, const std::string& organization_id, const std::string& purge_on,
                       const std::vector<ConservationLine>& lines, TimePoint now) {
  const std::string id = new_uuid();
  db.prepare(
        "INSERT INTO conservation_notices (id, organization_id, purge_on, created_at) VALUES (?, ?, ?, ?)")
      .bind_all(id, organization_id, purge_on, iso_utc(now))
      .run();
  // Positions start at 1 and follow the order of `lines`, which notices_json() gives back.
  int position = 0;
  for (const ConservationLine& line : lines) {
    db.prepare(
          "INSERT INTO conservation_lines (notice_id, position, kind, ref_id, label, item_count) "
          "VALUES (?, ?, ?, ?, ?, ?)")
        .bind_all(id, ++position, line.kind, line.id, line.label, line.count)
        .run();
  }
  return id;
}

void remove_notice(Connection& db, const std::string& organization_id, const std::string& id) {
  // conservation_lines has no organisation column, so the subquery checks the owner: the id of
  // another organisation's notice deletes nothing.
  db.prepare(
        "DELETE FROM conservation_lines WHERE notice_id IN "
        "(SELECT id FROM conservation_notices WHERE id = ? AND organization_id = ?)")
      .bind_all(id, organization_id)
      .run();
  db.prepare("DELETE FROM conservation_notices WHERE id = ? AND organization_id = ?")
      .bind_all(id, organization_id)
      .run();
}

json notices_json(Connection& db, const std::string& organization_id) {
  // The left join keeps a notice without lines: it comes as one row whose line columns are null.
  auto rows = db.prepare(
      "SELECT n.id, n.purge_on, l.kind, l.ref_id, l.label, l.item_count FROM conservation_notices n "
      "LEFT JOIN conservation_lines l ON l.notice_id = n.id "
      "WHERE n.organization_id = ? ORDER BY n.purge_on, n.id, l.position");
  rows.bind(1, organization_id);
  json notices = json::array();
  while (rows.step()) {
    // A new id opens a new notice. This needs the rows of a notice side by side, hence n.id in the
    // sort: two notices may share a purge date.
    if (notices.empty() || notices.back()["id"] != rows.text(0)) {
      notices.push_back({{"id", rows.text(0)}, {"purgeOn", rows.text(1)}, {"lines", json::array()}});
    }
    if (rows.is_null(2)) continue;
    notices.back()["lines"].push_back({{"kind", rows.text(2)},
                                       {"id", rows.text(3)},
                                       {"label", rows.text(4)},
                                       {"count", rows.is_null(5) ? json(nullptr) : json(rows.integer(5))}});
  }
  return notices;
}

}  // namespace ardoxa::home
