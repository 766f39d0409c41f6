/*
 * Reads the JSON bodies of an invoice draft and a deposit draft into checked inputs. Each reader
 * takes every field, calls finish(), then checks the values in turn and throws the refusal code of
 * the first that fails, so a caller gets a complete input or an exception. Nothing here touches
 * the database: ids are checked for form, and whether they exist is left to the caller.
 */
#include "domains/invoices/invoice_input.h"

#include <algorithm>

#include "ardoxa/rules/amounts/bounds.h"
#include "ardoxa/rules/amounts/units.h"
#include "ardoxa/rules/taxes/tax_codes.h"
#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "crypto/random.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

namespace amounts = rules::amounts;

constexpr int kSiteMax = 300;
constexpr int kPurchaseOrderMax = 60;
constexpr int kNoteMax = 1000;
constexpr int kLabelMax = 200;
// The same ceiling as the schema sets on one payment, 10 000 000 000 cents, or 100 000 000 in
// whole units.
constexpr long long kMaxDepositAmountCents = 10'000'000'000;

// Unwraps a rule's result, or replaces its failure with the refusal code of the field being read.
template <typename T>
T passed(const rules::Checked<T>& checked, const char* code) {
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

// An absent id stays absent. A malformed one is refused with the code for a record not found,
// since it could match none.
std::optional<std::string> optional_uuid(const std::optional<std::string>& text, const char* code) {
  if (!text) return std::nullopt;
  if (!rules::IsUuid(*text)) throw refused(code);
  return *text;
}

bool is_vat_category(const std::string& code) {
  const auto& all = rules::taxes::kVatCategories;
  return std::find(all.begin(), all.end(), code) != all.end();
}

std::optional<std::string> operation_date(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return passed(rules::CheckDate2000(*text), "DATE_INVALIDE");
}

// Unlike the date and the note, the delay is required: a missing value is refused like one out of
// range.
long long payment_days(const std::optional<long long>& days) {
  if (!days || *days < amounts::kMinPaymentDays || *days > amounts::kMaxPaymentDays) {
    throw refused("DELAI_INVALIDE");
  }
  return *days;
}

std::optional<std::string> note(const std::optional<std::string>& text) {
  return passed(rules::CheckOptionalText(rules::OptionalText(kNoteMax, true), text), "NOTE_INVALIDE");
}

InvoiceLine read_line(const nlohmann::json& value) {
  if (!value.is_object()) throw refused("LIGNES_INVALIDES");
  JsonBody body(value);
  const auto item = body.optional_text("catalogItemId");
  const auto label = body.optional_text("label");
  const auto unit = body.optional_text("unit");
  const auto qty = body.optional_integer("qtyMilli");
  const auto price = body.optional_integer("unitPriceCents");
  const auto category = body.optional_text("vatCategory");
  const auto nature = body.optional_text("nature");
  body.finish();

  InvoiceLine line;
  // Every reading gives the line a new id, so a line's id does not survive being sent again.
  line.id = new_uuid();
  line.catalog_item_id = optional_uuid(item, "ARTICLE_INTROUVABLE");
  // A missing label is checked as an empty one, which the minimum length of 1 refuses.
  line.label =
      passed(rules::CheckText(rules::TextField(1, kLabelMax), label.value_or("")), "DESIGNATION_INVALIDE");
  const auto known_unit = unit ? amounts::unit_from_code(*unit) : std::nullopt;
  if (!known_unit) throw refused("UNITE_INCONNUE");
  line.unit = *unit;
  if (!qty || *qty < amounts::kMinQtyMilli || *qty > amounts::kMaxQtyMilli)
    throw refused("QUANTITE_INVALIDE");
  // Quantities are in thousandths. For a unit without decimals 2000 (2 units) passes, while 1500
  // leaves 500 and is refused. The unit and the quantity must both be known by this point, as both
  // are dereferenced.
  if (!amounts::unit_allows_decimals(*known_unit) && *qty % 1000 != 0) throw refused("UNITE_ENTIERE");
  line.qty_milli = *qty;
  // Zero is a valid price; only a missing, negative or too large one is refused.
  if (!price || *price < 0 || *price > amounts::kMaxUnitPriceCents) throw refused("PRIX_INVALIDE");
  line.unit_price_cents = *price;
  if (!category || !is_vat_category(*category)) throw refused("CATEGORIE_TVA_INCONNUE");
  line.vat_category = *category;
  if (!nature || (*nature != kGoods && *nature != kService)) throw refused("NATURE_INVALIDE");
  line.nature = *nature;
  return line;
}

}  // namespace

InvoiceInput read_invoice_input(JsonBody& body) {
  // The body is read whole (an unknown key is refused) before any value is checked.
  const auto client_id = body.optional_text("clientId");
  const auto quote_id = body.optional_text("quoteId");
  const auto site = body.optional_text("site");
  const auto date = body.optional_text("operationDate");
  const auto purchase_order = body.optional_text("purchaseOrder");
  const auto days = body.optional_integer("paymentDays");
  const auto note_text = body.optional_text("note");
  const auto lines = body.optional_json("lines");
  body.finish();

  InvoiceInput input;
  input.client_id = optional_uuid(client_id, "CLIENT_INTROUVABLE");
  input.quote_id = optional_uuid(quote_id, "DEVIS_INTROUVABLE");
  input.site = passed(rules::CheckOptionalText(rules::OptionalText(kSiteMax, true), site), "LIEU_INVALIDE");
  input.operation_date = operation_date(date);
  input.purchase_order =
      passed(rules::CheckOptionalText(rules::OptionalText(kPurchaseOrderMax), purchase_order),
             "BON_DE_COMMANDE_INVALIDE");
  input.payment_days = payment_days(days);
  input.note = note(note_text);
  // The array itself is required, but it may be empty, so a draft can be saved before it has
  // lines.
  if (!lines || !lines->is_array()) throw refused("LIGNES_INVALIDES");
  // The count is checked before the loop, so an oversized list is refused without reading its
  // lines.
  if (lines->size() > static_cast<size_t>(amounts::kMaxLines)) throw refused("TROP_DE_LIGNES");
  for (const nlohmann::json& line : *lines) input.lines.push_back(read_line(line));
  return input;
}

DepositInput read_deposit_input(JsonBody& body) {
  const auto mode = body.optional_text("mode");
  const auto value = body.optional_integer("value");
  const auto date = body.optional_text("operationDate");
  const auto days = body.optional_integer("paymentDays");
  const auto note_text = body.optional_text("note");
  body.finish();

  DepositInput input;
  if (!mode || (*mode != kModeQuote && *mode != kModePercentage && *mode != kModeAmount)) {
    throw refused("MODE_INVALIDE");
  }
  input.mode = *mode;
  if (*mode == kModeQuote) {
    // The quote's own rate decides in this mode, so a value sent along is refused, not ignored.
    if (value) throw refused("VALEUR_INVALIDE");
  } else {
    // `value` changes unit with the mode: basis points for a percentage, so 3000 is 30 %, and
    // cents for an amount. Each has its own upper bound, and both start at 1.
    const long long max = *mode == kModePercentage ? amounts::kMaxRateBp : kMaxDepositAmountCents;
    if (!value || *value < 1 || *value > max) throw refused("VALEUR_INVALIDE");
  }
  // Still empty in the quote's mode, and always set in the two others after the checks above.
  input.value = value;
  input.operation_date = operation_date(date);
  input.payment_days = payment_days(days);
  input.note = note(note_text);
  return input;
}

}  // namespace ardoxa::invoices
