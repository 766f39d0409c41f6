/*
 * Records the stock exits of an invoice in two passes: the first adds up quantities and checks
 * bounds, the second writes the movements. A refusal therefore comes before any movement.
 */
#include "domains/invoices/invoice_stock.h"

#include <map>

#include "domains/catalogue/catalogue_store.h"
#include "domains/catalogue/stock_entry.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

constexpr const char* kDirectExit = "SORTIE_DIRECTE";

}  // namespace

void take_out_of_stock(Connection& db, const Invoice& invoice, TimePoint now) {
  // Other kinds, credit notes included, move no stock.
  if (invoice.kind != kInvoice) return;
  // Quantities per article, in the order of their first line.
  std::vector<std::string> order;
  std::map<std::string, long long> quantities;
  for (const InvoiceLine& line : invoice.lines) {
    if (!line.catalog_item_id) continue;
    auto [at, added] = quantities.try_emplace(*line.catalog_item_id, 0);
    if (added) order.push_back(*line.catalog_item_id);
    at->second += line.qty_milli;
  }
  std::vector<std::pair<catalogue::Item, long long>> exits;
  for (const std::string& item_id : order) {
    const auto item = catalogue::find_item(db, invoice.organization_id, item_id);
    if (!item || item->fields.kind != "ARTICLE") continue;
    const long long quantity = quantities.at(item_id);
    // Lines of one article are already summed, so two lines of 3000 are checked as 6000. Stock may
    // go negative, down to the bound itself.
    if (item->physical_milli - quantity < -catalogue::kMaxStockMilli) throw conflict("STOCK_HORS_BORNES");
    exits.emplace_back(*item, quantity);
  }
  const std::string note = invoice.number ? "Facture " + *invoice.number : std::string("Facture");
  for (const auto& [item, quantity] : exits) {
    // The quantity is negated because an exit lowers the stock.
    catalogue::record_movement(db, item, {kDirectExit, -quantity, 0, note, std::nullopt}, now);
  }
}

}  // namespace ardoxa::invoices
