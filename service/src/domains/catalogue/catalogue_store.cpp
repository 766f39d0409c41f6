/*
 * Reads and writes the two catalogue tables with bound SQL and maps rows to Item and
 * RecordedMovement. It applies no business rule: callers check first, and the schema's constraints
 * have the last word. Stock changes go through record_movement() alone, which moves the totals and
 * adds the history row; creating an item or changing its sheet leaves them out.
 */
#include "domains/catalogue/catalogue_store.h"

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/label_key.h"

namespace ardoxa::catalogue {

namespace {

// The order is shared with item_of(), which reads by position from 0 (id) to 15 (reserved_milli).
// A column added in the middle shifts all those after it, so both places change together.
constexpr const char* kItemColumns =
    "id, organization_id, kind, label, reference, unit, unit_price_cents, purchase_price_cents, vat_category,"
    " on_request_link, restock_days, duration_minutes, archived, has_movements, physical_milli, "
    "reserved_milli";

// Keeps an unset value apart from a real 0: restock_days may be 0 in the schema, which is not the
// same as no delay given.
std::optional<long long> optional_integer(const Statement& row, int column) {
  if (row.is_null(column)) return std::nullopt;
  return row.integer(column);
}

Item item_of(const Statement& row) {
  Item item;
  item.id = row.text(0);
  item.organization_id = row.text(1);
  item.fields.kind = row.text(2);
  item.fields.label = row.text(3);
  item.fields.reference = row.optional_text(4);
  item.fields.unit = row.text(5);
  item.fields.unit_price_cents = row.integer(6);
  item.fields.purchase_price_cents = optional_integer(row, 7);
  item.fields.vat_category = row.text(8);
  item.fields.on_request_link = row.integer(9) != 0;
  item.fields.restock_days = optional_integer(row, 10);
  item.fields.duration_minutes = optional_integer(row, 11);
  item.archived = row.integer(12) != 0;
  item.has_movements = row.integer(13) != 0;
  item.physical_milli = row.integer(14);
  item.reserved_milli = row.integer(15);
  return item;
}

}  // namespace

std::optional<Item> find_item(Connection& db, const std::string& organization_id, const std::string& id) {
  auto row = db.prepare(std::string("SELECT ") + kItemColumns +
                        " FROM catalog_items WHERE id = ? AND organization_id = ?");
  row.bind_all(id, organization_id);
  // An unknown id and another organisation's item both give no row, so the caller cannot tell them
  // apart.
  if (!row.step()) return std::nullopt;
  return item_of(row);
}

std::vector<Item> list_items(Connection& db, const std::string& organization_id, bool archived) {
  // Sorting by label_key follows the form in which names are compared, and the id gives a fixed
  // order should keys be equal.
  auto rows =
      db.prepare(std::string("SELECT ") + kItemColumns +
                 " FROM catalog_items WHERE organization_id = ? AND archived = ? ORDER BY label_key, id");
  rows.bind_all(organization_id, archived);
  std::vector<Item> items;
  while (rows.step()) items.push_back(item_of(rows));
  return items;
}

long long current_item_count(Connection& db, const std::string& organization_id) {
  auto row = db.prepare("SELECT COUNT(*) FROM catalog_items WHERE organization_id = ? AND archived = 0");
  // Parameters are numbered from 1, while result columns are read from 0.
  row.bind(1, organization_id);
  // COUNT(*) yields one row even when nothing matches, so the result of step() needs no test.
  row.step();
  return row.integer(0);
}

bool name_taken(Connection& db, const std::string& organization_id, const std::string& label,
                const std::optional<std::string>& except_id) {
  // IS NOT also compares with NULL. Without an except_id the test becomes `id IS NOT NULL`, true
  // for every item; with `<>` it would be NULL and no duplicate would ever be found.
  auto row =
      db.prepare("SELECT 1 FROM catalog_items WHERE organization_id = ? AND label_key = ? AND id IS NOT ?");
  row.bind_all(organization_id, label_key(label), except_id);
  return row.step();
}

std::string insert_item(Connection& db, const std::string& organization_id, const ItemFields& f,
                        TimePoint now) {
  const std::string id = new_uuid();
  const std::string at = iso_utc(now);
  // The columns left out take their defaults: not archived, no movements, both stocks at 0. The
  // key is computed from the label here, so the two cannot drift apart.
  db.prepare(
        "INSERT INTO catalog_items (id, organization_id, kind, label, label_key, reference, unit,"
        " unit_price_cents, purchase_price_cents, vat_category, on_request_link, restock_days,"
        " duration_minutes, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(id, organization_id, f.kind, f.label, label_key(f.label), f.reference, f.unit,
                f.unit_price_cents, f.purchase_price_cents, f.vat_category, f.on_request_link, f.restock_days,
                f.duration_minutes, at, at)
      .run();
  return id;
}

void update_item(Connection& db, const Item& item, const ItemFields& f, TimePoint now) {
  // label_key is rewritten with the label, otherwise the unique index would go on guarding the old
  // name. Stock, archived and has_movements are left alone, as they are not part of the sheet.
  db.prepare(
        "UPDATE catalog_items SET kind = ?, label = ?, label_key = ?, reference = ?, unit = ?,"
        " unit_price_cents = ?, purchase_price_cents = ?, vat_category = ?, on_request_link = ?,"
        " restock_days = ?, duration_minutes = ?, updated_at = ? WHERE id = ? AND organization_id = ?")
      .bind_all(f.kind, f.label, label_key(f.label), f.reference, f.unit, f.unit_price_cents,
                f.purchase_price_cents, f.vat_category, f.on_request_link, f.restock_days, f.duration_minutes,
                iso_utc(now), item.id, item.organization_id)
      .run();
}

void set_archived(Connection& db, const Item& item, bool archived, TimePoint now) {
  db.prepare("UPDATE catalog_items SET archived = ?, updated_at = ? WHERE id = ? AND organization_id = ?")
      .bind_all(archived, iso_utc(now), item.id, item.organization_id)
      .run();
}

void record_movement(Connection& db, const Item& item, const Movement& movement, TimePoint now) {
  const std::string at = iso_utc(now);
  // The deltas are added to the stored totals, not to the figures in `item`: 6000 stored and a
  // delta of -2000 give 4000 whatever the copy says. The CHECKs apply to the result, so taking
  // 3000 from a reserve of 2000 is refused.
  db.prepare(
        "UPDATE catalog_items SET physical_milli = physical_milli + ?, reserved_milli = reserved_milli + ?,"
        " has_movements = 1, updated_at = ? WHERE id = ? AND organization_id = ?")
      .bind_all(movement.physical_delta_milli, movement.reserved_delta_milli, at, item.id,
                item.organization_id)
      .run();
  // Uses the same deltas and the same time as the update above. Both statements need one
  // transaction, or a failure between them would leave a total that the history does not explain.
  db.prepare(
        "INSERT INTO stock_movements (id, item_id, kind, physical_delta_milli, reserved_delta_milli, note,"
        " user_id, at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(new_uuid(), item.id, movement.kind, movement.physical_delta_milli,
                movement.reserved_delta_milli, movement.note, movement.user_id, at)
      .run();
}

std::vector<RecordedMovement> movements_of(Connection& db, const Item& item) {
  // The LEFT JOIN keeps movements that have no user, with an empty name. Movements recorded at the
  // same time are separated by rowid, the later insertion first, since their random ids say
  // nothing about order.
  auto rows = db.prepare(
      "SELECT m.id, m.kind, m.physical_delta_milli, m.reserved_delta_milli, m.note, u.display_name, m.at"
      " FROM stock_movements m LEFT JOIN users u ON u.id = m.user_id"
      " WHERE m.item_id = ? ORDER BY m.at DESC, m.rowid DESC");
  // No organisation is tested here; the item must already have been found for the right one.
  rows.bind(1, item.id);
  std::vector<RecordedMovement> movements;
  while (rows.step()) {
    movements.push_back({rows.text(0), rows.text(1), rows.integer(2), rows.integer(3), rows.optional_text(4),
                         rows.optional_text(5), rows.text(6)});
  }
  return movements;
}

}  // namespace ardoxa::catalogue
