/*
 * Turns the JSON body of an article or service into an ItemFields, or throws a refusal at the
 * first rule that fails. The work has two phases: every member is taken from the body and the body
 * is closed, then the values are checked one after another. Because checks stop at the first
 * failure, their order decides which code a caller sees when several fields are wrong.
 */
#include "domains/catalogue/item_input.h"

#include <string_view>

#include "ardoxa/rules/amounts/bounds.h"
#include "ardoxa/rules/amounts/units.h"
#include "ardoxa/rules/taxes/tax_codes.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"

namespace ardoxa::catalogue {

namespace {

namespace amounts = rules::amounts;

constexpr std::array<std::string_view, 6> kVatCategories = {"NORMAL",      "INTERMEDIAIRE", "REDUIT",
                                                            "PARTICULIER", "DOM_1_75",      "DOM_1_05"};

constexpr long long kMaxRestockDays = 120;
constexpr long long kMinDurationMinutes = 15;
constexpr long long kMaxDurationMinutes = 1440;

// Returns the value held by the check rather than the text passed in, so callers must store the
// result. The bounds are passed on to CatalogueText, and a minimum of 0 lets an empty text
// through.
std::string catalogue_text(const std::string& text, int min, int max, const char* code) {
  const auto checked = rules::CheckText(rules::CatalogueText(min, max), text);
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

// Shared by the selling and purchase prices, so both give the same code. Both ends are accepted: 0
// passes, -1 is refused.
long long price(long long cents) {
  if (cents < 0 || cents > amounts::kMaxCataloguePriceCents) throw refused("PRIX_INVALIDE");
  return cents;
}

}  // namespace

ItemFields read_item(JsonBody& body) {
  ItemFields item;
  item.kind = body.text("kind");
  const std::string label = body.text("label");
  const std::optional<std::string> reference = body.optional_text("reference");
  item.unit = body.text("unit");
  item.unit_price_cents = body.integer("unitPriceCents");
  const std::optional<long long> purchase = body.optional_integer("purchasePriceCents");
  item.vat_category = body.text("vatCategory");
  item.on_request_link = body.optional_boolean("onRequestLink").value_or(false);
  item.restock_days = body.optional_integer("restockDays");
  item.duration_minutes = body.optional_integer("durationMinutes");
  body.finish();

  if (item.kind != kArticle && item.kind != kService) throw refused("TYPE_INCONNU");
  item.label = catalogue_text(label, 1, 120, "NOM_INVALIDE");
  if (reference) {
    // A reference that comes out empty leaves the field unset, so an empty one and an absent one
    // are stored alike.
    std::string kept = catalogue_text(*reference, 0, 40, "REFERENCE_INVALIDE");
    if (!kept.empty()) item.reference = std::move(kept);
  }
  // The parsed unit is kept because the duration rule further down depends on it.
  const auto unit = amounts::unit_from_code(item.unit);
  if (!unit) throw refused("UNITE_INCONNUE");
  item.unit_price_cents = price(item.unit_price_cents);
  if (purchase) item.purchase_price_cents = price(*purchase);
  if (!rules::taxes::IsOneOf(rules::taxes::kVatCategories, item.vat_category)) {
    throw refused("CATEGORIE_TVA_INCONNUE");
  }
  // A delay sent for a service is refused even when it is 0; only null or an absent member passes
  // there.
  if (item.restock_days &&
      (item.kind != kArticle || *item.restock_days < 0 || *item.restock_days > kMaxRestockDays)) {
    throw refused("DELAI_INVALIDE");
  }
  // With another unit, 15 and 1440 pass while 14 and 1441 are refused; with kHeure or kJour any
  // duration is refused.
  if (item.duration_minutes &&
      (*unit == amounts::Unit::kHeure || *unit == amounts::Unit::kJour ||
       *item.duration_minutes < kMinDurationMinutes || *item.duration_minutes > kMaxDurationMinutes)) {
    throw refused("DUREE_INVALIDE");
  }
  return item;
}

}  // namespace ardoxa::catalogue
