/*
 * Registers three owner-only routes that turn requests into tax answers, rate rows and replies.
 * The preview computes rows from the answers inside a read and stores nothing. The confirmation
 * computes the same preview again inside its write and saves the rows sent back only when both
 * sets agree, so a client previews first and then returns the rows it was shown. The category list
 * depends on what has been confirmed so far.
 */
#include "domains/company/tax_routes.h"

#include "ardoxa/rules/validation/territories.h"
#include "clock/iso_time.h"
#include "domains/company/identity_store.h"
#include "domains/company/tax_preview.h"
#include "domains/company/tax_settings.h"
#include "domains/company/tax_staleness.h"
#include "domains/company/vat_categories.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

// Whether the company is in Corsica, from its identity's postal code.
bool in_corsica(Connection& db, const std::string& organization_id) {
  // A company with no identity yet counts as outside Corsica.
  const auto identity = company::find_identity(db, organization_id);
  return identity && rules::IsCorsica(identity->postal_code);
}

// The refusal of a confirmation the preview cannot give rows for.
const char* reason_code(const std::string& reason) {
  // Any reason other than these two falls through to DEBUT_ACTIVITE_REQUIS, so a new preview
  // reason needs its own line here.
  if (reason == "VAT_UNKNOWN") return "TVA_A_PRECISER";
  if (reason == "NO_RATES_FOR_TERRITORY") return "TERRITOIRE_SANS_TAUX";
  return "DEBUT_ACTIVITE_REQUIS";
}

// The confirmation carries its answers under a key, while the preview has them at the top of the
// body. Wrapping the object in its own JsonBody lets both use the same strict reader.
company::TaxAnswers nested_answers(const std::optional<nlohmann::json>& value) {
  if (!value) throw refused("CHAMP_MANQUANT");
  if (!value->is_object()) throw refused("TYPE_INVALIDE");
  JsonBody answers(*value);
  return company::read_tax_answers(answers);
}

}  // namespace

void add_tax_routes(Router& router, Services& services) {
  router.add("POST", "/company/tax-settings/preview", "previewTaxes", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const company::TaxAnswers answers = company::read_tax_answers(body);
               company::check_answers_for_confirmation(answers);
               const Identity& owner = context.identity();
               // The first ten characters of the ISO time are the day in UTC.
               const std::string today = iso_utc(services.clock.now()).substr(0, 10);
               return services.database.read([&](Connection& db) {
                 return Reply::object(company::to_json(
                     company::preview_taxes(answers, today, in_corsica(db, owner.organization_id))));
               });
             });

  router.add("POST", "/company/tax-settings", "confirmTaxes", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const company::TaxAnswers answers = nested_answers(body.optional_json("answers"));
               const auto rates = body.optional_json("rates");
               body.finish();
               if (!rates) throw refused("CHAMP_MANQUANT");
               company::check_answers_for_confirmation(answers);
               const std::vector<company::RateRow> rows = company::read_rate_rows(*rates, answers.territory);
               const Identity& owner = context.identity();
               // One instant gives both the preview's day and the confirmation time, so the two
               // cannot disagree around midnight.
               const TimePoint now = services.clock.now();
               services.database.write([&](Connection& db) {
                 const company::TaxPreview preview = company::preview_taxes(
                     answers, iso_utc(now).substr(0, 10), in_corsica(db, owner.organization_id));
                 if (preview.reason) throw refused(reason_code(*preview.reason));
                 // The rows may have changed since the client's preview. Throwing here leaves
                 // before the save, so the earlier confirmation stays.
                 if (!company::same_rows(preview.rates, rows)) throw conflict("TAUX_CHANGES");
                 company::save_confirmed_taxes(db, owner.organization_id, answers, rows, now);
               });
               return Reply::no_content();
             });

  router.add("GET", "/catalog/vat-categories", "vatCategories", Access::Owner,
             [&services](RequestContext& context) {
               const Identity& owner = context.identity();
               return services.database.read([&](Connection& db) {
                 return Reply::object(company::to_json(company::vat_categories(db, owner.organization_id)));
               });
             });
}

}  // namespace ardoxa
