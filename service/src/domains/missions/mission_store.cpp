/*
 * Reads and writes mission rows with their field workers, and keeps the search index and the delay
 * notice in step with them. `create` and `update` check the links, derive the start instant, write
 * the row, replace the field workers and index the result. `update` and `change_status` work from
 * a mission the caller has already read, and their SQL repeats the condition on the status so that
 * a stale copy ends in a conflict. No function opens a transaction: the caller must wrap each
 * change in one, or the row, the field workers and the index could part.
 */
#include "domains/missions/mission_store.h"

#include <map>
#include <set>

#include "ardoxa/rules/validation/simple_fields.h"
#include "clock/iso_time.h"
#include "clock/local_time.h"
#include "crypto/random.h"
#include "domains/clients/client_store.h"
#include "domains/missions/delay_notice.h"
#include "domains/missions/mission_index.h"
#include "domains/missions/quote_links.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa::missions {

namespace {

using nlohmann::json;

// The order is a contract: `read_mission` reads these columns by position, 0 for `id` to 20 for
// `to_review`, and the INSERT in `create` lists its values in the same order. Add a column at the
// end and change all three together.
constexpr const char* kColumns =
    "id, organization_id, title, status, client_id, quote_id, place, contact_name, contact_phone, "
    "scheduled_on, steps, instructions, start_time, duration_minutes, ends_on, starts_at, started_at, "
    "closed_at, created_at, updated_at, to_review";

// Each status needs a row here, even one that leads nowhere, because `is_status` takes the keys as
// the list of known statuses. No status leads to itself, so asking for the current one again is a
// conflict.
const std::map<std::string, std::set<std::string>>& transitions() {
  static const std::map<std::string, std::set<std::string>> table = {
      {kToDo, {kStarted, kFinished, kCancelled}},
      {kStarted, {kFinished, kCancelled}},
      {kFinished, {kStarted}},
      {kCancelled, {kStarted, kToDo}},
  };
  return table;
}

// Keeps an absent number apart from a stored 0.
std::optional<long long> optional_integer(Statement& row, int column) {
  if (row.is_null(column)) return std::nullopt;
  return row.integer(column);
}

std::vector<std::string> assignee_ids(Connection& db, const std::string& mission_id) {
  auto rows = db.prepare("SELECT user_id FROM mission_assignees WHERE mission_id = ? ORDER BY position");
  rows.bind(1, mission_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.text(0));
  return ids;
}

// The row must come from a SELECT of `kColumns`. The field workers live in another table, so each
// mission read costs one more query.
Mission read_mission(Connection& db, Statement& row) {
  Mission mission;
  mission.id = row.text(0);
  mission.organization_id = row.text(1);
  mission.title = row.text(2);
  mission.status = row.text(3);
  mission.client_id = row.optional_text(4);
  mission.quote_id = row.optional_text(5);
  mission.place = row.optional_text(6);
  mission.contact_name = row.optional_text(7);
  mission.contact_phone = row.optional_text(8);
  mission.scheduled_on = row.optional_text(9);
  // `steps` is stored as the text of a JSON array of strings; text of another shape makes the
  // parse or the conversion throw.
  mission.steps = json::parse(row.text(10)).get<std::vector<std::string>>();
  mission.instructions = row.optional_text(11);
  mission.start_time = row.optional_text(12);
  mission.duration_minutes = optional_integer(row, 13);
  mission.ends_on = row.optional_text(14);
  mission.starts_at = row.optional_text(15);
  mission.started_at = row.optional_text(16);
  mission.closed_at = row.optional_text(17);
  mission.created_at = row.text(18);
  mission.updated_at = row.text(19);
  mission.to_review = row.integer(20) != 0;
  mission.assignees = assignee_ids(db, mission.id);
  return mission;
}

// The client and the quote must be the organisation's and not anonymised;
// the field workers, active field users of it.
void check_links(Connection& db, const std::string& organization_id, const MissionInput& input) {
  // An absent link passes. `update` runs these checks on unchanged links too, so a mission whose
  // client has since been anonymised can only be saved with that client removed or replaced.
  if (input.client_id) {
    const auto client = clients::find(db, organization_id, *input.client_id);
    if (!client || client->anonymized()) throw refused("LIEN_INVALIDE");
  }
  if (input.quote_id && !linkable_quote(db, organization_id, *input.quote_id)) throw refused("LIEN_INVALIDE");
  // A user of another organisation gets the same refusal as an unknown one, so the answer does not
  // reveal that the account exists.
  for (const std::string& user_id : input.assignees) {
    const auto user = accounts::find_user(db, user_id);
    if (!user || user->organization_id != organization_id || user->role != "FIELD" || !user->active()) {
      throw refused("SALARIE_INVALIDE");
    }
  }
}

// The planned hour as an instant in the organisation's zone; none without one.
std::optional<std::string> start_instant(const MissionInput& input, const std::string& time_zone) {
  if (!input.scheduled_on || !input.start_time) return std::nullopt;
  // Minutes since midnight: "08:30" gives 510, which in Europe/Paris in summer becomes 06:30 UTC.
  const auto minutes = rules::ClockMinutes(*input.start_time);
  const auto at = local_instant(*input.scheduled_on, minutes.value_or(0), time_zone);
  if (!at) return std::nullopt;
  return iso_utc(*at);
}

// Replaces the whole list, so an empty one leaves the mission without field workers. Positions
// start at 1 and keep the order of `users`, which reads sort by. The table's key is the mission
// and the user, so the same user twice in the list breaks it.
void write_assignees(Connection& db, const std::string& mission_id, const std::vector<std::string>& users) {
  db.prepare("DELETE FROM mission_assignees WHERE mission_id = ?").bind(1, mission_id).run();
  int position = 0;
  for (const std::string& user_id : users) {
    db.prepare("INSERT INTO mission_assignees (mission_id, user_id, position) VALUES (?, ?, ?)")
        .bind_all(mission_id, user_id, ++position)
        .run();
  }
}

// A change the client could be told about in a delay notice: its day, its
// hour, its client or what it is.
bool notice_changes(const Mission& before, const MissionInput& after) {
  // Place, contact, steps, instructions, duration and field workers are not compared: changing
  // only those leaves a pending notice alone.
  return before.scheduled_on != after.scheduled_on || before.ends_on != after.ends_on ||
         before.start_time != after.start_time || before.client_id != after.client_id ||
         before.title != after.title;
}

json nullable(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

}  // namespace

bool is_status(const std::string& status) { return transitions().contains(status); }

// An unknown `from` allows nothing rather than failing.
bool transition_allowed(const std::string& from, const std::string& to) {
  const auto found = transitions().find(from);
  return found != transitions().end() && found->second.contains(to);
}

// The organisation is part of the condition, so a foreign id gives the same empty result as one
// that does not exist.
std::optional<Mission> find(Connection& db, const std::string& organization_id, const std::string& id) {
  auto row =
      db.prepare(std::string("SELECT ") + kColumns + " FROM missions WHERE id = ? AND organization_id = ?");
  row.bind_all(id, organization_id);
  if (!row.step()) return std::nullopt;
  return read_mission(db, row);
}

Mission require(Connection& db, const std::string& organization_id, const std::string& id) {
  auto mission = find(db, organization_id, id);
  if (!mission) throw not_found();
  return *mission;
}

Mission create(Connection& db, const std::string& organization_id, const MissionInput& input,
               const std::string& time_zone, TimePoint now) {
  check_links(db, organization_id, input);
  Mission mission;
  // Copies only the part inherited from `MissionInput`; the identity, status and instants of
  // `Mission` are set one by one below.
  static_cast<MissionInput&>(mission) = input;
  mission.id = new_uuid();
  mission.organization_id = organization_id;
  mission.status = kToDo;
  mission.starts_at = start_instant(input, time_zone);
  mission.created_at = mission.updated_at = iso_utc(now);
  // The fixed values stand for `started_at`, `closed_at` and `to_review`: a new mission has not
  // started, is not closed and has no report waiting. The other 18 of the 21 columns are bound in
  // order.
  db.prepare(std::string("INSERT INTO missions (") + kColumns +
             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, ?, ?, 0)")
      .bind_all(mission.id, organization_id, mission.title, mission.status, mission.client_id,
                mission.quote_id, mission.place, mission.contact_name, mission.contact_phone,
                mission.scheduled_on, json(mission.steps).dump(), mission.instructions, mission.start_time,
                mission.duration_minutes, mission.ends_on, mission.starts_at, mission.created_at,
                mission.updated_at)
      .run();
  write_assignees(db, mission.id, mission.assignees);
  index_mission(db, mission);
  return mission;
}

Mission update(Connection& db, const Mission& mission, const MissionInput& input,
               const std::string& time_zone, TimePoint now) {
  // Judges the copy the caller read; the status condition in the UPDATE below judges the row as it
  // is now.
  if (!mission.open()) throw conflict("FERMEE");
  check_links(db, mission.organization_id, input);
  Mission changed = mission;
  static_cast<MissionInput&>(changed) = input;
  // Always derived again from the new input, so removing the day or the hour also clears the
  // instant.
  changed.starts_at = start_instant(input, time_zone);
  changed.updated_at = iso_utc(now);
  db.prepare(
        "UPDATE missions SET title = ?, client_id = ?, quote_id = ?, place = ?, contact_name = ?, "
        "contact_phone = ?, scheduled_on = ?, steps = ?, instructions = ?, start_time = ?, "
        "duration_minutes = ?, ends_on = ?, starts_at = ?, updated_at = ? "
        "WHERE id = ? AND status IN ('A_FAIRE', 'COMMENCEE')")
      .bind_all(changed.title, changed.client_id, changed.quote_id, changed.place, changed.contact_name,
                changed.contact_phone, changed.scheduled_on, json(changed.steps).dump(), changed.instructions,
                changed.start_time, changed.duration_minutes, changed.ends_on, changed.starts_at,
                changed.updated_at, mission.id)
      .run();
  // No row changed means the mission was closed or removed since it was read. This must directly
  // follow the UPDATE, before another statement changes the count, and it stops the field workers
  // and the index from being touched.
  if (db.changes() != 1) throw conflict("FERMEE");
  write_assignees(db, mission.id, changed.assignees);
  // Needs the mission as it was before the change; comparing `changed` with the input would never
  // show a difference.
  if (notice_changes(mission, input)) withdraw_delay_notice(db, mission, now);
  index_mission(db, changed);
  return changed;
}

Mission change_status(Connection& db, const Mission& mission, const std::string& to, TimePoint now) {
  if (!is_status(to)) throw refused("STATUT_INVALIDE");
  if (!transition_allowed(mission.status, to)) throw conflict("TRANSITION_INTERDITE");
  Mission changed = mission;
  const std::string at = iso_utc(now);
  changed.status = to;
  // Kept through a reopening: started at 08:00, finished, then started again at 14:00, the mission
  // still shows 08:00. Going straight from A_FAIRE to TERMINEE leaves it empty.
  if (to == kStarted && !changed.started_at) changed.started_at = at;
  if (to == kFinished || to == kCancelled)
    changed.closed_at = at;
  else
    changed.closed_at.reset();
  changed.updated_at = at;
  // The row must still have the status the transition was checked against. If two requests read
  // COMMENCEE and one finishes the mission, the other changes no row and gets the conflict below.
  db.prepare(
        "UPDATE missions SET status = ?, started_at = ?, closed_at = ?, updated_at = ? "
        "WHERE id = ? AND status = ?")
      .bind_all(changed.status, changed.started_at, changed.closed_at, changed.updated_at, mission.id,
                mission.status)
      .run();
  if (db.changes() != 1) throw conflict("TRANSITION_INTERDITE");
  // A finished or cancelled mission has no delay left to announce; starting or reopening one
  // leaves the notice as it is.
  if (!changed.open()) withdraw_delay_notice(db, mission, now);
  index_mission(db, changed);
  return changed;
}

void forget_client_contact(Connection& db, const std::string& organization_id, const std::string& client_id,
                           TimePoint now) {
  // Takes the client's missions whatever their status, closed ones included.
  auto ids = db.prepare("SELECT id FROM missions WHERE organization_id = ? AND client_id = ?");
  ids.bind_all(organization_id, client_id);
  std::vector<std::string> missions;
  while (ids.step()) missions.push_back(ids.text(0));
  db.prepare(
        "UPDATE missions SET place = NULL, contact_name = NULL, contact_phone = NULL, updated_at = ? "
        "WHERE organization_id = ? AND client_id = ?")
      .bind_all(iso_utc(now), organization_id, client_id)
      .run();
  // Must come after the UPDATE: each mission is read again so that the index entry is rebuilt from
  // the erased row and no longer holds the old contact.
  for (const std::string& id : missions) index_mission(db, require(db, organization_id, id));
}

void mark_reviewed(Connection& db, const std::string& mission_id) {
  // Touches neither `updated_at` nor the index: reading reports is not a change of the mission.
  db.prepare("UPDATE missions SET to_review = 0 WHERE id = ?").bind(1, mission_id).run();
}

bool is_assigned(Connection& db, const std::string& mission_id, const std::string& user_id) {
  auto row = db.prepare("SELECT 1 FROM mission_assignees WHERE mission_id = ? AND user_id = ?");
  row.bind_all(mission_id, user_id);
  return row.step();
}

// Names and counts are looked up at each call, not stored with the mission, so a renamed client or
// user shows at once. That makes up to four queries or lookups per mission, too many for a long
// list.
json mission_json(Connection& db, const Mission& mission) {
  std::optional<std::string> client_name;
  if (mission.client_id) {
    if (const auto client = clients::find(db, mission.organization_id, *mission.client_id))
      client_name = client->name;
  }
  std::optional<std::string> quote_number;
  if (mission.quote_id) {
    // When the quote is no longer linkable, `quoteNumber` is null while `quoteId` is still given.
    if (const auto quote = linkable_quote(db, mission.organization_id, *mission.quote_id))
      quote_number = quote->number;
  }
  auto names = db.prepare(
      "SELECT a.user_id, u.display_name FROM mission_assignees a JOIN users u ON u.id = a.user_id "
      "WHERE a.mission_id = ? ORDER BY a.position");
  names.bind(1, mission.id);
  json assignees = json::array();
  while (names.step()) assignees.push_back({{"id", names.text(0)}, {"name", names.text(1)}});
  auto reports = db.prepare("SELECT COUNT(*) FROM mission_reports WHERE mission_id = ?");
  reports.bind(1, mission.id);
  const long long report_count = reports.step() ? reports.integer(0) : 0;
  return {
      {"id", mission.id},
      {"title", mission.title},
      {"status", mission.status},
      {"clientId", nullable(mission.client_id)},
      {"clientName", nullable(client_name)},
      {"quoteId", nullable(mission.quote_id)},
      {"quoteNumber", nullable(quote_number)},
      {"place", nullable(mission.place)},
      {"contactName", nullable(mission.contact_name)},
      {"contactPhone", nullable(mission.contact_phone)},
      {"scheduledOn", nullable(mission.scheduled_on)},
      {"startsAt", nullable(mission.starts_at)},
      {"startTime", nullable(mission.start_time)},
      {"durationMinutes", mission.duration_minutes ? json(*mission.duration_minutes) : json(nullptr)},
      {"endsOn", nullable(mission.ends_on)},
      {"steps", mission.steps},
      {"instructions", nullable(mission.instructions)},
      {"startedAt", nullable(mission.started_at)},
      {"closedAt", nullable(mission.closed_at)},
      {"createdAt", mission.created_at},
      {"updatedAt", mission.updated_at},
      {"assignees", assignees},
      {"reportCount", report_count},
      {"toReview", mission.to_review},
  };
}

}  // namespace ardoxa::missions
