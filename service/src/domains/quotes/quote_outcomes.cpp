/*
 * Carries a signed quote to its outcome: accepted, refused, replaced by a correction, or cancelled
 * after acceptance. Each operation loads the quote within the organisation, checks its status,
 * does its side work on stock or on the copy, and ends in move_to, which stores the new status and
 * refreshes the search entry. Accepting writes quote_reservations rows, and cancelling reads them
 * back to release the stock. A refusal can come after some writes, so the caller's transaction has
 * to roll back when one of these throws.
 */
#include "domains/quotes/quote_outcomes.h"

#include <algorithm>
#include <map>

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/catalogue/stock_entry.h"
#include "domains/quotes/quote_index.h"
#include "domains/quotes/quote_invoices.h"
#include "domains/quotes/quote_store.h"
#include "http/api_error.h"

namespace ardoxa::quotes {

namespace {

using nlohmann::json;

constexpr const char* kReservation = "RESERVATION";
constexpr const char* kRelease = "LIBERATION";

// A discarded quote is answered exactly like one that does not exist.
Quote require_quote(Connection& db, const std::string& organization_id, const std::string& quote_id) {
  auto quote = find_quote(db, organization_id, quote_id);
  if (!quote || quote->discarded()) throw not_found();
  return std::move(*quote);
}

// Just after the quote's last change, and never before `now`.
std::string next_update(const Quote& quote, TimePoint now) {
  const auto previous = parse_iso_utc(quote.updated_at);
  // Keeps updated_at strictly increasing even when the clock stalls or steps back: with a previous
  // change at 10:00:00.500 and now at 10:00:00.200, the result is 10:00:00.501.
  if (previous && *previous >= now) return iso_utc(*previous + std::chrono::milliseconds(1));
  return iso_utc(now);
}

// The quote in memory is changed before indexing, because index_quote reads the status and date
// from it rather than from the database.
void move_to(Connection& db, Quote& quote, const char* status, TimePoint now) {
  quote.status = status;
  quote.updated_at = next_update(quote, now);
  set_status(db, quote.id, quote.status, quote.updated_at);
  index_quote(db, quote, now);
}

void require_status(const Quote& quote, const char* status) {
  if (quote.status != status) throw conflict("STATUT_INCOMPATIBLE");
}

}  // namespace

json to_json(const AcceptResult& result) {
  json reserved = json::array();
  for (const ReservedItem& item : result.reserved) {
    reserved.push_back({{"label", item.label}, {"unit", item.unit}, {"qtyMilli", item.qty_milli}});
  }
  json to_order = json::array();
  for (const ItemToOrder& item : result.to_order) {
    to_order.push_back({{"label", item.label}, {"unit", item.unit}, {"missingMilli", item.missing_milli}});
  }
  return {{"alreadyAccepted", result.already_accepted},
          {"reserved", reserved},
          {"toOrder", to_order},
          {"folderId", result.folder_id ? json(*result.folder_id) : json(nullptr)}};
}

AcceptResult accept_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                          TimePoint now) {
  Quote quote = require_quote(db, organization_id, quote_id);
  AcceptResult result;
  // Tested before the status check, which would otherwise turn a repeated acceptance into a
  // conflict. The lists stay empty in that answer.
  if (quote.status == kAccepted) {
    result.already_accepted = true;
    return result;
  }
  require_status(quote, kSigned);

  // The quantity of each article, over all the lines that sell it, in order.
  std::vector<std::string> order;
  // The map sums quantities while the vector keeps the order of first appearance, since the map
  // sorts by id. Lines of 2000 A, 1000 B and 500 A give A 2500, then B 1000, so the bound and the
  // shortage are judged once per article on the full quantity.
  std::map<std::string, long long> wanted;
  for (const QuoteLine& line : quote.input.lines) {
    if (!line.catalog_item_id) continue;
    if (!wanted.contains(*line.catalog_item_id)) order.push_back(*line.catalog_item_id);
    wanted[*line.catalog_item_id] += line.qty_milli;
  }
  for (const std::string& item_id : order) {
    const auto item = catalogue::find_item(db, organization_id, item_id);
    // An item that is gone or is not an article holds no stock, so it is skipped without failing
    // the acceptance.
    if (!item || !item->is_article()) continue;
    const long long qty = wanted[item_id];
    if (item->reserved_milli + qty > catalogue::kMaxStockMilli) throw conflict("STOCK_HORS_BORNES");
    // Worked out from the item as read before this reservation. With 3000 physical, 1000 reserved
    // and 5000 wanted, 2000 is sellable and 3000 is to be ordered; stock already over-reserved
    // counts as 0.
    const long long sellable = std::max(0LL, item->physical_milli - item->reserved_milli);
    catalogue::record_movement(db, *item,
                               {.kind = kReservation,
                                .physical_delta_milli = 0,
                                .reserved_delta_milli = qty,
                                .note = "Devis " + quote.number.value_or(""),
                                .user_id = std::nullopt},
                               now);
    // Remembers what this quote took, so that cancelling releases these quantities without going
    // back to the lines.
    db.prepare("INSERT INTO quote_reservations (quote_id, catalog_item_id, reserved_milli) VALUES (?, ?, ?)")
        .bind_all(quote.id, item->id, qty)
        .run();
    result.reserved.push_back({item->fields.label, item->fields.unit, qty});
    if (sellable < qty) result.to_order.push_back({item->fields.label, item->fields.unit, qty - sellable});
  }
  move_to(db, quote, kAccepted, now);
  return result;
}

