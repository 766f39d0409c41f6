// The notice that today's mission will start late: an e-mail to the client,
// prepared as an action awaiting approval, once per mission and day.
#pragma once

#include <string>

#include "clock/clock.h"
#include "domains/actions/actions_engine.h"
#include "domains/missions/mission_store.h"
#include "store/database.h"

namespace ardoxa::missions {

struct DelayNotice {
  std::string status;  // the action's: PENDING_APPROVAL, APPROVED, EXECUTING or DONE
  std::string action_id;
};

// 409 MISSION_CLOSE (not open), PAS_AUJOURD_HUI (today, in the organisation's
// time zone, is not one of its days), EMAIL_MANQUANT (no client, or a client without
// e-mail). Asked again the same day, the same action is answered with its
// current status; a rejected or failed one is prepared anew.
DelayNotice delay_notice(Connection& db, const Mission& mission, TimePoint now);

// The mission moved, changed client or closed: a notice of it still awaiting
// approval would tell the client something no longer true, so it is
// rejected; asked again, a fresh one is prepared from the mission as it is.
// A notice already approved is left to run or be cancelled by the owner.
void withdraw_delay_notice(Connection& db, const Mission& mission, TimePoint now);

}  // namespace ardoxa::missions
