/*
 * Lists an organisation's open or closed missions with their client, quote, assignees and number
 * of reports. Two queries do the work whatever the number of missions: the first groups the
 * assignees by mission id in a map, the second reads the missions and picks each one's group from
 * it. Both must select the same statuses for a given `open`, or missions would appear without
 * their assignees.
 */
#include "domains/missions/mission_list.h"

#include <map>

namespace ardoxa::missions {

namespace {

using nlohmann::json;

// An absent value is sent as an explicit null, so every mission in the list carries the same keys.
json text_or_null(const Statement& row, int column) {
  return row.is_null(column) ? json(nullptr) : json(row.text(column));
}

json integer_or_null(const Statement& row, int column) {
  return row.is_null(column) ? json(nullptr) : json(row.integer(column));
}

// IS NULL is 0 for a present value and 1 for a missing one, so dated missions come before undated
// ones and, within a day, timed ones before those without an hour. Title and id then settle ties,
// which keeps the order stable between calls.
constexpr const char* kOpenOrder =
    " AND m.status IN ('A_FAIRE', 'COMMENCEE') "
    "ORDER BY m.scheduled_on IS NULL, m.scheduled_on, m.start_time IS NULL, m.start_time, m.title, m.id";
// Latest closed first; the id decides between missions closed at the same instant.
constexpr const char* kClosedOrder =
    " AND m.status IN ('TERMINEE', 'ANNULEE') ORDER BY m.closed_at DESC, m.id";

}  // namespace

json list_missions(Connection& db, const std::string& organization_id, bool open) {
  // The field workers of every listed mission, in one read.
  std::map<std::string, json> assignees;
  // The assignees' status list repeats the one in kOpenOrder or kClosedOrder, so a status added to
  // one belongs in the other. Sorting by position keeps each mission's workers in their stored
  // order.
  auto names = db.prepare(
      std::string("SELECT a.mission_id, a.user_id, u.display_name FROM mission_assignees a "
                  "JOIN missions m ON m.id = a.mission_id JOIN users u ON u.id = a.user_id "
                  "WHERE m.organization_id = ? AND m.status IN ") +
      (open ? "('A_FAIRE', 'COMMENCEE')" : "('TERMINEE', 'ANNULEE')") + " ORDER BY a.mission_id, a.position");
  names.bind(1, organization_id);
  while (names.step()) {
    json& list = assignees[names.text(0)];
    // The map creates a null value on first access to a mission; it becomes an array here before
    // the first worker is added.
    if (list.is_null()) list = json::array();
    list.push_back({{"id", names.text(1)}, {"name", names.text(2)}});
  }

  // Left joins keep a mission that has no client or quote, with nulls in those columns. Repeating
  // the organisation in each join stops a name or number from another organisation from showing.
  // The quote number is selected last, as column 22, though it is written beside the quote id.
  auto rows = db.prepare(
      std::string(
          "SELECT m.id, m.title, m.status, m.client_id, c.name, m.quote_id, m.place, m.contact_name, "
          "m.contact_phone, m.scheduled_on, m.starts_at, m.start_time, m.duration_minutes, m.ends_on, "
          "m.steps, m.instructions, m.started_at, m.closed_at, m.created_at, m.updated_at, "
          "(SELECT COUNT(*) FROM mission_reports r WHERE r.mission_id = m.id), m.to_review, q.number "
          "FROM missions m LEFT JOIN clients c ON c.id = m.client_id AND c.organization_id = "
          "m.organization_id "
          "LEFT JOIN quotes q ON q.id = m.quote_id AND q.organization_id = m.organization_id "
          "WHERE m.organization_id = ?") +
      (open ? kOpenOrder : kClosedOrder));
  rows.bind(1, organization_id);
  json missions = json::array();
  while (rows.step()) {
    const std::string id = rows.text(0);
    // Searched with find and not with [], so a mission without assignees adds nothing to the map
    // and gets an empty array below.
    const auto found = assignees.find(id);
    missions.push_back({
        {"id", id},
        {"title", rows.text(1)},
        {"status", rows.text(2)},
        {"clientId", text_or_null(rows, 3)},
        {"clientName", text_or_null(rows, 4)},
        {"quoteId", text_or_null(rows, 5)},
        {"quoteNumber", text_or_null(rows, 22)},
        {"place", text_or_null(rows, 6)},
        {"contactName", text_or_null(rows, 7)},
        {"contactPhone", text_or_null(rows, 8)},
        {"scheduledOn", text_or_null(rows, 9)},
        {"startsAt", text_or_null(rows, 10)},
        {"startTime", text_or_null(rows, 11)},
        {"durationMinutes", integer_or_null(rows, 12)},
        {"endsOn", text_or_null(rows, 13)},
        {"steps", json::parse(rows.text(14))},
        {"instructions", text_or_null(rows, 15)},
        {"startedAt", text_or_null(rows, 16)},
        {"closedAt", text_or_null(rows, 17)},
        {"createdAt", rows.text(18)},
        {"updatedAt", rows.text(19)},
        {"assignees", found == assignees.end() ? json::array() : found->second},
        {"reportCount", rows.integer(20)},
        {"toReview", rows.integer(21) != 0},
    });
  }
  return missions;
}

}  // namespace ardoxa::missions
