// The quote settings of an organisation (`quoteSettings`, `saveQuoteSettings`):
// the defaults of new drafts (validity, deposit) and what the printed quote
// says (payment terms, "Devis gratuit", insurance). A company that never
// saved them has the defaults.
//
// The PUT body is the whole record, strictly; every field must be there:
//
//   validityDays     1 to 365                           VALIDITE_INVALIDE
//   paymentTerms     single-line text, 0 to 300         CONDITIONS_INVALIDES
//   depositBp        null or 1 to 10000                 ACOMPTE_INVALIDE
//   freeQuote        a boolean                          TYPE_INVALIDE
//   insurerName, insurancePolicy, insuranceArea
//                    optional texts of 120, empty null  ASSURANCE_INVALIDE
//
// A missing field is CHAMP_MANQUANT, an unknown one CHAMP_INCONNU.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::quotes {

inline constexpr const char* kDefaultPaymentTerms = "Paiement à réception de facture.";

struct QuoteSettings {
  long long validity_days = 30;
  std::string payment_terms = kDefaultPaymentTerms;
  std::optional<long long> deposit_bp;
  bool free_quote = true;
  std::optional<std::string> insurer_name;
  std::optional<std::string> insurance_policy;
  std::optional<std::string> insurance_area;
};

QuoteSettings read_settings_body(JsonBody& body);
QuoteSettings quote_settings(Connection& db, const std::string& organization_id);
void save_quote_settings(Connection& db, const std::string& organization_id, const QuoteSettings& settings,
                         TimePoint now);
nlohmann::json settings_json(const QuoteSettings& settings);

}  // namespace ardoxa::quotes
