// The invoice settings of an organisation (`invoiceSettings`,
// `saveInvoiceSettings`): the default payment delay of new invoices and what
// the issued invoice prints (penalty and discount sentences, VAT number,
// share capital, registration, VAT on debits, approved centre). A company
// that never saved them has the defaults.
//
// The PUT body is the whole record, strictly; every field must be there
// (CHAMP_MANQUANT), no other (CHAMP_INCONNU):
//
//   paymentDays         0 to 60                                  DELAI_INVALIDE
//   latePenaltyText     single-line text, 1 to 300               PENALITES_INVALIDES
//   discountText        single-line text, 1 to 200               ESCOMPTE_INVALIDE
//   vatNumber           null, or "FR", 2 digits or capitals, 9 digits once
//                       spaces are removed and letters raised    NUMERO_TVA_INVALIDE
//   vatNumberConfirmed  a boolean; true needs a number           NUMERO_TVA_MANQUANT
//   shareCapitalCents   null or 1 to 10^11                       CAPITAL_INVALIDE
//   registration        optional single-line text, 120           IMMATRICULATION_INVALIDE
//   vatOnDebits, approvedCenter   booleans                       TYPE_INVALIDE
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::invoices {

inline constexpr const char* kDefaultLatePenaltyText =
    "Pénalités de retard : trois fois le taux d'intérêt légal";
inline constexpr const char* kDefaultDiscountText = "néant";

struct InvoiceSettings {
  long long payment_days = 30;
  std::string late_penalty_text = kDefaultLatePenaltyText;
  std::string discount_text = kDefaultDiscountText;
  std::optional<std::string> vat_number;
  bool vat_number_confirmed = false;
  std::optional<long long> share_capital_cents;
  std::optional<std::string> registration;
  bool vat_on_debits = false;
  bool approved_center = false;
};

InvoiceSettings read_settings_body(JsonBody& body);
InvoiceSettings invoice_settings(Connection& db, const std::string& organization_id);
void save_invoice_settings(Connection& db, const std::string& organization_id,
                           const InvoiceSettings& settings, TimePoint now);

// The intra-community VAT number of a SIREN: "FR", the key
// (12 + 3 × (SIREN mod 97)) mod 97 on two digits, then the SIREN.
std::string vat_number_of_siren(const std::string& siren);

// The settings as read: the record, plus `proposedVatNumber` (from the
// company's SIREN, or null), `counterStartOpen` and `counterYear` (this year
// in the organisation's time zone: whether its invoice numbering has begun).
nlohmann::json settings_json(Connection& db, const std::string& organization_id,
                             const InvoiceSettings& settings, TimePoint now);

}  // namespace ardoxa::invoices
