// The rules of the catalogue, applied inside a write transaction:
//   - a name is used once in the organisation's catalogue, withdrawn items
//     included (compared as label_key() does): 409 NOM_EN_DOUBLE;
//   - once stock has been recorded, kind and unit no longer change: 409 TYPE_FIGE;
//   - at most 500 current items, on creation and on restoring: 409 CATALOGUE_PLEIN;
//   - a VAT category the organisation is not offered: 400 TVA_INDISPONIBLE;
//   - a withdrawn item is not changed, received or recounted: 409 ARTICLE_RETIRE;
//   - stock entries only on articles (400 PAS_UN_ARTICLE), read as stock_entry.h says.
#pragma once

#include <string>

#include "clock/clock.h"
#include "domains/catalogue/catalogue_item.h"
#include "domains/catalogue/stock_entry.h"
#include "store/database.h"

namespace ardoxa::catalogue {

// The organisation's item; 404 for an unknown id or another organisation's item.
Item existing_item(Connection& db, const std::string& organization_id, const std::string& id);

// The new item's id.
std::string create_item(Connection& db, const std::string& organization_id, const ItemFields& fields,
                        TimePoint now);
void change_item(Connection& db, const Item& item, const ItemFields& fields, TimePoint now);
// Withdrawing a withdrawn item, or restoring a current one, changes nothing.
void withdraw_item(Connection& db, const Item& item, TimePoint now);
void restore_item(Connection& db, const Item& item, TimePoint now);

// Records a reception or a recount by `user_id`: the stock and its movement together.
void record_entry(Connection& db, const Item& item, const TypedEntry& entry, const std::string& user_id,
                  TimePoint now);

}  // namespace ardoxa::catalogue
