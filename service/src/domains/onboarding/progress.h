// The organisation's own record of its onboarding: when it was completed
// (companies onboarded before the steps were kept stay completed), and the
// steps the owner put off ("Je confirmerai plus tard", "Plus tard").
#pragma once

#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::onboarding {

struct Progress {
  bool completed = false;
  bool taxes_deferred = false;
  bool memory_deferred = false;
  bool signature_deferred = false;
};

enum class DeferrableStep { kTaxes, kMemory, kSignature };

Progress progress(Connection& db, const std::string& organization_id);
void mark_completed(Connection& db, const std::string& organization_id, TimePoint now);
void defer(Connection& db, const std::string& organization_id, DeferrableStep step, TimePoint now);

}  // namespace ardoxa::onboarding
