/*
 * Keeps each prepared action as one row whose status moves from PENDING_APPROVAL through APPROVED
 * and EXECUTING to DONE or FAILED; cancel leads back from APPROVED, and reject ends the action.
 * The owner's changes first read the row to pick the right refusal, then update it with the
 * expected status or mark in the WHERE clause, and the number of changed rows decides whether they
 * won. A changed payload gets a new digest, which ties an approval to exact content. Refusals are
 * thrown, so the caller's transaction must roll back on an exception.
 */
#include "domains/actions/actions_engine.h"

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/domain_module.h"
#include "http/api_error.h"

namespace ardoxa::actions {

namespace {

using nlohmann::json;

// read_action reads these columns by position, so a change of order here must be made there too.
// `link_id` is left out because only invalidate_link uses it, inside its own statement.
constexpr const char* kColumns =
    "id, organization_id, kind, payload, payload_sha256, status, execute_at, outcome, created_at, "
    "link_url, link_expires_at, prepared_again_as";

Action read_action(Statement& row) {
  Action action;
  action.id = row.text(0);
  action.organization_id = row.text(1);
  action.kind = row.text(2);
  action.payload = json::parse(row.text(3));
  action.payload_sha256 = row.text(4);
  action.status = row.text(5);
  action.execute_at = row.optional_text(6);
  action.outcome = row.optional_text(7);
  action.created_at = row.text(8);
  action.link_url = row.optional_text(9);
  action.link_expires_at = row.optional_text(10);
  action.prepared_again_as = row.optional_text(11);
  return action;
}

std::vector<Action> read_all(Statement& rows) {
  std::vector<Action> actions;
  while (rows.step()) actions.push_back(read_action(rows));
  return actions;
}

// Copies the link's id out of the payload into a column, so that invalidate_link can find the rows
// without parsing JSON. `at` throws when the member is absent: the payload must have passed
// check_payload.
std::optional<std::string> link_id_of(const Action& action) {
  if (action.kind != kDepotEmail) return std::nullopt;
  return action.payload.at("linkId").get<std::string>();
}

// A new row starts without run time, outcome or successor, whatever the Action given holds in
// those members.
void insert(Connection& db, const Action& action, TimePoint now) {
  db.prepare(
        "INSERT INTO actions (id, organization_id, kind, payload, payload_sha256, status, execute_at, "
        "outcome, "
        "created_at, updated_at, link_id, link_url, link_expires_at, prepared_again_as) "
        "VALUES (?, ?, ?, ?, ?, ?, NULL, NULL, ?, ?, ?, ?, ?, NULL)")
      .bind_all(action.id, action.organization_id, action.kind, canonical_payload(action.payload),
                action.payload_sha256, action.status, action.created_at, iso_utc(now), link_id_of(action),
                action.link_url, action.link_expires_at)
      .run();
}

// The status change `from` → `to` of one action, checked again in the
// statement itself; false when the action was no longer `from`.
bool move(Connection& db, const std::string& id, const char* from, const char* to,
          const std::optional<std::string>& execute_at, TimePoint now) {
  // `execute_at` is overwritten on every move: approve sets it, while cancel and reject pass
  // nullopt and so clear the planned time.
  db.prepare("UPDATE actions SET status = ?, execute_at = ?, updated_at = ? WHERE id = ? AND status = ?")
      .bind_all(to, execute_at, iso_utc(now), id, from)
      .run();
  return db.changes() == 1;
}

void require_awaiting(const Action& action) {
  if (action.status != kPendingApproval) throw conflict("DEJA_TRAITEE");
}

// A link cleared by invalidate_link and one past its date get the same refusal; other kinds pass
// untested.
void require_valid_link(const Action& action, TimePoint now) {
  if (action.kind == kDepotEmail && !action.valid_link(now)) throw conflict("LIEN_EXPIRE");
}

// adjust writes `subject` and `text` into the payload, so a kind added here must have both
// members.
bool adjustable(const std::string& kind) {
  return kind == kEmail || kind == kInvoiceReminder || kind == kDepotEmail;
}

json nullable(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

}  // namespace

// The end is exclusive: a link expiring at 12:00:00 is already invalid at 12:00:00. An expiry that
// cannot be parsed counts as expired.
std::optional<std::string> Action::valid_link(TimePoint now) const {
  if (!link_url || !link_expires_at) return std::nullopt;
  const auto expires = parse_iso_utc(*link_expires_at);
  if (!expires || *expires <= now) return std::nullopt;
  return link_url;
}

Action prepare(Connection& db, const std::string& organization_id, const std::string& kind,
               const json& payload, TimePoint now, const std::optional<DepositLink>& link) {
  Action action;
  action.payload = check_payload(kind, payload);
  if (kind == kDepotEmail) {
    // A message inviting the client to deposit pieces needs the link it carries.
    if (!link || link->url.empty()) throw conflict("LIEN_EXPIRE");
    // The address stays outside the payload and therefore outside the digest. It can be cleared
    // later without changing what the owner approves.
    action.link_url = link->url;
    action.link_expires_at = iso_utc(link->expires_at);
  }
  action.id = new_uuid();
  action.organization_id = organization_id;
  action.kind = kind;
  // Computed on the cleaned payload, not on the argument, so callers must quote this digest rather
  // than one of their own input.
  action.payload_sha256 = payload_digest(action.payload);
  action.status = kPendingApproval;
  action.created_at = iso_utc(now);
  insert(db, action, now);
  return action;
}

// An action of another organization is indistinguishable from an unknown id.
std::optional<Action> find(Connection& db, const std::string& organization_id, const std::string& id) {
  auto row =
      db.prepare(std::string("SELECT ") + kColumns + " FROM actions WHERE id = ? AND organization_id = ?");
  row.bind_all(id, organization_id);
  if (!row.step()) return std::nullopt;
  return read_action(row);
}

Action require(Connection& db, const std::string& organization_id, const std::string& id) {
  auto action = find(db, organization_id, id);
  if (!action) throw not_found();
  return *action;
}

Action approve(Connection& db, const std::string& organization_id, const std::string& id,
               const std::string& payload_sha256, TimePoint now) {
  Action action = require(db, organization_id, id);
  require_awaiting(action);
  if (action.payload_sha256 != payload_sha256) throw conflict("CONTENU_MODIFIE");
  require_valid_link(action, now);
  // The module that made the action may refuse it now (a reply's slot taken meanwhile).
  for (const DomainModule& module : domain_modules()) {
    // Every module is asked about every action, so a hook must recognise its own. Asking before
    // the update means a refusal leaves the row untouched.
    if (module.actions.before_approval) module.actions.before_approval(db, action, now);
  }
  // Approved at 10:00:00, the action is due at 10:00:10; claim changes nothing before that.
  const std::string execute_at = iso_utc(now + kHold);
  if (!move(db, id, kPendingApproval, kApproved, execute_at, now)) throw conflict("DEJA_TRAITEE");
  action.status = kApproved;
  action.execute_at = execute_at;
  return action;
}

void cancel(Connection& db, const std::string& organization_id, const std::string& id, TimePoint now) {
  const Action action = require(db, organization_id, id);
  if (action.status == kPendingApproval) return;
  if (action.status == kRejected) throw conflict("DEJA_TRAITEE");
  // The move is tried only from APPROVED. When it changes no row, the action has left that status
  // since it was read, and the answer is also TROP_TARD.
  if (action.status != kApproved || !move(db, id, kApproved, kPendingApproval, std::nullopt, now)) {
    throw conflict("TROP_TARD");
  }
}

void reject(Connection& db, const std::string& organization_id, const std::string& id, TimePoint now) {
  const Action action = require(db, organization_id, id);
  require_awaiting(action);
  if (!move(db, id, kPendingApproval, kRejected, std::nullopt, now)) throw conflict("DEJA_TRAITEE");
}

Action adjust(Connection& db, const std::string& organization_id, const std::string& id,
              const std::string& subject, const std::string& text, TimePoint now) {
  Action action = require(db, organization_id, id);
  require_awaiting(action);
  if (!adjustable(action.kind)) throw conflict("NON_MODIFIABLE");
  require_valid_link(action, now);
  check_adjustment(action.kind, subject, text);
  action.payload["subject"] = subject;
  action.payload["text"] = text;
  // Must follow both assignments, since approve compares against this value.
  action.payload_sha256 = payload_digest(action.payload);
  db.prepare(
        "UPDATE actions SET payload = ?, payload_sha256 = ?, updated_at = ? "
        "WHERE id = ? AND status = 'PENDING_APPROVAL'")
      .bind_all(canonical_payload(action.payload), action.payload_sha256, iso_utc(now), id)
      .run();
  if (db.changes() != 1) throw conflict("DEJA_TRAITEE");
  return action;
}

Action prepare_again(Connection& db, const std::string& organization_id, const std::string& id,
                     TimePoint now) {
  const Action failed = require(db, organization_id, id);
  if (failed.kind != kEmail || failed.status != kFailed) throw conflict("NON_REPREPARABLE");
  if (failed.prepared_again_as) throw conflict("DEJA_TRAITEE");
  // The new row comes first because `prepared_again_as` refers to its id. If the update below then
  // finds the action already prepared again, the exception must undo this insert.
  Action fresh = prepare(db, organization_id, failed.kind, failed.payload, now);
  db.prepare(
        "UPDATE actions SET prepared_again_as = ?, updated_at = ? WHERE id = ? AND prepared_again_as IS NULL")
      .bind_all(fresh.id, iso_utc(now), id)
      .run();
  if (db.changes() != 1) throw conflict("DEJA_TRAITEE");
  return fresh;
}

// Clearing both columns empties valid_link, which makes approve and adjust refuse. The status
// stays as it is, and an id no action carries changes nothing.
void invalidate_link(Connection& db, const std::string& organization_id, const std::string& link_id) {
  db.prepare(
        "UPDATE actions SET link_url = NULL, link_expires_at = NULL "
        "WHERE organization_id = ? AND kind = 'DEPOT_EMAIL' AND link_id = ?")
      .bind_all(organization_id, link_id)
      .run();
}

ActionLists lists(Connection& db, const std::string& organization_id) {
  auto rows =
      db.prepare(std::string("SELECT ") + kColumns +
                 " FROM actions WHERE organization_id = ? AND (status IN ('PENDING_APPROVAL', 'APPROVED') "
                 "OR (status = 'FAILED' AND prepared_again_as IS NULL)) ORDER BY created_at, id");
  rows.bind(1, organization_id);
  ActionLists answer;
  // The query returns FAILED rows only when not prepared again, so the status alone picks the
  // list, and each list keeps the query's order.
  for (Action& action : read_all(rows)) {
    (action.status == kFailed ? answer.failed : answer.to_approve).push_back(std::move(action));
  }
  return answer;
}

json action_json(const Action& action, TimePoint now) {
  const bool scheduled = action.status != kPendingApproval && action.status != kRejected;
  json answer = {
      {"id", action.id},
      {"kind", action.kind},
      {"payload", action.payload},
      {"payloadSha256", action.payload_sha256},
      {"status", action.status},
      {"executeAt", scheduled ? nullable(action.execute_at) : json(nullptr)},
      {"outcome", action.status == kFailed ? nullable(action.outcome) : json(nullptr)},
      {"createdAt", action.created_at},
  };
  if (action.kind == kDepotEmail) answer["linkUrl"] = nullable(action.valid_link(now));
  return answer;
}

namespace execution {

// Times are compared as text, which works only while iso_utc writes one fixed-width format. The
// rows are merely read: each must still be claimed.
std::vector<Action> due(Connection& db, TimePoint now) {
  auto rows =
      db.prepare(std::string("SELECT ") + kColumns +
                 " FROM actions WHERE status = 'APPROVED' AND execute_at <= ? ORDER BY execute_at, id");
  rows.bind(1, iso_utc(now));
  return read_all(rows);
}

// Tests the due time again because an action may be cancelled and approved anew after due listed
// it. Approved again at 10:00:11, it is due at 10:00:21, and a claim at 10:00:12 returns false.
bool claim(Connection& db, const std::string& id, TimePoint now) {
  db.prepare(
        "UPDATE actions SET status = 'EXECUTING', updated_at = ? "
        "WHERE id = ? AND status = 'APPROVED' AND execute_at <= ?")
      .bind_all(iso_utc(now), id, iso_utc(now))
      .run();
  return db.changes() == 1;
}

void finish(Connection& db, const Action& action, const std::optional<std::string>& failure, TimePoint now) {
  db.prepare(
        "UPDATE actions SET status = ?, outcome = ?, updated_at = ? WHERE id = ? AND status = 'EXECUTING'")
      .bind_all(failure ? kFailed : kDone, failure, iso_utc(now), action.id)
      .run();
  // A repeated call finds the row no longer EXECUTING and stops here, so the hooks do not run
  // twice.
  if (failure || db.changes() != 1) return;
  // The module that made the action learns it has left (a reply makes its request handled).
  for (const DomainModule& module : domain_modules()) {
    if (module.actions.after_sent) module.actions.after_sent(db, action, now);
  }
}

// Covers all organizations and must run before the executor claims anything, or it would fail
// actions being sent at that moment.
long long fail_interrupted(Connection& db, TimePoint now) {
  db.prepare(
        "UPDATE actions SET status = 'FAILED', outcome = 'INCERTAIN', updated_at = ? WHERE status = "
        "'EXECUTING'")
      .bind(1, iso_utc(now))
      .run();
  return db.changes();
}

}  // namespace execution

}  // namespace ardoxa::actions
