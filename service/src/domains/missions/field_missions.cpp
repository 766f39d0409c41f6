/*
 * Reads the missions one field worker may see and turns each row into JSON. Both public functions
 * build on the same SELECT, whose inner join on the assignees is what hides the missions of
 * others, and both pass their rows to record_of. The list keeps open missions only; the single
 * read accepts any status and adds the user's own reports.
 */
#include "domains/missions/field_missions.h"

#include "domains/missions/mission_wording.h"
#include "domains/missions/report_store.h"
#include "domains/session/accounts.h"

namespace ardoxa::missions {

namespace {

using nlohmann::json;

// The join's placeholder comes before the one in WHERE, so the user id is bound first and the
// organisation second. Callers append " AND ..." and bind their extra values after these two.
constexpr const char* kSelect =
    "SELECT m.id, m.title, m.status, m.scheduled_on, m.place, m.contact_name, m.contact_phone, m.steps, "
    "m.instructions, m.starts_at, m.duration_minutes, m.ends_on FROM missions m "
    "JOIN mission_assignees a ON a.mission_id = m.id AND a.user_id = ? WHERE m.organization_id = ?";

json text_or_null(const Statement& row, int column) {
  return row.is_null(column) ? json(nullptr) : json(row.text(column));
}

// Column numbers follow the order of kSelect, so a column added there belongs at the end. The
// steps are stored as JSON text, and parse throws if that text is not valid JSON.
json record_of(const Statement& row, const std::string& label) {
  return {
      {"id", row.text(0)},
      {"label", label},
      {"title", row.text(1)},
      {"status", row.text(2)},
      {"scheduledOn", text_or_null(row, 3)},
      {"place", text_or_null(row, 4)},
      {"contactName", text_or_null(row, 5)},
      {"contactPhone", text_or_null(row, 6)},
      {"steps", json::parse(row.text(7))},
      {"instructions", text_or_null(row, 8)},
      {"startsAt", text_or_null(row, 9)},
      {"durationMinutes", row.is_null(10) ? json(nullptr) : json(row.integer(10))},
      {"endsOn", text_or_null(row, 11)},
  };
}

// The pack's singular as the field views write it above a title: "Chantier".
std::string label_of(Connection& db, const std::string& organization_id) {
  const auto company = accounts::find_organization(db, organization_id);
  std::string word = mission_words(company ? company->trade_pack : std::nullopt).singular;
  // Works for an unaccented lower-case letter: 'c' is 99, and 99 - 97 + 65 = 67 is 'C'.
  if (!word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

}  // namespace

json field_missions(Connection& db, const std::string& organization_id, const std::string& user_id) {
  const std::string label = label_of(db, organization_id);
  auto rows = db.prepare(std::string(kSelect) +
                         " AND m.status IN ('A_FAIRE', 'COMMENCEE') ORDER BY m.scheduled_on, m.id");
  rows.bind_all(user_id, organization_id);
  json missions = json::array();
  while (rows.step()) missions.push_back(record_of(rows, label));
  return missions;
}

std::optional<json> field_mission(Connection& db, const std::string& organization_id,
                                  const std::string& user_id, const std::string& mission_id) {
  auto row = db.prepare(std::string(kSelect) + " AND m.id = ?");
  row.bind_all(user_id, organization_id, mission_id);
  // An unknown id, another organisation's mission and an unassigned one all end here, so the
  // caller cannot tell them apart.
  if (!row.step()) return std::nullopt;
  json mission = record_of(row, label_of(db, organization_id));
  json reports = json::array();
  for (const Report& report : reports_of(db, mission_id, user_id)) reports.push_back(report_json(report));
  mission["myReports"] = reports;
  return mission;
}

}  // namespace ardoxa::missions
