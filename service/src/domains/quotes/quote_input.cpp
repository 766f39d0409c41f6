/*
 * Turns the JSON body of a draft synchronisation into a checked DraftSync, or throws a refusal
 * carrying the code of the first value that fails. Keys are taken from the body first and finish()
 * closes it, then the values are checked in a fixed order, which decides the code a caller sees
 * when several are wrong. Each line goes through the same two stages as a body of its own.
 */
#include "domains/quotes/quote_input.h"

#include <algorithm>

#include "ardoxa/rules/amounts/bounds.h"
#include "ardoxa/rules/amounts/units.h"
#include "ardoxa/rules/taxes/tax_codes.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa::quotes {

namespace {

namespace amounts = rules::amounts;

constexpr int kSiteMax = 300;
constexpr int kNoteMax = 1000;
constexpr int kLabelMax = 200;

// Unwraps a checked value or turns its failure into the given refusal code, so a caller never
// reads the value of a failed check.
template <typename T>
T passed(const rules::Checked<T>& checked, const char* code) {
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

// An absent value is accepted as none; a present one has to be a UUID.
std::optional<std::string> optional_uuid(const std::optional<std::string>& text, const char* code) {
  if (!text) return std::nullopt;
  if (!rules::IsUuid(*text)) throw refused(code);
  return *text;
}

// An instant, kept at the millisecond as the service writes its own.
std::string instant(const std::string& text) {
  if (!rules::IsInstant(text)) throw refused("DATE_EDITION_INVALIDE");
  // Text that has the shape of an instant may still fail to parse, so both steps refuse with the
  // same code.
  const auto parsed = parse_iso_utc(text);
  if (!parsed) throw refused("DATE_EDITION_INVALIDE");
  return iso_utc(*parsed);
}

bool is_vat_category(const std::string& code) {
  const auto& all = rules::taxes::kVatCategories;
  return std::find(all.begin(), all.end(), code) != all.end();
}

QuoteLine read_line(const nlohmann::json& value) {
  if (!value.is_object()) throw refused("LIGNES_INVALIDES");
  JsonBody body(value);
  const auto item = body.optional_text("catalogItemId");
  const auto label = body.optional_text("label");
  const auto unit = body.optional_text("unit");
  const auto qty = body.optional_integer("qtyMilli");
  const auto price = body.optional_integer("unitPriceCents");
  const auto category = body.optional_text("vatCategory");
  // Like the outer body, a line is closed before its values are checked, so an unknown key is
  // refused ahead of a bad label or price.
  body.finish();

  QuoteLine line;
  line.catalog_item_id = optional_uuid(item, "ARTICLE_INTROUVABLE");
  // A missing label becomes empty text, which fails the minimum length of 1.
  line.label =
      passed(rules::CheckText(rules::TextField(1, kLabelMax), label.value_or("")), "DESIGNATION_INVALIDE");
  const auto known_unit = unit ? amounts::unit_from_code(*unit) : std::nullopt;
  if (!known_unit) throw refused("UNITE_INCONNUE");
  line.unit = *unit;
  if (!qty || *qty < amounts::kMinQtyMilli || *qty > amounts::kMaxQtyMilli)
    throw refused("QUANTITE_INVALIDE");
  // Quantities are in thousandths: for a unit without decimals 2000 passes as 2, while 1500 leaves
  // a remainder of 500 and is refused.
  if (!amounts::unit_allows_decimals(*known_unit) && *qty % 1000 != 0) throw refused("UNITE_ENTIERE");
  line.qty_milli = *qty;
  // Zero is a valid price, but a missing one is refused.
  if (!price || *price < 0 || *price > amounts::kMaxUnitPriceCents) throw refused("PRIX_INVALIDE");
  line.unit_price_cents = *price;
  if (!category || !is_vat_category(*category)) throw refused("CATEGORIE_TVA_INCONNUE");
  line.vat_category = *category;
  return line;
}

}  // namespace

DraftSync read_draft_sync(JsonBody& body, SyncKind kind) {
  // The body is read whole (an unknown key is refused) before any value is checked.
  const auto client_id = body.optional_text("clientId");
  const auto site = body.optional_text("site");
  const auto note = body.optional_text("note");
  const auto validity = body.optional_integer("validityDays");
  const auto deposit = body.optional_integer("depositBp");
  const auto lines = body.optional_json("lines");
  // On an update this key is left unread, so finish() refuses a body that carries it.
  const auto local_draft_id = kind == SyncKind::kCreate ? body.optional_text("localDraftId") : std::nullopt;
  const auto edited_at = body.optional_text("editedAt");
  const auto base_edited_at = body.optional_text("baseEditedAt");
  body.finish();

  DraftSync sync;
  QuoteInput& input = sync.input;
  input.client_id = optional_uuid(client_id, "CLIENT_INTROUVABLE");
  input.site = passed(rules::CheckOptionalText(rules::OptionalText(kSiteMax, true), site), "LIEU_INVALIDE");
  input.note = passed(rules::CheckOptionalText(rules::OptionalText(kNoteMax, true), note), "NOTE_INVALIDE");
  if (!validity || *validity < amounts::kMinValidityDays || *validity > amounts::kMaxValidityDays) {
    throw refused("VALIDITE_INVALIDE");
  }
  input.validity_days = *validity;
  if (deposit && (*deposit < amounts::kMinDepositBp || *deposit > amounts::kMaxDepositBp)) {
    throw refused("ACOMPTE_INVALIDE");
  }
  input.deposit_bp = deposit;
  if (!lines || !lines->is_array()) throw refused("LIGNES_INVALIDES");
  // The count is checked before any line is read. An empty list passes here; sign_blockers reports
  // it later as SANS_LIGNE.
  if (lines->size() > static_cast<size_t>(amounts::kMaxLines)) throw refused("TROP_DE_LIGNES");
  for (const nlohmann::json& line : *lines) input.lines.push_back(read_line(line));

  if (kind == SyncKind::kCreate) {
    if (!local_draft_id || !rules::IsUuid(*local_draft_id)) throw refused("BROUILLON_LOCAL_INVALIDE");
    sync.local_draft_id = *local_draft_id;
  }
  if (!edited_at) throw refused("DATE_EDITION_INVALIDE");
  sync.edited_at = instant(*edited_at);
  if (base_edited_at) sync.base_edited_at = instant(*base_edited_at);
  return sync;
}

}  // namespace ardoxa::quotes
