/*
 * Adds the catalogue's HTTP operations to the router. A handler reads the query or body first,
 * then opens one read or write transaction, finds the item for the caller's organisation and
 * leaves the decision to the catalogue's rules. Operations that write answer with the item read
 * again before the transaction ends. Reception and recount share one helper and differ only by the
 * entry kind passed to it.
 */
#include "domains/catalogue/catalogue_routes.h"

#include "domains/catalogue/catalogue_rules.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/catalogue/item_input.h"
#include "domains/catalogue/stock_entry.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;
namespace cat = catalogue;

// A movement without a note or a user keeps both keys, set to null. Deltas are sent as stored,
// signed and in thousandths of the item's unit.
json movement_json(const cat::RecordedMovement& m) {
  return {
      {"id", m.id},
      {"kind", m.kind},
      {"physicalDeltaMilli", m.physical_delta_milli},
      {"reservedDeltaMilli", m.reserved_delta_milli},
      {"note", m.note ? json(*m.note) : json(nullptr)},
      {"userName", m.user_name ? json(*m.user_name) : json(nullptr)},
      {"at", m.at},
  };
}

// `archived=1` lists the withdrawn items; without it (or with 0) the current ones.
bool withdrawn_wanted(const RequestContext& context) {
  const auto archived = context.query("archived");
  if (!archived || *archived == "0") return false;
  if (*archived == "1") return true;
  // Other values, "true" for example, are refused rather than taken as one of the two lists.
  throw refused("FILTRE_INVALIDE");
}

// Reads the item from the database again instead of reusing the caller's copy, which was loaded
// before the change and still holds the old totals and flags. Called with the writer's connection,
// it sees the change just made.
Reply item_reply(Connection& db, const std::string& organization_id, const std::string& id) {
  return Reply::object(cat::item_json(cat::existing_item(db, organization_id, id)));
}

// The body is read before the transaction opens, so input that cannot be read is refused without
// starting a write.
Reply entry(Services& services, RequestContext& context, cat::EntryKind kind) {
  JsonBody body = context.body();
  const cat::TypedEntry typed = cat::read_entry(body, kind);
  const Identity& owner = context.identity();
  return services.database.write([&](Connection& db) {
    // Loaded inside the write transaction because record_entry() works out the change from this
    // item's physical stock. A figure read earlier could be out of date when the change is
    // applied.
    const cat::Item item = cat::existing_item(db, owner.organization_id, context.path_param("itemId"));
    cat::record_entry(db, item, typed, owner.user_id, services.clock.now());
    return item_reply(db, owner.organization_id, item.id);
  });
}

}  // namespace

void add_catalogue_routes(Router& router, Services& services) {
  router.add("GET", "/catalog", "catalog", Access::Owner, [&services](RequestContext& context) {
    // The filter is checked before the transaction, so a wrong value never reaches the database.
    const bool archived = withdrawn_wanted(context);
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      json items = json::array();
      for (const cat::Item& item : cat::list_items(db, owner.organization_id, archived)) {
        items.push_back(cat::item_json(item));
      }
      return Reply::object({{"items", items}});
    });
  });

  router.add("POST", "/catalog", "createItem", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    // The same reader serves creation and update, so an update carries the whole sheet:
    // update_item() overwrites each sheet column, and an optional field left out of `fields` is
    // cleared, not kept.
    const cat::ItemFields fields = cat::read_item(body);
    const Identity& owner = context.identity();
    return services.database.write([&](Connection& db) {
      const std::string id = cat::create_item(db, owner.organization_id, fields, services.clock.now());
      return item_reply(db, owner.organization_id, id);
    });
  });

  router.add("PUT", "/catalog/{itemId}", "updateItem", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const cat::ItemFields fields = cat::read_item(body);
    const Identity& owner = context.identity();
    return services.database.write([&](Connection& db) {
      // The stored item goes along with the new fields because change_item() compares the two
      // kinds and units, and needs the id to leave this item out of the search for a duplicate
      // name.
      const cat::Item item = cat::existing_item(db, owner.organization_id, context.path_param("itemId"));
      cat::change_item(db, item, fields, services.clock.now());
      return item_reply(db, owner.organization_id, item.id);
    });
  });

  router.add("POST", "/catalog/{itemId}/archive", "archiveItem", Access::Owner,
             [&services](RequestContext& context) {
               // Archiving takes no field of its own, so the body is finished without reading one.
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const cat::Item item =
                     cat::existing_item(db, owner.organization_id, context.path_param("itemId"));
                 // Does nothing on an item already withdrawn, so a repeated request gets the
                 // item's record again and not a conflict.
                 cat::withdraw_item(db, item, services.clock.now());
                 return item_reply(db, owner.organization_id, item.id);
               });
             });

  router.add("POST", "/catalog/{itemId}/restore", "restoreItem", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const cat::Item item =
                     cat::existing_item(db, owner.organization_id, context.path_param("itemId"));
                 // Unlike archiving, this can be refused: the item counts again among the current
                 // ones, and the catalogue may be full.
                 cat::restore_item(db, item, services.clock.now());
                 return item_reply(db, owner.organization_id, item.id);
               });
             });

  router.add(
      "POST", "/catalog/{itemId}/reception", "reception", Access::Owner,
      [&services](RequestContext& context) { return entry(services, context, cat::EntryKind::kReception); });

  router.add(
      "POST", "/catalog/{itemId}/recount", "recount", Access::Owner,
      [&services](RequestContext& context) { return entry(services, context, cat::EntryKind::kRecount); });

  router.add(
      "GET", "/catalog/{itemId}/movements", "movements", Access::Owner, [&services](RequestContext& context) {
        const Identity& owner = context.identity();
        return services.database.read([&](Connection& db) {
          // This lookup is what limits the history to the owner's organisation: movements_of()
          // filters by item id alone, so it must only be given an item found this way.
          const cat::Item item = cat::existing_item(db, owner.organization_id, context.path_param("itemId"));
          json movements = json::array();
          for (const cat::RecordedMovement& m : cat::movements_of(db, item)) {
            movements.push_back(movement_json(m));
          }
          return Reply::object({{"movements", movements}});
        });
      });
}

}  // namespace ardoxa
