// A catalogue item as the service keeps it: what the sheet sends (checked by
// item_input.h), plus its state and its stock, in thousandths of its unit.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ardoxa::catalogue {

inline constexpr const char* kArticle = "ARTICLE";
inline constexpr const char* kService = "PRESTATION";

// At most this many current (not withdrawn) items per organisation.
inline constexpr long long kMaxCurrentItems = 500;

// The fields the owner chooses on the item's sheet.
struct ItemFields {
  std::string kind;
  std::string label;
  std::optional<std::string> reference;
  std::string unit;
  long long unit_price_cents = 0;
  std::optional<long long> purchase_price_cents;
  std::string vat_category;
  bool on_request_link = false;
  std::optional<long long> restock_days;
  std::optional<long long> duration_minutes;
};

struct Item {
  std::string id;
  std::string organization_id;
  ItemFields fields;
  bool archived = false;
  bool has_movements = false;
  long long physical_milli = 0;
  long long reserved_milli = 0;

  bool is_article() const { return fields.kind == kArticle; }
};

// The item record of the API: its fields, `archived`, `hasMovements` and
// `stock` (null for a service).
nlohmann::json item_json(const Item& item);

}  // namespace ardoxa::catalogue
