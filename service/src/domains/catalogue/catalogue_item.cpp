/*
 * Builds the JSON record of an item, with the sheet's fields, the item's state and its stock side
 * by side in one flat object.
 */
#include "domains/catalogue/catalogue_item.h"

#include "domains/catalogue/stock_state.h"

namespace ardoxa::catalogue {

namespace {

// An absent value becomes an explicit null, so its key stays in the record. A stored 0 counts as
// present and comes out as 0.
template <typename T>
nlohmann::json or_null(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

// The two stock figures reach stock_state() only for an article; any other kind gets a null stock,
// whatever its columns hold.
nlohmann::json item_json(const Item& item) {
  const ItemFields& f = item.fields;
  return {
      {"id", item.id},
      {"kind", f.kind},
      {"label", f.label},
      {"reference", or_null(f.reference)},
      {"unit", f.unit},
      {"unitPriceCents", f.unit_price_cents},
      {"vatCategory", f.vat_category},
      {"purchasePriceCents", or_null(f.purchase_price_cents)},
      {"archived", item.archived},
      {"hasMovements", item.has_movements},
      {"onRequestLink", f.on_request_link},
      {"restockDays", or_null(f.restock_days)},
      {"durationMinutes", or_null(f.duration_minutes)},
      {"stock", item.is_article() ? stock_json(stock_state(item.physical_milli, item.reserved_milli))
                                  : nlohmann::json(nullptr)},
  };
}

}  // namespace ardoxa::catalogue
