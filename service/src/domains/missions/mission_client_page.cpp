/*
 * Supplies the client page with its missions section, a reason to refuse anonymisation and the
 * step that runs when it happens. Each query filters on both the organisation and the client of
 * the scope, so a client id alone never reaches another organisation's missions.
 */
#include "domains/missions/mission_client_page.h"

#include "domains/missions/mission_store.h"

namespace ardoxa::missions {

namespace {

long long count_of_client(Connection& db, const clients::ClientScope& scope) {
  auto row = db.prepare("SELECT COUNT(*) FROM missions WHERE organization_id = ? AND client_id = ?");
  row.bind_all(scope.organization_id, scope.client_id);
  return row.step() ? row.integer(0) : 0;
}

std::vector<clients::OverviewLine> lines_of_client(Connection& db, const clients::ClientScope& scope,
                                                   std::optional<int> limit) {
  auto rows = db.prepare(
      "SELECT id, title, status, scheduled_on FROM missions WHERE organization_id = ? AND client_id = ? "
      "ORDER BY created_at DESC, id LIMIT ?");
  // -1 stands for no limit, which lets one statement serve both the short and the full list.
  rows.bind_all(scope.organization_id, scope.client_id, limit ? static_cast<long long>(*limit) : -1LL);
  std::vector<clients::OverviewLine> lines;
  while (rows.step()) {
    lines.push_back(
        {.id = rows.text(0), .label = rows.text(1), .state = rows.text(2), .date = rows.optional_text(3)});
  }
  return lines;
}

// A returned code is the reason to refuse, and nothing means missions do not object. One matching
// row is enough, hence LIMIT 1.
std::optional<std::string> open_missions(Connection& db, const clients::ClientScope& scope) {
  auto row = db.prepare(
      "SELECT 1 FROM missions WHERE organization_id = ? AND client_id = ? "
      "AND status IN ('A_FAIRE', 'COMMENCEE') LIMIT 1");
  row.bind_all(scope.organization_id, scope.client_id);
  if (row.step()) return "MISSION_EN_COURS";
  return std::nullopt;
}

}  // namespace

clients::ClientPageSeam mission_client_page() {
  return {
      .section =
          clients::OverviewSection{.key = "MISSIONS", .count = count_of_client, .lines = lines_of_client},
      .anonymize_refusal = open_missions,
      .on_anonymize =
          [](Connection& db, const clients::ClientScope& scope, TimePoint now) {
            // Uses the connection it is handed, so the erasure belongs to whatever transaction the
            // caller has open on it.
            forget_client_contact(db, scope.organization_id, scope.client_id, now);
          },
  };
}

}  // namespace ardoxa::missions
