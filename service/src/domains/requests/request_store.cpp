/*
 * Maps Request values to rows of the requests table and back, through prepared statements on the
 * caller's connection. The reads that return whole requests share one column list and one row
 * reader, and insert binds its values in that same order, so the three change together. Structured
 * members travel as JSON text. Except for the due readings, which span organisations, the queries
 * and deletions are tied to one organisation's rows. Nothing here opens a transaction, so a caller
 * whose changes must stand or fall together holds one itself.
 */
#include "domains/requests/request_store.h"

#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

// The position of each name is the index read_request reads, 0 for id up to 22 for updated_at, and
// the place of its value in insert. A column added in the middle shifts every index after it.
constexpr const char* kColumns =
    "id, organization_id, source, received_at, status, reading_state, reading_step_at, light, summary, "
    "wanted, form_items, wished, detail, contact_name, contact_email, contact_phone, contact_address, "
    "contact_confirmed, attachments_count, client_id, quote_id, created_at, updated_at";

// The statement must stand on a row, that is, its last step returned true.
Request read_request(const Statement& row) {
  Request request;
  request.id = row.text(0);
  request.organization_id = row.text(1);
  request.source = row.text(2);
  request.received_at = row.text(3);
  request.status = row.text(4);
  request.reading_state = row.text(5);
  request.reading_step_at = row.optional_text(6);
  request.light = row.optional_text(7);
  request.summary = row.text(8);
  request.wanted = row.text(9);
  // These two columns are NOT NULL and must hold valid JSON: json::parse throws on malformed text,
  // which ends the whole read, lists included.
  request.form_items = form_items_of(json::parse(row.text(10)));
  request.wished = wished_of(json::parse(row.text(11)));
  if (const auto detail = row.optional_text(12)) request.detail = json::parse(*detail);
  request.contact = {row.optional_text(13), row.optional_text(14), row.optional_text(15),
                     row.optional_text(16)};
  request.contact_confirmed = row.integer(17) != 0;
  request.attachments_count = row.integer(18);
  request.client_id = row.optional_text(19);
  request.quote_id = row.optional_text(20);
  request.created_at = row.text(21);
  request.updated_at = row.text(22);
  return request;
}

std::vector<Request> read_all(Statement& rows) {
  std::vector<Request> requests;
  while (rows.step()) requests.push_back(read_request(rows));
  return requests;
}

// Keeps "no detail" apart from a stored JSON value: without a detail the result is nullopt, which
// read_request meets again as an absent column 12.
std::optional<std::string> detail_text(const Request& request) {
  if (!request.detail) return std::nullopt;
  return request.detail->dump();
}

}  // namespace

// The id is the table's primary key, so the database refuses a second insert of the same request.
// Members and placeholders pair up by position only.
void insert(Connection& db, const Request& request) {
  db.prepare(std::string("INSERT INTO requests (") + kColumns +
             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(request.id, request.organization_id, request.source, request.received_at, request.status,
                request.reading_state, request.reading_step_at, request.light, request.summary,
                request.wanted, form_items_json(request.form_items, true).dump(),
                wished_json(request.wished).dump(), detail_text(request), request.contact.name,
                request.contact.email, request.contact.phone, request.contact.address,
                request.contact_confirmed, request.attachments_count, request.client_id, request.quote_id,
                request.created_at, request.updated_at)
      .run();
}

// Leaves source, received_at, wanted, form_items, attachments_count and created_at as insert wrote
// them: a change to those members in memory is not stored. When id and organisation match no row,
// the UPDATE changes nothing.
void save(Connection& db, const Request& request) {
  db.prepare(
        "UPDATE requests SET status = ?, reading_state = ?, reading_step_at = ?, light = ?, summary = ?, "
        "wished = ?, detail = ?, contact_name = ?, contact_email = ?, contact_phone = ?, contact_address = "
        "?, "
        "contact_confirmed = ?, client_id = ?, quote_id = ?, updated_at = ? WHERE id = ? AND organization_id "
        "= ?")
      .bind_all(request.status, request.reading_state, request.reading_step_at, request.light,
                request.summary, wished_json(request.wished).dump(), detail_text(request),
                request.contact.name, request.contact.email, request.contact.phone, request.contact.address,
                request.contact_confirmed, request.client_id, request.quote_id, request.updated_at,
                request.id, request.organization_id)
      .run();
}

// An id that belongs to another organisation gives nullopt, just like an id that does not exist,
// so callers cannot tell the two apart.
std::optional<Request> find(Connection& db, const std::string& organization_id, const std::string& id) {
  auto row =
      db.prepare(std::string("SELECT ") + kColumns + " FROM requests WHERE id = ? AND organization_id = ?");
  row.bind_all(id, organization_id);
  if (!row.step()) return std::nullopt;
  return read_request(row);
}

Request require(Connection& db, const std::string& organization_id, const std::string& id) {
  auto request = find(db, organization_id, id);
  if (!request) throw not_found();
  return std::move(*request);
}

// The comparison with 'IGNOREE' yields 0 or 1 and is matched against the flag: a 'TRAITEE' row
// yields 0 and is listed when ignored is false. The id settles ties between equal arrival times,
// which keeps the order stable.
std::vector<Request> list_requests(Connection& db, const std::string& organization_id, bool ignored) {
  auto rows = db.prepare(std::string("SELECT ") + kColumns +
                         " FROM requests WHERE organization_id = ? AND (status = 'IGNOREE') = ? "
                         "ORDER BY received_at DESC, id DESC");
  rows.bind_all(organization_id, ignored);
  return read_all(rows);
}

// Uses the same conditions as new_ids, so a change to one belongs in the other, or the count and
// the list disagree. COUNT always gives one row, hence the unchecked step.
long long count_new(Connection& db, const std::string& organization_id) {
  auto row = db.prepare(
      "SELECT COUNT(*) FROM requests WHERE organization_id = ? AND status = 'NOUVELLE' "
      "AND reading_state <> 'INDESIRABLE'");
  row.bind(1, organization_id);
  row.step();
  return row.integer(0);
}

std::vector<std::string> new_ids(Connection& db, const std::string& organization_id) {
  auto rows = db.prepare(
      "SELECT id FROM requests WHERE organization_id = ? AND status = 'NOUVELLE' "
      "AND reading_state <> 'INDESIRABLE' ORDER BY received_at DESC, id DESC");
  rows.bind(1, organization_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.text(0));
  return ids;
}

// Instants are compared as text, which follows time order only while reading_step_at is stored in
// the format iso_utc gives. A null reading_step_at never satisfies the comparison, so such a
// request is not returned. The longest overdue comes first.
std::vector<Request> readings_due(Connection& db, TimePoint now) {
  auto rows =
      db.prepare(std::string("SELECT ") + kColumns +
                 " FROM requests WHERE reading_state IN ('A_LIRE', 'EN_COURS') AND reading_step_at <= ? "
                 "ORDER BY reading_step_at, id");
  rows.bind(1, iso_utc(now));
  return read_all(rows);
}

// Replies go first because they are found through their requests: with the requests already
// deleted the subquery would be empty and the replies would stay, as request_replies has no
// foreign key to remove them.
void erase_of_client(Connection& db, const std::string& organization_id, const std::string& client_id) {
  db.prepare(
        "DELETE FROM request_replies WHERE request_id IN "
        "(SELECT id FROM requests WHERE organization_id = ? AND client_id = ?)")
      .bind_all(organization_id, client_id)
      .run();
  db.prepare("DELETE FROM requests WHERE organization_id = ? AND client_id = ?")
      .bind_all(organization_id, client_id)
      .run();
}

}  // namespace ardoxa::requests
