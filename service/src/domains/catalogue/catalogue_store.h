// The catalogue's tables: items and their stock movements, always read and
// written for one organisation, so that another one's item is never seen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "domains/catalogue/catalogue_item.h"
#include "store/database.h"

namespace ardoxa::catalogue {

// The organisation's item, or none (unknown id, or someone else's item).
std::optional<Item> find_item(Connection& db, const std::string& organization_id, const std::string& id);

// Current items, or withdrawn ones only, by name.
std::vector<Item> list_items(Connection& db, const std::string& organization_id, bool archived);

long long current_item_count(Connection& db, const std::string& organization_id);

// Whether another item of the organisation (withdrawn ones included) has this
// name, compared as label_key() does.
bool name_taken(Connection& db, const std::string& organization_id, const std::string& label,
                const std::optional<std::string>& except_id = std::nullopt);

// A new item with no stock; its id is returned. A name already taken breaks
// the unique index: StoreError with constraint().
std::string insert_item(Connection& db, const std::string& organization_id, const ItemFields& fields,
                        TimePoint now);

void update_item(Connection& db, const Item& item, const ItemFields& fields, TimePoint now);
void set_archived(Connection& db, const Item& item, bool archived, TimePoint now);

// The movement kinds, as listed by the history.
inline constexpr const char* kReception = "RECEPTION";
inline constexpr const char* kRecount = "RECOMPTE";

struct Movement {
  std::string kind;
  long long physical_delta_milli = 0;
  long long reserved_delta_milli = 0;
  std::optional<std::string> note;
  std::optional<std::string> user_id;
};

// Changes the item's stock by the movement's deltas, writes the movement and
// marks the item as having movements; to be called in a write transaction.
void record_movement(Connection& db, const Item& item, const Movement& movement, TimePoint now);

struct RecordedMovement {
  std::string id;
  std::string kind;
  long long physical_delta_milli;
  long long reserved_delta_milli;
  std::optional<std::string> note;
  std::optional<std::string> user_name;
  std::string at;
};

// The item's movements, newest first.
std::vector<RecordedMovement> movements_of(Connection& db, const Item& item);

}  // namespace ardoxa::catalogue
