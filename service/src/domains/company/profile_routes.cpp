/*
 * Registers two owner routes that each save one onboarding answer. Both finish reading the body
 * first, take the organization from the caller's identity rather than from the body, and reply
 * without content once the write is done.
 */
#include "domains/company/profile_routes.h"

#include "ardoxa/rules/validation/activity_codes.h"
#include "domains/company/accountant_store.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

// Compares the text with the code of each listed pack, so a pack added to the enumeration is
// refused until it is listed here too.
bool known_trade_pack(const std::string& code) {
  for (const auto pack : {rules::TradePack::kChantier, rules::TradePack::kIntervention,
                          rules::TradePack::kCommande, rules::TradePack::kDossier}) {
    if (rules::TradePackCode(pack) == code) return true;
  }
  return false;
}

}  // namespace

void add_profile_routes(Router& router, Services& services) {
  router.add("PUT", "/company/trade-pack", "saveTradePack", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const std::string pack = body.text("tradePack");
               body.finish();
               // Checked before the write, so an unknown code leaves the saved pack unchanged.
               if (!known_trade_pack(pack)) throw refused("METIER_INVALIDE");
               const Identity& owner = context.identity();
               services.database.write(
                   [&](Connection& db) { accounts::set_trade_pack(db, owner.organization_id, pack); });
               return Reply::no_content();
             });

  router.add("PUT", "/company/accountant", "saveAccountant", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const bool has_accountant = body.boolean("hasAccountant");
               body.finish();
               const Identity& owner = context.identity();
               // A "no" is saved with its time just like a "yes", so it is kept as an answer.
               services.database.write([&](Connection& db) {
                 company::save_accountant(db, owner.organization_id, has_accountant, services.clock.now());
               });
               return Reply::no_content();
             });
}

}  // namespace ardoxa
