/*
 * Keeps one row of invoice settings per organisation. A request body becomes a complete checked
 * record before anything is saved, and a save replaces all the settings at once, so there is no
 * partial update. An organisation without a row reads as the defaults of the struct. The JSON
 * answer adds values worked out on each call and never stored: a VAT number proposed from the
 * SIRET, and the state of the year's invoice numbering.
 */
#include "domains/invoices/invoice_settings.h"

#include "ardoxa/rules/amounts/bounds.h"
#include "ardoxa/rules/validation/company_identifiers.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/iso_time.h"
#include "domains/company/identity_store.h"
#include "domains/invoices/invoice_numbering.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

namespace amounts = rules::amounts;
using nlohmann::json;

// Presence is tested apart from the values, so a nullable field may be null but not left out. A
// setting added to read_settings_body needs its name here too.
constexpr const char* kFields[] = {"paymentDays",  "latePenaltyText",    "discountText",
                                   "vatNumber",    "vatNumberConfirmed", "shareCapitalCents",
                                   "registration", "vatOnDebits",        "approvedCenter"};

// A missing text and an invalid one get the same code. The result is the checker's value, not the
// raw text.
std::string sentence(const std::optional<std::string>& text, int max, const char* code) {
  if (!text) throw refused(code);
  const auto checked = rules::CheckText(rules::TextField(1, max), *text);
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

// An absent flag is refused instead of being taken as false.
bool flag(const std::optional<bool>& value) {
  if (!value) throw refused("TYPE_INVALIDE");
  return *value;
}

json nullable(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

}  // namespace

InvoiceSettings read_settings_body(JsonBody& body) {
  for (const char* field : kFields) {
    if (!body.names(field)) throw refused("CHAMP_MANQUANT");
  }
  const auto days = body.optional_integer("paymentDays");
  const auto penalty = body.optional_text("latePenaltyText");
  const auto discount = body.optional_text("discountText");
  const auto vat_number = body.optional_text("vatNumber");
  const auto confirmed = body.optional_boolean("vatNumberConfirmed");
  const auto capital = body.optional_integer("shareCapitalCents");
  const auto registration = body.optional_text("registration");
  const auto debits = body.optional_boolean("vatOnDebits");
  const auto center = body.optional_boolean("approvedCenter");
  body.finish();

  InvoiceSettings settings;
  // The optional is tested first because the comparisons dereference it. Both bounds are
  // themselves accepted.
  if (!days || *days < amounts::kMinPaymentDays || *days > amounts::kMaxPaymentDays) {
    throw refused("DELAI_INVALIDE");
  }
  settings.payment_days = *days;
  settings.late_penalty_text = sentence(penalty, 300, "PENALITES_INVALIDES");
  settings.discount_text = sentence(discount, 200, "ESCOMPTE_INVALIDE");
  // Null passes this check and leaves the number empty; otherwise the checker's cleaned form is
  // what gets stored.
  const auto number = rules::CheckOptionalVatNumber(vat_number);
  if (!number.ok()) throw refused("NUMERO_TVA_INVALIDE");
  settings.vat_number = number.value();
  settings.vat_number_confirmed = flag(confirmed);
  // Comes after the number is cleaned, so the confirmation bears on the value that will be saved.
  if (settings.vat_number_confirmed && !settings.vat_number) throw refused("NUMERO_TVA_MANQUANT");
  // Unlike the payment days, a missing capital is accepted and stays empty; only a given amount
  // must lie within the bounds.
  if (capital && (*capital < amounts::kMinShareCapitalCents || *capital > amounts::kMaxShareCapitalCents)) {
    throw refused("CAPITAL_INVALIDE");
  }
  settings.share_capital_cents = capital;
  const auto cleaned = rules::CheckOptionalText(rules::OptionalText(120), registration);
  if (!cleaned.ok()) throw refused("IMMATRICULATION_INVALIDE");
  settings.registration = cleaned.value();
  settings.vat_on_debits = flag(debits);
  settings.approved_center = flag(center);
  return settings;
}

InvoiceSettings invoice_settings(Connection& db, const std::string& organization_id) {
  Statement statement = db.prepare(
      "SELECT payment_days, late_penalty_text, discount_text, vat_number, vat_number_confirmed, "
      "share_capital_cents, registration, vat_on_debits, approved_center FROM invoice_settings "
      "WHERE organization_id = ?");
  statement.bind_all(organization_id);
  InvoiceSettings settings;
  // No row means the settings were never saved, and the untouched struct already holds the
  // defaults.
  if (!statement.step()) return settings;
  settings.payment_days = statement.integer(0);
  settings.late_penalty_text = statement.text(1);
  settings.discount_text = statement.text(2);
  settings.vat_number = statement.optional_text(3);
  settings.vat_number_confirmed = statement.integer(4) != 0;
  // The null test keeps an undeclared capital empty instead of turning it into a number.
  if (!statement.is_null(5)) settings.share_capital_cents = statement.integer(5);
  settings.registration = statement.optional_text(6);
  settings.vat_on_debits = statement.integer(7) != 0;
  settings.approved_center = statement.integer(8) != 0;
  // The organisation is the conflict key of the save, so at most one row exists; stepping on
  // brings the statement to its end.
  while (statement.step()) {
  }
  return settings;
}

void save_invoice_settings(Connection& db, const std::string& organization_id,
                           const InvoiceSettings& settings, TimePoint now) {
  // A single statement creates the row or replaces it. Empty optionals are written as well, so
  // clearing a setting erases its old value. The placeholders follow the column list, so a new
  // column has to be added to that list, the values, the update part and the bound arguments, in
  // the same position.
  db.prepare(
        "INSERT INTO invoice_settings (organization_id, payment_days, late_penalty_text, discount_text, "
        "vat_number, "
        "vat_number_confirmed, share_capital_cents, registration, vat_on_debits, approved_center, "
        "updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(organization_id) DO UPDATE SET "
        "payment_days = excluded.payment_days, late_penalty_text = excluded.late_penalty_text, "
        "discount_text = excluded.discount_text, vat_number = excluded.vat_number, "
        "vat_number_confirmed = excluded.vat_number_confirmed, share_capital_cents = "
        "excluded.share_capital_cents, "
        "registration = excluded.registration, vat_on_debits = excluded.vat_on_debits, "
        "approved_center = excluded.approved_center, updated_at = excluded.updated_at")
      .bind_all(organization_id, settings.payment_days, settings.late_penalty_text, settings.discount_text,
                settings.vat_number, settings.vat_number_confirmed, settings.share_capital_cents,
                settings.registration, settings.vat_on_debits, settings.approved_center, iso_utc(now))
      .run();
}

// For 123456789 the remainder by 97 is 39, the key is (12 + 117) mod 97 = 32, and the result is
// "FR32123456789". The argument must hold digits only, since each character is converted without a
// test.
std::string vat_number_of_siren(const std::string& siren) {
  long long value = 0;
  for (const char digit : siren) value = value * 10 + (digit - '0');
  const long long key = (12 + 3 * (value % 97)) % 97;
  std::string text = "FR";
  // The key runs from 0 to 96; writing its two digits separately keeps the leading zero, so 5
  // gives "05".
  text += static_cast<char>('0' + key / 10);
  text += static_cast<char>('0' + key % 10);
  return text + siren;
}

json settings_json(Connection& db, const std::string& organization_id, const InvoiceSettings& settings,
                   TimePoint now) {
  json proposed = nullptr;
  const auto identity = company::find_identity(db, organization_id);
  // The first nine digits of a SIRET are the SIREN. Without a SIRET of 14 characters the proposal
  // stays null.
  if (identity && identity->siret && identity->siret->size() == 14) {
    proposed = vat_number_of_siren(identity->siret->substr(0, 9));
  }
  // Read once for both counterYear and counterStartOpen, so the two speak of the same year even
  // when the call falls at New Year.
  const int year = numbering_year(db, organization_id, now);
  return {{"paymentDays", settings.payment_days},
          {"latePenaltyText", settings.late_penalty_text},
          {"discountText", settings.discount_text},
          {"vatNumber", nullable(settings.vat_number)},
          {"vatNumberConfirmed", settings.vat_number_confirmed},
          {"shareCapitalCents",
           settings.share_capital_cents ? json(*settings.share_capital_cents) : json(nullptr)},
          {"registration", nullable(settings.registration)},
          {"vatOnDebits", settings.vat_on_debits},
          {"approvedCenter", settings.approved_center},
          {"proposedVatNumber", proposed},
          {"counterStartOpen", !numbering_begun(db, organization_id, kInvoiceSeries, year)},
          {"counterYear", year}};
}

}  // namespace ardoxa::invoices
