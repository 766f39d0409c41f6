// What a domain module adds to the life of the prepared actions it makes.
// A module fills the `actions` member of its DomainModule; the engine asks
// every module, in the order of domains.cpp, with the connection of the
// transaction that changes the action:
//
//   DomainModule requests_module() {
//     return {.name = "requests", …,
//             .actions = {.before_approval = refuse_taken_slot, .after_sent = mark_replied}};
//   }
#pragma once

#include <functional>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::actions {

struct Action;

struct ActionSeam {
  // Before an action awaiting approval is approved: throws the ApiError
  // that refuses the approval (409 CRENEAU_PRIS when a reply's slot was
  // taken meanwhile); nothing changes then.
  std::function<void(Connection&, const Action&, TimePoint now)> before_approval = nullptr;
  // Once the action has been sent, in the transaction that marks it done.
  std::function<void(Connection&, const Action&, TimePoint now)> after_sent = nullptr;
};

}  // namespace ardoxa::actions
