// The actions engine: the one way anything leaves the company. Every sending
// domain (quote, invoice, document and folder e-mails, payment reminders,
// request replies, the delay notice) prepares its message here; the owner
// approves it quoting its digest, the executor (action_executor.h) carries it
// out once the hold is over. See docs/devservice.md ("Prepared actions").
//
//   const actions::Action action = actions::prepare(db, organization_id, actions::kQuoteEmail, payload, now);
//   // answer action.id and action.payload_sha256, so that the form can approve at once:
//   actions::approve(db, organization_id, action.id, action.payload_sha256, now);
//
// Every function takes the connection of the caller's write transaction, so a
// check and its change happen together: of two approvals, or of a cancel
// racing the run, exactly one wins.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/actions/action_payload.h"
#include "store/database.h"

namespace ardoxa::actions {

inline constexpr const char* kPendingApproval = "PENDING_APPROVAL";
inline constexpr const char* kApproved = "APPROVED";
inline constexpr const char* kExecuting = "EXECUTING";
inline constexpr const char* kDone = "DONE";
inline constexpr const char* kFailed = "FAILED";
inline constexpr const char* kRejected = "REJECTED";

// How long an approved action is held before it runs: a few seconds more
// than the five seconds during which the owner's window still offers
// "Annuler", so that a cancellation sent at the last moment arrives in time.
inline constexpr std::chrono::seconds kHold{10};

// The client's deposit link a DEPOT_EMAIL carries, as its folder gives it.
struct DepositLink {
  std::string url;
  TimePoint expires_at;
};

struct Action {
  std::string id;
  std::string organization_id;
  std::string kind;
  nlohmann::json payload;  // as check_payload gives it
  std::string payload_sha256;
  std::string status;
  std::optional<std::string> execute_at;  // ISO 8601 UTC
  std::optional<std::string> outcome;     // REFUSE, ERREUR or INCERTAIN
  std::string created_at;
  // DEPOT_EMAIL only: the link, until its folder revokes it or it expires.
  std::optional<std::string> link_url;
  std::optional<std::string> link_expires_at;
  // A failed EMAIL prepared again: the new action.
  std::optional<std::string> prepared_again_as;

  // The link, when it is still valid at `now`.
  std::optional<std::string> valid_link(TimePoint now) const;
};

// Checks the payload of `kind` (400 with the field's code, see
// action_payload.h) and stores a new action awaiting approval. A DEPOT_EMAIL
// needs its link. The returned action carries its digest.
Action prepare(Connection& db, const std::string& organization_id, const std::string& kind,
               const nlohmann::json& payload, TimePoint now,
               const std::optional<DepositLink>& link = std::nullopt);

std::optional<Action> find(Connection& db, const std::string& organization_id, const std::string& id);
// The same, or 404 INTROUVABLE.
Action require(Connection& db, const std::string& organization_id, const std::string& id);

// PENDING_APPROVAL → APPROVED, to run at now + kHold. 409 DEJA_TRAITEE when
// no longer awaiting approval, CONTENU_MODIFIE when `payload_sha256` is not
// the current digest, LIEN_EXPIRE for a DEPOT_EMAIL whose link is no longer
// valid, or the refusal of the module that made it (`before_approval` of
// action_seam.h: CRENEAU_PRIS for a request reply whose slot was taken).
Action approve(Connection& db, const std::string& organization_id, const std::string& id,
               const std::string& payload_sha256, TimePoint now);

// APPROVED → PENDING_APPROVAL (not run yet). Nothing happens to an action
// awaiting approval; 409 TROP_TARD once EXECUTING, DONE or FAILED,
// DEJA_TRAITEE once REJECTED.
void cancel(Connection& db, const std::string& organization_id, const std::string& id, TimePoint now);

// PENDING_APPROVAL → REJECTED; 409 DEJA_TRAITEE otherwise.
void reject(Connection& db, const std::string& organization_id, const std::string& id, TimePoint now);

// Replaces the subject and text of an EMAIL, INVOICE_REMINDER or DEPOT_EMAIL
// awaiting approval, kept exactly as given, and so its digest. 400
// OBJET_INVALIDE, TEXTE_INVALIDE, LIEN_MANQUANT; 409 DEJA_TRAITEE,
// NON_MODIFIABLE (another kind), LIEN_EXPIRE.
Action adjust(Connection& db, const std::string& organization_id, const std::string& id,
              const std::string& subject, const std::string& text, TimePoint now);

// A failed EMAIL becomes a new action awaiting approval with the same
// payload, and leaves the failed list. 409 DEJA_TRAITEE when already
// prepared again, NON_REPREPARABLE for any other action.
Action prepare_again(Connection& db, const std::string& organization_id, const std::string& id,
                     TimePoint now);

// The folder revoked or replaced this link: the actions carrying it can no
// longer be approved (nor sent).
void invalidate_link(Connection& db, const std::string& organization_id, const std::string& link_id);

struct ActionLists {
  std::vector<Action> to_approve;  // awaiting approval, and approved but not run yet; oldest first
  std::vector<Action> failed;      // failed and not prepared again; oldest first
};
ActionLists lists(Connection& db, const std::string& organization_id);

// The action record: id, kind, payload, payloadSha256, status, executeAt and
// outcome (null unless they apply), createdAt, and for a DEPOT_EMAIL linkUrl
// (null once the link is no longer valid).
nlohmann::json action_json(const Action& action, TimePoint now);

// For the executor and the store only: the changes after an approval.
namespace execution {
// Approved actions whose time has come, oldest first.
std::vector<Action> due(Connection& db, TimePoint now);
// APPROVED → EXECUTING, when it still is approved and due; false otherwise.
bool claim(Connection& db, const std::string& id, TimePoint now);
// EXECUTING → DONE, or FAILED with an outcome. Once done, the modules'
// `after_sent` (action_seam.h) run in the same transaction.
void finish(Connection& db, const Action& action, const std::optional<std::string>& failure, TimePoint now);
// Actions left EXECUTING by a service that stopped: FAILED INCERTAIN, never
// sent twice. Returns how many.
long long fail_interrupted(Connection& db, TimePoint now);
}  // namespace execution

}  // namespace ardoxa::actions
