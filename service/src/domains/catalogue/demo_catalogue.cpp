/*
 * Fills the demonstration catalogue from a fixed list of articles and services. Each item is
 * inserted with no stock, then its entries are replayed through record_entry() at past dates, so
 * totals and history agree as they would for typed entries. Withdrawal comes last, because a
 * withdrawn item accepts no entry. Named items leave their id in demo.ids.
 */
#include "domains/catalogue/demo_catalogue.h"

#include <vector>

#include "domains/catalogue/catalogue_rules.h"
#include "domains/catalogue/catalogue_store.h"

namespace ardoxa::catalogue {

namespace {

using std::chrono::hours;

// One reception or recount to replay. The quantity is text as an owner would type it, with a
// decimal comma as in "48,5", and is interpreted by the catalogue's rules.
struct DemoEntry {
  EntryKind kind;
  const char* quantity;
  const char* note;  // may be null
  int days_ago;
};

struct DemoItem {
  ItemFields fields;
  // Listed oldest first: they are replayed in this order, and a recount depends on the stock left
  // by the entries before it.
  std::vector<DemoEntry> entries;
  bool withdrawn = false;
  const char* name = nullptr;  // kept in DemoCompany::ids for other modules
};

// Prices are in cents, so 28900 is 289.00. The VAT category is the same for all the articles of
// the list.
ItemFields article(const char* label, const char* reference, const char* unit, long long price,
                   long long purchase, long long restock_days) {
  ItemFields fields;
  fields.kind = kArticle;
  fields.label = label;
  fields.reference = reference;
  fields.unit = unit;
  fields.unit_price_cents = price;
  fields.purchase_price_cents = purchase;
  fields.vat_category = "NORMAL";
  fields.restock_days = restock_days;
  return fields;
}

// Reference, purchase price and restocking delay stay unset, and so does the duration unless one
// is given.
ItemFields service(const char* label, const char* unit, long long price, const char* vat_category,
                   std::optional<long long> duration_minutes = std::nullopt, bool on_request_link = false) {
  ItemFields fields;
  fields.kind = kService;
  fields.label = label;
  fields.unit = unit;
  fields.unit_price_cents = price;
  fields.vat_category = vat_category;
  fields.on_request_link = on_request_link;
  fields.duration_minutes = duration_minutes;
  return fields;
}

std::vector<DemoItem> demo_items() {
  return {
      {article("Porte intérieure chêne 83 cm", "POR-CH83", "PIECE", 28900, 17500, 10),
       {{EntryKind::kReception, "6", "Livraison Menuiseries du Rhône", 21}},
       false,
       "catalogue.porte"},
      {article("Plinthe chêne 70 mm", "PLI-CH70", "METRE", 890, 420, 5),
       {{EntryKind::kReception, "120", nullptr, 30},
        {EntryKind::kReception, "48,5", "Reliquat de commande", 9}}},
      {article("Parquet contrecollé chêne 14 mm", "PAR-CC14", "M2", 5400, 3150, 15),
       {{EntryKind::kReception, "45,5", "Palette de 26 paquets", 18},
        {EntryKind::kRecount, "42", "Deux paquets abîmés à l'atelier", 4}}},
      {article("Vernis vitrificateur satiné", "VER-SAT", "LITRE", 3250, 1800, 3),
       {{EntryKind::kReception, "10", nullptr, 40},
        {EntryKind::kRecount, "0", "Derniers pots utilisés sur le chantier Martin", 2}}},
      {article("Charnière inox 80 mm", "CHA-IX80", "PIECE", 450, 180, 2),
       {{EntryKind::kReception, "40", nullptr, 25}}},
      {article("Poignée de porte laiton", "POI-LAI", "PIECE", 2400, 1100, 7), {}},
      {article("Tasseau sapin 27 × 40", "TAS-SA27", "METRE", 240, 95, 4),
       {{EntryKind::kReception, "60", nullptr, 60}},
       true},
      {service("Pose de porte intérieure", "FORFAIT", 18000, "INTERMEDIAIRE", 120), {}},
      {service("Prise de mesures à domicile", "FORFAIT", 4500, "NORMAL", 45, true), {}},
      {service("Main-d'œuvre menuiserie", "HEURE", 5500, "INTERMEDIAIRE"), {}},
      {service("Journée de pose de parquet", "JOUR", 42000, "INTERMEDIAIRE"), {}},
      {service("Déplacement", "FORFAIT", 3000, "NORMAL"), {}},
  };
}

}  // namespace

void seed_demo_catalogue(Connection& db, Services&, DemoCompany& demo) {
  for (const DemoItem& demo_item : demo_items()) {
    // Ninety days back puts the creation before the oldest entry, which is 60 days old.
    // insert_item() skips the checks of create_item(), so two equal names in the list would break
    // the unique index and stop the seeding.
    const std::string id = insert_item(db, demo.organization_id, demo_item.fields, demo.now - hours(24 * 90));
    for (const DemoEntry& entry : demo_item.entries) {
      // Read again for each entry, because record_entry() relies on the physical stock in the item
      // it receives. A copy kept from before the first reception would still show 0 when the
      // recount comes.
      const Item item = existing_item(db, demo.organization_id, id);
      const TypedEntry typed{entry.kind, entry.quantity,
                             entry.note ? std::optional<std::string>(entry.note) : std::nullopt};
      record_entry(db, item, typed, demo.owner_id, demo.now - hours(24 * entry.days_ago));
    }
    // Had this run before the loop, record_entry() would have refused the entries with
    // ARTICLE_RETIRE.
    if (demo_item.withdrawn) withdraw_item(db, existing_item(db, demo.organization_id, id), demo.now);
    // Items without a name are not published, as nothing could look them up by key.
    if (demo_item.name) demo.ids[demo_item.name] = id;
  }
}

}  // namespace ardoxa::catalogue
