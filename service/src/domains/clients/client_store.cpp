/*
 * Reads and writes client rows and mirrors each change into the search index over the same
 * connection. Reads share one column list and one row reader, and they filter on the organisation
 * in the SQL itself. Changes to an existing client take a `Client` the caller has already loaded:
 * they refuse it if anonymised, update the row, then index a copy that carries the new state. The
 * refusal looks at that object and not at the table, so callers should load it in the same write.
 */
#include "domains/clients/client_store.h"

#include "ardoxa/rules/validation/simple_fields.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/search/search_index.h"
#include "http/api_error.h"

namespace ardoxa::clients {

namespace {

// The order is a contract with `read_client`, which reads by position from 0 (id) to 13
// (anonymized_at). A column added in the middle shifts the positions after it.
constexpr const char* kColumns =
    "id, organization_id, name, email, phone, address_line1, address_line2, postal_code, city, kind, siren,"
    " country, archived, anonymized_at";

// Expects a row selected with `kColumns` on which `step` has just returned true.
Client read_client(const Statement& row) {
  Client client;
  client.id = row.text(0);
  client.organization_id = row.text(1);
  client.name = row.text(2);
  client.email = row.optional_text(3);
  client.phone = row.optional_text(4);
  client.address_line1 = row.optional_text(5);
  client.address_line2 = row.optional_text(6);
  client.postal_code = row.optional_text(7);
  client.city = row.optional_text(8);
  client.kind = row.optional_text(9);
  client.siren = row.optional_text(10);
  client.country = row.text(11);
  client.archived = row.integer(12) != 0;
  client.anonymized_at = row.optional_text(13);
  return client;
}

// The client as the search finds it: by the words of its name, with its
// town (or else its e-mail address) as the detail.
void index_client(Connection& db, const Client& client) {
  if (client.anonymized()) {
    search_index::remove(db, "CLIENTS", client.id);
    return;
  }
  // With the city "Lyon" the detail is "Lyon"; without a city it is the e-mail address, and with
  // neither it stays empty.
  search_index::put(db, {.organization_id = client.organization_id,
                         .group = "CLIENTS",
                         .record_id = client.id,
                         .label = client.name,
                         .detail = client.city ? client.city : client.email,
                         .client_id = client.id,
                         .archived = client.archived,
                         .words = client.name});
}

void refuse_if_anonymized(const Client& client) {
  if (client.anonymized()) throw conflict("CLIENT_ANONYMISE");
}

}  // namespace

// Both conditions sit in one query, so another organisation's identifier gives the same empty
// result as an unknown one.
std::optional<Client> find(Connection& db, const std::string& organization_id, const std::string& id) {
  auto row =
      db.prepare(std::string("SELECT ") + kColumns + " FROM clients WHERE id = ? AND organization_id = ?");
  row.bind_all(id, organization_id);
  if (!row.step()) return std::nullopt;
  return read_client(row);
}

// Several clients may share an address. Sorting on `archived` puts 0 before 1, then the oldest
// wins, and the identifier settles equal creation times, so the same rows give the same client.
// The comparison uses the text as given, hence the lower case expected of callers.
std::optional<Client> find_by_email(Connection& db, const std::string& organization_id,
                                    const std::string& email) {
  auto row = db.prepare(std::string("SELECT ") + kColumns +
                        " FROM clients WHERE organization_id = ? AND email = ? AND anonymized_at IS NULL "
                        "ORDER BY archived, created_at, id LIMIT 1");
  row.bind_all(organization_id, email);
  if (!row.step()) return std::nullopt;
  return read_client(row);
}

Client require(Connection& db, const std::string& organization_id, const std::string& id) {
  auto client = find(db, organization_id, id);
  if (!client) throw ApiError(404, "CLIENT_INTROUVABLE");
  return *client;
}

std::vector<Client> list(Connection& db, const std::string& organization_id, bool archived) {
  auto rows = db.prepare(std::string("SELECT ") + kColumns +
                         " FROM clients WHERE organization_id = ? AND archived = ?");
  rows.bind_all(organization_id, archived);
  std::vector<Client> clients;
  while (rows.step()) clients.push_back(read_client(rows));
  return clients;
}

// Builds the returned client in memory without reading the row back. Its defaults, not archived
// and not anonymised, have to match the 0 and NULL written in the INSERT.
Client create(Connection& db, const std::string& organization_id, const ClientInput& input, TimePoint now) {
  Client client;
  // Assigns the input part alone; the identifier and the organisation are filled in separately.
  static_cast<ClientInput&>(client) = input;
  client.id = new_uuid();
  client.organization_id = organization_id;
  const std::string at = iso_utc(now);
  db.prepare(
        "INSERT INTO clients (id, organization_id, name, email, phone, address_line1, address_line2,"
        " postal_code, city, kind, siren, country, archived, anonymized_at, created_at, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, NULL, ?, ?)")
      .bind_all(client.id, organization_id, input.name, input.email, input.phone, input.address_line1,
                input.address_line2, input.postal_code, input.city, input.kind, input.siren, input.country,
                at, at)
      .run();
  index_client(db, client);
  return client;
}

Client update(Connection& db, const Client& client, const ClientInput& input, TimePoint now) {
  refuse_if_anonymized(client);
  // Starting from a copy keeps the identifier, the organisation and the archived flag, so editing
  // an archived client leaves it archived in the search index too.
  Client saved = client;
  static_cast<ClientInput&>(saved) = input;
  db.prepare(
        "UPDATE clients SET name = ?, email = ?, phone = ?, address_line1 = ?, address_line2 = ?,"
        " postal_code = ?, city = ?, kind = ?, siren = ?, country = ?, updated_at = ?"
        " WHERE id = ? AND organization_id = ?")
      .bind_all(input.name, input.email, input.phone, input.address_line1, input.address_line2,
                input.postal_code, input.city, input.kind, input.siren, input.country, iso_utc(now),
                client.id, client.organization_id)
      .run();
  index_client(db, saved);
  return saved;
}

void set_archived(Connection& db, const Client& client, bool archived, TimePoint now) {
  refuse_if_anonymized(client);
  // Returns before the UPDATE, so a repeated request does not move `updated_at`.
  if (client.archived == archived) return;
  db.prepare("UPDATE clients SET archived = ?, updated_at = ? WHERE id = ? AND organization_id = ?")
      .bind_all(archived, iso_utc(now), client.id, client.organization_id)
      .run();
  Client saved = client;
  saved.archived = archived;
  index_client(db, saved);
}

// `client` must still hold the former name, which is needed at the end. The kind and the country
// are kept. `archived` and `anonymized_at` change in one statement because the table's CHECK
// rejects an anonymised row that is not archived.
void anonymize(Connection& db, const Client& client, TimePoint now) {
  refuse_if_anonymized(client);
  const std::string at = iso_utc(now);
  db.prepare(
        "UPDATE clients SET name = ?, email = NULL, phone = NULL, address_line1 = NULL,"
        " address_line2 = NULL, postal_code = NULL, city = NULL, siren = NULL, archived = 1,"
        " anonymized_at = ?, updated_at = ? WHERE id = ? AND organization_id = ?")
      .bind_all(kAnonymizedName, at, at, client.id, client.organization_id)
      .run();
  Client saved = client;
  // Setting the date is enough to make `index_client` take its removal branch, which uses only the
  // identifier; the old name left in this copy is not indexed.
  saved.anonymized_at = at;
  index_client(db, saved);
  // Passes the former name next to the neutral one. Removing the client's own entry does not cover
  // this step, which deals with the name elsewhere in the index.
  search_index::forget_client_name(db, client.organization_id, client.id, client.name, kAnonymizedName);
}

}  // namespace ardoxa::clients