void refuse_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                  TimePoint now) {
  Quote quote = require_quote(db, organization_id, quote_id);
  require_status(quote, kSigned);
  move_to(db, quote, kRefused, now);
}

std::string correct_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                          TimePoint now) {
  Quote quote = require_quote(db, organization_id, quote_id);
  require_status(quote, kSigned);
  Quote copy;
  copy.id = new_uuid();
  copy.organization_id = organization_id;
  copy.status = kDraft;
  copy.input = quote.input;
  // The copy is a draft again, so it drops the signed rates and follows those in force.
  for (QuoteLine& line : copy.input.lines) line.frozen_vat_bp = std::nullopt;
  copy.corrects_quote_id = quote.id;
  copy.created_at = iso_utc(now);
  copy.edited_at = copy.created_at;
  copy.updated_at = copy.created_at;
  insert_quote(db, copy);
  index_quote(db, copy, now);
  // Links the signed quote forward to its correction, which already points back through
  // corrects_quote_id.
  set_replaced_by(db, quote.id, copy.id);
  move_to(db, quote, kReplaced, now);
  return copy.id;
}

void cancel_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                  TimePoint now) {
  Quote quote = require_quote(db, organization_id, quote_id);
  require_status(quote, kAccepted);
  // An invoice or an active deposit of this quote stands in the way (quote_invoices.h).
  if (const auto refusal = cancel_refusal(db, organization_id, quote.id)) throw conflict(*refusal);
  Statement rows =
      db.prepare("SELECT catalog_item_id, reserved_milli FROM quote_reservations WHERE quote_id = ?");
  rows.bind_all(quote.id);
  // The rows are collected before any movement is written, so the query has run to its end when
  // stock starts to change.
  std::vector<std::pair<std::string, long long>> reservations;
  while (rows.step()) reservations.emplace_back(rows.text(0), rows.integer(1));
  for (const auto& [item_id, qty] : reservations) {
    const auto item = catalogue::find_item(db, organization_id, item_id);
    if (!item) continue;
    // Releases no more than the article still has reserved: with 5000 taken by the quote but 4000
    // left, the change is -4000 and the reserved stock ends at 0.
    catalogue::record_movement(db, *item,
                               {.kind = kRelease,
                                .physical_delta_milli = 0,
                                .reserved_delta_milli = -std::min(qty, item->reserved_milli),
                                .note = "Devis " + quote.number.value_or(""),
                                .user_id = std::nullopt},
                               now);
  }
  db.prepare("DELETE FROM quote_reservations WHERE quote_id = ?").bind_all(quote.id).run();
  move_to(db, quote, kCancelled, now);
}

}  // namespace ardoxa::quotes
