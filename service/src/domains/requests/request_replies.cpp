/*
 * Drafts, saves, replaces and checks the replies to a customer's request. `reply_draft` only
 * composes a message; `create_reply` takes the text the owner settled on, prepares an action and
 * records the slot it holds in `request_replies`. `next_reply` rejects a waiting action and drafts
 * again past its slot. At approval `refuse_taken_slot` tests the slot once more, and
 * `mark_replied` closes the request after sending. All the slot searches and checks start from the
 * work time given by `reply_minutes`.
 */
#include "domains/requests/request_replies.h"

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/iso_time.h"
#include "clock/local_date.h"
#include "domains/actions/actions_engine.h"
#include "domains/requests/free_slots.h"
#include "domains/requests/request_reading.h"
#include "domains/requests/request_store.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

// Expects "HH:MM". Going through a number drops the leading zero of the hour, while the minutes
// keep theirs: "08:05" becomes "8 h 05".
std::string hour_words(const std::string& time) {
  const int hours = std::stoi(time.substr(0, 2));
  return std::to_string(hours) + " h " + time.substr(3, 2);
}

// A date that cannot be read is returned as it stands rather than failing the whole message.
// French writes the first of the month as an ordinal, hence "1er", and plain numbers after it.
std::string day_words(const std::string& date) {
  // The order must match `WeekDayIndex`, with Sunday at 0.
  static const char* const kDays[] = {"dimanche", "lundi",    "mardi", "mercredi",
                                      "jeudi",    "vendredi", "samedi"};
  static const char* const kMonths[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                        "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  const auto read = rules::ReadCalendarDate(date);
  if (!read) return date;
  const std::string day = read->day == 1 ? "1er" : std::to_string(read->day);
  return std::string(kDays[rules::WeekDayIndex(*read)]) + " " + day + " " + kMonths[read->month - 1];
}

// An address alone is not enough: one found by the reading may be wrong, so nothing is drafted or
// saved until the contact is confirmed. Callers rely on this check before they dereference the
// e-mail.
void require_email(const Request& request) {
  if (!request.contact.email || !request.contact_confirmed) throw conflict("EMAIL_A_CONFIRMER");
}

std::string company_name(Connection& db, const std::string& organization_id) {
  const auto company = accounts::find_organization(db, organization_id);
  return company ? company->name : "";
}

// Where the search of a slot starts: the first day the reading found.
std::string search_from(const Request& request, const std::string& today) {
  if (request.detail && (*request.detail)["slot"].is_object()) {
    return (*request.detail)["slot"].value("date", today);
  }
  // ISO dates sort as text in calendar order, so `max` picks the later day and the search never
  // starts in the past: wished from "2025-04-01" with today "2025-04-10" gives "2025-04-10".
  return std::max(today, request.wished.from.value_or(today));
}

// A slot is offered only for a finished reading whose light is not ROUGE. The reason PLANNING also
// qualifies when the reading kept no slot, since a fresh search may find one.
bool proposes_slot(const Request& request) {
  if (request.reading_state != kRead || !request.light || *request.light == "ROUGE" || !request.detail)
    return false;
  const json& detail = *request.detail;
  return detail["slot"].is_object() || detail["reason"] == "PLANNING";
}

// Without a detail the lines are an empty array, which leaves `work_minutes` to its default.
// Drafting and saving both use this figure, so a slot is tested for the same length it was
// proposed with.
long long reply_minutes(Connection& db, const Request& request) {
  return work_minutes(db, request.organization_id,
                      request.detail ? (*request.detail)["lines"] : json::array());
}

}  // namespace

std::string slot_words(const json& slot) {
  const std::string date = slot.value("date", "");
  const std::string start = slot.value("debut", "00:00");
  // Only a count above 1 gives the "jours" wording. A count of 1, or null, is worded with its
  // start and end hours.
  if (slot["jours"].is_number_integer() && slot["jours"].get<long long>() > 1) {
    return std::to_string(slot["jours"].get<long long>()) + " jours à partir du " + day_words(date) + ", " +
           hour_words(start);
  }
  return day_words(date) + ", de " + hour_words(start) + " à " + hour_words(slot.value("fin", "00:00"));
}

