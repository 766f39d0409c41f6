// The onboarding state (`onboarding`): every answer kept by the company
// module, and the step to show next.
//
// The steps, in order: IDENTITY, TRADE_PACK, TAXES, ACCOUNTANT, MEMORY,
// SIGNATURE. Identity, trade pack and accountant must be answered; taxes,
// memory and signature may be put off. `nextStep` is the first step neither
// answered nor put off; `completed` when none is left (or when the
// organisation's onboarding was recorded complete), with `nextStep` null.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::onboarding {

struct StepsDone {
  bool identity = false;
  bool trade_pack = false;
  bool taxes = false;  // confirmed or put off
  bool accountant = false;
  bool memory = false;     // saved or put off
  bool signature = false;  // saved or put off
};

// The first step left, or none.
std::optional<std::string> next_step(const StepsDone& done);

nlohmann::json onboarding_state(Connection& db, const std::string& organization_id, TimePoint now);

}  // namespace ardoxa::onboarding
