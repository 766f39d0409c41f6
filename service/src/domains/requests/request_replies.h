// Replies to a customer's request. A draft proposes the first free slot
// (CRENEAU), asks the reading's question (QUESTION) or thanks (MERCI); the
// reply the owner saves becomes a REQUEST_REPLY action awaiting approval
// (actions_engine.h), and its slot stays held while it waits, is sent or has
// left. Approval refuses a slot taken meanwhile (CRENEAU_PRIS); once sent,
// the request is handled (TRAITEE).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/requests/request_record.h"
#include "store/database.h"

namespace ardoxa::actions {
struct Action;
}

namespace ardoxa::requests {

// Longest recipient name of a prepared message; a longer contact name is cut.
inline constexpr size_t kMaxToName = 100;

// `kind`, `to`, `toName`, `subject`, `text`, `slot`; the slot starts after
// `after` when given. 409 EMAIL_A_CONFIRMER without a confirmed e-mail.
nlohmann::json reply_draft(Connection& db, const Request& request, TimePoint now,
                           const std::optional<std::string>& after = std::nullopt);

struct TypedReply {
  std::string subject;
  std::string text;
  std::optional<std::string> slot_starts_at;
};

// The reply saved for approval; returns the action's id. 409
// EMAIL_A_CONFIRMER, REPONSE_EN_COURS, CRENEAU_PRIS.
std::string create_reply(Connection& db, const Request& request, const TypedReply& reply, TimePoint now);

// Sets this request's REQUEST_REPLY action aside (rejected, when it still
// awaits approval) and drafts again with the next free slot after its slot.
// 404 for an action that is not this request's reply.
nlohmann::json next_reply(Connection& db, const Request& request, const std::string& action_id,
                          TimePoint now);

// The engine's seam: the slot of a reply must still be free to approve it.
void refuse_taken_slot(Connection& db, const actions::Action& action, TimePoint now);
// Once a reply has left, its request is handled.
void mark_replied(Connection& db, const actions::Action& action, TimePoint now);

// "mardi 1er avril, de 8 h 30 à 12 h 00" or "3 jours à partir du mardi 1er avril, 8 h 30".
std::string slot_words(const nlohmann::json& slot);

}  // namespace ardoxa::requests