json reply_draft(Connection& db, const Request& request, TimePoint now,
                 const std::optional<std::string>& after) {
  require_email(request);
  const std::string zone = zone_of(db, request.organization_id);
  const std::string today = local_date(now, zone);
  const std::string name = request.contact.name.value_or("");
  const std::string hello = name.empty() ? "Bonjour," : "Bonjour " + name + ",";
  const std::string signature = "\n\nBien cordialement,\n" + company_name(db, request.organization_id);
  json draft = {
      {"to", *request.contact.email},
      {"toName", request.contact.name ? json(cut_chars(*request.contact.name, kMaxToName)) : json(nullptr)},
      {"slot", nullptr}};
  // The question wins over any slot, but only for a ROUGE light whose detail holds a question as
  // text; a ROUGE request without one ends up with the thanks at the bottom.
  const bool question = request.light == std::optional<std::string>("ROUGE") && request.detail &&
                        (*request.detail)["question"].is_string();
  if (question) {
    draft["kind"] = "QUESTION";
    draft["subject"] = "Votre demande : une précision";
    draft["text"] = hello +
                    "\n\nMerci pour votre demande. Pour vous répondre au mieux, pouvez-vous nous préciser un "
                    "point ?\n\n" +
                    (*request.detail)["question"].get<std::string>() + signature;
    return draft;
  }
  if (proposes_slot(request)) {
    // The search runs anew instead of reusing the slot of the reading, as the agenda may have
    // filled since. `after` pushes it past a slot already turned down.
    const auto slot = find_free(db, request.organization_id, zone, now, search_from(request, today),
                                reply_minutes(db, request), request.id, after);
    if (slot) {
      draft["kind"] = "CRENEAU";
      draft["slot"] = slot_json(*slot);
      draft["subject"] = "Votre demande : proposition de créneau";
      // The sentence is worded from the same JSON that goes into `slot`, so the text and the slot
      // to be held agree. When no slot is found, control falls through to the thanks.
      draft["text"] =
          hello + "\n\nMerci pour votre demande. Nous pouvons intervenir " +
          (slot->days > 1 ? "sur " : "le ") + slot_words(draft["slot"]) +
          ". Ce créneau vous convient-il ?\n\nNous vous envoyons le devis détaillé très bientôt." + signature;
      return draft;
    }
  }
  draft["kind"] = "MERCI";
  draft["subject"] = "Votre demande";
  draft["text"] = hello +
                  "\n\nMerci pour votre demande : nous l'avons bien reçue et revenons vers vous très vite." +
                  signature;
  return draft;
}

