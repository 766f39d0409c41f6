/*
 * Turns facts gathered elsewhere into lists of codes, without reading the database. The order of
 * the tests is the order of the codes, and issuing is refused with the first one, so moving a test
 * changes the reason the owner sees.
 */
#include "domains/invoices/issue_blockers.h"

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/company_identifiers.h"

namespace ardoxa::invoices {

std::vector<std::string> issue_blockers(const IssueFacts& facts) {
  std::vector<std::string> blockers;
  // One client gives at most one of these two codes: an anonymised client is not also reported as
  // incomplete.
  if (facts.has_client && facts.client_anonymized)
    blockers.emplace_back("CLIENT_ANONYMISE");
  else if (!facts.has_client || !facts.client_complete)
    blockers.emplace_back("CLIENT_INCOMPLET");
  if (facts.charges_vat && !facts.has_vat_number) blockers.emplace_back("TVA_NUMERO_MANQUANT");
  if (facts.company_needs_capital && !facts.has_capital) blockers.emplace_back("CAPITAL_MANQUANT");
  if (!facts.rates_confirmed) blockers.emplace_back("TAUX_NON_CONFIRMES");
  if (!facts.has_lines) blockers.emplace_back("AUCUNE_LIGNE");
  // A draft without an operation date is not blocked by this test.
  if (facts.operation_date && !operation_date_allowed(*facts.operation_date, facts.today)) {
    blockers.emplace_back("DATE_TRAVAUX_INVALIDE");
  }
  if (!facts.has_identity) blockers.emplace_back("IDENTITE_MANQUANTE");
  if (facts.deposit_without_quote_rate) blockers.emplace_back("ACOMPTE_NON_PREVU");
  if (facts.deposit_too_large) blockers.emplace_back("ACOMPTE_TROP_GRAND");
  if (facts.deductions_exceed_works) blockers.emplace_back("ACOMPTES_SUPERIEURS");
  return blockers;
}

std::vector<std::string> issue_reminders(const IssueFacts& facts) {
  std::vector<std::string> reminders;
  if (facts.rate_changed_since_quote) reminders.emplace_back("TAUX_CHANGE_DEPUIS_DEVIS");
  if (facts.has_client && !facts.client_anonymized && facts.client_professional_without_siren) {
    reminders.emplace_back("SIREN_MANQUANT");
  }
  if (facts.line_at_zero) reminders.emplace_back("LIGNE_A_ZERO");
  return reminders;
}

// Both ends are allowed: on 2025-03-10 the range runs from 2024-03-10 to 2025-03-10. An unreadable
// date on either side gives false.
bool operation_date_allowed(const std::string& date, const std::string& today) {
  const auto day = rules::ReadCalendarDate(today);
  if (!day || !rules::IsCalendarDate(date)) return false;
  // The same day a year before (28 February for a 29th).
  rules::CalendarDate year_before{day->year - 1, day->month, day->day};
  // On 2024-02-29 the day 2023-02-29 does not exist, so the limit becomes 2023-02-28.
  if (year_before.day > rules::DaysInMonth(year_before.year, year_before.month)) {
    year_before.day = rules::DaysInMonth(year_before.year, year_before.month);
  }
  // Comparing texts works because year, month and day come in that order with fixed widths.
  return date <= today && date >= rules::FormatCalendarDate(year_before);
}

bool legal_form_needs_capital(const std::string& legal_form_code) {
  const std::string_view form = rules::LegalFormLabel(legal_form_code);
  return form == "EURL" || form == "SARL" || form == "SAS" || form == "SASU" || form == "SNC";
}

}  // namespace ardoxa::invoices
