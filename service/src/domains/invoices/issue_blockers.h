// What stands in the way of issuing a draft (`issueBlockers`, in this order)
// and what the owner should look at first (`reminders`). Issuing is refused
// with the first blocker's code.
//
//   CLIENT_ANONYMISE       the client was anonymised
//   CLIENT_INCOMPLET       no client, or one without its kind, address line 1,
//                          postal code or city
//   TVA_NUMERO_MANQUANT    VAT charged and no VAT number in the settings
//   CAPITAL_MANQUANT       a company (EURL, SARL, SAS, SASU, SNC) without its capital
//   TAUX_NON_CONFIRMES     the tax rates are not confirmed, or give a line no
//                          rate on the operation date while VAT is charged
//   AUCUNE_LIGNE           nothing invoiced
//   DATE_TRAVAUX_INVALIDE  an operation date in the future or more than a year ago
//   IDENTITE_MANQUANTE     the company's name, address or SIRET is missing
//   ACOMPTE_NON_PREVU      a deposit in mode DEVIS on a quote without deposit rate
//   ACOMPTE_TROP_GRAND     a deposit above what remains to ask on the quote
//   ACOMPTES_SUPERIEURS    deposits deducted beyond the works
//
// Warnings: TAUX_CHANGE_DEPUIS_DEVIS (a rate differs from the quote's),
// SIREN_MANQUANT (a professional client without SIREN), LIGNE_A_ZERO.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ardoxa::invoices {

struct IssueFacts {
  bool has_client = false;
  bool client_anonymized = false;
  bool client_complete = false;
  bool client_professional_without_siren = false;
  bool charges_vat = false;
  bool has_vat_number = false;
  bool company_needs_capital = false;
  bool has_capital = false;
  bool rates_confirmed = false;
  bool has_lines = false;
  std::optional<std::string> operation_date;  // "AAAA-MM-JJ"
  std::string today;                          // "AAAA-MM-JJ" in the organisation's time zone
  bool has_identity = false;
  bool deposit_without_quote_rate = false;
  bool deposit_too_large = false;
  bool deductions_exceed_works = false;
  bool rate_changed_since_quote = false;
  bool line_at_zero = false;
};

std::vector<std::string> issue_blockers(const IssueFacts& facts);
std::vector<std::string> issue_reminders(const IssueFacts& facts);

// An operation date may be neither after today nor more than a year before it.
bool operation_date_allowed(const std::string& date, const std::string& today);

// The legal forms whose invoices print the share capital, by their code.
bool legal_form_needs_capital(const std::string& legal_form_code);

}  // namespace ardoxa::invoices