std::string create_reply(Connection& db, const Request& request, const TypedReply& reply, TimePoint now) {
  require_email(request);
  // One reply at a time: while an action of this request waits for approval, is approved or is
  // executing, another is refused. Actions in other states, such as rejected ones, do not block.
  auto pending = db.prepare(
      "SELECT 1 FROM request_replies r JOIN actions a ON a.id = r.action_id WHERE r.request_id = ? "
      "AND a.status IN ('PENDING_APPROVAL', 'APPROVED', 'EXECUTING')");
  pending.bind(1, request.id);
  if (pending.step()) throw conflict("REPONSE_EN_COURS");

  json slot = nullptr;
  const std::string zone = zone_of(db, request.organization_id);
  std::optional<Slot> held;
  // The slot comes back from the caller as a start instant only, and may have been taken since the
  // draft. It is looked up again, and its end and day count come from that result, not from the
  // caller.
  if (reply.slot_starts_at) {
    held = free_slot_at(db, request.organization_id, zone, now, *reply.slot_starts_at,
                        reply_minutes(db, request), request.id);
    if (!held) throw conflict("CRENEAU_PRIS");
    slot = slot_json(*held);
  }
  const json payload = {
      {"requestId", request.id},
      {"to", *request.contact.email},
      {"toName", request.contact.name ? json(cut_chars(*request.contact.name, kMaxToName)) : json(nullptr)},
      {"subject", reply.subject},
      {"text", reply.text},
      {"slot", slot}};
  // The action comes first because the row below needs its id.
  const actions::Action action =
      actions::prepare(db, request.organization_id, actions::kRequestReply, payload, now);
  std::optional<std::string> last_day;
  // The last day is taken in the organisation's zone, not in UTC: an end at 22:30 UTC on 31 July
  // is already 1 August in Paris.
  if (held) last_day = local_date(*parse_iso_utc(held->ends_at), zone);
  // A reply without a slot still gets its row, with null slot columns, because the pending check
  // above finds replies through this table.
  db.prepare(
        "INSERT INTO request_replies (action_id, request_id, organization_id, slot_date, slot_last_day, "
        "slot_start, "
        "slot_end, slot_days, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(action.id, request.id, request.organization_id,
                held ? std::optional<std::string>(held->date) : std::nullopt, last_day,
                held ? std::optional<long long>(held->start_minutes) : std::nullopt,
                held ? std::optional<long long>(held->end_minutes) : std::nullopt,
                held ? std::optional<long long>(held->days) : std::nullopt, iso_utc(now))
      .run();
  return action.id;
}

json next_reply(Connection& db, const Request& request, const std::string& action_id, TimePoint now) {
  const auto action = actions::find(db, request.organization_id, action_id);
  // The action must be a reply and belong to this very request; otherwise the id of another
  // request's reply could be used to reject it from here.
  if (!action || action->kind != actions::kRequestReply ||
      action->payload.value("requestId", "") != request.id) {
    throw not_found();
  }
  // The rejection comes before the new draft, so the old reply no longer waits for approval. An
  // action in another state is left as it is, and a draft is still made.
  if (action->status == actions::kPendingApproval)
    actions::reject(db, request.organization_id, action->id, now);
  std::optional<std::string> after;
  // A reply without a slot leaves `after` empty, so the search starts from its usual first day.
  if (action->payload["slot"].is_object()) after = action->payload["slot"].value("startsAt", "");
  return reply_draft(db, request, now, after);
}

void refuse_taken_slot(Connection& db, const actions::Action& action, TimePoint now) {
  // Other kinds of action and replies without a slot have nothing to test and pass.
  if (action.kind != actions::kRequestReply || !action.payload["slot"].is_object()) return;
  const auto request = find(db, action.organization_id, action.payload.value("requestId", ""));
  if (!request) return;
  const std::string zone = zone_of(db, request->organization_id);
  const json& slot = action.payload["slot"];
  const auto start = rules::ClockMinutes(slot.value("debut", ""));
  const auto end = rules::ClockMinutes(slot.value("fin", ""));
  long long minutes = reply_minutes(db, *request);
  // A slot without a day count is tested for its own length, so a work time that changed since the
  // reply was saved does not alter what was promised: "08:30" to "12:00" is 720 - 510 = 210
  // minutes. With a day count, the hours do not tell the whole length and the computed work time
  // stays.
  if (start && end && !slot["jours"].is_number_integer()) minutes = *end - *start;
  if (!free_slot_at(db, request->organization_id, zone, now, slot.value("startsAt", ""), minutes,
                    request->id)) {
    throw conflict("CRENEAU_PRIS");
  }
}

void mark_replied(Connection& db, const actions::Action& action, TimePoint now) {
  if (action.kind != actions::kRequestReply) return;
  auto request = find(db, action.organization_id, action.payload.value("requestId", ""));
  // A request already handled is left untouched, so calling this again does not move its
  // `updated_at`.
  if (!request || request->status == kHandled) return;
  request->status = kHandled;
  request->updated_at = iso_utc(now);
  save(db, *request);
}

}  // namespace ardoxa::requests
