/*
 * Stores one request link and one inbound address per organisation, each as a row that renewing
 * overwrites and revoking deletes. Lookups run both ways: from the organisation to show its
 * current channel, and from the token or address to find who an arriving request is for. Since a
 * replaced value is no longer in any row, the second lookup stops matching it at once. Allowed
 * senders and daily counts sit in tables of their own, which renewing and revoking leave alone.
 */
#include "domains/requests/request_channels.h"

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/company/identity_store.h"
#include "http/api_error.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

// The letters l and o and the digits 0 and 1 are left out because they are easily confused. The 32
// symbols left carry 5 bits each, so changing the alphabet changes the strength computed below.
constexpr std::string_view kTokenAlphabet = "abcdefghijkmnpqrstuvwxyz23456789";
// 26 characters of a 32-letter alphabet: 130 bits.
constexpr size_t kTokenLength = 26;

// Runs a query with one text parameter and returns the first column of its first row, or nothing
// when no row matches. `sql` must have exactly one placeholder.
std::optional<std::string> one_text(Connection& db, const char* sql, const std::string& key) {
  auto row = db.prepare(sql);
  row.bind(1, key);
  if (!row.step()) return std::nullopt;
  return row.text(0);
}

}  // namespace

std::optional<std::string> link_token(Connection& db, const std::string& organization_id) {
  return one_text(db, "SELECT token FROM request_links WHERE organization_id = ?", organization_id);
}

std::optional<std::string> organization_of_link(Connection& db, const std::string& token) {
  return one_text(db, "SELECT organization_id FROM request_links WHERE token = ?", token);
}

std::string renew_link(Connection& db, const std::string& organization_id, TimePoint now) {
  const auto identity = company::find_identity(db, organization_id);
  // The public page heads itself with the legal name and the SIRET, so a link is not issued until
  // both exist.
  if (!identity || identity->legal_name.empty() || !identity->siret) throw conflict("IDENTITE_MANQUANTE");
  const std::string token = random_string(kTokenAlphabet, kTokenLength);
  // The upsert relies on organization_id being unique in the table: a second renewal rewrites the
  // same row, which is what ends the old token.
  db.prepare(
        "INSERT INTO request_links (organization_id, token, created_at) VALUES (?, ?, ?) "
        "ON CONFLICT(organization_id) DO UPDATE SET token = excluded.token, created_at = excluded.created_at")
      .bind_all(organization_id, token, iso_utc(now))
      .run();
  return token;
}

void revoke_link(Connection& db, const std::string& organization_id) {
  db.prepare("DELETE FROM request_links WHERE organization_id = ?").bind_all(organization_id).run();
}

json link_json(Connection& db, const std::string& organization_id, const std::string& base) {
  const auto token = link_token(db, organization_id);
  return {{"url", token ? json(base + "/demande/" + *token) : json(nullptr)},
          {"active", token.has_value()},
          {"available", true}};
}

std::optional<std::string> inbound_address(Connection& db, const std::string& organization_id) {
  return one_text(db, "SELECT address FROM inbound_addresses WHERE organization_id = ?", organization_id);
}

std::optional<std::string> organization_of_address(Connection& db, const std::string& address) {
  return one_text(db, "SELECT organization_id FROM inbound_addresses WHERE address = ?", address);
}

std::string renew_inbound(Connection& db, const std::string& organization_id, TimePoint now) {
  const std::string address =
      "demandes-" + random_string(kTokenAlphabet, kTokenLength) + "@" + kInboundDomain;
  db.prepare(
        "INSERT INTO inbound_addresses (organization_id, address, created_at) VALUES (?, ?, ?) "
        "ON CONFLICT(organization_id) DO UPDATE SET address = excluded.address, created_at = "
        "excluded.created_at")
      .bind_all(organization_id, address, iso_utc(now))
      .run();
  return address;
}

void revoke_inbound(Connection& db, const std::string& organization_id) {
  db.prepare("DELETE FROM inbound_addresses WHERE organization_id = ?").bind_all(organization_id).run();
}

std::vector<std::string> senders(Connection& db, const std::string& organization_id) {
  auto rows = db.prepare("SELECT email FROM inbound_senders WHERE organization_id = ? ORDER BY position");
  rows.bind(1, organization_id);
  std::vector<std::string> list;
  while (rows.step()) list.push_back(rows.text(0));
  return list;
}

// Replaces the whole list, so an empty `list` leaves no allowed sender. The delete and the inserts
// belong in one transaction, or a reader could see a partial list. Positions restart at 0 and keep
// the caller's order, which senders() reads back.
void set_senders(Connection& db, const std::string& organization_id, const std::vector<std::string>& list) {
  db.prepare("DELETE FROM inbound_senders WHERE organization_id = ?").bind_all(organization_id).run();
  long long position = 0;
  for (const std::string& email : list) {
    db.prepare("INSERT INTO inbound_senders (organization_id, position, email) VALUES (?, ?, ?)")
        .bind_all(organization_id, position++, email)
        .run();
  }
}

json inbound_json(Connection& db, const std::string& organization_id) {
  const auto address = inbound_address(db, organization_id);
  return {{"address", address ? json(*address) : json(nullptr)},
          {"available", true},
          {"senders", senders(db, organization_id)}};
}

// With 29 kept, the call stores 30 and returns true; the next one finds 30 and returns false
// without writing. The count belongs to the address and the day, so a new day starts from no row,
// read as 0. Reading and then adding is only exact inside the caller's write transaction.
bool count_inbound(Connection& db, const std::string& address, const std::string& day) {
  auto row = db.prepare("SELECT kept FROM inbound_counts WHERE address = ? AND day = ?");
  row.bind_all(address, day);
  const long long kept = row.step() ? row.integer(0) : 0;
  if (kept >= kInboundPerDay) return false;
  db.prepare(
        "INSERT INTO inbound_counts (address, day, kept) VALUES (?, ?, 1) "
        "ON CONFLICT(address, day) DO UPDATE SET kept = kept + 1")
      .bind_all(address, day)
      .run();
  return true;
}

}  // namespace ardoxa::requests
