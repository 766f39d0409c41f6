/*
 * Works out where an organisation stands in its onboarding and returns it as JSON. The state is
 * derived at each call from what the company stores hold, combined with the recorded deferrals and
 * completion; nothing is written. next_step turns the resulting flags into the first step still to
 * do, which also decides whether onboarding is complete.
 */
#include "domains/onboarding/onboarding_state.h"

#include "ardoxa/rules/validation/territories.h"
#include "clock/iso_time.h"
#include "domains/company/accountant_store.h"
#include "domains/company/identity_store.h"
#include "domains/company/memory_store.h"
#include "domains/company/reading_control.h"
#include "domains/company/signature_store.h"
#include "domains/company/tax_settings.h"
#include "domains/company/tax_staleness.h"
#include "domains/onboarding/progress.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa::onboarding {

using nlohmann::json;

// The order of the tests is the order of the steps: with identity and taxes done but no trade
// pack, the answer is TRADE_PACK. nullopt means that nothing is left.
std::optional<std::string> next_step(const StepsDone& done) {
  if (!done.identity) return "IDENTITY";
  if (!done.trade_pack) return "TRADE_PACK";
  if (!done.taxes) return "TAXES";
  if (!done.accountant) return "ACCOUNTANT";
  if (!done.memory) return "MEMORY";
  if (!done.signature) return "SIGNATURE";
  return std::nullopt;
}

json onboarding_state(Connection& db, const std::string& organization_id, TimePoint now) {
  const auto organization = accounts::find_organization(db, organization_id);
  // An identity whose organisation no longer exists is treated as an invalid session, not as an
  // empty onboarding.
  if (!organization) throw invalid_session();
  const Progress recorded = progress(db, organization_id);
  const auto identity = company::find_identity(db, organization_id);
  const auto taxes = company::confirmed_taxes(db, organization_id);
  const auto accountant = company::has_accountant(db, organization_id);
  const auto memory = company::find_memory(db, organization_id);
  const auto signature = company::find_signature(db, organization_id);

  // Taxes, memory and signature count as done when filled in or put off; identity, trade pack and
  // accountant cannot be put off. The accountant step needs an answer, whatever that answer is.
  // The values follow the field order of StepsDone.
  const StepsDone done{identity.has_value(),
                       organization->trade_pack.has_value(),
                       taxes.has_value() || recorded.taxes_deferred,
                       accountant.has_value(),
                       memory.has_value() || recorded.memory_deferred,
                       signature.has_value() || recorded.signature_deferred};
  const auto next = next_step(done);
  // A recorded completion holds even if a step is missing; otherwise it follows from having no
  // step left.
  const bool completed = recorded.completed || !next;

  // Without confirmed taxes these defaults go out: null answers and every flag false, since
  // nothing can be stale or incomplete yet.
  json taxes_json = nullptr;
  bool stale = false;
  bool incomplete = false;
  bool vat_period_missing = false;
  if (taxes) {
    taxes_json = {{"answers", company::to_json(taxes->answers)},
                  {"rates", company::to_json(taxes->rates)},
                  {"confirmedAt", taxes->confirmed_at}};
    // Without an identity there is no postal code, and the company is taken as outside Corsica.
    const bool corsica = identity && rules::IsCorsica(identity->postal_code);
    // The first ten characters are the UTC date, such as "2026-03-02".
    stale = company::taxes_stale(*taxes, iso_utc(now).substr(0, 10), corsica);
    incomplete = company::taxes_incomplete(*taxes);
    // The VAT declaration rhythm is set with e-invoicing; none is kept yet.
    vat_period_missing = taxes->answers.charges_vat == "YES";
  }
  // next is only dereferenced when completed is false, which implies that it holds a step. Absent
  // values are sent as null, so the keys are the same in every reply.
  return {
      {"completed", completed},
      {"nextStep", completed ? json(nullptr) : json(*next)},
      {"identity", identity ? company::to_json(*identity) : json(nullptr)},
      {"tradePack", organization->trade_pack ? json(*organization->trade_pack) : json(nullptr)},
      {"taxes", taxes_json},
      {"taxesStale", stale},
      {"taxesIncomplete", incomplete},
      {"vatPeriod", nullptr},
      {"vatPeriodMissing", vat_period_missing},
      {"hasAccountant", accountant ? json(*accountant) : json(nullptr)},
      {"memory", memory ? *memory : json(nullptr)},
      {"memoryImport", company::invoice_reading_state(db) != "INDISPONIBLE"},
      {"signature",
       signature ? json{{"source", signature->source}, {"createdAt", signature->created_at}} : json(nullptr)},
  };
}

}  // namespace ardoxa::onboarding
