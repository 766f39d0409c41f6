/*
 * Decides whether a change to the catalogue is allowed, then hands it to the store. Each check
 * throws an API error, so a refused operation stops before its first write. The checks read the
 * same connection that writes, which is why callers run them inside the write transaction. The
 * unique index on names backs up the name check.
 */
#include "domains/catalogue/catalogue_rules.h"

#include "domains/catalogue/catalogue_store.h"
#include "domains/company/vat_categories.h"
#include "http/api_error.h"

namespace ardoxa::catalogue {

namespace {

void check_vat_category(Connection& db, const std::string& organization_id, const ItemFields& fields) {
  if (!company::vat_categories(db, organization_id).option(fields.vat_category))
    throw refused("TVA_INDISPONIBLE");
}

void check_name_free(Connection& db, const std::string& organization_id, const ItemFields& fields,
                     const std::optional<std::string>& except_id) {
  if (name_taken(db, organization_id, fields.label, except_id)) throw conflict("NOM_EN_DOUBLE");
}

void check_room(Connection& db, const std::string& organization_id) {
  // With 499 current items one more may enter and makes 500; at 500 the next is refused. Withdrawn
  // items are not counted.
  if (current_item_count(db, organization_id) >= kMaxCurrentItems) throw conflict("CATALOGUE_PLEIN");
}

void check_current(const Item& item) {
  if (item.archived) throw conflict("ARTICLE_RETIRE");
}

}  // namespace

Item existing_item(Connection& db, const std::string& organization_id, const std::string& id) {
  auto item = find_item(db, organization_id, id);
  if (!item) throw not_found();
  return *item;
}

std::string create_item(Connection& db, const std::string& organization_id, const ItemFields& fields,
                        TimePoint now) {
  check_vat_category(db, organization_id, fields);
  check_room(db, organization_id);
  check_name_free(db, organization_id, fields, std::nullopt);
  try {
    return insert_item(db, organization_id, fields, now);
  } catch (const StoreError& error) {
    // The unique index of names, should another writer have got there first.
    if (error.constraint()) throw conflict("NOM_EN_DOUBLE");
    // Store errors that are not constraint failures go on to the caller unchanged.
    throw;
  }
}

void change_item(Connection& db, const Item& item, const ItemFields& fields, TimePoint now) {
  check_current(item);
  // Stock is kept in thousandths of the unit, so 6000 pieces-thousandths would change meaning if
  // the unit became the metre. The flag is set by the first movement and not cleared here, so a
  // stock back at 0 stays bound by this rule.
  if (item.has_movements && (fields.kind != item.fields.kind || fields.unit != item.fields.unit)) {
    throw conflict("TYPE_FIGE");
  }
  check_vat_category(db, item.organization_id, fields);
  // The item's own id is left out, otherwise saving a sheet without renaming it would conflict
  // with itself.
  check_name_free(db, item.organization_id, fields, item.id);
  try {
    update_item(db, item, fields, now);
  } catch (const StoreError& error) {
    if (error.constraint()) throw conflict("NOM_EN_DOUBLE");
    throw;
  }
}

void withdraw_item(Connection& db, const Item& item, TimePoint now) {
  if (!item.archived) set_archived(db, item, true, now);
}

void restore_item(Connection& db, const Item& item, TimePoint now) {
  if (!item.archived) return;
  // Only room is checked: a withdrawn item keeps its name in the unique index, so nobody can have
  // taken it meanwhile.
  check_room(db, item.organization_id);
  set_archived(db, item, false, now);
}

void record_entry(Connection& db, const Item& item, const TypedEntry& entry, const std::string& user_id,
                  TimePoint now) {
  check_current(item);
  if (!item.is_article()) throw refused("PAS_UN_ARTICLE");
  Movement movement;
  movement.kind = entry.kind == EntryKind::kReception ? kReception : kRecount;
  // The current stock is passed in, so `item` must be freshly read. The reserved delta keeps its
  // default of 0: neither kind of entry touches reservations.
  movement.physical_delta_milli = physical_delta(entry, item.fields.unit, item.physical_milli);
  movement.note = entry.note;
  movement.user_id = user_id;
  record_movement(db, item, movement, now);
}

}  // namespace ardoxa::catalogue
