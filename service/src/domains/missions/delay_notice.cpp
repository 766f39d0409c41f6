/*
 * Prepares the e-mail that warns a client of a late start, and withdraws it when it no longer
 * holds. delay_notice checks the mission, its day and its client in that order, then reuses or
 * prepares an action and records its id in delay_notices under the mission and the local day.
 * withdraw_delay_notice reads the same table to find the actions to reject.
 */
#include "domains/missions/delay_notice.h"

#include "clock/local_date.h"
#include "domains/clients/client_store.h"
#include "domains/missions/mission_wording.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa::missions {

namespace {

using nlohmann::json;

// The client must have an e-mail: it is dereferenced here, after delay_notice has checked it. The
// start hour appears in the subject and text only when the mission has one.
json notice_payload(const Mission& mission, const clients::Client& client,
                    const accounts::Organization& company) {
  const MissionWords words = mission_words(company.trade_pack);
  const std::string definite = words.definite();
  const std::string when =
      mission.start_time ? " prévu" + words.agreement() + " aujourd'hui à " + hour_text(*mission.start_time)
                         : " prévu" + words.agreement() + " aujourd'hui";
  std::string subject = "Un peu de retard pour " + definite;
  if (mission.start_time) subject += " de " + hour_text(*mission.start_time);
  const std::string text =
      "Bonjour " + client.name + ",\n\nNous avons un peu de retard pour " + definite + " « " + mission.title +
      " »" + when +
      ". Nous arrivons dès que possible et vous prévenons si l'horaire change encore.\n\n"
      "Merci de votre compréhension.\n\n" +
      company.name;
  return {{"to", *client.email}, {"toName", client.name}, {"subject", subject}, {"text", text}};
}

}  // namespace

DelayNotice delay_notice(Connection& db, const Mission& mission, TimePoint now) {
  const auto company = accounts::find_organization(db, mission.organization_id);
  if (!company) throw not_found();
  const std::string zone = company->time_zone.value_or(accounts::kDefaultTimeZone);
  const std::string today = local_date(now, zone);
  if (!mission.open()) throw conflict("MISSION_CLOSE");
  // Without an end date the mission lasts one day. One running from the 4th to the 6th passes on
  // the 5th, and one with no date at all fails.
  const bool planned_today = mission.scheduled_on && *mission.scheduled_on <= today &&
                             mission.ends_on.value_or(*mission.scheduled_on) >= today;
  if (!planned_today) throw conflict("PAS_AUJOURD_HUI");
  const auto client =
      mission.client_id ? clients::find(db, mission.organization_id, *mission.client_id) : std::nullopt;
  if (!client || !client->email) throw conflict("EMAIL_MANQUANT");

  auto previous = db.prepare("SELECT action_id FROM delay_notices WHERE mission_id = ? AND local_date = ?");
  previous.bind_all(mission.id, today);
  if (previous.step()) {
    const auto action = actions::find(db, mission.organization_id, previous.text(0));
    // A live action is returned untouched, so asking twice does not prepare two e-mails. A
    // recorded action that is not found falls through to a new one, like a rejected or failed one.
    if (action && action->status != actions::kRejected && action->status != actions::kFailed) {
      return {action->status, action->id};
    }
  }
  const actions::Action action = actions::prepare(db, mission.organization_id, actions::kEmail,
                                                  notice_payload(mission, *client, *company), now);
  // The row left by a rejected or failed action still holds this mission and day, so a plain
  // insert would conflict; the update points it at the new action.
  db.prepare(
        "INSERT INTO delay_notices (mission_id, local_date, action_id) VALUES (?, ?, ?) "
        "ON CONFLICT (mission_id, local_date) DO UPDATE SET action_id = excluded.action_id")
      .bind_all(mission.id, today, action.id)
      .run();
  return {action.status, action.id};
}

void withdraw_delay_notice(Connection& db, const Mission& mission, TimePoint now) {
  auto rows = db.prepare("SELECT action_id FROM delay_notices WHERE mission_id = ?");
  rows.bind(1, mission.id);
  // The ids are collected first, so that rejecting starts only once the query has been read to its
  // end. Rows of every day are considered, not just today's.
  std::vector<std::string> pending;
  while (rows.step()) {
    const auto action = actions::find(db, mission.organization_id, rows.text(0));
    if (action && action->status == actions::kPendingApproval) pending.push_back(action->id);
  }
  for (const std::string& id : pending) actions::reject(db, mission.organization_id, id, now);
}

}  // namespace ardoxa::missions
