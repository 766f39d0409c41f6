/*
 * Handles a stock movement in two steps. read_entry takes the typed text and note from the body
 * without interpreting the quantity, since that needs the item's unit; physical_delta then parses
 * it with the unit and the recorded stock, and returns the signed change in thousandths.
 */
#include "domains/catalogue/stock_entry.h"

#include "ardoxa/rules/amounts/quantities.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::catalogue {

namespace {

namespace amounts = rules::amounts;

constexpr size_t kMaxQuantityChars = 20;
constexpr int kMaxNoteChars = 200;

}  // namespace

TypedEntry read_entry(JsonBody& body, EntryKind kind) {
  const std::string quantity = body.text(kind == EntryKind::kReception ? "quantity" : "counted");
  const std::optional<std::string> note = body.optional_text("note");
  body.finish();

  TypedEntry entry{kind, trim(quantity), std::nullopt};
  // Measured after trimming, so surrounding white space does not count towards the 20.
  if (char_count(entry.quantity) > kMaxQuantityChars) throw refused("QUANTITE_INVALIDE");
  if (note) {
    const auto checked = rules::CheckText(rules::CatalogueText(0, kMaxNoteChars), *note);
    if (!checked.ok()) throw refused("NOTE_INVALIDE");
    if (!checked.value().empty()) entry.note = checked.value();
  }
  return entry;
}

long long physical_delta(const TypedEntry& entry, const std::string& unit_code, long long physical_milli) {
  const auto unit = amounts::unit_from_code(unit_code);
  if (!unit) throw refused("UNITE_INCONNUE");
  const amounts::ParsedQuantity parsed = amounts::parse_quantity(entry.quantity, *unit);
  if (parsed.error != amounts::QuantityError::kNone) {
    throw refused(std::string(amounts::quantity_error_code(parsed.error)));
  }
  // With 5000 recorded and 3500 counted the change is -1500. Returning here, before the zero test,
  // lets a recount of 0 empty the stock.
  if (entry.kind == EntryKind::kRecount) return parsed.qty_milli - physical_milli;
  if (parsed.qty_milli == 0) throw refused("QUANTITE_NULLE");
  if (physical_milli + parsed.qty_milli > kMaxStockMilli) throw conflict("SOLDE_HORS_BORNES");
  return parsed.qty_milli;
}

}  // namespace ardoxa::catalogue
